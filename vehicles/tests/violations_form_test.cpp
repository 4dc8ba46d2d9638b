// The violation entry form as the clerk uses it: a new record, its save
// checks, dates taken from the pickers, modifying and showing a record, and
// the answer to the list.
#include "violations_fixture.h"

#include "realinput.h"
#include "runtime/datetime.h"
#include "runtime/ui/controls.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using vehicles::w_car_illegal_register_add;

// Opens an empty request with ADD and checks what the form fills in before the clerk touches it:
// number, operator, dates, title and the state of the buttons. The later tests rely on these
// starting values, above all on yw_code, which they read from the form to find the stored row.
TEST_F(ViolationsTest, NewRecordStartsWithNumberServerTimeAndOperator)
{
    violation(requestNo(QStringLiteral("ADD")), [&](w_car_illegal_register_add& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        // The pattern accepts WZ and 14 to 16 digits. The key WZ24030110300012 fits: 240301103000
        // fills the twelve and 12 is left for the tail.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^WZ\\d{12}\\d{2,4}$"))
                        .match(item(*f.dw_master, QStringLiteral("yw_code")))
                        .hasMatch())
            << item(*f.dw_master, QStringLiteral("yw_code")).toStdString();
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("human")), QStringLiteral("op01"));
        EXPECT_TRUE(f.dw_master->GetItemDateTime(1, QStringLiteral("yw_date")).isValid());
        // The violation date shows a day: it starts as the server's day.
        EXPECT_EQ(f.dw_master->GetItemDateTime(1, QStringLiteral("illegal_date")),
                  QDateTime(f.dw_master->GetItemDateTime(1, QStringLiteral("yw_date")).date(), QTime(0, 0)));
        EXPECT_FALSE(f.cb_delete->enabled());
        EXPECT_TRUE(f.uo_dates->visible());
        EXPECT_TRUE(f.uo_datee->visible());
        EXPECT_EQ(f.title(), QStringLiteral("违章记录"));
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
}

// Walks one record through two refusals, a successful save and a save with nothing to do. The
// required fields are checked one at a time, the violation item before the plate, and the first
// blank one ends the attempt, so the clerk sees one message per click.
TEST_F(ViolationsTest, SaveChecksRequiredFieldsInOrderThenStores)
{
    violation(requestNo(QStringLiteral("ADD")), [&](w_car_illegal_register_add& f) {
        // Read before the first save, as this number is the key for looking up the stored row
        // later.
        const QString code = item(*f.dw_master, QStringLiteral("yw_code"));
        // Both blank: only the violation item is named.
        save(f);
        ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("违章项目'' 字段不能为空!"));
        EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::StopSign);
        enter(*f.dw_master, QStringLiteral("illegalproject"), QStringLiteral("闯红灯"));
        // Three spaces are not an empty string, yet the form must refuse them as a blank plate.
        enter(*f.dw_master, QStringLiteral("cp"), QStringLiteral("   "));
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("车牌号码'' 字段不能为空!"));
        // Neither refusal may leave a row behind; the check on required fields comes before
        // anything is written.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Illegal_register")), 0);
        enter(*f.dw_master, QStringLiteral("cp"), QStringLiteral("鄂A10001"));
        // The clerk puts the collection date into its picker.
        f.uo_datee->of_setvalue(QDateTime(QDate(2024, 3, 9), QTime(15, 45)));
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(stored(QStringLiteral("illegalproject"), code), QStringLiteral("闯红灯"));
        EXPECT_EQ(stored(QStringLiteral("human"), code), QStringLiteral("op01"));
        EXPECT_TRUE(stored(QStringLiteral("takedate"), code).startsWith(QStringLiteral("2024-03-09 00:00")))
            << stored(QStringLiteral("takedate"), code).toStdString();
        // The violation date keeps the server's day, which its picker shows.
        EXPECT_EQ(f.dw_master->GetItemDateTime(1, QStringLiteral("illegal_date")),
                  QDateTime(f.dw_master->GetItemDateTime(1, QStringLiteral("yw_date")).date(), QTime(0, 0)));
        EXPECT_FALSE(stored(QStringLiteral("illegal_date"), code).isEmpty());
        // Saved once: saving again has nothing to do.
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据没有修改，无法保存"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Illegal_register")), 1);
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
}

// Covers the two pickers without a date, which end differently. The collection picker is never
// touched and its column becomes NULL; the violation picker is emptied by hand and its column gets
// a fixed day, 1900-01-01.
TEST_F(ViolationsTest, BlankPickerLeavesNewRecordsCollectionDateEmpty)
{
    violation(requestNo(QStringLiteral("ADD")), [&](w_car_illegal_register_add& f) {
        const QString code = item(*f.dw_master, QStringLiteral("yw_code"));
        // An invalid QDateTime is how a picker is emptied. uo_dates belongs to the violation date
        // and uo_datee to the collection date; the names differ in the last letter only.
        f.uo_dates->of_setvalue(QDateTime());
        enter(*f.dw_master, QStringLiteral("illegalproject"), QStringLiteral("超速"));
        enter(*f.dw_master, QStringLiteral("cp"), QStringLiteral("鄂A10002"));
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Illegal_register WHERE yw_code = :c AND takedate IS NULL"),
                        {code}),
                  1);
        // The violation date's picker emptied stores the day of no date,
        // never the date it held before it was emptied.
        EXPECT_EQ(stored(QStringLiteral("illegal_date"), code).left(19).replace(QLatin1Char('T'), QLatin1Char(' ')),
                  QStringLiteral("1900-01-01 00:00:00"));
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
}

// Follows a stored record through three saves: one without a change, one with a new memo and one
// with a moved picker. After each write the dates are read back from the table, since a picker
// that holds a day alone could cut the time off a stored value.
TEST_F(ViolationsTest, ModifyKeepsStoredDatesUnlessThePickerChangesThem)
{
    storeViolation();
    violation(requestNo(QStringLiteral("MOD"), QStringLiteral("WZ24030110300012")), [&](w_car_illegal_register_add& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        // On MOD the violation date has no visible picker, so a save must leave that column as it
        // was stored, including its time 10:30.
        EXPECT_FALSE(f.uo_dates->visible());
        EXPECT_TRUE(f.uo_datee->visible());
        EXPECT_TRUE(f.cb_update->enabled());
        EXPECT_FALSE(f.cb_new->enabled());
        EXPECT_FALSE(f.cb_delete->enabled());
        // Nothing changed: nothing to save, whatever the pickers show.
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据没有修改，无法保存"));
        enter(*f.dw_master, QStringLiteral("memo"), QStringLiteral("已缴罚款"));
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(stored(QStringLiteral("memo")), QStringLiteral("已缴罚款"));
        // The time is part of the comparison: a save that wrote the day alone would give 00:00
        // here and fail.
        EXPECT_TRUE(stored(QStringLiteral("illegal_date")).startsWith(QStringLiteral("2024-03-01 10:30")));
        EXPECT_TRUE(stored(QStringLiteral("takedate")).startsWith(QStringLiteral("2024-03-05")));
        // The collection picker moved to another day.
        enter(*f.dw_master, QStringLiteral("memo"), QStringLiteral("改期取车"));
        f.uo_datee->of_setvalue(QDateTime(QDate(2024, 3, 7), QTime(9, 0)));
        save(f);
        EXPECT_TRUE(stored(QStringLiteral("takedate")).startsWith(QStringLiteral("2024-03-07 00:00")));
        EXPECT_TRUE(stored(QStringLiteral("illegal_date")).startsWith(QStringLiteral("2024-03-01 10:30")));
        // The operator is set when a record is created. This save ran as op01, but the row still
        // names op02, who stored it.
        EXPECT_EQ(stored(QStringLiteral("human")), QStringLiteral("op02"));
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
}

// Checks both sides of SHOW: inside the callback that nothing can be edited, and after it that the
// form still answers with the plate, in the unit field of the returned structure.
TEST_F(ViolationsTest, ShowIsReadOnlyAndCloseAnswersThePlate)
{
    storeViolation();
    const auto answer =
        violation(requestNo(QStringLiteral("SHOW"), QStringLiteral("WZ24030110300012")), [&](w_car_illegal_register_add& f) {
            ASSERT_EQ(f.dw_master->RowCount(), 1);
            EXPECT_FALSE(f.cb_update->enabled());
            EXPECT_FALSE(f.cb_new->enabled());
            EXPECT_FALSE(f.cb_delete->enabled());
            EXPECT_FALSE(f.uo_datee->enabled());
            EXPECT_TRUE(f.cb_2->enabled());
            // The property is compared in lower case, so the test does not depend on how yes is
            // spelled in the reply.
            EXPECT_EQ(f.dw_master->Describe(QStringLiteral("datawindow.readonly")).toLower(), QStringLiteral("yes"));
            // The vehicle picker is off: a click changes nothing; closing
            // asks nothing.
            EXPECT_FALSE(f.cb_1->enabled());
            // A real mouse event is sent here because TriggerEvent could run the handler without
            // asking whether the button is enabled.
            QTest::mouseClick(f.cb_1->widget(), Qt::LeftButton);
            EXPECT_EQ(item(*f.dw_master, QStringLiteral("cp")), QStringLiteral("鄂A10001"));
            rt::testing::clearMessages();
            f.cb_close->TriggerEvent(QStringLiteral("clicked"));
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << "no question in SHOW";
        });
    // Asserted before the dereference below; an optional without a value must not be read.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("鄂A10001"));
    EXPECT_EQ(text(QStringLiteral("SELECT cp FROM kivu_car_Illegal_register WHERE yw_code = 'WZ24030110300012'")),
              QStringLiteral("鄂A10001"));
}

// Closes a new record whose plate was never filled in. The answer is then % and not an empty
// string; in SQL, LIKE '%' matches any text that is not NULL, while LIKE '' matches empty text
// alone.
TEST_F(ViolationsTest, CloseWithoutPlateAnswersPercent)
{
    const auto answer = violation(requestNo(QStringLiteral("ADD")), [&](w_car_illegal_register_add& f) {
        // The answer is queued before the click, because the question comes up while the click is
        // being handled.
        rt::testing::answerNextMessageBox(2);   // "保存所做的改变吗?" No
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("%"));
}

// Answering Yes makes closing depend on the save. With the violation item blank the save is
// refused, and the form has to stay open so that what the clerk entered is not lost.
TEST_F(ViolationsTest, ClosingWithYesKeepsTheFormOpenWhenTheSaveIsRefused)
{
    violation(requestNo(QStringLiteral("ADD")), [&](w_car_illegal_register_add& f) {
        enter(*f.dw_master, QStringLiteral("cp"), QStringLiteral("鄂A10001"));
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);   // Yes: save first
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
        // Two messages come up during this click, first the question and then the refusal;
        // lastMessage is the refusal.
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("违章项目'' 字段不能为空!"));
        EXPECT_TRUE(f.visible());
        // The second close is answered with No, which skips the save. Without it the blank field
        // would keep the form open again.
        rt::testing::answerNextMessageBox(2);
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
}

// Opens the record with MOD, unlike the print test of the upkeep forms, which uses SHOW. The row
// in dw_print is checked as well as the name of the data object, since a preview with the right
// layout could still be empty.
TEST_F(ViolationsTest, PrintShowsTheStoredRecord)
{
    storeViolation();
    violation(requestNo(QStringLiteral("MOD"), QStringLiteral("WZ24030110300012")), [&](w_car_illegal_register_add& f) {
        f.cb_2->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_TRUE(w_printview_probe::opened);
        EXPECT_EQ(w_printview_probe::dataObject, QStringLiteral("dw_car_illegal_register_print"));
        EXPECT_EQ(f.dw_print->RowCount(), 1);
        EXPECT_EQ(f.dw_print->GetItemString(1, QStringLiteral("cp")), QStringLiteral("鄂A10001"));
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
}

// The accident form: its own required fields and number, one picker, and
// the stored record shown again after the save.
TEST_F(ViolationsTest, AccidentRecordIsCheckedAndStored)
{
    // The form is another type but shares the base class that save() takes, so the same helper
    // presses its button. Its numbers begin with SG, and the accident place is asked for before
    // the plate.
    runForm<vehicles::w_car_accident_register_add>(
        QStringLiteral("w_car_accident_register_add"), requestNo(QStringLiteral("ADD")),
        [&](vehicles::w_car_accident_register_add& f) {
            const QString code = item(*f.dw_master, QStringLiteral("yw_code"));
            EXPECT_TRUE(code.startsWith(QStringLiteral("SG"))) << code.toStdString();
            EXPECT_EQ(f.title(), QStringLiteral("事故记录"));
            EXPECT_FALSE(f.cb_delete->enabled());
            save(f);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("事故地点'' 字段不能为空!"));
            enter(*f.dw_master, QStringLiteral("accident_place"), QStringLiteral("三环线"));
            save(f);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("车牌号码'' 字段不能为空!"));
            enter(*f.dw_master, QStringLiteral("cp"), QStringLiteral("鄂A10001"));
            // The picker's 08:00 is dropped on saving, as with the collection date: 2024-04-02
            // 00:00 is expected in the table.
            f.uo_date->of_setvalue(QDateTime(QDate(2024, 4, 2), QTime(8, 0)));
            save(f);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            EXPECT_EQ(text(QStringLiteral("SELECT accident_place FROM kivu_car_accident_register WHERE yw_code = :c"), {code}),
                      QStringLiteral("三环线"));
            EXPECT_TRUE(text(QStringLiteral("SELECT accident_date FROM kivu_car_accident_register WHERE yw_code = :c"), {code})
                            .startsWith(QStringLiteral("2024-04-02 00:00")));
            // Shown as stored: the database's row number is there now.
            ASSERT_EQ(f.dw_master->RowCount(), 1);
            // The record had no row number while it was new. A value here shows that the form read
            // the row back after the insert and does not go on showing its own copy.
            EXPECT_FALSE(f.dw_master->GetItemValue(1, QStringLiteral("xh")).isNull());
            // 打印 previews the stored record under its title.
            QTest::mouseClick(f.cb_2->widget(), Qt::LeftButton);
            EXPECT_TRUE(w_printview_probe::opened);
            EXPECT_EQ(w_printview_probe::dataObject, QStringLiteral("dw_car_accident_register_print"));
            EXPECT_EQ(f.dw_print->RowCount(), 1);
            EXPECT_EQ(f.dw_print->Describe(QStringLiteral("title_t.text")), QStringLiteral("车辆事故登记表"));
            f.cb_close->TriggerEvent(QStringLiteral("clicked"));
        });
}

// A drop-down whose list cannot be read (the drivers' table away, as when
// the server is): the clerk types 责任人 and Tab goes on to the next field
// without a word, every time, and the next keys land there; F4 on the
// field says once why the list cannot be opened.
TEST_F(ViolationsTest, ADropDownWhoseListCannotBeReadLetsTheKeysGoWhereTheClerkSendsThem)
{
    // Uses real clicks and keys throughout, because the point is where the focus goes.
    // TriggerEvent or setting an item directly would pass by the handling of Tab and the
    // drop-down's attempt to find the typed text in its list.
    runForm<vehicles::w_car_accident_register_add>(
        QStringLiteral("w_car_accident_register_add"), requestNo(QStringLiteral("ADD")),
        [&](vehicles::w_car_accident_register_add& f) {
            auto& dw = *f.dw_master;
            realinput::settle();
            // The table is taken away after the form has opened, so opening is not affected and
            // the reads made from here on fail.
            exec(QStringLiteral("ALTER TABLE ba_car_driver_info RENAME TO ba_car_driver_info_gone"));
            rt::testing::clearMessages();
            realinput::click(dw.viewport(), dw.itemRect(1, QStringLiteral("driver")).center());
            realinput::settle();
            // Asserted, since keys typed into another column would make the remaining checks
            // meaningless.
            ASSERT_EQ(dw.GetColumnName(), QStringLiteral("driver"));
            ASSERT_TRUE(realinput::type(QStringLiteral("张三")));
            // The first round leaves the field right after text was typed, the second without new
            // text. A message or a trapped focus that shows up on one of these occasions alone is
            // caught. Each round ends with Shift+Tab, so the focus is back in driver for the next
            // step.
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(round);
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                realinput::settle();
                EXPECT_EQ(dw.GetColumnName(), QStringLiteral("accident_respon")) << "the focus stayed in 责任人";
                // The text after << is evaluated only when the check fails, so lastMessage is not
                // asked for while the list is empty.
                EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
                ASSERT_TRUE(realinput::key(Qt::Key_Backtab, Qt::ShiftModifier));
                realinput::settle();
                ASSERT_EQ(dw.GetColumnName(), QStringLiteral("driver"));
            }
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            ASSERT_TRUE(realinput::type(QStringLiteral("全责")));
            // Leaves the second field before the values are read, so the typed text has gone from
            // the editor into the row.
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("driver")), QStringLiteral("张三"));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("accident_respon")), QStringLiteral("全责"));
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();

            // Opened, the list says once why it cannot be read.
            realinput::click(dw.viewport(), dw.itemRect(1, QStringLiteral("driver")).center());
            realinput::settle();
            // Cleared after the click and before F4, so the one message counted below comes from
            // opening the list.
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(Qt::Key_F4));
            realinput::settle();
            EXPECT_EQ(rt::testing::shownMessages().size(), 1u);
            // The table gets its name back before the form closes, so closing runs against a
            // complete database.
            exec(QStringLiteral("ALTER TABLE ba_car_driver_info_gone RENAME TO ba_car_driver_info"));
            rt::testing::clearMessages();
            rt::testing::answerNextMessageBox(2);   // 否: nothing to keep
            f.cb_close->TriggerEvent(QStringLiteral("clicked"));
        });
}

// The collection date's picker of a new record shows no date until the
// clerk types one; what was typed is stored, and Delete empties it again.
TEST_F(ViolationsTest, CollectionPickerShowsNoDateUntilTheClerkTypesOne)
{
    // Drives the picker through its whole life in one form: empty, half typed, complete, saved,
    // emptied again. At each stage both the text on the screen and of_getdatetime are checked,
    // because an editor can show nothing and still hold a date inside.
    violation(requestNo(QStringLiteral("ADD")), [&](w_car_illegal_register_add& f) {
        const QString code = item(*f.dw_master, QStringLiteral("yw_code"));
        // The picker control wraps Qt's editor, and the editor has a line edit of its own. Both
        // are looked up as children, since the clicks have to reach the line edit while text and
        // date are read from the editor.
        auto* picker = f.uo_datee->widget()->findChild<QDateTimeEdit*>();
        ASSERT_NE(picker, nullptr);
        QLineEdit* field = picker->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        realinput::settle();
        EXPECT_EQ(picker->text().trimmed(), QString()) << picker->text().toStdString();
        EXPECT_FALSE(f.uo_datee->of_getdatetime().isValid());

        // Clicked into, the field starts at the year with nothing filled in;
        // the digits the clerk types stand as typed and make the date.
        realinput::click(field, QPoint(6, field->height() / 2));
        // Looks for digits and not for an empty text, so separators shown while the field has the
        // focus are allowed.
        EXPECT_FALSE(picker->text().contains(QRegularExpression(QStringLiteral("\\d")))) << picker->text().toStdString();
        EXPECT_FALSE(f.uo_datee->of_getdatetime().isValid());
        ASSERT_TRUE(realinput::type(QStringLiteral("202403")));
        // Six digits give year and month but no day. The text must stay exactly as typed, and the
        // value must stay invalid; a picker that filled in a day would turn 202403 into a date the
        // clerk never entered.
        EXPECT_EQ(picker->text(), QStringLiteral("202403")) << picker->text().toStdString();
        EXPECT_FALSE(f.uo_datee->of_getdatetime().isValid());
        // With these two digits the input is 20240309, which is complete and becomes 2024-03-09.
        ASSERT_TRUE(realinput::type(QStringLiteral("09")));
        EXPECT_EQ(picker->date(), QDate(2024, 3, 9));
        EXPECT_EQ(f.uo_datee->of_getdatetime().date(), QDate(2024, 3, 9));
        enter(*f.dw_master, QStringLiteral("illegalproject"), QStringLiteral("超速"));
        enter(*f.dw_master, QStringLiteral("cp"), QStringLiteral("鄂A10002"));
        save(f);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_TRUE(stored(QStringLiteral("takedate"), code).startsWith(QStringLiteral("2024-03-09")))
            << stored(QStringLiteral("takedate"), code).toStdString();

        // Delete empties the picker; clicked into and left alone it stays
        // empty and holds no date.
        realinput::click(field, QPoint(6, field->height() / 2));
        ASSERT_TRUE(realinput::key(Qt::Key_Delete));
        EXPECT_EQ(picker->text().trimmed(), QString());
        EXPECT_FALSE(f.uo_datee->of_getdatetime().isValid());
        // The second click comes after Delete and types nothing. It guards against a picker that
        // fills in a date just because it received the focus.
        realinput::click(field, QPoint(6, field->height() / 2));
        // Tab goes through the day's parts, then on to the next field.
        for (int i = 0; i < 4 && realinput::focused() == picker; ++i)
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        EXPECT_NE(realinput::focused(), picker);
        realinput::settle();
        EXPECT_EQ(picker->text().trimmed(), QString());
        EXPECT_FALSE(f.uo_datee->of_getdatetime().isValid());
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
}

// A date chosen in the picker's calendar is held, today's date as well.
TEST_F(ViolationsTest, CollectionPickerTakesTheDayChosenInItsCalendar)
{
    // One case per way of choosing: keys move the highlighted day, and days is how far the result
    // lies from today.
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;   // in the calendar, before Return
        int days;                    // from today
    };
    // Today needs no key, as it is highlighted when the calendar opens. Return on it changes
    // nothing in the calendar, so a picker that waits for a changed date would miss this choice.
    const Case cases[] = {{"today", {}, 0}, {"the next day", {Qt::Key_Right}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        violation(requestNo(QStringLiteral("ADD")), [&](w_car_illegal_register_add& f) {
            auto* picker = f.uo_datee->widget()->findChild<QDateTimeEdit*>();
            ASSERT_NE(picker, nullptr);
            realinput::settle();
            // The picker has to start without a date. Otherwise today's date, expected in the
            // first case, could have been there before the calendar was used.
            ASSERT_FALSE(f.uo_datee->of_getdatetime().isValid());
            // Six pixels from the right edge hits the arrow that opens the calendar, not the text.
            realinput::click(picker, QPoint(picker->width() - 6, picker->height() / 2));
            realinput::settle();
            QCalendarWidget* calendar = picker->calendarWidget();
            ASSERT_NE(calendar, nullptr);
            ASSERT_TRUE(calendar->isVisible());
            for (Qt::Key k : c.keys)
                ASSERT_TRUE(realinput::key(k));
            ASSERT_TRUE(realinput::key(Qt::Key_Return));
            realinput::settle();
            EXPECT_FALSE(calendar->isVisible());
            // The value handed to the form and the date in Qt's editor are checked separately,
            // because the picker keeps its own idea of whether a date is set.
            EXPECT_EQ(f.uo_datee->of_getdatetime().date(), rt::Today().addDays(c.days));
            EXPECT_EQ(picker->date(), rt::Today().addDays(c.days));
            f.cb_close->TriggerEvent(QStringLiteral("clicked"));
        });
    }
}

// Opened and dismissed with Esc, the calendar leaves the picker without a
// date, and the field is empty again once the clerk goes on to another one.
TEST_F(ViolationsTest, CollectionPickerKeepsNoDateWhenItsCalendarIsDismissed)
{
    // The counterpart to choosing today: the same day is highlighted, but Esc must not take it
    // over. The value is checked twice, right after Esc and again once the focus has moved on,
    // since leaving the field is another moment at which a date could be taken from the editor.
    violation(requestNo(QStringLiteral("ADD")), [&](w_car_illegal_register_add& f) {
        auto* picker = f.uo_datee->widget()->findChild<QDateTimeEdit*>();
        ASSERT_NE(picker, nullptr);
        realinput::settle();
        realinput::click(picker, QPoint(picker->width() - 6, picker->height() / 2));
        realinput::settle();
        ASSERT_NE(picker->calendarWidget(), nullptr);
        ASSERT_TRUE(picker->calendarWidget()->isVisible());
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        EXPECT_FALSE(f.uo_datee->of_getdatetime().isValid());
        // The text is checked after this click and not right after Esc; while the picker still has
        // the focus it may show something other than an empty field.
        realinput::click(f.dw_master->viewport(), f.dw_master->itemRect(1, QStringLiteral("cp")).center());
        realinput::settle();
        EXPECT_NE(realinput::focused(), picker);
        EXPECT_EQ(picker->text().trimmed(), QString()) << picker->text().toStdString();
        EXPECT_FALSE(f.uo_datee->of_getdatetime().isValid());
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
}
