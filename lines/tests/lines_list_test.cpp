// The line list: the date range and name condition, adding through the
// entry form, the delete.
#include "lines_fixture.h"

#include "lines/w_transit_line_list.h"
#include "lines/w_transit_line_register.h"

#include "base/uo_comctl_datetime.h"
#include "runtime/ui/controls.h"

using lines::w_transit_line_list;
using lines::w_transit_line_register;

// The four opening times lie around the range 1 to 10 March 2024: L01 at its first moment, L02 at
// 23:30 on the last day, L03 at noon the day before and L04 on the morning after. Only L01 and L02
// belong to it.
class LineListTest : public LinesTest {
protected:
    void SetUp() override
    {
        LinesTest::SetUp();
        exec(QStringLiteral("INSERT INTO kivu_transit_line_main (yw_code, line_name, line, opendate) VALUES "
                            "('000001', '武汉至襄阳', 'L01', '2024-03-01 00:00:00'), "
                            "('000002', '武汉至宜昌', 'L02', '2024-03-10 23:30:00'), "
                            "('000003', '襄阳至十堰', 'L03', '2024-02-29 12:00:00'), "
                            "('000004', '宜昌至恩施', 'L04', '2024-03-11 08:00:00')"));
        exec(QStringLiteral("INSERT INTO kivu_transit_line_detail (yw_code, line, outno, site) VALUES ('000002', 'L02', '1', '武昌站')"));
    }

    w_transit_line_list* openList(const QDate& from = QDate(2024, 3, 1), const QDate& to = QDate(2024, 3, 10))
    {
        auto* w = openWindow<w_transit_line_list>(QStringLiteral("w_transit_line_list"));
        if (!w)
            return nullptr;
        // Both calendars are set to midnight. Taken literally, the upper one would end the range
        // at 00:00 on the 10th and lose L02.
        w->uo_1->of_setdatetime(QDateTime(from, QTime(0, 0)));
        w->uo_2->of_setdatetime(QDateTime(to, QTime(0, 0)));
        // The pattern % matches any name, so the dates alone decide what the grid shows.
        w->wf_retrieve(QStringLiteral("%"));
        return w;
    }
};

TEST_F(LineListTest, DateRangeIncludesTheWholeLastDay)
{
    auto* w = openList();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(column(*w->dw_report, QStringLiteral("yw_code")), (QStringList{QStringLiteral("000001"), QStringLiteral("000002")}));
    // The start is now the 12th and the end still the 10th: a reversed range gives an empty grid,
    // not an error.
    w->uo_1->of_setdatetime(QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
    w->wf_retrieve(QStringLiteral("%"));
    EXPECT_EQ(w->dw_report->RowCount(), 0);
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("Evaluate('\\'共\\'+count( yw_code )+\\'行数据\\'', 0)")).isEmpty(), false);
}

TEST_F(LineListTest, NameConditionOfTheQueryButton)
{
    // The range covers all four lines, so the row counts below depend on the name alone.
    auto* w = openList(QDate(2024, 2, 1), QDate(2024, 3, 31));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ddlb_1->TotalItems(), 5);   // 全部 and the four names
    EXPECT_EQ(w->ddlb_1->Text(1), QStringLiteral("全部"));
    struct Case {
        QString typed;
        int rows;
    };
    // 全部, an empty text and mere blanks all mean no condition. The blanks around 宜昌 are dropped,
    // and it is found at the end of 武汉至宜昌 as well as at the start of 宜昌至恩施, hence 2 rows.
    for (const Case& c : {Case{QStringLiteral("全部"), 4}, Case{QString(), 4}, Case{QStringLiteral("   "), 4},
                          Case{QStringLiteral(" 宜昌 "), 2}, Case{QStringLiteral("广州"), 0}}) {
        w->ddlb_1->setText(c.typed);
        w->cb_1->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(w->dw_report->RowCount(), c.rows) << c.typed.toStdString();
    }
}

TEST_F(LineListTest, AddingThroughTheFormReReadsWithAllNames)
{
    auto* w = openList();
    ASSERT_NE(w, nullptr);
    w->ddlb_1->setText(QStringLiteral("襄阳"));
    w->cb_1->TriggerEvent(QStringLiteral("clicked"));
    // 襄阳 is in two names, but L03 opened on 29 February, outside the range, so only L01 is left.
    ASSERT_EQ(w->dw_report->RowCount(), 1);
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* f = dynamic_cast<w_transit_line_register*>(&win);
        ASSERT_NE(f, nullptr);
        // The new key follows the highest one in the table, 000004.
        EXPECT_EQ(f->dw_master->GetItemString(1, QStringLiteral("yw_code")), QStringLiteral("000005"));
        enter(*f->dw_master, 1, QStringLiteral("line_name"), QStringLiteral("武汉至孝感"));
        enter(*f->dw_master, 1, QStringLiteral("line"), QStringLiteral("L05"));
        // The date lies inside the list's range; otherwise the new line could be missing from the
        // grid for a reason that has nothing to do with the name.
        f->uo_datee->of_setdatetime(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));   // the calendar over the field
        f->cb_update->TriggerEvent(QStringLiteral("clicked"));
        f->cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    w->TriggerEvent(QStringLiteral("ue_add"));
    // Under the old condition 襄阳 neither L02 nor L05 would show. Both do, so the name has gone
    // back to all, while L03 and L04 are still kept out by the dates.
    EXPECT_EQ(column(*w->dw_report, QStringLiteral("line")),
              (QStringList{QStringLiteral("L01"), QStringLiteral("L02"), QStringLiteral("L05")}));
}

TEST_F(LineListTest, ModifyAndDeleteOnAnEmptyGridDoNothing)
{
    auto* w = openList(QDate(2030, 1, 1), QDate(2030, 1, 2));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_report->RowCount(), 0);
    w->TriggerEvent(QStringLiteral("ue_mod"));
    w->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_TRUE(rt::testing::shownMessages().empty());
    EXPECT_TRUE(rt::testing::shownResponseWindows().empty());
}

TEST_F(LineListTest, DeleteAsksThenRemovesTheLineWithItsTimetable)
{
    // A second line gets a timetable too, so a delete that reached beyond the chosen line would be
    // noticed.
    exec(QStringLiteral("INSERT INTO kivu_transit_line_detail (yw_code, line, outno, site) VALUES ('000001', 'L01', '1', '襄阳站')"));
    auto* w = openList();
    ASSERT_NE(w, nullptr);
    w->dw_report->SetRow(2);
    // First the refusal: answer 2 must leave all four lines stored. Answer 1 further down then
    // deletes, and the row is not chosen again in between.
    rt::testing::answerNextMessageBox(2);
    w->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_main")), 4);
    const auto asked = rt::testing::lastMessage();
    EXPECT_EQ(asked.title, QStringLiteral("运输管理"));
    EXPECT_EQ(asked.text, QStringLiteral("是否确定删除指定记录?\n线路“武汉至宜昌”及其出场时刻表将一并删除。"));
    EXPECT_EQ(asked.icon, rt::Icon::Question);
    rt::testing::answerNextMessageBox(1);
    w->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_main WHERE yw_code = '000002'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_detail WHERE yw_code = '000002'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_detail WHERE yw_code = '000001'")), 1)
        << "another line's timetable stays";
    EXPECT_EQ(column(*w->dw_report, QStringLiteral("yw_code")), QStringList{QStringLiteral("000001")});
}

TEST_F(LineListTest, ScheduledLineIsNotDeleted)
{
    // The yw_code values here number the schedules, not the lines. Both records name L02, so the
    // message must say 2; a match on yw_code would find just one.
    exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, everydate) VALUES "
                        "('000001', 'L02', '武汉至宜昌', '2024-03-12 00:00:00'), "
                        "('000002', 'L02', '武汉至宜昌', '2024-03-13 00:00:00')"));
    auto* w = openList();
    ASSERT_NE(w, nullptr);
    w->dw_report->SetRow(2);
    w->TriggerEvent(QStringLiteral("ue_delete"));
    // This is the only message, so the delete was turned down without first asking for
    // confirmation.
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("提示/线路“武汉至宜昌”已有2条排班记录，不能删除!")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_main WHERE yw_code = '000002'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_detail WHERE yw_code = '000002'")), 1);
    EXPECT_EQ(w->dw_report->RowCount(), 2);
}

TEST_F(LineListTest, LineWithoutOpeningDateIsStillListed)
{
    // opendate stays NULL. In SQL a comparison with NULL is never true, so a plain date range
    // would leave this line out and nobody could find it in the list.
    exec(QStringLiteral("INSERT INTO kivu_transit_line_main (yw_code, line_name, line) VALUES ('000005', '武汉至荆州', 'L05')"));
    auto* w = openList();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(column(*w->dw_report, QStringLiteral("yw_code")),
              (QStringList{QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000005")}));
    w->ddlb_1->setText(QStringLiteral("荆州"));
    w->cb_1->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(column(*w->dw_report, QStringLiteral("yw_code")), QStringList{QStringLiteral("000005")});
}

TEST_F(LineListTest, RefusedDeleteIsRolledBackAndSaid)
{
    // The trigger makes SQLite abort each delete from the main table, which forces the failure
    // after the question has been answered with yes.
    exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON kivu_transit_line_main BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    auto* w = openList();
    ASSERT_NE(w, nullptr);
    w->dw_report->SetRow(1);
    rt::testing::answerNextMessageBox(1);
    w->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    EXPECT_TRUE(rt::testing::lastMessage().text.startsWith(QStringLiteral("数据删除失败")));
    EXPECT_EQ(w->dw_report->RowCount(), 2);
    // The row must also be gone from the grid's list of deleted rows, or a later update could try
    // to delete it again.
    EXPECT_EQ(w->dw_report->DeletedCount(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_main")), 4);
}
