/*
 * Checks the model that parsing builds: text goes through Definition::parse, and the tests read
 * the typed views of the result (columns, table, groups, objects, labels) next to its raw
 * elements. Larger tests start from a fixture and compare it with values known from that fixture,
 * while the small text formats are run through tables of cases. The last two tests edit a
 * definition of their own, so nothing carries over between tests. Where writing matters, the
 * result is written out and parsed again, and the two models or lists are compared rather than the
 * texts.
 */
#include "dwdef_fixtures.h"

#include "runtime/dw/definition.h"

using namespace rt::dw;
using dwtest::fixture;
using dwtest::parseText;
using rt::Type;

// Length is filled for char(n) and scale for decimals; elsewhere they keep 0 and -1. A plain
// "decimal" gets scale 0, the same as decimal(0), so -1 can be read as "not a decimal". Letter
// case is ignored, and money gives Type::Any.
TEST(DwDefinition, ColumnTypes)
{
    struct Case {
        const char* text;
        Type type;
        int length;
        int scale;
    };
    const Case cases[] = {
        {"char(20)", Type::String, 20, -1},   {"CHAR(10)", Type::String, 10, -1},
        {"char(4099)", Type::String, 4099, -1}, {"decimal(2)", Type::Decimal, 0, 2},
        {"decimal(0)", Type::Decimal, 0, 0},  {"decimal", Type::Decimal, 0, 0},
        {"long", Type::Long, 0, -1},          {"ulong", Type::Long, 0, -1},
        {"int", Type::Long, 0, -1},           {"number", Type::Double, 0, -1},
        {"real", Type::Double, 0, -1},        {"date", Type::Date, 0, -1},
        {"datetime", Type::DateTime, 0, -1},  {"timestamp", Type::DateTime, 0, -1},
        {"time", Type::Time, 0, -1},          {"money", Type::Any, 0, -1},
    };
    for (const Case& c : cases) {
        // The checks below share their line numbers between cases; the trace names the type text
        // that failed.
        SCOPED_TRACE(c.text);
        const ColumnType t = parseColumnType(QString::fromLatin1(c.text));
        EXPECT_EQ(t.type, c.type);
        EXPECT_EQ(t.length, c.length);
        EXPECT_EQ(t.scale, c.scale);
    }
}

TEST(DwDefinition, GridColumnsAndEditStyles)
{
    const Definition def = fixture(QStringLiteral("d_car_list"));
    EXPECT_EQ(def.style(), Style::Grid);
    // The checks below index columns up to 9, so a wrong count has to stop the test here.
    ASSERT_EQ(def.columnCount(), 10);

    // column() takes an index from 0, while id counts from 1, as the # numbers of describe do:
    // index 0 is id 1.
    const ColumnDef& plate = def.column(0);
    EXPECT_EQ(plate.id, 1);
    EXPECT_EQ(plate.name, QStringLiteral("车牌号码"));
    EXPECT_EQ(plate.dbName, QStringLiteral("table_车辆登记表.车牌号码"));
    // dbName keeps the table prefix and dbColumn() drops it, leaving the part after the dot.
    EXPECT_EQ(plate.dbColumn(), QStringLiteral("车牌号码"));
    EXPECT_EQ(plate.type, Type::String);
    EXPECT_EQ(plate.length, 30);
    EXPECT_TRUE(plate.updatable);
    EXPECT_FALSE(plate.key);
    EXPECT_EQ(plate.edit.kind, EditKind::Edit);
    EXPECT_EQ(plate.edit.limit, 30);
    EXPECT_TRUE(plate.edit.required);
    EXPECT_EQ(plate.tabSequence, 10);
    // In the syntax the band stands on the column object, not on the table's column entry.
    // ColumnDef joins the two, so one lookup gives both data type and placement.
    EXPECT_EQ(plate.band, QStringLiteral("detail"));

    const ColumnDef& kind = def.column(2);
    EXPECT_EQ(kind.edit.kind, EditKind::Dddw);
    EXPECT_EQ(kind.edit.dddwName, QStringLiteral("ddw_car_type"));
    EXPECT_EQ(kind.edit.dddwDataColumn, QStringLiteral("type"));
    EXPECT_EQ(kind.edit.dddwDisplayColumn, QStringLiteral("type"));
    EXPECT_EQ(kind.edit.dddwPercentWidth, 150);
    EXPECT_EQ(kind.edit.dddwLines, 10);
    EXPECT_TRUE(def.column(4).edit.allowEdit);

    const ColumnDef& tons = def.column(3);
    EXPECT_EQ(tons.type, Type::Decimal);
    EXPECT_EQ(tons.scale, 2);
    EXPECT_EQ(tons.format, QStringLiteral("#,##0.00"));

    const ColumnDef& state = def.column(6);
    EXPECT_EQ(state.edit.kind, EditKind::Ddlb);
    EXPECT_TRUE(state.hasInitial);
    EXPECT_EQ(state.initial, QStringLiteral("可用"));
    // Each entry is a display text and the data stored for it; they are equal here, but the pair
    // order still matters to code tables such as 可用\t1.
    const std::vector<CodeEntry> states{{QStringLiteral("可用"), QStringLiteral("可用")},
                                        {QStringLiteral("出车"), QStringLiteral("出车")},
                                        {QStringLiteral("维修"), QStringLiteral("维修")},
                                        {QStringLiteral("停运"), QStringLiteral("停运")}};
    EXPECT_EQ(state.values, states);

    const ColumnDef& due = def.column(7);
    EXPECT_EQ(due.type, Type::DateTime);
    EXPECT_EQ(due.edit.kind, EditKind::EditMask);
    EXPECT_EQ(due.edit.mask, QStringLiteral("yyyy-mm-dd"));
    EXPECT_TRUE(due.edit.dropCalendar);

    const ColumnDef& sex = def.column(8);
    EXPECT_EQ(sex.edit.kind, EditKind::RadioButtons);
    EXPECT_EQ(sex.edit.radioColumns, 2);
    // Stops before values[1] could read past the end.
    ASSERT_EQ(sex.values.size(), 2u);
    EXPECT_EQ(sex.values[1].display, QStringLiteral("女"));

    const ColumnDef& id = def.column(9);
    EXPECT_TRUE(id.key);
    EXPECT_TRUE(id.identity);
    EXPECT_FALSE(id.updatable);
    EXPECT_EQ(id.type, Type::Long);
    EXPECT_EQ(id.objectIndex, -1);      // read, never shown
    // A column needs no object. Both directions then answer -1, which must be tested before it is
    // used as an object index.
    EXPECT_EQ(def.columnObject(9), -1);

    EXPECT_EQ(def.columnIndex(u"车辆状态"), 6);
    // The column is named id, so this lookup also shows that letter case is ignored.
    EXPECT_EQ(def.columnIndex(u"ID"), 9);
    EXPECT_EQ(def.columnIndex(u"nosuch"), -1);
    EXPECT_EQ(def.objectDef(def.columnObject(6)).name, QStringLiteral("车辆状态"));
}

TEST(DwDefinition, TableSettings)
{
    const Definition grid = fixture(QStringLiteral("d_car_list"));
    const TableDef& t = grid.tableDef();
    // The select refers to the retrieval argument with a colon, :as_unit, while the declaration
    // checked below holds the bare name.
    EXPECT_TRUE(t.select.contains(QStringLiteral("WHERE 车属单位 like :as_unit")));
    EXPECT_EQ(t.updateTable, QStringLiteral("table_车辆登记表"));
    EXPECT_EQ(t.updateWhere, 0);
    EXPECT_FALSE(t.updateKeyInPlace);
    EXPECT_EQ(t.sort, QStringLiteral("车牌号码 A"));
    ASSERT_EQ(t.arguments.size(), 1u);
    EXPECT_EQ(t.arguments[0].name, QStringLiteral("as_unit"));
    EXPECT_EQ(t.arguments[0].type, Type::String);

    // The form has the other update settings, 1 and true against 0 and false in the grid, so a
    // parser that ignored the attributes and kept one default would fail one of the halves.
    const Definition form = fixture(QStringLiteral("d_car_return_form"));
    EXPECT_EQ(form.tableDef().updateWhere, 1);
    EXPECT_TRUE(form.tableDef().updateKeyInPlace);
    const ColumnDef& mileage = form.column(form.columnIndex(u"hc_mileage"));
    // The validation rule is kept as expression text; parsing does not evaluate it.
    EXPECT_EQ(mileage.validation, QStringLiteral("number(gettext()) >= 0"));
    EXPECT_EQ(mileage.validationMsg, QStringLiteral("回车里程不能小于0!"));
    EXPECT_EQ(form.column(form.columnIndex(u"hc_time")).type, Type::Time);
    EXPECT_EQ(form.column(form.columnIndex(u"toll_price")).initial, QStringLiteral("0"));
    // hasInitial tells a column without an initial value from one like toll_price, whose initial
    // value is the text "0".
    EXPECT_FALSE(form.column(form.columnIndex(u"cp")).hasInitial);
}

TEST(DwDefinition, FreeformObjects)
{
    const Definition def = fixture(QStringLiteral("d_car_return_form"));
    EXPECT_EQ(def.style(), Style::Freeform);
    EXPECT_EQ(def.bandHeight(u"detail"), 900);
    // Height 0 belongs to a band that exists but takes no room. A band the definition lacks
    // answers -1 instead, as the group report shows.
    EXPECT_EQ(def.bandHeight(u"header"), 0);

    const ColumnDef& paid = def.column(def.columnIndex(u"indemnitystate"));
    EXPECT_EQ(paid.edit.kind, EditKind::CheckBox);
    EXPECT_EQ(paid.edit.checkOn, QStringLiteral("Y"));
    EXPECT_EQ(paid.edit.checkOff, QStringLiteral("N"));
    EXPECT_EQ(paid.initial, QStringLiteral("N"));
    ASSERT_EQ(paid.values.size(), 2u);   // entries without a display show their code
    EXPECT_EQ(paid.values[0].display, QStringLiteral("Y"));
    EXPECT_EQ(paid.values[0].data, QStringLiteral("Y"));

    EXPECT_TRUE(def.column(def.columnIndex(u"yw_code")).edit.displayOnly);
    EXPECT_EQ(def.column(def.columnIndex(u"cp")).edit.caseMode, QStringLiteral("upper"));

    // A line is placed by end points such as y1 and x2. It has no x of its own, and describe
    // answers "!" for l_1.x.
    const ObjectDef& line = def.objectDef(def.objectIndex(u"l_1"));
    EXPECT_EQ(line.type, ObjectType::Line);
    EXPECT_EQ(line.y1, 780);
    EXPECT_EQ(line.x2, 2629);
    const ObjectDef& frame = def.objectDef(def.objectIndex(u"r_1"));
    // The attribute holds a value, a tab and an expression: 1\tif(cc_state='已回车',1,0). Parsing
    // splits it at the tab, so visible keeps the plain "1" and the expression is held apart.
    EXPECT_EQ(frame.visible, QStringLiteral("1"));
    EXPECT_EQ(frame.visibleExpression, QStringLiteral("if(cc_state='已回车',1,0)"));
    const ObjectDef& picture = def.objectDef(def.objectIndex(u"p_1"));
    EXPECT_EQ(picture.type, ObjectType::Bitmap);
    EXPECT_EQ(picture.visible, QStringLiteral("0"));
    EXPECT_EQ(def.objectDef(def.objectIndex(u"gb_1")).type, ObjectType::GroupBox);
    EXPECT_EQ(def.objectDef(def.objectIndex(u"b_clear")).type, ObjectType::Button);
    // The link runs both ways: ObjectDef::columnIndex leads to the column that the object shows,
    // ColumnDef::objectIndex leads back.
    EXPECT_EQ(def.objectDef(def.objectIndex(u"hc_date")).columnIndex, def.columnIndex(u"hc_date"));
}

TEST(DwDefinition, GroupReport)
{
    const Definition def = fixture(QStringLiteral("d_goods_stock_report"));
    EXPECT_EQ(def.style(), Style::Group);
    ASSERT_EQ(def.groupDefs().size(), 1u);
    const GroupDef& g = def.groupDefs()[0];
    // The level is also the suffix of the group's bands, so level 1 owns header.1 and trailer.1.
    EXPECT_EQ(g.level, 1);
    EXPECT_EQ(g.by, QStringList{QStringLiteral("stockcode")});
    EXPECT_EQ(g.headerHeight, 72);
    EXPECT_EQ(g.trailerHeight, 76);
    EXPECT_TRUE(g.newPage);
    EXPECT_TRUE(g.resetPageCount);
    // The four plain bands come first and the group bands follow, so this is not the order in
    // which bands appear on a page.
    EXPECT_EQ(def.bandNames(), (QStringList{QStringLiteral("header"), QStringLiteral("detail"), QStringLiteral("summary"),
                                            QStringLiteral("footer"), QStringLiteral("header.1"), QStringLiteral("trailer.1")}));
    EXPECT_EQ(def.bandHeight(u"header.1"), 72);
    EXPECT_EQ(def.bandHeight(u"trailer.1"), 76);
    EXPECT_EQ(def.bandHeight(u"trailer.2"), -1);
    // An object can be placed in the background, as the graph case further down does, but it is
    // not a band with a height.
    EXPECT_EQ(def.bandHeight(u"background"), -1);
    EXPECT_EQ(def.objectDef(def.objectIndex(u"compute_group_qty")).band, QStringLiteral("trailer.1"));

    const TableDef& t = def.tableDef();
    ASSERT_EQ(t.arguments.size(), 2u);
    EXPECT_EQ(t.arguments[0].type, Type::DateTime);
    EXPECT_EQ(t.arguments[1].type, Type::String);
    EXPECT_EQ(def.column(def.columnIndex(u"price")).type, Type::Double);

    // objects() holds the raw elements in the order used by objectDef(), so an index from
    // objectIndex() fits both. The cast is there because indexes are int, with -1 for not found.
    const Element& report = def.objects()[size_t(def.objectIndex(u"dw_moves"))];
    EXPECT_EQ(parseNameList(report.text(u"nest_arguments")),
              (QStringList{QStringLiteral("ad_date"), QStringLiteral("stockcode")}));
    // These names form one string with tabs between them, unlike the bracketed and quoted list in
    // nest_arguments.
    EXPECT_EQ(def.extra(u"sparse")->text(u"names"), QStringLiteral("stockcode\tstockname"));
}

// processing=1 is enough for Grid on its own, but processing=0 leaves the choice to the layout.
// The last two cases differ in one place: with the text a_t in the header above a detail column
// the style is Tabular, with both in the detail band it is Freeform.
TEST(DwDefinition, StyleFromProcessingAndLayout)
{
    struct Case {
        const char* text;
        Style style;
    };
    const Case cases[] = {
        {"datawindow(processing=1)", Style::Grid},
        {"datawindow(processing=2 label.columns=3 label.width=600)", Style::Label},
        {"datawindow(processing=3) graph(band=background name=gr_1)", Style::Graph},
        {"datawindow(processing=4) crosstab(band=foreground columns=\"m\" rows=\"cp\" values=\"sum(x for crosstab)\")", Style::Crosstab},
        {"datawindow(processing=5) report(band=detail dataobject=\"d_a\" name=dw_1)", Style::Composite},
        {"datawindow(processing=0) table(column=(type=long name=a dbname=\"a\")) text(band=header text=\"A\" name=a_t) column(band=detail id=1 name=a)", Style::Tabular},
        {"datawindow(processing=0) table(column=(type=long name=a dbname=\"a\")) text(band=detail text=\"A\" name=a_t) column(band=detail id=1 name=a)", Style::Freeform},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseText(QString::fromUtf8(c.text)).style(), c.style);
    }
    const Definition label = parseText(QStringLiteral(
        "datawindow(processing=2 label.columns=3 label.rows=8 label.width=600 label.height=300 label.columns.spacing=20 label.topdown=yes)"));
    // label.columns and label.columns.spacing share a prefix and have to be read as two
    // attributes, giving 3 and 20.
    const LabelDef l = label.label();
    EXPECT_EQ(l.columns, 3);
    EXPECT_EQ(l.rows, 8);
    EXPECT_EQ(l.width, 600);
    EXPECT_EQ(l.columnSpacing, 20);
    EXPECT_TRUE(l.topDown);
    // A crosstab block is a setting of the data window, not an object.
    EXPECT_EQ(parseText(QString::fromUtf8(cases[3].text)).objectCount(), 0);
}

TEST(DwDefinition, CodeTablesNameListsArguments)
{
    struct CodeCase {
        const char* values;
        std::vector<std::pair<const char*, const char*>> entries;
    };
    // An entry is display, tab, data and slash. A slash ends an entry only after its tab, so
    // "A/B\t1/" is the single entry A/B with data 1. The last slash may be left out, and empty
    // text gives no entries.
    const CodeCase codes[] = {
        {"男\t男/女\t女/", {{"男", "男"}, {"女", "女"}}},
        {"可用\t1/停运\t0", {{"可用", "1"}, {"停运", "0"}}},        // no closing slash
        {"\tY/\tN/", {{"Y", "Y"}, {"N", "N"}}},                     // no display: the code shows
        {"A/B\t1/", {{"A/B", "1"}}},                                 // a slash in a display text
        {"", {}},
    };
    for (const CodeCase& c : codes) {
        SCOPED_TRACE(c.values);
        const auto got = parseCodeTable(QString::fromUtf8(c.values));
        ASSERT_EQ(got.size(), c.entries.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].display, QString::fromUtf8(c.entries[i].first));
            EXPECT_EQ(got[i].data, QString::fromUtf8(c.entries[i].second));
        }
        // Entries are compared, not text, because a table read without its closing slash or
        // without displays need not be written back letter for letter.
        EXPECT_EQ(parseCodeTable(writeCodeTable(got)), got);
    }

    EXPECT_EQ(parseNameList(u"(\"cp\" , \"yw_date\")"), (QStringList{QStringLiteral("cp"), QStringLiteral("yw_date")}));
    // Brackets around single names are dropped along with the quotes, but a space inside quotes
    // belongs to the name: "c d" stays one entry.
    EXPECT_EQ(parseNameList(u"((\"a\"),(\"b\"),(\"c d\"))"),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c d")}));
    EXPECT_TRUE(parseNameList(u"()").isEmpty());

    const auto args = parseArguments(u"((\"as_cp\", string),(\"an_qty\", number),(\"ad_list\", datelist),(\"at\", time))");
    ASSERT_EQ(args.size(), 4u);
    // As an argument type, number is Decimal; as a column type it is Double, see ColumnTypes. The
    // two tables must not be merged.
    EXPECT_EQ(args[1].type, Type::Decimal);
    // A list type is split into its element type and the list flag: datelist becomes Date with
    // list set.
    EXPECT_TRUE(args[2].list);
    EXPECT_EQ(args[2].type, Type::Date);
    EXPECT_EQ(args[3].type, Type::Time);
    EXPECT_EQ(parseArguments(writeArguments(args)), args);
}

TEST(DwDefinition, RemovingAColumnRenumbersTheRest)
{
    Definition def = fixture(QStringLiteral("d_car_list"));
    const int objects = def.objectCount();
    // The index counts from 0, so this is the column with id 2. Its object goes with it, while the
    // heading is a separate text object.
    def.removeColumn(1);   // 厂牌类型
    EXPECT_EQ(def.columnCount(), 9);
    EXPECT_EQ(def.objectCount(), objects - 1);
    EXPECT_EQ(def.objectIndex(u"厂牌类型"), -1);
    EXPECT_GE(def.objectIndex(u"厂牌类型_t"), 0);        // the heading text stays
    EXPECT_EQ(def.column(1).name, QStringLiteral("车辆类型"));
    const int obj = def.columnObject(1);
    ASSERT_GE(obj, 0);
    EXPECT_EQ(def.objectDef(obj).name, QStringLiteral("车辆类型"));
    // An object finds its column by id. 车辆类型 moves from id 3 to 2, and its object's raw id must
    // follow, or the object would show the column after it.
    EXPECT_EQ(def.objects()[size_t(obj)].text(u"id"), QStringLiteral("2"));
    EXPECT_EQ(def.column(def.columnIndex(u"性别")).edit.kind, EditKind::RadioButtons);
    // Parsing the written text links objects and columns afresh, so an id left unchanged would
    // show up as a difference.
    EXPECT_EQ(parseText(def.toSyntax()), def);
}

TEST(DwDefinition, AddedObjectsAreNamedAndFound)
{
    Definition def = fixture(QStringLiteral("d_car_list"));
    Element e;
    e.keyword = QStringLiteral("compute");
    e.attrs.set(u"band", AttrValue::bare(QStringLiteral("footer")));
    // toSyntax separates attributes with a space and closes the element with a bracket. This
    // expression contains both, so it is set as a quoted value.
    e.attrs.set(u"expression", AttrValue::quoted(QStringLiteral("sum(核定吨数 for all)")));
    const int index = def.addObject(e);
    // The element was given no name, so addObject made one from the keyword. The fixture already
    // has compute_1 and compute_2, which leaves compute_3.
    EXPECT_EQ(def.objectDef(index).name, QStringLiteral("compute_3"));
    EXPECT_EQ(def.objectIndex(u"compute_3"), index);
    // The name just given counts as taken, so the next free number is 4.
    EXPECT_EQ(def.uniqueName(QStringLiteral("compute")), QStringLiteral("compute_4"));
}
