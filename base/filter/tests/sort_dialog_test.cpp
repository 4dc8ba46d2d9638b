// The sort dialog of the report windows, and the settlement-date dialog.
#include "base/filter/w_input_datetime.h"
#include "base/filter/w_set_dwsort.h"
#include "filter_fixture.h"

#include "realinput.h"

#include "runtime/datetime.h"

#include <QPointer>
#include <QWidget>

namespace {

using namespace filtertest;

// Reads one column top to bottom, so the list keeps the row order that the tests compare. Rows
// count from 1, and an empty data window gives an empty list. The name goes through fromLatin1, so
// only ASCII column names such as "colname" work here.
QStringList column(rt::dw::DataWindow& dw, const char* name)
{
    QStringList out;
    for (long r = 1; r <= dw.RowCount(); ++r)
        out << dw.GetItemString(r, QString::fromLatin1(name));
    return out;
}

// Gives each test a grid with two group levels and four rows. The tests drive the dialog through
// run() and then check its answer and the grid.
class SortDialog : public FilterTest {
protected:
    void SetUp() override
    {
        FilterTest::SetUp();
        ASSERT_EQ(grid->DataObject(QStringLiteral("d_filter_vehicles_grouped")), 1);
        ASSERT_EQ(grid->store().ImportString(QString::fromUtf8(kRows)), 4);
    }
    QString run(const std::function<void(base::w_set_dwsort&)>& script)
    {
        // The script has to be registered before the open, because it runs while OpenWithParm is
        // still waiting for the dialog. An ASSERT inside it leaves only the lambda, and the test
        // goes on after run().
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* s = qobject_cast<base::w_set_dwsort*>(&w);
            ASSERT_NE(s, nullptr);
            script(*s);
        });
        rt::OpenWithParm(QStringLiteral("w_set_dwsort"), rt::Parm(grid));
        return rt::message().StringParm;
    }
    static void click(rt::dw::DataWindow& dw, long row)
    {
        dw.TriggerEvent(QStringLiteral("clicked"), rt::Args{0L, 0L, row, rt::dw::DwObject{}});
    }
    // Sends the single click first, as a mouse does, so the row's selection has already been
    // toggled when "doubleclicked" arrives. Without that first event the test of a selected row
    // would prove nothing.
    static void doubleClick(rt::dw::DataWindow& dw, long row)
    {
        click(dw, row);
        dw.TriggerEvent(QStringLiteral("doubleclicked"), rt::Args{0L, 0L, row, rt::dw::DwObject{}});
    }
};

TEST_F(SortDialog, OffersTheDetailColumnsAndPreselectsTheCurrentSort)
{
    // Mixes lower case, stray blanks, a key by number and a repeated name. Two keys come out of
    // it, with directions in capitals, and the later "D" for 车牌号码 does not replace its first "a".
    ASSERT_EQ(grid->SetSort(QStringLiteral("车牌号码 a , 核定吨数 d, #3 A, 车牌号码 D")), 1);
    QStringList available, chosen, directions;
    run([&](base::w_set_dwsort& w) {
        available = column(*w.dw_all, "colname");
        chosen = column(*w.dw_sel, "colname");
        directions = column(*w.dw_sel, "sort");
        w.cb_esc->TriggerEvent(QStringLiteral("clicked"));
    });
    // The two chosen columns are missing from this list: a column stands in one list or the other,
    // not in both.
    EXPECT_EQ(available, QStringList({"车辆类型", "座位数", "年审到期时间", "发车时间", "车辆状态", "性别", "司机姓名",
                                      "NAME", "MEMO", "C_LABEL"}));
    // Keys by number and a name given twice find nothing more.
    EXPECT_EQ(chosen, QStringList({"车牌号码", "核定吨数"}));
    EXPECT_EQ(directions, QStringList({"A", "D"}));
    EXPECT_EQ(rt::message().StringParm, QString());
}

TEST_F(SortDialog, ConfirmingSortsTheGridAndCollapsesItsGroupBands)
{
    const QString answer = run([&](base::w_set_dwsort& w) {
        // 座位数 and 车牌号码: selected in turn, moved in list order.
        click(*w.dw_all, 1);   // 车牌号码
        // Clicks toggle: after rows 1, 4, 4 and 3, rows 1 and 3 are selected, and only these may
        // move.
        click(*w.dw_all, 4);   // 座位数
        click(*w.dw_all, 4);   // ... and again: deselected
        click(*w.dw_all, 3);   // 核定吨数
        w.cb_1->TriggerEvent(QStringLiteral("clicked"));
        ASSERT_EQ(column(*w.dw_sel, "colname"), QStringList({"车牌号码", "核定吨数"}));
        // Sets only the first key. The second keeps the "D" that a moved column starts with, which
        // gives "车牌号码 A,核定吨数 D".
        w.dw_sel->SetItem(1, QStringLiteral("sort"), rt::Value(QStringLiteral("A")));
        w.cb_sure->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_EQ(answer, QStringLiteral("车牌号码 A,核定吨数 D"));
    // The expected order follows character codes: 湘 (U+6E58) comes before 鄂 (U+9102), whereas a
    // pinyin order would put 鄂 first.
    EXPECT_EQ(plates(), QStringList({"湘C100", "鄂A12345", "鄂A67890", "鄂B'001"}));
    for (const char* band : {"Header.1", "Trailer.1", "Header.2", "Trailer.2"})
        EXPECT_EQ(grid->Describe(QStringLiteral("DataWindow.%1.Height").arg(QString::fromLatin1(band))),
                  QStringLiteral("0"))
            << band;
}

TEST_F(SortDialog, AGroupWithoutTrailerEndsTheCollapse)
{
    // A trailer of height 0 stands for a missing one. The collapse looks at the trailer before it
    // touches that level, so Header.1 keeps its 60, and level 2 is not reached, so Trailer.2 keeps
    // its 40. The sort itself still takes place.
    grid->Modify(QStringLiteral("DataWindow.Trailer.1.Height='0'"));
    run([&](base::w_set_dwsort& w) {
        doubleClick(*w.dw_all, 3);
        w.cb_sure->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_EQ(rt::message().StringParm, QStringLiteral("核定吨数 D"));
    EXPECT_EQ(grid->Describe(QStringLiteral("DataWindow.Header.1.Height")), QStringLiteral("60"));
    EXPECT_EQ(grid->Describe(QStringLiteral("DataWindow.Trailer.2.Height")), QStringLiteral("40"));
    EXPECT_EQ(plates(), QStringList({"湘C100", "鄂B'001", "鄂A12345", "鄂A67890"}));
}

TEST_F(SortDialog, ColumnsGoBackToTheirFirstPlaces)
{
    run([&](base::w_set_dwsort& w) {
        // Row 5 goes first because its removal leaves the rows above it in place, so row 1 is
        // still 车牌号码 on the next line.
        doubleClick(*w.dw_all, 5);   // 年审到期时间
        doubleClick(*w.dw_all, 1);   // 车牌号码
        // A double-click on a selected row only deselects it.
        click(*w.dw_all, 1);
        // Row 1 is selected by the click before. The first half of the double-click deselects it,
        // and "doubleclicked" then finds no selected row to move.
        doubleClick(*w.dw_all, 1);
        EXPECT_FALSE(w.dw_all->IsSelected(1));
        // The chosen list keeps the order of moving, here the reverse of the available list.
        // Giving both back therefore shows that each returns to its own place, 1 and 5, and is not
        // just appended.
        ASSERT_EQ(column(*w.dw_sel, "colname"), QStringList({"年审到期时间", "车牌号码"}));
        EXPECT_EQ(column(*w.dw_sel, "sort"), QStringList({"D", "D"}));
        click(*w.dw_sel, 1);
        click(*w.dw_sel, 2);
        w.cb_2->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(w.dw_sel->RowCount(), 0);
        EXPECT_EQ(column(*w.dw_all, "colname").mid(0, 5),
                  QStringList({"车牌号码", "车辆类型", "核定吨数", "座位数", "年审到期时间"}));

        // With nothing chosen 确定 says so and the dialog stays.
        rt::testing::clearMessages();
        w.cb_sure->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_TRUE(w.isOpen());
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("您没有选中任何排序的项目，不能进行报表排序!"));
        // The refused 确定 left the dialog open, so the script has to close it before run() can
        // return.
        w.cb_esc->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_EQ(rt::message().StringParm, QString());
    EXPECT_EQ(grid->Describe(QStringLiteral("DataWindow.Header.1.Height")), QStringLiteral("60"));
}

// The sort set with the keys alone: the available list has the cursor on
// its first column when the dialog opens; the arrows move it, Shift with an
// arrow selects on, Return and Right move the column the cursor is on, ">"
// reached by Tab the selected ones; in the chosen list Space clears 降序,
// Return gives the column back; 确定 is reached by Tab and taken by Return.
TEST_F(SortDialog, TheKeysAloneSetASort)
{
    struct Case {
        const char* what;
        std::vector<QKeyCombination> keys;   // from the dialog's opening to 确定
        const char* answer;
        // The third case compares the sorted column itself, because rows with the same type could
        // stand in either order and the plates would then depend on ties.
        const char* column;                  // the grid's column that shows the order
        QStringList order;
    };
    const QKeyCombination tab(Qt::Key_Tab), ret(Qt::Key_Return), down(Qt::Key_Down), space(Qt::Key_Space);
    // The Tab order behind these keys is available list, chosen list, ">", one more stop, 确定. In
    // the second case two Tabs reach ">" and Space presses it, so both directions stay "D": type K
    // comes before H, and the higher tonnage first within each. In the third case Right moves
    // 车牌号码, then 车辆类型; Return gives the first back and Space acts on the one left.
    const std::vector<Case> cases = {
        {"Return moves the current column, Space clears 降序",
         {down, down, ret, tab, space, tab, tab, tab, ret},
         "核定吨数 A", "车牌号码", {"鄂A67890", "鄂A12345", "鄂B'001", "湘C100"}},
        {"> moves the columns selected with Shift+Down",
         {down, Qt::SHIFT | Qt::Key_Down, tab, tab, space, tab, tab, ret},
         "车辆类型 D,核定吨数 D", "车牌号码", {"湘C100", "鄂A12345", "鄂B'001", "鄂A67890"}},
        {"Right moves the current column, Return in the chosen list gives it back",
         {QKeyCombination(Qt::Key_Right), QKeyCombination(Qt::Key_Right), tab, ret, space, tab, tab, tab, ret},
         "车辆类型 A", "车辆类型", {"H", "H", "K", "K"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog preselects the grid's current sort, so the last case's keys would otherwise
        // already stand in the chosen list.
        ASSERT_EQ(grid->SetSort(QString()), 1);
        ASSERT_EQ(grid->Sort(), 1);
        bool startedOnFirst = false;
        QStringList firstAvailable;
        const QString answer = run([&](base::w_set_dwsort& w) {
            realinput::settle();
            QWidget* focus = realinput::focused();
            QWidget* list = w.dw_all->widget();
            // The focus may be on the list or on a widget inside it. isAncestorOf is false for the
            // widget itself, so both are tested.
            startedOnFirst = focus && (focus == list || list->isAncestorOf(focus)) && w.dw_all->GetRow() == 1;
            // 确定 closes the dialog, which may be gone afterwards.
            const QPointer<base::w_set_dwsort> alive(&w);
            for (const QKeyCombination k : c.keys) {
                // Stops before a key is sent to a dialog that has already closed, and names that
                // key in the failure.
                ASSERT_TRUE(alive && alive->isOpen()) << QKeySequence(k).toString().toStdString();
                ASSERT_TRUE(realinput::key(k.key(), k.keyboardModifiers()));
                realinput::settle();
            }
            // Reached with an open dialog only when the keys missed 确定. The list is then filled as
            // a sign of failure, and the dialog is closed so that the open call returns.
            if (alive && alive->isOpen()) {
                firstAvailable = column(*alive->dw_all, "colname").mid(0, 1);
                alive->cb_esc->TriggerEvent(QStringLiteral("clicked"));
            }
        });
        EXPECT_TRUE(startedOnFirst);
        EXPECT_TRUE(firstAvailable.isEmpty()) << "确定 by the keys did not close the dialog";
        EXPECT_EQ(answer, QString::fromUtf8(c.answer));
        // Read here and not with column(), whose fromLatin1 would garble these Chinese column
        // names.
        QStringList shown;
        for (long r = 1; r <= grid->RowCount(); ++r)
            shown << grid->GetItemString(r, QString::fromUtf8(c.column));
        EXPECT_EQ(shown, c.order);
    }
}

TEST_F(SortDialog, RefusesAWrongParameterAndAnEmptyGrid)
{
    // No script is registered, as both opens end with a message alone. Only the last message is
    // kept, so each is checked before the next open.
    rt::OpenWithParm(QStringLiteral("w_set_dwsort"), rt::Parm(QStringLiteral("x")));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("参数传递错误!"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("系统错误"));
    grid->Reset();
    rt::OpenWithParm(QStringLiteral("w_set_dwsort"), rt::Parm(grid));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("这个表格没有数据，不能进行排序!"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示信息"));
    EXPECT_EQ(rt::message().StringParm, QString());
}

// ---- the settlement-date dialog ---------------------------------------------------------

TEST_F(FilterTest, TheDateDialogShowsThePromptAndAnswersTheDate)
{
    // The clock is fixed so that the proposed date is known. The answer holds the date alone,
    // without the 16:20.
    rt::setClockForTesting(rt::makeDateTime(QDate(2019, 3, 5), QTime(16, 20, 0)));
    QString prompt;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto& d = static_cast<base::w_input_datetime&>(w);
        prompt = d.st_1->text();
        d.cb_2->TriggerEvent(QStringLiteral("clicked"));
    });
    rt::OpenWithParm(QStringLiteral("w_input_datetime"), rt::Parm(QStringLiteral("请录入入账日期:")));
    EXPECT_EQ(prompt, QStringLiteral("请录入入账日期:"));
    EXPECT_EQ(rt::message().StringParm, QStringLiteral("2019-03-05"));

    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto& d = static_cast<base::w_input_datetime&>(w);
        prompt = d.st_1->text();
        d.cb_1->TriggerEvent(QStringLiteral("clicked"));
    });
    // The second open is cancelled after one that answered a date, so the empty StringParm also
    // shows that the old answer does not linger.
    rt::OpenWithParm(QStringLiteral("w_input_datetime"), rt::Parm(QStringLiteral("")));
    EXPECT_EQ(prompt, QStringLiteral(""));
    EXPECT_EQ(rt::message().StringParm, QString());
    // The test clock outlives this test unless it is cleared, and later tests would then run in
    // 2019.
    rt::setClockForTesting(std::nullopt);
}

} // namespace
