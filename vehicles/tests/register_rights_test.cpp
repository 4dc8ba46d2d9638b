// The fuel, fuel-card, violation and accident registers: saving and
// deleting need the operator's right to the register. Without it the clerk
// is told which right is missing, nothing is written or deleted, and the
// form keeps what was typed.
#include "fuel_fixture.h"

#include "vehicles/fuel/fuel_lists.h"
#include "vehicles/violations/violations.h"
#include "vehicles/violations/violations_lists.h"
#include "base/register/w_public_window.h"
#include "base/toolbar/testing.h"

#include "base/n_global.h"
#include "runtime/sql/schema.h"
#include "runtime/ui/controls.h"

#include <QTest>

#include <functional>

namespace {

// Fixture for the four registers' rights tests. It builds on the fuel fixture's database and adds
// what violations and accidents need. The tests share two pieces of state: the grants in
// sys_t_oper_grant, looked up for the operator in gs_operid, and the messages collected by
// rt::testing. Each case therefore sets its own grants first and clears the messages before the
// step it judges.
class RegisterRightsTest : public FuelTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the schema below is applied through rt::sqlca and
        // the exec calls need a database that is already there.
        FuelTest::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("violations"), 1, QStringLiteral(":/vehicles/schema/violations_001.sql")));
        ASSERT_TRUE(schema.apply(rt::sqlca).ok);
        vehicles::registerViolations();
        // IF NOT EXISTS lets this run whether or not the table is already there.
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ba_car_Illegalitem_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "illegal_item VARCHAR(50))"));
        // Both violation kinds the tests use are stored: a form is filled with 超速 and later
        // changed to 闯红灯.
        exec(QStringLiteral("INSERT INTO ba_car_Illegalitem_info (illegal_item) VALUES ('闯红灯'), ('超速')"));
        useProgramGlobals(QStringLiteral("车辆管理系统"));
    }
    void TearDown() override
    {
        // Windows are closed while the base fixture still stands, so none of them outlives what
        // FuelTest::TearDown takes down.
        rt::testing::closeAllWindows();
        FuelTest::TearDown();
    }
    // A fuel-up, a violation and an accident of 2024-03-01.
    static void storeARecordOfEach()
    {
        // All three records are for the same car at 08:00, and their codes are fixed so that the
        // checks can look for exactly these rows. No fuel card is stored here; the tests use card
        // K004, which this function does not insert.
        exec(QStringLiteral("INSERT INTO kivu_car_gas_register (yw_code, yw_date, cp, settlekind, gas_station, price) VALUES "
                            "('JY24030108000001', '2024-03-01 08:00:00', '鄂A10001', '现金加油', '中石化东湖站', 150)"));
        exec(QStringLiteral("INSERT INTO kivu_car_Illegal_register (yw_code, yw_date, cp, illegalproject) VALUES "
                            "('WZ24030108000001', '2024-03-01 08:00:00', '鄂A10001', '超速')"));
        exec(QStringLiteral("INSERT INTO kivu_car_accident_register (yw_code, yw_date, cp, accident_place) VALUES "
                            "('SG24030108000001', '2024-03-01 08:00:00', '鄂A10001', '三环线')"));
    }
    // The operator keeps only a right to another window.
    static void takeTheRightsAway()
    {
        // Every grant goes, the '*' one included, and one row for another window is put back. The
        // operator is then someone who has grants, but none for a register under test.
        exec(QStringLiteral("DELETE FROM sys_t_oper_grant"));
        exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:o, 'w_sheet_pelk', '1')"),
             {gs_operid});
    }
    static void click(rt::Control* button)
    {
        // Messages are cleared before the click and the events are flushed after it, so whatever
        // is read next was said because of this click. Setup messages must not be expected to
        // survive a call.
        rt::testing::clearMessages();
        ASSERT_NE(button->widget(), nullptr);
        QTest::mouseClick(button->widget(), Qt::LeftButton);
        flush();
    }
    // Builds the exact refusal text. For 加油登记 and 保存 it gives 您没有“加油登记”的权限，不能保存! The quotes are
    // full-width and the closing mark is a plain ASCII one, and the tests compare the whole
    // string.
    static QString missing(const QString& caption, const QString& action)
    {
        return QStringLiteral("您没有“") + caption + QStringLiteral("”的权限，不能") + action + QLatin1Char('!');
    }
};

// One form to save, change and try to delete. The changed value must differ from the one in fill
// for the same column, such as 鄂F20004 and then 鄂F20005, or the test could not tell a kept entry
// from the stored one.
struct FormCase {
    const char* form;
    const char* caption;
    const char* table;
    const char* key;   // the record's key column
    // Entered in this order, one column after the other, before the first save.
    std::vector<std::pair<const char*, const char*>> fill;
    const char* column;   // changed after the right is gone
    const char* changed;
};

TEST_F(RegisterRightsTest, ASaveWithoutTheRightIsRefusedAndTheFormKeepsWhatWasTyped)
{
    const std::vector<FormCase> cases = {
        {"w_car_gas_register_add", "加油登记", "kivu_car_gas_register", "yw_code",
         {{"gas_station", "中石化东湖站"}, {"settlekind", "现金加油"}, {"price", "80"}}, "price", "95"},
        {"w_car_fuel_card_add", "加油卡管理", "ba_car_fuel_card_info", "fuel_card",
         {{"fuel_card", "K010"}, {"oil_car", "鄂F20004"}, {"price", "300"}}, "oil_car", "鄂F20005"},
        {"w_car_illegal_register_add", "车辆违章登记", "kivu_car_Illegal_register", "yw_code",
         {{"illegalproject", "超速"}, {"cp", "鄂A10001"}}, "illegalproject", "闯红灯"},
        {"w_car_accident_register_add", "车辆事故登记", "kivu_car_accident_register", "yw_code",
         {{"accident_place", "三环线"}, {"cp", "鄂A10001"}}, "accident_place", "二环线"},
    };
    for (const FormCase& c : cases) {
        // The previous case ended with the rights taken away, so each case starts again from a
        // full '*' grant.
        exec(QStringLiteral("DELETE FROM sys_t_oper_grant"));
        exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:o, '*', '1')"), {gs_operid});
        const QString form = QString::fromUtf8(c.form), column = QString::fromUtf8(c.column);
        // Table and column names cannot be bound as SQL parameters, so they are put into the text
        // and only the key is bound. The cast makes prices and names alike come back as text.
        const QString stored = QStringLiteral("SELECT CAST(%1 AS TEXT) FROM %2 WHERE %3 = :k")
                                   .arg(column, QString::fromUtf8(c.table), QString::fromUtf8(c.key));
        const QString counted = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = :k")
                                    .arg(QString::fromUtf8(c.table), QString::fromUtf8(c.key));
        // The steps run while the form is open. A failing ASSERT in here leaves only this lambda,
        // so the loop still closes the windows and goes on with the next form.
        auto clerk = [&](base::w_public_window& f) {
            auto& dw = *f.dw_master;
            for (const auto& [col, value] : c.fill)
                enter(dw, QString::fromUtf8(col), QString::fromUtf8(value));
            click(f.cb_update);
            // The first save has to succeed with the right in place. Otherwise the refusal below
            // could have some other cause, and there would be no stored record to compare with.
            ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!")) << c.form;
            // The key is read back from the form after the save, because three of the four forms
            // are never given a yw_code by the test. For the fuel card it is the K010 that was
            // typed.
            const QString key = item(dw, QString::fromUtf8(c.key), dw.GetRow());
            ASSERT_EQ(count(counted, {key}), 1) << c.form;
            const QString before = text(stored, {key});

            takeTheRightsAway();
            // The form is already open when the right goes, so the refusal has to come from a
            // check made at the time of saving. For a fuel-up the price goes from 80 to 95: the
            // table must keep the old price while the form shows 95.
            enter(dw, column, QString::fromUtf8(c.changed));
            click(f.cb_update);
            // Comparing the whole list also proves that nothing else was said, such as a success
            // message after the refusal.
            EXPECT_EQ(messageTexts(), QStringList{missing(QString::fromUtf8(c.caption), QStringLiteral("保存"))}) << c.form;
            // Both values come from the same query, so how the database writes a number, 80 or
            // 80.0, makes no difference.
            EXPECT_EQ(text(stored, {key}), before) << c.form;
            EXPECT_EQ(item(dw, column, dw.GetRow()), QString::fromUtf8(c.changed)) << c.form;   // kept on the form

            rt::testing::clearMessages();
            // The answer is queued before the event, so a confirming question would get a yes and
            // the delete would go on if the right were not checked. Only the last message is
            // compared, which leaves room for such a question.
            rt::testing::answerNextMessageBox(1);   // Yes, delete
            f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
            EXPECT_EQ(rt::testing::lastMessage().text, missing(QString::fromUtf8(c.caption), QStringLiteral("删除")))
                << c.form;
            EXPECT_EQ(count(counted, {key}), 1) << c.form;
            EXPECT_EQ(item(dw, column, dw.GetRow()), QString::fromUtf8(c.changed)) << c.form;
            // The form still holds the refused change, so closing it can ask about saving. The
            // answer has to be queued before the click.
            rt::testing::answerNextMessageBox(2);   // close without saving
            click(f.cb_close);
        };
        // A fuel-up is opened for a car through the fixture's own helper; the other three forms
        // open directly with an ADD request. The same clerk steps run in both.
        if (form == QLatin1String("w_car_gas_register_add")) {
            fuelUp(QStringLiteral("鄂A10001"), clerk);
        } else {
            base::s_open req;
            req.s_event = QStringLiteral("ADD");
            runForm<base::w_public_window>(form, req, clerk);
        }
        rt::testing::closeAllWindows();
    }
}

TEST_F(RegisterRightsTest, AListDeleteWithoutTheRightIsRefusedAndTheRecordStays)
{
    storeARecordOfEach();
    // The rights are gone before any list is opened, so this covers a delete on a list whose
    // operator never had the right while it was open.
    takeTheRightsAway();
    const struct {
        const char* list;
        const char* caption;
        QDate from;
        const char* check;   // the record that must stay
    } cases[] = {
        {"w_car_gas_register_list", "加油登记", QDate(2024, 3, 1),
         "SELECT count(*) FROM kivu_car_gas_register WHERE yw_code = 'JY24030108000001'"},
        {"w_car_fuel_card_list", "加油卡管理", QDate(2024, 1, 8),
         "SELECT count(*) FROM ba_car_fuel_card_info WHERE Fuel_card = 'K004'"},
        {"w_car_illegal_register_list", "车辆违章登记", QDate(2024, 3, 1),
         "SELECT count(*) FROM kivu_car_Illegal_register WHERE yw_code = 'WZ24030108000001'"},
        {"w_car_accident_register_list", "车辆事故登记", QDate(2024, 3, 1),
         "SELECT count(*) FROM kivu_car_accident_register WHERE yw_code = 'SG24030108000001'"},
    };
    for (const auto& c : cases) {
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QString::fromUtf8(c.list), nullptr, &w), 1) << c.list;
        flush();
        // The four lists share this base class, which is what lets one loop drive them all. The
        // cast gives null for any other window, and the test stops there.
        auto* list = qobject_cast<base::w_date_range_list*>(w);
        ASSERT_NE(list, nullptr) << c.list;
        // Both ends of the range are midnight of the same day, yet the record of 08:00 is expected
        // below. The list therefore has to take the end date as a whole day.
        list->uo_1->of_setdatetime(QDateTime(c.from, QTime(0, 0)));
        list->uo_2->of_setdatetime(QDateTime(c.from, QTime(0, 0)));
        click(list->cb_1);
        // Exactly one row must be found, so that row 1 is certainly the record named in check.
        ASSERT_EQ(list->dw_report->RowCount(), 1) << c.list;
        ASSERT_EQ(list->dw_report->SetRow(1), 1);
        rt::testing::clearMessages();
        // A yes is ready, so a missing rights check would really delete the record. The refusal
        // must be the only message, which means the question is not even asked.
        rt::testing::answerNextMessageBox(1);
        list->TriggerEvent(QStringLiteral("ue_del"));
        EXPECT_EQ(messageTexts(), QStringList{missing(QString::fromUtf8(c.caption), QStringLiteral("删除"))}) << c.list;
        // The record is checked in the table and on the list, since a row could vanish from one
        // and stay in the other.
        EXPECT_EQ(count(QString::fromUtf8(c.check)), 1) << c.list;
        EXPECT_EQ(list->dw_report->RowCount(), 1) << c.list;
        rt::testing::closeAllWindows();
    }
}

// A right taken back while its list is open: the list's own 新增, 修改 and
// 删除 refuse at once, as the menu does, reading the rights as they are
// stored now; nothing opens and nothing is deleted.
TEST_F(RegisterRightsTest, ARightTakenBackWhileTheListIsOpenIsRefusedAtTheListsButtons)
{
    storeARecordOfEach();
    const struct {
        const char* list;
        const char* caption; // the register the refusals name
        QDate from;
        const char* check;   // the record that must stay
    } cases[] = {
        {"w_car_gas_register_list", "加油登记", QDate(2024, 3, 1),
         "SELECT count(*) FROM kivu_car_gas_register WHERE yw_code = 'JY24030108000001'"},
        {"w_car_fuel_card_list", "加油卡管理", QDate(2024, 1, 8),
         "SELECT count(*) FROM ba_car_fuel_card_info WHERE Fuel_card = 'K004'"},
        {"w_car_illegal_register_list", "车辆违章登记", QDate(2024, 3, 1),
         "SELECT count(*) FROM kivu_car_Illegal_register WHERE yw_code = 'WZ24030108000001'"},
        {"w_car_accident_register_list", "车辆事故登记", QDate(2024, 3, 1),
         "SELECT count(*) FROM kivu_car_accident_register WHERE yw_code = 'SG24030108000001'"},
    };
    // A clerk logged in.
    const QString operatorBefore = gs_operid;
    // This is a program-wide global, so the old operator is kept and put back at the end for
    // whatever runs next.
    gs_operid = QStringLiteral("0007");
    // Counted over the whole loop and declared outside it, because a callback that was never used
    // may still be waiting when the next case begins, and it writes to this variable.
    int opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const QString function = QString::fromUtf8(c.list);
        exec(QStringLiteral("DELETE FROM sys_t_oper_grant"));
        // The list's own window name serves as the function id. The other grant stays when this
        // one is deleted later, so the operator does not end up without any rows.
        exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:o, 'w_sheet_pelk', '1'), "
                            "(:o2, :f, '1')"),
             {gs_operid, gs_operid, function});
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(function, nullptr, &w), 1);
        flush();
        auto* list = qobject_cast<base::w_date_range_list*>(w);
        ASSERT_NE(list, nullptr);
        list->uo_1->of_setdatetime(QDateTime(c.from, QTime(0, 0)));
        list->uo_2->of_setdatetime(QDateTime(c.from, QTime(0, 0)));
        click(list->cb_1);
        ASSERT_EQ(list->dw_report->RowCount(), 1);
        ASSERT_EQ(list->dw_report->SetRow(1), 1);
        // With the right, 新增 opens the form.
        const int before = opened;
        // Registers a callback that counts and closes the next form. A refused click opens nothing
        // and leaves its callback waiting, so another is added only when none is pending;
        // otherwise they would pile up and one could close a later form.
        auto watch = [&] {
            if (rt::testing::pendingResponseCallbacks() == 0)
                rt::testing::onNextResponseWindow([&](rt::Window& f) {
                    ++opened;
                    // The new record is dropped unsaved.
                    rt::testing::answerNextMessageBox(2);
                    rt::Close(&f);
                });
        };
        watch();
        rt::testing::clearMessages();
        base::testing::clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        flush();
        // Shows that the button and the counter work while the right is there. Without this, an
        // unchanged count after the refusals would prove nothing.
        ASSERT_EQ(opened, before + 1) << messageTexts().join('|').toStdString();

        // Taken back by another desk: every door of the open list refuses.
        exec(QStringLiteral("DELETE FROM sys_t_oper_grant WHERE func_id = :f"), {function});
        // The list is neither closed nor read again after the grant is deleted, so a right
        // remembered from opening would show up here as an opened form.
        for (const char* tool : {"新增", "修改"}) {
            SCOPED_TRACE(tool);
            watch();
            rt::testing::clearMessages();
            base::testing::clickTool(*list->dw_toolbar, QString::fromUtf8(tool));
            flush();
            EXPECT_EQ(opened, before + 1);
            // Named as the form's 保存 and the list's 删除 name it.
            EXPECT_EQ(messageTexts(), QStringList{missing(QString::fromUtf8(c.caption), QString::fromUtf8(tool))});
        }
        rt::testing::clearMessages();
        // Answered in advance with yes, so only the missing right can keep the record.
        rt::testing::answerNextMessageBox(1);
        base::testing::clickTool(*list->dw_toolbar, QStringLiteral("删除"));
        flush();
        EXPECT_EQ(messageTexts(), QStringList{missing(QString::fromUtf8(c.caption), QStringLiteral("删除"))});
        EXPECT_EQ(count(QString::fromUtf8(c.check)), 1);
        rt::testing::closeAllWindows();
    }
    // Must come after the last use of the lists, which run under the clerk's id.
    gs_operid = operatorBefore;
}

// With the right, a delete the database refuses is rolled back and said
// with the reason, and the list reads the record back as it is stored.
TEST_F(RegisterRightsTest, AListDeleteTheDatabaseRefusesIsSaidAndTheRecordComesBack)
{
    exec(QStringLiteral("INSERT INTO kivu_car_Illegal_register (yw_code, yw_date, cp, illegalproject) VALUES "
                        "('WZ24030108000001', '2024-03-01 08:00:00', '鄂A10001', '超速')"));
    exec(QStringLiteral("INSERT INTO kivu_car_accident_register (yw_code, yw_date, cp, accident_place) VALUES "
                        "('SG24030108000001', '2024-03-01 08:00:00', '鄂A10001', '三环线')"));
    const struct {
        const char* list;
        const char* table;
        QDate from;
        const char* check;   // the record that must stay
    } cases[] = {
        {"w_car_fuel_card_list", "ba_car_fuel_card_info", QDate(2024, 1, 8),
         "SELECT count(*) FROM ba_car_fuel_card_info WHERE Fuel_card = 'K004'"},
        {"w_car_illegal_register_list", "kivu_car_Illegal_register", QDate(2024, 3, 1),
         "SELECT count(*) FROM kivu_car_Illegal_register WHERE yw_code = 'WZ24030108000001'"},
        {"w_car_accident_register_list", "kivu_car_accident_register", QDate(2024, 3, 1),
         "SELECT count(*) FROM kivu_car_accident_register WHERE yw_code = 'SG24030108000001'"},
    };
    for (const auto& c : cases) {
        // The trigger makes SQLite abort any delete on this table, so the failure comes from the
        // database and not from a rights check. Only one table carries it at a time, under the
        // same name, so it is dropped before the next case.
        exec(QStringLiteral("CREATE TRIGGER keep_it BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, '记录已被锁定'); END")
                 .arg(QString::fromUtf8(c.table)));
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QString::fromUtf8(c.list), nullptr, &w), 1) << c.list;
        flush();
        auto* list = qobject_cast<base::w_date_range_list*>(w);
        ASSERT_NE(list, nullptr) << c.list;
        list->uo_1->of_setdatetime(QDateTime(c.from, QTime(0, 0)));
        list->uo_2->of_setdatetime(QDateTime(c.from, QTime(0, 0)));
        click(list->cb_1);
        ASSERT_EQ(list->dw_report->RowCount(), 1) << c.list;
        ASSERT_EQ(list->dw_report->SetRow(1), 1);
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);   // 是否确定删除指定记录?
        list->TriggerEvent(QStringLiteral("ue_del"));
        // The question, then one message that gives the reason.
        const QStringList said = messageTexts();
        // The size is asserted first because last() must not be called on an empty list.
        ASSERT_EQ(said.size(), 2) << said.join(QStringLiteral(" | ")).toStdString();
        // Only the beginning and the end are fixed; the text between them is left open.
        EXPECT_TRUE(said.last().startsWith(QStringLiteral("数据删除失败\n"))) << said.last().toStdString();
        EXPECT_TRUE(said.last().endsWith(QStringLiteral("数据库操作失败，请与系统管理员联系。"))) << said.last().toStdString();
        EXPECT_EQ(count(QString::fromUtf8(c.check)), 1) << c.list;
        EXPECT_EQ(list->dw_report->RowCount(), 1) << c.list;
        // RowCount alone would not show a row still held in the delete buffer, which a later
        // update would send to the database again.
        EXPECT_EQ(list->dw_report->DeletedCount(), 0) << c.list;

        // A read that fails still reaches the clerk.
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO gone").arg(QString::fromUtf8(c.table)));
        // The table has been renamed, so this query fails. The click clears the two messages of
        // the delete first, which is why exactly one is expected.
        click(list->cb_1);
        const QStringList read = messageTexts();
        // The name is put back before the result is judged, so a failing check cannot leave the
        // table under the wrong name.
        exec(QStringLiteral("ALTER TABLE gone RENAME TO %1").arg(QString::fromUtf8(c.table)));
        ASSERT_EQ(read.size(), 1) << read.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(read.first().startsWith(QStringLiteral("数据库错误"))) << read.first().toStdString();
        rt::testing::closeAllWindows();
        // Dropped by name alone, so that the next case can create keep_it on its own table.
        exec(QStringLiteral("DROP TRIGGER keep_it"));
    }
}

} // namespace
