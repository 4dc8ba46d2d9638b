/*
 * Lists stock by customer, goods name and warehouse in a read-only grid. The constructor places
 * the condition controls and wires the events; opening the window fits the toolbar, lays the
 * controls out, binds the grid to the database and runs the first search at once. Later searches
 * come from the button and go through the same wf_search, which turns the boxes into patterns with
 * the helpers of w_report_class. Resizing goes through layout, which moves the grid down when the
 * condition area needs more room.
 */
#include "goods/reports/w_car_boutique_kucun_case_search.h"

#include "goods/reports/w_report_class.h"


#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <algorithm>
#include <initializer_list>

namespace goods {

w_car_boutique_kucun_case_search::w_car_boutique_kucun_case_search()
    : base::w_base_template_basic_list(QStringLiteral("w_car_boutique_kucun_case_search"))
{
    setTitle(QStringLiteral("配件库存管理"));
    setWidth(4571);

    gb_1 = wf_place(new rt::GroupBox(this, QStringLiteral("gb_1")), 23, 188, 4613, 232);
    gb_1->setText(QStringLiteral("条件检索区"));
    gb_1->setTextColor(128);
    st_1 = wf_place(new rt::StaticText(this, QStringLiteral("st_1")), 261, 296, 306, 80);
    st_1->setText(QStringLiteral("客户名称"));
    sle_1 = wf_place(new rt::SingleLineEdit(this, QStringLiteral("sle_1")), 581, 272, 535, 104);
    st_2 = wf_place(new rt::StaticText(this, QStringLiteral("st_2")), 1541, 296, 290, 80);
    st_2->setText(QStringLiteral("货物名称"));
    sle_2 = wf_place(new rt::SingleLineEdit(this, QStringLiteral("sle_2")), 1842, 272, 645, 104);
    st_3 = wf_place(new rt::StaticText(this, QStringLiteral("st_3")), 2930, 280, 306, 80);
    st_3->setText(QStringLiteral("仓库"));
    // The design height 376 includes the opened list.
    ddlb_2 = wf_place(new rt::DropDownListBox(this, QStringLiteral("ddlb_2")), 3278, 272, 567, 104);
    cb_1 = wf_place(new rt::CommandButton(this, QStringLiteral("cb_1")), 3922, 268, 343, 104);
    cb_1->setText(QStringLiteral("检索"));
    // Return in a condition box searches, as 检索 does.
    cb_1->setDefault(true);
    // Each control of the condition strip is registered here, labels included, for
    // wf_place_condition_area to arrange in layout. A control added to the strip has to join this
    // list.
    for (rt::Control* c : std::initializer_list<rt::Control*>{st_1, sle_1, st_2, sle_2, st_3, ddlb_2, cb_1})
        wf_condition(c);
    dw_report->Move(dw_report->x(), 440);
    dw_report->Resize(4512, 1084);
    dw_report->DataObject(QStringLiteral("dw_car_boutique_kc_case_search"));
    dw_report->Modify(QStringLiteral("datawindow.Readonly = yes"));

    dw_toolbar->on(QStringLiteral("constructor"), [this] { wf_query_toolbar(); });
    ddlb_2->on(QStringLiteral("constructor"), [this] { w_report_class::wf_fill_warehouses(*ddlb_2); });

    on(QStringLiteral("open"), [this] {
        // The toolbar gets its fitted height first, because layout keeps whatever height it finds
        // and only changes the width.
        dw_toolbar->of_resize(dw_toolbar->width(), dw_toolbar->of_fitheight());
        layout(WorkSpaceWidth(), WorkSpaceHeight());
        // The grid needs its transaction before wf_search retrieves.
        dw_report->SetTransObject(rt::sqlca);
        wf_search();
    });
    wf_condition_search(cb_1, [this] { wf_search(); });
    overrideEvent(QStringLiteral("resize"), [this](rt::Event& e) { layout(e.argLong(1), e.argLong(2)); });
    on(QStringLiteral("ue_query"), [this] { wf_open_filter(); });
    on(QStringLiteral("ue_reset"), [this] {
        // Clearing the expression changes nothing until Filter applies it. Filtering does not
        // rebuild the groups, hence GroupCalc last. The condition boxes keep their text and no new
        // retrieval is made.
        dw_report->SetFilter(QString());
        dw_report->Filter();
        dw_report->GroupCalc();
    });
    on(QStringLiteral("ue_print"),
       [this] { rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(static_cast<rt::PowerObject*>(dw_report)), this); });
    overrideEvent(QStringLiteral("ue_daochu"), [this] { wf_export(); });
}

long w_car_boutique_kucun_case_search::wf_search()
{
    // The arguments are positional: customer, goods name, warehouse. They have to match the
    // argument order of the grid's DataObject.
    return dw_report->Retrieve(w_report_class::likePattern(sle_1->text()), w_report_class::likePattern(sle_2->text()),
                               w_report_class::warehousePattern(*ddlb_2));
}

int w_car_boutique_kucun_case_search::wf_export()
{
    return wf_export_workbook(QStringLiteral("xlsx"), QStringLiteral("电子表格 (*.XLSX),*.XLSX,电子表格 (*.XLS),*.XLS"));
}

void w_car_boutique_kucun_case_search::layout(long newwidth, long newheight)
{
    // Sizes that are zero or negative are replaced by the window's own work space; if that has no
    // extent either, the layout is left as it is.
    if (newwidth <= 0 || newheight <= 0) {
        newwidth = WorkSpaceWidth();
        newheight = WorkSpaceHeight();
    }
    if (newwidth <= 0 || newheight <= 0)
        return;
    // The condition area stays under the toolbar, however tall its buttons
    // make it; the grid follows the area down.
    constexpr int kTop = 188, kHeight = 232, kGridTop = 440;
    dw_toolbar->Move(0, 0);
    dw_toolbar->of_resize(newwidth - dw_toolbar->x(), dw_toolbar->height());
    gb_1->Resize(int(newwidth) - gb_1->x(), gb_1->height());
    // The answer is how far the area's lower edge moved from its design place, and the grid takes
    // the same shift. With down = 30 the grid starts at 470 instead of 440.
    const int down = wf_place_condition_area(gb_1, kTop, kHeight, int(newwidth) - 40);
    dw_report->Move(dw_report->x(), kGridTop + down);
    // The shift is taken off the height too. For a height of 2000, a toolbar bottom of 180 and
    // down = 30, the grid gets 2000 - 180 - 250 - 30 = 1540; a very low window gives 0, not a
    // negative height.
    dw_report->Resize(int(newwidth) - dw_report->x(), std::max(0, int(newheight) - wf_toolbar_bottom() - 250 - down));
}

} // namespace goods
