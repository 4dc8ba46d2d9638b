// The printed records of the violation, accident, insurance and fixed-fee
// registers: ruled tables in which every caption and every value stands in
// a cell of its own, rows laid out as the sheets are drawn, with their
// titles, formats and the operator below the table on the right.
#include "runtime/dw/datastore.h"
#include "runtime/dw/definition.h"
#include "ruled_cells.h"

#include <QFile>
#include <QRect>

#include <climits>
#include <map>
#include <optional>

#include <gtest/gtest.h>

namespace {

// Reads a layout's source from the compiled-in resources. A layout that cannot be opened gives an
// empty string and no report of its own, so each caller has to assert the result of parsing or
// creating it.
QString syntaxOf(const char* layout)
{
    QFile f(QStringLiteral(":/vehicles/dw/%1.dw").arg(QLatin1String(layout)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A ruled line with its ends put in order, x1 <= x2 and y1 <= y2, so that x2 and y2 can be used as
// its right and lower end.
struct Rule {
    int x1, y1, x2, y2;
};

// Position and size as written in the layout, not the cell around it; the cell is worked out later
// from the rules.
struct Box {
    QString name;
    int x, y, w, h;
};

// The rules of the detail band and the captions and values standing in it.
struct Sheet {
    std::vector<Rule> rules;
    std::vector<Box> boxes;
    // Runs parallel to rules: entry k names rule k, in the order of the definition.
    QStringList ruleNames;
};

// Splits the detail band into lines and everything else. Lines count even when hidden, while other
// objects are left out if their visible property is the plain text 0. Titles in the header band
// never get here.
Sheet sheetOf(const rt::dw::Definition& def)
{
    Sheet s;
    for (int k = 0; k < def.objectCount(); ++k) {
        const rt::dw::ObjectDef& o = def.objectDef(k);
        if (o.band != QLatin1String("detail"))
            continue;
        if (o.type == rt::dw::ObjectType::Line) {
            // A line may be drawn from either end. One from x 500 to x 96 is stored as 96 to 500.
            s.rules.push_back({std::min(o.x1, o.x2), std::min(o.y1, o.y2), std::max(o.x1, o.x2), std::max(o.y1, o.y2)});
            s.ruleNames << o.name;
        } else if (o.visible != QLatin1String("0")) {
            s.boxes.push_back({o.name, o.x, o.y, o.width, o.height});
        }
    }
    return s;
}

// What one sheet must look like. A value's caption is not listed: it is found by adding _t to the
// value's name, so cp goes with cp_t.
struct Layout {
    const char* name;
    int rules;                             // l_1 ... l_n
    std::vector<std::vector<const char*>> rows; // the values of each row, left to right
    // When given, it needs one entry for each row, because it is indexed by the row number.
    std::vector<int> rowY;                 // where each row stands; empty: not drawn to the unit
};

// The accident rows stand 116 units apart and the insurance rows 120, so inserting a row moves
// every later y. The two sheets with an empty list are checked for order only.
const Layout kLayouts[] = {
    {"dw_car_illegal_register_print", 14,
     {{"yw_code", "yw_date", "selfno"},
      {"cp", "illegal_zt", "illegalproject"},
      {"illegal_date", "driver", "settlekind"},
      {"fine_price", "illegalpoints", "takedate"},
      {"illegalplace", "selesman"},
      {"memo"}},
     {}},
    {"dw_car_accident_register_print", 16,
     {{"yw_code", "yw_date", "selfno"},
      {"cp", "accident_date", "accident_place"},
      {"driver", "accident_respon", "accident_casualties"},
      {"fine_price", "bear_price", "bx_price"},
      {"accident_explain", "treatment_result"},
      {"accident_memo"}},
     {32, 148, 264, 380, 496, 612}},
    {"dw_car_insurance_register_print", 15,
     {{"yw_code", "yw_date", "selfno"},
      {"cp", "tb_date", "policy_no"},
      {"bxlx", "bxgs"},
      {"selfman", "tb_price", "end_date"},
      {"bx_memo"}},
     {32, 152, 272, 392, 512}},
    {"dw_car_cost_register_print", 14,
     {{"yw_code", "yw_date", "selfno"},
      {"cp", "pay_date", "price_xm"},
      {"pay_price", "charge_unit", "pay_mode"},
      {"cycle", "next_pay", "selfman"},
      {"fyzy"},
      {"fy_memo"}},
     {}},
};

// The cells of a sheet's captions and values, its rules and where the
// operator stands.
void checkCells(const Layout& l)
{
    rt::dw::ParseError error;
    // Parsed straight into a definition, with no data, since only the positions of the objects
    // matter here.
    const auto def = rt::dw::Definition::parse(syntaxOf(l.name), &error);
    ASSERT_TRUE(def.has_value()) << error.message.toStdString();
    const Sheet s = sheetOf(*def);
    QStringList expectedRules;
    for (int k = 1; k <= l.rules; ++k)
        expectedRules << QStringLiteral("l_%1").arg(k);
    // Joining the names compares their number, spelling and order at once. With three rules the
    // text would have to be l_1 l_2 l_3, so a rule added to a sheet needs the next number and a
    // new count in kLayouts.
    EXPECT_EQ(s.ruleNames.join(QLatin1Char(' ')), expectedRules.join(QLatin1Char(' ')));

    // The lowest and rightmost ends of all rules give the table's frame. The values start at
    // INT_MIN so that the first rule always replaces them.
    int frameBottom = INT_MIN, frameRight = INT_MIN;
    for (const Rule& r : s.rules) {
        frameBottom = std::max(frameBottom, r.y2);
        frameRight = std::max(frameRight, r.x2);
    }
    std::map<QString, QRect> cells;
    for (const Box& b : s.boxes) {
        // The operator's caption and name stand below the table and have no cell. They are checked
        // at the end instead.
        if (b.name.startsWith(QLatin1String("human")))
            continue;
        std::string why;
        const auto cell = testsupport::cellOf(*def, def->objectIndex(b.name), &why);
        if (!cell) {
            // Reported without stopping, so one run names every object that is out of place.
            ADD_FAILURE() << b.name.toStdString() << " stands in no cell: " << why;
            continue;
        }
        // Each new cell is compared with those found before it, so every pair is compared once.
        // Only identical cells count as shared.
        for (const auto& [other, c] : cells)
            EXPECT_NE(c, *cell) << b.name.toStdString() << " shares its cell with " << other.toStdString();
        cells[b.name] = *cell;
    }
    for (std::size_t r = 0; r < l.rows.size(); ++r) {
        SCOPED_TRACE(r + 1);
        // The right edge of the value handled last; it starts again at 0 for each row.
        int lastRight = 0;
        for (const char* value : l.rows[r]) {
            const QString v = QString::fromUtf8(value);
            const QString label = v + QStringLiteral("_t");
            // Looked up with count first, because operator[] on a map would add an empty rectangle
            // for a missing name and the checks below would run on it.
            if (!cells.count(v) || !cells.count(label)) {
                ADD_FAILURE() << value << " or its caption stands in no cell";
                continue;
            }
            const QRect vc = cells[v], lc = cells[label];
            EXPECT_EQ(lc.top(), vc.top()) << value << "'s caption stands on another row";
            // Caption and value are divided by one rule, so the two edges are expected to be the
            // same number, not one apart.
            EXPECT_EQ(lc.right(), vc.left()) << value << "'s caption is not the cell left of it";
            // Equal is allowed, because a caption may begin at the very rule where the previous
            // value ends. If that value ends at 900, the next caption may start at 900 but not at
            // 899.
            EXPECT_GE(lc.left(), lastRight) << value << " is out of the row's order";
            lastRight = vc.right();
            if (!l.rowY.empty()) {
                // This is the y of the value itself, not of its cell, so shifting a field inside
                // an unchanged cell fails too.
                const int y = def->objectDef(def->objectIndex(v)).y;
                EXPECT_EQ(y, l.rowY[r]) << value;
            }
        }
    }
    for (const char* name : {"human", "human_t"}) {
        const int k = def->objectIndex(QString::fromUtf8(name));
        // objectDef needs a valid index, so a missing object stops the check here.
        ASSERT_GE(k, 0) << name;
        const rt::dw::ObjectDef& o = def->objectDef(k);
        EXPECT_GT(o.y, frameBottom) << name << " is not below the table";
        // The middle is half of the right edge, measured from x 0 and not from the table's left
        // side. With a right edge of 3000, x would have to be over 1500.
        EXPECT_GT(o.x, frameRight / 2) << name << " is not on the right-hand side";
    }
}

} // namespace

// Each caption and each value in a ruled cell of its own, the rows in the
// sheet's order with each caption in the cell left of its value, and the
// operator below the table on its right-hand side.
TEST(RegisterSheets, EveryCaptionAndValueStandsInACellOfItsOwn)
{
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        // An ASSERT that fails inside checkCells returns only from that call, so the remaining
        // sheets are still checked.
        checkCells(l);
    }
}

// The sheets' titles, formats, the widths the sheets give their cells,
// where the operator stands and the drop-down lists a code prints through,
// as each sheet is drawn.
TEST(RegisterSheets, TitlesFormatsAndCellsAreAsDrawn)
{
    // One property in Describe's object.property form and the text it must return. The comparison
    // is exact, so the space at the end of "[shortdate] " counts.
    struct Fact {
        const char* layout;
        const char* property;
        const char* expected;
    };
    const Fact facts[] = {
        {"dw_car_illegal_register_print", "fine_price.format", "[general]"},
        {"dw_car_illegal_register_print", "fine_price.alignment", "1"},
        {"dw_car_illegal_register_print", "illegalpoints.alignment", "1"},
        {"dw_car_illegal_register_print", "illegal_date.format", "[shortdate] "},
        {"dw_car_illegal_register_print", "yw_date.format", "[shortdate] [time]"},
        {"dw_car_illegal_register_print", "illegalproject.dddw.name", "ddw_car_illegalitem"},
        {"dw_car_illegal_register_print", "settlekind.dddw.name", "ddw_car_pay"},

        {"dw_car_accident_register_print", "title_t.text", "车辆事故登记表"},
        {"dw_car_accident_register_print", "title_t.band", "header"},
        {"dw_car_accident_register_print", "title_t.font.face", "Arial"},
        {"dw_car_accident_register_print", "title_t.font.height", "-16"},
        {"dw_car_accident_register_print", "title_t.font.weight", "700"},
        {"dw_car_accident_register_print", "accident_memo.width", "2935"},
        {"dw_car_accident_register_print", "accident_memo.height", "332"},
        {"dw_car_accident_register_print", "accident_date.format", "[shortdate] "},
        {"dw_car_accident_register_print", "yw_date.format", "[shortdate] [time]"},
        {"dw_car_accident_register_print", "human.y", "1020"},
        {"dw_car_accident_register_print", "accident_respon.dddw.name", "ddw_car_accident"},

        {"dw_car_insurance_register_print", "t_title.text", "车辆保险登记"},
        {"dw_car_insurance_register_print", "t_title.band", "header"},
        {"dw_car_insurance_register_print", "t_title.x", "96"},
        {"dw_car_insurance_register_print", "t_title.width", "3223"},
        {"dw_car_insurance_register_print", "t_title.font.face", "Arial"},
        {"dw_car_insurance_register_print", "t_title.font.height", "-16"},
        {"dw_car_insurance_register_print", "t_title.font.weight", "700"},
        {"dw_car_insurance_register_print", "tb_date.format", "[shortdate] [time]"},
        {"dw_car_insurance_register_print", "end_date.format", "[shortdate] [time]"},
        {"dw_car_insurance_register_print", "tb_price.format", "[general]"},
        {"dw_car_insurance_register_print", "tb_price.alignment", "1"},
        {"dw_car_insurance_register_print", "bx_memo.height", "280"},
        {"dw_car_insurance_register_print", "human.y", "852"},
        {"dw_car_insurance_register_print", "bxlx.dddw.name", "ddw_car_insurance"},
        {"dw_car_insurance_register_print", "bxgs.dddw.name", "ddw_car_insurance_company"},
        {"dw_car_insurance_register_print", "selfman.dddw.name", "ddw_car_tuser"},

        {"dw_car_cost_register_print", "compute_1.band", "header"},
        {"dw_car_cost_register_print", "compute_1.expression", "gf_zgs()"},
        {"dw_car_cost_register_print", "t_1.band", "header"},
        {"dw_car_cost_register_print", "t_1.text", "车辆固费登记表"},
        {"dw_car_cost_register_print", "t_1.font.face", "Arial"},
        {"dw_car_cost_register_print", "t_1.font.height", "-16"},
        {"dw_car_cost_register_print", "t_1.font.weight", "700"},
        {"dw_car_cost_register_print", "pay_date.format", "[shortdate] [time]"},
        {"dw_car_cost_register_print", "yw_date.format", "[shortdate] [time]"},
        {"dw_car_cost_register_print", "next_pay.format", "[shortdate] "},
        {"dw_car_cost_register_print", "pay_price.format", "[general]"},
        {"dw_car_cost_register_print", "cycle.format", "[general]"},
        {"dw_car_cost_register_print", "price_xm.dddw.name", "ddw_car_cost"},
        {"dw_car_cost_register_print", "charge_unit.dddw.name", "ddw_car_charging_unit"},
        {"dw_car_cost_register_print", "pay_mode.dddw.name", "ddw_car_pay"},
    };
    for (const Fact& f : facts) {
        SCOPED_TRACE(std::string(f.layout) + " " + f.property);
        // A fresh store for each fact, so nothing is carried over from another layout.
        rt::dw::DataStore ds;
        // Create returns an error text, and an empty one means the layout was accepted.
        ASSERT_EQ(ds.Create(syntaxOf(f.layout)), QString());
        EXPECT_EQ(ds.Describe(QString::fromUtf8(f.property)), QString::fromUtf8(f.expected));
    }
    // 保险公司 reaches the table's right edge; the company's name heads the
    // fixed-fee sheet above its title.
    rt::dw::DataStore policy;
    ASSERT_EQ(policy.Create(syntaxOf("dw_car_insurance_register_print")), QString());
    // The right edge is x plus width. bx_memo is the measure because it stands alone in the last
    // row.
    EXPECT_EQ(policy.Describe(QStringLiteral("bxgs.x")).toInt() + policy.Describe(QStringLiteral("bxgs.width")).toInt(),
              policy.Describe(QStringLiteral("bx_memo.x")).toInt() + policy.Describe(QStringLiteral("bx_memo.width")).toInt());
    rt::dw::DataStore fee;
    ASSERT_EQ(fee.Create(syntaxOf("dw_car_cost_register_print")), QString());
    // With whole numbers, being less than y + 1 means at most y. If the name ends at 100, the
    // title may start at 100 but not at 99.
    EXPECT_LT(fee.Describe(QStringLiteral("compute_1.y")).toInt() + fee.Describe(QStringLiteral("compute_1.height")).toInt(),
              fee.Describe(QStringLiteral("t_1.y")).toInt() + 1);
}
