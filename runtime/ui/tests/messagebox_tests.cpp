// Message boxes answered by a test, and what they showed.
#include "runtime/ui/messagebox.h"
#include "runtime/ui/testing.h"
#include "ui_fixture.h"

#include "runtime/interaction.h"

#include <functional>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using MessageBoxes = UiTest;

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

