// The upkeep, violation and accident registers worked by hand, from their
// lists: typed, picked, saved, found in the list, closed with Esc.
#include "by_hand.h"
#include "upkeep_fixture.h"
#include "violations_fixture.h"

namespace {

class UpkeepByHand : public ByHand<UpkeepTest> {};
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

} // namespace
