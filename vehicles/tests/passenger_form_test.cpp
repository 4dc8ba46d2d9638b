// The passenger vehicle form as a clerk uses it: adding, modifying,
// showing, deleting and printing a vehicle, the close question and the
// answer to the opener.
#include "entry_fixture.h"

#include "runtime/sql/failure.h"

#include "runtime/ui/keys.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

using vehicles::w_car_data_insert;

namespace {

// Runs the vehicle form through runForm, which opens it with a request, lets the test work in it
// and returns the answer that the opener receives. The request's event decides the mode: ADD
// starts a new record, MOD loads a stored vehicle by its plate, and SHOW loads one read-only.
// Saving goes through the required fields, the check for a plate already stored and then the
// database, and stops at the first refusal with the input kept. Closing or starting a new record
// over changes asks first, so a test that leaves changes behind queues an answer for that
// question. Messages pile up until they are cleared, which is why tests clear them before the step
// they check.
const QString kForm = QStringLiteral("w_car_data_insert");

class PassengerFormTest : public EntryTest {};

// Follows one vehicle from the empty form to the stored row, then takes its registration number
// apart.
TEST_F(PassengerFormTest, AddAVehicle)
{
    // Taken before the form opens and again after it closes; the time inside the number has to lie
    // between the two.
    const QDateTime before = gfunc->f_get_sysdatetime();
    QString number;
    const auto answer = runForm<w_car_data_insert>(kForm, request(QStringLiteral("ADD")), [&](w_car_data_insert& f) {
        EXPECT_EQ(f.title(), QStringLiteral("车辆信息设置"));
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        // Kept from the untouched form and compared with the stored row later: the save must keep
        // the number that the clerk has seen.
        number = item(*f.dw_master, QStringLiteral("登记编号"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车辆状态")), QStringLiteral("可用"));

        // The three required fields, in their order.
        rt::testing::clearMessages();
        // Each save stops at the first required field that is empty. With nothing entered it names
        // the plate, after the plate is entered the line, and after the line the unit, so three
        // saves give three messages.
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        enter(*f.dw_master, QStringLiteral("车牌号码"), QStringLiteral("鄂A12345"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        enter(*f.dw_master, QStringLiteral("所属路线"), QStringLiteral("L01"));
        // The name is filled in from the line's code as soon as that is entered, without a save.
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("路线名称")), QStringLiteral("武汉至襄阳"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("车牌号码'' 字段不能为空!"),
                                               QStringLiteral("所属路线'' 字段不能为空!"),
                                               QStringLiteral("车属单位'' 字段不能为空!")}));
        for (const auto& m : rt::testing::shownMessages())
            EXPECT_EQ(m.title, QStringLiteral("正在存盘..."));
        // None of the three refused saves may leave a partial record.
        EXPECT_EQ(storedCount(QStringLiteral("鄂A12345")), 0);

        enter(*f.dw_master, QStringLiteral("车属单位"), QStringLiteral("宜昌客运站"));
        enter(*f.dw_master, QStringLiteral("座位数量"), QStringLiteral("45"));
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
        // The form keeps the stored vehicle.
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车牌号码")), QStringLiteral("鄂A12345"));
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    const QDateTime after = gfunc->f_get_sysdatetime();

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("宜昌客运站"));
    EXPECT_EQ(storedCount(QStringLiteral("鄂A12345")), 1);
    EXPECT_EQ(storedText(QStringLiteral("登记编号"), QStringLiteral("鄂A12345")), number);
    EXPECT_EQ(storedText(QStringLiteral("车辆状态"), QStringLiteral("鄂A12345")), QStringLiteral("可用"));
    EXPECT_EQ(storedText(QStringLiteral("路线名称"), QStringLiteral("鄂A12345")), QStringLiteral("武汉至襄阳"));
    // The seat count was entered as text and reads back as the same number.
    EXPECT_EQ(storedText(QStringLiteral("座位数量"), QStringLiteral("鄂A12345")), QStringLiteral("45"));

    // "CL", the server's time as yymmddhhmmss, and a draw of 1 to 9999
    // written with at least two digits.
    const auto m = QRegularExpression(QStringLiteral("^CL(\\d{12})(\\d{2,4})$")).match(number);
    ASSERT_TRUE(m.hasMatch()) << number.toStdString();
    // The number holds a year of two digits, so the century is put in front before it is parsed.
    const QDateTime stamped = QDateTime::fromString(QStringLiteral("20") + m.captured(1), QStringLiteral("yyyyMMddHHmmss"));
    // The number drops parts of a second: a form opened at 30.8 seconds is stamped 30, earlier
    // than the time taken before it. One second of slack on each side allows for that.
    EXPECT_GE(stamped, before.addSecs(-1));
    EXPECT_LE(stamped, after.addSecs(1));
    const int draw = m.captured(2).toInt();
    EXPECT_GE(draw, 1);
    EXPECT_LE(draw, 9999);
    // More than two digits are right only from 100 on. This admits 07, 99 and 100, and rejects a
    // draw of 7 padded to 007.
    EXPECT_EQ(m.captured(2).size() > 2, draw >= 100);
}

// A new record: its plate, line and unit filled, saved.
void fillNewVehicle(w_car_data_insert& f, const QString& plate, const QString& unit = QStringLiteral("宜昌客运站"))
{
    // Enters the three values that a save requires and stops there; the caller triggers the save.
    // A test can therefore use it for records that are to be refused as well.
    EntryTest::enter(*f.dw_master, QStringLiteral("车牌号码"), plate);
    EntryTest::enter(*f.dw_master, QStringLiteral("所属路线"), QStringLiteral("L01"));
    EntryTest::enter(*f.dw_master, QStringLiteral("车属单位"), unit);
}

// Uses the mouse and the keyboard on the field itself, where the other tests put values in through
// enter.
TEST_F(PassengerFormTest, ThePlateIsTypedIntoItsField)
{
    runForm<w_car_data_insert>(kForm, request(QStringLiteral("ADD")), [&](w_car_data_insert& f) {
        // Lets the form finish its pending layout before a position on it is asked for.
        flush();
        const QRect plate = f.dw_master->itemRect(1, QStringLiteral("车牌号码"));
        ASSERT_FALSE(plate.isEmpty());
        QTest::mouseClick(f.dw_master->viewport(), Qt::LeftButton, {}, plate.center());
        // The click must have made the plate the current column, since the editor used next
        // belongs to the current column.
        ASSERT_EQ(f.dw_master->GetColumnName(), QStringLiteral("车牌号码"));
        ASSERT_NE(f.dw_master->editor(), nullptr);
        typeInto(f.dw_master->editor(), QStringLiteral("鄂A66666"));
        // Leaving the field with Tab hands the typed text to the record; until then it is only in
        // the editor.
        QTest::keyClick(f.dw_master->editor(), Qt::Key_Tab);
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车牌号码")), QStringLiteral("鄂A66666"));
    });
}

TEST_F(PassengerFormTest, ModifyThenShowAVehicle)
{
    // The row's id is read now and compared after the save, which tells an updated row from one
    // deleted and inserted again.
    const long long id = count(QStringLiteral("SELECT id FROM table_车辆登记表 WHERE 车牌号码 = '鄂A10002'"));
    auto answer = runForm<w_car_data_insert>(kForm, request(QStringLiteral("MOD"), QStringLiteral("鄂A10002")),
                                             [&](w_car_data_insert& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车主姓名")), QStringLiteral("李四"));
        EXPECT_TRUE(f.cb_update->enabled());
        // New and delete belong to the ADD mode; a vehicle opened to be modified can be saved,
        // printed and closed.
        EXPECT_FALSE(f.cb_new->enabled());
        EXPECT_FALSE(f.cb_delete->enabled());
        EXPECT_TRUE(f.cb_2->enabled());
        EXPECT_TRUE(f.cb_close->enabled());

        rt::testing::clearMessages();
        // Nothing has been entered yet, so the save refuses with a message of its own instead of
        // reporting success.
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据没有修改，无法保存"));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示"));

        enter(*f.dw_master, QStringLiteral("厂牌类型"), QStringLiteral("宇通"));
        // The line is given along with the changed brand, because a save refuses a record without
        // a line.
        enter(*f.dw_master, QStringLiteral("所属路线"), QStringLiteral("L01"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("厂牌类型")), QStringLiteral("宇通"));
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("武汉运输公司"));
    EXPECT_EQ(storedCount(QStringLiteral("鄂A10002")), 1);
    // Still the same row, with the new brand in it and, as checked last, the owner it had before.
    EXPECT_EQ(count(QStringLiteral("SELECT id FROM table_车辆登记表 WHERE 车牌号码 = '鄂A10002'")), id);
    EXPECT_EQ(storedText(QStringLiteral("厂牌类型"), QStringLiteral("鄂A10002")), QStringLiteral("宇通"));
    EXPECT_EQ(storedText(QStringLiteral("车主姓名"), QStringLiteral("鄂A10002")), QStringLiteral("李四"));

    answer = runForm<w_car_data_insert>(kForm, request(QStringLiteral("SHOW"), QStringLiteral("鄂A10002")),
                                        [&](w_car_data_insert& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("厂牌类型")), QStringLiteral("宇通"));
        EXPECT_FALSE(f.cb_update->enabled());
        EXPECT_FALSE(f.cb_new->enabled());
        EXPECT_FALSE(f.cb_delete->enabled());
        EXPECT_TRUE(f.cb_2->enabled());
        EXPECT_TRUE(f.cb_close->enabled());
        EXPECT_EQ(f.dw_master->Describe(QStringLiteral("datawindow.readonly")), QStringLiteral("yes"));
        // In a read-only form even a column that was editable before cannot be entered: SetColumn
        // answers -1.
        EXPECT_EQ(f.dw_master->SetColumn(QStringLiteral("厂牌类型")), -1);
        // Nothing can change it: a double-click on the photo label asks for no file.
        bool asked = false;
        base::setFileOpenChooser([&](const base::FileOpenRequest&) {
            asked = true;
            return QStringLiteral("/tmp/x.jpg");
        });
        // Calls what a double-click on the photo label leads to; 0 means that nothing was chosen.
        EXPECT_EQ(f.wf_choose_photo(1, QStringLiteral("t_16")), 0);
        EXPECT_FALSE(asked);
        rt::testing::clearMessages();
        rt::Close(&f);
        // A form that was only shown has no changes, so closing it raises no question.
        EXPECT_TRUE(rt::testing::shownMessages().empty());
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("武汉运输公司"));
}

// A plate that no record has: an empty form, whose save does nothing.
TEST_F(PassengerFormTest, AnUnknownPlateShowsAnEmptyForm)
{
    const auto answer = runForm<w_car_data_insert>(kForm, request(QStringLiteral("MOD"), QStringLiteral("鄂Z99999")),
                                                   [&](w_car_data_insert& f) {
        // Zero rows, not one empty row as for a new record; the buttons below must cope with a
        // form that has no current record.
        EXPECT_EQ(f.dw_master->RowCount(), 0);
        rt::testing::clearMessages();
        // Save, delete and print in turn. None of them may show a message, and print may not open
        // the preview for a form without a record.
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        f.cb_2->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_TRUE(rt::testing::shownMessages().empty());
        EXPECT_FALSE(w_printview_probe::opened);
    });
    ASSERT_TRUE(answer.has_value());
    // The opener still gets an answer, but without a unit in it.
    EXPECT_EQ(answer->unit, QString());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表")), 4);
}

// Stores a vehicle of its own first, so that the fixture's four stay and can be counted
// afterwards.
TEST_F(PassengerFormTest, DeleteAStoredVehicleAfterTheQuestion)
{
    runForm<w_car_data_insert>(kForm, request(QStringLiteral("ADD")), [&](w_car_data_insert& f) {
        fillNewVehicle(f, QStringLiteral("鄂A12345"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        // The delete is meaningful only for a stored record, so the test stops here if the save
        // failed.
        ASSERT_EQ(storedCount(QStringLiteral("鄂A12345")), 1);
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);   // No
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        // One message, the question alone: after No the form neither deletes nor reports anything.
        ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
        const auto question = rt::testing::shownMessages().front();
        EXPECT_EQ(question.title, QStringLiteral("删除确认..."));
        // The blank before the closing quote belongs to the text and has to be matched.
        EXPECT_EQ(question.text, QStringLiteral("真的要删除这条 '鄂A12345 '吗?"));
        EXPECT_EQ(question.icon, rt::Icon::Question);
        EXPECT_EQ(question.buttons, rt::Buttons::YesNo);
        EXPECT_EQ(storedCount(QStringLiteral("鄂A12345")), 1);

        rt::testing::answerNextMessageBox(1);   // Yes
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示"));
        EXPECT_EQ(storedCount(QStringLiteral("鄂A12345")), 0);
        // Four vehicles, one added and one deleted, make four again.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表")), 4);

        // Then a new empty record with a number.
        flush();
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车牌号码")), QString());
        // The new record has its number already, just as after opening with ADD.
        EXPECT_FALSE(item(*f.dw_master, QStringLiteral("登记编号")).isEmpty());
    });
}

// A vehicle that dispatch slips still name stays, with the count in the
// refusal and no question asked; once its slips are gone it can go.
TEST_F(PassengerFormTest, AVehicleNamedByDispatchSlipsIsNotDeleted)
{
    const QString plate = QStringLiteral("鄂A12345");
    runForm<w_car_data_insert>(kForm, request(QStringLiteral("ADD")), [&](w_car_data_insert& f) {
        fillNewVehicle(f, plate);
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        ASSERT_EQ(storedCount(plate), 1);
        // Two slips name the plate; the value is given once and used in both rows. The refusal
        // below has to count both.
        exec(QStringLiteral("INSERT INTO kivu_car_Vehicle_management (yw_code, cp) VALUES ('CC2403090001', :p), "
                            "('CC2403090002', :p)"),
             {plate});
        rt::testing::clearMessages();
        // If the form did ask, this Yes would let the delete through, and the checks on the
        // messages and the stored vehicle would fail.
        rt::testing::answerNextMessageBox(1);   // a Yes that must not be asked for
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("车辆 '鄂A12345' 还有出车单 2 条，不能删除!")});
        EXPECT_EQ(storedCount(plate), 1);
        exec(QStringLiteral("DELETE FROM kivu_car_Vehicle_management WHERE cp = :p"), {plate});
        // Takes back the Yes that was not used, so that the one queued next is the only answer
        // waiting.
        rt::testing::reset();
        rt::testing::answerNextMessageBox(1);   // Yes
        // The same form, without being opened again, now deletes the vehicle: the slips are
        // counted anew at each press.
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
        EXPECT_EQ(storedCount(plate), 0);
    });
}

// Typing a stored vehicle's plate into a new record and pressing 删除
// deletes nothing: only the stored record on the form can be deleted.
TEST_F(PassengerFormTest, AnUnsavedRecordHasNothingToDelete)
{
    runForm<w_car_data_insert>(kForm, request(QStringLiteral("ADD")), [&](w_car_data_insert& f) {
        rt::testing::clearMessages();
        // Without a plate the form refuses at once, before it looks at whether the record was
        // stored.
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("车牌号码为空不能删除")});

        // This plate exists in the database. A delete that went by the plate on the form alone
        // would remove the fixture's vehicle.
        enter(*f.dw_master, QStringLiteral("车牌号码"), QStringLiteral("鄂A10001"));
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);   // a Yes that must not be asked for
        f.cb_delete->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("这条记录还没有存盘，没有可删除的数据")});
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车牌号码")), QStringLiteral("鄂A10001"));
        // Clears the unused Yes; left in place it would answer the close question and try to save
        // the record.
        rt::testing::reset();
        rt::testing::answerNextMessageBox(2);   // the close question: No
    });
    EXPECT_EQ(storedCount(QStringLiteral("鄂A10001")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表")), 4);
}

// Checks the plate against the stored vehicles for a new record first, then for one being
// modified.
TEST_F(PassengerFormTest, ASecondVehicleWithAStoredPlateIsRefused)
{
    runForm<w_car_data_insert>(kForm, request(QStringLiteral("ADD")), [&](w_car_data_insert& f) {
        fillNewVehicle(f, QStringLiteral("鄂A10001"));
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("车牌号码 '鄂A10001' 已经登记，不能重复登记!")});
        // The save leaves its outcome here; -1 stands for a refusal, beside the message that the
        // clerk sees.
        EXPECT_EQ(f.ii_save_result, -1);
        // The input stays for the clerk to correct.
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车牌号码")), QStringLiteral("鄂A10001"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("所属路线")), QStringLiteral("L01"));
        // Correcting the plate alone is enough for the next save, which shows that the line and
        // the unit entered before are still in the record.
        enter(*f.dw_master, QStringLiteral("车牌号码"), QStringLiteral("鄂A10009"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    });
    EXPECT_EQ(storedCount(QStringLiteral("鄂A10001")), 1);
    EXPECT_EQ(storedCount(QStringLiteral("鄂A10009")), 1);

    // A stored vehicle keeps its own plate, and may not take another's.
    runForm<w_car_data_insert>(kForm, request(QStringLiteral("MOD"), QStringLiteral("鄂A10002")),
                               [&](w_car_data_insert& f) {
        // Changes something other than the plate. The check finds this plate in the table, but in
        // the record's own row, and that must not count as taken.
        enter(*f.dw_master, QStringLiteral("所属路线"), QStringLiteral("L01"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        enter(*f.dw_master, QStringLiteral("车牌号码"), QStringLiteral("鄂F20003"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        // The plate of a different stored vehicle is refused with the same message as for a new
        // record.
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("车牌号码 '鄂F20003' 已经登记，不能重复登记!"));
        // The refused plate is still on the form as a change, so closing asks; without an answer
        // queued the test would not control what happens.
        rt::testing::answerNextMessageBox(2);   // the close question: No
    });
    // Both plates are still there once, so the refused change reached neither vehicle.
    EXPECT_EQ(storedCount(QStringLiteral("鄂A10002")), 1);
    EXPECT_EQ(storedCount(QStringLiteral("鄂F20003")), 1);
}

// Another workstation stores the plate between the check and the save:
// the unique index refuses the record, the save rolls back and says so,
// and the form keeps the input.
TEST_F(PassengerFormTest, TheUniqueIndexRefusesAPlateStoredMeanwhile)
{
    runForm<w_car_data_insert>(kForm, request(QStringLiteral("ADD")), [&](w_car_data_insert& f) {
        fillNewVehicle(f, QStringLiteral("鄂A77777"));
        // The updatestart event comes after the form's own check for the plate and before its row
        // is written, which is just the gap to be tested. At the check the plate is still free.
        f.dw_master->on(QStringLiteral("updatestart"), [] {
            // Runs on the same connection as the form's save and so belongs to the same
            // transaction; a rollback of the save takes this row with it.
            rt::sqlca.Execute(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码) VALUES ('CLX', '鄂A77777')"));
        });
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.ii_save_result, -1);
        // One message, with the cause in the clerk's words: the value is
        // stored already (the input itself was fine).
        const QStringList shown = messageTexts();
        ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
        // The text is the one kept for duplicates in general, not the form's message for a plate
        // that its own check has found.
        EXPECT_EQ(rt::testing::lastMessage().text, rt::sql::failureText(rt::sql::Failure::Duplicate));
        // The database's own wording must not reach the clerk.
        EXPECT_FALSE(shown[0].contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive)) << shown[0].toStdString();
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车牌号码")), QStringLiteral("鄂A77777"));
        // The record still counts as changed, so it can be corrected and saved again, and closing
        // asks about it.
        EXPECT_TRUE(f.wf_has_changes());
        rt::testing::answerNextMessageBox(2);   // the close question: No
    });
    // None at all, rather than one: the row put in by the handler was rolled back together with
    // the form's.
    EXPECT_EQ(storedCount(QStringLiteral("鄂A77777")), 0);
}

// Goes through the three answers, each with the outcome that matters to it: Cancel, No, Yes with a
// save that fails, and Yes with one that succeeds.
TEST_F(PassengerFormTest, TheCloseQuestion)
{
    // A just-started new record counts as a change: Esc asks; Cancel keeps
    // the form, No closes it and stores nothing.
    auto answer = runForm<w_car_data_insert>(kForm, request(QStringLiteral("ADD"), {}, QStringLiteral("宜昌客运站")),
                                             [&](w_car_data_insert& f) {
        // The unit of the request is already in the new record, which is why the answer at the end
        // can name it.
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车属单位")), QStringLiteral("宜昌客运站"));
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(3);   // Cancel
        rt::testing::pressKey(f, rt::Key::Escape);
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("保存所做的改变吗?")});
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在关闭..."));
        // Cancel must leave the very same form open; the second Esc below has to ask again.
        EXPECT_TRUE(f.isOpen());
        rt::testing::answerNextMessageBox(2);   // No
        rt::testing::pressKey(f, rt::Key::Escape);
        EXPECT_FALSE(f.isOpen());
    });
    // No row was stored for this unit, which had no vehicles to begin with.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车属单位 = '宜昌客运站'")), 0);
    ASSERT_TRUE(answer.has_value());
    // The answer is taken from the record on the form, so it names the unit even though nothing
    // was saved.
    EXPECT_EQ(answer->unit, QStringLiteral("宜昌客运站"));

    // Yes when the save is refused keeps the form open with the input;
    // Cancel keeps it open; No closes it without saving.
    answer = runForm<w_car_data_insert>(kForm, request(QStringLiteral("ADD")), [&](w_car_data_insert& f) {
        enter(*f.dw_master, QStringLiteral("车牌号码"), QStringLiteral("鄂A12345"));
        rt::testing::clearMessages();
        // Yes leads to a save, and with only a plate entered that save stops at the missing line.
        rt::testing::answerNextMessageBox(1);
        // Close answers -1 when the form stays open and 1 when it has closed.
        EXPECT_EQ(rt::Close(&f), -1);
        // The question first, then the reason for the refused save; the form may not close over
        // that second message.
        ASSERT_EQ(rt::testing::shownMessages().size(), 2u);
        const auto question = rt::testing::shownMessages()[0];
        EXPECT_EQ(question.title, QStringLiteral("正在关闭..."));
        EXPECT_EQ(question.text, QStringLiteral("保存所做的改变吗?"));
        EXPECT_EQ(question.buttons, rt::Buttons::YesNoCancel);
        // The third button, Cancel, is the default, so pressing Return by habit keeps the form and
        // its input.
        EXPECT_EQ(question.defaultButton, 3);
        EXPECT_EQ(rt::testing::shownMessages()[1].text, QStringLiteral("所属路线'' 字段不能为空!"));
        EXPECT_TRUE(f.isOpen());
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车牌号码")), QStringLiteral("鄂A12345"));

        rt::testing::answerNextMessageBox(3);
        EXPECT_EQ(rt::Close(&f), -1);
        EXPECT_TRUE(f.isOpen());

        rt::testing::answerNextMessageBox(2);
        // After two refused closings the form still closes on No.
        EXPECT_EQ(rt::Close(&f), 1);
    });
    EXPECT_EQ(storedCount(QStringLiteral("鄂A12345")), 0);

    // Yes with a complete record saves it and closes.
    answer = runForm<w_car_data_insert>(kForm, request(QStringLiteral("ADD")), [&](w_car_data_insert& f) {
        fillNewVehicle(f, QStringLiteral("鄂A12345"), QStringLiteral("武汉运输公司"));
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        EXPECT_EQ(rt::Close(&f), 1);
        // Saving from the close question reports success in the same way as the save button, and
        // no further question follows.
        EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("保存所做的改变吗?"), QStringLiteral("存盘成功!")}));
    });
    EXPECT_EQ(storedCount(QStringLiteral("鄂A12345")), 1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("武汉运输公司"));
}

// The opener gets the unit of the record on the form whichever way the
// form is closed.
TEST_F(PassengerFormTest, TheAnswerReachesTheOpenerHoweverTheFormCloses)
{
    // The last entry does nothing: the form is then still open when the test's part ends, and is
    // closed for it.
    const std::function<void(w_car_data_insert&)> closes[] = {
        [](w_car_data_insert& f) { f.cb_close->TriggerEvent(QStringLiteral("clicked")); },
        [](w_car_data_insert& f) { rt::Close(&f); },                       // the close box
        [](w_car_data_insert& f) { rt::testing::pressKey(f, rt::Key::Escape); },
        [](w_car_data_insert&) {},                                          // closed by the runtime
    };
    for (const auto& close : closes) {
        bool closed = false;
        const auto answer = runForm<w_car_data_insert>(kForm, request(QStringLiteral("SHOW"), QStringLiteral("鄂F20003")),
                                                       [&](w_car_data_insert& f) {
            // Connected before the form is closed, so that closing it at once, as the first three
            // ways do, is not missed.
            QObject::connect(&f, &rt::Window::windowClosed, [&] { closed = true; });
            close(f);
        });
        // Looked at after runForm has returned, because in the last way the form closes only then.
        EXPECT_TRUE(closed);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->unit, QStringLiteral("襄阳货运分公司"));
    }
}

// Without the server's time no number can be made: the form says why and
// stores nothing until the number can be made.
TEST_F(PassengerFormTest, NoNumberWithoutTheServerTime)
{
    // Must happen before the form opens, since a new record asks for its number on opening.
    gfunc = nullptr;
    runForm<w_car_data_insert>(kForm, request(QStringLiteral("ADD")), [&](w_car_data_insert& f) {
        // The message is there as soon as the form is; the record is started all the same, with
        // its number left empty.
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("无法读取服务器时间，不能生成单号!"));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("登记编号")), QString());
        fillNewVehicle(f, QStringLiteral("鄂A12345"));
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        // The save tries again to make the number and stops when it cannot, although every
        // required field is filled. One message is shown, the cause, and not a complaint about a
        // field.
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("无法读取服务器时间，不能生成单号!")});
        EXPECT_EQ(storedCount(QStringLiteral("鄂A12345")), 0);

        // Gives the time back while the form is open. The next save makes the missing number
        // itself, so the clerk need not start over.
        gfunc = &func;
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    });
    // The stored row has a number of the usual kind, not the empty one that the form showed at
    // first.
    EXPECT_TRUE(storedText(QStringLiteral("登记编号"), QStringLiteral("鄂A12345")).startsWith(QStringLiteral("CL")));
}

// 新增 starts the next record; typed input is not dropped without asking.
TEST_F(PassengerFormTest, NewRecordAsksBeforeDroppingInput)
{
    // Presses the new button four times in one form, with the answers No, Cancel, Yes and No.
    runForm<w_car_data_insert>(kForm, request(QStringLiteral("ADD")), [&](w_car_data_insert& f) {
        // Even untouched, the new record is a change: 新增 asks first.
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);   // No
        f.cb_new->TriggerEvent(QStringLiteral("clicked"));
        // One question and nothing else: after No the next record is started without a save and
        // without its messages.
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("保存所做的改变吗?")});

        enter(*f.dw_master, QStringLiteral("车牌号码"), QStringLiteral("鄂A12345"));
        rt::testing::answerNextMessageBox(3);   // Cancel
        f.cb_new->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("保存所做的改变吗?"));
        // Cancel keeps the record that was being entered, so the typed plate is still there.
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车牌号码")), QStringLiteral("鄂A12345"));

        // Yes means to save first and go on only if that succeeds. The save stops at the empty
        // line, so the new record is not started and the plate stays.
        rt::testing::answerNextMessageBox(1);   // Yes, but the line is missing
        f.cb_new->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("所属路线'' 字段不能为空!"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车牌号码")), QStringLiteral("鄂A12345"));

        rt::testing::answerNextMessageBox(2);   // No
        f.cb_new->TriggerEvent(QStringLiteral("clicked"));
        // Now the input is dropped: the plate is empty, while the number checked next shows that a
        // fresh record has taken its place.
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车牌号码")), QString());
        EXPECT_FALSE(item(*f.dw_master, QStringLiteral("登记编号")).isEmpty());
    });
    EXPECT_EQ(storedCount(QStringLiteral("鄂A12345")), 0);
}

TEST_F(PassengerFormTest, PrintShowsTheStoredRecord)
{
    runForm<w_car_data_insert>(kForm, request(QStringLiteral("MOD"), QStringLiteral("鄂A10001")),
                               [&](w_car_data_insert& f) {
        // In this form cb_2 is the print button.
        f.cb_2->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_TRUE(w_printview_probe::opened);
        // The preview works with a print layout of its own, not with the object that the form
        // shows.
        EXPECT_EQ(w_printview_probe::dataObject, QStringLiteral("dw_car_data_print"));
        // One plate, although four vehicles are stored: just the record on the form is printed.
        EXPECT_EQ(w_printview_probe::plates, QStringList{QStringLiteral("鄂A10001")});
    });
}

TEST_F(PassengerFormTest, TheLineNameFollowsTheLine)
{
    // The fixture has the line L01; a second one is needed to see the name change from one to the
    // other.
    exec(QStringLiteral("INSERT INTO kivu_transit_line_main (yw_code, line_name, line) VALUES ('000002', '武汉至宜昌', 'L02')"));
    runForm<w_car_data_insert>(kForm, request(QStringLiteral("ADD")), [&](w_car_data_insert& f) {
        enter(*f.dw_master, QStringLiteral("所属路线"), QStringLiteral("L02"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("路线名称")), QStringLiteral("武汉至宜昌"));
        // Going back to the first line must replace the name, not keep the one filled in before.
        enter(*f.dw_master, QStringLiteral("所属路线"), QStringLiteral("L01"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("路线名称")), QStringLiteral("武汉至襄阳"));
        // A line that is no longer kept has no name.
        exec(QStringLiteral("DELETE FROM kivu_transit_line_main WHERE line = 'L02'"));
        // Called directly with the code of the line just deleted, as if it had been entered. The
        // name must become empty, since the old one would describe a different line.
        f.wf_line_changed(QStringLiteral("L02"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("路线名称")), QString());
        // The entered line is a change, so the form asks when it is closed at the end; this is the
        // No for it.
        rt::testing::answerNextMessageBox(2);
    });
}

} // namespace

namespace {

// The line field stands at the form's right edge: its list of lines drops
// leftwards and stays inside the form, on the small screen as on the large.
TEST_F(PassengerFormTest, TheLineListDropsInsideTheForm)
{
    for (const QSize screen : {QSize(1024, 768), QSize(1600, 1000)}) {
        SCOPED_TRACE(::testing::Message() << screen.width() << "x" << screen.height());
        // Set before the form is opened, so that the form is laid out for this screen.
        rt::testing::setScreenSize(screen.width(), screen.height());
        runForm<w_car_data_insert>(kForm, request(QStringLiteral("ADD")), [&](w_car_data_insert& f) {
            // The editor exists for the current column, so the line has to be made current first.
            ASSERT_EQ(f.dw_master->SetColumn(QStringLiteral("所属路线")), 1);
            QWidget* field = f.dw_master->editor();
            ASSERT_NE(field, nullptr);
            // F4 opens the list of the field from the keyboard.
            QTest::keyClick(field, Qt::Key_F4);
            QWidget* list = f.dw_master->widget()->findChild<QWidget*>(QStringLiteral("dw_dropdown"));
            ASSERT_TRUE(list && list->isVisible());
            QWidget* form = f.dw_master->widget()->window();
            // Form, field and list are compared in screen coordinates. The list is a window of its
            // own, whose geometry is given in them already, while the other two have to be mapped.
            const QRect room(form->mapToGlobal(QPoint(0, 0)), form->size());
            const QRect cell(field->mapToGlobal(QPoint(0, 0)), field->size());
            // Checked before the list: if the field itself passed the edge, the position of the
            // list would say nothing.
            EXPECT_TRUE(room.contains(cell)) << "the field passes the form's edge";
            EXPECT_TRUE(room.contains(list->geometry())) << "the list passes the form's edge";
            // QRect's bottom() is the last row of pixels inside. A field from 100 with a height of
            // 20 ends at 119, so the list begins at 120, touching the field without covering it.
            EXPECT_EQ(list->geometry().top(), cell.bottom() + 1);
            // Sent to the list, so that the list is shut before the form is closed.
            QTest::keyClick(list, Qt::Key_Escape);
        });
        // Puts the screen back after each pass, so that the tests that follow do not run at this
        // size.
        rt::testing::resetScreenSize();
    }
}

} // namespace
