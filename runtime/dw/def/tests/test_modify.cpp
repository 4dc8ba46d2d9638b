/*
 * Checks modify(), which applies a text of settings, create and destroy commands to a definition.
 * An empty answer means success; otherwise it gives line, column and reason, and the definition
 * stays as it was, even if earlier statements in the text were good. Results are read back with
 * describe() and, in many tests, by writing the syntax and parsing it again. A caller learns what
 * changed from a ChangeSet it passes in, or through a DynamicAttributes store, which can also take
 * a setting itself and refuse expressions.
 */
#include "dwdef_fixtures.h"

#include "runtime/dw/describe.h"

using namespace rt::dw;
using dwtest::fixture;
using dwtest::parseText;

namespace {

QString ask(const Definition& def, const char* request) { return describe(def, QString::fromUtf8(request)); }

// The create command of the grid control's sort marker, built the way the
// control builds it: from the sorted column's name and its describe answers.
QString markerCommand(const Definition& def, const QString& column, const QString& suffix)
{
    // The x, width and height come from the column and the y from its heading, column name plus
    // _t, which puts the marker over the heading. Values stand in double quotes because the
    // expression contains single quotes. With an empty column name the requests become ".x" and
    // "_t.y", which describe answers with "!", and that text ends up in the command.
    return QStringLiteral("create compute(band=header alignment=\"1\" expression=\"Case ( lower(describe('datawindow.table.sort')) when '")
        + column + QStringLiteral(" a' then 'r' ") + QStringLiteral(" when '") + column
        + QStringLiteral(" d' then 's' else '')\" border=\"0\" color=\"") + QStringLiteral("16711935") + QStringLiteral("\" x=\"")
        + describe(def, column + QStringLiteral(".x")) + QStringLiteral("\" y=\"") + describe(def, column + QStringLiteral("_t.y"))
        + QStringLiteral("\" height=\"") + describe(def, column + QStringLiteral(".height")) + QStringLiteral("\" width=\"")
        + describe(def, column + QStringLiteral(".width")) + QStringLiteral("\" name= qim2001_sort") + suffix
        + QStringLiteral(" font.face=\"Wingdings 3\" font.height=\"-9\" font.weight=\"400\"  font.family=\"0\" font.pitch=\"2\" "
                         "font.charset=\"2\" background.mode=\"1\" background.color=\"553648127\" )");
}

} // namespace

TEST(DwModify, SettingsTakeEffect)
{
    // The request can name the target differently from the command: #1.x is set and 车牌号码.x is
    // asked, which shows that both reach the same object.
    struct Case {
        const char* modify;
        const char* request;
        const char* answer;
    };
    // Values may be bare or in single or double quotes, and white space, even a line break, may
    // follow the equals sign. Inside quotes ~t is a tab and ~' a quote, so '0~tif(...)' sets a
    // value with an expression. Yes/no settings such as readonly are stored in lower case, YES
    // giving "yes", while Export.PDF.xslfop.Print keeps "Yes" as given. An empty filter removes
    // the filter, so describe answers "?".
    const Case cases[] = {
        {"datawindow.color = 12632256", "datawindow.color", "12632256"},
        {"datawindow.header.color = 8421504", "datawindow.header.color", "8421504"},
        {"Datawindow.Header.Color='12632256'", "datawindow.header.color", "12632256"},
        {"datawindow.Readonly = yes", "datawindow.readonly", "yes"},
        {"datawindow.readOnly = YES", "datawindow.readonly", "yes"},
        {"datawindow.print.preview=yes datawindow.print.preview.rulers=yes", "datawindow.print.preview.rulers", "yes"},
        {"datawindow.print.preview.rulers=Yes", "datawindow.print.preview.rulers", "yes"},
        {"DataWindow.Print.Preview='no'", "datawindow.print.preview", "no"},
        {"DataWindow.Print.Preview.Zoom=\"150\"", "datawindow.print.preview.zoom", "150"},
        {"DataWindow.print.Preview.Zoom = 75", "datawindow.print.preview.zoom", "75"},
        {"DataWindow.Zoom = 105", "datawindow.zoom", "105"},
        {"datawindow.print.orientation = 1", "DataWindow.Print.Orientation", "1"},
        {"DataWindow.Print.Orientation=0", "DataWindow.Print.Orientation", "0"},
        {" datawindow.print.page.range = '1,3,5-12'", "datawindow.print.page.range", "1,3,5-12"},
        {" datawindow.print.page.range = 0", "datawindow.print.page.range", "0"},
        {"datawindow.print.paper.size = 9", "datawindow.print.paper.size", "9"},
        {"datawindow.print.printername = 'HP LaserJet 1020'", "datawindow.print.printername", "HP LaserJet 1020"},
        {"datawindow.Font.Face = '宋体'", "datawindow.font.face", "宋体"},
        {"datawindow.font.height='-9'", "datawindow.font.height", "-9"},
        {"Export.PDF.Method = XSLFOP! ", "Export.PDF.Method", "XSLFOP!"},
        {"Export.PDF.xslfop.Print='Yes'", "export.pdf.xslfop.print", "Yes"},
        {"车牌号码.Protect = '1'", "车牌号码.protect", "1"},
        {"车牌号码.visible = '0'", "车牌号码.visible", "0"},
        {"车牌号码_t.Visible=0 ", "车牌号码_t.visible", "0"},
        {"#1.x = 200", "车牌号码.x", "200"},
        {"车牌号码.background.color='0~tif(getrow()=currentrow(),255,0)'", "车牌号码.background.color",
         "\"0\tif(getrow()=currentrow(),255,0)\""},
        {"车牌号码.color=\"255\tif(1=1,0,1)\"", "车牌号码.color", "\"255\tif(1=1,0,1)\""},
        {"datawindow.detail.color='16777215'", "datawindow.detail.color", "16777215"},
        {"datawindow.detail.height = 100", "datawindow.detail.height", "100"},
        {"datawindow.table.filter='车辆状态 = ~'可用~''", "datawindow.table.filter", "车辆状态 = '可用'"},
        {"DataWindow.Table.Filter=''", "datawindow.table.filter", "?"},
        {"datawindow.table.sort='司机姓名 D'", "datawindow.table.sort", "司机姓名 D"},
        {"datawindow.table.select='select 1'", "datawindow.table.select", "select 1"},
        {"datawindow.table.updatewhere=2", "datawindow.table.updatewhere", "2"},
        {"核定吨数.Format='0.00' ", "核定吨数.format", "0.00"},
        {"车辆类型.dddw.name='ddw_car_kind'", "车辆类型.dddw.name", "ddw_car_kind"},
        {"车辆状态.values='A~tB/'", "车辆状态.values", "A\tB/"},
        {"车辆状态.initial='停运'", "车辆状态.initial", "停运"},
        {"id.key = no", "id.key", "no"},
        {"车牌号码.update = no", "车牌号码.update", "no"},
        {"compute_1_t.text = '行号'", "compute_1_t.text", "行号"},
        {"compute_2.expression = 'count(车牌号码 for all)'", "compute_2.expression", "count(车牌号码 for all)"},
        {"车牌号码_t.band = footer", "车牌号码_t.band", "footer"},
        {"  车牌号码.x = 1   车牌号码.y = 2  ", "车牌号码.y", "2"},
        {"车牌号码.x=\n 300", "车牌号码.x", "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modify);
        // Each case gets its own definition, so no answer can come from an earlier case.
        Definition def = fixture(QStringLiteral("d_car_list"));
        // Qt treats a null and an empty string as equal, so this accepts either form of the empty
        // answer.
        EXPECT_EQ(modify(def, QString::fromUtf8(c.modify)), QString());
        EXPECT_EQ(ask(def, c.request), QString::fromUtf8(c.answer));
        // Whatever modify wrote reads back from the syntax.
        EXPECT_EQ(parseText(def.toSyntax()), def);
    }
}

// Two kinds of position appear. Incorrect syntax points to where reading stopped, counted from 1:
// "datawindow.color = " has 19 characters, so the error is at column 20. Other errors point to the
// start of their statement: in "车牌号码.visible = '0' 车牌号码.x = bad" the second statement begins at
// column 20. Columns count characters, not bytes, so 车牌号码 takes four, and they start again after a
// line break.
TEST(DwModify, MalformedIsRefusedAndNothingChanges)
{
    struct Case {
        const char* modify;
        const char* error;       // the whole answer
    };
    const Case cases[] = {
        {"datawindow.color = ", "Line 1  Column 20: incorrect syntax."},
        {"datawindow.header.color = ", "Line 1  Column 27: incorrect syntax."},
        {"车牌号码.x 12", "Line 1  Column 8: incorrect syntax."},
        {"车牌号码.x = 'unterminated", "Line 1  Column 10: incorrect syntax."},   // at the opening quote
        {"车牌号码.x = abc", "Line 1  Column 1: invalid attribute value."},
        {"车牌号码.width = -5", "Line 1  Column 1: invalid attribute value."},
        {"车牌号码.visible = maybe", "Line 1  Column 1: invalid attribute value."},
        {"车牌号码.color = '~tif(1=1,0,1)'", "Line 1  Column 1: invalid attribute value."},
        {"datawindow.print.orientation = 5", "Line 1  Column 1: invalid attribute value."},
        {"datawindow.readonly = maybe", "Line 1  Column 1: invalid attribute value."},
        {"datawindow.zoom = 0", "Line 1  Column 1: invalid attribute value."},
        {"datawindow.print.page.range = '1;3'", "Line 1  Column 1: invalid attribute value."},
        {"datawindow.header.height = -5", "Line 1  Column 1: invalid attribute value."},
        {"datawindow.table.updatewhere = 3", "Line 1  Column 1: invalid attribute value."},
        {"flag.visible = 0", "Line 1  Column 1: unknown object name."},
        // a name the written definition could not hold
        {"datawindow.table.=x", "Line 1  Column 1: invalid attribute name."},
        {"datawindow.table. = x", "Line 1  Column 1: invalid attribute name."},
        {"datawindow.processing = 0", "Line 1  Column 1: attribute cannot be changed."},
        {"车牌号码.name = plate", "Line 1  Column 1: attribute cannot be changed."},
        {"车牌号码.coltype = 'char(10)'", "Line 1  Column 1: attribute cannot be changed."},
        {"车牌号码.band = nowhere", "Line 1  Column 1: invalid attribute value."},
        {"车牌号码.edit.style = 'spinner'", "Line 1  Column 1: invalid attribute value."},
        {"datawindow.header.1.height = 0", "Line 1  Column 1: unknown object name."},
        {"destroy nosuch", "Line 1  Column 1: unknown object name."},
        {"destroy column nosuch", "Line 1  Column 1: unknown column."},
        {"destroy ", "Line 1  Column 9: incorrect syntax."},
        // a good setting followed by a bad one: neither lands
        {"车牌号码.visible = '0' 车牌号码.x = bad", "Line 1  Column 20: invalid attribute value."},
        {"车牌号码.visible = '0'\n  datawindow.color = ", "Line 2  Column 22: incorrect syntax."},
        {"create compute(band=header expression='1' name=compute_1)", "Line 1  Column 1: object name already exists."},
        {"create compute(band=header.2 expression='1' name=c_x)", "Line 1  Column 1: invalid band."},
        {"create compute(band=header x=\"!\" expression='1' name=c_x)", "Line 1  Column 1: invalid attribute value."},
        {"create column(band=detail id=12 name=c_x)", "Line 1  Column 1: unknown column."},
        {"create table(retrieve='x')", "Line 1  Column 1: unknown object type."},
        {"create compute(band=header expression='1' name=c_x", "Line 1  Column 51: incorrect syntax."},   // at the end of the text
    };
    // Parsed once and kept as the reference; each case works on a copy.
    const Definition before = fixture(QStringLiteral("d_car_list"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modify);
        Definition def = before;
        ChangeSet changes;
        // No store is passed, so these refusals come from modify() itself.
        EXPECT_EQ(modify(def, QString::fromUtf8(c.modify), nullptr, &changes), QString::fromUtf8(c.error));
        // For the cases with two statements this shows that the first one, valid by itself, was
        // not kept.
        EXPECT_EQ(def, before);
        // A refused command must not report changes either, or a caller would act on something
        // that did not happen.
        EXPECT_TRUE(changes.isEmpty());
    }
}

TEST(DwModify, GridSortMarkerIsCreatedAndDestroyed)
{
    Definition def = fixture(QStringLiteral("d_car_list"));
    const QString column = QStringLiteral("车辆类型");
    // Taken before the marker is created, to show later that create adds one object and destroy
    // brings the count back.
    const int objects = def.objectCount();
    ChangeSet changes;
    // Everything below asks about the marker, so the test stops if it could not be created.
    ASSERT_EQ(modify(def, markerCommand(def, column, QStringLiteral("_a")), nullptr, &changes), QString());
    EXPECT_TRUE(changes.has(ChangeSet::Objects));
    EXPECT_EQ(def.objectCount(), objects + 1);
    EXPECT_EQ(ask(def, "qim2001_sort_a.type"), QStringLiteral("compute"));
    EXPECT_EQ(ask(def, "qim2001_sort_a.band"), QStringLiteral("header"));
    EXPECT_EQ(ask(def, "qim2001_sort_a.x"), QStringLiteral("837"));
    // The y is the heading's, while the x of 837 and the width of 283 are the column's.
    EXPECT_EQ(ask(def, "qim2001_sort_a.y"), QStringLiteral("8"));
    EXPECT_EQ(ask(def, "qim2001_sort_a.width"), QStringLiteral("283"));
    EXPECT_EQ(ask(def, "qim2001_sort_a.font.face"), QStringLiteral("Wingdings 3"));
    EXPECT_EQ(ask(def, "qim2001_sort_a.color"), QStringLiteral("16711935"));
    // The expression is kept character for character, including the double space where two pieces
    // of the command meet.
    EXPECT_EQ(ask(def, "qim2001_sort_a.expression"),
              QStringLiteral("Case ( lower(describe('datawindow.table.sort')) when '车辆类型 a' then 'r'  when '车辆类型 d' then 's' else '')"));
    // A created object goes to the end of the list, and toSyntax writes objects in list order, so
    // it stays last after a round trip.
    EXPECT_TRUE(describe(def, QStringLiteral("datawindow.objects")).endsWith(QStringLiteral("\tqim2001_sort_a")));

    // The next heading sort destroys the other marker (there is none: an
    // error the control ignores, with nothing changed) and creates its own.
    const Definition withMarker = def;
    EXPECT_EQ(modify(def, QStringLiteral("destroy qim2001_sort_d")), QStringLiteral("Line 1  Column 1: unknown object name."));
    EXPECT_EQ(def, withMarker);
    EXPECT_EQ(modify(def, QStringLiteral("destroy qim2001_sort_a")), QString());
    EXPECT_EQ(ask(def, "qim2001_sort_a.type"), QStringLiteral("!"));
    EXPECT_EQ(def.objectCount(), objects);
    // The name with _d is free, and destroying the _a marker has left no trace that could block a
    // new one.
    ASSERT_EQ(modify(def, markerCommand(def, column, QStringLiteral("_d"))), QString());
    EXPECT_EQ(ask(def, "qim2001_sort_d.band"), QStringLiteral("header"));

    // A heading that matches no column sends the command with an empty name,
    // whose position is describe's "!": the engine refuses it.
    Definition plain = fixture(QStringLiteral("d_car_list"));
    // Only a non-empty answer is required here; the exact message for x="!" is checked in
    // MalformedIsRefusedAndNothingChanges.
    EXPECT_FALSE(modify(plain, markerCommand(plain, QString(), QStringLiteral("_a"))).isEmpty());
    EXPECT_EQ(ask(plain, "qim2001_sort_a.type"), QStringLiteral("!"));
}

TEST(DwModify, MoneyColumnsReplacedInOneString)
{
    // The report scaling of the money columns: created fields and headings
    // with single-quoted values, hiding statements and formats.
    Definition def = fixture(QStringLiteral("d_goods_stock_report"));
    // Keywords and attribute names come in mixed case with runs of spaces and blanks at both ends,
    // and all of that has to be accepted. The checks below ask for the same attributes in lower
    // case.
    const QString create = QStringLiteral(
        " CREATE compute(band=detail alignment='1' expression='amount*0.85' border='0' color='0' x='1650' y='4' height='60' width='340'  "
        " moveable=0 name=amount_discount font.height='-9' Font.Weight='400' background.mode='1') ");
    // The steps build on each other: the Format statements further down address the created fields
    // by name and would be refused as unknown objects without them.
    ASSERT_EQ(modify(def, create), QString());
    // The band is given as Header and is answered as "header" below, so band names are normalised
    // when an object is created.
    const QString heading = QStringLiteral(
        "create text(band=Header color='0' alignment='1'  moveable=0 x='1650' y='200' height='56' width='340' text='金额' name=amount_discount_t  "
        "font.height='-9' background.mode='1') ");
    ASSERT_EQ(modify(def, heading), QString());
    // The old fields are hidden and not destroyed, because the new ones refer to amount and
    // compute_total by name in their expressions.
    ASSERT_EQ(modify(def, QStringLiteral("amount.Visible=0 compute_total.Visible=0 ")), QString());
    const QString summary = QStringLiteral(
        "CREATE compute(band=summary alignment='1' expression='compute_total*0.85' border='0' color='0' x='1650' y='8' height='60' width='340'  "
        " moveable=0 name=compute_total_discount font.height='-9' Font.Weight='700' background.mode='1') ");
    ASSERT_EQ(modify(def, summary), QString());
    // Formats are set after creation by a separate command, so created objects have to accept
    // later settings just as parsed ones do.
    ASSERT_EQ(modify(def, QStringLiteral("amount_discount.Format='0.00' compute_total_discount.Format='0.00' ")), QString());

    EXPECT_EQ(ask(def, "amount_discount.expression"), QStringLiteral("amount*0.85"));
    EXPECT_EQ(ask(def, "amount_discount.alignment"), QStringLiteral("1"));
    EXPECT_EQ(ask(def, "amount_discount_t.band"), QStringLiteral("header"));
    EXPECT_EQ(ask(def, "amount_discount_t.text"), QStringLiteral("金额"));
    EXPECT_EQ(ask(def, "compute_total_discount.format"), QStringLiteral("0.00"));
    EXPECT_EQ(ask(def, "compute_total_discount.font.weight"), QStringLiteral("700"));
    EXPECT_EQ(ask(def, "amount.visible"), QStringLiteral("0"));
    // Created objects, hidden fields and later formats all have to survive being written and read
    // again.
    EXPECT_EQ(parseText(def.toSyntax()), def);
}

TEST(DwModify, DestroyColumnDropsItsData)
{
    Definition def = fixture(QStringLiteral("d_car_list"));
    ChangeSet changes;
    // With the word column the data column goes as well as its object; a plain destroy, further
    // down, takes only the object.
    ASSERT_EQ(modify(def, QStringLiteral("destroy column 厂牌类型"), nullptr, &changes), QString());
    EXPECT_TRUE(changes.has(ChangeSet::Columns));
    // Holds the index from 0, in the numbering before the removal: 1 is the column that was #2.
    EXPECT_EQ(changes.removedColumns, std::vector<int>{1});
    EXPECT_EQ(ask(def, "datawindow.column.count"), QStringLiteral("9"));
    // The # numbers start at 1, and the later columns move up: 车辆类型 was #3 and is now #2, and its
    // object's id follows.
    EXPECT_EQ(ask(def, "#2.name"), QStringLiteral("车辆类型"));
    EXPECT_EQ(ask(def, "车辆类型.id"), QStringLiteral("2"));
    EXPECT_EQ(ask(def, "厂牌类型.x"), QStringLiteral("!"));
    EXPECT_EQ(ask(def, "厂牌类型_t.text"), QStringLiteral("厂牌类型"));

    // Destroying only the object keeps the column and its data.
    ASSERT_EQ(modify(def, QStringLiteral("destroy 车辆类型"), nullptr, &changes), QString());
    // The same ChangeSet went into both calls, and Columns was set by the first. It must be clear
    // now, so a call does not add to the flags of an earlier one.
    EXPECT_FALSE(changes.has(ChangeSet::Columns));
    EXPECT_EQ(ask(def, "#2.name"), QStringLiteral("车辆类型"));
    // The column still has a name and a number but no object, so attributes of placement answer
    // "!".
    EXPECT_EQ(ask(def, "#2.band"), QStringLiteral("!"));
    // An object named "column" is destroyed as an object.
    ASSERT_EQ(modify(def, QStringLiteral("create text(band=header text='x' name=column)")), QString());
    // The word column asks for a data column only when a name follows it; alone it is the name of
    // the object to destroy.
    EXPECT_EQ(modify(def, QStringLiteral("destroy column")), QString());
    EXPECT_EQ(ask(def, "column.type"), QStringLiteral("!"));
}

// A column has one edit style at a time. Choosing another replaces the old style's settings, and
// the change must show both in describe() and in ColumnDef::edit.
TEST(DwModify, EditStyleChanges)
{
    Definition def = fixture(QStringLiteral("d_car_list"));
    ASSERT_EQ(modify(def, QStringLiteral("车牌号码.edit.style='ddlb'")), QString());
    EXPECT_EQ(ask(def, "车牌号码.edit.style"), QStringLiteral("ddlb"));
    // The limit was 30 under the style edit. It is gone after the switch, and "?" shows that the
    // attribute is still known.
    EXPECT_EQ(ask(def, "车牌号码.edit.limit"), QStringLiteral("?"));
    EXPECT_EQ(def.column(0).edit.kind, EditKind::Ddlb);

    // No edit.style is given: setting an attribute of dddw is enough to switch the column from
    // ddlb. The following two settings then add to the new style and do not reset it.
    ASSERT_EQ(modify(def, QStringLiteral("车牌号码.dddw.name=ddw_car_plate 车牌号码.dddw.datacolumn=cp 车牌号码.dddw.displaycolumn=cp")), QString());
    EXPECT_EQ(def.column(0).edit.kind, EditKind::Dddw);
    EXPECT_EQ(def.column(0).edit.dddwName, QStringLiteral("ddw_car_plate"));
    // The ddlb style from the step before is no longer in effect, so its attribute has no value.
    EXPECT_EQ(ask(def, "车牌号码.ddlb.limit"), QStringLiteral("?"));

    // The style comes first, so that codetable is set on the edit style that has just replaced
    // ddlb.
    ASSERT_EQ(modify(def, QStringLiteral("车辆状态.edit.style = edit 车辆状态.edit.codetable = yes")), QString());
    EXPECT_EQ(ask(def, "车辆状态.edit.codetable"), QStringLiteral("yes"));
    EXPECT_TRUE(def.column(6).edit.codeTable);
    // The written text must hold the new style alone; remains of a former one would make the
    // parsed definition differ.
    EXPECT_EQ(parseText(def.toSyntax()), def);
}

TEST(DwModify, GroupBandsCollapse)
{
    Definition def = fixture(QStringLiteral("d_goods_stock_report"));
    // Zero is a valid height and folds the band away without removing it; a negative height is
    // refused, see the malformed cases. The number may be quoted.
    ASSERT_EQ(modify(def, QStringLiteral("Datawindow.Header.1.Height='0'")), QString());
    ASSERT_EQ(modify(def, QStringLiteral("Datawindow.Trailer.1.Height='0'")), QString());
    EXPECT_EQ(ask(def, "Datawindow.Trailer.1.Height"), QStringLiteral("0"));
    // The typed group view has to follow the setting; it held 72 after parsing.
    EXPECT_EQ(def.groupDefs()[0].headerHeight, 0);
    // There is no second group, so header.2 does not exist, and the error is the one given for an
    // unknown object.
    EXPECT_EQ(modify(def, QStringLiteral("Datawindow.Header.2.Height='0'")), QStringLiteral("Line 1  Column 1: unknown object name."));
}

namespace {

// Stands in for a data store: checks expressions, takes the scroll settings
// and records what changed.
class FakeStore : public DynamicAttributes {
public:
    // An empty optional hands the setting back to the definition, while an empty string inside the
    // optional means the store took it and it succeeded. The path arrives in lower case, so the
    // exact comparison also matches a request written as datawindow.HorizontalScrollPosition.
    std::optional<QString> modify(Definition&, const QString& path, const QString& value) override
    {
        if (path == QLatin1String("datawindow.horizontalscrollposition")) {
            scroll = value;
            return QString();
        }
        return std::nullopt;
    }
    // An empty string accepts the expression. Other text is the reason for refusing it, which
    // modify() puts after "invalid expression: ".
    QString checkExpression(const Definition&, const QString& expression) override
    {
        // Recorded before the decision, so a test can see exactly what text was passed for
        // checking.
        checked << expression;
        return expression.contains(QLatin1String("bad(")) ? QStringLiteral("unknown function bad") : QString();
    }
    void changed(const Definition& def, const ChangeSet& c) override
    {
        ++calls;
        // Copied, together with the column count below, so that the test can look at the state of
        // this call after it has returned.
        last = c;
        columns = def.columnCount();
    }
    QString scroll;
    QStringList checked;
    int calls = 0;
    int columns = 0;
    ChangeSet last;
};

} // namespace

TEST(DwModify, TheStoreIsToldAndAsked)
{
    Definition def = fixture(QStringLiteral("d_car_list"));
    FakeStore store;
    struct Case {
        const char* modify;
        ChangeSet::Flag flag;
    };
    // All cases run on one definition and one store, in this order, so each finds the changes of
    // those before it. The last one removes a column, which leaves nine of ten.
    const Case cases[] = {
        {"datawindow.table.select='select 车牌号码 from table_车辆登记表'", ChangeSet::Select},
        {"datawindow.table.sort='车牌号码 D'", ChangeSet::Sort},
        {"DataWindow.Table.Filter='车辆状态=~'可用~''", ChangeSet::Filter},
        {"datawindow.table.update='t'", ChangeSet::Update},
        {"id.key=no", ChangeSet::Update},
        {"datawindow.print.orientation=1", ChangeSet::Print},
        {"datawindow.readonly=yes", ChangeSet::ReadOnly},
        {"车牌号码.protect=1", ChangeSet::ReadOnly},
        {"车辆状态.values='a~ta/'", ChangeSet::Edit},
        {"车牌号码.x=5", ChangeSet::Layout},
        {"destroy compute_2", ChangeSet::Objects},
        {"destroy column 性别", ChangeSet::Columns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modify);
        const int before = store.calls;
        ASSERT_EQ(modify(def, QString::fromUtf8(c.modify), &store), QString());
        // One call for each modify(), so a store reacts once to a command and not once for each
        // thing it touched.
        EXPECT_EQ(store.calls, before + 1);
        // Tests the expected flag only; a command may set others too.
        EXPECT_TRUE(store.last.has(c.flag));
    }
    EXPECT_EQ(store.columns, 9);   // the store sees the changed definition

    // The scroll position belongs to the view and not to the definition, so the store keeps it.
    EXPECT_EQ(modify(def, QStringLiteral("datawindow.HorizontalScrollPosition = 300"), &store), QString());
    EXPECT_EQ(store.scroll, QStringLiteral("300"));

    // Taken after the scroll setting; both refusals below are measured against this state.
    const Definition before = def;
    // ~t becomes a tab, and what follows it, bad(1), goes to checkExpression, whose refusal stops
    // the whole setting.
    EXPECT_EQ(modify(def, QStringLiteral("车牌号码.color='0~tbad(1)'"), &store),
              QStringLiteral("Line 1  Column 1: invalid expression: unknown function bad"));
    // The expression attribute of a created object is checked in the same way, and c_x must not
    // come into being.
    EXPECT_EQ(modify(def, QStringLiteral("create compute(band=detail expression='bad(' name=c_x)"), &store),
              QStringLiteral("Line 1  Column 1: invalid expression: unknown function bad"));
    EXPECT_EQ(def, before);
    EXPECT_EQ(modify(def, QStringLiteral("车牌号码.color='0~tif(车辆状态=~'停运~',255,0)'"), &store), QString());
    // The store gets the expression alone, without the leading 0 and the tab, and with ~' already
    // turned into plain quotes. A checker therefore never has to deal with the escapes of the
    // command text.
    EXPECT_EQ(store.checked.last(), QStringLiteral("if(车辆状态='停运',255,0)"));
}
