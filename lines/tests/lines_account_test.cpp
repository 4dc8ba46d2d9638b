// Return-to-depot accounts: the stored runs of a header, the figures typed
// in and the return time stamped on save.
#include "lines_fixture.h"

#include "lines/w_scheduling_every_account.h"

#include "base/uo_comctl_datetime.h"
#include "runtime/format.h"
#include "runtime/ui/controls.h"

#include <QtTest/QTest>

using lines::w_scheduling_every_account;

// Runs the accounts window against a small stored schedule. The rows are chosen so that one run is
// still out, one is back, and one belongs to another day; the tests tell from these what a save or
// a cancel touched.
class AccountTest : public LinesTest {
protected:
    void SetUp() override
    {
        LinesTest::SetUp();
        // Both lines share the number 000003, so a step that works by number reaches L02 as well
        // as L01.
        exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, everydate) VALUES "
                            "('000003', 'L01', '武汉至襄阳', '2024-03-05 00:00:00'), "
                            "('000003', 'L02', '武汉至宜昌', '2024-03-05 00:00:00')"));
        // 鄂A00001 also has a run under 000002 on the day before, for the same line. Checks on that
        // plate therefore name the yw_code too, while 鄂A00002 is stored once and needs no more
        // than its plate.
        exec(QStringLiteral("INSERT INTO kivu_scheduling_every_detail (yw_code, line, everydate, cp, enddate) VALUES "
                            "('000003', 'L01', '2024-03-05 00:00:00', '鄂A00001', NULL), "
                            "('000003', 'L01', '2024-03-05 00:00:00', '鄂A00002', '2024-03-05 17:00:00'), "
                            "('000002', 'L01', '2024-03-04 00:00:00', '鄂A00001', NULL)"));
    }

    // Opens the window, searches for the stored day and 襄阳, and makes the first header current.
    // The name matches L01 but not L02, so one header is expected. Gives nullptr when the window
    // did not open, which callers must check before using it.
    w_scheduling_every_account* openAccounts()
    {
        auto* w = openWindow<w_scheduling_every_account>(QStringLiteral("w_scheduling_every_account"));
        if (!w)
            return nullptr;
        w->uo_1->of_setdatetime(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        w->ddlb_1->setText(QStringLiteral("襄阳"));
        w->cb_1->TriggerEvent(QStringLiteral("clicked"));
        if (w->dw_report->RowCount() >= 1) {
            w->dw_report->SetRow(1);
            // Raised by hand with row 1 as its argument, so that loading the runs does not depend
            // on SetRow raising it.
            w->dw_report->TriggerEvent(QStringLiteral("itemfocuschanged"), rt::Args{1L});
        }
        return w;
    }
};

TEST_F(AccountTest, HeaderShowsTheStoredRunsOfItsLineAndDay)
{
    auto* w = openAccounts();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_report->RowCount(), 1);
    // The run of 2024-03-04 must be missing although its line and plate match. Comparing whole
    // lists checks the order of the runs too.
    EXPECT_EQ(column(*w->dw_detail, QStringLiteral("cp")), (QStringList{QStringLiteral("鄂A00001"), QStringLiteral("鄂A00002")}));
}

TEST_F(AccountTest, SaveStoresFiguresAndStampsOnlyRunsNotYetBack)
{
    auto* w = openAccounts();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_detail->RowCount(), 2);
    // Typed with a thousands separator: the stored figure has to come out as the number 1250.5.
    enter(*w->dw_detail, 1, QStringLiteral("totalmoney"), QStringLiteral("1,250.50"));
    enter(*w->dw_detail, 1, QStringLiteral("oilnum"), QStringLiteral("40"));
    // Changing the second run makes the save write it as well, so the check below shows that a
    // written run keeps its earlier return time.
    enter(*w->dw_detail, 2, QStringLiteral("memo"), QStringLiteral("晚点"));
    EXPECT_EQ(w->TriggerEvent(QStringLiteral("ue_save")), 1);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    EXPECT_EQ(text(QStringLiteral("SELECT totalmoney FROM kivu_scheduling_every_detail WHERE cp = '鄂A00001' AND yw_code = '000003'")),
              QStringLiteral("1250.5"));
    // Two runs have a return time now: 鄂A00001, stamped by this save, and 鄂A00002, which had one
    // before.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE yw_code = '000003' AND enddate IS NOT NULL")), 2);
    // The run already back keeps its return time.
    EXPECT_EQ(text(QStringLiteral("SELECT enddate FROM kivu_scheduling_every_detail WHERE cp = '鄂A00002'")),
              QStringLiteral("2024-03-05 17:00:00"));
    // Runs of other days are untouched.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE yw_code = '000002' AND enddate IS NULL")), 1);
}

TEST_F(AccountTest, CancelRemovesTheWholeScheduling)
{
    auto* w = openAccounts();
    ASSERT_NE(w, nullptr);
    // The answer is queued first, because the question comes up inside the TriggerEvent call
    // below.
    rt::testing::answerNextMessageBox(1);
    w->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
    // Zero headers means that L02 went as well, though the search listed L01 alone: the cancel
    // works on the whole number.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main WHERE yw_code = '000003'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE yw_code = '000003'")), 0);
    // The one run left is that of 000002, so the delete did not reach the other day.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail")), 1);
    EXPECT_EQ(w->dw_detail->RowCount(), 0);
}

// The header's totals are shown as stored: the save writes the runs'
// figures, never the header's totals, which no window writes.
TEST_F(AccountTest, SaveWritesTheRunsFiguresAndLeavesTheHeaderTotalsAsStored)
{
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_detail (yw_code, line, everydate, cp) VALUES "
                        "('000003', 'L01', '2024-03-05 00:00:00', '鄂A00003')"));
    // The 7 differs on purpose from the runs typed below, which add up to 100 + 50.5 = 150.5: a
    // total worked out anew by the save would show.
    exec(QStringLiteral("UPDATE kivu_scheduling_every_main SET totalmoney = 7 WHERE line = 'L01'"));
    auto* w = openAccounts();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_detail->RowCount(), 3);
    // The totals and 停开 are shown, not typed.
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("totalmoney.tabsequence")), QStringLiteral("0"));
    EXPECT_EQ(w->dw_detail->Describe(QStringLiteral("isstop.tabsequence")), QStringLiteral("0"));
    EXPECT_EQ(w->dw_report->GetItemString(1, QStringLiteral("totalmoney")), QStringLiteral("7"));
    enter(*w->dw_detail, 1, QStringLiteral("totalmoney"), QStringLiteral("100"));
    enter(*w->dw_detail, 1, QStringLiteral("kilmetre"), QStringLiteral("80"));
    enter(*w->dw_detail, 2, QStringLiteral("totalmoney"), QStringLiteral("50.5"));
    enter(*w->dw_detail, 3, QStringLiteral("memo"), QStringLiteral("未回"));
    EXPECT_EQ(w->TriggerEvent(QStringLiteral("ue_save")), 1);
    // Runs 1 and 2 got an amount. Run 3 got a remark alone, so its amount must stay NULL and not
    // become 0.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE yw_code = '000003' AND totalmoney IS NOT NULL")), 2);
    // A NULL total reads as 0 here. Were the runs added into the header, the result would be
    // 150.5|0|80 in place of 7|0|0.
    EXPECT_EQ(text(QStringLiteral("SELECT coalesce(totalmoney, 0) || '|' || coalesce(oilnum, 0) || '|' || coalesce(kilmetre, 0) "
                                  "FROM kivu_scheduling_every_main WHERE line = 'L01'")),
              QStringLiteral("7|0|0"));
    EXPECT_EQ(w->dw_report->GetItemString(1, QStringLiteral("totalmoney")), QStringLiteral("7"));
    // The header grid must hold no pending change either, or a later update of it could write the
    // totals.
    EXPECT_EQ(w->dw_report->ModifiedCount(), 0);
    // The run with a remark only is not back yet.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE cp = '鄂A00003' AND enddate IS NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE cp = '鄂A00001' AND yw_code = '000003' "
                                   "AND enddate IS NOT NULL")), 1);
}

TEST_F(AccountTest, LeavingAHeaderWithTypedFiguresAsksFirst)
{
    auto* w = openAccounts();
    ASSERT_NE(w, nullptr);
    // An empty name lifts the filter, so both lines of the day are listed and there is a second
    // header to move to.
    w->ddlb_1->setText(QString());
    w->cb_1->TriggerEvent(QStringLiteral("clicked"));
    ASSERT_EQ(w->dw_report->RowCount(), 2);
    const long l01 = w->dw_report->Find(QStringLiteral("line = 'L01'"), 1, 2);
    // The two rows are numbered 1 and 2, so 3 minus one gives the other, whichever way the list is
    // sorted.
    const long l02 = 3 - l01;
    // Clicks with the mouse, so that the row change takes the same path as for a user. A failed
    // ASSERT in here leaves just the lambda, not the test.
    auto clickHeader = [&](long row) {
        const QRect cell = w->dw_report->itemRect(row, QStringLiteral("line_name"));
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(w->dw_report->viewport(), Qt::LeftButton, {}, cell.center());
        flush();
    };
    clickHeader(l01);
    ASSERT_EQ(w->dw_detail->RowCount(), 2);
    enter(*w->dw_detail, 1, QStringLiteral("totalmoney"), QStringLiteral("99"));
    // Cancel stays on the header with the typed figure; Yes stores it and
    // moves on (the other line has no runs).
    struct Case {
        int answer;
        long header;   // the current header afterwards
        long runs;
        long long stored;
    };
    // The order matters: Cancel keeps the figure unsaved, which is what makes the second click ask
    // again. Yes then stores it, so the count of runs with 99 goes from 0 to 1.
    for (const Case& c : {Case{3, l01, 2, 0}, Case{1, l02, 0, 1}}) {
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(c.answer);
        clickHeader(l02);
        // Stops the test when no question came, since front() needs at least one message.
        ASSERT_FALSE(rt::testing::shownMessages().empty());
        EXPECT_EQ(rt::testing::shownMessages().front().text, QStringLiteral("回场数据已修改，是否保存？"));
        EXPECT_EQ(w->dw_report->GetRow(), c.header);
        EXPECT_EQ(w->dw_detail->RowCount(), c.runs);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE totalmoney = 99")), c.stored);
    }
    // The header's total is still NULL after the run's 99 was stored: this way of saving leaves it
    // alone too.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main WHERE line = 'L01' AND totalmoney IS NULL")), 1);
}

// A run's departure time shows as its time alone ("07:30"), as in the day's
// scheduling, not with the 1900-01-01 it is kept with.
TEST_F(AccountTest, DepartureTimesShowAsTheirTime)
{
    auto* w = openAccounts();
    ASSERT_NE(w, nullptr);
    // The stored runs have no departure time, so a value is made here and shown through the format
    // the column itself declares.
    const rt::Value kept(rt::makeDateTime(QDate(1900, 1, 1), QTime(7, 30)));
    EXPECT_EQ(rt::String(kept, w->dw_detail->Describe(QStringLiteral("startdate.format"))), QStringLiteral("07:30"));
}
