/*
 * Builds data-window definitions as text, pairs most of them with tab-separated rows, and opens
 * one window that shows them all. The window's constructor registers the two definitions that
 * others refer to by name, then creates its six controls through one helper. Rows go in only when
 * the window's open event runs, so openDemo is the way to get a filled window. Column numbers,
 * codes and key values are repeated between definitions and rows, so a change to one often needs
 * the same change in the other. Failures are reported as GoogleTest expectations, so the code has
 * to run inside a test.
 */
#pragma once
// A demonstration window: one data-window control per presentation style,
// each from its own definition — a grid of vehicles with the current-row
// highlight, a tabular list, a free-form entry form of 120 fields in two
// group boxes, a grouped report, the status board's wall of tiles ten
// across, and a composite of two nested reports.
#include "dw_fixture.h"

namespace dwtest {

// The id of each placed column is its position in the table list, so a column inserted there
// shifts the ids after it and the field order gridRows must follow. The detail colour and the
// owner column's protect carry an expression after ~t that is worked out per row: the current row
// gets its own colour, and owner is locked where cp is 鄂A10003.
inline QString gridSyntax()
{
    // The raw string needs its dw delimiter because the definition itself holds a closing bracket
    // followed by a quote, as at the end of the detail colour; a plain raw string would end there.
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 print.documentname="车辆列表" grid.lines=0 )
header(height=80 color="12632256" )
summary(height=0 )
footer(height=0 )
detail(height=76 color="536870912~tif(getrow()=currentRow(),RGB(255,213,141) ,rgb(255,255,255))" )
table(column=(type=char(20) name=cp dbname="t_car.cp" )
 column=(type=char(50) name=owner dbname="t_car.owner" )
 column=(type=decimal(2) name=je dbname="t_car.je" validation="number(gettext()) >= 0" )
 column=(type=datetime name=rq dbname="t_car.rq" )
 column=(type=char(1) name=pc dbname="t_car.pc" )
 column=(type=char(10) name=dept dbname="t_car.dept" )
 column=(type=char(10) name=zt dbname="t_car.zt" values="可用~t1/出车~t2/维修~t3/" )
 retrieve="SELECT cp, owner, je, rq, pc, dept, zt FROM t_car" )
text(band=header alignment="2" text="车牌号码" x="9" y="8" height="64" width="400" name=cp_t )
text(band=header alignment="2" text="车主" x="418" y="8" height="64" width="300" name=owner_t )
text(band=header alignment="2" text="金额" x="727" y="8" height="64" width="350" name=je_t )
text(band=header alignment="2" text="日期" x="1086" y="8" height="64" width="350" name=rq_t )
text(band=header alignment="2" text="赔付" x="1445" y="8" height="64" width="200" name=pc_t )
text(band=header alignment="2" text="部门" x="1654" y="8" height="64" width="400" name=dept_t )
text(band=header alignment="2" text="状态" x="2063" y="8" height="64" width="300" name=zt_t )
column(band=detail id=1 x="9" y="4" height="64" width="400" name=cp tabsequence=10 edit.limit=8 edit.case=upper )
column(band=detail id=2 x="418" y="4" height="64" width="300" name=owner tabsequence=20 protect="0~tif(cp='鄂A10003',1,0)" )
column(band=detail id=3 alignment="1" x="727" y="4" height="64" width="350" format="#,##0.00" name=je tabsequence=30 editmask.mask="###,###.00" )
column(band=detail id=4 x="1086" y="4" height="64" width="350" format="yyyy-mm-dd" name=rq tabsequence=40 editmask.mask="yyyy-mm-dd" )
column(band=detail id=5 x="1445" y="4" height="64" width="200" name=pc tabsequence=50 checkbox.text="" checkbox.on="Y" checkbox.off="N" )
column(band=detail id=6 x="1654" y="4" height="64" width="400" name=dept tabsequence=60 dddw.name=d_demo_dept dddw.displaycolumn=dept_name dddw.datacolumn=dept_code dddw.percentwidth=100 dddw.lines=6 dddw.allowedit=no )
column(band=detail id=7 x="2063" y="4" height="64" width="300" name=zt tabsequence=0 ddlb.limit=0 ddlb.allowedit=no )
)dw");
}

// Seven fields a row, in the order of the table in gridSyntax. The third row leaves je and rq
// empty, which covers a number and a date without a value, and its cp is the one the protect
// expression looks for. The last field is a code from the values list of zt: 1 stands for 可用, 2
// for 出车, 3 for 维修.
inline QString gridRows()
{
    return QStringLiteral("鄂A10001\t张三\t1234.5\t2024-03-01\tY\tD01\t1\n"
                          "鄂A10002\t李四\t80\t2024-03-02\tN\tD02\t2\n"
                          "鄂A10003\t王五\t\t\tN\tD03\t3\n");
}

// The list behind the grid's dept column. Only dept_name is placed, so the drop-down shows names,
// while dept_code stays in the table because the grid names it as its data column. Both column
// names are repeated in gridSyntax and must match.
inline QString deptSyntax()
{
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=64 )
table(column=(type=char(10) name=dept_code dbname="d.dept_code" )
 column=(type=char(40) name=dept_name dbname="d.dept_name" )
 retrieve="SELECT dept_code, dept_name FROM d" )
column(band=detail id=2 x="9" y="4" height="56" width="390" name=dept_name )
)dw");
}

// Each heading shares the x and width of its column, so the two have to be moved together.
inline QString tabularSyntax()
{
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=0 color=16777215 )
header(height=72 )
summary(height=0 )
footer(height=0 )
detail(height=68 )
table(column=(type=char(20) name=cp dbname="t.cp" )
 column=(type=char(20) name=driver dbname="t.driver" )
 retrieve="SELECT cp, driver FROM t" )
text(band=header text="车牌" x="20" y="4" height="60" width="300" name=cp_t )
text(band=header text="驾驶员" x="340" y="4" height="60" width="300" name=driver_t )
column(band=detail id=1 x="20" y="4" height="60" width="300" name=cp tabsequence=10 )
column(band=detail id=2 x="340" y="4" height="60" width="300" name=driver tabsequence=20 )
)dw");
}

// 120 fields in four columns across and thirty down, in two group boxes,
// then a drop-down list, radio buttons and a password.
inline QString formSyntax()
{
    // Table columns and placed objects are gathered separately in one pass, because the definition
    // wants the whole table before the first object. The shared counter keeps id, name and tab
    // order in step.
    QString table, objects;
    for (int i = 0; i < 120; ++i) {
        const int x = 60 + (i % 4) * 1070, y = 70 + (i / 4) * 96;
        table += QStringLiteral(" column=(type=char(30) name=f%1 dbname=\"f.f%1\" )\n").arg(i + 1);
        objects += QStringLiteral("text(band=detail alignment=\"1\" text=\"字段%1:\" x=\"%2\" y=\"%3\" height=\"60\" width=\"330\" name=f%1_t )\n")
                       .arg(i + 1)
                       .arg(x)
                       .arg(y);
        // The edit starts 350 units right of its label, which is 330 wide, leaving a gap of 20.
        // Tab order runs 10, 20 and so on to 1200 for f120.
        objects += QStringLiteral("column(band=detail id=%1 x=\"%2\" y=\"%3\" height=\"64\" width=\"640\" name=f%1 tabsequence=%4 border=\"5\" )\n")
                       .arg(i + 1)
                       .arg(x + 350)
                       .arg(y)
                       .arg((i + 1) * 10);
    }
    // The three extra columns follow the 120 generated ones in the table, which makes their ids
    // 121, 122 and 123 and lets their tab order go on from 1210. If the loop count changes, these
    // ids and tab numbers must change with it. They stand at y 3020, below gb_2, which ends at
    // 2980, and within the detail height of 3300.
    return QStringLiteral("release 9;\n"
                          "datawindow(units=0 processing=0 color=67108864 )\n"
                          "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=3300 )\n"
                          "table(") +
           table +
           QStringLiteral(" column=(type=char(10) name=zt dbname=\"f.zt\" values=\"可用~t1/出车~t2/维修~t3/\" )\n"
                          " column=(type=char(4) name=sex dbname=\"f.sex\" values=\"男~tM/女~tF/\" )\n"
                          " column=(type=char(20) name=pw dbname=\"f.pw\" )\n"
                          " retrieve=\"SELECT * FROM f\" )\n"
                          "groupbox(band=detail text=\"车辆信息\" border=\"5\" x=\"20\" y=\"10\" height=\"1480\" width=\"4300\" name=gb_1 )\n"
                          "groupbox(band=detail text=\"驾驶员\" border=\"5\" x=\"20\" y=\"1500\" height=\"1480\" width=\"4300\" name=gb_2 )\n") +
           objects +
           QStringLiteral("column(band=detail id=121 x=\"60\" y=\"3020\" height=\"64\" width=\"500\" name=zt tabsequence=1210 ddlb.limit=0 ddlb.allowedit=no )\n"
                          "column(band=detail id=122 x=\"700\" y=\"3020\" height=\"64\" width=\"600\" name=sex tabsequence=1220 radiobuttons.columns=2 )\n"
                          "column(band=detail id=123 x=\"1400\" y=\"3020\" height=\"64\" width=\"500\" name=pw tabsequence=1230 edit.password=yes )\n");
}

// Rows are grouped by stockcode, and newpage=yes starts each group on a new page. With groupedRows
// the trailer sums are 6, 30 and 1000, and the summary total is 1036.
inline QString groupedSyntax()
{
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=0 color=16777215 print.documentname="库存汇总表" print.orientation=0 print.paper.size=9 print.margin.left=110 print.margin.right=110 print.margin.top=96 print.margin.bottom=96 print.preview=no )
header(height=120 color="536870912" )
summary(height=80 color="536870912" )
footer(height=72 color="536870912" )
detail(height=68 color="536870912" )
table(column=(type=char(20) name=stockcode dbname="s.stockcode" )
 column=(type=char(20) name=gdid dbname="s.gdid" )
 column=(type=decimal(2) name=qty dbname="s.qty" )
 retrieve="SELECT stockcode, gdid, qty FROM s" )
group(level=1 header.height=72 trailer.height=76 by=("stockcode" ) newpage=yes header.color="536870912" trailer.color="15793151" )
text(band=header alignment="2" text="库存汇总表" x="800" y="20" height="80" width="1300" name=title_t )
compute(band=header.1 expression="'仓库：'+stockcode" x="20" y="8" height="56" width="1200" name=c_stock )
column(band=detail id=1 x="20" y="4" height="60" width="400" name=stockcode font.face="Arial" font.height="-9" )
column(band=detail id=2 x="430" y="4" height="60" width="400" name=gdid font.face="Arial" font.height="-9" )
column(band=detail id=3 alignment="1" x="1340" y="4" height="60" width="300" format="#,##0.00" name=qty )
compute(band=trailer.1 alignment="1" expression="sum(qty for group 1)" x="1340" y="8" height="60" width="300" format="#,##0.00" name=c_sum )
compute(band=summary alignment="1" expression="sum(qty for all)" x="1340" y="8" height="60" width="300" format="#,##0.00" name=c_total )
compute(band=footer alignment="2" expression="'第'+string(page())+'页/共'+string(pageCount())+'页'" x="800" y="8" height="56" width="900" name=c_page )
)dw");
}

// Three warehouses with 3, 2 and 4 goods: one page each.
inline QString groupedRows()
{
    // The rows of one stockcode stand together. The definition has no sort of its own, so keep
    // them in this order when adding goods.
    return QStringLiteral("W1\tG001\t1\nW1\tG002\t2\nW1\tG003\t3\n"
                          "W2\tG004\t10\nW2\tG005\t20\n"
                          "W3\tG006\t100\nW3\tG007\t200\nW3\tG008\t300\nW3\tG009\t400\n");
}

// The columns are placed in the order 2, 1, 3, so the unit stands above the plate, but imported
// rows still follow the table order. Ten tiles of 1000 units with nine gaps of 100 take 10900
// units across. The status colour is red for 出车, green for 可用, orange for 停运 and yellow for
// anything else, so 维修 comes out yellow.
inline QString boardSyntax()
{
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=2 color=16777215 label.width=1000 label.height=1000 label.columns=10 label.columns.spacing=100 label.rows.spacing=100 label.rows=1 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=1000 )
table(column=(type=char(30) name=车牌号码 dbname="table_车辆登记表.车牌号码" )
 column=(type=char(200) name=车属单位 dbname="table_车辆登记表.车属单位" )
 column=(type=char(50) name=车辆状态 dbname="table_车辆登记表.车辆状态" )
 retrieve="SELECT 车牌号码, 车属单位, 车辆状态 FROM table_车辆登记表" )
column(band=detail id=2 alignment="2" border="0" color="33554432" x="10" y="10" height="541" width="979" format="[general]" name=车属单位 font.face="Arial" font.height="-8" background.mode="1" background.color="536870912" )
column(band=detail id=1 alignment="2" border="0" color="33554432" x="10" y="572" height="187" width="979" format="[general]" name=车牌号码 font.face="Arial" font.height="-9" background.mode="1" background.color="536870912" )
column(band=detail id=3 alignment="2" border="0" color="33554432" x="10" y="781" height="197" width="979" format="[general]" name=车辆状态 font.face="Arial" font.height="-9" background.mode="0" background.color="65535~tcase(  车辆状态  when IS = '出车' then rgb(255,0,0) when IS ='可用' then rgb(0,255,0) when IS = '停运' then rgb(255,128,0) else rgb(255,255,0))" )
)dw");
}

// Makes n rows that are the same on every run; n of zero or less gives an empty string. Row 11,
// for example, is plate 鄂A10011 in 车队2 with status 维修: (11 - 1) / 10 + 1 = 2, and 10 % 4 = 2 picks
// the third status.
inline QString boardRows(int n)
{
    static const char* const states[] = {"可用", "出车", "维修", "停运"};
    QString rows;
    for (int i = 1; i <= n; ++i)
        rows += QStringLiteral("鄂A%1\t车队%2\t%3\n").arg(10000 + i).arg((i - 1) / 10 + 1).arg(QString::fromUtf8(states[(i - 1) % 4]));
    return rows;
}

// Takes the stock code as the retrieval argument as_stock, so one definition serves both reports
// of the composite, each with its own code.
inline QString movesSyntax()
{
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=0 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=68 )
table(column=(type=char(20) name=gdid dbname="m.gdid" )
 column=(type=decimal(2) name=qty dbname="m.qty" )
 retrieve="SELECT gdid, qty FROM m WHERE stockcode = :as_stock ORDER BY gdid" arguments=(("as_stock", string)) )
column(band=detail id=1 x="100" y="4" height="60" width="400" name=gdid )
column(band=detail id=2 alignment="1" x="520" y="4" height="60" width="300" format="0.00" name=qty )
)dw");
}

// Each report names d_demo_moves, which registerDemoObjects puts in the library under exactly that
// name. The argument is an expression, hence the single quotes inside the double ones: they make
// W1 a string and not a column name.
inline QString compositeSyntax()
{
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=5 print.paper.size=9 )
header(height=60 )
summary(height=0 )
footer(height=0 )
detail(height=300 )
text(band=header text="仓库明细" x="20" y="4" height="52" width="600" name=t_title )
report(band=detail dataobject="d_demo_moves" x="20" y="20" height="100" width="2000" border="0" nest_arguments=(("'W1'")) name=dw_a )
report(band=detail dataobject="d_demo_moves" x="20" y="140" height="100" width="2000" border="0" nest_arguments=(("'W2'")) name=dw_b )
)dw");
}

// The names here are the ones that dddw.name in gridSyntax and dataobject in compositeSyntax refer
// to. It runs each time a w_dw_demo is built, with the same texts.
inline void registerDemoObjects()
{
    DefinitionLibrary::instance().addSyntax(QStringLiteral("d_demo_dept"), deptSyntax());
    DefinitionLibrary::instance().addSyntax(QStringLiteral("d_demo_moves"), movesSyntax());
}

class w_dw_demo : public Window {
public:
    w_dw_demo() : Window(QStringLiteral("w_dw_demo"))
    {
        setTitle(QStringLiteral("数据窗口示例"));
        Resize(9000, 5600);
        // Comes before the controls, so that the names used by the grid and the composite are in
        // the library by the time their definitions are created.
        registerDemoObjects();
        dw_grid = make(QStringLiteral("dw_grid"), 0, 0, 3000, 800, gridSyntax());
        dw_tabular = make(QStringLiteral("dw_tabular"), 3100, 0, 1500, 800, tabularSyntax());
        dw_form = make(QStringLiteral("dw_form"), 0, 900, 4600, 1600, formSyntax());
        dw_group = make(QStringLiteral("dw_group"), 4700, 900, 4200, 1600, groupedSyntax());
        dw_board = make(QStringLiteral("dw_board"), 0, 2600, 12200, 1200, boardSyntax());
        dw_nested = make(QStringLiteral("dw_nested"), 4700, 4000, 3000, 1400, compositeSyntax());
        // The handler captures this and uses the control pointers, all of which are set by the
        // time the constructor ends.
        on(QStringLiteral("open"), [this] {
            dw_grid->store().ImportString(gridRows());
            // The drop-down's rows live in a store of their own, filled here with code and name.
            // The codes D01 to D03 are those in gridRows. A null child is skipped, which leaves
            // the rest of the filling to go on.
            if (DataStore* dept = dw_grid->GetChild(QStringLiteral("dept")))
                dept->ImportString(QStringLiteral("D01\t车队\nD02\t财务部\nD03\t修理厂\n"));
            dw_tabular->store().ImportString(QStringLiteral("鄂A10001\t张三\n鄂A10002\t李四\n"));
            // The form gets a new row instead of imported data, so its fields start without sample
            // values.
            dw_form->InsertRow(0);
            dw_group->store().ImportString(groupedRows());
            dw_board->store().ImportString(boardRows(25));
            // Comes after the import, when there is a first row to make current; that row then
            // takes the highlight colour of the grid's detail expression.
            dw_grid->SetRow(1);
        });
    }
    DataWindow* dw_grid;
    DataWindow* dw_tabular;
    DataWindow* dw_form;
    DataWindow* dw_group;
    DataWindow* dw_board;
    DataWindow* dw_nested;

private:
    DataWindow* make(const QString& name, int x, int y, int w, int h, const QString& syntax)
    {
        auto* dw = new DataWindow(this, name);
        dw->Move(x, y);
        dw->Resize(w, h);
        // Some contents are larger than their control: the form's detail is 3300 units high in a
        // control of 1600, and 25 tiles at ten across need three lines in a control 1200 high.
        dw->setVScrollBar(true);
        dw->setHScrollBar(true);
        dw->setBorder(DwBorder::None);
        // Create hands back an error text, empty on success. The expectation is not fatal, so
        // after a failure the control is still returned and the window goes on being built; the
        // message names the control whose definition was refused.
        const QString err = dw->Create(syntax);
        EXPECT_TRUE(err.isEmpty()) << name.toStdString() << ": " << err.toStdString();
        return dw;
    }
};

// Opens the demonstration window (registered once).
inline w_dw_demo* openDemo()
{
    // The check lets several tests in one program call this, since the class may be registered
    // already by an earlier one.
    if (!WindowRegistry::isRegistered(QStringLiteral("w_dw_demo")))
        WindowRegistry::registerClass<w_dw_demo>(QStringLiteral("w_dw_demo"));
    // Stays null if Open does not set it. The expectation below does not stop the function, so a
    // failed open can reach the caller as a null pointer.
    Window* opened = nullptr;
    EXPECT_EQ(rt::Open(QStringLiteral("w_dw_demo"), nullptr, &opened), 1);
    // Several passes, because handling one event can post another that only a later pass is sure
    // to deliver.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // The cast is unchecked and relies on the name w_dw_demo being registered for this class and
    // no other.
    return static_cast<w_dw_demo*>(opened);
}

} // namespace dwtest
