// The day's scheduling and the return to the depot worked by hand, with real
// keys and clicks only: 新增 clicked on the scheduling window's toolbar, the
// day typed into the dialog's picker and a line unticked, the runs made from
// the line's vehicles when its header is clicked, run numbers typed, drivers,
// stewards and departure times picked with F4, the arrow keys and Return,
// 保存 clicked; the window closed and opened again shows what was stored;
// Esc with typed figures asks. In the return window the runs' income, fuel,
// kilometres and round trips are typed in, the foot of the grid shows their
// sums, and 保存 stores them.
#include "lines_fixture.h"

#include "../../vehicles/tests/by_hand.h"

#include "lines/w_scheduling_every.h"
#include "lines/w_scheduling_every_account.h"
#include "lines/w_scheduling_every_tip.h"

#include "dialog_probe.h"

#include "base/uo_comctl_datetime.h"
#include "runtime/dw/definition.h"
#include "runtime/dw/render.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/keys.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QScrollBar>
#include <QTest>

namespace {

using lines::w_scheduling_every;
using lines::w_scheduling_every_account;
using lines::w_scheduling_every_tip;

class SchedulingByHand : public ByHand<LinesTest> {
protected:
    void SetUp() override
    {
        LinesTest::SetUp();
        exec(QStringLiteral("INSERT INTO kivu_transit_line_main (yw_code, line_name, line) VALUES "
                            "('000001', '武汉至襄阳', 'L01'), ('000002', '武汉至宜昌', 'L02')"));
        exec(QStringLiteral("INSERT INTO kivu_transit_line_detail (yw_code, line, outno, outdate, site) VALUES "
                            "('000001', 'L01', '1', '1900-01-01 07:30:00', '武汉站'), "
                            "('000001', 'L01', '2', '1900-01-01 08:00:00', '汉口站'), "
                            "('000002', 'L02', '1', '1900-01-01 06:45:00', '宜昌站')"));
        exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 司机姓名, 所属路线, 车辆状态) VALUES "
                            "('C1', '鄂A00001', '李一', 'L01', '可用'), ('C2', '鄂A00002', '李二', 'L01', '可用'), "
                            "('C3', '鄂A00003', '李三', 'L01', '维修'), ('C5', '鄂A00005', '李五', 'L02', '可用')"));
        exec(QStringLiteral("INSERT INTO ba_car_driver_info (code, driver) VALUES ('D1', '李一'), ('D2', '李二'), ('D3', '王师傅')"));
        exec(QStringLiteral("INSERT INTO ba_car_steward_info (steward) VALUES ('刘乘务'), ('陈乘务')"));
    }

    // The line box: opened with F4, walked down to the name, Return takes it.
    static void pickLine(rt::DropDownListBox& box, const QString& name)
    {
        QComboBox* combo = box.comboBox();
        ASSERT_NE(combo, nullptr);
        realinput::click(combo);
        const int at = combo->findText(name);
        ASSERT_GE(at, 0) << name.toStdString() << " is not in the line box";
        ASSERT_TRUE(realinput::key(Qt::Key_F4));
        realinput::settle();
        ASSERT_TRUE(combo->view()->isVisible()) << "F4 did not open the line box";
        realinput::key(Qt::Key_Home);
        for (int i = 0; i < at; ++i)
            realinput::key(Qt::Key_Down);
        realinput::key(Qt::Key_Return);
        realinput::settle();
        ASSERT_EQ(box.text(), name);
    }

    // Clicks into the trough of the grid's horizontal scroll bar, right of
    // its handle, until the cell is in sight.
    static void scrollTo(rt::dw::DataWindow& dw, long row, const QString& column)
    {
        QScrollBar* bar = nullptr;
        for (QScrollBar* b : dw.widget()->findChildren<QScrollBar*>())
            if (b->orientation() == Qt::Horizontal && b->isVisible())
                bar = b;
        for (int page = 0; page < 20 && dw.itemRect(row, column).isEmpty(); ++page) {
            ASSERT_NE(bar, nullptr) << "no scroll bar brings " << column.toStdString() << " into sight";
            ASSERT_LT(bar->value(), bar->maximum()) << column.toStdString() << " is out of sight at the far right";
            realinput::click(bar, QPoint(bar->width() - bar->height() - 4, bar->height() / 2));
        }
        ASSERT_FALSE(dw.itemRect(row, column).isEmpty()) << column.toStdString();
    }

    // The row of the grid whose column shows the text.
    static long rowOf(const rt::dw::DataWindow& dw, const QString& column, const QString& value)
    {
        for (long r = 1; r <= dw.RowCount(); ++r)
            if (dw.GetItemString(r, column) == value)
                return r;
        return 0;
    }

    // 新增, the day typed into the dialog, the lines named unticked by a
    // click on their tick, 确定 clicked and the question answered 是.
    void startDay(w_scheduling_every& w, const QDate& day, const QStringList& untick)
    {
        bool shown = false;
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto* tip = dynamic_cast<w_scheduling_every_tip*>(&win);
            ASSERT_NE(tip, nullptr);
            shown = true;
            typeDate(*tip->uo_1, day);
            for (const QString& line : untick) {
                const long r = rowOf(*tip->dw_1, QStringLiteral("line"), line);
                ASSERT_GT(r, 0) << line.toStdString();
                realinput::click(tip->dw_1->viewport(), tip->dw_1->itemRect(r, QStringLiteral("xz")).center());
                ASSERT_EQ(tip->dw_1->GetItemString(r, QStringLiteral("xz")), QStringLiteral("N")) << "the click did not untick " << line.toStdString();
            }
            rt::testing::clearMessages();
            rt::testing::answerNextMessageBox(1);
            realinput::click(tip->cb_1->widget());
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("提示/确认为选中路线派车？")}));
        });
        clickTool(*w.dw_toolbar, QStringLiteral("新增"));
        ASSERT_TRUE(shown) << "新增 opened no dialog";
    }

    // The query area: the day typed, the line picked, 查询 clicked.
    template <class W> static void query(W& w, const QDate& day, const QString& line)
    {
        typeDate(*w.uo_1, day);
        pickLine(*w.ddlb_1, line);
        realinput::click(w.cb_1->widget());
    }

    // A click on the header row's line name shows its runs.
    static void enterHeader(rt::dw::DataWindow& header, long row)
    {
        realinput::settle();
        realinput::click(header.viewport(), header.itemRect(row, QStringLiteral("line_name")).center());
        ASSERT_EQ(header.GetRow(), row);
    }

    // Picks a departure time of the header's line in the run's 出场时间.
    static void pickDeparture(rt::dw::DataWindow& runs, long row, const QTime& at)
    {
        rt::dw::DataStore* child = nullptr;
        ASSERT_EQ(runs.GetChild(QStringLiteral("startdate"), child), 1);
        const QString entry = rt::Value(QDateTime(QDate(1900, 1, 1), at)).toString();
        pickFromList(runs, QStringLiteral("startdate"), entry, row);
        EXPECT_EQ(runs.GetItemDateTime(row, QStringLiteral("startdate")).time(), at);
    }

    // A stored scheduling of the day: line L01 with one run, K101.
    void storeDay()
    {
        exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, line_code, everydate) VALUES "
                            "('000004', 'L01', '武汉至襄阳', '000001', '2026-03-05 00:00:00')"));
        exec(QStringLiteral("INSERT INTO kivu_scheduling_every_detail (yw_code, line, everydate, flight, cp, driver) VALUES "
                            "('000004', 'L01', '2026-03-05 00:00:00', 'K101', '鄂A00001', '李一')"));
    }

    // The departure-time list opened on the first run's 出场时间: a click
    // on the cell, and F4 when the click did not open it.
    static void openDepartures(rt::dw::DataWindow& runs, rt::dw::DataStore*& child)
    {
        scrollTo(runs, 1, QStringLiteral("startdate"));
        clickCell(runs, 1, QStringLiteral("startdate"));
        if (!openList(runs)) {
            ASSERT_TRUE(realinput::key(Qt::Key_F4));
        }
        realinput::settle();
        ASSERT_NE(openList(runs), nullptr) << "F4 did not open 出场时间";
        ASSERT_EQ(runs.GetChild(QStringLiteral("startdate"), child), 1);
    }

    // The stored day in 每日排班: queried for 武汉至襄阳 and its header row
    // entered, its one run, K101, shown in the runs grid.
    void openTheDaysRun(w_scheduling_every*& w)
    {
        storeDay();
        w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
        ASSERT_NE(w, nullptr);
        query(*w, day, QStringLiteral("武汉至襄阳"));
        enterHeader(*w->dw_report, 1);
        ASSERT_EQ(w->dw_detail->RowCount(), 1);
    }

    // 查询 clicked with something typed into the run of the day's header:
    // the close question first; 取消 keeps the typed text and reads nothing,
    // a refused 是 keeps it as well, 否 reads the day again and stores
    // nothing, 是 stores it and then reads the day. Without changes 查询
    // asks nothing.
    template <class W> void queryAsksBeforeTypedWorkGoes(W& w, const QString& column, const QString& typed, const QString& storedSql)
    {
        rt::testing::clearMessages();
        query(w, day, QStringLiteral("武汉至襄阳"));
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();
        ASSERT_EQ(w.dw_report->RowCount(), 1);
        auto& runs = *w.dw_detail;
        struct Case {
            int answer;
            bool refused;     // the database refuses the save
            bool kept;        // the typed text is still on screen
            long long count;  // rows stored with the typed text afterwards
            QString after;    // the last message after the question, if any
        };
        const Case cases[] = {
            {3, false, true, 0, {}},
            {1, true, true, 0, QStringLiteral("存盘失败.../请检查输入是否正确!")},
            {2, false, false, 0, {}},
            {1, false, false, 1, QStringLiteral("正在存盘.../存盘成功!")},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.answer);
            if (runs.RowCount() < 1 || runs.GetItemString(1, column) != typed) {
                reenterHeader(*w.dw_report);
                ASSERT_EQ(runs.RowCount(), 1);
                scrollTo(runs, 1, column);
                typeCell(runs, 1, column, typed);
                ASSERT_EQ(runs.GetItemString(1, column), typed);
            }
            if (c.refused)
                exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON kivu_scheduling_every_detail "
                                    "BEGIN SELECT RAISE(ABORT, 'no'); END"));
            rt::testing::clearMessages();
            rt::testing::answerNextMessageBox(c.answer);
            realinput::click(w.cb_1->widget());
            realinput::settle();
            if (c.refused)
                exec(QStringLiteral("DROP TRIGGER refuse"));
            const QStringList said = messageTexts();
            EXPECT_EQ(said.value(0), QStringLiteral("正在关闭.../保存所做的改变吗?"));
            if (c.after.isEmpty())
                EXPECT_EQ(said.size(), 1) << said.join('|').toStdString();
            else
                EXPECT_EQ(said.value(said.size() - 1), c.after);
            EXPECT_EQ(w.dw_report->RowCount(), 1);
            if (c.kept) {
                ASSERT_EQ(runs.RowCount(), 1);
                EXPECT_EQ(runs.GetItemString(1, column), typed) << "the typed text is gone";
                EXPECT_GT(runs.ModifiedCount(), 0);
            } else {
                EXPECT_EQ(runs.ModifiedCount() + runs.DeletedCount(), 0) << "the day was not read again";
                if (c.count == 0 && runs.RowCount() > 0) {
                    EXPECT_NE(runs.GetItemString(1, column), typed) << "the discarded text is still shown";
                }
            }
            EXPECT_EQ(count(storedSql), c.count);
        }
        // Stored: 查询 asks nothing and the header shows what was stored.
        rt::testing::clearMessages();
        realinput::click(w.cb_1->widget());
        realinput::settle();
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();
        reenterHeader(*w.dw_report);
        ASSERT_EQ(runs.RowCount(), 1);
        EXPECT_EQ(runs.GetItemString(1, column), typed);
    }

    // After a query the clerk clicks the header's first row again, the same
    // cell as before the query: the re-read header reports it afresh.
    static void reenterHeader(rt::dw::DataWindow& header)
    {
        realinput::settle();
        enterHeader(header, 1);
    }

    const QDate day{2026, 3, 5};
};

TEST_F(SchedulingByHand, ADayIsScheduledByHandStoredAndShownAgain)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    startDay(*w, day, {QStringLiteral("L02")});
    ASSERT_EQ(column(*w->dw_report, QStringLiteral("line")), QStringList({QStringLiteral("L01")}));

    // Clicking the header makes one run per available vehicle of the line.
    enterHeader(*w->dw_report, 1);
    auto& runs = *w->dw_detail;
    QStringList plates = column(runs, QStringLiteral("cp"));
    plates.sort();
    ASSERT_EQ(plates, QStringList({QStringLiteral("鄂A00001"), QStringLiteral("鄂A00002")}));
    const long one = rowOf(runs, QStringLiteral("cp"), QStringLiteral("鄂A00001"));
    const long two = rowOf(runs, QStringLiteral("cp"), QStringLiteral("鄂A00002"));

    typeCell(runs, one, QStringLiteral("flight"), QStringLiteral("K101"));
    pickFromList(runs, QStringLiteral("driver"), QStringLiteral("王师傅"), one);
    pickFromList(runs, QStringLiteral("steward"), QStringLiteral("陈乘务"), one);
    pickDeparture(runs, one, QTime(8, 0));
    EXPECT_EQ(runs.GetItemString(one, QStringLiteral("startorder")), QStringLiteral("2"));
    EXPECT_EQ(runs.GetItemString(one, QStringLiteral("site")), QStringLiteral("汉口站"));
    typeCell(runs, two, QStringLiteral("flight"), QStringLiteral("K102"));
    pickFromList(runs, QStringLiteral("steward"), QStringLiteral("刘乘务"), two);
    pickDeparture(runs, two, QTime(7, 30));
    EXPECT_EQ(runs.GetItemString(two, QStringLiteral("site")), QStringLiteral("武汉站"));
    // The typed run number is still there after the picks in other cells.
    EXPECT_EQ(runs.GetItemString(one, QStringLiteral("flight")), QStringLiteral("K101"));

    rt::testing::clearMessages();
    clickTool(*w->dw_toolbar, QStringLiteral("保存"));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("正在存盘.../存盘成功!")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main WHERE line = 'L01' AND line_name = '武汉至襄阳' "
                                   "AND salesman = '张排班' AND date(everydate) = '2026-03-05'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE cp = '鄂A00001' AND flight = 'K101' "
                                   "AND driver = '王师傅' AND steward = '陈乘务' AND startorder = '2' AND site = '汉口站' "
                                   "AND line = 'L01' AND date(everydate) = '2026-03-05'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE cp = '鄂A00002' AND flight = 'K102' "
                                   "AND driver = '李二' AND steward = '刘乘务' AND startorder = '1' AND site = '武汉站'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail")), 2);

    // Stored: 关闭 asks nothing.
    rt::testing::clearMessages();
    const QPointer<w_scheduling_every> first(w);
    clickTool(*w->dw_toolbar, QStringLiteral("关闭"));
    EXPECT_FALSE(first && first->isOpen()) << "关闭 left the window open";
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();

    // Opened again: the day's header and its stored runs, as typed.
    w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    query(*w, day, QStringLiteral("武汉至襄阳"));
    ASSERT_EQ(w->dw_report->RowCount(), 1);
    enterHeader(*w->dw_report, 1);
    auto& again = *w->dw_detail;
    ASSERT_EQ(again.RowCount(), 2);
    const long k101 = rowOf(again, QStringLiteral("flight"), QStringLiteral("K101"));
    ASSERT_GT(k101, 0);
    EXPECT_EQ(again.GetItemString(k101, QStringLiteral("cp")), QStringLiteral("鄂A00001"));
    EXPECT_EQ(again.GetItemString(k101, QStringLiteral("driver")), QStringLiteral("王师傅"));
    EXPECT_EQ(again.GetItemDateTime(k101, QStringLiteral("startdate")).time(), QTime(8, 0));

    // A run number typed and Esc: the question; 否 closes and stores nothing.
    typeCell(again, k101, QStringLiteral("flight"), QStringLiteral("K109"));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);
    const QPointer<w_scheduling_every> second(w);
    ASSERT_TRUE(realinput::key(Qt::Key_Escape));
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("正在关闭.../保存所做的改变吗?")}));
    EXPECT_FALSE(second && second->isOpen()) << "否 left the window open";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE flight = 'K109'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE flight = 'K101'")), 1);
}

// A day scheduled while the server time cannot be read: its header and runs
// have no date; saved once the server answers, they are stored with the
// moment of the save, and the header shows the date stored.
TEST_F(SchedulingByHand, ADayScheduledWhileTheServerIsAwayTakesItsDateAtTheSave)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    exec(QStringLiteral("ALTER TABLE sys_table RENAME TO sys_table_away"));
    startDay(*w, day, {QStringLiteral("L02")});
    auto& header = *w->dw_report;
    ASSERT_EQ(header.RowCount(), 1);
    enterHeader(header, 1);
    auto& runs = *w->dw_detail;
    ASSERT_EQ(runs.RowCount(), 2);
    EXPECT_FALSE(header.GetItemDateTime(1, QStringLiteral("yw_date")).isValid());
    EXPECT_FALSE(runs.GetItemDateTime(1, QStringLiteral("yw_date")).isValid());
    typeCell(runs, 1, QStringLiteral("flight"), QStringLiteral("K101"));
    // Saved while the server is still away: refused, nothing stored.
    rt::testing::clearMessages();
    clickTool(*w->dw_toolbar, QStringLiteral("保存"));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘失败.../无法读取服务器时间，不能存盘!")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main")), 0);
    EXPECT_FALSE(header.GetItemDateTime(1, QStringLiteral("yw_date")).isValid());
    EXPECT_EQ(runs.GetItemString(1, QStringLiteral("flight")), QStringLiteral("K101"));
    exec(QStringLiteral("ALTER TABLE sys_table_away RENAME TO sys_table"));

    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    rt::testing::clearMessages();
    clickTool(*w->dw_toolbar, QStringLiteral("保存"));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("正在存盘.../存盘成功!")}));
    const QDateTime shown = header.GetItemDateTime(1, QStringLiteral("yw_date"));
    ASSERT_TRUE(shown.isValid()) << "the header shows no date";
    EXPECT_GE(shown, before);
    QDateTime stored;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT yw_date FROM kivu_scheduling_every_main WHERE line = 'L01'"), {},
                                   {rt::Into(stored)}),
              0)
        << rt::sqlca.SQLErrText.toStdString();
    EXPECT_EQ(stored, shown);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE yw_date IS NULL")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail")), 2);
}

// The day's grid is typed in and saved, so the keys a list gives its
// buttons stay in the cell being typed in: Delete and Insert there neither
// delete the header nor add one.
TEST_F(SchedulingByHand, TheKeysStayInTheHeaderCellBeingTypedIn)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    startDay(*w, day, {QStringLiteral("L02")});
    auto& header = *w->dw_report;
    ASSERT_EQ(header.RowCount(), 1);
    enterHeader(header, 1);
    ASSERT_NE(header.editor(), nullptr);
    ASSERT_EQ(realinput::focused(), header.editor());
    rt::testing::clearMessages();
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Insert}) {
        ASSERT_TRUE(realinput::key(key));
        realinput::settle();
    }
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(header.RowCount(), 1);
    EXPECT_EQ(realinput::focused(), header.editor());
}

TEST_F(SchedulingByHand, ReturnFiguresAreTypedSummedAndStored)
{
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, line_code, everydate) VALUES "
                        "('000004', 'L01', '武汉至襄阳', '000001', '2026-03-05 00:00:00')"));
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_detail (yw_code, line, everydate, flight, cp, driver) VALUES "
                        "('000004', 'L01', '2026-03-05 00:00:00', 'K101', '鄂A00001', '李一'), "
                        "('000004', 'L01', '2026-03-05 00:00:00', 'K102', '鄂A00002', '李二')"));
    auto* w = openWindow<w_scheduling_every_account>(QStringLiteral("w_scheduling_every_account"));
    ASSERT_NE(w, nullptr);
    query(*w, day, QStringLiteral("武汉至襄阳"));
    ASSERT_EQ(w->dw_report->RowCount(), 1);
    enterHeader(*w->dw_report, 1);
    auto& runs = *w->dw_detail;
    ASSERT_EQ(runs.RowCount(), 2);
    const long one = rowOf(runs, QStringLiteral("flight"), QStringLiteral("K101"));
    const long two = rowOf(runs, QStringLiteral("flight"), QStringLiteral("K102"));

    struct Figures {
        long row;
        const char *money, *oil, *km, *trips;
    } const typed[] = {{one, "1250.50", "40", "312.5", "2"}, {two, "980", "35.25", "280", "3"}};
    scrollTo(runs, one, QStringLiteral("totalmoney"));
    for (const Figures& f : typed) {
        typeCell(runs, f.row, QStringLiteral("totalmoney"), QString::fromLatin1(f.money));
        typeCell(runs, f.row, QStringLiteral("oilnum"), QString::fromLatin1(f.oil));
        typeCell(runs, f.row, QStringLiteral("kilmetre"), QString::fromLatin1(f.km));
        typeCell(runs, f.row, QStringLiteral("revolution"), QString::fromLatin1(f.trips));
    }
    // The foot of the grid sums what is on screen, unsaved entries included.
    auto foot = [&](const char* field) {
        return runs.store().Evaluate(runs.Describe(QString::fromLatin1(field) + QStringLiteral(".expression")), 1).toDouble();
    };
    EXPECT_DOUBLE_EQ(foot("sum_totalmoney"), 2230.5);
    EXPECT_DOUBLE_EQ(foot("sum_oilnum"), 75.25);
    EXPECT_DOUBLE_EQ(foot("sum_kilmetre"), 592.5);

    rt::testing::clearMessages();
    clickTool(*w->dw_toolbar, QStringLiteral("保存"));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("正在存盘.../存盘成功!")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE flight = 'K101' AND totalmoney = 1250.5 "
                                   "AND oilnum = 40 AND kilmetre = 312.5 AND revolution = 2 AND enddate IS NOT NULL")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE flight = 'K102' AND totalmoney = 980 "
                                   "AND oilnum = 35.25 AND kilmetre = 280 AND revolution = 3 AND enddate IS NOT NULL")),
              1);
    // The header's totals stay as stored: the foot of the runs sums them.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main "
                                   "WHERE totalmoney IS NULL AND oilnum IS NULL AND kilmetre IS NULL")),
              1);
    EXPECT_TRUE(w->dw_report->GetItemValue(1, QStringLiteral("totalmoney")).isNull());

    // A correction typed and Esc: the question; 是 stores it and closes.
    typeCell(runs, two, QStringLiteral("totalmoney"), QStringLiteral("1000"));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(1);
    const QPointer<w_scheduling_every_account> open(w);
    ASSERT_TRUE(realinput::key(Qt::Key_Escape));
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("正在关闭.../保存所做的改变吗?"), QStringLiteral("正在存盘.../存盘成功!")}));
    EXPECT_FALSE(open && open->isOpen()) << "the stored figures left the window open";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE flight = 'K102' AND totalmoney = 1000")), 1);
}

// 回场结算 by the keys: the figures typed, the last one still in its cell,
// and Ctrl+S (保存) stores them.
TEST_F(SchedulingByHand, ReturnFiguresAreStoredByCtrlS)
{
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, line_code, everydate) VALUES "
                        "('000004', 'L01', '武汉至襄阳', '000001', '2026-03-05 00:00:00')"));
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_detail (yw_code, line, everydate, flight, cp, driver) VALUES "
                        "('000004', 'L01', '2026-03-05 00:00:00', 'K101', '鄂A00001', '李一')"));
    auto* w = openWindow<w_scheduling_every_account>(QStringLiteral("w_scheduling_every_account"));
    ASSERT_NE(w, nullptr);
    query(*w, day, QStringLiteral("武汉至襄阳"));
    ASSERT_EQ(w->dw_report->RowCount(), 1);
    enterHeader(*w->dw_report, 1);
    auto& runs = *w->dw_detail;
    ASSERT_EQ(runs.RowCount(), 1);
    scrollTo(runs, 1, QStringLiteral("totalmoney"));
    typeCell(runs, 1, QStringLiteral("totalmoney"), QStringLiteral("860.5"));
    typeCell(runs, 1, QStringLiteral("oilnum"), QStringLiteral("30"));
    realinput::click(runs.viewport(), runs.itemRect(1, QStringLiteral("kilmetre")).center());
    ASSERT_EQ(runs.GetColumnName(), QStringLiteral("kilmetre"));
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("215")));
    ASSERT_EQ(realinput::focused(), runs.editor());
    rt::testing::clearMessages();
    ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("正在存盘.../存盘成功!")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE flight = 'K101' AND totalmoney = 860.5 "
                                   "AND oilnum = 30 AND kilmetre = 215 AND enddate IS NOT NULL")),
              1);
    rt::Close(w);
    realinput::settle();
}

TEST_F(SchedulingByHand, QueryWithATypedRunNumberAsksFirst)
{
    storeDay();
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    queryAsksBeforeTypedWorkGoes(*w, QStringLiteral("flight"), QStringLiteral("K109"),
                                 QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE flight = 'K109'"));
}

TEST_F(SchedulingByHand, QueryWithATypedReturnFigureAsksFirst)
{
    storeDay();
    auto* w = openWindow<w_scheduling_every_account>(QStringLiteral("w_scheduling_every_account"));
    ASSERT_NE(w, nullptr);
    queryAsksBeforeTypedWorkGoes(*w, QStringLiteral("totalmoney"), QStringLiteral("980"),
                                 QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE totalmoney = 980"));
}

// Both windows open with both grids empty, though the day is scheduled;
// 刷新 reads what the condition area asks for (today, every line), with the
// lines stored since in the line box, and then again what shows, with what
// another desk stored meanwhile; 检索 reads what the condition area asks
// for; 打印 previews what the window shows.
class SchedulingToolbar : public SchedulingByHand {
protected:
template <class W, class Printed> void openingIsEmptyAndTheToolbarReads(const QString& className, Printed printed)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    exec(QStringLiteral("DELETE FROM kivu_scheduling_every_main"));
    exec(QStringLiteral("DELETE FROM kivu_scheduling_every_detail"));
    exec(QStringLiteral("DELETE FROM kivu_transit_line_main WHERE line = 'L03'"));
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, line_code, everydate) VALUES "
                          "('000007', 'L01', '武汉至襄阳', '000001', :d), ('000007', 'L02', '武汉至宜昌', '000002', :d)"),
           {today});
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_detail (yw_code, line, everydate, flight, cp, driver) VALUES "
                          "('000007', 'L01', :d, 'K101', '鄂A00001', '李一')"),
           {today});
    dialog_probe::standIn({"w_printview"});
    auto* w = openWindow<W>(className);
    ASSERT_NE(w, nullptr);
    realinput::settle();
    EXPECT_EQ(w->dw_report->RowCount(), 0) << "the window read the day at its opening";
    EXPECT_EQ(w->dw_detail->RowCount(), 0);

    // A line stored since the opening.
    exec(QStringLiteral("INSERT INTO kivu_transit_line_main (yw_code, line_name, line) VALUES ('000003', '武汉至荆州', 'L03')"));
    rt::testing::clearMessages();
    clickTool(*w->dw_toolbar, QStringLiteral("刷新"));
    EXPECT_EQ(w->dw_report->RowCount(), 2);
    EXPECT_GE(w->ddlb_1->comboBox()->findText(QStringLiteral("武汉至荆州")), 0) << "刷新 left the new line out of the line box";
    // Another desk schedules the new line today.
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, line_code, everydate) VALUES "
                          "('000008', 'L03', '武汉至荆州', '000003', :d)"),
           {today});
    clickTool(*w->dw_toolbar, QStringLiteral("刷新"));
    EXPECT_EQ(w->dw_report->RowCount(), 3);

    pickLine(*w->ddlb_1, QStringLiteral("武汉至襄阳"));
    clickTool(*w->dw_toolbar, QStringLiteral("检索"));
    ASSERT_EQ(w->dw_report->RowCount(), 1);
    EXPECT_EQ(w->dw_report->GetItemString(1, QStringLiteral("line")), QStringLiteral("L01"));
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();

    enterHeader(*w->dw_report, 1);
    ASSERT_GE(w->dw_detail->RowCount(), 1);
    clickTool(*w->dw_toolbar, QStringLiteral("打印"));
    ASSERT_EQ(dialog_probe::opened, QStringList{QStringLiteral("w_printview")});
    ASSERT_NE(dialog_probe::target, nullptr);
    EXPECT_EQ(dialog_probe::target, printed(*w));
    EXPECT_GE(dialog_probe::targetRows, 1);
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();
    rt::testing::answerNextMessageBox(2);
    rt::Close(w);
    realinput::settle();
}
};

TEST_F(SchedulingToolbar, SchedulingOpensEmptyAndItsToolbarReadsAndPrints)
{
    openingIsEmptyAndTheToolbarReads<w_scheduling_every>(
        QStringLiteral("w_scheduling_every"), [](w_scheduling_every& w) -> rt::dw::DataWindow* { return w.dw_print; });
}

TEST_F(SchedulingToolbar, ReturnsOpenEmptyAndTheirToolbarReadsAndPrints)
{
    openingIsEmptyAndTheToolbarReads<w_scheduling_every_account>(
        QStringLiteral("w_scheduling_every_account"),
        [](w_scheduling_every_account& w) -> rt::dw::DataWindow* { return w.dw_detail; });
}

// A run added from the runs grid's menu is the current row and its 班次
// takes the keys, wherever the cursor stood before.
TEST_F(SchedulingByHand, ARunAddedFromTheMenuTakesTheKeys)
{
    w_scheduling_every* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTheDaysRun(w));
    auto& runs = *w->dw_detail;
    typeCell(runs, 1, QStringLiteral("cp"), QStringLiteral("鄂A00009"));
    rt::testing::pickNextPopupItem(QStringLiteral("m_add"));
    QPoint at(20, runs.viewport()->height() - 10);
    QWindow* win = realinput::windowOf(runs.viewport(), at);
    QTest::mouseClick(win, Qt::RightButton, {}, at);
    realinput::settle();
    ASSERT_EQ(runs.RowCount(), 2);
    EXPECT_EQ(runs.GetRow(), 1);
    EXPECT_EQ(runs.GetColumnName(), QStringLiteral("flight"));
    ASSERT_EQ(realinput::focused(), runs.editor()) << "the new run does not take the keys";
    ASSERT_TRUE(realinput::type(QStringLiteral("K102")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    realinput::settle();
    EXPECT_EQ(runs.GetItemString(1, QStringLiteral("flight")), QStringLiteral("K102"));
    EXPECT_EQ(runs.GetItemString(2, QStringLiteral("flight")), QStringLiteral("K101"));
    EXPECT_EQ(runs.GetItemString(2, QStringLiteral("cp")), QStringLiteral("鄂A00009"));
    rt::testing::answerNextMessageBox(2);
    rt::Close(w);
    realinput::settle();
}

// 删除 on the runs grid's menu reaches no handler in this window: the runs,
// the one the cursor is on included, stay as they are, stored and on screen.
TEST_F(SchedulingByHand, TheMenusDeleteLeavesTheRuns)
{
    w_scheduling_every* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTheDaysRun(w));
    auto& runs = *w->dw_detail;
    realinput::click(runs.viewport(), runs.itemRect(1, QStringLiteral("cp")).center());
    ASSERT_EQ(runs.GetRow(), 1);
    for (const bool onTheRun : {true, false}) {
        SCOPED_TRACE(onTheRun);
        rt::testing::clearMessages();
        rt::testing::pickNextPopupItem(QStringLiteral("m_del"));
        QPoint at = onTheRun ? runs.itemRect(1, QStringLiteral("cp")).center() : QPoint(20, runs.viewport()->height() - 10);
        QWindow* win = realinput::windowOf(runs.viewport(), at);
        QTest::mouseClick(win, Qt::RightButton, {}, at);
        realinput::settle();
        EXPECT_EQ(runs.RowCount(), 1) << "删除 removed the run";
        EXPECT_EQ(runs.DeletedCount(), 0);
        EXPECT_EQ(runs.GetItemString(1, QStringLiteral("flight")), QStringLiteral("K101"));
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();
    }
    // Nothing to save: 保存 stores the run as it was and 关闭 asks nothing.
    clickTool(*w->dw_toolbar, QStringLiteral("保存"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE flight = 'K101'")), 1);
    rt::testing::clearMessages();
    clickTool(*w->dw_toolbar, QStringLiteral("关闭"));
    realinput::settle();
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();
}

// What is typed into a run is the run's text: capitals (Shift with the
// letter) and a paste (Ctrl+V) stay in the cell and ask nothing, also after
// an Esc whose release the window never got (the close question it raised
// was answered 取消); Ctrl+N is 新增 from the cell being typed in (Insert is
// the cell's), and Esc with a run number still in its cell asks before the
// window closes.
TEST_F(SchedulingByHand, KeysTypedIntoARunAreItsText)
{
    w_scheduling_every* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTheDaysRun(w));
    auto& runs = *w->dw_detail;

    // Esc in a cell: the question, 取消; the key's release is lost.
    clickCell(runs, 1, QStringLiteral("flight"));
    ASSERT_TRUE(realinput::type(QStringLiteral("K")));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(3);
    ASSERT_TRUE(realinput::press(Qt::Key_Escape));
    realinput::settle();
    ASSERT_EQ(messageTexts(), QStringList({QStringLiteral("正在关闭.../保存所做的改变吗?")}));
    ASSERT_TRUE(w->isOpen());

    struct Case {
        const char* column;   // clicked into first; none: typed on where the cursor is
        QString typed;        // typed key by key, capitals with Shift
        QString pasted;       // then pasted with Ctrl+V
        QString kept;
    };
    const Case cases[] = {
        {nullptr, QStringLiteral("B01"), QStringLiteral("京A"), QStringLiteral("B01京A")},
        {"cp", QString(), QStringLiteral("京A12345"), QStringLiteral("京A12345")},
        {"flight", QStringLiteral("B01"), QString(), QStringLiteral("B01")},
        {"cp", QStringLiteral("Xy"), QStringLiteral("京A1"), QStringLiteral("Xy京A1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column ? c.column : "flight, typed on");
        const QString column = QString::fromLatin1(c.column ? c.column : "flight");
        if (c.column)
            clickCell(runs, 1, column);
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
        rt::testing::clearMessages();
        if (!c.typed.isEmpty()) {
            ASSERT_TRUE(realinput::type(c.typed));
        }
        if (!c.pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(c.pasted);
            ASSERT_TRUE(realinput::key(Qt::Key_V, Qt::ControlModifier));
        }
        realinput::settle();
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();
        ASSERT_TRUE(rt::IsValid(w) && w->isOpen()) << "the keys closed the window";
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        EXPECT_EQ(runs.GetItemString(1, column), c.kept);
    }

    // Ctrl+N from the cell being typed in opens the day's dialog.
    clickCell(runs, 1, QStringLiteral("flight"));
    bool asked = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        asked = dynamic_cast<w_scheduling_every_tip*>(&win) != nullptr;
        rt::Close(&win);
    });
    ASSERT_TRUE(realinput::key(Qt::Key_N, Qt::ControlModifier));
    realinput::settle();
    EXPECT_TRUE(asked) << "Ctrl+N in a run did not open 新增's dialog";
    EXPECT_EQ(rt::testing::pendingResponseCallbacks(), 0);
    EXPECT_EQ(runs.GetItemString(1, QStringLiteral("flight")), QStringLiteral("B01"));

    // A run number still in its cell and Esc: the question; 是 stores it.
    clickCell(runs, 1, QStringLiteral("flight"));
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("C7")));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(1);
    const QPointer<w_scheduling_every> open(w);
    ASSERT_TRUE(realinput::key(Qt::Key_Escape));
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("正在关闭.../保存所做的改变吗?"), QStringLiteral("正在存盘.../存盘成功!")}));
    EXPECT_FALSE(open && open->isOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE flight = 'C7' AND cp = 'Xy京A1'")), 1);
}

// The 选择 dialog by the keys alone: the day typed into the picker that has
// the keys at the opening, Tab on to the lines (the tick of each, Space
// unticks it, Tab walks the lines), on to 确定 and 取消 and round to the
// day; Return on 确定 asks and schedules the ticked lines. Wherever the
// keys are, the widget that has them shows it.
TEST_F(SchedulingByHand, TheDialogIsWorkedByTheKeysAlone)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    bool shown = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* tip = dynamic_cast<w_scheduling_every_tip*>(&win);
        ASSERT_NE(tip, nullptr);
        shown = true;
        realinput::settle();
        auto* edit = tip->uo_1->widget()->findChild<QDateTimeEdit*>();
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(realinput::focused(), edit) << "the day does not have the keys: " << keysAt(*tip).toStdString();
        // The whole date typed where the dialog puts the cursor, separators and all.
        ASSERT_TRUE(realinput::type(day.toString(QStringLiteral("yyyy-MM-dd"))));
        ASSERT_EQ(tip->uo_1->of_getdatetime().date(), day) << edit->text().toStdString();
        auto& lines = *tip->dw_1;
        ASSERT_EQ(lines.RowCount(), 2);
        const auto tab = [&](bool back = false) {
            realinput::key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            realinput::settle();
            QWidget* keys = realinput::focused();
            EXPECT_TRUE(keys && keys->isVisible() && keys->hasFocus()) << "the keys went to no shown widget";
            return keysAt(*tip);
        };
        ASSERT_EQ(tab(), QStringLiteral("dw_1.xz"));
        EXPECT_EQ(lines.GetRow(), 1);
        // The tick has no edit: the grid has the keys and frames the tick.
        {
            const QRect tick = lines.itemRect(1, QStringLiteral("xz"));
            ASSERT_FALSE(tick.isEmpty());
            const QImage shot = lines.viewport()->grab().toImage();
            const QColor mark = lines.viewport()->palette().color(QPalette::Highlight);
            EXPECT_EQ(shot.pixelColor(tick.center().x(), tick.top() + 1), mark) << "the tick shows no cursor";
        }
        ASSERT_EQ(tab(), QStringLiteral("dw_1.xz"));
        ASSERT_EQ(lines.GetRow(), 2);
        ASSERT_TRUE(realinput::key(Qt::Key_Space));
        realinput::settle();
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("xz")), QStringLiteral("N")) << "Space did not untick the line";
        EXPECT_EQ(tab(), tip->cb_1->text());
        EXPECT_EQ(tab(), tip->cb_2->text());
        EXPECT_EQ(tab(), QString::fromLatin1(edit->metaObject()->className())) << "Tab did not come round to the day";
        EXPECT_EQ(tab(true), tip->cb_2->text());
        EXPECT_EQ(tab(true), tip->cb_1->text());
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("提示/确认为选中路线派车？")}));
        EXPECT_FALSE(rt::IsValid(tip) && tip->isOpen()) << "Return on 确定 left the dialog open";
    });
    clickTool(*w->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(shown) << "新增 opened no dialog";
    EXPECT_EQ(column(*w->dw_report, QStringLiteral("line")), QStringList({QStringLiteral("L01")}));
}

// A day scheduled with the keys alone: Insert in the window is 新增, the
// day typed and Return (确定 is the dialog's default) confirms; the first new
// line shows its runs at once, a run number typed into them is stored by
// Ctrl+S (保存), and Ctrl+P (打印) opens the preview of the day.
TEST_F(SchedulingByHand, ADayIsScheduledSavedAndPrintedWithTheKeysAlone)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    realinput::settle();
    bool shown = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* tip = dynamic_cast<w_scheduling_every_tip*>(&win);
        ASSERT_NE(tip, nullptr);
        shown = true;
        realinput::settle();
        realinput::key(Qt::Key_Home);
        ASSERT_TRUE(realinput::type(day.toString(QStringLiteral("yyyyMMdd"))));
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("提示/确认为选中路线派车？")})) << "Return in the day did not confirm";
    });
    ASSERT_TRUE(realinput::key(Qt::Key_Insert));
    realinput::settle();
    ASSERT_TRUE(shown) << "Insert opened no dialog";
    ASSERT_GE(w->dw_report->RowCount(), 1);
    EXPECT_EQ(w->dw_report->GetRow(), 1);
    auto& runs = *w->dw_detail;
    QString line = w->dw_report->GetItemString(1, QStringLiteral("line"));
    ASSERT_GE(runs.RowCount(), 1) << "the new line shows no runs until it is clicked";
    EXPECT_EQ(runs.GetItemString(1, QStringLiteral("line")), line);
    // Into the runs by the keys: Tab walks the header's cells and on.
    for (int i = 0; i < 40 && !(keysAt(*w).startsWith(QLatin1String("dw_detail."))); ++i) {
        realinput::key(Qt::Key_Tab);
        realinput::settle();
    }
    ASSERT_TRUE(keysAt(*w).startsWith(QLatin1String("dw_detail."))) << keysAt(*w).toStdString();
    while (keysAt(*w) != QLatin1String("dw_detail.flight") && keysAt(*w).startsWith(QLatin1String("dw_detail."))) {
        realinput::key(Qt::Key_Backtab, Qt::ShiftModifier);
        realinput::settle();
    }
    ASSERT_EQ(keysAt(*w), QStringLiteral("dw_detail.flight"));
    // Tab from the header's last cell went into its own runs.
    line = w->dw_report->GetItemString(w->dw_report->GetRow(), QStringLiteral("line"));
    EXPECT_EQ(runs.GetItemString(runs.GetRow(), QStringLiteral("line")), line);
    ASSERT_TRUE(realinput::type(QStringLiteral("K909")));
    rt::testing::clearMessages();
    ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("正在存盘.../存盘成功!")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE flight = 'K909' AND line = :l"), {line}), 1);

    dialog_probe::standIn({"w_printview"});
    typeDate(*w->uo_1, day);
    rt::testing::clearMessages();
    runs.SetFocus();
    realinput::settle();
    ASSERT_TRUE(realinput::key(Qt::Key_P, Qt::ControlModifier));
    realinput::settle();
    EXPECT_EQ(dialog_probe::opened, QStringList{QStringLiteral("w_printview")}) << "Ctrl+P opened no preview";
    EXPECT_GE(dialog_probe::targetRows, 1);
    EXPECT_TRUE(rt::IsValid(w) && w->isOpen()) << "the scheduling window closed";
}

// After 新增, by the Insert key or a click on the toolbar, the keys are in
// the first run's first field (班次): the number typed there is the run's,
// and the line keeps its name when the day is saved.
TEST_F(SchedulingByHand, AfterTheNewDayTheKeysAreInTheFirstRun)
{
    const struct {
        const char* how;
        bool byInsert;
        QDate day;
    } ways[] = {
        {"Insert", true, QDate(2026, 3, 5)},
        {"新增 clicked", false, QDate(2026, 3, 6)},
    };
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    realinput::settle();
    for (const auto& c : ways) {
        SCOPED_TRACE(c.how);
        bool shown = false;
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto* tip = dynamic_cast<w_scheduling_every_tip*>(&win);
            ASSERT_NE(tip, nullptr);
            shown = true;
            typeDate(*tip->uo_1, c.day);
            const long other = rowOf(*tip->dw_1, QStringLiteral("line"), QStringLiteral("L02"));
            ASSERT_GT(other, 0);
            realinput::click(tip->dw_1->viewport(), tip->dw_1->itemRect(other, QStringLiteral("xz")).center());
            rt::testing::answerNextMessageBox(1);
            realinput::click(tip->cb_1->widget());
        });
        if (c.byInsert) {
            ASSERT_TRUE(realinput::key(Qt::Key_Insert));   // the window as it opened
        } else {
            clickTool(*w->dw_toolbar, QStringLiteral("新增"));
        }
        realinput::settle();
        ASSERT_TRUE(shown) << "新增 opened no dialog";
        auto& runs = *w->dw_detail;
        ASSERT_GE(runs.RowCount(), 1);
        EXPECT_EQ(keysAt(*w), QStringLiteral("dw_detail.flight"));
        EXPECT_EQ(runs.GetRow(), 1);
        ASSERT_TRUE(realinput::type(QStringLiteral("1")));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("正在存盘.../存盘成功!")}));
        const rt::Values on{rt::Value(QDateTime(c.day, QTime(0, 0)))};
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main "
                                       "WHERE everydate = :d AND line = 'L01' AND line_name = '武汉至襄阳'"), on), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail "
                                       "WHERE everydate = :d AND line = 'L01' AND flight = '1'"), on), 1);
    }
}

// 是 to "确认为选中路线派车？" by its key, Y, and the first run's 班次 typed
// straight after at 20 ms a key, while the box goes and the day is made:
// no key is lost, the run holds the whole text.
TEST_F(SchedulingByHand, KeysTypedStraightAfterTheAnswerAreTheFirstRuns)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    realinput::settle();
    const QString typed = QStringLiteral("ABCDEFGHIJKL");
    int sent = -1;   // -1: the box not answered yet
    QTimer clerk;
    clerk.setInterval(20);
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        if (sent < 0) {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle())
                return;
            if (QGuiApplication::focusWindow() != box->windowHandle())
                box->activateWindow();
            QTest::keyClick(box->windowHandle(), Qt::Key_Y);
            sent = 0;
            return;
        }
        if (sent < typed.size() && realinput::type(typed.mid(sent, 1)))
            ++sent;
    });
    bool shown = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* tip = dynamic_cast<w_scheduling_every_tip*>(&win);
        ASSERT_NE(tip, nullptr);
        shown = true;
        typeDate(*tip->uo_1, QDate(2026, 3, 9));
        const long other = rowOf(*tip->dw_1, QStringLiteral("line"), QStringLiteral("L02"));
        ASSERT_GT(other, 0);
        realinput::click(tip->dw_1->viewport(), tip->dw_1->itemRect(other, QStringLiteral("xz")).center());
        rt::testing::clearMessages();
        rt::setInteractive(true);
        clerk.start();
        realinput::click(tip->cb_1->widget());
    });
    ASSERT_TRUE(realinput::key(Qt::Key_Insert));
    for (int i = 0; i < 200 && sent < typed.size(); ++i)
        QTest::qWait(10);
    clerk.stop();
    rt::setInteractive(false);
    realinput::settle();
    ASSERT_TRUE(shown) << "新增 opened no dialog";
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("提示/确认为选中路线派车？")}));
    auto& runs = *w->dw_detail;
    ASSERT_GE(runs.RowCount(), 1);
    EXPECT_EQ(keysAt(*w), QStringLiteral("dw_detail.flight"));
    EXPECT_EQ(runs.GetText(), typed) << "keys typed after the answer were lost";
    rt::testing::answerNextMessageBox(2);
}

// Ctrl+Tab takes the keys from any cell of the header grid to the runs,
// Ctrl+Shift+Tab from any run back to the header.
TEST_F(SchedulingByHand, CtrlTabGoesBetweenTheHeaderAndTheRuns)
{
    w_scheduling_every* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTheDaysRun(w));
    auto& header = *w->dw_report;
    auto& runs = *w->dw_detail;
    ASSERT_TRUE(keysAt(*w).startsWith(QLatin1String("dw_report."))) << keysAt(*w).toStdString();
    ASSERT_TRUE(realinput::key(Qt::Key_Tab, Qt::ControlModifier));
    realinput::settle();
    EXPECT_TRUE(keysAt(*w).startsWith(QLatin1String("dw_detail."))) << keysAt(*w).toStdString();
    EXPECT_EQ(header.GetRow(), 1);
    realinput::click(runs.viewport(), runs.itemRect(1, QStringLiteral("flight")).center());
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    realinput::settle();
    ASSERT_TRUE(keysAt(*w).startsWith(QLatin1String("dw_detail."))) << keysAt(*w).toStdString();
    ASSERT_TRUE(realinput::key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier));
    realinput::settle();
    EXPECT_TRUE(keysAt(*w).startsWith(QLatin1String("dw_report."))) << keysAt(*w).toStdString();
    EXPECT_EQ(runs.RowCount(), 1);
}

// Tab from a header's last cell goes into that header's runs, not on to the
// next header; Shift+Tab from the runs' first cell comes back to the header.
TEST_F(SchedulingByHand, TabFromAHeadersLastCellGoesIntoItsRuns)
{
    storeDay();
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, line_code, everydate) VALUES "
                        "('000005', 'L02', '武汉至十堰', '000002', '2026-03-05 00:00:00')"));
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_detail (yw_code, line, everydate, flight, cp, driver) VALUES "
                        "('000005', 'L02', '2026-03-05 00:00:00', 'K201', '鄂A00002', '李二')"));
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    query(*w, day, QStringLiteral("全部"));
    auto& header = *w->dw_report;
    auto& runs = *w->dw_detail;
    ASSERT_EQ(header.RowCount(), 2);
    for (const long row : {1L, 2L}) {
        SCOPED_TRACE(row);
        if (row == 1) {
            enterHeader(header, row);
        } else {
            // Back in the first header's last cell: Down to the next header.
            ASSERT_TRUE(realinput::key(Qt::Key_Down));
            realinput::settle();
        }
        ASSERT_EQ(header.GetRow(), row);
        const QString line = header.GetItemString(row, QStringLiteral("line"));
        for (int i = 0; i < 40 && keysAt(*w).startsWith(QLatin1String("dw_report.")); ++i) {
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
        }
        EXPECT_EQ(keysAt(*w), QStringLiteral("dw_detail.flight"));
        EXPECT_EQ(header.GetRow(), row) << "Tab went on to another header";
        ASSERT_GE(runs.RowCount(), 1);
        EXPECT_EQ(runs.GetItemString(runs.GetRow(), QStringLiteral("line")), line);
        ASSERT_TRUE(realinput::key(Qt::Key_Backtab, Qt::ShiftModifier));
        realinput::settle();
        EXPECT_TRUE(keysAt(*w).startsWith(QLatin1String("dw_report."))) << keysAt(*w).toStdString();
        EXPECT_EQ(header.GetRow(), row);
    }
    rt::testing::answerNextMessageBox(2);
    rt::Close(w);
    realinput::settle();
}

} // namespace

namespace {

// A run's 司机 and 乘务员 opened with F4 before any driver or steward is
// registered say where they are registered and offer to register one, as
// the entry forms' empty drop-downs do; 否 leaves the cursor in the cell and
// the run keeps its plate.
TEST_F(SchedulingByHand, AnEmptyDriverOrStewardListSaysWhereTheyAreRegistered)
{
    exec(QStringLiteral("DELETE FROM ba_car_driver_info"));
    exec(QStringLiteral("DELETE FROM ba_car_steward_info"));
    w_scheduling_every* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTheDaysRun(w));
    auto& runs = *w->dw_detail;
    typeCell(runs, 1, QStringLiteral("cp"), QStringLiteral("鄂A00009"));
    const struct {
        const char* column;
        const char* label;
        const char* table;
    } cases[] = {{"driver", "司机", "驾驶员"}, {"steward", "乘务员", "乘务员"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        clickCell(runs, 1, QString::fromLatin1(c.column));
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_F4));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("提示/下拉列表中还没有可选的%1，请先在“基础资料维护”的“%2”中登记。\n\n"
                                                              "现在打开“基础资料维护”登记“%2”吗?")
                                                   .arg(QString::fromUtf8(c.label), QString::fromUtf8(c.table))}));
        EXPECT_EQ(runs.GetColumnName(), QString::fromLatin1(c.column));
    }
    EXPECT_EQ(runs.GetItemString(1, QStringLiteral("cp")), QStringLiteral("鄂A00009"));
    rt::testing::answerNextMessageBox(2);
    rt::Close(w);
    realinput::settle();
}

} // namespace

// The count under the runs is over every run of the header, wherever the
// grid is scrolled to, not over the runs in view.
TEST_F(SchedulingByHand, TheRunsCountIsOverEveryRunWhereverTheGridIsScrolled)
{
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, line_code, everydate) VALUES "
                        "('000004', 'L01', '武汉至襄阳', '000001', '2026-03-05 00:00:00')"));
    QStringList runsMade;
    for (int i = 1; i <= 62; ++i)
        runsMade << QStringLiteral("('000004', 'L01', '2026-03-05 00:00:00', 'K%1', '鄂A00001', '李一')").arg(100 + i);
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_detail (yw_code, line, everydate, flight, cp, driver) VALUES ") +
         runsMade.join(QStringLiteral(", ")));
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    query(*w, day, QStringLiteral("武汉至襄阳"));
    enterHeader(*w->dw_report, 1);
    auto& runs = *w->dw_detail;
    ASSERT_EQ(runs.RowCount(), 62);
    auto foot = [&] {
        for (const rt::dw::DrawnItem& it : runs.view().items())
            if (it.object == QLatin1String("compute_count"))
                return it.text;
        return QStringLiteral("<not drawn>");
    };
    ASSERT_LT(runs.Describe(QStringLiteral("datawindow.lastrowonpage")).toLong(), 62) << "every run is in view";
    EXPECT_EQ(foot(), QStringLiteral("共62条数据"));
    const QPoint inside = runs.viewport()->rect().center();
    for (int i = 0; i < 3; ++i)
        realinput::wheel(runs.viewport(), inside, -5);
    realinput::settle();
    ASSERT_GT(runs.Describe(QStringLiteral("datawindow.firstrowonpage")).toLong(), 1) << "the wheel did not scroll the runs";
    EXPECT_EQ(foot(), QStringLiteral("共62条数据"));
    rt::Close(w);
    realinput::settle();
}

// The departure-time list opened on a run heads the timetable's columns as
// the list has always named them, its document number "Yw Code" included.
TEST_F(SchedulingByHand, TheDepartureListHeadsTheTimetablesColumns)
{
    w_scheduling_every* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTheDaysRun(w));
    rt::dw::DataStore* child = nullptr;
    ASSERT_NO_FATAL_FAILURE(openDepartures(*w->dw_detail, child));
    const rt::dw::Definition* def = child->definition();
    ASSERT_NE(def, nullptr);
    QStringList headings;
    for (int i = 0; i < def->objectCount(); ++i)
        if (def->objectDef(i).type == rt::dw::ObjectType::Text && def->objectDef(i).band == QLatin1String("header"))
            headings << def->objects()[std::size_t(i)].text(u"text");
    EXPECT_EQ(headings, QStringList({QStringLiteral("出场时间"), QStringLiteral("出场次序"), QStringLiteral("线路"),
                                     QStringLiteral("站点"), QStringLiteral("转数"), QStringLiteral("Yw Code")}));
    ASSERT_TRUE(realinput::key(Qt::Key_Escape));
    realinput::settle();
    rt::testing::answerNextMessageBox(2);
    rt::Close(w);
    realinput::settle();
}

// The departure-time list opened on a run draws the line's timetable times
// in the time form the timetable's own grid shows them in (hours, minutes
// and seconds), not cut to the run's "hh:mm".
TEST_F(SchedulingByHand, TheDepartureListDrawsTheTimetablesTimesInTheTimeForm)
{
    w_scheduling_every* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(openTheDaysRun(w));
    auto& runs = *w->dw_detail;
    rt::dw::DataStore* child = nullptr;
    ASSERT_NO_FATAL_FAILURE(openDepartures(runs, child));
    EXPECT_EQ(child->Describe(QStringLiteral("outdate.editmask.mask")), QStringLiteral("hh:mm"));
    QStringList times;
    rt::dw::Renderer drawn(*child);
    for (const rt::dw::DrawnItem& i : drawn.pageItems(1))
        if (i.object == QLatin1String("outdate") && i.band == QLatin1String("detail"))
            times << i.text;
    EXPECT_EQ(times, QStringList({QStringLiteral("07:30:00"), QStringLiteral("08:00:00")}));
    // The run takes the picked time and shows it as "hh:mm".
    ASSERT_TRUE(realinput::key(Qt::Key_Down));
    ASSERT_TRUE(realinput::key(Qt::Key_Down));
    ASSERT_TRUE(realinput::key(Qt::Key_Return));
    realinput::settle();
    EXPECT_EQ(runs.GetItemDateTime(1, QStringLiteral("startdate")).time(), QTime(8, 0));
    EXPECT_EQ(runs.GetItemString(1, QStringLiteral("startorder")), QStringLiteral("2"));
    rt::testing::answerNextMessageBox(2);
    rt::Close(w);
    realinput::settle();
}
