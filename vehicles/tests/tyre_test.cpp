// The tyre register as the clerk keeps it: a new tyre's number and
// purchase date, the plate it needs, the list by purchase date, number,
// plate and scrap state, scrapping once, and deleting one record.
#include "upkeep_fixture.h"
#include "runtime/sql/testdb.h"

#include "vehicles/tyres/tyres.h"

#include "base/toolbar/n_toolbar_button.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <cstdlib>
#include "base/toolbar/testing.h"
#include "pictures.h"

using vehicles::w_car_tyre_manage_list;
using vehicles::w_car_tyre_manage_register;

namespace {

// Fixture with the tyre table and windows set up on top of the upkeep data. Tests seed tyres by
// SQL, work the list or the form, and then check both what the window shows and what the table
// holds.
class TyreTest : public UpkeepTest {
protected:
    void SetUp() override
    {
        UpkeepTest::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("tyres"), 1, QStringLiteral(":/vehicles/schema/tyres_001.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        vehicles::registerTyres();
    }

    // Writes the row past the form, so number, date and flag can be chosen freely. An empty scrap
    // is stored as NULL and not as an empty string, because a tyre without a flag is a case of its
    // own beside "N" and "Y".
    static void addTyre(const QString& code, const QString& plate, const QString& bought, const QString& scrap = {})
    {
        exec(QStringLiteral("INSERT INTO kivu_car_tyre_manage (tyre_code, cp, positions, salesdate, scrap) "
                            "VALUES (:c, :p, '前1', :d, :s)"),
             {code, plate, bought, scrap.isEmpty() ? rt::Value::null(rt::Type::String) : rt::Value(scrap)});
    }
    // The condition is pasted in as SQL text, so it must be complete; "1 = 1" counts the whole
    // table.
    static long long tyres(const QString& where)
    {
        return count(QStringLiteral("SELECT count(*) FROM kivu_car_tyre_manage WHERE ") + where);
    }
    // The list's tyre numbers in number order (the list keeps the order the
    // database hands them over in).
    static QStringList sortedKeys(w_car_tyre_manage_list& list)
    {
        QStringList k = keys(*list.dw_report, QStringLiteral("tyre_code"));
        // Plain character order, which the expected lists have to follow: "LT-NOPLATE" comes
        // before "LT2403010800001" because '-' sorts before '2'.
        k.sort();
        return k;
    }
    static long rowOf(w_car_tyre_manage_list& list, const QString& code)
    {
        // Rows count from 1, which leaves 0 free to mean that the list does not show the tyre.
        for (long r = 1; r <= list.dw_report->RowCount(); ++r)
            if (list.dw_report->GetItemString(r, QStringLiteral("tyre_code")) == code)
                return r;
        return 0;
    }
    w_car_tyre_manage_list* openTyres(const QDate& from, const QDate& to)
    {
        return openList<w_car_tyre_manage_list>(QStringLiteral("w_car_tyre_manage_list"), from, to);
    }
    // The clerk clicks the tyre's number in the list.
    static void clickRow(w_car_tyre_manage_list& list, const QString& code)
    {
        // Lets pending events finish first, so that the cell's rectangle is asked for once they
        // are done.
        flush();
        const long row = rowOf(list, code);
        // A failed ASSERT leaves only this helper, not the test that called it; the test then goes
        // on with whatever row was current.
        ASSERT_GT(row, 0) << code.toStdString();
        const QRect r = list.dw_report->itemRect(row, QStringLiteral("tyre_code"));
        ASSERT_FALSE(r.isEmpty());
        QTest::mouseClick(list.dw_report->viewport(), Qt::LeftButton, {}, r.center());
        flush();
        // 报废轮胎 works on the current row, so the click must really have moved it before a toolbar
        // item is pressed.
        ASSERT_EQ(list.dw_report->GetRow(), row);
    }
    // The clerk clicks the toolbar item with this caption.
    static void clickItem(w_car_tyre_manage_list& list, const QString& caption)
    {
        // Emptied before the click, so that messageTexts() afterwards holds what this one click
        // brought up and nothing older.
        rt::testing::clearMessages();
        // A fatal failure inside clickTool would return from that function alone; the wrapper
        // makes this helper stop as well.
        ASSERT_NO_FATAL_FAILURE(base::testing::clickTool(*list.dw_toolbar, caption));
        flush();
    }
};

TEST_F(TyreTest, NewTyreNeedsItsPlateAndIsStoredUnderItsNumber)
{
    const auto answer = runForm<w_car_tyre_manage_register>(
        QStringLiteral("w_car_tyre_manage_register"), ask(QStringLiteral("ADD")), [&](w_car_tyre_manage_register& f) {
            auto& dw = *f.dw_master;
            ASSERT_EQ(dw.RowCount(), 1);
            EXPECT_EQ(f.title(), QStringLiteral("车辆轮胎登记"));
            const QString code = item(dw, QStringLiteral("tyre_code"));
            // The number is given as soon as the form opens, before any save: LT and then 14 to 16
            // digits. The shorter numbers seeded by addTyre() do not go through this rule.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^LT\\d{14,16}$")).match(code).hasMatch()) << code.toStdString();
            EXPECT_TRUE(dw.GetItemDateTime(1, QStringLiteral("salesdate")).isValid());
            EXPECT_TRUE(dw.GetItemValue(1, QStringLiteral("usedate")).isNull());
            // On screen the 使用日期 picker is empty and holds no date; the
            // purchase date's picker shows the day the tyre is bought.
            flush();
            // uo_datee is the picker of the use date and uo_dates that of the purchase date. The
            // Qt editor inside each is looked up to see what is really drawn, beside what the
            // wrapper reports.
            auto* used = f.uo_datee->widget()->findChild<QDateTimeEdit*>();
            auto* bought = f.uo_dates->widget()->findChild<QDateTimeEdit*>();
            ASSERT_NE(used, nullptr);
            ASSERT_NE(bought, nullptr);
            // A QDateTimeEdit holds some date even when it looks blank. Emptiness is therefore
            // judged by its trimmed text and by the invalid value that of_getdatetime() returns.
            EXPECT_EQ(used->text().trimmed(), QString()) << used->text().toStdString();
            EXPECT_FALSE(f.uo_datee->of_getdatetime().isValid());
            EXPECT_EQ(bought->date(), dw.GetItemDateTime(1, QStringLiteral("salesdate")).date());
            EXPECT_FALSE(bought->text().trimmed().isEmpty());
            EXPECT_EQ(item(dw, QStringLiteral("human")), QStringLiteral("op01"));
            EXPECT_FALSE(f.cb_delete->enabled());
            // The fifteen places of a vehicle, in their order.
            EXPECT_EQ(dw.Describe(QStringLiteral("positions.values")).count(QLatin1Char('/')), 15);

            // The brand is filled in but the plate is not, so the save must stop at the missing
            // plate and leave the table empty.
            type(dw, QStringLiteral("brand"), QStringLiteral("朝阳"));
            press(*f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("所属车牌'' 字段不能为空!"));
            EXPECT_EQ(tyres(QStringLiteral("1 = 1")), 0);

            // The same form goes on after the refusal: with the plate added, the second save
            // stores the brand typed before it.
            type(dw, QStringLiteral("cp"), QStringLiteral("鄂A10001"));
            press(*f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            // A picker the clerk left empty leaves its date alone: no 1900-01-01.
            EXPECT_EQ(tyres(QStringLiteral("tyre_code = '") + item(dw, QStringLiteral("tyre_code")) +
                            QStringLiteral("' AND cp = '鄂A10001' AND brand = '朝阳' AND usedate IS NULL "
                                           "AND salesdate > '2000-01-01' AND human = 'op01'")),
                      1);
            press(*f.cb_close);
        });
    // Checked as an ASSERT because the next line reads through the optional, which must hold a
    // value.
    ASSERT_TRUE(answer.has_value());
    // The form hands the saved plate back to its opener as the answer's unit.
    EXPECT_EQ(answer->unit, QStringLiteral("鄂A10001"));
}

TEST_F(TyreTest, ListNarrowsByRangeNumberPlateAndState)
{
    // The three dated tyres sit around the end of 1 March: 08:00 and 23:59 fall inside the day,
    // 00:00 on 2 March just outside it.
    addTyre(QStringLiteral("LT2403010800001"), QStringLiteral("鄂A10001"), QStringLiteral("2024-03-01 08:00:00"));
    addTyre(QStringLiteral("LT2403012359002"), QStringLiteral("鄂A10002"), QStringLiteral("2024-03-01 23:59:00"), QStringLiteral("N"));
    // Midnight after the last day: the whole last day counts, the next one does not.
    addTyre(QStringLiteral("LT2403020000003"), QStringLiteral("鄂A10001"), QStringLiteral("2024-03-02 00:00:00"), QStringLiteral("Y"));
    // Neither plate nor scrap flag is given, so both are NULL. The tyre must still be listed while
    // the plate condition is empty, although in SQL a LIKE against NULL is not true and would drop
    // it.
    exec(QStringLiteral("INSERT INTO kivu_car_tyre_manage (tyre_code, salesdate) VALUES ('LT-NOPLATE', '2024-03-01 09:00:00')"));

    w_car_tyre_manage_list* list = openTyres(QDate(2024, 3, 1), QDate(2024, 3, 1));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QStringLiteral("轮胎管理"));
    EXPECT_EQ(list->ddlb_1->items(), QStringList({"全部", "未报废", "已报废"}));
    // The list is already filled when it opens, before 查询 conditions are set or cb_1 is pressed:
    // the four seeded tyres less the one of 2 March.
    EXPECT_EQ(list->dw_report->RowCount(), 3);

    // Number and plate match on a part: "0800" finds LT2403010800001 and "A10002" finds 鄂A10002.
    // The expected numbers stand in the order sortedKeys() gives.
    struct Case {
        const char* code;
        const char* plate;
        const char* state;
        QStringList expected;
    } cases[] = {
        {"", "", "", {"LT-NOPLATE", "LT2403010800001", "LT2403012359002"}},
        {"", "", "全部", {"LT-NOPLATE", "LT2403010800001", "LT2403012359002"}},
        {"0800", "", "", {"LT2403010800001"}},
        {"", "A10002", "", {"LT2403012359002"}},
        // 未报废 takes "N" and no flag at all.
        {"", "", "未报废", {"LT-NOPLATE", "LT2403010800001", "LT2403012359002"}},
        {"", "", "已报废", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "|" + c.plate + "|" + c.state);
        // One list serves all the cases, so each sets all three conditions anew; a value left over
        // from the case before would narrow the next one.
        list->sle[0]->setText(QString::fromUtf8(c.code));
        list->sle[1]->setText(QString::fromUtf8(c.plate));
        list->ddlb_1->SelectItem(QString::fromUtf8(c.state));
        // A case with an empty state ends on index 0 in place of a name. The first case expects
        // the same three tyres from it as the second gets from 全部.
        if (!*c.state)
            list->ddlb_1->SelectItem(0);
        press(*list->cb_1);
        EXPECT_EQ(sortedKeys(*list), c.expected);
    }

    // Moving the end to 2 March brings in the tyre bought at midnight. It is the only one flagged
    // "Y", so 已报废, which found nothing for 1 March, now finds exactly that one.
    list->uo_2->of_setdatetime(QDateTime(QDate(2024, 3, 2), QTime(0, 0)));
    list->ddlb_1->SelectItem(QStringLiteral("已报废"));
    list->sle[0]->setText(QString());
    list->sle[1]->setText(QString());
    press(*list->cb_1);
    EXPECT_EQ(sortedKeys(*list), QStringList({"LT2403020000003"}));
}

TEST_F(TyreTest, ScrappingHappensOnceAndKeepsTheFirstDate)
{
    // The two tyres cover both forms of not scrapped: LT1 has no flag, LT2 has "N".
    addTyre(QStringLiteral("LT1"), QStringLiteral("鄂A10001"), QStringLiteral("2024-03-01 08:00:00"));
    addTyre(QStringLiteral("LT2"), QStringLiteral("鄂A10002"), QStringLiteral("2024-03-01 09:00:00"), QStringLiteral("N"));
    w_car_tyre_manage_list* list = openTyres(QDate(2024, 3, 1), QDate(2024, 3, 1));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(sortedKeys(*list), QStringList({"LT1", "LT2"}));

    // 报废轮胎 on a tyre without flag: scrapped now, and the list shows it so.
    list->dw_report->SetRow(rowOf(*list, QStringLiteral("LT1")));
    // Called directly, without the toolbar, to see the result: 1 when the tyre was scrapped, 0
    // when it was refused.
    EXPECT_EQ(list->wf_scrap(), 1);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("轮胎报废成功！"));
    EXPECT_EQ(tyres(QStringLiteral("tyre_code = 'LT1' AND scrap = 'Y' AND scrapdate IS NOT NULL")), 1);
    EXPECT_EQ(list->dw_report->GetItemString(rowOf(*list, QStringLiteral("LT1")), QStringLiteral("scrap")), QStringLiteral("Y"));
    // Again: refused, the first date stays.
    exec(QStringLiteral("UPDATE kivu_car_tyre_manage SET scrapdate = '2024-03-05 10:00:00' WHERE tyre_code = 'LT1'"));
    // The row is looked up again, since the list may have been read anew after the scrapping and
    // promises no order.
    list->dw_report->SetRow(rowOf(*list, QStringLiteral("LT1")));
    // The stored date was just set to 2024-03-05 10:00:00, so a second scrapping that wrote the
    // current time would show at once.
    EXPECT_EQ(list->wf_scrap(), 0);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("该轮胎已报废！"));
    EXPECT_EQ(text(QStringLiteral("SELECT scrapdate FROM kivu_car_tyre_manage WHERE tyre_code = 'LT1'")),
              QStringLiteral("2024-03-05 10:00:00"));

    // Another workstation scraps LT2 while this list still shows it whole:
    // the clerk's 报废轮胎 is told so and the other's date stays.
    rt::Transaction desk;
    // A second connection to the same database plays the other workstation, so its change goes
    // past the open list.
    rt::sql::testing::sameDatabase(desk, rt::sqlca);
    ASSERT_EQ(desk.Connect(), 0) << desk.SQLErrText.toStdString();
    ASSERT_EQ(desk.Execute(QStringLiteral("UPDATE kivu_car_tyre_manage SET scrap = 'Y', scrapdate = '2024-03-06 11:00:00' "
                                          "WHERE tyre_code = 'LT2'")),
              0);
    // The change has to be committed before the clerk acts; until then the list's own connection
    // would not see it.
    ASSERT_EQ(desk.Commit(), 0);
    desk.Disconnect();
    const long row = rowOf(*list, QStringLiteral("LT2"));
    // The list still says "N" here, so the refusal below cannot come from the row on screen: it
    // has to come from what the database holds.
    EXPECT_EQ(list->dw_report->GetItemString(row, QStringLiteral("scrap")), QStringLiteral("N"));
    list->dw_report->SetRow(row);
    EXPECT_EQ(list->wf_scrap(), 0);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("该轮胎已报废！"));
    EXPECT_EQ(text(QStringLiteral("SELECT scrapdate FROM kivu_car_tyre_manage WHERE tyre_code = 'LT2'")),
              QStringLiteral("2024-03-06 11:00:00"));
    // The refusal also brings the list up to date: LT2 now shows the "Y" that the other
    // workstation stored.
    EXPECT_EQ(list->dw_report->GetItemString(rowOf(*list, QStringLiteral("LT2")), QStringLiteral("scrap")), QStringLiteral("Y"));
}

TEST_F(TyreTest, DeleteRemovesTheRecordOnlyAndAFailureComesBack)
{
    addTyre(QStringLiteral("LT1"), QStringLiteral("鄂A10001"), QStringLiteral("2024-03-01 08:00:00"));
    addTyre(QStringLiteral("LT2"), QStringLiteral("鄂A10002"), QStringLiteral("2024-03-01 09:00:00"));
    w_car_tyre_manage_list* list = openTyres(QDate(2024, 3, 1), QDate(2024, 3, 1));
    ASSERT_NE(list, nullptr);
    list->dw_report->SetRow(1);
    // The answer must be waiting before the event, because the question comes up inside it. 2 is
    // the No button, so both records stay.
    rt::testing::answerNextMessageBox(2);
    list->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("是否确定删除指定记录?"));
    EXPECT_EQ(tyres(QStringLiteral("1 = 1")), 2);

    exec(QStringLiteral("CREATE TRIGGER keep_tyres BEFORE DELETE ON kivu_car_tyre_manage "
                        "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    // This time the clerk says Yes and the trigger refuses the DELETE, so the failure comes from
    // the database and not from the question.
    rt::testing::answerNextMessageBox(1);
    list->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    EXPECT_TRUE(rt::testing::lastMessage().text.startsWith(QStringLiteral("数据删除失败"))) << rt::testing::lastMessage().text.toStdString();
    // The record that could not be deleted is in the list again, so the screen agrees with the
    // table.
    EXPECT_EQ(list->dw_report->RowCount(), 2);

    exec(QStringLiteral("DROP TRIGGER keep_tyres"));
    // Row 1 is expected to be LT1, which the counts below confirm: LT1 is gone and LT2 remains.
    list->dw_report->SetRow(1);
    rt::testing::answerNextMessageBox(1);
    list->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(tyres(QStringLiteral("tyre_code = 'LT1'")), 0);
    EXPECT_EQ(tyres(QStringLiteral("tyre_code = 'LT2'")), 1);
    // The list drops the row by itself; nobody pressed the search button after the deletion.
    EXPECT_EQ(keys(*list->dw_report, QStringLiteral("tyre_code")), QStringList({"LT2"}));
}

// The clerk picks a tyre with the mouse and presses 报废轮胎: once it is
// scrapped and ticked in the list, a second press is refused and keeps the
// first date; without the server's time nothing is scrapped.
TEST_F(TyreTest, ClerkScrapsATyreFromTheToolbarOnce)
{
    addTyre(QStringLiteral("LT1"), QStringLiteral("鄂A10001"), QStringLiteral("2024-03-01 08:00:00"));
    addTyre(QStringLiteral("LT2"), QStringLiteral("鄂A10002"), QStringLiteral("2024-03-01 09:00:00"), QStringLiteral("N"));
    w_car_tyre_manage_list* list = openTyres(QDate(2024, 3, 1), QDate(2024, 3, 1));
    ASSERT_NE(list, nullptr);

    clickRow(*list, QStringLiteral("LT2"));
    clickItem(*list, QStringLiteral("报废轮胎"));
    // Compared as a whole list, so the scrapping must bring up this one message and no question
    // before it.
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("轮胎报废成功！")});
    EXPECT_EQ(tyres(QStringLiteral("tyre_code = 'LT2' AND scrap = 'Y' AND scrapdate IS NOT NULL")), 1);
    // Scrapping touches the clicked tyre only: LT1 keeps both its empty flag and its empty date.
    EXPECT_EQ(tyres(QStringLiteral("tyre_code = 'LT1' AND scrap IS NULL AND scrapdate IS NULL")), 1);
    EXPECT_EQ(list->dw_report->GetItemString(rowOf(*list, QStringLiteral("LT2")), QStringLiteral("scrap")), QStringLiteral("Y"));
    // The date comes from the server and cannot be known beforehand, so it is read back here and
    // compared after the second press.
    const QString first = text(QStringLiteral("SELECT scrapdate FROM kivu_car_tyre_manage WHERE tyre_code = 'LT2'"));

    clickRow(*list, QStringLiteral("LT2"));
    clickItem(*list, QStringLiteral("报废轮胎"));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("该轮胎已报废！")});
    EXPECT_EQ(text(QStringLiteral("SELECT scrapdate FROM kivu_car_tyre_manage WHERE tyre_code = 'LT2'")), first);

    // With sys_table out of the way the server's time cannot be read, while the tyre table itself
    // still works. The tyre must then stay whole instead of getting a date from elsewhere.
    exec(QStringLiteral("ALTER TABLE sys_table RENAME TO sys_table_gone"));
    clickRow(*list, QStringLiteral("LT1"));
    clickItem(*list, QStringLiteral("报废轮胎"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("无法读取服务器时间,不能报废轮胎!"));
    EXPECT_EQ(tyres(QStringLiteral("tyre_code = 'LT1' AND scrap IS NULL")), 1);
}

// Yes to the closing question after a refused save keeps the form and what
// the clerk typed; the save that succeeds closes it. Without the server's
// time no tyre is started.
TEST_F(TyreTest, RefusedSaveOnCloseKeepsTheFormAndNoTyreStartsWithoutTheServerTime)
{
    // Declared outside the lambda, so that the signal can still set it and the test can read it
    // once the form is gone.
    bool closed = false;
    runForm<w_car_tyre_manage_register>(
        QStringLiteral("w_car_tyre_manage_register"), ask(QStringLiteral("ADD")), [&](w_car_tyre_manage_register& f) {
            QObject::connect(&f, &rt::Window::windowClosed, [&] { closed = true; });
            auto& dw = *f.dw_master;
            type(dw, QStringLiteral("brand"), QStringLiteral("朝阳"));
            // 1 answers Yes to the question whether to save the changes, which sends the close
            // through the same check for a plate as the save button.
            rt::testing::answerNextMessageBox(1);
            press(*f.cb_close);
            // Both messages in their order: first the closing question, then the refusal of the
            // save that the Yes started.
            EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("保存所做的改变吗?"), QStringLiteral("所属车牌'' 字段不能为空!")}));
            EXPECT_FALSE(closed);
            EXPECT_TRUE(f.isOpen());
            EXPECT_EQ(item(dw, QStringLiteral("brand")), QStringLiteral("朝阳"));
            EXPECT_EQ(tyres(QStringLiteral("1 = 1")), 0);

            type(dw, QStringLiteral("cp"), QStringLiteral("鄂A10009"));
            // The form is still changed and asks again, so a new answer is needed; this time the
            // save goes through and the form closes.
            rt::testing::answerNextMessageBox(1);
            press(*f.cb_close);
            EXPECT_TRUE(closed);
        });
    EXPECT_TRUE(closed);
    EXPECT_EQ(tyres(QStringLiteral("cp = '鄂A10009' AND brand = '朝阳' AND tyre_code LIKE 'LT%'")), 1);

    // Without the server's time: said, and no empty form is left open.
    exec(QStringLiteral("ALTER TABLE sys_table RENAME TO sys_table_gone"));
    rt::testing::clearMessages();
    // The record of shown windows still holds the form from the first half, so just the entries
    // from this index on belong to the opening below.
    const std::size_t before = rt::testing::shownResponseWindows().size();
    // Opened directly and not through runForm, since no clerk is to work a form that must not stay
    // open.
    rt::OpenWithParm(QStringLiteral("w_car_tyre_manage_register"), rt::Parm(ask(QStringLiteral("ADD"))));
    EXPECT_TRUE(messageTexts().join('|').contains(QStringLiteral("无法读取服务器时间"))) << messageTexts().join('|').toStdString();
    const auto& shown = rt::testing::shownResponseWindows();
    // No new window at all passes, and so does one that closed itself. One marked as cancelled was
    // still open and waiting for a clerk.
    for (std::size_t i = before; i < shown.size(); ++i)
        EXPECT_FALSE(shown[i].cancelled) << "an empty form was left open";
    // The one tyre is that saved in the first half; the failed opening added none.
    EXPECT_EQ(tyres(QStringLiteral("1 = 1")), 1);
}

// Pictures of the list with a scrapped tyre and of the form with a new one
// (kept when KIVU_SCREENSHOT_DIR is set).
TEST_F(TyreTest, ListAndFormDrawTheirTyres)
{
    addTyre(QStringLiteral("LT2403010800001"), QStringLiteral("鄂A10001"), QStringLiteral("2024-03-01 08:00:00"));
    addTyre(QStringLiteral("LT2403010900002"), QStringLiteral("鄂A10002"), QStringLiteral("2024-03-01 09:00:00"), QStringLiteral("Y"));
    // There is no WHERE, so both tyres get the same details and the picture shows filled columns
    // in each row.
    exec(QStringLiteral("UPDATE kivu_car_tyre_manage SET brand = '朝阳', specifications = '11.00R20', tyretype = '子午线', "
                        "salesprice = 1850, supplier = '武汉轮胎', human = 'op01'"));
    w_car_tyre_manage_list* list = openTyres(QDate(2024, 3, 1), QDate(2024, 3, 1));
    ASSERT_NE(list, nullptr);
    // A fixed size, so that the positions compared below and the picture do not depend on the size
    // the window opened with.
    list->widget()->resize(1100, 560);
    flush();
    EXPECT_EQ(list->dw_report->RowCount(), 2);
    // The state drop-down stands in the condition row with the edits.
    const QRect state = list->ddlb_1->widget()->geometry(), plate = list->sle[1]->widget()->geometry();
    // The vertical centres may differ by up to 3 pixels, since controls of different height can
    // stand in one row without sharing a top edge.
    EXPECT_LE(std::abs(state.center().y() - plate.center().y()), 3) << state.y() << " " << plate.y();
    EXPECT_GT(state.left(), plate.right());
    QImage shot = list->widget()->grab().toImage();
    testsupport::keepPicture(shot, QStringLiteral("w_car_tyre_manage_list.png"));
    // A blank or barely drawn window would have just a few colours; more than 20 shows that
    // something was really painted.
    EXPECT_GT(testsupport::colourCount(shot), 20);

    runForm<w_car_tyre_manage_register>(
        QStringLiteral("w_car_tyre_manage_register"), ask(QStringLiteral("ADD")), [&](w_car_tyre_manage_register& f) {
            type(*f.dw_master, QStringLiteral("cp"), QStringLiteral("鄂A10001"));
            type(*f.dw_master, QStringLiteral("brand"), QStringLiteral("朝阳"));
            flush();
            const QImage form = f.widget()->grab().toImage();
            testsupport::keepPicture(form, QStringLiteral("w_car_tyre_manage_register.png"));
            EXPECT_GT(testsupport::colourCount(form), 20);
            // The casts give the pointers of different classes one common type, which the braced
            // list needs. Each control must lie inside the form at its left, right and bottom
            // edges, or the clerk would see it cut off.
            for (const rt::Control* c : {static_cast<rt::Control*>(f.uo_dates), static_cast<rt::Control*>(f.uo_datee),
                                         static_cast<rt::Control*>(f.cb_1), static_cast<rt::Control*>(f.cb_close)}) {
                EXPECT_GE(c->x(), 0) << c->name().toStdString();
                EXPECT_LE(c->x() + c->width(), f.width()) << c->name().toStdString();
                EXPECT_LE(c->y() + c->height(), f.height()) << c->name().toStdString();
            }
            // The typed plate and brand make the form ask on closing; 2 answers No, so it closes
            // without storing the tyre.
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
        });
}

} // namespace
