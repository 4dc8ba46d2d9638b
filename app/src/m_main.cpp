/*
 * Builds the frame's menu tree and ties every sheet item to one window class. The constructor lays
 * out the top-level items and fills them through addSheetItem, which stores the window class as
 * the item's tag and connects the click to openRegister. That function checks the operator's right
 * to the class before a sheet opens. menuFunctions reads the same tags back from a menu of its
 * own, so the names an administrator can grant are the names checked at the click.
 */
#include "m_main.h"

#include "base/global_functions.h"
#include "base/globals.h"
#include "base/register/rights.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace app {

// Also runs for the menu that menuFunctions builds only to read it, so nothing here may count on
// an open frame. Anything that needs the frame looks it up inside a click handler.
m_main::m_main() : rt::Menu(QStringLiteral("m_main"))
{
    // The letter after & is the access key, and the top-level captions use S, V, B, L, P, G, D and
    // W once each; a new top-level item needs another letter. Keep the "(&X)" form at the end of
    // the caption, because menuFunctions cuts the caption there.
    m_system = new rt::MenuItem(this, QStringLiteral("m_system"), QStringLiteral("系统(&S)"));
    // This item gets the name ue_exit and no clicked handler here. It has no tag either, so it is
    // not listed as a function that can be granted.
    auto* exitItem = new rt::MenuItem(m_system, QStringLiteral("m_exit"), QStringLiteral("退出系统(&X)"), QStringLiteral("ue_exit"));
    exitItem->setMicroHelp(QStringLiteral("退出系统"));

    // In the calls below the second argument names the menu item and the fourth is the window
    // class. The window class is also what the rights table stores as the function, so renaming
    // one leaves grants saved under the old name without effect for that item.
    m_vehicles = new rt::MenuItem(this, QStringLiteral("m_vehicles"), QStringLiteral("车辆管理(&V)"));
    addSheetItem(m_vehicles, QStringLiteral("m_sheet_pelk"), QStringLiteral("车辆状态看板"), QStringLiteral("w_sheet_pelk"),
                 QStringLiteral("按状态显示全部车辆"));
    addSheetItem(m_vehicles, QStringLiteral("m_sheet_pelk1"), QStringLiteral("车辆状态表"), QStringLiteral("w_sheet_pelk1"));
    // A caption of "-" makes a separator. Without a tag it stays out of menuFunctions.
    new rt::MenuItem(m_vehicles, QStringLiteral("m_vehicles_sep1"), QStringLiteral("-"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_vehicle_management_list"), QStringLiteral("车辆出车管理"),
                 QStringLiteral("w_car_vehicle_management_list"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_gas_register_list"), QStringLiteral("加油登记"),
                 QStringLiteral("w_car_gas_register_list"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_fuel_card_list"), QStringLiteral("加油卡管理"),
                 QStringLiteral("w_car_fuel_card_list"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_repair_register_list"), QStringLiteral("车辆维修登记"),
                 QStringLiteral("w_car_repair_register_list"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_illegal_register_list"), QStringLiteral("车辆违章登记"),
                 QStringLiteral("w_car_illegal_register_list"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_accident_register_list"), QStringLiteral("车辆事故登记"),
                 QStringLiteral("w_car_accident_register_list"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_insurance_expire"), QStringLiteral("保险到期处理"),
                 QStringLiteral("w_car_insurance_expire_register_list"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_insurance_register_list"), QStringLiteral("车辆保险登记"),
                 QStringLiteral("w_car_insurance_register_list"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_cost_register_list"), QStringLiteral("车辆固费登记"),
                 QStringLiteral("w_car_cost_register_list"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_nj_register_list"), QStringLiteral("车辆年检登记"),
                 QStringLiteral("w_car_nj_register_list"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_oilcard_register_list"), QStringLiteral("加油卡充值管理"),
                 QStringLiteral("w_car_oilcard_register_list"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_roadcard_list"), QStringLiteral("路卡管理"),
                 QStringLiteral("w_car_roadcard_list"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_roadcard_charge_list"), QStringLiteral("路卡充值管理"),
                 QStringLiteral("w_car_roadcard_charge_list"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_tyre_manage_list"), QStringLiteral("轮胎管理"),
                 QStringLiteral("w_car_tyre_manage_list"));
    new rt::MenuItem(m_vehicles, QStringLiteral("m_vehicles_sep2"), QStringLiteral("-"));
    // This item and the next open different window classes and are therefore two functions, each
    // listed and granted under its own full name.
    addSheetItem(m_vehicles, QStringLiteral("m_car_main_information"), QStringLiteral("车辆档案"),
                 QStringLiteral("w_car_main_information"), QStringLiteral("按车属单位浏览和维护车辆档案"));
    addSheetItem(m_vehicles, QStringLiteral("m_car_main_information_bak"), QStringLiteral("车辆信息设置"),
                 QStringLiteral("w_car_main_information_bak"));

    // menuFunctions reports the first item below as "基础资料/基础资料维护": the top caption loses "(&B)"
    // and a slash joins the two.
    m_basedata = new rt::MenuItem(this, QStringLiteral("m_basedata"), QStringLiteral("基础资料(&B)"));
    addSheetItem(m_basedata, QStringLiteral("m_basic_car_info_wh"), QStringLiteral("基础资料维护"),
                 QStringLiteral("w_basic_car_info_wh"), QStringLiteral("维护各下拉选择所用的代码表"));
    addSheetItem(m_basedata, QStringLiteral("m_car_unit_register_list"), QStringLiteral("车属单位"),
                 QStringLiteral("w_car_unit_register_list"));

    m_lines = new rt::MenuItem(this, QStringLiteral("m_lines"), QStringLiteral("线路调度(&L)"));
    addSheetItem(m_lines, QStringLiteral("m_transit_line_list"), QStringLiteral("客运线路"),
                 QStringLiteral("w_transit_line_list"));
    addSheetItem(m_lines, QStringLiteral("m_scheduling_every"), QStringLiteral("每日排班"),
                 QStringLiteral("w_scheduling_every"));
    addSheetItem(m_lines, QStringLiteral("m_scheduling_every_account"), QStringLiteral("回场结算"),
                 QStringLiteral("w_scheduling_every_account"));

    m_parts = new rt::MenuItem(this, QStringLiteral("m_parts"), QStringLiteral("配件管理(&P)"));
    addSheetItem(m_parts, QStringLiteral("m_car_partinfo_information"), QStringLiteral("配件档案"),
                 QStringLiteral("w_car_partinfo_information"), QStringLiteral("按类别浏览和维护配件档案"));
    addSheetItem(m_parts, QStringLiteral("m_car_partinfo_information_bak"), QStringLiteral("配件管理"),
                 QStringLiteral("w_car_partinfo_information_bak"));
    addSheetItem(m_parts, QStringLiteral("m_car_part_stock_main"), QStringLiteral("配件库存查询"),
                 QStringLiteral("w_car_part_stock_main"));
    addSheetItem(m_parts, QStringLiteral("m_car_part_sale_list"), QStringLiteral("配件采购"),
                 QStringLiteral("w_car_part_sale_list"));
    addSheetItem(m_parts, QStringLiteral("m_car_part_return_list"), QStringLiteral("配件退货"),
                 QStringLiteral("w_car_part_return_list"));

    // The item names here lack the "car" of their window classes, as with m_boutique_cg_storage
    // and w_car_boutique_cg_storage. A search by item name needs the first form, a grant the
    // second.
    m_goods = new rt::MenuItem(this, QStringLiteral("m_goods"), QStringLiteral("仓储管理(&G)"));
    addSheetItem(m_goods, QStringLiteral("m_boutique_cg_storage"), QStringLiteral("采购入库"),
                 QStringLiteral("w_car_boutique_cg_storage"));
    addSheetItem(m_goods, QStringLiteral("m_boutique_xs_storage"), QStringLiteral("销售出库"),
                 QStringLiteral("w_car_boutique_xs_storage"));
    addSheetItem(m_goods, QStringLiteral("m_boutique_cg_return"), QStringLiteral("精品采购退货"),
                 QStringLiteral("w_car_boutique_cg_return"));
    addSheetItem(m_goods, QStringLiteral("m_boutique_kucun_case"), QStringLiteral("货物库存查询"),
                 QStringLiteral("w_car_boutique_kucun_case_search"));
    addSheetItem(m_goods, QStringLiteral("m_boutique_kucun_mingxi"), QStringLiteral("出入库明细报表"),
                 QStringLiteral("w_car_boutique_kucun_mingxi_search"));
    addSheetItem(m_goods, QStringLiteral("m_boutique_cg_storage_report"), QStringLiteral("采购入库报表"),
                 QStringLiteral("w_car_boutique_cg_storage_report"));
    addSheetItem(m_goods, QStringLiteral("m_boutique_xs_storage_report"), QStringLiteral("销售出库报表"),
                 QStringLiteral("w_car_boutique_xs_storage_report"));
    addSheetItem(m_goods, QStringLiteral("m_boutique_cg_return_report"), QStringLiteral("精品采购退货报表"),
                 QStringLiteral("w_car_boutique_cg_return_report"));

    m_registers = new rt::MenuItem(this, QStringLiteral("m_registers"), QStringLiteral("管理文档(&D)"));
    addSheetItem(m_registers, QStringLiteral("m_standardization_manage"), QStringLiteral("标准化管理"),
                 QStringLiteral("w_standardization_manage_information"));
    addSheetItem(m_registers, QStringLiteral("m_manage_manual"), QStringLiteral("管理手册"),
                 QStringLiteral("w_manage_manual_information"));

    // Created last, and topItem keeps it last by inserting new top-level items in front of it.
    m_window = new rt::MenuItem(this, QStringLiteral("m_window"), QStringLiteral("窗口(&W)"));
    // The handler copies `how`, since the parameter is gone by the time of a click, and asks for
    // the frame only then; with no frame the click does nothing. These items get no tag, so
    // arranging windows needs no right.
    auto arrange = [this](const QString& name, const QString& text, rt::ArrangeTypes how) {
        auto* it = new rt::MenuItem(m_window, name, text);
        it->on(QStringLiteral("clicked"), [how] {
            if (rt::Frame* f = rt::currentFrame())
                f->ArrangeSheets(how);
        });
    };
    arrange(QStringLiteral("m_cascade"), QStringLiteral("层叠(&C)"), rt::ArrangeTypes::Cascade);
    arrange(QStringLiteral("m_tile"), QStringLiteral("平铺(&T)"), rt::ArrangeTypes::Tile);
    arrange(QStringLiteral("m_icons"), QStringLiteral("排列图标(&I)"), rt::ArrangeTypes::Icons);
}

// Lists what the constructor adds and nothing else: an item added later to the frame's own menu
// does not appear, so a register that must be grantable belongs in the constructor. A window class
// used by two items would be listed twice, and the operators' command would take the first.
QList<MenuFunction> menuFunctions()
{
    // The caption without its access key: "车辆管理(&V)" -> "车辆管理".
    auto plain = [](QString text) {
        // A caption without "(&" is kept whole, apart from any single & in it, which is removed.
        const int amp = int(text.indexOf(QLatin1String("(&")));
        return (amp >= 0 ? text.left(amp) : text).remove(QLatin1Char('&'));
    };
    QList<MenuFunction> out;
    // A local menu, so the list can be had when no frame exists. It is gone at the return; the
    // result holds strings and no pointers into it.
    m_main menu;
    // Looks exactly two levels deep. A sheet item placed in a submenu of an item would be missed
    // and could not be granted by name.
    for (rt::Menu* top : menu.items())
        for (rt::Menu* item : top->items())
            if (!item->tag().isEmpty())
                out.append({item->tag(), plain(top->text()) + QLatin1Char('/') + plain(item->text())});
    return out;
}

// The right is checked at each click and not when the menu is built, so the items are added
// whatever the operator may do. Past the check, the answer is whatever OpenSheet returns; the
// menu's click handler ignores it.
int openRegister(const QString& windowClass)
{
    // Registers add and change records: the operator needs the right to the
    // window's function (the first operator holds every right).
    if (!base::gf_has_right(windowClass, QStringLiteral("打开")))
        return -1;
    return rt::OpenSheet(windowClass, rt::currentFrame());
}

// The search goes by name, not by text: when an item of that name exists it is returned as it is
// and `text` is ignored. Several callers can thus share one top-level item.
rt::Menu* m_main::topItem(const QString& name, const QString& text)
{
    if (rt::Menu* existing = findItem(name))
        return existing;
    // Made without a parent, unlike the items in the constructor, because insertItem below has to
    // put it at a chosen position.
    auto* item = new rt::Menu(QStringLiteral("menu"));
    item->setName(name);
    item->setText(text);
    // indexOf counts from 0 and insertItem from 1. After the constructor there are eight top-level
    // items with 窗口 at index 7, which gives position 8, the place 窗口 holds now, and 窗口 moves to 9.
    // If it were not found, -1 + 1 gives 0 and the item goes to the end.
    const int windowIndex = int(items().indexOf(m_window)) + 1;
    return insertItem(item, windowIndex > 0 ? windowIndex : itemCount() + 1);
}

// The tag and the click handler take the same windowClass, which keeps the listed function and the
// checked one equal; set both here if either changes.
rt::Menu* m_main::addSheetItem(rt::Menu* top, const QString& name, const QString& text, const QString& windowClass,
                               const QString& microHelp)
{
    auto* item = new rt::MenuItem(top, name, text);
    // Without a help text of its own the item shows its caption as help.
    item->setMicroHelp(microHelp.isEmpty() ? text : microHelp);
    item->setTag(windowClass);   // the function the item needs
    // Captures a copy of the string, as the reference parameter does not outlive this call.
    item->on(QStringLiteral("clicked"), [windowClass] { openRegister(windowClass); });
    return item;
}

} // namespace app
