// The data-window controls: the grid's list colours, heading sort with its
// marker, current row in view and display-value test; Enter in the
// free-form control.
#include "base/globals.h"
#include "base/n_global.h"
#include "base/u_dw_base.h"
#include "base/u_dw_grid.h"
#include "base/w_master.h"
#include "window_fixture.h"

#include "runtime/dw/library.h"
#include "runtime/units.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>

namespace {

using rt::dw::DwObject;

// The attributes that each object in these syntaxes ends with, so two objects differ only in what
// a test looks at.
const QString kFont = QStringLiteral(
    "font.face=\"Arial\" font.height=\"-9\" font.weight=\"400\" font.family=\"2\" font.pitch=\"2\" "
    "font.charset=\"0\" background.mode=\"1\" background.color=\"536870912\"");

// Builds one heading or footer text. The fixed y of 8, height of 64 and width of 300 come back in
// the marker test, where the sort marker must take the same place as its heading. The caption goes
// through fromUtf8 because some headings are Chinese.
QString text(const char* band, const char* name, int x, const char* caption = "h")
{
    return QStringLiteral("text(band=%1 alignment=\"2\" text=\"%2\" border=\"0\" color=\"0\" x=\"%3\" y=\"8\" "
                          "height=\"64\" width=\"300\" name=%4 %5 )\n")
        .arg(QLatin1String(band), QString::fromUtf8(caption), QString::number(x), QLatin1String(name), kFont);
}

// The id is the position of the column in the table(...) list of the same syntax, so a call must
// pass the number that matches its name: 1 for cp, 2 for je. The tab sequence is ten times the id,
// which gives the order in which Enter walks the fields: cp at 10, then je at 20.
QString column(int id, const char* name, int x, const char* edit = "edit.limit=0")
{
    return QStringLiteral("column(band=detail id=%1 alignment=\"0\" tabsequence=%2 border=\"0\" color=\"0\" x=\"%3\" "
                          "y=\"4\" height=\"64\" width=\"300\" format=\"[general]\" name=%4 %5 %6 )\n")
        .arg(QString::number(id), QString::number(id * 10), QString::number(x), QLatin1String(name),
             QLatin1String(edit), kFont);
}

// A grid of plates and amounts. Headings stand at the x of their columns,
// except odd_t (nothing below it) and pair_t, under which a computed field
// comes before a column at the same x. line_no_t and space_name_t stand at
// the plate's x (under its heading) but are never sorted by; foot_t lies in
// the footer.
QString gridSyntax()
{
    // The colours 16777215 and 12632256 are what the colour test expects back from a control that
    // leaves its object alone. Change them here and there together.
    QString s = QStringLiteral(
        "release 9;\n"
        "datawindow(units=0 color=16777215 processing=1 grid.lines=0 selected.mouse=no )\n"
        "header(height=80 color=\"12632256\" )\n"
        "summary(height=0 color=\"536870912\" )\n"
        "footer(height=76 color=\"536870912\" )\n"
        "detail(height=80 color=\"536870912\" )\n"
        "table(column=(type=char(10) name=cp dbname=\"t.cp\" )\n"
        " column=(type=number name=je dbname=\"t.je\" )\n"
        " column=(type=number name=seq dbname=\"t.seq\" )\n"
        " column=(type=char(10) name=kind dbname=\"t.kind\" values=\"客车\t1/货车\t2/\" )\n"
        " column=(type=char(10) name=dept dbname=\"t.dept\" )\n"
        " column=(type=char(10) name=state dbname=\"t.state\" values=\"可用\tA/停运\tS/\" )\n"
        " )\n");
    s += text("header", "line_no_t", 9);
    // Spelled with capitals here, so the rule that this heading does not sort is tried with a name
    // that is not all lower case.
    s += text("header", "Space_Name_t", 9);
    s += text("header", "cp_t", 9, "车牌号码");
    s += column(1, "cp", 9);
    s += text("header", "je_t", 400, "金额");
    s += column(2, "je", 400);
    s += text("header", "pair_t", 800);
    // Must be appended before the seq column. With the two swapped, a double-click on pair_t would
    // sort by seq itself and give A C B, not the B C A the test expects.
    s += QStringLiteral("compute(band=detail alignment=\"0\" expression=\"0 - seq\" border=\"0\" color=\"0\" x=\"800\" "
                        "y=\"4\" height=\"64\" width=\"300\" format=\"[general]\" name=c_rev %1 )\n")
             .arg(kFont);
    s += column(3, "seq", 800);
    s += text("header", "kind_t", 1200);
    // kind, dept and state each get a display text in a different way: a list box with values, a
    // drop-down data window and an edit with a code table. DisplayValueTest needs one of each.
    s += column(4, "kind", 1200, "ddlb.limit=0 ddlb.allowedit=no");
    s += text("header", "dept_t", 1600);
    s += column(5, "dept", 1600,
                "dddw.name=t_dept_drop dddw.displaycolumn=deptname dddw.datacolumn=deptno dddw.percentwidth=100 "
                "dddw.lines=5 dddw.allowedit=no");
    s += text("header", "state_t", 2000);
    s += column(6, "state", 2000, "edit.limit=0 edit.codetable=yes");
    s += text("header", "odd_t", 2450);
    s += text("footer", "foot_t", 9);
    return s;
}

// The drop-down behind the dept column. Its column names must stay deptno and deptname, since dept
// refers to them as dddw.datacolumn and dddw.displaycolumn.
QString dropSyntax()
{
    return QStringLiteral(
        "release 9;\n"
        "datawindow(units=0 color=16777215 processing=1 )\n"
        "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
        "table(column=(type=char(10) name=deptno dbname=\"d.deptno\" )\n"
        " column=(type=char(20) name=deptname dbname=\"d.deptname\" ) )\n");
}

// A free-form pane of two fields.
QString formSyntax()
{
    QString s = QStringLiteral(
        "release 9;\n"
        "datawindow(units=0 color=16777215 processing=0 )\n"
        "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=400 )\n"
        "table(column=(type=char(10) name=cp dbname=\"t.cp\" )\n"
        " column=(type=number name=je dbname=\"t.je\" ) )\n");
    s += column(1, "cp", 400);
    // Written out because column() fixes y at 4, and this field has to lie below cp, at y 100. Tab
    // sequence 20 puts it after cp, which has 10.
    s += QStringLiteral("column(band=detail id=2 alignment=\"0\" tabsequence=20 border=\"0\" color=\"0\" x=\"400\" "
                        "y=\"100\" height=\"64\" width=\"300\" format=\"[general]\" name=je edit.limit=0 %1 )\n")
             .arg(kFont);
    return s;
}

// Plate, amount, seq: sorted by plate the amounts are 30 10 20, by amount
// the plates are B C A, by the seq column A C B, by its negation B C A.
const char* const kRows = "C\t10\t2\t1\t\tA\nA\t30\t1\t2\t\tS\nB\t20\t3\t1\t\tA\n";

// The window under test. The grid and the plain control show the same definition, so a difference
// between them comes from the control class and not from the data object. The constructor refers
// to the definitions by name, so they must be in the library before the window is opened.
class w_grids : public base::w_master {
public:
    w_grids() : base::w_master(QStringLiteral("w_grids"))
    {
        Resize(3200, 1600);
        dw_grid = new base::u_dw_grid(this, QStringLiteral("dw_grid"));
        dw_grid->Resize(3000, 600);
        dw_grid->DataObject(QStringLiteral("t_grid_sort"));
        dw_base = new base::u_dw_base(this, QStringLiteral("dw_base"));
        // The lower controls start at y 620, below the grid's 600, and at x 0 and 1600 with a
        // width of 1500, so none covers another and a mouse event on the grid meets only the grid.
        dw_base->Move(0, 620);
        dw_base->Resize(1500, 600);
        dw_base->DataObject(QStringLiteral("t_grid_sort"));
        dw_free = new base::u_dw_free(this, QStringLiteral("dw_free"));
        dw_free->Move(1600, 620);
        dw_free->Resize(1500, 600);
        dw_free->DataObject(QStringLiteral("t_form"));
    }
    base::u_dw_grid* dw_grid;
    base::u_dw_base* dw_base;
    base::u_dw_free* dw_free;
};

// Sets up the definitions, the window class and a private n_global for each test, then offers
// helpers to open the window, read its state and raise double-clicks. The fixture owns the
// n_global through global, while gvar only points to it.
class DwControls : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        auto& lib = rt::dw::DefinitionLibrary::instance();
        lib.addSyntax(QStringLiteral("t_grid_sort"), gridSyntax());
        lib.addSyntax(QStringLiteral("t_dept_drop"), dropSyntax());
        lib.addSyntax(QStringLiteral("t_form"), formSyntax());
        rt::WindowRegistry::registerClass<w_grids>(QStringLiteral("w_grids"));
        // The earlier pointer is kept for TearDown. Both colour settings must be filled before a
        // window opens, because the grid takes them over while it is being constructed.
        saved = gvar;
        global = std::make_unique<base::n_global>();
        gvar = global.get();
        gvar->gs_backcolor_list = QStringLiteral("15780518");
        gvar->gs_backcolor_hear = QStringLiteral("13160660");
    }
    void TearDown() override
    {
        // The base class is torn down first, so whatever runs there still finds this test's gvar.
        // The object itself lives on until the fixture is destroyed.
        WindowTest::TearDown();
        gvar = saved;
    }

    // Opens the window by its registered name and fills it: both grids get the three rows of
    // kRows, the form gets one empty row. It returns a value, so it can only use EXPECT and not
    // ASSERT. After a failed open the result may be null, which is why callers test it before they
    // go on.
    w_grids* open()
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_grids"), nullptr, &w), 1);
        auto* win = static_cast<w_grids*>(w);
        if (win) {
            // The fields of kRows are separated by tabs, in the order of the table(...) list. In
            // the first row that is cp C, je 10, seq 2, kind 1, an empty dept and state A.
            win->dw_grid->store().ImportString(QString::fromUtf8(kRows));
            win->dw_base->store().ImportString(QString::fromUtf8(kRows));
            win->dw_free->InsertRow(0);
            flush();
        }
        return win;
    }

    // The plates from row 1 to the last in their present order, which makes the list a picture of
    // the current sort. A control without rows gives an empty list.
    static QStringList plates(rt::dw::DataWindow* dw)
    {
        QStringList out;
        for (long r = 1; r <= dw->RowCount(); ++r)
            out << dw->GetItemString(r, QStringLiteral("cp"));
        return out;
    }
    // The sort markers are computed fields, so only the type "compute" counts as present. For an
    // object that does not exist Describe gives its error answer, which is a different text.
    static bool exists(rt::dw::DataWindow* dw, const QString& object)
    {
        return dw->Describe(object + QStringLiteral(".type")) == QStringLiteral("compute");
    }
    // What the heading marker shows on screen ("" when it is not drawn).
    static QString markerGlyph(rt::dw::DataWindow* dw, const QString& marker)
    {
        for (const rt::dw::DrawnItem& i : dw->view().items())
            if (i.object == marker)
                return i.text;
        return QString();
    }
    // A double-click of the mouse on a heading, where the clerk sees it.
    static void doubleClickHeading(rt::dw::DataWindow* dw, const QString& heading)
    {
        // Stays negative unless the heading is among the drawn items, and then the check below
        // stops the helper. The point chosen is 4 in from the left edge at half height, well
        // inside the heading.
        QPointF at(-1, -1);
        for (const rt::dw::DrawnItem& i : dw->view().items())
            if (i.object == heading && i.band == QStringLiteral("header"))
                at = QPointF(i.rect.left() + 4, i.rect.center().y());
        ASSERT_GE(at.x(), 0) << heading.toStdString() << " is not shown";
        // The marker of an earlier sort lies over its heading and stands for it.
        const QString hit = dw->objectAt(at).name;
        ASSERT_TRUE(hit == heading || hit.startsWith(QStringLiteral("qim2001_sort"))) << hit.toStdString();
        QWidget* vp = dw->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        // Press, release, double-click, release is the order in which Qt delivers a real
        // double-click. sendEvent returns only after the event has been handled, so the events may
        // live on the stack and the caller can check the sort at once.
        QCoreApplication::sendEvent(vp, &press);
        QCoreApplication::sendEvent(vp, &release);
        QCoreApplication::sendEvent(vp, &dbl);
        QCoreApplication::sendEvent(vp, &release);
    }
    // The doubleclicked event as the control raises it for an object.
    static long doubleClicked(rt::dw::DataWindow* dw, const QString& object, long row = 0)
    {
        // Raises the event directly, without a mouse position, so the object need not be on screen
        // and the row can be chosen freely. Band and x are asked from the data window. Where its
        // answer for x is not a number, as for an empty name, toLong makes it 0.
        DwObject dwo;
        dwo.name = object;
        dwo.band = dw->Describe(object + QStringLiteral(".band"));
        dwo.x = int(dw->Describe(object + QStringLiteral(".x")).toLong());
        return dw->TriggerEvent(QStringLiteral("doubleclicked"), rt::Args{0L, 0L, row, dwo});
    }

    base::n_global* saved = nullptr;
    std::unique_ptr<base::n_global> global;
};

TEST_F(DwControls, GridTakesTheListColoursWhenConstructed)
{
    w_grids* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dw_grid->Describe(QStringLiteral("datawindow.color")), QStringLiteral("15780518"));
    EXPECT_EQ(w->dw_grid->Describe(QStringLiteral("datawindow.header.color")), QStringLiteral("13160660"));
    // Construction must leave redrawing switched on, whatever was done while the colours were set.
    EXPECT_TRUE(w->dw_grid->redraw());
    // The plain control keeps the object's colours, and so does the grid
    // whose setting is empty (the data window refuses a colour without a value).
    EXPECT_EQ(w->dw_base->Describe(QStringLiteral("datawindow.color")), QStringLiteral("16777215"));
    EXPECT_EQ(w->dw_base->Describe(QStringLiteral("datawindow.header.color")), QStringLiteral("12632256"));
    // The colours are taken over on construction, so other settings need a new window.
    rt::testing::closeAllWindows();

    gvar->gs_backcolor_list = QString();
    gvar->gs_backcolor_hear = QStringLiteral("255");
    w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dw_grid->Describe(QStringLiteral("datawindow.color")), QStringLiteral("16777215"));
    // The two settings work independently: the empty list colour is passed over and the header
    // still takes 255.
    EXPECT_EQ(w->dw_grid->Describe(QStringLiteral("datawindow.header.color")), QStringLiteral("255"));
    // The background switch off: ue_background leaves the colours alone.
    w->dw_grid->ib_background = false;
    // Changed after the window was opened, so the two triggers below show both things: with the
    // switch off the new value is ignored, with it on the event reads the setting afresh and not a
    // copy from construction.
    gvar->gs_backcolor_list = QStringLiteral("65280");
    w->dw_grid->TriggerEvent(QStringLiteral("ue_background"));
    EXPECT_EQ(w->dw_grid->Describe(QStringLiteral("datawindow.color")), QStringLiteral("16777215"));
    w->dw_grid->ib_background = true;
    w->dw_grid->TriggerEvent(QStringLiteral("ue_background"));
    EXPECT_EQ(w->dw_grid->Describe(QStringLiteral("datawindow.color")), QStringLiteral("65280"));
    // The empty colour setting must not have brought up a message either.
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

TEST_F(DwControls, GridWithoutTheGlobalStateObjectReportsTheNullReference)
{
    // open() is no use here, since it expects success and goes on to fill the controls. TearDown
    // puts the earlier pointer back, so the null does not reach the next test.
    gvar = nullptr;
    rt::Open(QStringLiteral("w_grids"));
    ASSERT_FALSE(rt::testing::shownMessages().empty());
    EXPECT_TRUE(rt::testing::lastMessage().text.contains(QStringLiteral("gvar")));
}

TEST_F(DwControls, HeadingDoubleClickSortsAndFlipsTheMarker)
{
    w_grids* w = open();
    ASSERT_NE(w, nullptr);
    base::u_dw_grid* g = w->dw_grid;
    const QString up(QChar(0x25B2)), down(QChar(0x25BC));

    // The first sort after opening is ascending. is_sortorder holds the direction last used, and
    // the marker's name ends in _a or _d to match it.
    doubleClickHeading(g, QStringLiteral("cp_t"));
    EXPECT_EQ(plates(g), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(g->is_sortorder, QStringLiteral("A"));
    EXPECT_TRUE(exists(g, QStringLiteral("qim2001_sort_a")));
    EXPECT_FALSE(exists(g, QStringLiteral("qim2001_sort_d")));
    // In the heading of the plate: at its x and width, at the heading's y,
    // in the marker colour and the arrow font, showing the up triangle.
    EXPECT_EQ(g->Describe(QStringLiteral("qim2001_sort_a.band")), QStringLiteral("header"));
    EXPECT_EQ(g->Describe(QStringLiteral("qim2001_sort_a.x")), QStringLiteral("9"));
    EXPECT_EQ(g->Describe(QStringLiteral("qim2001_sort_a.y")), QStringLiteral("8"));
    EXPECT_EQ(g->Describe(QStringLiteral("qim2001_sort_a.width")), QStringLiteral("300"));
    EXPECT_EQ(g->Describe(QStringLiteral("qim2001_sort_a.height")), QStringLiteral("64"));
    EXPECT_EQ(g->Describe(QStringLiteral("qim2001_sort_a.color")), QStringLiteral("16711935"));
    EXPECT_EQ(g->Describe(QStringLiteral("qim2001_sort_a.font.face")), QStringLiteral("Wingdings 3"));
    EXPECT_EQ(g->Describe(QStringLiteral("qim2001_sort_a.alignment")), QStringLiteral("1"));
    // Looks at what is drawn, while the checks above look at the definition. A marker that exists
    // but comes out blank would fail only here.
    EXPECT_EQ(markerGlyph(g, QStringLiteral("qim2001_sort_a")), up);

    // The next accepted double-click, on another heading, sorts descending.
    doubleClickHeading(g, QStringLiteral("je_t"));
    // The direction belongs to the grid and not to the heading, so je starts with descending
    // because cp was ascending. The plates stay A B C, as this is also the order of the amounts 30
    // 20 10, which means the new sort shows in the direction and the marker rather than in the
    // rows.
    EXPECT_EQ(plates(g), (QStringList{"A", "B", "C"})); // amounts 30 20 10
    EXPECT_EQ(g->GetItemNumber(1, QStringLiteral("je")), 30);
    EXPECT_EQ(g->is_sortorder, QStringLiteral("D"));
    // One marker at a time: the ascending one has to go when the descending one is made.
    EXPECT_FALSE(exists(g, QStringLiteral("qim2001_sort_a")));
    ASSERT_TRUE(exists(g, QStringLiteral("qim2001_sort_d")));
    EXPECT_EQ(g->Describe(QStringLiteral("qim2001_sort_d.x")), QStringLiteral("400"));
    EXPECT_EQ(markerGlyph(g, QStringLiteral("qim2001_sort_d")), down);

    // And again ascending, on the same heading.
    doubleClickHeading(g, QStringLiteral("je_t"));
    // Amounts ascending are 10 20 30, which belong to C, B and A.
    EXPECT_EQ(plates(g), (QStringList{"C", "B", "A"}));
    EXPECT_TRUE(exists(g, QStringLiteral("qim2001_sort_a")));
    EXPECT_FALSE(exists(g, QStringLiteral("qim2001_sort_d")));
    EXPECT_EQ(markerGlyph(g, QStringLiteral("qim2001_sort_a")), up);

    // A sort set by other means leaves the marker blank.
    g->SetSort(QStringLiteral("cp A"));
    g->Sort();
    EXPECT_EQ(markerGlyph(g, QStringLiteral("qim2001_sort_a")), QString());
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

TEST_F(DwControls, DoubleClicksThatDoNotSort)
{
    // Each entry is a double-click that must be refused. what names it in a failure message, and
    // row 0 stands for a click outside the data rows. cp appears with row 2 and with row 0, so a
    // detail object is refused even when no row is given.
    struct Case {
        const char* what;
        const char* object;
        long row;
    } cases[] = {
        {"a data row", "cp", 2},
        {"the data window itself", "datawindow", 0},
        {"line_no_t", "line_no_t", 0},
        {"LINE_NO_T in capitals", "LINE_NO_T", 0},
        {"space_name_t", "Space_Name_t", 0},
        {"an object of the footer", "foot_t", 0},
        {"a detail object outside the rows", "cp", 0},
        {"no object", "", 0},
    };
    w_grids* w = open();
    ASSERT_NE(w, nullptr);
    base::u_dw_grid* g = w->dw_grid;
    // An accepted double-click on cp from this state would sort by plate descending and give C B A
    // once more. The order of rows alone could not show that, so the loop also checks the
    // direction and both markers.
    doubleClicked(g, QStringLiteral("je_t")); // amounts ascending: C B A, marker _a
    ASSERT_EQ(plates(g), (QStringList{"C", "B", "A"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doubleClicked(g, QString::fromLatin1(c.object), c.row);
        EXPECT_EQ(plates(g), (QStringList{"C", "B", "A"}));
        EXPECT_EQ(g->is_sortorder, QStringLiteral("A"));
        EXPECT_TRUE(exists(g, QStringLiteral("qim2001_sort_a")));
        EXPECT_FALSE(exists(g, QStringLiteral("qim2001_sort_d")));
    }
    // Sorting switched off.
    g->ib_sort = false;
    doubleClicked(g, QStringLiteral("cp_t"));
    EXPECT_EQ(plates(g), (QStringList{"C", "B", "A"}));
    // A refused double-click must not flip the direction, or the next accepted one would sort the
    // wrong way round.
    EXPECT_EQ(g->is_sortorder, QStringLiteral("A"));
    // Switched on again so that the last case is refused for want of rows and not because of the
    // switch.
    g->ib_sort = true;
    // A grid without rows.
    g->Reset();
    doubleClicked(g, QStringLiteral("cp_t"));
    EXPECT_EQ(g->is_sortorder, QStringLiteral("A"));
    EXPECT_TRUE(exists(g, QStringLiteral("qim2001_sort_a")));
}

TEST_F(DwControls, HeadingWithoutAColumnBelowItRemovesTheMarkerAndStillFlips)
{
    w_grids* w = open();
    ASSERT_NE(w, nullptr);
    base::u_dw_grid* g = w->dw_grid;
    doubleClicked(g, QStringLiteral("cp_t"));
    ASSERT_TRUE(exists(g, QStringLiteral("qim2001_sort_a")));
    doubleClicked(g, QStringLiteral("odd_t"));
    // Nothing in the detail band stands at x 2450, so there is nothing to sort by: rows and
    // criteria stay as cp_t left them. The direction has gone from A to D all the same, and the
    // old marker is gone without a new one.
    EXPECT_EQ(plates(g), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(g->Describe(QStringLiteral("datawindow.table.sort")).toLower(), QStringLiteral("cp a"));
    EXPECT_EQ(g->is_sortorder, QStringLiteral("D"));
    EXPECT_FALSE(exists(g, QStringLiteral("qim2001_sort_a")));
    EXPECT_FALSE(exists(g, QStringLiteral("qim2001_sort_d")));
    // Called on its own, the search for an object at that x returns an empty name.
    EXPECT_EQ(g->uf_datasort(*g, 2450, 1), QString());
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

TEST_F(DwControls, TheFirstDetailObjectAtTheHeadingsXDecides)
{
    w_grids* w = open();
    ASSERT_NE(w, nullptr);
    base::u_dw_grid* g = w->dw_grid;
    // The computed field 0 - seq comes before the column seq.
    doubleClicked(g, QStringLiteral("pair_t"));
    // With seq at 2, 1 and 3 for C, A and B, c_rev is -2, -1 and -3. Ascending that gives B C A,
    // while the seq column would give A C B.
    EXPECT_EQ(plates(g), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(g->Describe(QStringLiteral("datawindow.table.sort")).toLower(), QStringLiteral("c_rev a"));
    // The field has no heading named after it: the marker's y is the data
    // window's error answer, so no marker is made.
    EXPECT_TRUE(g->markerCommand(QStringLiteral("c_rev"), QStringLiteral("_a")).contains(QStringLiteral("y=\"!\"")));
    EXPECT_FALSE(exists(g, QStringLiteral("qim2001_sort_a")));
    // uf_datasort on its own: flag 0 descending, any other flag no criteria.
    EXPECT_EQ(g->uf_datasort(*g, 9, 0), QStringLiteral("cp"));
    EXPECT_EQ(plates(g), (QStringList{"C", "B", "A"}));
    // The name of the object found is returned even when the flag sets no direction. The criteria
    // are then cleared, and Describe answers "?" for a property without a value.
    EXPECT_EQ(g->uf_datasort(*g, 400, 7), QStringLiteral("je"));
    EXPECT_EQ(g->Describe(QStringLiteral("datawindow.table.sort")), QStringLiteral("?"));
}

TEST_F(DwControls, DisplayValueTest)
{
    // A null, empty, blank or unknown name has to answer false and not fail. Of the real columns,
    // cp is a plain edit that shows what it stores, while the other three show a text in place of
    // their data.
    struct Case {
        QString column;
        bool expected;
    } cases[] = {
        {QString(), false},  {QStringLiteral(""), false},     {QStringLiteral("   "), false},
        {QStringLiteral("cp"), false}, {QStringLiteral("kind"), true}, {QStringLiteral("dept"), true},
        {QStringLiteral("state"), true}, {QStringLiteral("nosuch"), false},
    };
    w_grids* w = open();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.toStdString());
        EXPECT_EQ(w->dw_grid->of_getuserdisplay(c.column), c.expected);
    }
}

TEST_F(DwControls, GridKeepsTheCurrentRowInView)
{
    w_grids* w = open();
    ASSERT_NE(w, nullptr);
    base::u_dw_grid* g = w->dw_grid;
    QString rows;
    // Makes the plates P00 to P59, padded to two digits, so row 50 is P49. That is far more than
    // fits in the grid, and row 50 starts out of view.
    for (int i = 0; i < 60; ++i)
        rows += QStringLiteral("P%1\t%1\t%1\t1\t\tA\n").arg(i, 2, 10, QLatin1Char('0'));
    g->Reset();
    g->store().ImportString(rows);
    flush();
    ASSERT_EQ(g->view().firstRowInView(), 1);
    // Row 0 means there is no current row. The event still returns 1 and the grid must not scroll.
    EXPECT_EQ(g->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{0L}), 1);
    EXPECT_EQ(g->view().firstRowInView(), 1);
    g->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{50L});
    // Two views of the same result: the grid has scrolled away from row 1, and row 50 has a
    // rectangle on screen.
    EXPECT_GT(g->view().firstRowInView(), 1);
    EXPECT_FALSE(g->itemRect(50, QStringLiteral("cp")).isEmpty());
}

TEST_F(DwControls, EnterMovesLikeTabOnlyInTheFreeFormControl)
{
    w_grids* w = open();
    ASSERT_NE(w, nullptr);
    // Sends Enter where the keyboard would: to the open editor if the control has one, otherwise
    // to the viewport. The focus is set first, so that the choice is made with the control active.
    auto enter = [](rt::dw::DataWindow* dw) {
        dw->SetFocus();
        QWidget* target = dw->editor() ? dw->editor() : dw->viewport();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
    };
    // Free form: from the plate to the amount, the row stays.
    ASSERT_EQ(w->dw_free->SetColumn(QStringLiteral("cp")), 1);
    // Typed but not yet accepted text. Moving on with Enter has to store it in the item, which the
    // check of cp after the move confirms.
    w->dw_free->SetText(QStringLiteral("鄂A1"));
    enter(w->dw_free);
    EXPECT_EQ(w->dw_free->GetColumnName(), QStringLiteral("je"));
    EXPECT_EQ(w->dw_free->GetRow(), 1);
    EXPECT_EQ(w->dw_free->GetItemString(1, QStringLiteral("cp")), QStringLiteral("鄂A1"));

    // The free-form control on a grid moves to the next column, not the
    // next row; the plain control keeps the grid's own Enter (next row).
    w->dw_free->DataObject(QStringLiteral("t_grid_sort"));
    // Three rows, so there is a next row that Enter could go to. That the row stays 1 while the
    // column goes from cp to je shows the tab-like move.
    w->dw_free->store().ImportString(QString::fromUtf8(kRows));
    ASSERT_EQ(w->dw_free->SetColumn(QStringLiteral("cp")), 1);
    enter(w->dw_free);
    EXPECT_EQ(w->dw_free->GetRow(), 1);
    EXPECT_EQ(w->dw_free->GetColumnName(), QStringLiteral("je"));

    ASSERT_EQ(w->dw_base->SetColumn(QStringLiteral("cp")), 1);
    enter(w->dw_base);
    // From row 1 to row 2 within cp, the opposite of the free-form control on the same definition.
    EXPECT_EQ(w->dw_base->GetRow(), 2);
    EXPECT_EQ(w->dw_base->GetColumnName(), QStringLiteral("cp"));

    // ue_key sees every key with its flags; owners extend it.
    QStringList keys;
    // Argument 0 is the key and argument 1 its flags, written as "key/flags". Down with Ctrl
    // therefore gives "40/2", once for one key press.
    w->dw_base->on(QStringLiteral("ue_key"), [&keys](rt::Event& e) {
        keys << QStringLiteral("%1/%2").arg(e.argLong(0)).arg(e.argLong(1));
    });
    w->dw_base->SendKeyDown(rt::Key::Down, rt::KeyFlagCtrl);
    EXPECT_EQ(keys, QStringList{QStringLiteral("40/2")});
}

} // namespace
