// The find dialog that a register sheet opens with Ctrl+Q, worked with the
// mouse and keys over a list grid of its opener: what it answers, what the
// list then shows, and what it refuses.
#include "filter_fixture.h"

#include "base/filter/w_response_userid.h"
#include "typing.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using base::w_response_userid;

namespace {

// A sheet whose list grid is named as the registers name theirs.
class w_find_host : public rt::Window {
public:
    w_find_host() : rt::Window(QStringLiteral("w_find_host"))
    {
        Resize(3000, 1600);
        dw_list = new rt::dw::DataWindow(this, QStringLiteral("dw_list"));
        dw_list->Resize(2900, 1500);
    }
    rt::dw::DataWindow* dw_list = nullptr;
};

class FindDialog : public filtertest::FilterTest {
protected:
    void SetUp() override
    {
        FilterTest::SetUp();
        if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_find_host")))
            rt::WindowRegistry::registerClass<w_find_host>(QStringLiteral("w_find_host"));
        rt::Window* opened = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_find_host"), nullptr, &opened), 1);
        host = static_cast<w_find_host*>(opened);
        ASSERT_EQ(host->dw_list->DataObject(QStringLiteral("d_filter_vehicles")), 1);
        ASSERT_EQ(host->dw_list->store().ImportString(QString::fromUtf8(filtertest::kRows)), 4);
    }

    // Opens the combo's list with a click and takes the entry with this
    // text with the arrow keys and Return.
    static void choose(rt::DropDownListBox* box, const QString& entry)
    {
        QComboBox* combo = box->comboBox();
        QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
        flush();
        QAbstractItemView* view = combo->view();
        ASSERT_TRUE(view->isVisible());
        const int at = combo->findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        QTest::keyClick(view, Qt::Key_Home);
        for (int i = 0; i < at; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        flush();
    }
    // Key presses carrying each character, as an input method hands them over.
    static void type(QWidget* w, const QString& text) { testsupport::typeInto(w, text); }
    static void click(base::u_command* b)
    {
        QTest::mouseClick(b->widget(), Qt::LeftButton);
        flush();
    }

    // Opens the dialog over the host; `clerk` works it. The text answer.
    QString find(const std::function<void(w_response_userid&)>& clerk, rt::Window* opener = nullptr)
    {
        bool ran = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* d = qobject_cast<w_response_userid*>(&w);
            ASSERT_NE(d, nullptr);
            ran = true;
            clerk(*d);
        });
        EXPECT_EQ(rt::Open(QStringLiteral("w_response_userid"), opener ? opener : host), 1);
        EXPECT_TRUE(ran);
        return rt::message().StringParm;
    }
    // The plates the host's list shows once filtered with `expression`.
    QStringList shownAfter(const QString& expression)
    {
        host->dw_list->SetFilter(QString());
        host->dw_list->Filter();
        EXPECT_EQ(host->dw_list->SetFilter(expression), 1) << expression.toStdString();
        host->dw_list->Filter();
        QStringList out;
        for (long r = 1; r <= host->dw_list->RowCount(); ++r)
            out << host->dw_list->GetItemString(r, QStringLiteral("车牌号码"));
        out.sort();
        return out;
    }

    w_find_host* host = nullptr;
};

TEST_F(FindDialog, OffersTheListsHeadedColumnsAndStartsOnTheFirst)
{
    QString caption;
    QStringList offered;
    const QString answer = find([&](w_response_userid& d) {
        caption = d.title();
        offered = d.ddlb_col->items();
        EXPECT_EQ(d.ddlb_col->text(), QStringLiteral("车牌号码"));
        EXPECT_EQ(d.ddlb_oper->text(), QStringLiteral("包含"));
        // FIND_SHOTS=folder keeps a picture of the dialog.
        if (const QString folder = qEnvironmentVariable("FIND_SHOTS"); !folder.isEmpty())
            d.widget()->window()->grab().save(folder + QStringLiteral("/find_dialog.png"));
        click(d.cb_cancel);
    });
    EXPECT_EQ(caption, QStringLiteral("查找"));
    // The hidden 备注, the unheaded id and the fixed name Name stay out.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("车牌号码"), QStringLiteral("车辆类型"), QStringLiteral("核定吨数"),
                                    QStringLiteral("座位数"), QStringLiteral("年审到期"), QStringLiteral("发车时间"),
                                    QStringLiteral("车辆状态"), QStringLiteral("性"), QStringLiteral("驾驶员")}));
    EXPECT_EQ(answer, QString());
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

TEST_F(FindDialog, AnswersAFilterThatShowsTheRowsLookedFor)
{
    struct Case {
        const char* column;
        const char* condition;   // nullptr: as the dialog proposes it
        const char* value;
        QStringList shown;
    };
    const Case cases[] = {
        {"车牌号码", nullptr, "A", {QStringLiteral("鄂A12345"), QStringLiteral("鄂A67890")}},
        // A quote is a character like any other.
        {"车牌号码", nullptr, "B'0", {QStringLiteral("鄂B'001")}},
        {"驾驶员", "等于", "O'Brien", {QStringLiteral("湘C100")}},
        // A number column moves 包含 to 等于.
        {"核定吨数", nullptr, "20", {QStringLiteral("鄂B'001")}},
        {"核定吨数", "大于", "10", {QStringLiteral("湘C100"), QStringLiteral("鄂A12345"), QStringLiteral("鄂B'001")}},
        {"座位数", "小于等于", "3", {QStringLiteral("鄂A67890"), QStringLiteral("鄂B'001")}},
        {"年审到期", "小于", "2019-12-31", {QStringLiteral("鄂A12345"), QStringLiteral("鄂A67890")}},
        {"年审到期", "等于", "2020/3/1", {QStringLiteral("鄂B'001")}},
        {"发车时间", "大于等于", "09:00", {QStringLiteral("鄂A67890"), QStringLiteral("鄂B'001")}},
        // A value list is looked up by what it shows: 女 is stored as 2.
        {"性", "等于", "女", {QStringLiteral("湘C100"), QStringLiteral("鄂A67890")}},
        {"车辆状态", "不等于", "可用", {QStringLiteral("鄂A67890")}},
        {"车牌号码", nullptr, "粤", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + (c.condition ? c.condition : "-") + " " + c.value);
        QString proposed;
        const QString answer = find([&](w_response_userid& d) {
            choose(d.ddlb_col, QString::fromUtf8(c.column));
            proposed = d.ddlb_oper->text();
            if (c.condition)
                choose(d.ddlb_oper, QString::fromUtf8(c.condition));
            QTest::mouseClick(d.sle_value->lineEdit(), Qt::LeftButton);
            type(d.sle_value->lineEdit(), QString::fromUtf8(c.value));
            QTest::keyClick(d.sle_value->lineEdit(), Qt::Key_Return);   // 确定 is the default button
            flush();
        });
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
        if (!c.condition) {
            EXPECT_EQ(proposed, QString::fromUtf8(QByteArray(c.column) == "核定吨数" ? "等于" : "包含"));
        }
        ASSERT_FALSE(answer.isEmpty());
        QStringList expected = c.shown;
        expected.sort();
        EXPECT_EQ(shownAfter(answer), expected) << answer.toStdString();
        rt::testing::clearMessages();
    }
}

TEST_F(FindDialog, RefusesWhatItCannotLookForAndKeepsWhatWasTyped)
{
    struct Case {
        const char* column;
        const char* condition;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"车牌号码", "包含", "", "请输入查找内容!"},
        {"车牌号码", "包含", "   ", "请输入查找内容!"},
        {"核定吨数", "等于", "十吨", "“核定吨数”须填数字，请重新输入!"},
        {"核定吨数", "包含", "10", "“核定吨数”不能按“包含”查找，请选择其他条件!"},
        {"年审到期", "小于", "去年", "“年审到期”须填日期(如2026-01-31)，请重新输入!"},
        {"发车时间", "等于", "早上", "“发车时间”须填时间(如08:30)，请重新输入!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.condition + " [" + c.value + "]");
        rt::testing::clearMessages();
        bool stayed = false;
        QString kept;
        const QString answer = find([&](w_response_userid& d) {
            choose(d.ddlb_col, QString::fromUtf8(c.column));
            choose(d.ddlb_oper, QString::fromUtf8(c.condition));
            type(d.sle_value->lineEdit(), QString::fromUtf8(c.value));
            click(d.cb_ok);
            stayed = d.isOpen();
            kept = d.sle_value->text();
            click(d.cb_cancel);
        });
        ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示"));
        EXPECT_EQ(rt::testing::lastMessage().text, QString::fromUtf8(c.message));
        EXPECT_TRUE(stayed);
        EXPECT_EQ(kept, QString::fromUtf8(c.value));
        EXPECT_EQ(answer, QString());
    }
}

TEST_F(FindDialog, AnOpenerWithoutAListHasNothingToFind)
{
    const QString answer = find([&](w_response_userid& d) {
        EXPECT_EQ(d.target(), nullptr);
        EXPECT_TRUE(d.ddlb_col->items().isEmpty());
        type(d.sle_value->lineEdit(), QStringLiteral("A"));
        click(d.cb_ok);
        EXPECT_TRUE(d.isOpen());
        // Esc closes it with nothing.
        QTest::keyClick(d.sle_value->lineEdit(), Qt::Key_Escape);
        flush();
    }, list);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("当前列表没有可以查找的项目!"));
    EXPECT_EQ(answer, QString());
}

} // namespace
