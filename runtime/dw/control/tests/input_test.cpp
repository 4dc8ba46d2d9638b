// The grid driven as a clerk drives it: clicks at cells through the window
// under the pointer and keys through the window that has the focus.
#include "demo_window.h"
#include "realinput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QScrollBar>

#include "runtime/ui/controls.h"
#include "runtime/ui/keys.h"

using namespace dwtest;

namespace {

class GridInput : public DwTest {
protected:
    void SetUp() override
    {
        DwTest::SetUp();
        registerDemoObjects();
    }
    DataWindow* grid(bool focusOutside = false)
    {
        DataWindow* dw = place(gridSyntax(), gridRows());
        if (focusOutside) {
            auto* sle = new rt::SingleLineEdit(host, QStringLiteral("sle_find"));
            sle->Move(0, 1600);
            sle->Resize(600, 80);
            sle->Show();
        }
        if (DataStore* dept = dw->GetChild(QStringLiteral("dept")))
            dept->ImportString(QStringLiteral("D01\t车队\nD02\t财务部\nD03\t修理厂\n"));
        EXPECT_EQ(dw->SetRow(1), 1);
        if (focusOutside)
            host->findControl(QStringLiteral("sle_find"))->SetFocus();
        else
            dw->SetFocus();
        flush();
        return dw;
    }
    // Whether a list of the control is open: a drop-down data window's or
    // that of the list box being typed in.
    static bool listOpen(DataWindow* dw)
    {
        for (QWidget* l : dw->widget()->findChildren<QWidget*>(QStringLiteral("dw_dropdown")))
            if (l->isVisible())
                return true;
        auto* box = qobject_cast<QComboBox*>(dw->editor());
        return box && box->view()->isVisible();
    }
    static QPoint cell(DataWindow* dw, long row, const QString& column)
    {
        const QRect r = dw->itemRect(row, column);
        EXPECT_FALSE(r.isEmpty()) << column.toStdString();
        return r.center();
    }
};

} // namespace

TEST_F(GridInput, KeysTypedRightAfterAClickLandInTheClickedCell)
{
  for (const bool outside : {false, true}) {
    SCOPED_TRACE(outside ? "focus in a field beside the grid" : "focus in the grid");
    rt::testing::closeAllWindows();
    host = nullptr;
    DataWindow* dw = grid(outside);
    ASSERT_NE(realinput::keyWindow(), nullptr);

    // From the first row's plate to the second row's owner, then to the
    // third row's amount: each time the typing goes where the click went.
    struct Step {
        long row;
        const char* column;
        const char* typed;
        const char* stored;
    };
    const Step steps[] = {{2, "owner", "Zhao", "Zhao"}, {3, "je", "77", "77"}, {1, "owner", "Qian", "Qian"}};
    for (const Step& s : steps) {
        const QString column = QString::fromLatin1(s.column);
        realinput::click(dw->viewport(), cell(dw, s.row, column));
        EXPECT_EQ(dw->GetRow(), s.row);
        EXPECT_EQ(dw->GetColumnName(), column);
        auto* edit = qobject_cast<QLineEdit*>(realinput::focused());
        ASSERT_NE(edit, nullptr) << "no edit has the keyboard after the click at " << s.column;
        edit->selectAll();
        ASSERT_TRUE(realinput::type(QString::fromLatin1(s.typed)));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        flush();
        EXPECT_EQ(dw->GetItemString(s.row, column), QString::fromLatin1(s.stored)) << s.column;
    }
    // What was there before stays where it was.
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("cp")), QStringLiteral("鄂A10001"));
    EXPECT_EQ(dw->GetItemString(2, QStringLiteral("cp")), QStringLiteral("鄂A10002"));
    EXPECT_EQ(dw->GetItemString(3, QStringLiteral("owner")), QStringLiteral("王五"));
  }
}

// Times kept with a date (1900-01-01 for a bare time) are shown and typed in
// the focused edit as the column's time; what is stored keeps its date.
TEST_F(GridInput, TimeColumnsShowAndTakeTheirTimeInTheEdit)
{
    DataWindow* dw = place(QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=80 )
summary(height=0 )
footer(height=0 )
detail(height=76 )
table(column=(type=datetime name=t1 dbname="t.t1" )
 column=(type=datetime name=t2 dbname="t.t2" )
 column=(type=datetime name=t3 dbname="t.t3" )
 column=(type=char(20) name=note dbname="t.note" )
 retrieve="SELECT t1, t2, t3, note FROM t" )
column(band=detail id=1 x="9" y="4" height="64" width="400" format="hh:mm" name=t1 tabsequence=10 )
column(band=detail id=2 x="418" y="4" height="64" width="400" format="[time]" name=t2 tabsequence=20 editmask.mask="hh:mm" )
column(band=detail id=3 x="827" y="4" height="64" width="400" format="hh:mm:ss" name=t3 tabsequence=30 )
column(band=detail id=4 x="1236" y="4" height="64" width="400" name=note tabsequence=40 )
)dw"),
                           QStringLiteral("1900-01-01 07:30:00\t1900-01-01 07:30:00\t2024-03-09 07:30:05\t\n"));
    ASSERT_EQ(dw->SetRow(1), 1);
    dw->SetFocus();
    flush();
    auto stored = [dw](const char* column) {
        return dw->GetItemDateTime(1, QString::fromLatin1(column)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    struct Case {
        const char* column;
        const char* shown;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"t1", "07:30", "08:15", "1900-01-01 08:15:00"},
        {"t2", "07:30", "0945", "1900-01-01 09:45:00"},
        {"t3", "07:30:05", "18:05:00", "2024-03-09 18:05:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        realinput::click(dw->viewport(), cell(dw, 1, QString::fromLatin1(c.column)));
        auto* edit = qobject_cast<QLineEdit*>(realinput::focused());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(QString::fromLatin1(c.typed)));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        flush();
        EXPECT_EQ(stored(c.column), QString::fromLatin1(c.stored));
    }

    // A text that is no time is refused with a message and stores nothing.
    realinput::click(dw->viewport(), cell(dw, 1, QStringLiteral("t1")));
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("25:99")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    ASSERT_TRUE(awaitRefusal());
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("“t1”输入的值“25:99”不符合要求"));
    EXPECT_EQ(stored("t1"), QStringLiteral("1900-01-01 08:15:00"));
}

// Tab out of the last field of the last row has nowhere to go: the cursor
// stays, and what was typed there is taken as at any other Tab (and checked:
// a refused text is said and stays in the edit to mend).
TEST_F(GridInput, TabInTheLastFieldTakesWhatWasTyped)
{
    DataWindow* dw = place(QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=80 )
summary(height=0 )
footer(height=0 )
detail(height=76 )
table(column=(type=char(20) name=note dbname="t.note" )
 column=(type=datetime name=t1 dbname="t.t1" )
 retrieve="SELECT note, t1 FROM t" )
column(band=detail id=1 x="9" y="4" height="64" width="400" name=note tabsequence=10 )
column(band=detail id=2 x="418" y="4" height="64" width="400" format="[time]" name=t1 tabsequence=20 editmask.mask="hh:mm" )
)dw"),
                           QStringLiteral("a\t1900-01-01 07:30:00\nb\t1900-01-01 07:30:00\n"));
    ASSERT_EQ(dw->SetRow(2), 1);
    dw->SetFocus();
    flush();
    realinput::click(dw->viewport(), cell(dw, 2, QStringLiteral("t1")));
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("0945")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    flush();
    EXPECT_EQ(dw->GetItemDateTime(2, QStringLiteral("t1")).toString(QStringLiteral("HH:mm")), QStringLiteral("09:45"));
    EXPECT_EQ(dw->GetRow(), 2);
    EXPECT_EQ(dw->GetColumnName(), QStringLiteral("t1"));

    // Shift+Tab out of the first field of the first row takes it alike.
    realinput::click(dw->viewport(), cell(dw, 1, QStringLiteral("note")));
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("first")));
    ASSERT_TRUE(realinput::key(Qt::Key_Backtab, Qt::ShiftModifier));
    flush();
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("note")), QStringLiteral("first"));

    realinput::click(dw->viewport(), cell(dw, 2, QStringLiteral("t1")));
    rt::testing::clearMessages();
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("2599")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    ASSERT_TRUE(awaitRefusal());
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("“t1”输入的值“25:99”不符合要求"));
    EXPECT_EQ(dw->GetItemDateTime(2, QStringLiteral("t1")).toString(QStringLiteral("HH:mm")), QStringLiteral("09:45"));
}

// A click into an empty masked field puts the cursor on the mask's first
// blank, so the digits typed next go in; a click into a filled one puts the
// cursor where the click went, as any line edit does.
TEST_F(GridInput, AClickIntoAMaskedFieldTakesTheDigitsTypedNext)
{
    DataWindow* dw = place(QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=80 )
summary(height=0 )
footer(height=0 )
detail(height=76 )
table(column=(type=datetime name=t dbname="t.t" )
 column=(type=char(10) name=code dbname="t.code" )
 column=(type=char(20) name=note dbname="t.note" )
 retrieve="SELECT t, code, note FROM t" )
column(band=detail id=1 x="9" y="4" height="64" width="400" format="[time]" name=t tabsequence=10 editmask.mask="hh:mm" editmask.autoselect=no )
column(band=detail id=2 x="418" y="4" height="64" width="400" name=code tabsequence=20 editmask.mask="##-##" )
column(band=detail id=3 x="827" y="4" height="64" width="400" name=note tabsequence=30 )
)dw"),
                           QStringLiteral("\t\t\n1900-01-01 07:30:00\t12-34\t\n"));
    ASSERT_EQ(dw->SetRow(1), 1);
    ASSERT_EQ(dw->SetColumn(3), 1);
    dw->SetFocus();
    flush();
    auto stored = [dw](long row) {
        return dw->GetItemDateTime(row, QStringLiteral("t")).toString(QStringLiteral("HH:mm"));
    };

    // Empty: the click lands in the middle of the field, past the blanks.
    realinput::click(dw->viewport(), cell(dw, 1, QStringLiteral("t")));
    ASSERT_NE(qobject_cast<QLineEdit*>(realinput::focused()), nullptr);
    ASSERT_TRUE(realinput::type(QStringLiteral("0730")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    flush();
    EXPECT_EQ(stored(1), QStringLiteral("07:30"));
    EXPECT_TRUE(rt::testing::shownMessages().empty());

    realinput::click(dw->viewport(), cell(dw, 1, QStringLiteral("code")));
    ASSERT_TRUE(realinput::type(QStringLiteral("5678")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    flush();
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("code")), QStringLiteral("56-78"));

    // Filled: a click at the field's left edge puts the cursor before the
    // first digit and the typing overwrites from there; a click past the
    // text leaves the cursor at its end, where the mask takes no more.
    const QRect r = dw->itemRect(2, QStringLiteral("t"));
    realinput::click(dw->viewport(), QPoint(r.left() + 2, r.center().y()));
    auto* edit = qobject_cast<QLineEdit*>(realinput::focused());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("07:30"));
    EXPECT_EQ(edit->cursorPosition(), 0);
    ASSERT_TRUE(realinput::type(QStringLiteral("09")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    flush();
    EXPECT_EQ(stored(2), QStringLiteral("09:30"));

    realinput::click(dw->viewport(), cell(dw, 2, QStringLiteral("code")));
    edit = qobject_cast<QLineEdit*>(realinput::focused());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->cursorPosition(), edit->text().size());
    ASSERT_TRUE(realinput::type(QStringLiteral("9")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    flush();
    EXPECT_EQ(dw->GetItemString(2, QStringLiteral("code")), QStringLiteral("12-34"));
}

// A column's tab sequence decides whether the clerk reaches it: 0 and 32766
// (the layout's "shown only") are no tab stops and take no click for
// editing, the others are reached with Tab in the order of their numbers,
// whatever their place on the sheet.
TEST_F(GridInput, OnlyColumnsWithATabPositionAreReachedByTabOrClick)
{
    struct Column {
        const char* name;
        int tabSequence;
        int reachedAs;   // 0: never; else its place in the Tab walk
    };
    const Column columns[] = {
        {"code", 32766, 0}, {"late", 30, 3}, {"fixed", 0, 0}, {"first", 10, 1},
        {"middle", 20, 2},  {"flag", 32766, 0},
    };
    QString table, objects, row;
    int x = 9;
    for (const Column& c : columns) {
        const QString name = QString::fromLatin1(c.name);
        const bool check = name == QLatin1String("flag");
        table += QStringLiteral(" column=(type=char(10) name=%1 dbname=\"t.%1\" )\n").arg(name);
        objects += QStringLiteral("column(band=detail id=%1 x=\"%2\" y=\"4\" height=\"64\" width=\"300\" name=%3 tabsequence=%4 %5)\n")
                       .arg(table.count(QLatin1String("column=")))
                       .arg(x)
                       .arg(name)
                       .arg(c.tabSequence)
                       .arg(check ? QStringLiteral("checkbox.text=\"\" checkbox.on=\"Y\" checkbox.off=\"N\" ") : QString());
        x += 310;
        row += check ? QStringLiteral("N\t") : name + QStringLiteral("0\t");
    }
    row.chop(1);
    DataWindow* dw = place(QStringLiteral("release 9;\ndatawindow(units=0 processing=0 color=16777215 )\nheader(height=0 )\n"
                                          "summary(height=0 )\nfooter(height=0 )\ndetail(height=76 )\ntable(")
                               + table + QStringLiteral(" retrieve=\"SELECT * FROM t\" )\n") + objects,
                           row + QLatin1Char('\n'));
    ASSERT_EQ(dw->SetRow(1), 1);
    dw->SetFocus();
    flush();

    for (const Column& c : columns)
        EXPECT_EQ(dw->Describe(QString::fromLatin1(c.name) + QStringLiteral(".tabsequence")), QString::number(c.tabSequence))
            << c.name;

    // The cursor starts on the first tab stop; Tab walks on by number and
    // stays on the last.
    QStringList walked{dw->GetColumnName()};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        flush();
        walked << dw->GetColumnName();
    }
    EXPECT_EQ(walked, QStringList({QStringLiteral("first"), QStringLiteral("middle"), QStringLiteral("late"), QStringLiteral("late")}));
    ASSERT_NE(dw->editor(), nullptr);
    EXPECT_EQ(realinput::focused(), dw->editor());

    // A click into a column without a tab stop leaves the cursor where it was
    // and changes nothing there (the check box stays unticked); a click into
    // a tab stop moves the cursor into it and the keys follow.
    for (const Column& c : columns) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        ASSERT_EQ(dw->SetColumn(QStringLiteral("late")), 1);
        flush();
        realinput::click(dw->viewport(), cell(dw, 1, name));
        flush();
        EXPECT_EQ(dw->GetColumnName(), c.reachedAs ? name : QStringLiteral("late"));
        if (c.reachedAs) {
            ASSERT_NE(dw->editor(), nullptr);
            EXPECT_EQ(realinput::focused(), dw->editor());
        }
    }
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("flag")), QStringLiteral("N"));
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("code")), QStringLiteral("code0"));
}

// A whole date typed into a date column is the date typed: into an empty
// mask after a click anywhere on it, into a filled one wherever the click
// put the cursor, into another year as well. A date and time column whose
// mask shows only the date keeps the time of day it held.
TEST_F(GridInput, AWholeDateTypedIntoADateColumnIsTheDateTyped)
{
    DataWindow* dw = place(QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=80 )
summary(height=0 )
footer(height=0 )
detail(height=76 )
table(column=(type=date name=d dbname="t.d" )
 column=(type=datetime name=dt dbname="t.dt" )
 column=(type=char(20) name=note dbname="t.note" )
 retrieve="SELECT d, dt, note FROM t" )
column(band=detail id=1 x="9" y="4" height="64" width="400" format="yyyy-mm-dd" name=d tabsequence=10 editmask.mask="yyyy-mm-dd" editmask.autoselect=no )
column(band=detail id=2 x="418" y="4" height="64" width="400" format="yyyy-mm-dd" name=dt tabsequence=20 editmask.mask="yyyy-mm-dd" editmask.autoselect=no editmask.ddcalendar=yes )
column(band=detail id=3 x="827" y="4" height="64" width="400" name=note tabsequence=30 )
)dw"),
                           QStringLiteral("\t\t\n2026-12-31\t2026-12-31 10:20:30\t\n"));
    ASSERT_EQ(dw->SetRow(1), 1);
    ASSERT_EQ(dw->SetColumn(3), 1);
    dw->SetFocus();
    flush();
    struct Case {
        long row;
        const char* column;
        double at; // where the click lands, as a share of the cell's width
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {1, "d", 0.5, "20270105", "2027-01-05"},
        {1, "dt", 0.1, "20261231", "2026-12-31 00:00:00"},
        {2, "d", 0.02, "20270105", "2027-01-05"},
        {2, "d", 0.45, "20280229", "2028-02-29"},
        // The field shows the date alone: the day typed, at 00:00:00.
        {2, "dt", 0.6, "20270301", "2027-03-01 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        const QRect r = dw->itemRect(c.row, QString::fromLatin1(c.column));
        realinput::click(dw->viewport(), QPoint(r.left() + int(r.width() * c.at), r.center().y()));
        ASSERT_NE(qobject_cast<QLineEdit*>(realinput::focused()), nullptr);
        ASSERT_TRUE(realinput::type(QString::fromLatin1(c.typed)));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        flush();
        const rt::Value v = dw->GetItemValue(c.row, QString::fromLatin1(c.column));
        EXPECT_EQ(v.type() == rt::Type::Date ? v.toDate().toString(QStringLiteral("yyyy-MM-dd"))
                                              : v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                  QString::fromLatin1(c.stored));
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
    }
}

// Drop-downs at a click: one the clerk cannot type into opens its list at
// the first click anywhere in it (a drop-down data window, before and after
// the cursor came into it, and a drop-down list box); one that takes
// typing takes the cursor at a click in its text and opens at its arrow.
TEST_F(GridInput, ADropDownOpensAtTheClickUnlessItTakesTyping)
{
    DataWindow* dw = grid();
    ASSERT_EQ(dw->Modify(QStringLiteral("zt.tabsequence=70")), QString());
    const auto dropped = [dw] { return listOpen(dw); };
    const auto shut = [&] {
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        ASSERT_FALSE(dropped());
    };
    // 部门 (no typing): from another cell, then once more with the cursor in it.
    for (int i = 0; i < 2; ++i) {
        realinput::click(dw->viewport(), cell(dw, 1, QStringLiteral("dept")));
        EXPECT_EQ(dw->GetColumnName(), QStringLiteral("dept"));
        EXPECT_TRUE(dropped()) << "部门 did not open at click " << i + 1;
        shut();
    }
    // 状态, a list box without typing.
    realinput::click(dw->viewport(), cell(dw, 2, QStringLiteral("zt")));
    EXPECT_EQ(dw->GetColumnName(), QStringLiteral("zt"));
    EXPECT_TRUE(dropped()) << "状态 did not open at the first click";
    shut();

    // 部门 taking typing: the click in its text gives the cursor, the arrow the list.
    ASSERT_EQ(dw->Modify(QStringLiteral("dept.dddw.allowedit=yes")), QString());
    const QRect r = dw->itemRect(3, QStringLiteral("dept"));
    realinput::click(dw->viewport(), QPoint(r.left() + 6, r.center().y()));
    EXPECT_EQ(dw->GetRow(), 3);
    EXPECT_FALSE(dropped());
    EXPECT_EQ(realinput::focused(), dw->editor());
    realinput::click(dw->viewport(), QPoint(r.right() - 3, r.center().y()));
    EXPECT_TRUE(dropped()) << "the arrow did not open the list";
    shut();
    // From another row, straight onto the arrow: the list opens at once.
    const QRect r1 = dw->itemRect(1, QStringLiteral("dept"));
    realinput::click(dw->viewport(), QPoint(r1.right() - 3, r1.center().y()));
    EXPECT_EQ(dw->GetRow(), 1);
    EXPECT_TRUE(dropped()) << "a click on the arrow's place did not open the list";
    shut();
}

// Every drop-down opens from F4 and from Alt+Down, on the entry it holds;
// one that holds none opens with no entry taken, so that Down takes the
// first and the clerk picks by the keys alone, in a drop-down data window
// (部门) and a list box (状态) alike.
TEST_F(GridInput, EveryDropDownOpensFromTheKeysOnItsValue)
{
    DataWindow* dw = grid();
    ASSERT_EQ(dw->Modify(QStringLiteral("zt.tabsequence=70")), QString());
    const auto dropped = [dw] { return listOpen(dw); };
    struct Case {
        const char* column;
        const char* holds;   // "" none
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* taken;   // after Down and Return
    };
    const Case cases[] = {
        {"dept", "", Qt::Key_F4, Qt::NoModifier, "D01"},
        {"dept", "", Qt::Key_Down, Qt::AltModifier, "D01"},
        {"dept", "D02", Qt::Key_F4, Qt::NoModifier, "D03"},
        {"dept", "D02", Qt::Key_Down, Qt::AltModifier, "D03"},
        {"zt", "", Qt::Key_F4, Qt::NoModifier, "1"},
        {"zt", "", Qt::Key_Down, Qt::AltModifier, "1"},
        {"zt", "2", Qt::Key_F4, Qt::NoModifier, "3"},
        {"zt", "2", Qt::Key_Down, Qt::AltModifier, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " holding '" + c.holds + "' opened by " +
                     (c.key == Qt::Key_F4 ? "F4" : "Alt+Down"));
        const QString column = QString::fromLatin1(c.column);
        const QString holds = QString::fromLatin1(c.holds);
        ASSERT_EQ(dw->SetItem(2, column, holds.isEmpty() ? Value() : Value(holds)), 1);
        realinput::click(dw->viewport(), cell(dw, 2, QStringLiteral("owner")));
        ASSERT_EQ(dw->GetRow(), 2);
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        for (int i = 0; i < 8 && dw->GetColumnName() != column; ++i)
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        ASSERT_EQ(dw->GetColumnName(), column);
        ASSERT_FALSE(dropped());
        ASSERT_TRUE(realinput::key(c.key, c.modifiers));
        realinput::settle();
        ASSERT_TRUE(dropped()) << "the list did not open";
        ASSERT_TRUE(realinput::key(Qt::Key_Down));
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        realinput::settle();
        EXPECT_FALSE(dropped());
        EXPECT_EQ(dw->GetItemString(2, column), QString::fromLatin1(c.taken));
    }
    // Return in a list opened on nothing takes nothing.
    ASSERT_EQ(dw->SetItem(2, QStringLiteral("zt"), Value()), 1);
    realinput::click(dw->viewport(), cell(dw, 2, QStringLiteral("owner")));
    for (int i = 0; i < 8 && dw->GetColumnName() != QLatin1String("zt"); ++i)
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    realinput::settle();
    ASSERT_EQ(dw->GetColumnName(), QStringLiteral("zt"));
    ASSERT_TRUE(realinput::key(Qt::Key_F4));
    realinput::settle();
    ASSERT_TRUE(dropped());
    ASSERT_TRUE(realinput::key(Qt::Key_Return));
    realinput::settle();
    EXPECT_FALSE(dropped());
    EXPECT_TRUE(dw->GetItemString(2, QStringLiteral("zt")).isEmpty()) << dw->GetItemString(2, QStringLiteral("zt")).toStdString();
}

// A field the keys leave for another control shows no selection, as any edit
// field, and one reached by Tab has its text selected: a one-line field and
// a tall box of a record shown as a form, left by Tab and by Shift+Tab.
TEST_F(GridInput, AFieldTheKeysLeftShowsNoSelection)
{
    DataWindow* dw = place(QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=500 )
table(column=(type=char(20) name=cp dbname="t.cp" )
 column=(type=char(200) name=memo dbname="t.memo" )
 retrieve="SELECT cp, memo FROM t" )
column(band=detail id=1 x="9" y="4" height="64" width="600" name=cp tabsequence=10 )
column(band=detail id=2 x="9" y="100" height="300" width="900" name=memo tabsequence=20 edit.limit=200 )
)dw"),
                           QStringLiteral("鄂A10001\t无\n"), 3000, 800);
    auto* before = new rt::SingleLineEdit(host, QStringLiteral("sle_before"));
    before->Move(0, 900);
    before->Resize(600, 80);
    before->Show();
    auto* after = new rt::SingleLineEdit(host, QStringLiteral("sle_after"));
    after->Move(700, 900);
    after->Resize(600, 80);
    after->Show();
    QWidget::setTabOrder(before->widget(), dw->widget());
    QWidget::setTabOrder(dw->widget(), after->widget());
    ASSERT_EQ(dw->SetRow(1), 1);
    auto selected = [&] {
        QWidget* e = dw->editor();
        if (auto* line = qobject_cast<QLineEdit*>(e))
            return line->selectedText();
        if (auto* box = qobject_cast<QPlainTextEdit*>(e))
            return box->textCursor().selectedText();
        return QStringLiteral("?");
    };
    struct Case {
        const char* column;   // where the keys are when they leave
        Qt::Key key;
        const char* text;
        QWidget* to;
    };
    const Case cases[] = {
        {"cp", Qt::Key_Backtab, "鄂A10001", before->widget()},
        {"memo", Qt::Key_Tab, "无", after->widget()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        before->SetFocus();
        flush();
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        flush();
        ASSERT_EQ(dw->GetColumnName(), QStringLiteral("cp"));
        EXPECT_EQ(selected(), QStringLiteral("鄂A10001")) << "the field reached by Tab has its text selected";
        if (QLatin1String(c.column) == QLatin1String("memo")) {
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            flush();
            ASSERT_EQ(dw->GetColumnName(), QStringLiteral("memo"));
            EXPECT_EQ(selected(), QStringLiteral("无"));
        }
        ASSERT_TRUE(realinput::key(c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier));
        flush();
        EXPECT_EQ(QApplication::focusWidget(), c.to);
        ASSERT_NE(dw->editor(), nullptr) << "the field left is still shown in its edit";
        EXPECT_EQ(selected(), QString()) << "the field left still shows its text selected";
        EXPECT_EQ(dw->GetItemString(1, QString::fromLatin1(c.column)), QString::fromUtf8(c.text));
    }
}

// What is typed into the grid is the grid's: capitals (Shift with the
// letter), a paste and a modifier on its own go into the cell that has the
// keys, or nowhere where the item takes no typing (a check box), and never
// on to the window's key event; Esc does go on, so that the window can
// close. The edit that has the keys is framed, and one scrolled out of
// sight comes back into view at the first key that edits it.
TEST_F(GridInput, KeysTypedIntoTheGridStayThereAndShowWhereTheyGo)
{
    DataWindow* dw = place(gridSyntax(), gridRows(), 1700, 600);
    dw->setHScrollBar(true);
    auto* sle = new rt::SingleLineEdit(host, QStringLiteral("sle_find"));
    sle->Move(0, 1600);
    sle->Resize(600, 80);
    sle->Show();
    QList<long> windowKeys;
    host->on(QStringLiteral("key"), [&windowKeys](rt::Event& e) -> long {
        windowKeys << e.argLong(0);
        return 0;
    });
    ASSERT_EQ(dw->SetRow(1), 1);
    dw->SetFocus();
    flush();

    struct Case {
        long row;
        const char* column;
        QString typed;
        QString pasted;
        QString stored;
    };
    const Case cases[] = {
        {1, "cp", QStringLiteral("B1"), QStringLiteral("X"), QStringLiteral("B1X")},
        {2, "cp", QString(), QStringLiteral("Q9"), QStringLiteral("Q9")},
        {1, "pc", QStringLiteral("Bx"), QStringLiteral("Y"), QStringLiteral("N")},   // the click unticks, the keys do nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const QString column = QString::fromLatin1(c.column);
        realinput::click(dw->viewport(), cell(dw, c.row, column));
        ASSERT_EQ(dw->GetColumnName(), column);
        if (auto* edit = qobject_cast<QLineEdit*>(realinput::focused()))
            edit->clear();
        windowKeys.clear();
        ASSERT_TRUE(realinput::key(Qt::Key_Shift));
        ASSERT_TRUE(realinput::type(c.typed));
        QGuiApplication::clipboard()->setText(c.pasted);
        ASSERT_TRUE(realinput::key(Qt::Key_V, Qt::ControlModifier));
        flush();
        EXPECT_TRUE(windowKeys.isEmpty()) << "keys typed into the grid reached the window: " << windowKeys.size();
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        flush();
        EXPECT_EQ(dw->GetItemString(c.row, column), c.stored);
    }
    windowKeys.clear();
    ASSERT_TRUE(realinput::key(Qt::Key_Escape));
    flush();
    EXPECT_EQ(windowKeys, QList<long>({long(rt::Key::Escape)}));

    // The edit that has the keys is framed round; with the keys elsewhere
    // the frame goes.
    realinput::click(dw->viewport(), cell(dw, 1, QStringLiteral("cp")));
    ASSERT_NE(dw->editor(), nullptr);
    ASSERT_EQ(realinput::focused(), dw->editor());
    const QColor mark = dw->viewport()->palette().color(QPalette::Highlight);
    auto framed = [&] {
        const QRect r = dw->editor()->geometry();
        const QImage shot = dw->viewport()->grab().toImage();
        return shot.pixelColor(r.center().x(), r.bottom() + 1) == mark && shot.pixelColor(r.right() + 1, r.center().y()) == mark;
    };
    EXPECT_TRUE(framed()) << "the edit that has the keys shows no frame";
    sle->SetFocus();
    flush();
    ASSERT_NE(dw->editor(), nullptr);
    EXPECT_FALSE(framed()) << "the frame stays without the keys";

    // Scrolled away from the cell being typed in: the next key brings it back.
    realinput::click(dw->viewport(), cell(dw, 1, QStringLiteral("cp")));
    ASSERT_EQ(realinput::focused(), dw->editor());
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : dw->widget()->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Horizontal)
            bar = b;
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    flush();
    ASSERT_TRUE(dw->itemRect(1, QStringLiteral("cp")).isEmpty()) << "the cell is still in sight";
    ASSERT_EQ(realinput::focused(), dw->editor());
    qobject_cast<QLineEdit*>(dw->editor())->selectAll();
    ASSERT_TRUE(realinput::type(QStringLiteral("K7")));
    flush();
    const QRect now = dw->itemRect(1, QStringLiteral("cp"));
    EXPECT_FALSE(now.isEmpty()) << "the cell typed into is out of sight";
    EXPECT_EQ(dw->editor()->geometry().intersected(dw->viewport()->rect()), now);
    EXPECT_TRUE(framed());
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    flush();
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("cp")), QStringLiteral("K7"));
}

// A value refused as the clerk leaves it with Tab loses none of the keys
// typed on: they reach the next field while the item keeps its value; once
// the keys stop the refusal comes, once, and the cursor is back in the
// refused item with its text as typed, the next field keeping its own.
TEST_F(GridInput, KeysTypedOnAfterARefusedValueReachTheNextField)
{
    const struct {
        const char* style;
        const char* processing;
    } styles[] = {{"a grid cell", "1"}, {"an entry form field", "0"}};
    for (const auto& s : styles) {
        SCOPED_TRACE(s.style);
        rt::testing::clearMessages();
        DataWindow* dw = place(QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=%1 color=16777215 )
header(height=80 )
summary(height=0 )
footer(height=0 )
detail(height=76 )
table(column=(type=decimal(2) name=amount dbname="t.amount" validation="number(gettext()) >= 0" )
 column=(type=char(30) name=note dbname="t.note" )
 retrieve="SELECT amount, note FROM t" )
text(band=header alignment="2" text="金额" x="9" y="8" height="64" width="400" name=amount_t )
column(band=detail id=1 x="9" y="4" height="64" width="400" name=amount tabsequence=10 )
column(band=detail id=2 x="418" y="4" height="64" width="600" name=note tabsequence=20 )
)dw")
                                   .arg(QString::fromLatin1(s.processing)),
                               QStringLiteral("12.5\t\n"));
        dw->SetFocus();
        flush();
        realinput::click(dw->viewport(), cell(dw, 1, QStringLiteral("amount")));
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(QStringLiteral("-5")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        // Typed on at once, Space included (it would press a box's button).
        ASSERT_TRUE(realinput::type(QStringLiteral("left at 9 am")));
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << "told while the clerk types";
        EXPECT_EQ(dw->GetColumnName(), QStringLiteral("note"));
        ASSERT_TRUE(awaitRefusal());
        ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("“金额”输入的值“-5”不符合要求"));
        EXPECT_EQ(dw->GetItemString(1, QStringLiteral("note")), QStringLiteral("left at 9 am"));
        EXPECT_EQ(dw->GetItemNumber(1, QStringLiteral("amount")), 12.5);
        EXPECT_EQ(dw->GetColumnName(), QStringLiteral("amount"));
        auto* edit = qobject_cast<QLineEdit*>(realinput::focused());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit, dw->editor());
        EXPECT_EQ(edit->text(), QStringLiteral("-5"));
        // Mended, the value is taken; no refusal comes again.
        ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
        ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
        ASSERT_TRUE(realinput::type(QStringLiteral("5")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        flush();
        EXPECT_EQ(dw->GetItemNumber(1, QStringLiteral("amount")), 5.0);
        EXPECT_EQ(rt::testing::shownMessages().size(), 1u);
        EXPECT_EQ(dw->GetItemString(1, QStringLiteral("note")), QStringLiteral("left at 9 am"));
        dw->Hide();
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab take the keys out of the grid to the
// window's other control from any cell, also with a cell's list open (the
// list closes, the cell keeps what it held); Tab still walks the cells.
TEST_F(GridInput, CtrlTabLeavesTheGridFromAnyCell)
{
    DataWindow* dw = grid(true);
    ASSERT_EQ(dw->Modify(QStringLiteral("zt.tabsequence=70")), QString());
    QWidget* find = host->findControl(QStringLiteral("sle_find"))->widget();
    const struct {
        const char* column;
        bool dropped;   // the cell's list opened first
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"owner", false, Qt::ControlModifier},
        {"je", false, Qt::ControlModifier | Qt::ShiftModifier},
        {"dept", true, Qt::ControlModifier},
        {"zt", true, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const auto& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        SCOPED_TRACE(c.column);
        realinput::click(dw->viewport(), cell(dw, 2, column));
        realinput::settle();
        ASSERT_EQ(dw->GetColumnName(), column);
        const QString held = dw->GetItemString(2, column);
        if (c.dropped && !listOpen(dw)) {
            ASSERT_TRUE(realinput::key(Qt::Key_F4));
            realinput::settle();
        }
        ASSERT_EQ(listOpen(dw), c.dropped);
        const bool back = c.modifiers & Qt::ShiftModifier;
        ASSERT_TRUE(realinput::key(back ? Qt::Key_Backtab : Qt::Key_Tab, c.modifiers));
        realinput::settle();
        EXPECT_FALSE(listOpen(dw)) << "the list stayed open";
        EXPECT_EQ(realinput::focused(), find) << "the keys did not leave the grid";
        EXPECT_EQ(dw->GetItemString(2, column), held);
    }
    // Tab alone walks the cells.
    realinput::click(dw->viewport(), cell(dw, 1, QStringLiteral("owner")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    realinput::settle();
    EXPECT_EQ(dw->GetRow(), 1);
    EXPECT_EQ(dw->GetColumnName(), QStringLiteral("je"));
    EXPECT_NE(realinput::focused(), find);
}
