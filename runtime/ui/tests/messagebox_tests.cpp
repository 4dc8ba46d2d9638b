// Message boxes answered by a test, and what they showed.
#include "runtime/ui/controls.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/testing.h"
#include "realinput.h"
#include "ui_fixture.h"

#include "runtime/interaction.h"

#include <functional>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using MessageBoxes = UiTest;

// A window with two fields: a sheet of the frame, or a window of its own.
class w_fields : public rt::Window {
public:
    explicit w_fields(const QString& cls, const QString& title) : rt::Window(cls)
    {
        setTitle(title);
        Resize(2400, 1200);
        for (int i = 0; i < 2; ++i) {
            auto* f = new rt::SingleLineEdit(this, QStringLiteral("sle_%1").arg(i + 1));
            f->Move(40, 40 + 160 * i);
            f->Resize(800, 84);
            f->setTabOrder(10 * (i + 1));
            fields << f;
        }
    }
    QList<rt::SingleLineEdit*> fields;
};

class w_frame : public rt::Frame {
public:
    w_frame() : rt::Frame(QStringLiteral("w_frame")) { setTitle(QStringLiteral("车辆运输管理系统")); }
};

// The box the window shows waits for the clerk, who answers it with
// Return; what the box said.
QString answerWithReturn(const QString& text)
{
    QString seen;
    std::function<void()> look = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, look);
            return;
        }
        seen = box->text();
        realinput::settle();
        realinput::key(Qt::Key_Return);
    };
    QTimer::singleShot(0, look);
    rt::setInteractive(true);
    rt::MessageBox(QStringLiteral("正在存盘..."), text, rt::Icon::StopSign);
    rt::setInteractive(false);
    realinput::settle();
    return seen;
}

// A box shown over a sheet with another sheet beside it, or over a window
// of its own in front of the frame: once the clerk has answered it, the
// window that asked is the active one again and the keys are back in the
// field that had them, so what is typed next goes there.
TEST_F(MessageBoxes, AfterTheAnswerTheWindowThatAskedHasTheKeysWhereTheyWere)
{
    rt::WindowRegistry::registerClass<w_frame>(QStringLiteral("w_frame"));
    rt::WindowRegistry::registerClass(QStringLiteral("w_board"),
                                      [] { return new w_fields(QStringLiteral("w_board"), QStringLiteral("主界面")); });
    rt::WindowRegistry::registerClass(QStringLiteral("w_storage"),
                                      [] { return new w_fields(QStringLiteral("w_storage"), QStringLiteral("采购入库")); });
    rt::WindowRegistry::registerClass(QStringLiteral("w_card"), [] {
        auto* w = new w_fields(QStringLiteral("w_card"), QStringLiteral("加油卡购卡"));
        w->setWindowType(rt::WindowType::Popup);
        return w;
    });
    rt::Window* opened = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_frame"), nullptr, &opened), 1);
    auto* frame = static_cast<rt::Frame*>(opened);
    rt::Window* board = nullptr;
    ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_board"), frame, 0, rt::ArrangeOpen::Original, &board), 1);
    realinput::settle();
    for (const char* cls : {"w_storage", "w_card"}) {
        SCOPED_TRACE(cls);
        rt::Window* w = nullptr;
        if (QLatin1String(cls) == QLatin1String("w_storage"))
            ASSERT_EQ(rt::OpenSheet(QString::fromLatin1(cls), frame, 0, rt::ArrangeOpen::Original, &w), 1);
        else
            ASSERT_EQ(rt::Open(QString::fromLatin1(cls), frame, &w), 1);
        realinput::settle();
        auto* asking = static_cast<w_fields*>(w);
        QWidget* second = asking->fields[1]->widget();
        realinput::click(second);
        realinput::settle();
        ASSERT_EQ(realinput::focused(), second);

        EXPECT_EQ(answerWithReturn(QStringLiteral("'供应商' 字段不能为空!")), QStringLiteral("'供应商' 字段不能为空!"));
        EXPECT_EQ(rt::WindowRegistry::activeWindow(), asking);
        EXPECT_EQ(QApplication::activeWindow(), second->window());
        if (asking->isSheet()) {
            QMdiSubWindow* front = frame->mdiArea()->activeSubWindow();
            EXPECT_TRUE(front && front->isAncestorOf(second)) << "another sheet came to the front";
        }
        EXPECT_EQ(realinput::focused(), second) << "the keys are in "
                                                << (realinput::focused() ? realinput::focused()->metaObject()->className() : "nothing");
        ASSERT_TRUE(realinput::type(QStringLiteral("ab")));
        EXPECT_EQ(asking->fields[1]->text(), QStringLiteral("ab"));
        EXPECT_TRUE(board->widget() && static_cast<w_fields*>(board)->fields[0]->text().isEmpty());
        rt::Close(w);
        realinput::settle();
    }
}

TEST_F(MessageBoxes, QueuedAnswersAreTakenInOrderAndRecorded)
{
    rt::testing::answerNextMessageBox(2);
    rt::testing::answerNextMessageBox(1);
    EXPECT_EQ(rt::testing::pendingMessageBoxAnswers(), 2);
    EXPECT_EQ(rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("确实要删除吗？"), rt::Icon::Question,
                             rt::Buttons::YesNo, 2),
              2);
    EXPECT_EQ(rt::MessageBox(QStringLiteral("提示"), QStringLiteral("存盘成功!")), 1);
    EXPECT_EQ(rt::testing::pendingMessageBoxAnswers(), 0);

    const auto& shown = rt::testing::shownMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, QStringLiteral("删除确认..."));
    EXPECT_EQ(shown[0].text, QStringLiteral("确实要删除吗？"));
    EXPECT_EQ(shown[0].icon, rt::Icon::Question);
    EXPECT_EQ(shown[0].buttons, rt::Buttons::YesNo);
    EXPECT_EQ(shown[0].defaultButton, 2);
    EXPECT_EQ(shown[0].answer, 2);
    EXPECT_EQ(shown[1].title, QStringLiteral("提示"));
    EXPECT_EQ(shown[1].icon, rt::Icon::Information);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));

    rt::testing::clearMessages();
    EXPECT_TRUE(rt::testing::shownMessages().empty());
    EXPECT_EQ(rt::testing::lastMessage().title, QString());
}

TEST_F(MessageBoxes, WithoutAQueuedAnswerTheDefaultButtonIsPressed)
{
    struct Case {
        rt::Buttons buttons;
        int defaultButton;
        int expected;
    };
    const Case cases[] = {
        {rt::Buttons::YesNo, 2, 2},
        {rt::Buttons::YesNoCancel, 3, 3},
        {rt::Buttons::OKCancel, 1, 1},
        {rt::Buttons::OK, 2, 1},          // no second button: the first
        {rt::Buttons::RetryCancel, 0, 1}, // out of range: the first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::MessageBox(QStringLiteral("提示"), QStringLiteral("?"), rt::Icon::Question, c.buttons,
                                 c.defaultButton),
                  c.expected);
        EXPECT_EQ(rt::testing::lastMessage().defaultButton, c.expected);
    }
}

TEST_F(MessageBoxes, AnAnswerThatNamesNoButtonFallsBackToTheDefault)
{
    rt::testing::answerNextMessageBox(3);
    EXPECT_EQ(rt::MessageBox(QStringLiteral("提示"), QStringLiteral("?"), rt::Icon::Question, rt::Buttons::YesNo, 2),
              2);
}

TEST_F(MessageBoxes, ButtonCaptionsAreTheRuntimes)
{
    EXPECT_EQ(rt::buttonCaptions(rt::Buttons::OK), QStringList{QStringLiteral("确定")});
    EXPECT_EQ(rt::buttonCaptions(rt::Buttons::OKCancel), (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
    EXPECT_EQ(rt::buttonCaptions(rt::Buttons::YesNoCancel),
              (QStringList{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"), QStringLiteral("取消")}));
    EXPECT_EQ(rt::buttonCount(rt::Buttons::AbortRetryIgnore), 3);
    EXPECT_EQ(rt::buttonCount(rt::Buttons::RetryCancel), 2);
}

// A box with a short text is still wide enough for its whole title and the
// title bar's buttons: the clerk reads "正在存盘...", not "正…".
TEST_F(MessageBoxes, ABoxIsAtLeastAsWideAsItsTitleNeeds)
{
    const QStringList titles = {QStringLiteral("正在存盘..."), QStringLiteral("提示"),
                                QStringLiteral("读取服务器时间失败，请检查网络连接后重试")};
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        int width = 0;
        QString shownTitle;
        bool seen = false;
        // The box waits for the clerk: look at it, then press its button.
        std::function<void()> look = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(10, look);
                return;
            }
            seen = true;
            width = box->width();
            shownTitle = box->windowTitle();
            QPushButton* ok = box->findChild<QPushButton*>();
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                box->reject();
        };
        QTimer::singleShot(0, look);
        rt::setInteractive(true);
        const int answer = rt::MessageBox(title, QStringLiteral("好"));
        rt::setInteractive(false);
        ASSERT_TRUE(seen);
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(shownTitle, title);
        // The title, the bar's icon and its three buttons (each at least as
        // wide as a line of the title font).
        const int needed = fm.horizontalAdvance(title) + 4 * fm.height();
        EXPECT_GE(width, needed) << "box " << width << " needs " << needed;
    }
}

} // namespace

