// The money objects of a report shown at the operator's report scale.
#include "base/globals.h"
#include "base/n_func.h"
#include "setting_db.h"

#include "runtime/dw/datastore.h"

#include <gtest/gtest.h>

using base::n_func;

namespace {

// A fare list: a money column with its header, a money sum in the summary,
// a hidden money column and a column that is not money.
const char* kFares =
    "release 9;\n"
    "datawindow(units=0 processing=1 )\n"
    "header(height=80 )\nsummary(height=80 )\nfooter(height=0 )\ndetail(height=80 )\n"
    "table(column=(type=char(20) name=cp dbname=\"cp\" ) column=(type=decimal(2) name=amount dbname=\"amount\" )\n"
    " column=(type=decimal(2) name=cost dbname=\"cost\" ) )\n"
    "text(band=header text=\"车牌'号\" x=\"10\" y=\"8\" height=\"60\" width=\"300\" name=cp_t )\n"
    "text(band=header text=\"票款\" x=\"320\" y=\"8\" height=\"60\" width=\"300\" alignment=\"1\" name=amount_t )\n"
    "text(band=header text=\"成本\" x=\"640\" y=\"8\" height=\"60\" width=\"300\" name=cost_t )\n"
    "column(band=detail id=1 x=\"10\" y=\"4\" height=\"60\" width=\"300\" name=cp tag=\"money\" visible=\"1\" )\n"
    "column(band=detail id=2 x=\"320\" y=\"4\" height=\"60\" width=\"300\" alignment=\"1\" name=Amount tag=\"Money total\" )\n"
    "column(band=detail id=3 x=\"640\" y=\"4\" height=\"60\" width=\"300\" name=cost tag=\"money\" visible=\"0\" )\n"
    "compute(band=summary expression=\"sum(amount for all)\" x=\"320\" y=\"4\" height=\"60\" width=\"300\" "
    "name=c_sum tag=\"MONEY\" )\n";

// Runs each test as operator 0007. The scale is looked up under the operator's id followed by
// _rpt_scale, so the rows the tests insert must carry the same id in their key.
class Discount : public SettingDb {
protected:
    void SetUp() override
    {
        SettingDb::SetUp();
        savedOperator = gs_operid;
        gs_operid = QStringLiteral("0007");
    }
    void TearDown() override
    {
        // The id is a global that outlives the test, so it is put back before the base class tears
        // down its own part.
        gs_operid = savedOperator;
        SettingDb::TearDown();
    }
    QString savedOperator;
    n_func func;
};

} // namespace

TEST_F(Discount, MoneyObjectsShowAtTheOperatorsScale)
{
    // The scale is a percentage: with 85 an amount of 100.00 is shown as 85.
    exec(QStringLiteral("insert into sn_sys_parameter values ('0007_rpt_scale', '85', '报表比例')"));
    auto ds = std::make_unique<rt::dw::DataStore>();
    ASSERT_TRUE(ds->Create(QString::fromUtf8(kFares)).isEmpty());
    for (const char* a : {"100.00", "35.50"}) {
        // InsertRow(0) adds the row at the end and returns its number, so 100.00 stands in row 1
        // and 35.50 in row 2, as the checks below count on.
        const long r = ds->InsertRow(0);
        ds->SetItem(r, "cp", rt::Value(QStringLiteral("鄂A1000%1").arg(r)));
        ds->SetItem(r, "amount", rt::Value(*rt::Decimal::parse(QString::fromLatin1(a))));
        // The hidden column gets values too, so the lack of a scaled copy of it cannot be put down
        // to missing data.
        ds->SetItem(r, "cost", rt::Value(*rt::Decimal::parse(QStringLiteral("10"))));
    }
    func.of_output_discount(*ds);
    // The money column and its header are replaced by scaled copies.
    EXPECT_EQ(ds->Describe(QStringLiteral("amount.Visible")), QStringLiteral("0"));
    // The header is found through the column's name with _t added. The column itself is laid out
    // as Amount with the tag "Money total", so neither upper case nor words after "money" keep it
    // from being taken.
    EXPECT_EQ(ds->Describe(QStringLiteral("amount_t.Visible")), QStringLiteral("0"));
    // The copy takes the place of the original, whose x is 320 as well.
    EXPECT_EQ(ds->Describe(QStringLiteral("amount_discount.X")), QStringLiteral("320"));
    EXPECT_EQ(ds->Describe(QStringLiteral("amount_discount_t.Text")), QStringLiteral("票款"));
    EXPECT_EQ(ds->Describe(QStringLiteral("Evaluate('amount_discount', 1)")), QStringLiteral("85"));
    // 35.50 * 0.85 = 30.175: the scaled value keeps its third decimal and is not rounded to cents.
    EXPECT_EQ(ds->Describe(QStringLiteral("Evaluate('amount_discount', 2)")).toDouble(), 30.175);
    // Rounding is left to the display format, which shows two decimals of the unrounded value.
    EXPECT_EQ(ds->Describe(QStringLiteral("amount_discount.Format")), QStringLiteral("0.00"));
    // The summary's money field too, over the hidden sum.
    EXPECT_EQ(ds->Describe(QStringLiteral("c_sum.Visible")), QStringLiteral("0"));
    // (100.00 + 35.50) * 0.85 = 115.175. The sum is scaled as a whole from unrounded amounts;
    // adding up rounded rows could give another total.
    EXPECT_DOUBLE_EQ(ds->Describe(QStringLiteral("Evaluate('c_sum_discount', 1)")).toDouble(), 115.175);
    // A caption with a quote stays whole; the hidden money column is left alone.
    EXPECT_EQ(ds->Describe(QStringLiteral("cp_discount_t.Text")), QStringLiteral("车牌'号"));
    // Describe answers "!" for an object that does not exist, so no copy of cost was made.
    EXPECT_EQ(ds->Describe(QStringLiteral("cost_discount.X")), QStringLiteral("!"));
    // The values themselves are not touched, and a second call adds nothing.
    EXPECT_EQ(ds->GetItemString(1, QStringLiteral("amount")), QStringLiteral("100"));
    // Taken after the first call, so the list already holds the copies. If a second call copied
    // the originals again or scaled the copies, the list would grow.
    const QString objects = ds->Describe(QStringLiteral("datawindow.objects"));
    func.of_output_discount(*ds);
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.objects")), objects);
}

TEST_F(Discount, AScaleOf100Or0OrNoRowsChangesNothing)
{
    // 100 and 100.00 are one number in two spellings, 0 and abc give no usable scale, and nullptr
    // stands for having no parameter row at all.
    for (const char* scale : std::initializer_list<const char*>{"100", "100.00", "0", "abc", nullptr}) {
        // Clears the row of the round before, which would otherwise still be there in the nullptr
        // round.
        exec(QStringLiteral("delete from sn_sys_parameter"));
        if (scale)
            exec(QStringLiteral("insert into sn_sys_parameter values ('0007_rpt_scale', :v, null)"), {QString::fromLatin1(scale)});
        auto ds = std::make_unique<rt::dw::DataStore>();
        ASSERT_TRUE(ds->Create(QString::fromUtf8(kFares)).isEmpty());
        // A row is needed here: without rows nothing is changed whatever the scale, and the checks
        // would pass for the wrong reason.
        ds->SetItem(ds->InsertRow(0), "amount", rt::Value(*rt::Decimal::parse(QStringLiteral("5"))));
        const QString before = ds->Describe(QStringLiteral("datawindow.objects"));
        func.of_output_discount(*ds);
        EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.objects")), before) << (scale ? scale : "no row");
        // The layout gives this column no visible attribute, so 1 is the default and shows that it
        // was not hidden.
        EXPECT_EQ(ds->Describe(QStringLiteral("amount.Visible")), QStringLiteral("1"));
    }
    exec(QStringLiteral("delete from sn_sys_parameter"));
    // 85 is a scale that does take effect when there is data, so only the lack of rows can explain
    // that nothing changes below.
    exec(QStringLiteral("insert into sn_sys_parameter values ('0007_rpt_scale', '85', null)"));
    auto empty = std::make_unique<rt::dw::DataStore>();
    ASSERT_TRUE(empty->Create(QString::fromUtf8(kFares)).isEmpty());
    const QString before = empty->Describe(QStringLiteral("datawindow.objects"));
    func.of_output_discount(*empty);
    EXPECT_EQ(empty->Describe(QStringLiteral("datawindow.objects")), before);
}
