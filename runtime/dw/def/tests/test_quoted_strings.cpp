// Every describe request and modify string that the windows and services of
// the system send to their data windows, written the way they send them, with
// the answer each caller relies on. Names of the fixture objects stand in for
// the windows' own (a form's card field, a report's money column); the shape
// of each string, its letter case and blanks, is the caller's.
//
// Requests that need rows or pages (evaluate(...), the first row on a page,
// scroll positions) are answered by the data store and its renderer; they are
// in the store's tests. Here the definition answers alone.
#include "dwdef_fixtures.h"

#include "runtime/dw/describe.h"

using namespace rt::dw;
using dwtest::fixture;
using dwtest::parseText;

namespace {

// The numeric values matter: the describe test fills its array with Fx(i) for i from 0 to 3 and
// later picks an entry with int(a.fx). The enumerators must therefore stay contiguous from 0. A
// further layout also needs a case in load, a case in fxName, a larger defs array and a higher
// loop bound in that test.
enum class Fx { Grid, Form, Report, Composite };

// A composite layout of two nested reports, as the older preview and the
// Excel export meet it.
const char* const kComposite =
    "release 9;\n"
    "datawindow(units=0 processing=5 print.documentname=\"车辆档案\" print.orientation=1 )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=1200 )\n"
    "report(band=detail dataobject=\"d_car_list\" x=\"10\" y=\"10\" height=\"500\" width=\"3000\" border=\"0\" "
    "nest_arguments=((\"'%'\")) name=dw_list )\n"
    "report(band=detail dataobject=\"d_car_return_form\" x=\"10\" y=\"520\" height=\"600\" width=\"3000\" border=\"0\" "
    "name=dw_form )\n";

// Hands back a Definition by value, so a test can modify what it gets without touching the
// definition another row works on. Three layouts come from the fixture helper by object name; the
// composite one is parsed from the text above, since its two nested reports are all that the rows
// ask about.
Definition load(Fx fx)
{
    // The switch has no default on purpose of use: with enum warnings switched on, a compiler can
    // then point out an enumerator that has no case here.
    switch (fx) {
    case Fx::Grid: return fixture(QStringLiteral("d_car_list"));
    case Fx::Form: return fixture(QStringLiteral("d_car_return_form"));
    case Fx::Report: return fixture(QStringLiteral("d_goods_stock_report"));
    // The literal holds Chinese text in narrow characters and is decoded as UTF-8, so the
    // compiler's execution character set has to be UTF-8 too. With another one the document name
    // would arrive garbled. The same holds for the request, modify and answer strings of the
    // tables below.
    case Fx::Composite: return parseText(QString::fromUtf8(kComposite));
    }
    // Reached just for a value outside the enumerators, such as Fx(4) from a loop that runs one
    // step too far. The rows would then be asked of a default-constructed definition, so answers
    // that fail for one whole layout at once are a reason to look here.
    return Definition();
}

// Gives the layout's name for the failure trace. The first three are the object names load passes
// to fixture; "composite" is a plain label, because that layout has no fixture of its own.
const char* fxName(Fx fx)
{
    switch (fx) {
    case Fx::Grid: return "d_car_list";
    case Fx::Form: return "d_car_return_form";
    case Fx::Report: return "d_goods_stock_report";
    case Fx::Composite: return "composite";
    }
    // An empty string rather than a null pointer, because the callers build a std::string from the
    // result and constructing one from null is undefined.
    return "";
}

// One row of the describe table: the layout to ask, the request, the answer and the place that
// relies on it. The request and the caller are appended to a std::string for the trace, so neither
// may be null. The caller is used for nothing else and does not affect the result.
struct Ask {
    Fx fx;
    const char* request;
    // The marks "!" and "?" are compared as plain text like other answers. In the rows "!" stands
    // where the object or attribute does not exist, as in nosuch.Height, and "?" where it exists
    // without a value, as in the tag of 车牌号码. Some print settings answer with an empty string
    // instead, for example the printer name.
    const char* answer;     // exact; a trailing '*' asks only for the beginning
    const char* caller;
};

// Checks one row with EXPECT macros, which record a failure and go on, so a single wrong answer
// does not hide the rows after it. The definition is taken by const reference because the describe
// test shares it between rows.
void expectAnswer(const Definition& def, const Ask& a)
{
    const QString got = describe(def, QString::fromUtf8(a.request));
    QString want = QString::fromUtf8(a.answer);
    // The size test keeps a lone "*" as an exact answer; without it the prefix would be empty and
    // would match whatever describe returned. An answer that really ends in an asterisk cannot be
    // written as an exact one here.
    if (want.size() > 1 && want.endsWith(QLatin1Char('*'))) {
        // Drops the asterisk, leaving the prefix: "release 9;\ndatawindow(*" becomes "release
        // 9;\ndatawindow(", which the long syntax text then has to begin with.
        want.chop(1);
        // startsWith yields just a bool, so the text received is streamed by hand; otherwise the
        // failure would say no more than that true was expected.
        EXPECT_TRUE(got.startsWith(want)) << got.toStdString();
    } else {
        // The comparison is exact, including letter case, tabs and line breaks. An expected "" is
        // met by a null QString as well as by an empty one, since Qt compares the two as equal.
        EXPECT_EQ(got, want);
    }
}

} // namespace

// Asks one definition after another and changes none of them, so the rows do not depend on their
// order and new ones can go beside the caller they belong to. Some requests appear more than once
// with different letter case, as with datawindow.table.sort, because names must be matched without
// regard to case.
TEST(DwQuotedStrings, DescribeAnswersEveryRequest)
{
    using F = Fx;
    // The formats are part of the contract. Lists are separated by tabs, and the group bands
    // follow footer in the Bands answer. An attribute with an expression comes back inside double
    // quotes as default value, tab, expression, so r_1.Visible starts with a quote and 1. Code
    // tables read as display, tab, data, slash; the list for 车辆状态 ends with a slash and the check
    // box indemnitystate does not. Numbered requests count table columns, not placed objects: #10
    // answers the name id although its Band is "!".
    const Ask asks[] = {
        // u_dw_grid: heading sort, sort marker, display-value test
        {F::Grid, "datawindow.objects", "compute_1_t\t车牌号码_t\t厂牌类型_t\t*", "uf_datasort"},
        {F::Grid, "车牌号码.type", "column", "uf_datasort"},
        {F::Grid, "compute_1.type", "compute", "uf_datasort"},
        {F::Grid, "车牌号码_t.type", "text", "uf_datasort"},
        {F::Grid, "车牌号码.Band", "detail", "uf_datasort"},
        {F::Grid, "车牌号码_t.Band", "header", "doubleclicked"},
        {F::Grid, "compute_2.Band", "footer", "doubleclicked"},
        {F::Grid, "datawindow.Band", "!", "doubleclicked on the data window itself"},
        {F::Grid, "车牌号码.X", "178", "uf_datasort"},
        {F::Grid, "车辆类型_t.x", "837", "doubleclicked"},
        {F::Grid, "车辆类型.x", "837", "sort marker"},
        {F::Grid, "车辆类型_t.y", "8", "sort marker"},
        {F::Grid, "车辆类型.height", "64", "sort marker"},
        {F::Grid, "车辆类型.width", "283", "sort marker"},
        {F::Grid, "compute_1_t.y", "8", "sort marker"},
        {F::Grid, "_t.y", "!", "sort marker without a sorted column"},
        {F::Grid, ".x", "!", "sort marker without a sorted column"},
        {F::Grid, "车牌号码.Edit.Style", "edit", "of_getuserdisplay"},
        {F::Grid, "车辆类型.Edit.Style", "dddw", "of_getuserdisplay"},
        {F::Grid, "车辆状态.Edit.Style", "ddlb", "of_getuserdisplay"},
        {F::Grid, "性别.Edit.Style", "radiobuttons", "of_getuserdisplay"},
        {F::Grid, "年审到期时间.Edit.Style", "editmask", "of_getuserdisplay"},
        {F::Grid, "车牌号码.edit.CodeTable", "no", "of_getuserdisplay"},
        {F::Grid, "年审到期时间.editmask.CodeTable", "no", "of_getuserdisplay"},
        {F::Grid, "车辆类型.dddw.CodeTable", "!", "of_getuserdisplay"},
        {F::Grid, "车辆状态.ddlb.CodeTable", "!", "of_getuserdisplay"},
        {F::Grid, "compute_1.Edit.Style", "!", "of_getuserdisplay on a computed field"},
        {F::Grid, "datawindow.table.sort", "车牌号码 A", "sort marker expression"},
        {F::Grid, "datawindow.detail.color",
         "\"536870912\tif(getrow()=currentRow(),RGB(255,213,141) ,rgb(255,255,255))\"", "current-row highlight"},
        // print preview w_printview
        {F::Grid, "datawindow.syntax", "release 9;\ndatawindow(*", "open: copy of the caller"},
        {F::Grid, "datawindow.print.documentname", "车辆信息", "open: title"},
        {F::Form, "datawindow.print.documentname", "", "open: title"},
        {F::Grid, "DataWindow.Print.orientation", "0", "open: ddlb_kind"},
        {F::Report, "DataWindow.Print.orientation", "1", "open: ddlb_kind"},
        {F::Form, "DataWindow.Print.orientation", "2", "open: ddlb_kind"},
        {F::Grid, "datawindow.print.preview", "no", "export dialog"},
        {F::Grid, "DataWindow.Print.Preview", "no", "export dialog"},
        {F::Grid, "datawindow.print.preview.rulers", "no", "cbx_rule"},
        {F::Grid, "datawindow.print.preview.zoom", "100", "ddlb_pre"},
        {F::Grid, "DataWindow.Zoom", "100", "em_font"},
        {F::Grid, "datawindow.print.page.range", "", "cb_option"},
        {F::Grid, "datawindow.print.copies", "1", "cb_option"},
        {F::Grid, "datawindow.print.paper.size", "0", "older preview"},
        {F::Form, "datawindow.print.paper.size", "9", "older preview"},
        {F::Grid, "datawindow.print.printername", "", "older preview"},
        // drop-down calendar of the goods documents (uf_get_x, uf_get_y)
        {F::Form, "hc_date.Edit.Style", "editmask", "ue_dropdown"},
        {F::Form, "hc_date.ColType", "datetime", "ue_dropdown"},
        {F::Form, "hc_time.ColType", "time", "ue_dropdown"},
        {F::Form, "hc_date.band", "detail", "uf_get_y"},
        {F::Form, "hc_date.Height", "68", "uf_get_y"},
        {F::Form, "hc_date.Y", "188", "uf_get_y"},
        {F::Form, "DataWindow.Detail.Height", "900", "uf_get_y"},
        {F::Form, "DataWindow.Header.Height", "0", "uf_get_y"},
        {F::Grid, "DataWindow.Header.Height", "80", "uf_get_y"},
        {F::Form, "hc_date.x", "357", "uf_get_x"},
        {F::Form, "nosuch.Height", "!", "uf_get_y: a column the layout lacks reads 0"},
        // older preview and its Excel export
        {F::Composite, "DataWindow.Processing", "5", "open: nested rows"},
        {F::Grid, "DataWindow.Processing", "1", "Excel export"},
        {F::Form, "DataWindow.Processing", "0", "Excel export"},
        {F::Composite, "datawindow.Objects", "dw_list\tdw_form", "nested reports"},
        {F::Composite, "dw_list.type", "report", "nested reports"},
        {F::Composite, "dw_form.type", "report", "nested reports"},
        {F::Composite, "DataWindow.Table.Select", "!", "nested retrieve skipped"},
        // sort dialog
        {F::Grid, "Datawindow.Table.Sort", "车牌号码 A", "current sort"},
        {F::Form, "Datawindow.Table.Sort", "?", "no current sort"},
        {F::Grid, "DataWindow.Column.Count", "10", "detail columns"},
        {F::Grid, "#1.Band", "detail", "detail columns"},
        {F::Grid, "#1.name", "车牌号码", "detail columns"},
        {F::Grid, "#10.Band", "!", "a column without a place in the layout"},
        {F::Grid, "#10.name", "id", "detail columns"},
        {F::Grid, "车牌号码_t.text", "车牌号码", "header text"},
        {F::Grid, "司机姓名_t.text", "驾驶员", "header text"},
        {F::Grid, "id_t.text", "!", "a column without a header object"},
        {F::Grid, "compute_1.Type", "compute", "computed fields"},
        {F::Grid, "compute_1_t.text", "序号", "computed fields"},
        {F::Grid, "compute_1.name", "compute_1", "computed fields"},
        {F::Grid, "compute_2_t.text", "!", "computed field without a header"},
        {F::Report, "Datawindow.Trailer.1.Height", "76", "group bands"},
        {F::Report, "Datawindow.Trailer.2.Height", "!", "group walk ends"},
        {F::Grid, "Datawindow.Trailer.1.Height", "!", "grid without groups"},
        // filter builder: column list and value list
        {F::Grid, "COMPUTE_1.Type", "compute", "upper-cased object list"},
        {F::Grid, "车辆类型.edit.style", "dddw", "value list"},
        {F::Grid, "车辆类型.dddw.datacolumn", "type", "value list"},
        {F::Grid, "车辆类型.dddw.displaycolumn", "type", "value list"},
        {F::Grid, "车辆状态.values", "可用\t可用/出车\t出车/维修\t维修/停运\t停运/", "value list"},
        {F::Form, "indemnitystate.values", "\tY/\tN", "value list"},
        {F::Grid, "司机姓名.values", "?", "value list without codes"},
        {F::Grid, "车牌号码.edit.codetable", "no", "value list"},
        {F::Grid, "车辆状态.coltype", "char(50)", "conditions"},
        {F::Grid, "车牌号码.dbname", "table_车辆登记表.车牌号码", "conditions"},
        {F::Grid, "compute_1.dbname", "!", "conditions"},
        // Excel export f_export_excel
        {F::Grid, "车牌号码.visible", "1", "work list"},
        {F::Form, "p_1.visible", "0", "work list"},
        {F::Grid, "车牌号码.width", "320", "work list"},
        {F::Grid, "compute_1.expression", "getrow()", "computed value"},
        {F::Grid, "车牌号码.coltype", "char(30)", "text cells"},
        {F::Grid, "核定吨数.coltype", "decimal(2)", "text cells"},
        {F::Grid, "id.coltype", "long", "text cells"},
        // Word export nvo_dwtoword, report export
        {F::Grid, "DataWindow.Units", "0", "units"},
        {F::Grid, "DataWindow.Footer.Height", "76", "footer offset"},
        {F::Grid, "DataWindow.Detail.Height.AutoSize", "no", "auto-size rows"},
        {F::Form, "DataWindow.detail.Height.AutoSize", "no", "auto-size rows"},
        {F::Report, "DataWindow.header.1.height", "72", "band offsets"},
        {F::Report, "DataWindow.trailer.1.Height", "76", "band offsets"},
        {F::Report, "DataWindow.header.1.Height.AutoSize", "no", "object list"},
        {F::Report, "DataWindow.summary.height", "340", "band offsets"},
        {F::Report, "DataWindow.background.height", "!", "objects of the background band"},
        {F::Report, "DataWindow.foreground.Height.AutoSize", "!", "objects of the foreground band"},
        {F::Grid, "DataWindow.Bands", "header\tdetail\tsummary\tfooter", "uf_bandsheight"},
        {F::Report, "DataWindow.Bands", "header\tdetail\tsummary\tfooter\theader.1\ttrailer.1", "uf_bandsheight"},
        {F::Form, "DataWindow.Print.Margin.Top", "96", "page margins"},
        {F::Form, "DataWindow.Print.Margin.Left", "110", "page margins"},
        {F::Form, "DataWindow.Print.Margin.Bottom", "96", "page margins"},
        {F::Form, "DataWindow.Print.Margin.Right", "110", "page margins"},
        {F::Form, "DataWindow.Color", "67108864", "document background"},
        {F::Form, "r_1.Visible", "\"1\tif(cc_state='已回车',1,0)\"", "uf_getvisible"},
        {F::Form, "hc_memo.Visible", "1", "uf_getvisible"},
        {F::Form, "hc_memo.Height.AutoSize", "yes", "uf_get_columnheight"},
        {F::Form, "yw_code_t.Height.AutoSize", "no", "uf_get_columnheight"},
        {F::Form, "l_1.Height.AutoSize", "!", "a line has no auto size"},
        {F::Form, "hc_memo.Y", "512", "object top"},
        {F::Form, "hc_memo.height", "240", "object bottom"},
        {F::Form, "hc_memo.HEIGHT", "240", "object height"},
        {F::Form, "hc_memo.WIDTH", "1417", "object width"},
        {F::Form, "hc_memo.X", "357", "object left"},
        {F::Form, "yw_code_t.Alignment", "1", "text box"},
        {F::Form, "yw_code_t.Border", "0", "text box"},
        {F::Form, "yw_code.Border", "5", "text box"},
        {F::Form, "yw_code.Font.Weight", "700", "text box"},
        {F::Form, "yw_code_t.Font.Face", "宋体", "text box"},
        {F::Form, "yw_code_t.Font.Italic", "0", "text box"},
        {F::Form, "yw_code_t.Font.Underline", "0", "text box"},
        {F::Form, "yw_code_t.Font.Height", "-9", "text box"},
        {F::Form, "yw_code_t.Background.Color", "67108864", "text box"},
        {F::Form, "yw_code_t.Color", "33554432", "text box"},
        {F::Form, "yw_code_t.Text", "出车单号:", "text box"},
        {F::Form, "yw_code_t.Type", "text", "object type"},
        {F::Form, "gb_1.Type", "groupbox", "object type"},
        {F::Form, "b_clear.Type", "button", "object type"},
        {F::Form, "p_1.Type", "bitmap", "object type"},
        {F::Form, "l_1.Type", "line", "object type"},
        {F::Form, "r_1.Type", "rectangle", "object type"},
        {F::Report, "oval_1.Type", "ellipse", "object type"},
        {F::Report, "rr_1.Type", "roundrectangle", "object type"},
        {F::Report, "dw_moves.Type", "report", "object type"},
        {F::Form, "p_1.Filename", "pics\\car.bmp", "picture"},
        {F::Form, "l_1.X1", "23", "line"},
        {F::Form, "l_1.X2", "2629", "line"},
        {F::Form, "l_1.Y1", "780", "line"},
        {F::Form, "l_1.Y2", "780", "line"},
        {F::Form, "l_1.Pen.Color", "8421504", "line"},
        {F::Form, "l_1.Pen.Style", "0", "line"},
        {F::Form, "l_1.Alignment", "!", "what a line lacks reads 0"},
        {F::Form, "l_1.X", "!", "what a line lacks reads 0"},
        {F::Form, "r_1.Brush.Color", "16777215", "shape"},
        {F::Form, "r_1.Pen.Color", "8421504", "shape"},
        {F::Form, "r_1.Pen.Style", "2", "shape"},
        {F::Report, "dw_moves.DataObject", "d_goods_stock_moves", "nested report"},
        {F::Report, "dw_moves.Nest_Arguments", "((\"ad_date\"),(\"stockcode\"))", "uf_report_retrieve"},
        {F::Report, "DataWindow.Table.Select", "SELECT s.stockcode, w.stockname*", "uf_report_retrieve"},
        {F::Grid, "DataWindow.Table.Filter", "?", "uf_report_retrieve: no filter to copy"},
        {F::Form, "indemnitystate.Edit.Style", "checkbox", "uf_getvalue"},
        {F::Report, "qty.coltype", "decimal(2)", "uf_getvalue"},
        {F::Report, "price.coltype", "number", "uf_getvalue"},
        {F::Report, "compute_page.expression", "'第'+page()+'页/共'+pageCount()+'页'", "uf_getcompute"},
        {F::Grid, "车牌号码.tag", "?", "asd and money tags"},
        // report scaling of_output_discount
        {F::Report, "amount.Visible", "1", "money object"},
        {F::Report, "amount.tag", "money", "money object"},
        {F::Report, "qty.tag", "qty", "not a money object"},
        {F::Report, "amount.Band", "detail", "money object"},
        {F::Report, "compute_total.Band", "summary", "money object"},
        {F::Report, "compute_group_amount.Band", "trailer.1", "money object"},
        {F::Report, "amount.Width", "340", "money object"},
        {F::Report, "amount.height", "60", "money object"},
        {F::Report, "amount.X", "1650", "money object"},
        {F::Report, "amount.Y", "4", "money object"},
        {F::Report, "amount.Font.Weight", "400", "money object"},
        {F::Report, "amount.color", "0", "money object"},
        {F::Report, "amount.Alignment", "1", "money object"},
        {F::Report, "Amount.X", "1650", "money object named in capitals"},
        {F::Report, "amount_t.Text", "!", "a detail money object without a header"},
        {F::Report, "title_t.Text", "库存汇总表", "header"},
        {F::Report, "title_t.Y", "20", "header"},
        {F::Report, "title_t.color", "0", "header"},
        {F::Report, "title_t.height", "100", "header"},
        {F::Report, "title_t.Alignment", "2", "header"},
        {F::Report, "title_t.Width", "1300", "header"},
        {F::Report, "title_t.X", "800", "header"},
    };
    // The size is the number of Fx enumerators. Loading the layouts up front means one load per
    // layout instead of one per row.
    Definition defs[4];
    // The index doubles as the enumerator, so defs[0] holds Grid and defs[3] holds Composite,
    // which is how the row loop finds them again.
    for (int i = 0; i < 4; ++i)
        defs[i] = load(Fx(i));
    for (const Ask& a : asks) {
        // The trace stays active until the end of this loop pass and is printed with a failure
        // inside expectAnswer, where the row itself could not be told from the line number. A row
        // reads like "d_car_list compute_1.type (uf_datasort)". The first operand must be a
        // std::string, because two character pointers cannot be added.
        SCOPED_TRACE(std::string(fxName(a.fx)) + " " + a.request + " (" + a.caller + ")");
        expectAnswer(defs[int(a.fx)], a);
    }
}

// Uses the report layout because it holds both declarations: the table's retrieval arguments and
// the nest arguments of dw_moves. The word "nest_arguments" itself contains "arguments" from its
// sixth character on, so a plain search would hit the nested report if toSyntax or describe put
// that one in front.
TEST(DwQuotedStrings, SyntaxDeclaresTheTableArgumentsFirst)
{
    // uf_report_retrieve takes the first word "arguments" of the syntax as the
    // table's declaration, not a nested report's nest arguments.
    const QString syntax = describe(load(Fx::Report), QStringLiteral("DataWindow.Syntax"));
    // A case-sensitive search for the first occurrence, the same way the caller finds it, so the
    // keyword has to be written in lower case in the syntax.
    const qsizetype at = syntax.indexOf(QLatin1String("arguments"));
    // ASSERT ends the test when the word is not found, so that -1 is not used as a position in the
    // lines below.
    ASSERT_GE(at, 0);
    // Fixes the spelling as well as the place: the argument name in double quotes, a comma and a
    // blank, then the bare type, with ad_date ahead of as_stock. A change in the writer's blanks
    // shows up here.
    EXPECT_TRUE(syntax.mid(at).startsWith(QLatin1String("arguments=((\"ad_date\", datetime),(\"as_stock\", string))")))
        << syntax.mid(at, 60).toStdString();
    // Also proves that the nested declaration is present. If it were absent, indexOf would give
    // -1, and a position of 0 or more is not less than that, so the check would fail rather than
    // pass for lack of a rival.
    EXPECT_LT(at, syntax.indexOf(QLatin1String("nest_arguments")));
}

namespace {

// One row of the modify table. Rows are independent, since the test loads a new definition for
// each; whatever a row needs beforehand, such as a sort marker to destroy, has to be set up
// through its own before string.
struct Change {
    Fx fx;
    // Tested as a pointer, so an empty string would still be sent to modify. Use nullptr for a row
    // that starts from the untouched layout.
    const char* before;     // a string sent first (nullptr: none)
    const char* modify;
    // May hold several requests separated by blanks; the answers then come back joined by line
    // breaks in the same order. The band, x and font.face of the sort marker are expected as
    // "header\n837\nWingdings 3".
    const char* request;    // what the caller or the screen reads back
    const char* answer;
    const char* caller;
};

// The sort marker of u_dw_grid, as the control builds it for 车辆类型.
const char* const kMarkerA =
    "create compute(band=header alignment=\"1\" expression=\"Case ( lower(describe('datawindow.table.sort')) when '"
    "车辆类型 a' then 'r'  when '车辆类型 d' then 's' else '')\" border=\"0\" color=\"16711935\" x=\"837\" y=\"8\" "
    "height=\"64\" width=\"283\" name= qim2001_sort_a font.face=\"Wingdings 3\" font.height=\"-9\" font.weight=\"400\"  "
    "font.family=\"0\" font.pitch=\"2\" font.charset=\"2\" background.mode=\"1\" background.color=\"553648127\" )";

// The position, size, color, alignment and font weight repeat those of the amount column, which
// the describe test expects at x 1650, y 4, 340 wide and 60 high, so the computed field covers the
// column it replaces. The blanks around the text, the capital CREATE and the name placed after
// other attributes all have to be accepted. Besides its own row it serves as the before string of
// the format row, which needs amount_discount to exist.
const char* const kMoneyDetail =
    " CREATE compute(band=detail alignment='1' expression='amount*0.85' border='0' color='0' x='1650' y='4' "
    "height='60' width='340'  moveable=0 name=amount_discount font.height='-9' Font.Weight='400' background.mode='1') ";
// The x and width match the computed field in the detail band, so the heading stands above its
// column. The band is written "Header" here and must read back as "header".
const char* const kMoneyHeader =
    "create text(band=Header color='0' alignment='1'  moveable=0 x='1650' y='200' height='56' width='340' "
    "text='金额' name=amount_discount_t  font.height='-9' background.mode='1') ";
// Two create statements in one string, both of which must take effect; the row reads the band of
// each. The band trailer.1 belongs to a group, so this works on the report layout, which has one,
// and not on a layout without groups.
const char* const kMoneyOutside =
    "CREATE compute(band=summary alignment='1' expression='compute_total*0.85' border='0' color='0' x='1650' y='8' "
    "height='60' width='340'  moveable=0 name=compute_total_discount font.height='-9' Font.Weight='700' "
    "background.mode='1') "
    "CREATE compute(band=trailer.1 alignment='1' expression='compute_group_amount*0.85' border='0' color='0' "
    "x='1650' y='8' height='60' width='340'  moveable=0 name=compute_group_amount_discount font.height='-9' "
    "Font.Weight='700' background.mode='1') ";

} // namespace

// Each row runs the same path: load, optional before string, modify, describe, and a round trip
// through the syntax. An empty result from modify means success; a refusal is reported as text.
TEST(DwQuotedStrings, ModifySetsEveryString)
{
    using F = Fx;
    // Values may be bare, in single or in double quotes, with or without blanks around the equals
    // sign. Several are normalised: a zoom of "112.5" reads back as 113, true and false as 1 and
    // 0, rulers = No as no. Export.PDF.xslfop.Print keeps its capital in Yes. The scroll rows show
    // that the string is accepted and that the preview switch stays off, not the position. In the
    // last row ~t becomes a tab and ~' a quote, which gives the quoted form describe answers with.
    const Change changes[] = {
        // u_dw_grid
        {F::Grid, nullptr, "datawindow.color = 15793151", "datawindow.color", "15793151", "ue_background"},
        {F::Grid, nullptr, "datawindow.header.color = 15780518", "datawindow.header.color", "15780518", "ue_background"},
        {F::Grid, nullptr, kMarkerA, "qim2001_sort_a.band qim2001_sort_a.x qim2001_sort_a.font.face",
         "header\n837\nWingdings 3", "doubleclicked"},
        {F::Grid, kMarkerA, "destroy qim2001_sort_a", "qim2001_sort_a.type", "!", "doubleclicked"},
        {F::Grid, nullptr, "Datawindow.Header.Color='12632256'", "datawindow.header.color", "12632256",
         "filter builder d_search_set"},
        // read-only lists and forms
        {F::Grid, nullptr, "datawindow.ReadOnly = yes", "datawindow.readonly", "yes", "w_operator_list"},
        {F::Form, nullptr, "datawindow.Readonly = yes", "datawindow.readonly", "yes", "SHOW mode"},
        {F::Grid, nullptr, "datawindow.readOnly = yes", "DataWindow.ReadOnly", "yes", "code picker"},
        {F::Grid, nullptr, "datawindow.readonly = yes", "datawindow.readonly", "yes", "filter dialogs"},
        // print preview w_printview
        {F::Grid, nullptr, "datawindow.print.preview=yes datawindow.print.preview.rulers=yes",
         "datawindow.print.preview datawindow.print.preview.rulers", "yes\nyes", "open"},
        {F::Grid, nullptr, "datawindow.print.orientation = 2", "DataWindow.Print.orientation", "2", "ddlb_kind 纵向"},
        {F::Grid, nullptr, "datawindow.print.orientation = 1", "DataWindow.Print.orientation", "1", "ddlb_kind 横向"},
        {F::Grid, nullptr, "DataWindow.Print.Preview.Zoom=\"150\"", "datawindow.print.preview.zoom", "150", "ue_zoom"},
        {F::Grid, nullptr, "DataWindow.Print.Preview.Zoom=\"112.5\"", "datawindow.print.preview.zoom", "113",
         "ue_zoom with a fraction"},
        {F::Grid, nullptr, "DataWindow.Print.Preview.Zoom = 75", "datawindow.print.preview.zoom", "75", "ddlb_pre"},
        {F::Grid, "datawindow.print.preview.rulers=yes", "datawindow.print.preview.rulers = No",
         "datawindow.print.preview.rulers", "no", "cbx_rule"},
        {F::Grid, nullptr, "datawindow.print.preview.rulers = Yes", "datawindow.print.preview.rulers", "yes", "cbx_rule"},
        {F::Grid, nullptr, "DataWindow.Zoom = 105", "DataWindow.Zoom", "105", "em_font"},
        {F::Grid, nullptr, "datawindow.HorizontalScrollPosition =\"120\"", "datawindow.print.preview", "no",
         "drag: taken, the renderer scrolls"},
        {F::Grid, nullptr, "datawindow.VerticalScrollPosition = \"-40\"", "datawindow.print.preview", "no",
         "drag: taken, the renderer scrolls"},
        {F::Grid, nullptr, " datawindow.print.page.range = '4'", "datawindow.print.page.range", "4", "cb_option 当前页"},
        {F::Grid, nullptr, " datawindow.print.page.range = '1,3,5-12'", "datawindow.print.page.range", "1,3,5-12",
         "cb_option 页码范围"},
        {F::Grid, "datawindow.print.page.range = '2-3'", " datawindow.print.page.range = 0",
         "datawindow.print.page.range", "0", "cb_option 全部"},
        {F::Grid, nullptr, "datawindow.print.copies = 2", "datawindow.print.copies", "2", "cb_option copies"},
        {F::Form, nullptr, "DataWindow.Print.Orientation=0", "DataWindow.Print.Orientation", "0", "cb_print"},
        // older preview
        {F::Grid, nullptr, "datawindow.print.paper.size = 9", "datawindow.print.paper.size", "9", "ddlb_2"},
        {F::Grid, nullptr, "datawindow.print.printername = 'HP LaserJet 1020'", "datawindow.print.printername",
         "HP LaserJet 1020", "ddlb_1"},
        {F::Grid, nullptr, "DataWindow.Zoom = 120", "datawindow.zoom", "120", "htb_1 字体比例"},
        {F::Grid, nullptr, "DataWindow.print.Preview.Zoom = 80", "datawindow.print.preview.zoom", "80", "htb_1 显示比例"},
        {F::Grid, nullptr, "datawindow.print.page.range = '2-3'", "datawindow.print.page.range", "2-3", "cb_1"},
        // forms: card fields shown and locked, 配件编码 locked, the audit stamp
        {F::Form, nullptr, "hc_mileage.Protect = '0'", "hc_mileage.protect", "0", "gas_code shown"},
        {F::Form, nullptr, "hc_mileage.Protect = '1'", "hc_mileage.protect", "1", "gas_code hidden"},
        {F::Form, nullptr, "hc_mileage_t.visible = '0'", "hc_mileage_t.visible", "0", "gas_code_t hidden"},
        {F::Form, "hc_mileage.visible = '0'", "hc_mileage.visible = '1'", "hc_mileage.visible", "1", "gas_code shown"},
        {F::Form, nullptr, "yw_code.Protect = '1'", "yw_code.protect", "1", "配件编码 in MOD mode"},
        {F::Form, nullptr, "yw_code_t.Visible = false", "yw_code_t.visible", "0", "t_sh hidden"},
        {F::Form, "yw_code_t.Visible = false", "yw_code_t.Visible = true", "yw_code_t.visible", "1", "t_sh shown"},
        {F::Form, nullptr, "yw_code_t.Text = '已   审   核'", "yw_code_t.text", "已   审   核", "t_sh audited"},
        // sort dialog: collapsing the group bands
        {F::Report, nullptr, "Datawindow.Header.1.Height='0'", "DataWindow.Header.1.Height", "0", "确定"},
        {F::Report, nullptr, "Datawindow.Trailer.1.Height='0'", "Datawindow.Trailer.1.Height", "0", "确定"},
        // code picker over a generated grid
        {F::Report, nullptr, "datawindow.Font.Face = '宋体'", "title_t.font.face compute_date.font.face datawindow.font.face",
         "宋体\n宋体\n宋体", "w_car_sql_select"},
        {F::Report, nullptr, "datawindow.font.height='-9'", "title_t.font.height datawindow.font.height", "-9\n-9",
         "w_car_sql_select"},
        {F::Report, "datawindow.Font.Face = '宋体'", "datawindow.font.height='-9'", "l_top.type", "line",
         "lines keep what they have"},
        // export dialog
        {F::Grid, "datawindow.print.preview=yes", "DataWindow.Print.Preview='no'", "DataWindow.Print.Preview", "no",
         "ue_export_excel"},
        {F::Grid, nullptr, "DataWindow.Print.Preview='yes'", "DataWindow.Print.Preview", "yes", "ue_export_excel"},
        {F::Grid, nullptr, "Export.PDF.Method = XSLFOP! ", "Export.PDF.Method", "XSLFOP!", "ue_export_pdf"},
        {F::Grid, nullptr, "Export.PDF.xslfop.Print='Yes'", "Export.PDF.xslfop.Print", "Yes", "ue_export_pdf"},
        // nested report export: the child's filter copied
        {F::Report, nullptr, "DataWindow.Table.Filter='qty > 0'", "DataWindow.Table.Filter", "qty > 0",
         "uf_report_retrieve"},
        // report scaling of_output_discount
        {F::Report, nullptr, kMoneyDetail, "amount_discount.expression amount_discount.band amount_discount.x",
         "amount*0.85\ndetail\n1650", "detail money object"},
        {F::Report, nullptr, kMoneyHeader, "amount_discount_t.band amount_discount_t.text", "header\n金额",
         "detail money header"},
        {F::Report, nullptr, "amount.Visible=0 ", "amount.visible", "0", "hiding"},
        {F::Report, nullptr, "compute_total.Visible=0 ", "compute_total.visible", "0", "hiding"},
        {F::Report, nullptr, kMoneyOutside, "compute_total_discount.band compute_group_amount_discount.band",
         "summary\ntrailer.1", "money objects outside the detail band"},
        {F::Report, kMoneyDetail, "amount_discount.Format='0.00' ", "amount_discount.format", "0.00", "formats"},
        // colours, drop-downs, header texts and band heights the forms set
        {F::Grid, nullptr, "车牌号码.background.color='16777215'", "车牌号码.background.color", "16777215", "colours"},
        {F::Grid, nullptr, "车辆类型.dddw.name='ddw_car_kind'", "车辆类型.dddw.name", "ddw_car_kind", "drop-downs"},
        {F::Grid, nullptr, "compute_1_t.text='行号'", "compute_1_t.text", "行号", "header texts"},
        {F::Grid, nullptr, "datawindow.detail.height=96", "datawindow.detail.height", "96", "row height"},
        {F::Grid, nullptr,
         "datawindow.detail.color='536870912~tif(getrow()=currentRow(),RGB(255,255,193) ,rgb(255,255,255))'",
         "datawindow.detail.color", "\"536870912\tif(getrow()=currentRow(),RGB(255,255,193) ,rgb(255,255,255))\"",
         "goods grid highlight"},
        // an expression answered by describe sets the same attribute back
        {F::Form, nullptr, "p_1.visible='\"1~tif(cc_state=~'已回车~',1,0)\"'", "p_1.visible",
         "\"1\tif(cc_state='已回车',1,0)\"", "describe answer fed back"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(std::string(fxName(c.fx)) + " " + c.modify + " (" + c.caller + ")");
        // Loaded again for each row because modify changes the definition in place. With a shared
        // one, the row that creates qim2001_sort_a would leave it behind for the next row, whose
        // before string creates the same name.
        Definition def = load(c.fx);
        if (c.before) {
            // ASSERT rather than EXPECT, since the row proves nothing when its preparation was
            // refused. It leaves the whole test function, so the rows after it are not run. The
            // comparison with QString() accepts a null and an empty result alike.
            ASSERT_EQ(modify(def, QString::fromUtf8(c.before)), QString());
        }
        // If this fails, the printed value is the error text modify returned. The checks below
        // still run and show what state the definition was left in.
        EXPECT_EQ(modify(def, QString::fromUtf8(c.modify)), QString());
        EXPECT_EQ(describe(def, QString::fromUtf8(c.request)), QString::fromUtf8(c.answer));
        // What modify wrote reads back from the syntax (the preview's copy).
        EXPECT_EQ(parseText(def.toSyntax()), def);
    }
}

// Checks that modify works all or nothing: a refused string must report an error and leave the
// definition exactly as it was, even when part of the string was valid.
TEST(DwQuotedStrings, RefusedStringsKeepTheOldValue)
{
    // Carries no expected answer, because the old value is read from the fixture just before the
    // modify call. A change to a fixture's own values therefore needs no edit here.
    struct Refused {
        Fx fx;
        const char* modify;
        const char* request;   // unchanged by the refusal
        const char* caller;
    };
    using F = Fx;
    // Many strings are what a caller produces when it pastes an empty value or describe's "!" into
    // its text, as in x='!'. The row "amount.Visible=0 amount_t.Visible=0 " tests the rollback:
    // the first assignment is valid, the second names an object that does not exist, and
    // amount.visible must still have its old value. Others mark the limits: orientation 2 is taken
    // and 3 refused, a zoom of 0 is refused, and the report has header.1 but no header.2.
    const Refused refused[] = {
        {F::Grid, "datawindow.color = ", "datawindow.color", "ue_background with an empty gs_backcolor_list"},
        {F::Grid, "datawindow.header.color = ", "datawindow.header.color", "ue_background with an empty gs_backcolor_hear"},
        {F::Grid, "datawindow.color = white", "datawindow.color", "a colour that is no number"},
        {F::Grid, "flag.visible = 0", "datawindow.objects", "print grids without a flag column"},
        {F::Grid, "destroy sort_order", "datawindow.objects", "sort dialog"},
        {F::Grid, "destroy sort_order_t", "datawindow.objects", "sort dialog"},
        {F::Grid, "destroy qim2001_sort_d", "datawindow.objects", "first heading sort"},
        {F::Grid,
         "create compute(band=header alignment=\"1\" expression=\"Case ( lower(describe('datawindow.table.sort')) when ' a' "
         "then 'r'  when ' d' then 's' else '')\" border=\"0\" color=\"16711935\" x=\"!\" y=\"!\" height=\"!\" width=\"!\" "
         "name= qim2001_sort_a font.face=\"Wingdings 3\" font.height=\"-9\" font.weight=\"400\"  font.family=\"0\" "
         "font.pitch=\"2\" font.charset=\"2\" background.mode=\"1\" background.color=\"553648127\" )",
         "datawindow.objects", "heading that matches no column"},
        {F::Form, "datawindow.print.paper.size = ", "datawindow.print.paper.size", "no stored paper code"},
        {F::Form, "datawindow.print.paper.size = A4", "datawindow.print.paper.size", "paper entry without a code"},
        {F::Grid, "DataWindow.Zoom = 0", "datawindow.zoom", "slider at 0"},
        {F::Grid, "DataWindow.print.Preview.Zoom = 0", "datawindow.print.preview.zoom", "slider at 0"},
        {F::Grid, "DataWindow.Print.Preview.Zoom=\"\"", "datawindow.print.preview.zoom", "preset without %"},
        {F::Grid, " datawindow.print.page.range = '!'", "datawindow.print.page.range", "current page unknown"},
        {F::Grid, " datawindow.print.page.range = '1，3'", "datawindow.print.page.range", "full-width comma"},
        {F::Grid, "datawindow.print.orientation = 3", "datawindow.print.orientation", "no such orientation"},
        {F::Grid, "datawindow.print.copies = -1", "datawindow.print.copies", "copies below 0"},
        {F::Report, "Datawindow.Header.2.Height='0'", "datawindow.bands", "a second group that is not there"},
        {F::Report, "amount.Visible=0 amount_t.Visible=0 ", "amount.visible", "money object without a header"},
        {F::Report,
         "create text(band=Header color='!' alignment='!'  moveable=0 x='!' y='!' height='!' width='!' text='!' "
         "name=amount_discount_t  font.height='-9' background.mode='1') ",
         "datawindow.objects", "header of a money object without one"},
        {F::Grid, "datawindow.font.height='big'", "车牌号码.font.height", "a font height that is no number"},
        {F::Grid, "datawindow.readonly = maybe", "datawindow.readonly", "read-only switch"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(std::string(fxName(r.fx)) + " " + r.modify + " (" + r.caller + ")");
        Definition def = load(r.fx);
        // The copy has to be made before modify runs, and it relies on Definition having value
        // semantics: if the copy shared state with def, the comparison at the end would pass
        // whatever modify did.
        const Definition before = def;
        const QString was = describe(def, QString::fromUtf8(r.request));
        // Asks just for some error text, so the wording of the messages can change without
        // touching this test.
        EXPECT_FALSE(modify(def, QString::fromUtf8(r.modify)).isEmpty());
        // Narrower than the comparison after it, but a failure here prints the old and the new
        // answer as readable text.
        EXPECT_EQ(describe(def, QString::fromUtf8(r.request)), was);
        // Catches side effects that the row's request does not look at, such as a half-built
        // object left by a refused create, or an earlier assignment in the string that was not
        // undone.
        EXPECT_EQ(def, before);
    }
}
