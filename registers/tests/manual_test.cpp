// The management manual as a clerk uses it: its numbers, taken at the save
// and counted by value, its list with the number tree, and the delete of
// one record.
#include "registers_fixture.h"
#include "runtime/sql/testdb.h"

#include "realinput.h"

#include "runtime/ui/treeview.h"

namespace {

using Manual = registers::w_manage_manual_register;
using ManualList = registers::w_manage_manual_information;

// The form is opened by this class name, while the template argument Manual types the reference
// that the test works with, so both have to name the same class.
const QString kManualForm = QStringLiteral("w_manage_manual_register");

// Adds records by plain SQL next to those made through the form, so a test can plant numbers such
// as 00012X that counting up would not produce.
class ManualTest : public RegistersTest {
protected:
    // The record is entered by li while the fixture signs in zhang. A new form that shows zhang
    // therefore took the name from the signed-in user and not from a record already there.
    static void addManual(const QString& code, const QString& name)
    {
        exec(QStringLiteral("INSERT INTO table_管理手册表 (yw_code, yw_date, name, memo, salesman, human) "
                            "VALUES (:c, '2026-03-01 08:00:00', :n, '内容', 'li', 'li')"),
             {code, name});
    }
    // The condition goes into the statement as it stands and without the word WHERE, so callers
    // write their own quotes; an empty condition counts the whole table.
    static long long manualCount(const QString& where = QString())
    {
        return count(QStringLiteral("SELECT count(*) FROM table_管理手册表") +
                     (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    }
    // The EXPECT checks do not leave the function, so a failed open or a window of another class
    // comes back as null, and callers assert on the result before they use it.
    ManualList* openList()
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_manage_manual_information"), nullptr, &w), 1);
        flush();
        auto* out = qobject_cast<ManualList*>(w);
        EXPECT_NE(out, nullptr);
        return out;
    }
};

TEST_F(ManualTest, NumbersCountByValueAndTheSaveTakesAFreeOne)
{
    // An empty register starts at 000001. The last case carries into a new digit: 999 + 1 is 1000,
    // which is padded to six places as 001000.
    struct Case {
        QStringList existing;
        const char* next;
    } cases[] = {
        {{}, "000001"},
        // By value: a text maximum would take "00012X" (not a number) and start again at 000001.
        {{QStringLiteral("000123"), QStringLiteral("000099"), QStringLiteral("00012X")}, "000124"},
        {{QStringLiteral("000999")}, "001000"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the expected number depends on that case's own list
        // alone.
        exec(QStringLiteral("DELETE FROM table_管理手册表"));
        for (const QString& code : c.existing)
            addManual(code, QStringLiteral("已有"));
        runFormOf<Manual>(kManualForm, request(QStringLiteral("ADD")), [&](Manual& f) {
            EXPECT_EQ(f.title(), QStringLiteral("管理手册登记"));
            // ASSERT leaves only this lambda, not the test: the loop goes on with the next case
            // after a failure here.
            ASSERT_EQ(f.dw_master->RowCount(), 1);
            EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("yw_code")), QString::fromLatin1(c.next));
            EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("salesman")), QStringLiteral("zhang"));
            EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("human")), QStringLiteral("zhang"));
            // A new item has no stored record behind it yet, so there is nothing the button could
            // delete.
            EXPECT_FALSE(f.cb_delete->enabled());
        });
    }

    // Another workstation stores the shown number while the clerk types: the
    // save takes the next free one, and the database holds each number once.
    exec(QStringLiteral("DELETE FROM table_管理手册表"));
    // A second transaction on the same database plays the other workstation, with a connection and
    // commits of its own.
    rt::Transaction other;
    rt::sql::testing::sameDatabase(other, rt::sqlca);
    ASSERT_EQ(other.Connect(), 0) << other.SQLErrText.toStdString();
    const auto answer = runFormOf<Manual>(kManualForm, request(QStringLiteral("ADD")), [&](Manual& f) {
        ASSERT_EQ(f.dw_master->GetItemString(1, QStringLiteral("yw_code")), QStringLiteral("000001"));
        ASSERT_EQ(other.Execute(QStringLiteral("INSERT INTO table_管理手册表 (yw_code, name) VALUES ('000001', '别的工位')")), 0);
        // The insert has to be committed before the form saves: until then the form's connection
        // cannot see that 000001 is taken, and SQLite would hold the write lock against the save.
        ASSERT_EQ(other.Commit(), 0);
        enter(*f.dw_master, QStringLiteral("name"), QStringLiteral("安全手册"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, 1);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        // The form showed 000001 before the other insert. The save wrote the number it really used
        // back into the row, so the clerk sees 000002.
        EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("yw_code")), QStringLiteral("000002"));
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    // Disconnected ahead of the ASSERT below, which would leave the test before reaching a later
    // line.
    other.Disconnect();
    ASSERT_TRUE(answer.has_value());
    // The answer carries the number that was stored, not the one first shown.
    EXPECT_EQ(answer->unit, QStringLiteral("000002"));
    EXPECT_EQ(manualCount(QStringLiteral("yw_code = '000002' AND name = '安全手册'")), 1);
    // Two records in all: 000001 from the other workstation and 000002 from this form.
    EXPECT_EQ(manualCount(), 2);
    // The register keeps each number once.
    EXPECT_NE(rt::sqlca.Execute(QStringLiteral("INSERT INTO table_管理手册表 (yw_code, name) VALUES ('000002', '重复')")), 0);
    // Ends whatever transaction the refused insert left on sqlca before the fixture closes the
    // database.
    rt::sqlca.Rollback();
}

TEST_F(ManualTest, ClerkTypesANewItemAndFindsItInTheList)
{
    addManual(QStringLiteral("000001"), QStringLiteral("旧条目"));
    ManualList* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QStringLiteral("管理手册"));
    EXPECT_EQ(numbers(*list->dw_report), QStringList({"000001"}));

    // The clerk's part is handed over before ue_add is triggered, because the form opens, is
    // worked in and closes in the course of that event.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<Manual*>(&w);
        ASSERT_NE(f, nullptr);
        // The typing below names no control and goes wherever the focus is, so the window must
        // have come to rest first.
        realinput::settle();
        // The cursor stands in 项目名称: what the clerk types lands there.
        ASSERT_TRUE(realinput::type(QStringLiteral("Fire drill")));
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        realinput::click(f->cb_close->widget());
    });
    list->TriggerEvent(QStringLiteral("ue_add"));
    flush();
    EXPECT_EQ(manualCount(QStringLiteral("yw_code = '000002' AND name = 'Fire drill'")), 1);
    // The list took in 000002 by itself once the form was closed; no refresh is triggered here.
    EXPECT_EQ(numbers(*list->dw_report), QStringList({"000001", "000002"}));
}

TEST_F(ManualTest, TreeListsTheNumbersAndDeleteRemovesTheRecordOnly)
{
    addManual(QStringLiteral("000001"), QStringLiteral("甲"));
    addManual(QStringLiteral("000002"), QStringLiteral("乙"));
    ManualList* list = openList();
    ASSERT_NE(list, nullptr);
    const rt::TreeView& tv = *list->tv_list;
    // Handle 0 stands for the level above the roots, so the outer loop meets 全部 and the inner one
    // the numbers below it.
    QStringList labels;
    for (long h : tv.childHandles(0)) {
        labels << tv.label(h);
        for (long c : tv.childHandles(h))
            labels << tv.label(c);
    }
    EXPECT_EQ(labels, QStringList({"全部", "000001", "000002"}));
    EXPECT_EQ(numbers(*list->dw_report), QStringList({"000001", "000002"}));

    // Selecting a number lists that record alone.
    for (long h : tv.childHandles(0))
        for (long c : tv.childHandles(h))
            if (tv.label(c) == QLatin1String("000002"))
                list->tv_list->SelectItem(c);
    flush();
    EXPECT_EQ(numbers(*list->dw_report), QStringList({"000002"}));

    // 删除 asks; No keeps it, Yes deletes that record by its key.
    rt::testing::answerNextMessageBox(2);
    list->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("是否确定删除指定记录?"));
    EXPECT_EQ(manualCount(), 2);
    rt::testing::answerNextMessageBox(1);
    // The list still holds only the selected 000002, so its one row, 乙, is the record that goes.
    // Button numbers count from 1: the 2 before was No, this 1 is Yes.
    list->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(manualCount(QStringLiteral("name = '乙'")), 0);
    EXPECT_EQ(manualCount(QStringLiteral("name = '甲'")), 1);
    // The list shows every remaining record afterwards.
    EXPECT_EQ(numbers(*list->dw_report), QStringList({"000001"}));
}

} // namespace
