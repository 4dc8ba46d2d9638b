// The renewal entry form as a clerk uses it: numbering, the vehicle pick,
// the save with its write-back into the vehicle archive, the refusals, the
// three request kinds, delete, print and the answer.
#include "expire_fixture.h"

#include "own_server.h"
#include "sheet_text.h"
#include "../../base/export/tests/office_reader.h"

#include "runtime/dw/render.h"

#include <QTemporaryDir>

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class FormTest : public ExpireTest {};

// The seeded vehicle CL1, the one that already holds both policies.
const QString kVehicle = QStringLiteral("鄂A12301");

// The next number is the highest stored one plus one, padded to six digits. With 000041 and 000007
// stored it is 000042, although 000007 was inserted last; X000999 counts as 999 and gives 001000,
// without the letter; an empty table starts at 000001.
TEST_F(FormTest, NewRecordNumbersAndDefaults)
{
    struct Case {
        QStringList existing;
        const char* next;
    } cases[] = {
        {{}, "000001"},
        {{QStringLiteral("000041"), QStringLiteral("000007")}, "000042"},
        {{QStringLiteral("X000999")}, "001000"},
    };
    for (const Case& c : cases) {
        // The form numbers from the stored rows, so those of the previous case have to go first.
        exec(QStringLiteral("DELETE FROM table_保险历史记录表"));
        for (const QString& code : c.existing)
            addRecord(code, kVehicle, QStringLiteral("王五"), QStringLiteral("2026-03-01 08:00:00"));
        runForm(request(QStringLiteral("ADD")), [&](Form& f) {
            // A failed ASSERT returns from the lambda only, so it keeps the lines below from
            // reading a missing row while the remaining cases still run.
            ASSERT_EQ(f.dw_master->RowCount(), 1);
            EXPECT_EQ(f.title(), QStringLiteral("保险到期处理"));
            EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("编号")), QString::fromLatin1(c.next));
            EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("登记人")), QStringLiteral("zhang"));
            // Only validity is checked, since the actual times depend on when the test runs.
            for (const char* col : {"录入时间", "新投保时间", "新强险投保时间"})
                EXPECT_TRUE(f.dw_master->GetItemDateTime(1, QString::fromUtf8(col)).isValid()) << col;
            EXPECT_FALSE(f.cb_delete->enabled());
        });
    }
}

// Three picks in one form: cancelled, an insured vehicle, then an uninsured one. The order
// matters, because the last pick must also clear what the second one copied.
TEST_F(FormTest, PickCopiesTheCurrentPolicyAsTheOldOne)
{
    runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        pick(f, QString());   // cancelled: nothing changes
        EXPECT_TRUE(f.dw_master->GetItemString(1, QStringLiteral("车牌号")).isEmpty());

        pick(f, kVehicle);
        // Reads the row at the time of the call, so the same lambda serves after the next pick
        // too.
        auto s = [&](const char* c) { return f.dw_master->GetItemString(1, QString::fromUtf8(c)); };
        EXPECT_EQ(s("车牌号"), kVehicle);
        EXPECT_EQ(s("车主姓名"), QStringLiteral("王五"));
        EXPECT_EQ(s("原保单号"), QStringLiteral("SY-OLD"));
        EXPECT_EQ(s("原保险公司"), QStringLiteral("人保"));
        EXPECT_EQ(s("原投保险种"), QStringLiteral("三者险"));
        EXPECT_EQ(s("原交强险单号"), QStringLiteral("JQ-OLD"));
        EXPECT_EQ(s("原强险保险公司"), QStringLiteral("平安"));
        EXPECT_EQ(f.dw_master->GetItemDateTime(1, QStringLiteral("原保险到期时间")).date(), QDate(2026, 2, 28));
        EXPECT_EQ(f.dw_master->GetItemDateTime(1, QStringLiteral("原强险投保时间")).date(), QDate(2025, 3, 2));
        // The amounts are read as numbers, so the check does not depend on how 3200.5 is
        // formatted.
        EXPECT_DOUBLE_EQ(f.dw_master->GetItemValue(1, QStringLiteral("原投保金额")).toDouble(), 3200.5);
        EXPECT_DOUBLE_EQ(f.dw_master->GetItemValue(1, QStringLiteral("原强险保险金额")).toDouble(), 950.0);

        // A vehicle without a policy leaves the old policy empty, not 1900-01-01 and zeros.
        pick(f, QStringLiteral("鄂E11234"));
        EXPECT_EQ(s("车主姓名"), QStringLiteral("赵六"));
        // The previous pick left a date, 3200.5 and a policy number here, so null proves they were
        // overwritten and not merely never set. GetItemValue is used because comparing strings
        // would not tell null from empty text.
        EXPECT_TRUE(f.dw_master->GetItemValue(1, QStringLiteral("原保险到期时间")).isNull());
        EXPECT_TRUE(f.dw_master->GetItemValue(1, QStringLiteral("原投保金额")).isNull());
        EXPECT_TRUE(f.dw_master->GetItemValue(1, QStringLiteral("原保单号")).isNull());
    });
}

// Covers the whole path of a renewal: pick, type, save, save again, close. The answer and both
// tables are checked after the form has gone, so they show what was really stored.
TEST_F(FormTest, SaveStoresTheRenewalAndWritesTheNewPolicyIntoTheArchive)
{
    const auto answer = runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        pick(f, kVehicle);
        enterNewPolicy(f);
        enter(*f.dw_master, QStringLiteral("备注"), QStringLiteral("续保"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, 1);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(f.dw_master->RowCount(), 1);
        // The stored row's id has come back into the buffer and the row counts as unmodified, so
        // the form now holds a stored record and the next save has to update it instead of
        // inserting a second one.
        EXPECT_GT(f.dw_master->GetItemValue(1, QStringLiteral("id")).toLong(), 0);
        EXPECT_EQ(f.dw_master->ModifiedCount(), 0);

        // Saving again updates the same row and repeats the write-back.
        enter(*f.dw_master, QStringLiteral("新保单号"), QStringLiteral("SY-NEW2"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, 1);
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    ASSERT_TRUE(answer.has_value());
    // The answer carries the number of the record, here the first one of an empty table.
    EXPECT_EQ(answer->unit, QStringLiteral("000001"));
    // Two saves, one row: a second insert would make this 2.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表 WHERE 编号 = '000001' AND 车牌号 = :p "
                                   "AND 原保单号 = 'SY-OLD' AND 新保单号 = 'SY-NEW2' AND 备注 = '续保' AND 登记人 = 'zhang'"),
                    {kVehicle}),
              1);
    // Nine columns are joined into one string for a single comparison. In SQL, joining with NULL
    // gives NULL, so one column left empty turns the whole result into "<null>" and the test
    // fails. substr keeps the first ten characters, the day without its time.
    const QString archive = text(QStringLiteral(
        "SELECT 保险单号 || '|' || 保险公司 || '|' || 投保险种 || '|' || 交强险保单号 || '|' || 强保险保险公司 || '|' || "
        "substr(保险到期时间, 1, 10) || '|' || substr(强险到期时间, 1, 10) || '|' || 保险金额 || '|' || 强险保额 "
        "FROM table_车辆登记表 WHERE 车牌号码 = :p"), {kVehicle});
    EXPECT_EQ(archive, QStringLiteral("SY-NEW2|太平洋|车损险|JQ-NEW|人寿|2027-02-28|2027-03-01|3500.25|1100"));
    // The other vehicle keeps its (empty) policy.
    EXPECT_EQ(text(QStringLiteral("SELECT 保险单号 FROM table_车辆登记表 WHERE 车牌号码 = '鄂E11234'")), QStringLiteral("<null>"));
}

// The three refusals run in one form, each attempt mending the fault of the one before, so each
// message can be tied to the one field still missing. The tables are checked at the end for all of
// them together.
TEST_F(FormTest, RefusedSavesStoreNothing)
{
    runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        // No vehicle is picked, so the plate is the only thing missing from an otherwise complete
        // renewal.
        enterNewPolicy(f);
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("车牌号码'' 字段不能为空!"));
        EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::StopSign);

        // A plate of blanks only counts as empty and gives the same message as no plate at all.
        f.dw_master->SetItem(1, QStringLiteral("车牌号"), rt::Value(QStringLiteral("   ")));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("车牌号码'' 字段不能为空!"));

        // With a real plate in place the save gets as far as the number, which is now a single
        // blank.
        f.dw_master->SetItem(1, QStringLiteral("车牌号"), rt::Value(kVehicle));
        f.dw_master->SetItem(1, QStringLiteral("编号"), rt::Value(QStringLiteral(" ")));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("编号'' 字段不能为空!"));
        EXPECT_EQ(f.ii_save_result, -1);
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表")), 0);
    // The new policy was complete at every attempt, so an archive write made before the checks
    // would show here as SY-NEW.
    EXPECT_EQ(text(QStringLiteral("SELECT 保险单号 FROM table_车辆登记表 WHERE 车牌号码 = :p"), {kVehicle}), QStringLiteral("SY-OLD"));
}

// The save makes two writes, the renewal record and the vehicle's policy, and both must succeed or
// neither may stay. One form goes through two different failures and then a success with the same
// input.
TEST_F(FormTest, RenewalAndWriteBackLandTogetherOrNotAtAll)
{
    // The vehicle left the archive after it was picked: the renewal is not
    // stored either, and the clerk keeps the input.
    runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        pick(f, kVehicle);
        enterNewPolicy(f);
        // The form still holds the old plate, so the archive update matches no row. That is not an
        // error in SQL, yet the save has to treat it as a failure.
        exec(QStringLiteral("UPDATE table_车辆登记表 SET 车牌号码 = '鄂A99999' WHERE 车牌号码 = :p"), {kVehicle});
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, -1);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::StopSign);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表")), 0);
        EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("新保单号")), QStringLiteral("SY-NEW"));
        // The row must still count as modified after the failed save. If its changes were already
        // marked as stored, the next save would find nothing to insert.
        EXPECT_GT(f.dw_master->ModifiedCount(), 0);

        // The write-back fails in the database: both are rolled back.
        exec(QStringLiteral("UPDATE table_车辆登记表 SET 车牌号码 = :p WHERE 车牌号码 = '鄂A99999'"), {kVehicle});
        // The trigger aborts a statement that sets the policy number, so the archive update itself
        // fails. The count below then shows that the renewal record did not stay behind on its
        // own.
        exec(QStringLiteral("CREATE TRIGGER no_policy BEFORE UPDATE OF 保险单号 ON table_车辆登记表 "
                            "BEGIN SELECT RAISE(ABORT, 'archive locked'); END"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, -1);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("车辆档案的保险信息更新失败\n请检查输入是否正确!"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表")), 0);

        // Once the archive takes it, the same input saves.
        exec(QStringLiteral("DROP TRIGGER no_policy"));
        // Nothing is typed again; this save works only if the input and its modified state
        // survived both failures.
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, 1);
    });
    // Exactly one row, so the two failed attempts left none behind.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT 保险单号 FROM table_车辆登记表 WHERE 车牌号码 = :p"), {kVehicle}), QStringLiteral("SY-NEW"));
}

// The number shown when a form opens is provisional. If another record has taken it by the time of
// the save, the new record moves on to the next free one instead of being refused.
TEST_F(FormTest, TwoFormsStartedTogetherGetDistinctNumbers)
{
    runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("编号")), QStringLiteral("000001"));
        // Another clerk stores 000001 meanwhile.
        addRecord(QStringLiteral("000001"), QStringLiteral("鄂E11234"), QStringLiteral("赵六"), QStringLiteral("2026-03-01 08:00:00"));
        pick(f, kVehicle);
        enterNewPolicy(f);
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, 1);
        // 000001 was free at opening and is taken now, so the save picks 000002 and shows it in
        // the open form.
        EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("编号")), QStringLiteral("000002"));
    });
    // The plate is part of the condition, since the other clerk's row belongs to a different
    // vehicle.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表 WHERE 编号 = '000002' AND 车牌号 = :p"), {kVehicle}), 1);
}

// The two records belong to the same vehicle and differ in number and entry time, so a delete that
// went by plate would remove both and be noticed.
TEST_F(FormTest, ModShowDeletePrintAndAnswer)
{
    addRecord(QStringLiteral("000005"), kVehicle, QStringLiteral("王五"), QStringLiteral("2026-03-01 08:00:00"));
    addRecord(QStringLiteral("000006"), kVehicle, QStringLiteral("王五"), QStringLiteral("2026-03-01 09:00:00"));

    // SHOW: read-only, save and new disabled.
    auto answer = runForm(request(QStringLiteral("SHOW"), QStringLiteral("000005")), [&](Form& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        EXPECT_FALSE(f.cb_update->enabled());
        EXPECT_FALSE(f.cb_new->enabled());
        EXPECT_FALSE(f.cb_delete->enabled());
        EXPECT_EQ(f.dw_master->Describe(QStringLiteral("datawindow.readonly")).toLower(), QStringLiteral("yes"));
        f.cb_2->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(dialog_probe::opened, QStringList{QStringLiteral("w_printview")});
        EXPECT_EQ(dialog_probe::target, f.dw_print);
        EXPECT_EQ(dialog_probe::targetRows, 1);
    });
    // The clerk never pressed close in this form, and it still gives its answer.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("000005"));

    // MOD without a change commits but writes nothing back: the vehicle
    // keeps its current policy.
    runForm(request(QStringLiteral("MOD"), QStringLiteral("000006")), [&](Form& f) {
        EXPECT_TRUE(f.cb_update->enabled());
        EXPECT_FALSE(f.cb_new->enabled());
        // Nothing was edited, but the record does hold a new policy number, N-000006. Had the save
        // written it back, the archive check after this form would find that instead of SY-OLD.
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));

        // Delete (where the button is enabled): only this record goes.
        f.cb_delete->setEnabled(true);
        // The answer is queued before the click that asks the question. Button 2 declines and both
        // records stay; button 1 below confirms.
        rt::testing::answerNextMessageBox(2);
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表")), 2);
        rt::testing::answerNextMessageBox(1);
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        // The question appears twice, once for the declined and once for the confirmed delete, and
        // names the record being deleted.
        EXPECT_EQ(messageTexts().count(QStringLiteral("真的要删除这条 '000006 '吗?")), 2);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
    });
    EXPECT_EQ(text(QStringLiteral("SELECT 保险单号 FROM table_车辆登记表 WHERE 车牌号码 = :p"), {kVehicle}), QStringLiteral("SY-OLD"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表 WHERE 编号 = '000005'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表")), 1);

    // A form without a number answers "%".
    answer = runForm(request(QStringLiteral("SHOW"), QStringLiteral("999999")), [&](Form& f) {
        // No record has this number, so the form opens without a row and has no number to give;
        // the answer is "%" and not the 999999 that was asked for.
        EXPECT_EQ(f.dw_master->RowCount(), 0);
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("%"));
}

// A stored record keeps its own number at a save, and cannot take the
// number of another stored record.
TEST_F(FormTest, ModRefusesTheNumberOfAnotherRecord)
{
    addRecord(QStringLiteral("000005"), kVehicle, QStringLiteral("王五"), QStringLiteral("2026-03-01 08:00:00"));
    addRecord(QStringLiteral("000006"), kVehicle, QStringLiteral("王五"), QStringLiteral("2026-03-01 09:00:00"));
    runForm(request(QStringLiteral("MOD"), QStringLiteral("000006")), [&](Form& f) {
        // An ordinary edit comes first. It shows that the duplicate check does not count the
        // record's own stored number against it.
        enter(*f.dw_master, QStringLiteral("备注"), QStringLiteral("改过"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));

        // The number is shown only; it is set as the form would set it.
        ASSERT_EQ(f.dw_master->SetItem(1, QStringLiteral("编号"), rt::Value(QStringLiteral("000005"))), 1);
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, -1);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("编号 '000005 ' 已经存在，不能存盘!"));
        // Unlike a new record, which moves on to a free number, a stored one is refused and the
        // clashing number stays on screen.
        EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("编号")), QStringLiteral("000005")) << "the input stays";
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表 WHERE 编号 = '000005'")), 1);
    // Still found under 000006 with the remark of the first save, so the refused save changed
    // nothing in the table.
    EXPECT_EQ(text(QStringLiteral("SELECT 备注 FROM table_保险历史记录表 WHERE 编号 = '000006'")), QStringLiteral("改过"));
}

// Two rules are tested: a renewal touches only the policy it has data for, and only the latest
// renewal of that policy may change the archive. Three renewals alternate between the two
// policies, then two older ones are corrected.
TEST_F(FormTest, WriteBackTakesOnlyTheRenewedPolicyOfTheLatestRenewal)
{
    // Each column gets its own fallback, because a single NULL would otherwise make the whole
    // joined string NULL and hide the other three.
    auto archive = [&] {
        return text(QStringLiteral("SELECT coalesce(保险单号, '-') || '|' || coalesce(保险公司, '-') || '|' || "
                                   "coalesce(交强险保单号, '-') || '|' || coalesce(强保险保险公司, '-') "
                                   "FROM table_车辆登记表 WHERE 车牌号码 = :p"),
                    {kVehicle});
    };
    // Renewal 000001: the compulsory policy only; the commercial one stays.
    runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        pick(f, kVehicle);
        // Only compulsory columns are typed. The form fills both start times when it opens, so a
        // start time alone must not make the commercial policy count as renewed.
        enter(*f.dw_master, QStringLiteral("新强险单号"), QStringLiteral("JQ-A"));
        enter(*f.dw_master, QStringLiteral("新强险保险公司"), QStringLiteral("人寿"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, 1);
    });
    EXPECT_EQ(archive(), QStringLiteral("SY-OLD|人保|JQ-A|人寿"));
    // Renewal 000002: the commercial policy only; the compulsory one of
    // 000001 stays.
    runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        pick(f, kVehicle);
        enter(*f.dw_master, QStringLiteral("新保单号"), QStringLiteral("SY-B"));
        enter(*f.dw_master, QStringLiteral("新保险公司"), QStringLiteral("太平洋"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, 1);
    });
    // The commercial half is replaced, while JQ-A from the previous renewal stays. Writing the
    // empty compulsory columns too would have wiped it.
    EXPECT_EQ(archive(), QStringLiteral("SY-B|太平洋|JQ-A|人寿"));
    // Renewal 000003: the compulsory policy again.
    runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        pick(f, kVehicle);
        enter(*f.dw_master, QStringLiteral("新强险单号"), QStringLiteral("JQ-C"));
        enter(*f.dw_master, QStringLiteral("新强险保险公司"), QStringLiteral("平安"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, 1);
    });
    EXPECT_EQ(archive(), QStringLiteral("SY-B|太平洋|JQ-C|平安"));

    // Correcting the older compulsory renewal stores the record but leaves
    // the later policy in the archive.
    runForm(request(QStringLiteral("MOD"), QStringLiteral("000001")), [&](Form& f) {
        // Renewal 000003 is a later one of the same compulsory policy, so this change stays in the
        // record and the archive keeps JQ-C.
        enter(*f.dw_master, QStringLiteral("新强险单号"), QStringLiteral("JQ-A2"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, 1);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    });
    EXPECT_EQ(text(QStringLiteral("SELECT 新强险单号 FROM table_保险历史记录表 WHERE 编号 = '000001'")), QStringLiteral("JQ-A2"));
    EXPECT_EQ(archive(), QStringLiteral("SY-B|太平洋|JQ-C|平安"));
    // Correcting the latest commercial renewal does reach the archive.
    runForm(request(QStringLiteral("MOD"), QStringLiteral("000002")), [&](Form& f) {
        // 000002 is not the newest record, but 000003 renewed only the compulsory policy. What
        // counts as latest is decided for each policy separately, so this correction goes through.
        enter(*f.dw_master, QStringLiteral("新保单号"), QStringLiteral("SY-B2"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, 1);
    });
    EXPECT_EQ(archive(), QStringLiteral("SY-B2|太平洋|JQ-C|平安"));
}

// The renewal register on a server of the test alone, which it stops and
// starts again as the clerk works.
using ExpireServerAway = OnOwnServer<ExpireTest>;

// A renewal begun while the server is away opens without its number; its
// 保存 is refused while the server is still away, and the first 保存 once
// it is back stores it with its number and defaults, what the clerk picked
// and typed kept, and writes the new policy into the archive.
TEST_F(ExpireServerAway, ARenewalBegunWhileTheServerIsAwayTakesItsNumberAtTheSave)
{
    // Stopped before the form opens, so its first attempt to get a number and the time fails.
    ASSERT_TRUE(server.stop());
    rt::testing::clearMessages();
    const auto answer = runForm(request(QStringLiteral("ADD")), [&](Form& f) {
        // The opening must report the trouble. The messages were cleared just before, so these can
        // only come from opening the form.
        EXPECT_FALSE(rt::testing::shownMessages().empty());
        EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("编号")), QString());
        // The server is needed again here, because the picker lists the vehicles from the
        // database.
        ASSERT_TRUE(server.resume());
        pick(f, kVehicle);
        enterNewPolicy(f);
        enter(*f.dw_master, QStringLiteral("备注"), QStringLiteral("续保"));

        ASSERT_TRUE(server.stop());
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        // The whole list is compared: a refused save shows this one message and no further
        // database errors after it.
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("无法读取服务器时间，不能存盘!")}));
        EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("备注")), QStringLiteral("续保"));

        // Nothing is entered between the refused save and the next one, so what gets stored is the
        // input that was kept.
        ASSERT_TRUE(server.resume());
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        // The number and the registering user could not be set at opening; the save supplies them
        // without touching what was typed.
        EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("编号")), QStringLiteral("000001"));
        EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("登记人")), QStringLiteral("zhang"));
        EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("备注")), QStringLiteral("续保"));
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("000001"));
    // The entry time is checked as well, since it too was missing when the form opened.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_保险历史记录表 WHERE 编号 = '000001' AND 车牌号 = :p "
                                   "AND 原保单号 = 'SY-OLD' AND 备注 = '续保' AND 录入时间 IS NOT NULL"),
                    {kVehicle}),
              1);
    EXPECT_EQ(text(QStringLiteral("SELECT 保险单号 FROM table_车辆登记表 WHERE 车牌号码 = :p"), {kVehicle}),
              QStringLiteral("SY-NEW"));
}

} // namespace

// The printed sheet 保险到期处理 shows a renewal's remark whole, its lines
// one under the other inside its box, and the row under it follows.
TEST(ExpireSheet, TheRemarkPrintsWholeItsLinesOneUnderTheOther)
{
    // The sheet is judged by the text extracted from the finished PDF, which needs this external
    // tool.
    REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
    QFile f(QStringLiteral(":/expire/dw/dw_car_insurance_expire_print.dw"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString first = QStringLiteral("续保备注第一行：到期前一月联系车主"), second = QStringLiteral("续保备注第二行：车主已同意续保");
    // The phrase has 19 characters; seven copies make 133, cut to 127. It contains no line break,
    // so this remark has to be wrapped by the box itself, while the other brings its own break.
    const QString longest = QStringLiteral("车主要求续保商业险与交强险，保额不变，").repeated(7).left(127);
    QTemporaryDir dir;
    for (const QString& remark : {first + QLatin1Char('\n') + second, longest}) {
        SCOPED_TRACE(remark.toStdString());
        // A new store for each remark, so no row or layout carries over from the one before.
        rt::dw::DataStore ds;
        // The first pass reads the file to its end; without going back, the second would read an
        // empty definition.
        ASSERT_TRUE(f.seek(0));
        // Create answers with an error text, so an empty string means the definition was accepted.
        ASSERT_EQ(ds.Create(QString::fromUtf8(f.readAll())), QString());
        ASSERT_EQ(ds.InsertRow(0), 1);
        ASSERT_TRUE(testsupport::setTyped(ds, 1, QStringLiteral("备注"), remark));
        ASSERT_TRUE(testsupport::setTyped(ds, 1, QStringLiteral("登记人"), QStringLiteral("王会计")));
        rt::dw::Renderer r(ds);
        // Both passes write to the same name; each result is read before the next overwrites it,
        // and the temporary directory removes it at the end.
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        ASSERT_EQ(r.writePdf(pdf), 1);
        // value(0) gives an empty string when there is no page, so a blank result fails in the
        // check below instead of reading out of range.
        const QString page = officetest::pdfPages(pdf).value(0);
        // An empty answer means no problem was found. The registering person's name is passed
        // along as the text expected to follow the remark.
        EXPECT_EQ(testsupport::remarkProblem(page, remark, QStringLiteral("王会计")), "") << page.toStdString();
    }
}
