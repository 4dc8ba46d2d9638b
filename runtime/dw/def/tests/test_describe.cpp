/*
 * Checks describe(), which answers text requests such as "object.attribute" from a definition. Two
 * answers have a fixed meaning: "!" when the object or attribute does not exist or does not apply,
 * and "?" when a known attribute has no value. Most tests run pairs of request and answer through
 * expectAnswers against a definition that stays unchanged. Requests that depend on rows can be
 * answered by a DynamicAttributes object passed along, with the definition answering what that
 * object declines. The sort normaliser is tested here too, since its output is what a caller gets
 * for datawindow.table.sort.
 */
#include "dwdef_fixtures.h"

#include "runtime/dw/describe.h"

using namespace rt::dw;
using dwtest::fixture;
using dwtest::parseText;

namespace {

// Both members are UTF-8 literals, since object names and texts in the fixtures are Chinese; they
// are decoded just before the comparison.
struct Ask {
    const char* request;
    const char* answer;
};

// Uses EXPECT, so one wrong answer does not hide those after it, and the trace names the request.
void expectAnswers(const Definition& def, std::initializer_list<Ask> asks)
{
    for (const Ask& a : asks) {
        SCOPED_TRACE(a.request);
        EXPECT_EQ(describe(def, QString::fromUtf8(a.request)), QString::fromUtf8(a.answer));
    }
}

} // namespace

// The difference between "?" and "!" runs through the whole list. 车牌号码.tag is known but unset and
// gives "?", 车牌号码.nosuch is unknown and gives "!". An attribute of another edit style, such as
// dddw.name on a column with style edit, also gives "?", while 车辆类型.dddw.codetable gives "!"
// because that style has no such attribute.
TEST(DwDescribe, GridAnswers)
{
    // The fixture has ten columns, and #n counts them from 1, so #0 and #11 answer "!". Column id
    // has no object: #10.coltype comes from the table and is answered, but #10.band and id.x need
    // an object and give "!".
    const Definition def = fixture(QStringLiteral("d_car_list"));
    // A value with an expression comes back in double quotes as value, tab and expression, for
    // example "0\tif(车辆状态='停运',255,0)", so a caller can tell it from a plain value. Band
    // attributes need the band to exist: without groups, header.1 and trailer give "!". Without a
    // row source evaluate() answers "!" too, and firstrowonpage answers "0".
    expectAnswers(def, {
        // objects and their kinds, bands and places
        {"车牌号码.type", "column"},               {"compute_1.type", "compute"},
        {"车牌号码_t.type", "text"},               {"车牌号码.band", "detail"},
        {"车牌号码_t.band", "header"},             {"compute_2.band", "footer"},
        {"车牌号码.x", "178"},                     {"车牌号码.y", "8"},
        {"车牌号码.width", "320"},                 {"车牌号码.height", "64"},
        {"车牌号码.name", "车牌号码"},             {"车牌号码.id", "1"},
        {"车牌号码.visible", "1"},                 {"车牌号码.tag", "?"},
        {"车牌号码.height.autosize", "no"},        {"车辆状态.font.weight", "700"},
        {"车牌号码_t.text", "车牌号码"}, {"compute_1_t.text", "序号"},
        {"compute_1.expression", "getrow()"},
        {"compute_2.expression", "'共'+count(车牌号码 for all)+'条数据'"},
        // column types and table settings of a column
        {"车牌号码.coltype", "char(30)"},          {"核定吨数.coltype", "decimal(2)"},
        {"年审到期时间.coltype", "datetime"},      {"id.coltype", "long"},
        {"车牌号码.dbname", "table_车辆登记表.车牌号码"},
        {"车辆状态.initial", "可用"},              {"车牌号码.initial", "?"},
        {"车辆状态.values", "可用\t可用/出车\t出车/维修\t维修/停运\t停运/"},
        {"性别.values", "男\t男/女\t女/"},        {"车牌号码.values", "?"},
        {"id.key", "yes"},                         {"车牌号码.key", "no"},
        {"车牌号码.update", "yes"},                {"id.update", "no"},
        {"id.identity", "yes"},                    {"核定吨数.format", "#,##0.00"},
        // edit styles and their code tables
        {"车牌号码.edit.style", "edit"},           {"车辆类型.edit.style", "dddw"},
        {"车辆状态.Edit.Style", "ddlb"},           {"年审到期时间.edit.style", "editmask"},
        {"性别.edit.style", "radiobuttons"},       {"compute_1.edit.style", "!"},
        {"车牌号码.edit.codetable", "no"},         {"车牌号码.edit.limit", "30"},
        {"车辆类型.dddw.name", "ddw_car_type"},    {"车辆类型.dddw.displaycolumn", "type"},
        {"车辆类型.dddw.datacolumn", "type"},      {"车辆类型.dddw.codetable", "!"},
        {"年审到期时间.editmask.mask", "yyyy-mm-dd"}, {"年审到期时间.editmask.codetable", "no"},
        {"车牌号码.dddw.name", "?"},               {"车牌号码.edit.nosuch", "!"},
        // attribute expressions
        {"车辆状态.color", "\"0\tif(车辆状态='停运',255,0)\""},
        {"datawindow.detail.color", "\"536870912\tif(getrow()=currentRow(),RGB(255,213,141) ,rgb(255,255,255))\""},
        // the data window
        {"datawindow.column.count", "10"},         {"datawindow.processing", "1"},
        {"datawindow.units", "0"},                 {"datawindow.color", "16777215"},
        {"datawindow.readonly", "no"},             {"datawindow.zoom", "100"},
        {"datawindow.detail.height", "80"},        {"DataWindow.Header.Height", "80"},
        {"DataWindow.Footer.Height", "76"},        {"datawindow.summary.height", "0"},
        {"datawindow.header.color", "12632256"},   {"DataWindow.Detail.Height.AutoSize", "no"},
        {"datawindow.bands", "header\tdetail\tsummary\tfooter"},
        {"datawindow.header.1.height", "!"},       {"datawindow.trailer.height", "!"},
        {"datawindow.table.sort", "车牌号码 A"},   {"datawindow.table.filter", "?"},
        {"datawindow.table.update", "table_车辆登记表"}, {"DataWindow.Table.UpdateTable", "table_车辆登记表"},
        {"datawindow.table.updatewhere", "0"},     {"datawindow.table.updatekeyinplace", "no"},
        {"datawindow.table.procedure", "?"},       {"datawindow.table.arguments", "as_unit\tstring"},
        {"DataWindow.Print.orientation", "0"},     {"datawindow.print.documentname", "车辆信息"},
        {"DataWindow.Print.Margin.Top", "96"},     {"DataWindow.Print.Margin.Left", "110"},
        {"datawindow.print.paper.size", "0"},      {"datawindow.print.preview", "no"},
        {"datawindow.print.preview.zoom", "100"},  {"datawindow.print.preview.rulers", "no"},
        {"datawindow.print.copies", "1"},          {"Export.PDF.Method", "0"},
        {"datawindow.firstrowonpage", "0"},        {"DataWindow.HorizontalScrollPosition", "0"},
        // columns by number, and the column that no object shows
        {"#1.name", "车牌号码"},                   {"#3.x", "837"},
        {"#10.name", "id"},                        {"#10.band", "!"},
        {"#10.type", "column"},                    {"#10.coltype", "long"},
        {"#11.name", "!"},                         {"#0.name", "!"},
        {"id.x", "!"},                             {"id.name", "id"},
        // what does not exist
        {"nosuch.x", "!"},                         {"车牌号码.nosuch", "!"},
        {"datawindow.nosuch", "!"},                {"nosuch", "!"},
        {"evaluate('page()',1)", "!"},             {"车牌号码.", "!"},
    });
    // Letter case does not matter; several requests answer line by line.
    EXPECT_EQ(describe(def, QStringLiteral("DATAWINDOW.COLUMN.COUNT")), QStringLiteral("10"));
    // Spaces, runs of spaces and tabs all separate requests. An unknown one still takes its line
    // in the answer, so the third line belongs to the third request.
    EXPECT_EQ(describe(def, QStringLiteral("车牌号码.X  车牌号码.y\tnosuch.x")), QStringLiteral("178\n8\n!"));
    EXPECT_TRUE(describe(def, QStringLiteral("datawindow.table.select")).startsWith(QStringLiteral("SELECT 车牌号码")));
}

TEST(DwDescribe, ObjectListInDefinitionOrder)
{
    const Definition def = fixture(QStringLiteral("d_car_list"));
    const QStringList names = describe(def, QStringLiteral("DataWindow.Objects")).split(QLatin1Char('\t'));
    // The list is indexed below, so its length must be right first. Columns without an object are
    // not in it, which is why id is absent further down.
    ASSERT_EQ(names.size(), def.objectCount());
    EXPECT_EQ(names.front(), QStringLiteral("compute_1_t"));
    EXPECT_EQ(names[10], QStringLiteral("compute_1"));
    EXPECT_EQ(names.back(), QStringLiteral("compute_2"));
    EXPECT_FALSE(names.contains(QStringLiteral("id")));
    // The heading sort of the grid control: the first detail column or
    // computed field at the heading's x.
    QString found;
    // Stops at the first match, so the answer depends on definition order.
    for (const QString& n : names) {
        const QString type = describe(def, n + QStringLiteral(".type")).toUpper();
        // Type and band are both needed: a heading text can share its column's x, but it is a text
        // in the header. Objects without an x answer "!", which toInt() turns into 0, so they do
        // not match 837.
        if ((type == QLatin1String("COLUMN") || type == QLatin1String("COMPUTE"))
            && describe(def, n + QStringLiteral(".Band")).toUpper() == QLatin1String("DETAIL")
            && describe(def, n + QStringLiteral(".X")).toInt() == 837) {
            found = n;
            break;
        }
    }
    EXPECT_EQ(found, QStringLiteral("车辆类型"));
}

TEST(DwDescribe, FreeformAnswers)
{
    // An attribute set to empty text answers empty text, as documentname does here, while the
    // sort, which the form does not have, answers "?".
    const Definition def = fixture(QStringLiteral("d_car_return_form"));
    // values returns the attribute as written, "\tY/\tN", without the closing slash and without
    // displays, even though ColumnDef::values fills the display from the code. Attributes are also
    // tied to the kind of object: a rectangle has no font and a line has no x, so both requests
    // give "!".
    expectAnswers(def, {
        {"r_1.visible", "\"1\tif(cc_state='已回车',1,0)\""}, {"p_1.visible", "0"},
        {"r_1.type", "rectangle"},                 {"r_1.brush.hatch", "7"},
        {"r_1.pen.style", "2"},                    {"r_1.font.face", "!"},
        {"l_1.type", "line"},                      {"l_1.y1", "780"},
        {"l_1.x", "!"},                            {"l_1.pen.color", "8421504"},
        {"p_1.type", "bitmap"},                    {"p_1.filename", "pics\\car.bmp"},
        {"gb_1.type", "groupbox"},                 {"gb_1.text", "回车登记"},
        {"b_clear.type", "button"},                {"b_clear.text", "清除"},
        {"indemnitystate.edit.style", "checkbox"}, {"indemnitystate.checkbox.on", "Y"},
        {"indemnitystate.checkbox.off", "N"},      {"indemnitystate.checkbox.other", "?"},
        {"indemnitystate.edit.limit", "?"},        {"indemnitystate.ddlb.nosuch", "!"},
        {"indemnitystate.values", "\tY/\tN"},      {"indemnitystate.initial", "N"},
        {"hc_date.editmask.mask", "YYYY-MM-DD"},   {"hc_date.format", "[shortdate]"},
        {"hc_mileage.validation", "number(gettext()) >= 0"},
        {"hc_mileage.validationmsg", "回车里程不能小于0!"},
        {"hc_time.coltype", "time"},               {"qs_mileage.coltype", "decimal(0)"},
        {"yw_code.protect", "1"},                  {"bc_trip.protect", "0"},
        {"hc_memo.height.autosize", "yes"},        {"xh.identity", "yes"},
        {"yw_code.update", "no"},                  {"hc_date.update", "yes"},
        {"datawindow.print.orientation", "2"},     {"datawindow.print.paper.size", "9"},
        {"datawindow.print.documentname", ""},     {"datawindow.table.updatewhere", "1"},
        {"datawindow.table.updatekeyinplace", "yes"}, {"datawindow.table.sort", "?"},
        {"datawindow.processing", "0"},            {"datawindow.color", "67108864"},
        {"datawindow.detail.height", "900"},       {"datawindow.header.height", "0"},
        {"t_1.text", "本次行程:"},
    });
}

TEST(DwDescribe, GroupReportAnswers)
{
    // Group band names contain a dot, so in Datawindow.Trailer.1.Height the band is trailer.1 and
    // the attribute is height. Trailer.2 has no group behind it and gives "!".
    const Definition def = fixture(QStringLiteral("d_goods_stock_report"));
    // coltype answers with the type name from the definition, so price gives "number" although its
    // Type is Double. Each argument is a name, a tab and a type, with a line break between
    // arguments. nest_arguments comes back in its bracketed form, not as a list of names.
    expectAnswers(def, {
        {"datawindow.bands", "header\tdetail\tsummary\tfooter\theader.1\ttrailer.1"},
        {"DataWindow.header.1.Height", "72"},      {"Datawindow.Trailer.1.Height", "76"},
        {"Datawindow.Trailer.2.Height", "!"},      {"datawindow.trailer.1.color", "15793151"},
        {"datawindow.header.1.height.autosize", "no"},
        {"compute_stock.band", "header.1"},        {"compute_group_qty.band", "trailer.1"},
        {"dw_moves.type", "report"},               {"dw_moves.dataobject", "d_goods_stock_moves"},
        {"dw_moves.nest_arguments", "((\"ad_date\"),(\"stockcode\"))"},
        {"dw_moves.slideup", "directlyabove"},     {"dw_moves.newpage", "no"},
        {"oval_1.type", "ellipse"},                {"oval_1.brush.color", "255"},
        {"rr_1.type", "roundrectangle"},           {"rr_1.ellipseheight", "24"},
        {"amount.tag", "money"},                   {"compute_total.tag", "money"},
        {"datawindow.table.sort", "stockcode A, gdid A"},
        {"datawindow.print.orientation", "1"},     {"qty.coltype", "decimal(2)"},
        {"price.coltype", "number"},               {"datawindow.table.update", "?"},
        {"datawindow.table.arguments", "ad_date\tdatetime\nas_stock\tstring"},
        {"compute_page.expression", "'第'+page()+'页/共'+pageCount()+'页'"},
    });
}

TEST(DwDescribe, SyntaxReadsBack)
{
    const Definition def = fixture(QStringLiteral("d_goods_stock_report"));
    const QString syntax = describe(def, QStringLiteral("DataWindow.Syntax"));
    // Compares models, since spacing and order may differ from the fixture's text. This fixture
    // has a group, a nested report and a sparse block, so the writer's loops over groups, objects
    // and extras all take part.
    EXPECT_EQ(parseText(syntax), def);
}

TEST(DwDescribe, SelectOfAnObjectWithoutOne)
{
    // Callers skip retrieval when the select answers "!".
    EXPECT_EQ(describe(parseText(QStringLiteral("datawindow(processing=5)")), QStringLiteral("DataWindow.Table.Select")),
              QStringLiteral("!"));
    // With a table but no select the answer is "?", because the attribute exists and is empty;
    // without a table it is "!". The text also shows that a definition parses without a datawindow
    // block.
    EXPECT_EQ(describe(parseText(QStringLiteral("table(column=(type=long name=a dbname=\"a\") procedure=\"1 execute p\")")),
                       QStringLiteral("DataWindow.Table.Select")),
              QStringLiteral("?"));
}

// Each criterion becomes an expression, one space and A or D, joined by a comma and a space. A
// criterion without a direction gets A, and an empty one is dropped. A direction also ends a
// criterion, so "stockcode A gdid D" splits without a comma. Commas inside brackets do not split:
// if(a = 1, b, c) A is one criterion. The letter case of names is kept.
TEST(DwDescribe, SortCriteriaAreNormalised)
{
    struct Case {
        const char* criteria;
        const char* normal;
    };
    const Case cases[] = {
        {"cp  A", "cp A"},
        {"cp  d", "cp D"},
        {"CP a , yw_date d", "CP A, yw_date D"},
        {"cp", "cp A"},
        {"stockcode A gdid D", "stockcode A, gdid D"},
        {"len(name)  d, #2 a", "len(name) D, #2 A"},
        {"if(a = 1, b, c) A", "if(a = 1, b, c) A"},
        {"", ""},
        {" , ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criteria);
        EXPECT_EQ(normalizeSort(QString::fromUtf8(c.criteria)), QString::fromUtf8(c.normal));
    }
    // After a sort set by the grid's heading, the marker expression compares
    // the lower-cased criteria with "<column> a".
    Definition def = fixture(QStringLiteral("d_car_list"));
    // The two spaces are deliberate: unless they are reduced to one, the text comparison with
    // "车辆类型 a" fails.
    def.setSort(QStringLiteral("车辆类型  A"));
    EXPECT_EQ(describe(def, QStringLiteral("datawindow.table.sort")).toLower(), QStringLiteral("车辆类型 a"));
    // An empty sort counts as no sort, so the answer is "?" and not empty text.
    def.setSort(QString());
    EXPECT_EQ(describe(def, QStringLiteral("datawindow.table.sort")), QStringLiteral("?"));
}

namespace {

// Stands in for a data store: answers the requests that need rows.
class FakeRows : public DynamicAttributes {
public:
    // An empty optional means "not mine": describe then answers from the definition, or with "!"
    // if that has no answer either.
    std::optional<QString> describe(const Definition&, const QString& request) override
    {
        // Recorded before any decision, so declined requests can be checked as well.
        asked << request;
        // The prefix stops at the comma, so any row number is accepted, while evaluate() with
        // another expression is declined.
        if (request.startsWith(QLatin1String("evaluate('page()',"), Qt::CaseInsensitive))
            return QStringLiteral("2");
        if (request.compare(QLatin1String("datawindow.firstrowonpage"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("21");
        return std::nullopt;
    }
    QStringList asked;
};

} // namespace

TEST(DwDescribe, DynamicRequestsGoToTheStore)
{
    const Definition def = fixture(QStringLiteral("d_car_list"));
    FakeRows rows;
    EXPECT_EQ(describe(def, QStringLiteral("evaluate('page()',35)"), &rows), QStringLiteral("2"));
    // The three answers come from three places: 21 from the store in place of the definition's 0,
    // 178 from the definition because the store declines it, and "!" because neither can evaluate
    // the expression.
    EXPECT_EQ(describe(def, QStringLiteral("datawindow.firstRowOnpage 车牌号码.x evaluate('if(a = 1, 1, 0)', 3)"), &rows),
              QStringLiteral("21\n178\n!"));
    // The spaces inside the brackets must not split the request; the store has to receive it
    // whole.
    EXPECT_EQ(rows.asked.last(), QStringLiteral("evaluate('if(a = 1, 1, 0)', 3)"));
}
