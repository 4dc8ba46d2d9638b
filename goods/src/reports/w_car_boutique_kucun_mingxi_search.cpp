/*
 * Lists stock movements between two dates, narrowed by goods name, customer and warehouse. It
 * takes the toolbar, date pickers, button and grid from w_report_class, moves them and adds its
 * own boxes between. The open handler only puts the captions on the grid; rows are fetched when 查询
 * is clicked and wf_search passes the conditions on.
 */
#include "goods/reports/w_car_boutique_kucun_mingxi_search.h"

#include "base/u_dw_grid.h"
#include "base/uo_comctl_datetime.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls.h"

namespace goods {

w_car_boutique_kucun_mingxi_search::w_car_boutique_kucun_mingxi_search()
    : w_report_class(QStringLiteral("w_car_boutique_kucun_mingxi_search"))
{
    setTitle(QStringLiteral("出入库明细报表"));
    Resize(5239, 2324);
    // Two rows of conditions, so that the strip fits a narrow sheet: the
    // dates above, the boxes and 查询 below.
    wf_place_dates(87, 250);
    st_4 = place(new rt::StaticText(this, QStringLiteral("st_4")), 87, 386, 297, 64);
    st_4->setText(QStringLiteral("货物名称"));
    sle_2 = place(new rt::SingleLineEdit(this, QStringLiteral("sle_2")), 420, 370, 489, 84);
    st_5 = place(new rt::StaticText(this, QStringLiteral("st_5")), 950, 386, 297, 64);
    st_5->setText(QStringLiteral("客户名称"));
    st_5->setAlignment(rt::Alignment::Right);
    sle_3 = place(new rt::SingleLineEdit(this, QStringLiteral("sle_3")), 1270, 370, 489, 84);
    st_6 = place(new rt::StaticText(this, QStringLiteral("st_6")), 1790, 386, 200, 64);
    st_6->setText(QStringLiteral("仓库"));
    st_6->setAlignment(rt::Alignment::Right);
    ddlb_2 = place(new rt::DropDownListBox(this, QStringLiteral("ddlb_2")), 2020, 370, 567, 104);
    ddlb_2->setFont(QStringLiteral("Arial"), -9);
    ddlb_2->on(QStringLiteral("constructor"), [this] { wf_fill_warehouses(*ddlb_2); });
    cb_1->Move(2650, 366);
    dw_report->Move(dw_report->x(), 480);
    dw_report->Resize(5125, 1728);
    dw_report->DataObject(QStringLiteral("dw_car_boutique_kucun_mingxi"));

    // Called after the boxes exist, since the chain keeps their pointers. The button and the grid
    // are appended by the base.
    wf_tab_chain({uo_1, uo_2, sle_2, sle_3, ddlb_2});

    // The captions alter objects of the loaded DataObject, so they can go in only after it has
    // been set above.
    on(QStringLiteral("open"), [this] { wf_apply_captions(); });
    cb_1->on(QStringLiteral("clicked"), [this] { wf_search(); });
}

long w_car_boutique_kucun_mingxi_search::wf_search()
{
    // The customer (sle_3) goes before the goods name (sle_2), the reverse of their order on
    // screen. Both are text patterns, so swapping them would raise no type error and just search
    // the wrong columns.
    return dw_report->Retrieve(fromBound(), toBound(), likePattern(sle_3->text()), likePattern(sle_2->text()),
                               warehousePattern(*ddlb_2));
}

} // namespace goods
