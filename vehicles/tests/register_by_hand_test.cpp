// The fuel-up, upkeep, tyre, violation and accident registers worked by hand, from their
// lists: typed, picked, saved, found in the list, closed with Esc.
#include "by_hand.h"
#include "fuel_fixture.h"
#include "upkeep_fixture.h"
#include "violations_fixture.h"

#include "vehicles/tyres/tyres.h"

#include "runtime/sql/schema.h"

namespace {

class UpkeepByHand : public ByHand<UpkeepTest> {
protected:
    void SetUp() override
    {
        ByHand<UpkeepTest>::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("tyres"), 1, QStringLiteral(":/vehicles/schema/tyres_001.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        vehicles::registerTyres();
    }
};
class ViolationsByHand : public ByHand<ViolationsTest> {
protected:
    void SetUp() override
    {
        ByHand<ViolationsTest>::SetUp();
        // The accident form's 责任 list reads its code table as well.
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ba_car_accident_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, accident VARCHAR(50))"));
        exec(QStringLiteral("INSERT INTO ba_car_accident_info (accident) VALUES ('全责'), ('无责')"));
    }
};

TEST_F(UpkeepByHand, NewRecordsAreTypedPickedSavedAndFoundInTheList)
{
    const Register registers[] = {
        {"w_car_nj_register_list", "selfno", "cgs", "襄阳车管所"},
        {"w_car_cost_register_list", "selfno", "charge_unit", "武汉运管处"},
        {"w_car_insurance_register_list", "policy_no", "bxlx", "商业险"},
        {"w_car_tyre_manage_list", "brand", "positions", "后2", "所属车牌"},
    };
    for (const Register& c : registers)
        mainPath(c);
}

TEST_F(ViolationsByHand, NewRecordsAreTypedPickedSavedAndFoundInTheList)
{
    const Register registers[] = {
        {"w_car_illegal_register_list", "selfno", "illegalproject", "超速"},
        {"w_car_accident_register_list", "accident_place", "insurance_company", "太平洋保险"},
    };
    for (const Register& c : registers)
        mainPath(c);
}

class FuelByHand : public ByHand<FuelTest> {};

TEST_F(FuelByHand, NewSlipsAreTypedPickedSavedAndFoundInTheList)
{
    mainPath<vehicles::w_car_gas_register_list_add>({"w_car_gas_register_list", "selfno", "gas_station", "中石油光谷站", "车牌"});
}

} // namespace
