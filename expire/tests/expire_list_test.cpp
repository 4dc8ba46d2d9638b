// The renewal list as a clerk uses it: today's records on opening, the date
// range and the three conditions, add/modify/delete with the retrieval
// after them, the filter and its clearing, print and the layout.
#include "expire_fixture.h"

#include "base/uo_comctl_datetime.h"
#include "runtime/ui/controls.h"

namespace {

// These tests drive the renewal list window through its own controls and events against a test
// database. Each test writes its records before opening the list, then sets the date pickers or
// condition boxes and triggers the click of cb_1 or a ue_ event. It compares the record numbers
// left in dw_report, the messages shown and the rows in the tables. Replies to message boxes and
// the handling of response windows are set up before the event that needs them.
class ListTest : public ExpireTest {
protected:
    // The checks here are EXPECT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value. A failure therefore yields a null pointer, and each caller asserts on it
    // before using the list.
    List* openList()
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_car_insurance_expire_register_list"), nullptr, &w), 1);
        flush();
        auto* list = qobject_cast<List*>(w);
        EXPECT_NE(list, nullptr);
        return list;
    }
    // Builds the stamp text relative to the current date, so the records stay around today
    // whenever the tests run: day(-1, "23:59:59") is the last second of yesterday.
    static QString day(int offset, const char* time)
    {
        return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd ")) + QString::fromLatin1(time);
    }
    // Both pickers get midnight, so a record later on the last day is listed only if the window
    // itself extends the end of the range. This sets the pickers only; the tests click cb_1
    // afterwards to retrieve.
    static void setRange(List& l, const QDate& from, const QDate& to)
    {
        l.uo_1->of_setdatetime(QDateTime(from, QTime(0, 0)));
        l.uo_2->of_setdatetime(QDateTime(to, QTime(0, 0)));
    }
};

TEST_F(ListTest, OpensOnTodaysRecordsWholeLastDayIncluded)
{
    // One second before today starts, so it must be left out on opening, while 000002 at 00:00:00
    // is the first stamp that counts.
    addRecord(QStringLiteral("000001"), QStringLiteral("鄂A12301"), QStringLiteral("王五"), day(-1, "23:59:59"));
    addRecord(QStringLiteral("000002"), QStringLiteral("鄂A12301"), QStringLiteral("王五"), day(0, "00:00:00"));
    addRecord(QStringLiteral("000003"), QStringLiteral("鄂E11234"), QStringLiteral("赵六"), day(0, "23:59:00"));
    addRecord(QStringLiteral("000004"), QStringLiteral("鄂E11234"), QString(), day(0, "12:00:00"));
    // A record of a vehicle without owner name is listed as well.
    exec(QStringLiteral("UPDATE table_保险历史记录表 SET 车主姓名 = NULL WHERE 编号 = '000004'"));
    List* l = openList();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->title(), QStringLiteral("保险到期处理"));
    EXPECT_EQ(l->gb_1->text(), QStringLiteral("条件检索区"));
    // 000004 has to appear although its owner is NULL: in SQL, NULL LIKE '%%' is not true, so a
    // bare LIKE on the owner would drop it.
    EXPECT_EQ(numbers(*l->dw_report),
              (QStringList{QStringLiteral("000002"), QStringLiteral("000003"), QStringLiteral("000004")}));
    EXPECT_TRUE(rt::testing::shownMessages().empty());

    // Yesterday to today; then a first day after the last day lists only
    // what was stamped exactly at midnight of that first day (the range
    // ends at 00:00:00 of the day after the last); two days after, nothing.
    setRange(*l, QDate::currentDate().addDays(-1), QDate::currentDate());
    // Moving the first day back to yesterday brings in 000001 as the fourth row.
    l->cb_1->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(l->dw_report->RowCount(), 4);
    setRange(*l, QDate::currentDate(), QDate::currentDate().addDays(-1));
    l->cb_1->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(numbers(*l->dw_report), QStringList{QStringLiteral("000002")});
    setRange(*l, QDate::currentDate().addDays(1), QDate::currentDate().addDays(-1));
    l->cb_1->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(l->dw_report->RowCount(), 0);
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

TEST_F(ListTest, RangeIncludesARenewalStampedAtMidnightAfterTheLastDay)
{
    // With today as both first and last day the range ends at tomorrow 00:00:00 inclusive: this
    // record sits exactly on the end, the next one a second past it.
    addRecord(QStringLiteral("000031"), QStringLiteral("鄂A12301"), QStringLiteral("王五"), day(1, "00:00:00"));
    addRecord(QStringLiteral("000032"), QStringLiteral("鄂A12301"), QStringLiteral("王五"), day(1, "00:00:01"));
    List* l = openList();
    ASSERT_NE(l, nullptr);
    // Today as the last day: both ends are included, up to the next day's
    // midnight.
    setRange(*l, QDate::currentDate(), QDate::currentDate());
    l->cb_1->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(numbers(*l->dw_report), QStringList{QStringLiteral("000031")});
}

TEST_F(ListTest, ConditionsAreTrimmedLikePatterns)
{
    // The blank inside the name separates trimming the ends from removing every blank: "王 五" must
    // find this record and "王五" must not.
    addRecord(QStringLiteral("000011"), QStringLiteral("鄂A12301"), QStringLiteral("王 五"), day(0, "08:00:00"));
    addRecord(QStringLiteral("000012"), QStringLiteral("鄂E11234"), QStringLiteral("赵六"), day(0, "09:00:00"));
    addRecord(QStringLiteral("000021"), QStringLiteral("鄂E11234"), QStringLiteral("赵六"), day(0, "10:00:00"));
    List* l = openList();
    ASSERT_NE(l, nullptr);
    // The texts go to sle_1, sle_2 and sle_3. " 01 " becomes %01%, which is found in 000011 and
    // 000012 but not in 000021. In "0_1" the underscore stands for any one character, so 000021
    // matches as well through its "021".
    struct Case {
        const char* no;
        const char* cp;
        const char* xm;
        QStringList expected;
    } cases[] = {
        {"", "  ", "", {QStringLiteral("000011"), QStringLiteral("000012"), QStringLiteral("000021")}},
        {" 01 ", "", "", {QStringLiteral("000011"), QStringLiteral("000012")}},
        {"", " E11 ", "", {QStringLiteral("000012"), QStringLiteral("000021")}},
        {"", "", "王 五", {QStringLiteral("000011")}},
        {"0_1", "", "", {QStringLiteral("000011"), QStringLiteral("000012"), QStringLiteral("000021")}},
        {"", "", "王五", {}},
    };
    // All three boxes are written in every round, so no condition carries over from the case
    // before.
    for (const Case& c : cases) {
        l->sle_1->setText(QString::fromUtf8(c.no));
        l->sle_2->setText(QString::fromUtf8(c.cp));
        l->sle_3->setText(QString::fromUtf8(c.xm));
        l->cb_1->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(numbers(*l->dw_report), c.expected) << c.no << "|" << c.cp << "|" << c.xm;
    }
    // An empty condition becomes "%%", which matches any text, so an empty box does not narrow the
    // list.
    EXPECT_EQ(List::wf_pattern(QString()), QStringLiteral("%%"));
    EXPECT_EQ(List::wf_pattern(QStringLiteral(" a b ")), QStringLiteral("%a b%"));
}

TEST_F(ListTest, AddModifyAndDeleteRetrieveWithTheDateRangeOnly)
{
    addRecord(QStringLiteral("000001"), QStringLiteral("鄂E11234"), QStringLiteral("赵六"), day(0, "08:00:00"));
    List* l = openList();
    ASSERT_NE(l, nullptr);
    l->sle_2->setText(QStringLiteral("E11"));
    l->cb_1->TriggerEvent(QStringLiteral("clicked"));
    ASSERT_EQ(l->dw_report->RowCount(), 1);

    // Registered before ue_add is triggered, because the form opens and is answered while that
    // event is still running. The cast to a reference throws if another kind of window opens.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto& f = dynamic_cast<Form&>(w);
        EXPECT_EQ(f.is_event, QStringLiteral("ADD"));
        pick(f, QStringLiteral("鄂A12301"));
        enterNewPolicy(f);
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    // The record added has plate 鄂A12301, which the pattern %E11% cannot match, so seeing 000002
    // afterwards shows that the retrieval left the plate out.
    l->TriggerEvent(QStringLiteral("ue_add"));
    // The plate condition still in its box is not applied.
    EXPECT_EQ(numbers(*l->dw_report), (QStringList{QStringLiteral("000001"), QStringLiteral("000002")}));

    // Modify opens the current record; its answer brings the list up to date.
    l->dw_report->SetRow(1);
    // Read before the form opens, since the handler below compares it with the code the form
    // receives.
    const QString current = l->dw_report->GetItemString(1, QStringLiteral("编号"));
    // Deleted directly in the table, so the row leaves the screen only if the list reads again
    // after the form closes, even though nothing is saved there.
    exec(QStringLiteral("DELETE FROM table_保险历史记录表 WHERE 编号 = '000002'"));
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto& f = dynamic_cast<Form&>(w);
        EXPECT_EQ(f.is_event, QStringLiteral("MOD"));
        EXPECT_EQ(f.is_ywcode, current);
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    l->TriggerEvent(QStringLiteral("ue_mod"));
    EXPECT_EQ(numbers(*l->dw_report), QStringList{QStringLiteral("000001")});

    // Delete: No keeps everything, Yes deletes the current record.
    ASSERT_EQ(l->dw_report->RowCount(), 1);
    l->dw_report->SetRow(1);
    // Answers are button numbers, 2 for No and 1 for Yes, and must be queued before the event that
    // asks.
    rt::testing::answerNextMessageBox(2);
    l->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(rt::testing::lastMessage().title, QString::fromUtf8(kApp));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("是否确定删除指定记录?"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表")), 1);
    rt::testing::answerNextMessageBox(1);
    l->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表")), 0);
    EXPECT_EQ(l->dw_report->RowCount(), 0);
    // The archive keeps the policy written back.
    EXPECT_EQ(text(QStringLiteral("SELECT 保险单号 FROM table_车辆登记表 WHERE 车牌号码 = '鄂A12301'")), QStringLiteral("SY-NEW"));
}

TEST_F(ListTest, FailedDeleteIsSaidAndTheRecordComesBack)
{
    addRecord(QStringLiteral("000001"), QStringLiteral("鄂E11234"), QStringLiteral("赵六"), day(0, "08:00:00"));
    List* l = openList();
    ASSERT_NE(l, nullptr);
    // The trigger makes SQLite refuse each delete on this table with an error, so the record stays
    // stored and the list has to show it again.
    exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON table_保险历史记录表 BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    l->dw_report->SetRow(1);
    // Cleared here so that the count of two covers only the messages of this delete.
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(1);
    l->TriggerEvent(QStringLiteral("ue_delete"));
    // The question, then one box with the reason.
    EXPECT_EQ(rt::testing::shownMessages().size(), 2u);
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    EXPECT_TRUE(rt::testing::lastMessage().text.startsWith(QStringLiteral("数据删除失败")));
    EXPECT_EQ(l->dw_report->RowCount(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表")), 1);
}

// A read the database refuses is said, once (it was swallowed, leaving an
// empty list without a word).
TEST_F(ListTest, FailedReadIsSaidOnce)
{
    addRecord(QStringLiteral("000001"), QStringLiteral("鄂E11234"), QStringLiteral("赵六"), day(0, "08:00:00"));
    List* l = openList();
    ASSERT_NE(l, nullptr);
    // With the table renamed, the retrieval's SELECT fails in the database instead of returning no
    // rows.
    exec(QStringLiteral("ALTER TABLE table_保险历史记录表 RENAME TO table_保险历史记录表_gone"));
    rt::testing::clearMessages();
    l->cb_1->TriggerEvent(QStringLiteral("clicked"));
    flush();
    ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
    EXPECT_FALSE(rt::testing::lastMessage().text.isEmpty());
    exec(QStringLiteral("ALTER TABLE table_保险历史记录表_gone RENAME TO table_保险历史记录表"));
}

TEST_F(ListTest, FilterResetPrintAndLayout)
{
    addRecord(QStringLiteral("000001"), QStringLiteral("鄂E11234"), QStringLiteral("赵六"), day(0, "08:00:00"));
    addRecord(QStringLiteral("000002"), QStringLiteral("鄂A12301"), QStringLiteral("王五"), day(0, "09:00:00"));
    List* l = openList();
    ASSERT_NE(l, nullptr);
    // Set before ue_query, which opens the filter dialog; the condition uses the list's column
    // name 车牌号, not the archive's 车牌号码.
    dialog_probe::condition = QStringLiteral("车牌号 = '鄂A12301'");
    l->TriggerEvent(QStringLiteral("ue_query"));
    EXPECT_EQ(numbers(*l->dw_report), QStringList{QStringLiteral("000002")});
    // Emptying the table tells the two ways of resetting apart: a new retrieval would give 0 rows,
    // clearing the filter brings back the 2 already loaded.
    exec(QStringLiteral("DELETE FROM table_保险历史记录表"));
    l->TriggerEvent(QStringLiteral("ue_reset"));
    EXPECT_EQ(l->dw_report->RowCount(), 2);   // not read again
    l->TriggerEvent(QStringLiteral("ue_print"));
    // The order counts, and ue_reset must not have opened a dialog in between.
    EXPECT_EQ(dialog_probe::opened, (QStringList{QStringLiteral("w_set_dwfilter"), QStringLiteral("w_printview")}));
    EXPECT_EQ(dialog_probe::target, l->dw_report);

    // Remembered before the resize, because the condition boxes must keep their place while the
    // frame and the report follow the window.
    const int sleX = l->sle_1->x();
    // The last two arguments are the new width and height: the frame gets 6000 - 32 = 5968, the
    // report the full 6000, and its height is what remains of 3000 below the toolbar less 250.
    l->TriggerEvent(QStringLiteral("resize"), rt::Args{0L, 6000L, 3000L});
    EXPECT_EQ(l->gb_1->width(), 6000 - 32);
    EXPECT_EQ(l->dw_report->width(), 6000);
    EXPECT_EQ(l->dw_toolbar->x(), 0);
    EXPECT_EQ(l->dw_report->height(), 3000 - l->dw_toolbar->y() - l->dw_toolbar->height() - 250);
    EXPECT_EQ(l->sle_1->x(), sleX);
}

} // namespace
