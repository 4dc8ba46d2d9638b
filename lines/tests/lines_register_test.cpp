// The line entry form: numbering, the save of line and timetable, the
// close question and the answer to the list.
#include "lines_fixture.h"

#include "lines/w_transit_line_register.h"

#include "base/uo_comctl_datetime.h"

#include <QDateTimeEdit>
#include <QtTest/QTest>

using lines::w_transit_line_register;

namespace {

// The argument each test hands to runForm. A new line is asked for with ADD and no number, so
// ywcode stays a null string; MOD and SHOW name the stored line to open.
base::s_open request(const QString& event, const QString& ywcode = {})
{
    base::s_open r;
    r.s_event = event;
    r.ywcode = ywcode;
    return r;
}

} // namespace

// Two kinds of helper with different reach. The store… ones write rows straight into the tables,
// so a test can set up data the form has not seen; fillHeader and addDeparture work on the open
// form, and nothing of theirs is in the database until a save succeeds.
class LineRegisterTest : public LinesTest {
protected:
    // The opening date is fixed with a time of day, 10:00, because ShowModeChangesNothing compares
    // the stored value down to the minute. checkdate is left out of the insert.
    void storeLine(const QString& code, const QString& name, const QString& line)
    {
        exec(QStringLiteral("INSERT INTO kivu_transit_line_main (yw_code, line_name, line, opendate) "
                            "VALUES (:c, :n, :l, '2024-03-05 10:00:00')"),
             {code, name, line});
    }
    // salesman and human are set to 别人, a name other than the 张排班 that the form writes, so a row
    // the save has rewritten can be told from one it left alone.
    void storeDeparture(const QString& code, const QString& line, const QString& outno, const QString& site)
    {
        exec(QStringLiteral("INSERT INTO kivu_transit_line_detail (yw_code, line, outno, outdate, site, salesman, human) "
                            "VALUES (:c, :l, :o, '1900-01-01 07:30:00', :s, '别人', '别人')"),
             {code, line, outno, site});
    }
    // Fills the two header fields the save insists on. A header filled this way can be saved
    // without any departure, as NewButtonAsksForASaveFirstThenStartsTheNextNumber does.
    static void fillHeader(w_transit_line_register& f, const QString& name, const QString& line)
    {
        enter(*f.dw_master, 1, QStringLiteral("line_name"), name);
        enter(*f.dw_master, 1, QStringLiteral("line"), line);
    }
    // Adds one departure at the end of the timetable: the row count read after ue_addrow is taken
    // as the new row's number, so this relies on the event appending. An ASSERT failing here
    // leaves only this helper, and the calling test runs on.
    static void addDeparture(w_transit_line_register& f, const QString& outno, const QString& site)
    {
        f.TriggerEvent(QStringLiteral("ue_addrow"));
        const long r = f.dw_1->RowCount();
        enter(*f.dw_1, r, QStringLiteral("outno"), outno);
        // The time goes in as typed text, not as a ready value, so the column's own conversion is
        // tested too. SetText works on the current cell, hence the row and column are set first,
        // and AcceptText moves the text into the row before it is read back.
        ASSERT_EQ(f.dw_1->SetRow(r), 1);
        ASSERT_EQ(f.dw_1->SetColumn(QStringLiteral("outdate")), 1);
        ASSERT_EQ(f.dw_1->SetText(QStringLiteral("07:30")), 1);
        f.dw_1->AcceptText();
        // A time typed without a day is held on 1900-01-01, the same form storeDeparture writes,
        // so 07:30 becomes 1900-01-01 07:30:00.
        EXPECT_EQ(f.dw_1->GetItemDateTime(r, QStringLiteral("outdate")), QDateTime(QDate(1900, 1, 1), QTime(7, 30)));
        enter(*f.dw_1, r, QStringLiteral("site"), site);
    }
};

// Opens the form for a new line over different table contents and reads the number it proposes.
// Nothing is saved here, so the number has to be there as soon as the form is open.
TEST_F(LineRegisterTest, NumbersFollowTheGreatestStoredNumber)
{
    struct Case {
        QString stored;   // "" for an empty table
        QString next;
    };
    // An empty table starts at 000001. 000009 gives 000010, which shows the carry and the leading
    // zeros kept at six digits; 000123 gives 000124, so gaps below the greatest number are not
    // filled.
    for (const Case& c : {Case{QString(), QStringLiteral("000001")}, Case{QStringLiteral("000009"), QStringLiteral("000010")},
                          Case{QStringLiteral("000123"), QStringLiteral("000124")}}) {
        // Each round starts from an empty table, so the single stored line, if there is one, is
        // also the greatest number.
        exec(QStringLiteral("DELETE FROM kivu_transit_line_main"));
        if (!c.stored.isEmpty())
            storeLine(c.stored, QStringLiteral("甲线"), QStringLiteral("A"));
        QString number, human;
        runForm<w_transit_line_register>(QStringLiteral("w_transit_line_register"), request(QStringLiteral("ADD")),
                                         [&](w_transit_line_register& f) {
                                             number = f.dw_master->GetItemString(1, QStringLiteral("yw_code"));
                                             human = f.dw_master->GetItemString(1, QStringLiteral("human"));
                                         });
        EXPECT_EQ(number, c.next) << c.stored.toStdString();
        // The header's human holds zpb, while the timetable rows a save writes carry 张排班 in their
        // human column. The two columns share a name but not a value.
        EXPECT_EQ(human, QStringLiteral("zpb"));
    }
}

// Saves a new line with two real stops and two blank rows between them, then checks the grid, the
// tables and the answer returned on closing.
TEST_F(LineRegisterTest, SaveStoresLineAndTimetableAndDropsBlankStops)
{
    rt::testing::answerNextMessageBox(1);
    const auto answer = runForm<w_transit_line_register>(
        QStringLiteral("w_transit_line_register"), request(QStringLiteral("ADD")), [&](w_transit_line_register& f) {
            fillHeader(f, QStringLiteral("武汉至襄阳"), QStringLiteral("L01"));
            addDeparture(f, QStringLiteral("1"), QStringLiteral("武汉站"));
            f.TriggerEvent(QStringLiteral("ue_addrow"));      // two blank rows in a row
            f.TriggerEvent(QStringLiteral("ue_addrow"));
            // The grid now has the first stop in row 1, an untouched row 2 and a row 3 holding
            // only spaces; the next departure becomes row 4. Both kinds of blank must go, and
            // since they are neighbours, a loop that deletes row 2 and steps forward would miss
            // the one that slides into its place.
            enter(*f.dw_1, 3, QStringLiteral("site"), QStringLiteral("   "));
            addDeparture(f, QStringLiteral("2"), QStringLiteral("汉口站"));
            f.cb_update->TriggerEvent(QStringLiteral("clicked"));
            // ii_save_result is 1 after a successful save and -1 after a refused or failed one;
            // the tests read it straight after the click.
            EXPECT_EQ(f.ii_save_result, 1);
            EXPECT_EQ(f.dw_1->RowCount(), 2);
            f.cb_close->TriggerEvent(QStringLiteral("clicked"));
        });
    // Read after the form has closed, so the success message being the last one also shows that
    // closing a saved form asked no question.
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    ASSERT_TRUE(answer.has_value());
    // The form answers with the number of the line it saved.
    EXPECT_EQ(answer->unit, QStringLiteral("000001"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_main WHERE yw_code = '000001' AND line = 'L01'")), 1);
    // Only outno, the time and the site were typed into the departures. The number, the line code,
    // salesman and human in each row were filled in by the save.
    EXPECT_EQ(texts(QStringLiteral("SELECT site || '|' || yw_code || '|' || line || '|' || salesman || '|' || human "
                                   "FROM kivu_transit_line_detail ORDER BY outno")),
              (QStringList{QStringLiteral("武汉站|000001|L01|张排班|张排班"), QStringLiteral("汉口站|000001|L01|张排班|张排班")}));
}

// Tries a header with its name or its line code missing and expects a refusal that names the field
// and stores nothing.
TEST_F(LineRegisterTest, RequiredFieldsRefuseTheSave)
{
    struct Case {
        QString name, line, message;
    };
    // A null name means the field is never touched, and two spaces mean it was typed but blank;
    // both must get the same refusal. The third case has a valid name, so the check gets as far as
    // the line code.
    for (const Case& c : {Case{QString(), QStringLiteral("L01"), QStringLiteral("正在存盘.../线路名称'' 字段不能为空!")},
                          Case{QStringLiteral("  "), QStringLiteral("L01"), QStringLiteral("正在存盘.../线路名称'' 字段不能为空!")},
                          Case{QStringLiteral("甲线"), QStringLiteral(" "), QStringLiteral("正在存盘.../线路'' 字段不能为空!")}}) {
        // The first message in the list is compared below, so messages left from the previous case
        // have to be cleared.
        rt::testing::clearMessages();
        runForm<w_transit_line_register>(QStringLiteral("w_transit_line_register"), request(QStringLiteral("ADD")),
                                         [&](w_transit_line_register& f) {
                                             // isNull and not isEmpty: it separates the untouched
                                             // field from one with blanks typed into it.
                                             if (!c.name.isNull())
                                                 enter(*f.dw_master, 1, QStringLiteral("line_name"), c.name);
                                             enter(*f.dw_master, 1, QStringLiteral("line"), c.line);
                                             f.cb_update->TriggerEvent(QStringLiteral("clicked"));
                                             EXPECT_EQ(f.ii_save_result, -1);
                                             EXPECT_EQ(messageTexts().value(0), c.message);
                                         });
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_main")), 0);
    }
}

// A stop whose name is blanked while it keeps its order and time is not
// dropped by the save: the save names its row and keeps it; deleted from
// the grid, it goes with the next save.
TEST_F(LineRegisterTest, ChangedCodeReachesEveryDepartureAndABlankedStopIsRefusedUntilDeleted)
{
    // Both departures start under code A with another person's name, so the last query can show
    // what the save rewrote.
    storeLine(QStringLiteral("000004"), QStringLiteral("甲线"), QStringLiteral("A"));
    storeDeparture(QStringLiteral("000004"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("一站"));
    storeDeparture(QStringLiteral("000004"), QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("二站"));
    runForm<w_transit_line_register>(QStringLiteral("w_transit_line_register"),
                                     request(QStringLiteral("MOD"), QStringLiteral("000004")), [&](w_transit_line_register& f) {
                                         EXPECT_FALSE(f.cb_new->enabled());
                                         ASSERT_EQ(f.dw_1->RowCount(), 2);
                                         // The code changes in the header only; the departures are
                                         // not edited for it. The blanked site in row 2 is there
                                         // to make the first save fail.
                                         enter(*f.dw_master, 1, QStringLiteral("line"), QStringLiteral("B"));
                                         enter(*f.dw_1, 2, QStringLiteral("site"), QStringLiteral(" "));
                                         f.cb_update->TriggerEvent(QStringLiteral("clicked"));
                                         EXPECT_EQ(f.ii_save_result, -1);
                                         EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("第2行,'站点' 字段不能为空!"));
                                         EXPECT_EQ(f.dw_1->RowCount(), 2);
                                         EXPECT_EQ(f.dw_1->GetItemString(2, QStringLiteral("outno")), QStringLiteral("2"));
                                         // The refused save has written nothing: both departures
                                         // are still stored under the old code A, even though the
                                         // header on the screen already says B.
                                         EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_detail WHERE line = 'A'")), 2);
                                         // ue_delrow is given no row number, so the row to delete
                                         // is made the current one first.
                                         f.dw_1->SetRow(2);
                                         f.TriggerEvent(QStringLiteral("ue_delrow"));
                                         f.cb_update->TriggerEvent(QStringLiteral("clicked"));
                                         EXPECT_EQ(f.ii_save_result, 1);
                                     });
    // The first stop was never edited in the grid, yet it now has code B and 张排班 as salesman, so a
    // save brings unchanged rows into line with the header. The second stop is gone from the table
    // as well as from the grid.
    EXPECT_EQ(texts(QStringLiteral("SELECT site || '|' || line || '|' || salesman FROM kivu_transit_line_detail")),
              QStringList{QStringLiteral("一站|B|张排班")});
}

// Two different dates are used so that swapped pickers would show: uo_datee feeds opendate and
// uo_dates feeds checkdate.
TEST_F(LineRegisterTest, DatesTypedInTheFormAreTheDatesStored)
{
    runForm<w_transit_line_register>(QStringLiteral("w_transit_line_register"), request(QStringLiteral("ADD")),
                                     [&](w_transit_line_register& f) {
                                         fillHeader(f, QStringLiteral("甲线"), QStringLiteral("A"));
                                         // The dates go in through the calendars over their fields.
                                         f.uo_datee->of_setdatetime(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
                                         f.uo_dates->of_setdatetime(QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
                                         f.cb_update->TriggerEvent(QStringLiteral("clicked"));
                                     });
    // The first ten characters are the day, so the comparison does not depend on how the time part
    // is stored.
    EXPECT_EQ(text(QStringLiteral("SELECT substr(opendate, 1, 10) || ' ' || substr(checkdate, 1, 10) FROM kivu_transit_line_main")),
              QStringLiteral("2024-03-05 2024-02-01"));
}

// Makes the timetable's insert fail while the header's table still accepts rows, then removes the
// obstacle and saves again from the same open form.
TEST_F(LineRegisterTest, FailedSaveRollsBackBothAndKeepsTheWorkForAnotherTry)
{
    // The timetable's table refuses rows for a moment.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON kivu_transit_line_detail BEGIN SELECT RAISE(ABORT, 'no'); END"));
    runForm<w_transit_line_register>(QStringLiteral("w_transit_line_register"), request(QStringLiteral("ADD")),
                                     [&](w_transit_line_register& f) {
                                         fillHeader(f, QStringLiteral("甲线"), QStringLiteral("A"));
                                         addDeparture(f, QStringLiteral("1"), QStringLiteral("一站"));
                                         f.cb_update->TriggerEvent(QStringLiteral("clicked"));
                                         EXPECT_EQ(f.ii_save_result, -1);
                                         // The wording is divided between the box's title and its
                                         // text, so the two are joined before comparing.
                                         EXPECT_EQ(rt::testing::lastMessage().title + rt::testing::lastMessage().text,
                                                   QStringLiteral("存盘失败...请检查输入是否正确!"));
                                         // The header's table refused nothing, so a row found here
                                         // would mean the header had been stored without its
                                         // timetable.
                                         EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_main")), 0);
                                         exec(QStringLiteral("DROP TRIGGER refuse"));
                                         // Nothing is typed again before this second click. It
                                         // succeeds only if the failed save left the header and
                                         // the departure still waiting to be inserted, and did not
                                         // mark them as stored.
                                         f.cb_update->TriggerEvent(QStringLiteral("clicked"));
                                         EXPECT_EQ(f.ii_save_result, 1);
                                     });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_main")), 1);
    // The retry still uses 000001: the failed attempt did not use up a number.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_detail WHERE yw_code = '000001'")), 1);
}

// Covers a number proposed when the form opens but taken by someone else before the save.
TEST_F(LineRegisterTest, NumberTakenMeanwhileGivesTheNextFreeOne)
{
    runForm<w_transit_line_register>(QStringLiteral("w_transit_line_register"), request(QStringLiteral("ADD")),
                                     [&](w_transit_line_register& f) {
                                         // The form opened on an empty table and so proposed
                                         // 000001. This insert takes that number behind its back,
                                         // and the save has to move on to 000002 instead of
                                         // failing or overwriting the other line.
                                         storeLine(QStringLiteral("000001"), QStringLiteral("别人的线"), QStringLiteral("X"));
                                         fillHeader(f, QStringLiteral("甲线"), QStringLiteral("A"));
                                         addDeparture(f, QStringLiteral("1"), QStringLiteral("一站"));
                                         f.cb_update->TriggerEvent(QStringLiteral("clicked"));
                                         EXPECT_EQ(f.ii_save_result, 1);
                                     });
    EXPECT_EQ(text(QStringLiteral("SELECT yw_code FROM kivu_transit_line_main WHERE line = 'A'")), QStringLiteral("000002"));
    // The departure must follow the header to the new number, or it would belong to the other
    // person's line.
    EXPECT_EQ(text(QStringLiteral("SELECT yw_code FROM kivu_transit_line_detail")), QStringLiteral("000002"));
}

// A line started while its numbers cannot be read shows no number (never
// one that another line holds) and says why; saved once they can, it takes
// the next free number with the header and departures as typed, stores it
// and shows it.
TEST_F(LineRegisterTest, ALineStartedWhileTheNumbersCannotBeReadTakesItsNumberAtTheSave)
{
    storeLine(QStringLiteral("000001"), QStringLiteral("别人的线"), QStringLiteral("X"));
    // Renaming the table makes the form's reading of the numbers fail while the stored row is
    // kept, so it can be brought back later with 000001 still taken.
    exec(QStringLiteral("ALTER TABLE kivu_transit_line_main RENAME TO kivu_transit_line_main_gone"));
    rt::testing::clearMessages();
    QString shownBefore, shownAfter;
    QStringList said;
    runForm<w_transit_line_register>(
        QStringLiteral("w_transit_line_register"), request(QStringLiteral("ADD")), [&](w_transit_line_register& f) {
            shownBefore = f.dw_master->GetItemString(1, QStringLiteral("yw_code"));
            // These are the messages shown while the form was opening; the list was cleared just
            // before, and exactly one is expected.
            for (const auto& m : rt::testing::shownMessages())
                said << m.text;
            fillHeader(f, QStringLiteral("甲线"), QStringLiteral("A"));
            addDeparture(f, QStringLiteral("1"), QStringLiteral("一站"));
            exec(QStringLiteral("ALTER TABLE kivu_transit_line_main_gone RENAME TO kivu_transit_line_main"));
            // Cleared again so that the next message read can only come from the save.
            rt::testing::clearMessages();
            // A real mouse click instead of a triggered event: it reaches the button through its
            // widget, so a button left disabled by the failed opening would not respond.
            QTest::mouseClick(f.cb_update->widget(), Qt::LeftButton);
            EXPECT_EQ(f.ii_save_result, 1);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            shownAfter = f.dw_master->GetItemString(1, QStringLiteral("yw_code"));
            EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("line_name")), QStringLiteral("甲线"));
            EXPECT_EQ(f.dw_1->RowCount(), 1);
        });
    EXPECT_EQ(shownBefore, QString()) << "a number nobody read was shown";
    EXPECT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
    // 000001 belongs to the line stored at the start, so the first free number is 000002. The form
    // must show the same number the tables hold.
    EXPECT_EQ(shownAfter, QStringLiteral("000002"));
    EXPECT_EQ(text(QStringLiteral("SELECT yw_code FROM kivu_transit_line_main WHERE line = 'A'")), QStringLiteral("000002"));
    EXPECT_EQ(texts(QStringLiteral("SELECT yw_code || '|' || site FROM kivu_transit_line_detail")),
              QStringList{QStringLiteral("000002|一站")});
}

// Presses the new button twice, once with unsaved work and once after a save, to show that only
// the second starts another line.
TEST_F(LineRegisterTest, NewButtonAsksForASaveFirstThenStartsTheNextNumber)
{
    runForm<w_transit_line_register>(QStringLiteral("w_transit_line_register"), request(QStringLiteral("ADD")),
                                     [&](w_transit_line_register& f) {
                                         fillHeader(f, QStringLiteral("甲线"), QStringLiteral("A"));
                                         f.cb_new->TriggerEvent(QStringLiteral("clicked"));
                                         EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("请先保存单据"));
                                         f.cb_update->TriggerEvent(QStringLiteral("clicked"));
                                         f.cb_new->TriggerEvent(QStringLiteral("clicked"));
                                         // The save in between stored the first line as 000001, so
                                         // the fresh form proposes 000002, and its timetable
                                         // starts empty.
                                         EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("yw_code")), QStringLiteral("000002"));
                                         EXPECT_EQ(f.dw_1->RowCount(), 0);
                                         rt::testing::answerNextMessageBox(2);   // close without the fresh line
                                     });
}

// Answers Yes to the closing question with a header that cannot be saved; the form must stay open
// so the typed work is not lost.
TEST_F(LineRegisterTest, ClosingQuestionYesWithRefusedSaveKeepsTheFormOpen)
{
    bool stillOpen = false;
    runForm<w_transit_line_register>(QStringLiteral("w_transit_line_register"), request(QStringLiteral("ADD")),
                                     [&](w_transit_line_register& f) {
                                         // The name is left out on purpose, so the save that Yes
                                         // starts is refused.
                                         enter(*f.dw_master, 1, QStringLiteral("line"), QStringLiteral("A"));
                                         rt::testing::answerNextMessageBox(1);   // Yes: save
                                         rt::Close(&f);
                                         // Read straight after the close attempt, because the form
                                         // is closed for good once this function has ended; the No
                                         // queued below is for that second closing question.
                                         stillOpen = f.isOpen();
                                         rt::testing::answerNextMessageBox(2);   // then No
                                     });
    EXPECT_TRUE(stillOpen);
    // Searched in the whole list, because the closing questions are among the messages too and the
    // refusal is not the last of them.
    EXPECT_TRUE(messageTexts().contains(QStringLiteral("正在存盘.../线路名称'' 字段不能为空!")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_main")), 0);
}

// Opens a stored line for viewing and tries the ways of changing it: the buttons, the right-click
// menu and the row events sent directly.
TEST_F(LineRegisterTest, ShowModeChangesNothing)
{
    storeLine(QStringLiteral("000004"), QStringLiteral("甲线"), QStringLiteral("A"));
    storeDeparture(QStringLiteral("000004"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("一站"));
    runForm<w_transit_line_register>(QStringLiteral("w_transit_line_register"),
                                     request(QStringLiteral("SHOW"), QStringLiteral("000004")), [&](w_transit_line_register& f) {
                                         EXPECT_FALSE(f.cb_update->enabled());
                                         EXPECT_FALSE(f.cb_new->enabled());
                                         EXPECT_FALSE(f.cb_delete->enabled());
                                         EXPECT_FALSE(f.uo_datee->enabled());
                                         EXPECT_EQ(f.dw_master->Describe(QStringLiteral("datawindow.readonly")), QStringLiteral("yes"));
                                         EXPECT_EQ(f.dw_1->Describe(QStringLiteral("datawindow.readonly")), QStringLiteral("yes"));
                                         EXPECT_EQ(f.uo_datee->of_getdatetime().date(), QDate(2024, 3, 5));
                                         // The right click offers nothing to add or delete.
                                         rt::testing::pickNextPopupItem(QStringLiteral("m_add"));
                                         // The cell must really be on the screen, otherwise the
                                         // right click would miss it and the absence of a menu
                                         // would prove nothing.
                                         const QRect cell = f.dw_1->itemRect(1, QStringLiteral("site"));
                                         ASSERT_FALSE(cell.isEmpty());
                                         QTest::mouseClick(f.dw_1->viewport(), Qt::RightButton, {}, cell.center());
                                         // These events go round the menu, so the form itself has
                                         // to ignore them in this mode; the row count stays at 1
                                         // after both.
                                         f.TriggerEvent(QStringLiteral("ue_addrow"));
                                         f.dw_1->SetRow(1);
                                         f.TriggerEvent(QStringLiteral("ue_delrow"));
                                         EXPECT_EQ(f.dw_1->RowCount(), 1);
                                         EXPECT_TRUE(rt::testing::shownPopups().empty());
                                         rt::Close(&f);
                                         EXPECT_TRUE(rt::testing::shownMessages().empty()) << "closing asks nothing";
                                     });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_detail WHERE yw_code = '000004'")), 1);
    // The time of day is compared as well: the picker shows only the day, and 10:00 would be lost
    // if viewing wrote its value back.
    EXPECT_EQ(text(QStringLiteral("SELECT substr(opendate, 1, 16) FROM kivu_transit_line_main")), QStringLiteral("2024-03-05 10:00"));
}

// Works the opening date's picker with mouse and keyboard, then saves a line that has no opening
// date at all.
TEST_F(LineRegisterTest, OpeningDateIsPickedInItsCalendarAndStored)
{
    runForm<w_transit_line_register>(QStringLiteral("w_transit_line_register"), request(QStringLiteral("ADD")),
                                     [&](w_transit_line_register& f) {
                                         // Both pickers lie over their fields and show today.
                                         EXPECT_TRUE(f.uo_datee->visible());
                                         // The picker is a control of its own laid over the grid,
                                         // so its position has to be the grid's plus that of the
                                         // opendate field inside it.
                                         EXPECT_EQ(f.uo_datee->x(), f.dw_master->x() + f.dw_master->Describe(QStringLiteral("opendate.x")).toInt());
                                         EXPECT_EQ(f.uo_datee->of_getdatetime().date(), QDate::currentDate());
                                         fillHeader(f, QStringLiteral("甲线"), QStringLiteral("A"));
                                         auto* edit = f.uo_datee->widget()->findChild<QDateTimeEdit*>();
                                         ASSERT_NE(edit, nullptr);
                                         EXPECT_EQ(edit->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
                                         // Typed keys need a window that is active, so the test
                                         // waits for that before it clicks and types.
                                         edit->window()->activateWindow();
                                         ASSERT_TRUE(QTest::qWaitForWindowActive(edit->window()));
                                         // A click on the year and the whole date typed.
                                         QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
                                         // The click four pixels from the left edge lands in the
                                         // year, the first section of yyyy-MM-dd; the text typed
                                         // from there then runs on through month and day.
                                         QTest::keyClicks(edit, QStringLiteral("2024-03-05"));
                                         EXPECT_EQ(f.uo_datee->of_getdatetime().date(), QDate(2024, 3, 5));
                                         f.cb_update->TriggerEvent(QStringLiteral("clicked"));
                                         EXPECT_EQ(f.ii_save_result, 1);
                                     });
    // Only the opening date was typed. checkdate is stored as today, the date its untouched picker
    // was showing.
    EXPECT_EQ(text(QStringLiteral("SELECT substr(opendate, 1, 10) || ' ' || substr(checkdate, 1, 10) FROM kivu_transit_line_main")),
              QStringLiteral("2024-03-05 ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));

    // A line stored without an opening date shows today in its picker and
    // is stored with the date shown.
    exec(QStringLiteral("UPDATE kivu_transit_line_main SET opendate = NULL"));
    runForm<w_transit_line_register>(QStringLiteral("w_transit_line_register"), request(QStringLiteral("MOD"), QStringLiteral("000001")),
                                     [&](w_transit_line_register& f) {
                                         EXPECT_EQ(f.uo_datee->of_getdatetime().date(), QDate::currentDate());
                                         // Saved without touching the picker, so the date shown
                                         // has to reach the row by the save alone; an unedited
                                         // NULL would otherwise stay NULL.
                                         f.cb_update->TriggerEvent(QStringLiteral("clicked"));
                                         EXPECT_EQ(f.ii_save_result, 1);
                                     });
    EXPECT_EQ(text(QStringLiteral("SELECT substr(opendate, 1, 10) FROM kivu_transit_line_main")),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

// Asks to change 999999, which is not stored, and closes at once. With no line number to give
// back, the form answers with a percent sign and not with an empty text.
TEST_F(LineRegisterTest, EmptyNumberAnswersPercent)
{
    const auto answer = runForm<w_transit_line_register>(QStringLiteral("w_transit_line_register"),
                                                         request(QStringLiteral("MOD"), QStringLiteral("999999")),
                                                         [&](w_transit_line_register& f) { rt::Close(&f); });
    // An ASSERT and not an EXPECT, because reading through an empty optional on the next line
    // would be undefined.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("%"));
}
