// The drop-down calendar over a grid's date columns: where it opens, what
// it writes into which row, and what it leaves alone.
#include "base/uo_comctl_month_fordw.h"
#include "base/w_master.h"
#include "window_fixture.h"

#include "runtime/dw/datawindow.h"
#include "runtime/units.h"
#include "runtime/value.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

namespace {

using base::nvo_comctl_monthcal;
using base::uo_comctl_month_fordw;

// Leaving out the time gives midnight, so at(2019, 12, 24) is the whole-day value that the
// calendar's answers are compared with.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return rt::makeDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// A goods document's detail grid: plate, a date and a datetime column, a memo.
const char* const kDetail =
    "release 9;\n"
    "datawindow(units=0 processing=1 )\n"
    "header(height=80 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=80 )\n"
    "table(column=(type=char(20) name=cp dbname=\"cp\" )\n"
    " column=(type=date name=rq dbname=\"rq\" )\n"
    " column=(type=datetime name=yw_date dbname=\"yw_date\" )\n"
    " column=(type=char(20) name=memo dbname=\"memo\" ) )\n"
    "column(band=detail id=1 x=\"10\" y=\"4\" height=\"60\" width=\"300\" name=cp tabsequence=10 )\n"
    "column(band=detail id=2 x=\"320\" y=\"4\" height=\"60\" width=\"300\" name=rq tabsequence=20 )\n"
    "column(band=detail id=3 x=\"630\" y=\"4\" height=\"60\" width=\"500\" name=yw_date tabsequence=30 )\n"
    "column(band=detail id=4 x=\"1140\" y=\"4\" height=\"60\" width=\"300\" name=memo tabsequence=40 )\n";

// Host window for the panel: the grid fills its upper left part, and rows, columns and the panel
// all belong to this one window.
class w_goods : public base::w_master {
public:
    w_goods() : base::w_master(QStringLiteral("w_goods"))
    {
        setWindowType(rt::WindowType::Main);
        Resize(4000, 2400);
        dw_detail = new rt::dw::DataWindow(this, QStringLiteral("dw_detail"));
        dw_detail->Move(0, 0);
        dw_detail->Resize(3000, 1200);
    }
    rt::dw::DataWindow* dw_detail;
    // Passed to of_dropdown, which leaves the newly opened panel in it, so the next drop-down
    // finds the earlier panel here. Being a QPointer, it turns null by itself when the panel
    // object is deleted.
    QPointer<uo_comctl_month_fordw> iuo_month;
};

// Opens a w_goods for each test with three rows: row 1 has no dates, rows 2 and 3 have a date and
// a datetime on the same day. The helpers drop a panel, read or set its selection and confirm it,
// so a test follows the order drop down, choose, confirm, then read the grid.
class MonthForDw : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        rt::WindowRegistry::registerClass<w_goods>(QStringLiteral("w_goods"));
        // Fixed before the window opens, so "today" is 5 March 2024 in every test. As the time is
        // not midnight, a clock time that slipped into an empty cell would show up in the
        // comparison.
        rt::setClockForTesting(at(2024, 3, 5, 8, 9, 10));
        rt::Window* opened = nullptr;
        // A fatal failure here keeps the test body from running, so the bodies can use w and dw
        // unchecked.
        ASSERT_EQ(rt::Open(QStringLiteral("w_goods"), nullptr, &opened), 1);
        w = static_cast<w_goods*>(opened);
        dw = w->dw_detail;
        // Create answers an empty text on success; otherwise the text it answers appears in the
        // failure output.
        ASSERT_EQ(dw->Create(QString::fromUtf8(kDetail)), QString());
        for (int i = 0; i < 3; ++i)
            dw->InsertRow(0);
        dw->SetItem(1, "cp", rt::Value("鄂A10001"));
        dw->SetItem(2, "rq", rt::Value(QDate(2019, 12, 24)));
        dw->SetItem(2, "yw_date", rt::Value(at(2019, 12, 24, 10, 30, 0)));
        dw->SetItem(3, "rq", rt::Value(QDate(2024, 1, 15)));
        dw->SetItem(3, "yw_date", rt::Value(at(2024, 1, 15, 16, 45, 5)));
    }
    // Drops down a cell, as the document does.
    uo_comctl_month_fordw* dropDown(long row, const QString& column)
    {
        // The cell must be made current first: of_dropdown is given neither row nor column and has
        // to take both from the grid. It answers null for a column that holds no date.
        EXPECT_EQ(dw->SetRow(row), 1);
        EXPECT_EQ(dw->SetColumn(column), 1);
        return uo_comctl_month_fordw::of_dropdown(dw, w->iuo_month);
    }
    // Reads the day through a driver of its own bound to the panel's calendar. That driver does
    // not own the window, so its end at the return leaves the calendar usable.
    static QDateTime selectionOf(uo_comctl_month_fordw* p)
    {
        nvo_comctl_monthcal d;
        p->uo_month->of_getmonthcal(d);
        return d.of_getcursel();
    }
    // Moves the selection only; the grid is untouched until the panel is confirmed. False means
    // that the calendar refused the day, which is why callers assert on it.
    static bool choose(uo_comctl_month_fordw* p, const QDateTime& day)
    {
        nvo_comctl_monthcal d;
        p->uo_month->of_getmonthcal(d);
        return d.of_setcursel(day);
    }
    // Enter where the focus is: in the calendar's days.
    static void pressEnter(uo_comctl_month_fordw* p)
    {
        // The key goes straight to Qt's inner day view, found by its object name, so the test does
        // not depend on which widget has the focus. sendEvent delivers at once, and the write and
        // the closing can be checked on return.
        QWidget* days = p->uo_month->widget()->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(days, nullptr);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(days, &enter);
    }
    // A closed panel may be deleted already or only marked as destroyed, so either state counts.
    // Tests hold the panel in a QPointer for this reason; a plain pointer could not be asked after
    // closing.
    static bool closed(const QPointer<uo_comctl_month_fordw>& p) { return !p || p->isDestroyed(); }

    w_goods* w = nullptr;
    rt::dw::DataWindow* dw = nullptr;
};

TEST_F(MonthForDw, TokensAndPresetTextsSplitAsTheCellsGiveThem)
{
    // Three shapes of input: a separator in the middle, none at all, and one at the very start.
    // Without a separator the whole text is the token and nothing is left; with a leading one the
    // token is empty.
    struct Token {
        QString source, token, rest;
    } tokens[] = {
        {"2019/12/24 10:30:00", "2019/12/24", "10:30:00"},
        {"10:30:00", "10:30:00", ""},
        {" abc", "", "abc"},
    };
    for (const Token& t : tokens) {
        // of_get_token cuts the token and its separator off the variable it is given, so it works
        // on a copy and the table keeps the source for the trace.
        QString s = t.source;
        EXPECT_EQ(uo_comctl_month_fordw::of_get_token(s, QStringLiteral(" ")), t.token) << t.source.toStdString();
        EXPECT_EQ(s, t.rest) << t.source.toStdString();
    }

    uo_comctl_month_fordw* p = dropDown(1, QStringLiteral("rq"));
    ASSERT_NE(p, nullptr);
    // The entries build on each other, since they all go to the same open panel: the refused null
    // text must still find 26 December, the day left by the entry before it.
    struct Preset {
        QString text;
        bool taken;
        QDateTime day;
    } presets[] = {
        {"  2019-12-24  ", true, at(2019, 12, 24)},
        {"2019-12-25  10:30:00", true, at(2019, 12, 25)}, // two blanks: an empty time
        {"2019/12/26 10:30:00", true, at(2019, 12, 26)},
        {QString(), false, at(2019, 12, 26)},              // null: refused, the day stays
    };
    for (const Preset& c : presets) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(p->of_setmonthcal(c.text), c.taken);
        EXPECT_EQ(selectionOf(p), c.day);
    }
    // Texts with dashes and with slashes are both taken, but the answer is written with slashes,
    // and for this date column without a time.
    EXPECT_EQ(p->of_getmonthcal(), QStringLiteral("2019/12/26"));
}

// Covers both ways to confirm: Enter in the days for a filled cell, and the panel's own button for
// an empty one.
TEST_F(MonthForDw, DateCellOpensOnItsDayAndEnterWritesTheChosenDay)
{
    QPointer<uo_comctl_month_fordw> p = dropDown(2, QStringLiteral("rq"));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->visible());
    EXPECT_EQ(p->lnvo_month.ls_colname, QStringLiteral("rq"));
    EXPECT_TRUE(p->lnvo_month.bl_isdate);
    EXPECT_EQ(selectionOf(p), at(2019, 12, 24));
    // It opens below the cell, inside the window.
    EXPECT_GT(p->y(), 80);
    // Left edge plus width must not pass the inner width of the window, so the panel is not cut
    // off on the right.
    EXPECT_LE(p->x() + p->width(), w->WorkSpaceWidth());

    ASSERT_TRUE(choose(p, at(2020, 1, 3)));
    pressEnter(p);
    EXPECT_EQ(dw->GetItemDate(2, "rq"), QDate(2020, 1, 3));
    EXPECT_TRUE(closed(p));
    // The neighbouring row keeps its date, so the write went to one row only.
    EXPECT_EQ(dw->GetItemDate(3, "rq"), QDate(2024, 1, 15));

    // An empty cell opens on today; confirming writes the day chosen.
    p = dropDown(1, QStringLiteral("rq"));
    EXPECT_EQ(selectionOf(p), at(2024, 3, 5));
    ASSERT_TRUE(choose(p, at(2024, 3, 9)));
    p->uo_ok->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(dw->GetItemDate(1, "rq"), QDate(2024, 3, 9));
}

// The calendar answers whole days, so the time has to come from the cell. Row 2 holds 24 December
// 2019 10:30:00; choosing 3 January 2020 must give 3 January 2020 10:30:00, with only the date
// part replaced.
TEST_F(MonthForDw, DatetimeCellKeepsItsTimeOfDay)
{
    struct Case {
        long row;
        QDateTime opensOn, written;
    } cases[] = {
        {2, at(2019, 12, 24), at(2020, 1, 3, 10, 30, 0)},
        {3, at(2024, 1, 15), at(2020, 1, 3, 16, 45, 5)},
        {1, at(2024, 3, 5), at(2020, 1, 3, 0, 0, 0)}, // empty: midnight, not the clock's 08:09:10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        QPointer<uo_comctl_month_fordw> p = dropDown(c.row, QStringLiteral("yw_date"));
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->lnvo_month.bl_isdate);
        EXPECT_EQ(selectionOf(p), c.opensOn);
        ASSERT_TRUE(choose(p, at(2020, 1, 3)));
        pressEnter(p);
        EXPECT_TRUE(closed(p));
        EXPECT_EQ(dw->GetItemDateTime(c.row, "yw_date"), c.written);
    }
}

// The target row is fixed when the panel opens. Writing to whichever row is current at the time of
// confirming would put the date into row 3 in the first half of this test.
TEST_F(MonthForDw, MovingToAnotherRowBeforeConfirmingStillWritesTheRowItOpenedOn)
{
    QPointer<uo_comctl_month_fordw> p = dropDown(2, QStringLiteral("rq"));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(choose(p, at(2021, 6, 1)));
    ASSERT_EQ(dw->SetRow(3), 1);
    pressEnter(p);
    EXPECT_EQ(dw->GetItemDate(2, "rq"), QDate(2021, 6, 1));
    EXPECT_EQ(dw->GetItemDate(3, "rq"), QDate(2024, 1, 15));

    // The row it opened on is gone: nothing is written anywhere.
    p = dropDown(3, QStringLiteral("rq"));
    ASSERT_TRUE(choose(p, at(2021, 7, 1)));
    ASSERT_EQ(dw->DeleteRow(3), 1);
    pressEnter(p);
    EXPECT_TRUE(closed(p));
    EXPECT_EQ(dw->RowCount(), 2);
    EXPECT_EQ(dw->GetItemDate(2, "rq"), QDate(2021, 6, 1));
    // Row 1 never had a date. Together with the unchanged row 2 this shows that the day chosen for
    // the deleted row did not land in a row that remained.
    EXPECT_FALSE(dw->GetItemValue(1, "rq").toDate().isValid());
}

TEST_F(MonthForDw, NoDayInTheCalendarLeavesTheCellAsItWas)
{
    for (const QString& column : {QStringLiteral("rq"), QStringLiteral("yw_date")}) {
        SCOPED_TRACE(column.toStdString());
        // Taken before the panel opens and compared as a whole value, so for yw_date a lost time
        // of day would also count as a change.
        const rt::Value before = dw->GetItemValue(2, column);
        QPointer<uo_comctl_month_fordw> p = dropDown(2, column);
        ASSERT_NE(p, nullptr);
        // The calendar window is gone: it answers no day.
        nvo_comctl_monthcal d;
        p->uo_month->of_getmonthcal(d);
        // Destroys the calendar through a driver while the panel stays up. The panel then answers
        // the text [NONE] in place of a day, and confirming must close it without writing that
        // text or an empty date.
        ASSERT_TRUE(d.of_destroy());
        EXPECT_EQ(p->of_getmonthcal(), QStringLiteral("[NONE]"));
        pressEnter(p);
        EXPECT_TRUE(closed(p));
        EXPECT_EQ(dw->GetItemValue(2, column), before);
    }
}

TEST_F(MonthForDw, ClickingADayConfirmsAndTheTitleBandOnlyTurnsTheMonth)
{
    QPointer<uo_comctl_month_fordw> p = dropDown(2, QStringLiteral("rq"));
    ASSERT_NE(p, nullptr);
    QCalendarWidget* cal = p->uo_month->widget()->findChild<QCalendarWidget*>();
    ASSERT_NE(cal, nullptr);
    auto* next = cal->findChild<QWidget*>(QStringLiteral("qt_calendar_nextmonth"));
    ASSERT_NE(next, nullptr);
    // The cell opened on December 2019, so one step forward must also carry the year over to
    // January 2020, with the panel still open.
    QTest::mouseClick(next, Qt::LeftButton);
    flush();
    EXPECT_FALSE(closed(p));
    EXPECT_EQ(cal->monthShown(), 1);
    EXPECT_EQ(cal->yearShown(), 2020);

    // The day cell showing 15 (January 2020), in the middle of the grid.
    auto* view = cal->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(view, nullptr);
    QModelIndex fifteen;
    // Row 0 holds the weekday names and row 1 the first week, so the search starts below them. The
    // 15th occurs once in the six weeks shown, so the first match is the right month's. The break
    // leaves only the inner loop; the valid index ends the outer one.
    for (int r = 2; r < view->model()->rowCount() && !fifteen.isValid(); ++r)
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (view->model()->index(r, c).data().toInt() == 15) {
                fifteen = view->model()->index(r, c);
                break;
            }
    ASSERT_TRUE(fifteen.isValid());
    // visualRect answers in viewport coordinates, so the click has to go to the viewport and not
    // to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(fifteen).center());
    flush();
    EXPECT_TRUE(closed(p));
    EXPECT_EQ(dw->GetItemDate(2, "rq"), QDate(2020, 1, 15));
}

// A text column answers null and opens nothing. Dropping a second cell closes the first panel
// without confirming it, and iuo_month then names the second.
TEST_F(MonthForDw, OnlyDateColumnsDropDownAndOnePanelIsOpenAtATime)
{
    EXPECT_EQ(dropDown(1, QStringLiteral("cp")), nullptr);
    QPointer<uo_comctl_month_fordw> first = dropDown(2, QStringLiteral("rq"));
    ASSERT_NE(first, nullptr);
    QPointer<uo_comctl_month_fordw> second = dropDown(3, QStringLiteral("yw_date"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(closed(first));
    EXPECT_FALSE(closed(second));
    EXPECT_EQ(w->iuo_month.data(), second.data());
    // The first one closed without writing.
    EXPECT_EQ(dw->GetItemDate(2, "rq"), QDate(2019, 12, 24));

    // Dragged by its own surface, the panel follows the pointer.
    QWidget* surface = second->widget();
    // The press at (1, 1) and the move to (31, 21) are 30 pixels right and 20 down, which is how
    // far the panel must travel from here.
    const QPoint start = surface->pos();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), surface->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &press);
    // A move event has no button of its own; the held left button is named only in the set of
    // buttons, which is what marks the move as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(31, 21), surface->mapToGlobal(QPointF(31, 21)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &move);
    // Built after the panel has moved, so its global point already includes the 30 and 20 pixels.
    // A release that shifted the panel again would therefore show as a second jump.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(31, 21), surface->mapToGlobal(QPointF(31, 21)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &release);
    EXPECT_NEAR(surface->pos().x(), start.x() + 30, 1);
    EXPECT_NEAR(surface->pos().y(), start.y() + 20, 1);
}

} // namespace
