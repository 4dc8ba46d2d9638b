// A day's scheduling: the dialog, the headers, the runs generated from the
// available vehicles of a line, the save and the delete.
#include "lines_fixture.h"

#include "busy_desk.h"
#include "own_server.h"
#include "realinput.h"
#include "lines/w_scheduling_every.h"
#include "lines/w_scheduling_every_tip.h"

#include "base/toolbar/testing.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/ui/controls.h"

namespace {

// Stands in for the print preview: notes the rows it was given.
class w_printview_probe : public rt::Window {
public:
    // The print test registers this class under the preview's name and never holds the instance,
    // so the result has to travel through a static field.
    w_printview_probe() : rt::Window(QStringLiteral("w_printview"))
    {
        setWindowType(rt::WindowType::Response);
        // The rows are counted while the window opens, from the DataWindow passed as the message
        // object. A missing object gives -1, the same value as a preview that never opened.
        on(QStringLiteral("open"), [] {
            auto* dw = rt::message().object<rt::dw::DataWindow>();
            rows = dw ? dw->RowCount() : -1;
        });
    }
    // Shared by every instance and kept between tests, so a test that reads it sets it back to -1
    // first.
    static inline long rows = -1;
};

} // namespace

using lines::w_scheduling_every;
using lines::w_scheduling_every_tip;

// Each test starts from two lines, their timetable and six vehicles. No scheduling is stored at
// the start, so a test that needs one creates it through the window or inserts it by SQL.
class SchedulingTest : public LinesTest {
protected:
    void SetUp() override
    {
        LinesTest::SetUp();
        exec(QStringLiteral("INSERT INTO kivu_transit_line_main (yw_code, line_name, line) VALUES "
                            "('000001', '武汉至襄阳', 'L01'), ('000002', '武汉至宜昌', 'L02')"));
        // Both lines have a 07:30 departure, so a timetable that is not narrowed to one line shows
        // up as an extra row.
        exec(QStringLiteral("INSERT INTO kivu_transit_line_detail (yw_code, line, outno, outdate, site) VALUES "
                            "('000001', 'L01', '1', '1900-01-01 07:30:00', '武汉站'), "
                            "('000001', 'L01', '2', '1900-01-01 08:00:00', '汉口站'), "
                            "('000002', 'L02', '1', '1900-01-01 07:30:00', '宜昌站')"));
        // Vehicles are matched by line and state. L01 has three 可用 and one 维修, so it yields 3
        // runs; L02 has only one that is 出车, so it yields 0. C6 belongs to L03, which has no line
        // record, and must appear nowhere.
        exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 司机姓名, 所属路线, 车辆状态) VALUES "
                            "('C1', '鄂A00001', '李一', 'L01', '可用'), ('C2', '鄂A00002', '李二', 'L01', '可用'), "
                            "('C3', '鄂A00003', '李三', 'L01', '维修'), ('C4', '鄂A00004', '李四', 'L01', '可用'), "
                            "('C5', '鄂A00005', '李五', 'L02', '出车'), ('C6', '鄂A00006', '李六', 'L03', '可用')"));
    }

    // 新增 with the dialog: the day, the lines left ticked, the answer to
    // "确认为选中路线派车？".
    void startDay(w_scheduling_every& w, const QDate& day, const QStringList& untick = {}, int confirm = 1)
    {
        // The handler must be in place before ue_add is triggered, because the dialog is opened
        // and answered within that event.
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto* tip = dynamic_cast<w_scheduling_every_tip*>(&win);
            // A failed ASSERT leaves only this lambda, not startDay or the test that called it.
            ASSERT_NE(tip, nullptr);
            tip->uo_1->of_setdatetime(QDateTime(day, QTime(0, 0)));
            // Rows count from 1. The lines come up ticked, so only those to leave out are touched,
            // by setting xz to N.
            for (long r = 1; r <= tip->dw_1->RowCount(); ++r)
                if (untick.contains(tip->dw_1->GetItemString(r, QStringLiteral("line"))))
                    tip->dw_1->SetItem(r, QStringLiteral("xz"), rt::Value(QStringLiteral("N")));
            // The answer is queued before the click because the question is asked while the click
            // is being handled.
            rt::testing::answerNextMessageBox(confirm);
            tip->cb_1->TriggerEvent(QStringLiteral("clicked"));
        });
        w.TriggerEvent(QStringLiteral("ue_add"));
    }

    // Makes the row current and then raises itemfocuschanged by hand with that row as its
    // argument. That event generates the runs of a header not yet stored, or loads those already
    // saved.
    static void enterHeader(w_scheduling_every& w, long row)
    {
        w.dw_report->SetRow(row);
        w.dw_report->TriggerEvent(QStringLiteral("itemfocuschanged"), rt::Args{row});
    }

    // Finds the row by line code because the order is not that of the line table: after startDay
    // with both lines, L02 is row 1 and L01 is row 2. Returns 0 when the line is not listed, which
    // is no valid row.
    static long headerOf(w_scheduling_every& w, const QString& line)
    {
        for (long r = 1; r <= w.dw_report->RowCount(); ++r)
            if (w.dw_report->GetItemString(r, QStringLiteral("line")) == line)
                return r;
        return 0;
    }

    void query(w_scheduling_every& w, const QDate& day, const QString& name = QStringLiteral("全部"))
    {
        // Day and line name are both read by the button's handler, so they are set before the
        // click. A query replaces the header list and leaves the runs empty until a header is
        // entered.
        w.uo_1->of_setdatetime(QDateTime(day, QTime(0, 0)));
        w.ddlb_1->setText(name);
        w.cb_1->TriggerEvent(QStringLiteral("clicked"));
    }

    // A Tuesday, which the print test relies on for its weekday text.
    const QDate day{2024, 3, 5};
};

TEST_F(SchedulingTest, NewDayAddsOneHeaderPerTickedLineWithOneNumber)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    startDay(*w, day);
    ASSERT_EQ(w->dw_report->RowCount(), 2);
    // The line chosen last stands on top.
    EXPECT_EQ(column(*w->dw_report, QStringLiteral("line")), (QStringList{QStringLiteral("L02"), QStringLiteral("L01")}));
    // Both headers carry the same yw_code: the number belongs to the day's scheduling as a whole,
    // not to a line.
    EXPECT_EQ(column(*w->dw_report, QStringLiteral("yw_code")), (QStringList{QStringLiteral("000001"), QStringLiteral("000001")}));
    // line_code holds the line's own yw_code from kivu_transit_line_main, so L02 gives 000002. It
    // is not the scheduling number in yw_code.
    EXPECT_EQ(column(*w->dw_report, QStringLiteral("line_code")), (QStringList{QStringLiteral("000002"), QStringLiteral("000001")}));
    EXPECT_EQ(w->dw_report->GetItemDateTime(1, QStringLiteral("everydate")), QDateTime(day, QTime(0, 0)));
    EXPECT_EQ(column(*w->dw_report, QStringLiteral("salesman")), (QStringList{QStringLiteral("张排班"), QStringLiteral("张排班")}));
    // Runs appear only once a header is entered, and nothing reaches the database before ue_save.
    EXPECT_EQ(w->dw_detail->RowCount(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main")), 0);

    // The same day again, stored or not, is refused.
    startDay(*w, day);
    // The first set of headers is still only in the window here, so the check has to look at
    // unsaved rows as well as stored ones.
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("2024-03-05已排班，如需重新排班，请先删除历史排班信息!"));
    EXPECT_EQ(w->dw_report->RowCount(), 2);
}

TEST_F(SchedulingTest, DialogCancelledOrNoAddsNothing)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    startDay(*w, day, {}, 2);   // No to the question: the dialog stays, then is cancelled
    EXPECT_EQ(w->dw_report->RowCount(), 0);
    startDay(*w, day, {QStringLiteral("L01"), QStringLiteral("L02")});   // nothing ticked
    EXPECT_EQ(w->dw_report->RowCount(), 0);
}

TEST_F(SchedulingTest, EnteringAHeaderGeneratesOneRunPerAvailableVehicle)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    startDay(*w, day);
    enterHeader(*w, headerOf(*w, QStringLiteral("L01")));
    // Three available vehicles; the one in repair gets no run; newest on top.
    EXPECT_EQ(column(*w->dw_detail, QStringLiteral("cp")),
              (QStringList{QStringLiteral("鄂A00004"), QStringLiteral("鄂A00002"), QStringLiteral("鄂A00001")}));
    EXPECT_EQ(column(*w->dw_detail, QStringLiteral("driver")),
              (QStringList{QStringLiteral("李四"), QStringLiteral("李二"), QStringLiteral("李一")}));
    EXPECT_EQ(w->dw_detail->GetItemString(1, QStringLiteral("yw_code")), QStringLiteral("000001"));
    EXPECT_EQ(w->dw_detail->GetItemDateTime(1, QStringLiteral("everydate")), QDateTime(day, QTime(0, 0)));
    // The stop stays empty until a departure is picked for the run.
    EXPECT_TRUE(w->dw_detail->GetItemString(1, QStringLiteral("site")).isEmpty());

    // Work on a run survives moving to another cell of the same header.
    w->dw_detail->SetItem(1, QStringLiteral("flight"), rt::Value(QStringLiteral("K1")));
    // Raises the event again for the row that is already current. Generating the runs anew at this
    // point would wipe the flight just entered.
    w->dw_report->TriggerEvent(QStringLiteral("itemfocuschanged"), rt::Args{headerOf(*w, QStringLiteral("L01"))});
    EXPECT_EQ(w->dw_detail->GetItemString(1, QStringLiteral("flight")), QStringLiteral("K1"));

    // L02's only vehicle is out: no runs, no message (the edit on L01's
    // run is given up when asked).
    rt::testing::answerNextMessageBox(2);
    // The queued 2 means No: the edited L01 runs are dropped and the move goes ahead.
    enterHeader(*w, headerOf(*w, QStringLiteral("L02")));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("保存所做的改变吗?"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail")), 0);
    // Cleared so that the check for no messages at the end covers only the two moves that follow.
    rt::testing::clearMessages();
    enterHeader(*w, headerOf(*w, QStringLiteral("L01")));
    // L01's runs were generated afresh, so the K1 given up with No is gone.
    EXPECT_TRUE(w->dw_detail->GetItemString(1, QStringLiteral("flight")).isEmpty());
    enterHeader(*w, headerOf(*w, QStringLiteral("L02")));   // untouched runs: nothing to ask
    EXPECT_EQ(w->dw_detail->RowCount(), 0);
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

TEST_F(SchedulingTest, PickingADepartureFillsOrderAndStopFromTheLinesTimetable)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    startDay(*w, day);
    enterHeader(*w, headerOf(*w, QStringLiteral("L01")));
    w->dw_detail->SetRow(2);
    // Raised by hand for row 2; the departures offered in the dropdown are those of this run's
    // line.
    w->dw_detail->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{2L});
    rt::dw::DataStore* times = w->dw_detail->GetChild(QStringLiteral("startdate"));
    ASSERT_NE(times, nullptr);
    EXPECT_EQ(times->RowCount(), 2);   // L01's two departures only
    // The value goes in as typed text and is then accepted, the way a clerk's entry arrives, so
    // that the handling of a changed departure takes part.
    ASSERT_EQ(w->dw_detail->SetColumn(QStringLiteral("startdate")), 1);
    ASSERT_EQ(w->dw_detail->SetText(QStringLiteral("1900-01-01 08:00:00")), 1);
    ASSERT_EQ(w->dw_detail->AcceptText(), 1);
    // 08:00 is L01's departure with outno 2 at 汉口站, so both values come from the one timetable row
    // that matches line and time.
    EXPECT_EQ(w->dw_detail->GetItemString(2, QStringLiteral("startorder")), QStringLiteral("2"));
    EXPECT_EQ(w->dw_detail->GetItemString(2, QStringLiteral("site")), QStringLiteral("汉口站"));
}

TEST_F(SchedulingTest, SaveStoresHeadersAndRunsThenTheHeaderShowsItsStoredRuns)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    startDay(*w, day);
    enterHeader(*w, headerOf(*w, QStringLiteral("L01")));
    // Row 3 is the oldest generated run, 鄂A00001. The run added by hand goes on top and pushes it
    // down to row 4.
    w->dw_detail->SetItem(3, QStringLiteral("flight"), rt::Value(QStringLiteral("K9")));
    w->TriggerEvent(QStringLiteral("ue_addrow"));   // a run by hand, on top
    EXPECT_EQ(w->dw_detail->RowCount(), 4);
    EXPECT_EQ(w->TriggerEvent(QStringLiteral("ue_save")), 1);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    // Both headers are stored although only L01 was entered. L02 simply has no runs.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main WHERE yw_code = '000001'")), 2);
    // Three generated runs and the one added by hand, which is stored even with nothing filled in.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE yw_code = '000001' AND line = 'L01'")), 4);

    // A later query shows the stored runs, not new ones.
    query(*w, day);
    EXPECT_EQ(w->dw_report->RowCount(), 2);
    EXPECT_EQ(w->dw_detail->RowCount(), 0);
    // One more available vehicle for L01, added after the save. It must not turn up among the runs
    // of a scheduling already stored.
    exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 所属路线, 车辆状态) VALUES ('C7', '鄂A00007', 'L01', '可用')"));
    enterHeader(*w, headerOf(*w, QStringLiteral("L01")));
    EXPECT_EQ(w->dw_detail->RowCount(), 4);
    // The count alone would not tell: generating anew would also give four runs, for C1, C2, C4
    // and C7. Only stored runs can carry K9.
    EXPECT_TRUE(column(*w->dw_detail, QStringLiteral("flight")).contains(QStringLiteral("K9")));

    // A change to a stored run reaches its row.
    w->dw_detail->SetItem(1, QStringLiteral("steward"), rt::Value(QStringLiteral("王乘务")));
    EXPECT_EQ(w->TriggerEvent(QStringLiteral("ue_save")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE steward = '王乘务'")), 1);
    // Still four rows, so the second save updated the existing run instead of inserting another.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail")), 4);
}

TEST_F(SchedulingTest, QueryNarrowsByLineNameAndEmptiesTheRuns)
{
    // Two headers on the queried day and one on the day before, which must stay out of every
    // result below.
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, everydate) VALUES "
                        "('000007', 'L01', '武汉至襄阳', '2024-03-05 00:00:00'), ('000007', 'L02', '武汉至宜昌', '2024-03-05 00:00:00'), "
                        "('000006', 'L01', '武汉至襄阳', '2024-03-04 00:00:00')"));
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    struct Case {
        QString box;
        int rows;
    };
    // An empty box means the same as 全部. Otherwise the text is trimmed and matched as part of the
    // name, so " 宜昌 " finds 武汉至宜昌, while an unknown name gives an empty list.
    for (const Case& c : {Case{QStringLiteral("全部"), 2}, Case{QString(), 2}, Case{QStringLiteral(" 宜昌 "), 1},
                          Case{QStringLiteral("广州"), 0}}) {
        query(*w, day, c.box);
        EXPECT_EQ(w->dw_report->RowCount(), c.rows) << c.box.toStdString();
    }
    EXPECT_EQ(w->ddlb_1->items(), (QStringList{QStringLiteral("全部"), QStringLiteral("武汉至襄阳"), QStringLiteral("武汉至宜昌")}));
}

TEST_F(SchedulingTest, FailedRunsUpdateStoresNothing)
{
    // RAISE(ABORT) undoes only the refused insert. Headers written earlier in the same transaction
    // disappear only if the save rolls back.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON kivu_scheduling_every_detail BEGIN SELECT RAISE(ABORT, 'no'); END"));
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    startDay(*w, day);
    enterHeader(*w, headerOf(*w, QStringLiteral("L01")));
    EXPECT_EQ(w->TriggerEvent(QStringLiteral("ue_save")), -1);
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main")), 0);
    exec(QStringLiteral("DROP TRIGGER refuse"));
    // The repeat works on the same window without re-entering anything, so the failed save must
    // have left the headers and runs still marked as unsaved.
    EXPECT_EQ(w->TriggerEvent(QStringLiteral("ue_save")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail")), 3);
}

TEST_F(SchedulingTest, NumberTakenMeanwhileKeepsTheSchedulingsApart)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    startDay(*w, day);
    enterHeader(*w, headerOf(*w, QStringLiteral("L01")));
    // Another desk stores 000001 for a different line and day after this window has already given
    // that number to its own headers and runs.
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, everydate) VALUES "
                        "('000001', 'L09', '别人', '2024-03-09 00:00:00')"));
    EXPECT_EQ(w->TriggerEvent(QStringLiteral("ue_save")), 1);
    // The save moves on to 000002, and headers and runs must change together. Runs left under
    // 000001 would belong to the other desk's scheduling.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main WHERE yw_code = '000002'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE yw_code = '000002'")), 3);
}

// A scheduling deleted while another workstation saves: the clerk reads
// "数据删除失败" and that the database is busy, in Chinese, and the whole
// scheduling stays; once the other save is over the same 删除 takes it.
TEST_F(SchedulingTest, ADeleteWhileAnotherDeskSavesSaysTheDatabaseIsBusy)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    startDay(*w, day);
    enterHeader(*w, headerOf(*w, QStringLiteral("L01")));
    ASSERT_EQ(w->TriggerEvent(QStringLiteral("ue_save")), 1);
    query(*w, day);
    ASSERT_GE(w->dw_report->RowCount(), 1);
    // A real mouse click on the row selects the header, as the clerk would, since 删除 acts on the
    // current row.
    realinput::click(w->dw_report->viewport(), w->dw_report->itemRect(1, QStringLiteral("line_name")).center());
    // Taken before the database is held, so the refused delete can be compared with the full
    // scheduling.
    const long long headers = count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main"));
    const long long runs = count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail"));
    {
        // Holds the database from its construction until release(); the first 删除 has to fall in
        // between.
        BusyDesk other;
        ASSERT_TRUE(other.holding()) << other.why().toStdString();
        rt::testing::clearMessages();
        // Yes to the delete question. The answer serves one question only, so it is queued again
        // for the second attempt.
        rt::testing::answerNextMessageBox(1);
        base::testing::clickTool(*w->dw_toolbar, QStringLiteral("删除"));
        const auto said = rt::testing::lastMessage();
        EXPECT_TRUE(saysDeleteRefusedAsBusy(said.title, said.text));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main")), headers);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail")), runs);

        other.release();
        rt::testing::answerNextMessageBox(1);
        base::testing::clickTool(*w->dw_toolbar, QStringLiteral("删除"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main")), 0);
    }
}

TEST_F(SchedulingTest, DeleteRemovesTheWholeSchedulingAfterYes)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    startDay(*w, day);
    enterHeader(*w, headerOf(*w, QStringLiteral("L01")));
    ASSERT_EQ(w->TriggerEvent(QStringLiteral("ue_save")), 1);
    // The filter hides L02 from the list, but the delete goes by scheduling number and must still
    // take both lines.
    query(*w, day, QStringLiteral("襄阳"));   // only one of the two lines shown
    ASSERT_EQ(w->dw_report->RowCount(), 1);
    w->dw_report->SetRow(1);
    rt::testing::answerNextMessageBox(2);
    w->TriggerEvent(QStringLiteral("ue_del"));
    // No leaves everything in place.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main")), 2);
    rt::testing::answerNextMessageBox(1);
    w->TriggerEvent(QStringLiteral("ue_del"));
    // The last two entries are the question and the result, each as title/text. For this
    // scheduling the question counts 2 lines and 3 runs, although one header is on screen and L02
    // has no runs.
    EXPECT_EQ(messageTexts().mid(messageTexts().size() - 2),
              (QStringList{QStringLiteral("删除确认.../真的要删除这条 '000001 '吗?\n"
                                          "将删除2024-03-05的排班: 2条线路(武汉至宜昌、武汉至襄阳)及其3个车次。"),
                           QStringLiteral("提示/数据删除成功")}))
        << "the question names every line of the scheduling, not only the one shown";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail")), 0);
    EXPECT_EQ(w->dw_report->RowCount(), 0);
    // The day is free again.
    startDay(*w, day);
    EXPECT_EQ(w->dw_report->RowCount(), 2);
}

TEST_F(SchedulingTest, PrintShowsTheRunsOfThePickedDay)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    rt::WindowRegistry::registerClass<w_printview_probe>(QStringLiteral("w_printview"));   // in place of the real one
    // Reset because the field is static; -1 after the first ue_print then proves that no preview
    // opened.
    w_printview_probe::rows = -1;
    w->TriggerEvent(QStringLiteral("ue_print"));   // empty list: nothing
    EXPECT_EQ(w_printview_probe::rows, -1);
    startDay(*w, day);
    enterHeader(*w, headerOf(*w, QStringLiteral("L01")));
    ASSERT_EQ(w->TriggerEvent(QStringLiteral("ue_save")), 1);
    query(*w, day);
    w->dw_report->SetRow(headerOf(*w, QStringLiteral("L01")));
    w->TriggerEvent(QStringLiteral("ue_print"));
    // One row per stored run of L01.
    EXPECT_EQ(w_printview_probe::rows, 3);
    // The date and weekday are computed by expressions inside the print layout, so they are
    // evaluated there for row 1 instead of being read from a column.
    EXPECT_EQ(w->dw_print->Describe(QStringLiteral("Evaluate('String (kivu_scheduling_every_main_everydate ,\"yyyy年mm月dd日\")', 1)")),
              QStringLiteral("2024年03月05日"));
    EXPECT_EQ(w->dw_print->Describe(QStringLiteral("Evaluate('compute_week', 1)")), QStringLiteral("星期二"));
    // Sunday and Saturday are the two ends of the week's numbering, where a shift by one would
    // show first.
    EXPECT_EQ(lines::of_week(QDate(2019, 12, 22)), QStringLiteral("星期日"));
    EXPECT_EQ(lines::of_week(QDate(2019, 12, 28)), QStringLiteral("星期六"));
}

TEST_F(SchedulingTest, UnsavedRunsAreNotDroppedUnasked)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    startDay(*w, day);
    enterHeader(*w, headerOf(*w, QStringLiteral("L01")));
    w->dw_detail->SetItem(1, QStringLiteral("flight"), rt::Value(QStringLiteral("K1")));
    // Leaving for another header: Yes stores the work.
    rt::testing::answerNextMessageBox(1);
    // Yes saves before the move, so K1 is in the table although ue_save was never triggered here.
    enterHeader(*w, headerOf(*w, QStringLiteral("L02")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE flight = 'K1'")), 1);
    // Closing with unsaved headers asks; Cancel keeps the window open.
    startDay(*w, QDate(2024, 3, 6));
    // The question offers Yes, No and Cancel as 1, 2 and 3.
    rt::testing::answerNextMessageBox(3);
    rt::Close(w);
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("保存所做的改变吗?"));
    // Nothing more is asked within this test. This No is left for the still open window, whose
    // headers remain unsaved, when it is closed afterwards.
    rt::testing::answerNextMessageBox(2);
}

TEST_F(SchedulingTest, ALineIsScheduledOncePerDay)
{
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, everydate) VALUES "
                        "('000001', 'L01', '武汉至襄阳', '2024-03-05 00:00:00')"));
    // The number differs from the stored one, so it is the pair of line and day that the table
    // refuses to hold twice.
    EXPECT_NE(rt::sqlca.Execute(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, everydate) "
                                               "VALUES ('000002', 'L01', '武汉至襄阳', '2024-03-05 00:00:00')")),
              0);
    // Ends the transaction of the refused insert before the connection is used again.
    rt::sqlca.Rollback();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main WHERE line = 'L01'")), 1);
    // Another day or another line is free.
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, everydate) VALUES "
                        "('000002', 'L01', '武汉至襄阳', '2024-03-06 00:00:00'), ('000002', 'L02', '武汉至宜昌', '2024-03-05 00:00:00')"));
    // The one stored first plus these two. 000002 now stands on two rows, so the number alone is
    // not unique.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main")), 3);
}

// 每日排班 over a server stopped and started again: a 保存 while it is away
// fails, saying so, and the first 保存 once it is back stores the day, day
// after day.
using SchedulingServerAway = OnOwnServer<SchedulingTest>;

TEST_F(SchedulingServerAway, TheFirstSaveAfterEachRestartStoresTheDay)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    // Four rounds, on 5 to 8 March, so that the even and odd variants each run twice and a later
    // restart is covered as well as the first.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const QDate today = day.addDays(round);
        // Only L01 is scheduled, so each round adds one header and its three runs.
        startDay(*w, today, {QStringLiteral("L02")});
        enterHeader(*w, headerOf(*w, QStringLiteral("L01")));
        // The runs must be loaded before the server stops, because generating them reads the
        // vehicle table.
        ASSERT_EQ(w->dw_detail->RowCount(), 3);
        ASSERT_TRUE(server.stop());
        // In odd rounds the header is entered again while the server is away, so the window meets
        // the lost connection before the save does.
        if (round % 2 == 1)
            enterHeader(*w, headerOf(*w, QStringLiteral("L01")));   // the clerk works on while it is away
        rt::testing::clearMessages();
        EXPECT_EQ(w->TriggerEvent(QStringLiteral("ue_save")), -1);
        // Exactly one message: the failure is reported once and not followed by others.
        ASSERT_EQ(messageTexts().size(), 1);
        EXPECT_TRUE(messageTexts().value(0).startsWith(QStringLiteral("存盘失败.../无法连接数据库服务器")))
            << messageTexts().join('|').toStdString();
        ASSERT_TRUE(server.resume());
        rt::testing::clearMessages();
        // The same rows are saved again with nothing entered anew, and the very first attempt
        // after the restart has to succeed.
        EXPECT_EQ(w->TriggerEvent(QStringLiteral("ue_save")), 1) << messageTexts().join('|').toStdString();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("正在存盘.../存盘成功!")}));
        // Counts the runs of this round's day only, since those of earlier rounds stay in the
        // table. date() compares without the time of day.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE date(everydate) = date(:d)"),
                        {rt::Value(today)}),
                  3);
    }
}
