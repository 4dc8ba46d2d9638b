#include "base/register/rights.h"

#include "base/global_functions.h"
#include "base/globals.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace base {

namespace {

struct Right {
    const char* form;
    const char* function;
    const char* caption;
    // Another menu function that grants the same form (the vehicle record
    // opens from 车辆档案 and from 车辆信息设置 alike).
    const char* also = nullptr;
};

// The forms of each register and the menu function that grants them.
constexpr Right kRights[] = {
    {"w_car_vehicle_management_add", "w_car_vehicle_management_list", "车辆出车管理"},
    {"w_car_vehicle_management_return", "w_car_vehicle_management_list", "车辆出车管理"},
    {"w_car_vehicle_add_update", "w_car_vehicle_management_list", "车辆出车管理"},
    {"w_car_vehicle_return_update", "w_car_vehicle_management_list", "车辆出车管理"},
    {"w_car_vehicle_management_list", "w_car_vehicle_management_list", "车辆出车管理"},
    {"w_car_gas_register_add", "w_car_gas_register_list", "加油登记"},
    {"w_car_gas_register_list_add", "w_car_gas_register_list", "加油登记"},
    {"w_car_gas_register_list", "w_car_gas_register_list", "加油登记"},
    {"w_car_fuel_card_add", "w_car_fuel_card_list", "加油卡管理"},
    {"w_car_fuel_card_list", "w_car_fuel_card_list", "加油卡管理"},
    {"w_car_illegal_register_add", "w_car_illegal_register_list", "车辆违章登记"},
    {"w_car_illegal_register_list", "w_car_illegal_register_list", "车辆违章登记"},
    {"w_car_accident_register_add", "w_car_accident_register_list", "车辆事故登记"},
    {"w_car_accident_register_list", "w_car_accident_register_list", "车辆事故登记"},
    {"w_car_data_insert", "w_car_main_information_bak", "车辆信息设置", "w_car_main_information"},
    {"w_car_data_insert2", "w_car_main_information_bak", "车辆信息设置", "w_car_main_information"},
    {"w_car_repair_register_add", "w_car_repair_register_list", "车辆维修登记"},
    {"w_car_repair_register_list_add", "w_car_repair_register_list", "车辆维修登记"},
    {"w_car_repair_return", "w_car_repair_register_list", "车辆维修登记"},
    {"w_car_repair_list_return", "w_car_repair_register_list", "车辆维修登记"},
    {"w_car_repair_register_list", "w_car_repair_register_list", "车辆维修登记"},
    {"w_car_oilcard_register_add", "w_car_oilcard_register_list", "加油卡充值管理"},
    {"w_car_roadcard_register", "w_car_roadcard_list", "路卡管理"},
    {"w_car_roadcard_charge_register", "w_car_roadcard_charge_list", "路卡充值管理"},
    {"w_car_insurance_register_add", "w_car_insurance_register_list", "车辆保险登记"},
    {"w_car_cost_register_add", "w_car_cost_register_list", "车辆固费登记"},
    {"w_car_nj_register_add", "w_car_nj_register_list", "车辆年检登记"},
    {"w_car_tyre_manage_register", "w_car_tyre_manage_list", "轮胎管理"},
};

const Right* find(const QString& formClass)
{
    for (const Right& r : kRights)
        if (formClass.compare(QLatin1String(r.form), Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

enum class Grant { Held, Missing, Unknown };

// What the clerk reads when the database did not answer the look-up. A save
// or an audit says it in the words of a failed save: what was typed stays
// on the form, to be saved later. Anything else was not done because the
// rights could not be read: a window to open says that it could not be
// opened, and to open it again when the server answers.
QString lookUpFailedText(const QString& action, const QString& caption)
{
    if (action == QStringLiteral("保存") || action == QStringLiteral("审核"))
        return rt::sql::saveFailedText(rt::sqlca);
    qWarning("rights look-up failed, database error %ld: %s", rt::sqlca.SQLDBCode, qUtf8Printable(rt::sqlca.SQLErrText));
    QString what;
    if (action == QStringLiteral("打开"))
        what = caption.isEmpty() ? QStringLiteral("不能打开窗口")
                                 : QStringLiteral("不能打开“") + caption + QStringLiteral("”");
    else if (!action.isEmpty())
        what = QStringLiteral("不能") + action;
    const QString notRead = what.isEmpty() ? QStringLiteral("读不到操作权限") : QStringLiteral("读不到操作权限，") + what;
    const rt::sql::Failure f = rt::sql::lastFailure(rt::sqlca);
    if (f != rt::sql::Failure::Unreachable && f != rt::sql::Failure::Lost)
        return notRead + QStringLiteral("。") + rt::sql::failureText(rt::sql::Failure::Other);
    return QStringLiteral("无法连接数据库服务器，") + notRead + QStringLiteral("。请检查网络，待服务器恢复后再") +
           (action.isEmpty() ? QStringLiteral("试") : action) + QStringLiteral("。");
}

// Whether the logged-in operator holds the function. A look-up the
// database does not answer (the server away, the connection lost) is no
// answer: the clerk is told why (lookUpFailedText) and the caller goes no
// further, keeping what was typed.
Grant lookUp(const QString& function, const QString& action, const QString& caption)
{
    if (base::f_get_grant(gs_operid, function) > 0)
        return Grant::Held;
    if (rt::sqlca.SQLCode != 0) {
        rt::MessageBox(QStringLiteral("提示"), lookUpFailedText(action, caption), rt::Icon::Exclamation);
        return Grant::Unknown;
    }
    return Grant::Missing;
}

} // namespace

QString gf_right_function(const QString& formClass)
{
    const Right* r = find(formClass);
    return r ? QString::fromUtf8(r->function) : formClass;
}

QString gf_right_caption(const QString& formClass)
{
    const Right* r = find(formClass);
    return r ? QString::fromUtf8(r->caption) : rt::WindowRegistry::titleOf(formClass);
}

namespace {

// Whether the operator holds any of `functions` (the first one names the
// window in the refusal).
bool checkAny(const QStringList& functions, const QString& caption, const QString& action)
{
    // The window by its title; a function without one is named as the
    // menu's refusal names it.
    const QString name = caption.isEmpty() ? rt::WindowRegistry::titleOf(functions.value(0)) : caption;
    Grant grant = Grant::Missing;
    for (const QString& function : functions) {
        grant = lookUp(function, action, name);
        if (grant != Grant::Missing)
            break;
    }
    if (grant == Grant::Held)
        return true;
    if (grant == Grant::Missing) {
        rt::MessageBox(QStringLiteral("提示"),
                       name.isEmpty() ? QStringLiteral("您没有使用该功能的权限!")
                                      : QStringLiteral("您没有“") + name + QStringLiteral("”的权限，不能") + action +
                                            QLatin1Char('!'),
                       rt::Icon::Exclamation);
    }
    return false;
}

} // namespace

bool gf_check_right(const QString& formClass, const QString& action)
{
    QStringList functions{gf_right_function(formClass)};
    if (const Right* r = find(formClass); r && r->also)
        functions << QString::fromUtf8(r->also);
    return checkAny(functions, gf_right_caption(formClass), action);
}

bool gf_check_right(const QString& function, const QString& caption, const QString& action)
{
    return checkAny({function}, caption, action);
}

bool gf_has_right(const QString& function, const QString& action)
{
    if (gs_operid.isEmpty())
        return true;
    const Grant grant = lookUp(function, action, gf_right_caption(function));
    if (grant == Grant::Missing)
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("您没有使用该功能的权限!"), rt::Icon::Exclamation);
    return grant == Grant::Held;
}

bool gf_may_open(const QStringList& functions, const QString& caption)
{
    if (gs_operid.isEmpty())
        return true;
    for (const QString& function : functions) {
        const Grant grant = lookUp(function, QStringLiteral("打开"), caption);
        if (grant == Grant::Held)
            return true;
        if (grant == Grant::Unknown)
            return false;
    }
    rt::MessageBox(QStringLiteral("提示"), QStringLiteral("您没有“") + caption + QStringLiteral("”的权限，不能打开!"),
                   rt::Icon::Exclamation);
    return false;
}

} // namespace base
