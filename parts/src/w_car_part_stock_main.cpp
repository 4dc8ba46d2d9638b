#include "parts/w_car_part_stock_main.h"

#include "base/string_utils.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <algorithm>
#include <initializer_list>

namespace parts {

namespace {
const QString kAllItem = QStringLiteral("全部");

} // namespace

w_car_part_stock_main::w_car_part_stock_main() : base::w_base_template_basic_list(QStringLiteral("w_car_part_stock_main"))
{
    setTitle(QStringLiteral("配件库存管理"));
    setWidth(4571);

    st_1 = wf_place(new rt::StaticText(this, QStringLiteral("st_1")), 1083, 284, 306, 80);
    st_1->setText(QStringLiteral("配件编码"));
    st_2 = wf_place(new rt::StaticText(this, QStringLiteral("st_2")), 1966, 284, 306, 80);
    st_2->setText(QStringLiteral("配件名称"));
    st_3 = wf_place(new rt::StaticText(this, QStringLiteral("st_3")), 2944, 284, 306, 80);
    st_3->setText(QStringLiteral("所属车型"));
    cb_1 = wf_place(new rt::CommandButton(this, QStringLiteral("cb_1")), 3922, 268, 343, 104);
    cb_1->setText(QStringLiteral("检索"));
    // Return in a condition box searches, as 检索 does.
    cb_1->setDefault(true);
    sle_1 = wf_place(new rt::SingleLineEdit(this, QStringLiteral("sle_1")), 1417, 276, 535, 104);
    st_5 = wf_place(new rt::StaticText(this, QStringLiteral("st_5")), 73, 284, 306, 60);
    st_5->setText(QStringLiteral("商品类别"));
    // The design height 376 includes the opened list, which drops below
    // the field here.
    ddlb_2 = wf_place(new rt::DropDownListBox(this, QStringLiteral("ddlb_2")), 3259, 276, 567, 104);
    ddlb_3 = wf_place(new rt::DropDownListBox(this, QStringLiteral("ddlb_3")), 416, 276, 617, 104);
    sle_2 = wf_place(new rt::SingleLineEdit(this, QStringLiteral("sle_2")), 2286, 276, 645, 104);
    gb_1 = wf_place(new rt::GroupBox(this, QStringLiteral("gb_1")), 23, 188, 4613, 232);
    gb_1->setText(QStringLiteral("条件检索区"));
    gb_1->setTextColor(128);
    for (rt::DropDownListBox* d : {ddlb_2, ddlb_3}) {
        d->setAllowEdit(true);
        d->setSorted(false);
        d->AddItem(kAllItem);
    }
    for (rt::Control* c : std::initializer_list<rt::Control*>{st_5, ddlb_3, st_1, sle_1, st_2, sle_2, st_3, ddlb_2, cb_1})
        wf_condition(c);
    // Tab walks the conditions as they read, left to right, then 检索 and
    // the grid; Shift+Tab the same way back.
    int order = 20;
    for (rt::Control* c : std::initializer_list<rt::Control*>{ddlb_3, sle_1, sle_2, ddlb_2, cb_1, dw_report}) {
        c->setTabOrder(order);
        order += 10;
    }
    dw_report->Move(dw_report->x(), 440);
    dw_report->Resize(4512, 1084);
    dw_report->DataObject(QStringLiteral("dw_car_part_stock_main"));
    dw_report->Modify(QStringLiteral("datawindow.Readonly = yes"));

    dw_toolbar->on(QStringLiteral("constructor"), [this] { wf_query_toolbar(); });
    ddlb_2->on(QStringLiteral("constructor"), [this] { fill(ddlb_2, QStringLiteral("select distinct type from ba_car_type_info")); });
    ddlb_3->on(QStringLiteral("constructor"), [this] { fill(ddlb_3, QStringLiteral("select distinct spname from sys_sp_type")); });

    on(QStringLiteral("open"), [this] {
        // The bar's height is the one its buttons need; the layout keeps it.
        dw_toolbar->of_resize(dw_toolbar->width(), dw_toolbar->of_fitheight());
        layout(WorkSpaceWidth(), WorkSpaceHeight());
        dw_report->SetTransObject(rt::sqlca);
        dw_report->Retrieve(QStringLiteral("%"), QStringLiteral("%"), QStringLiteral("%"), QStringLiteral("%"));
    });
    wf_condition_search(cb_1, [this] { wf_search(); });
    overrideEvent(QStringLiteral("resize"), [this](rt::Event& e) { layout(e.argLong(1), e.argLong(2)); });
    // 刷新 lifts the filter and shows every row of the last search again,
    // without reading the database; the button 检索 reads it.
    wf_list_events();
    // The export writes a workbook of its own; the general export dialog
    // does not open.
    overrideEvent(QStringLiteral("ue_daochu"), [this] { wf_export(); });
}

void w_car_part_stock_main::fill(rt::DropDownListBox* ddlb, const QString& sql)
{
    rt::Cursor cur = rt::sqlca.DeclareCursor(sql);
    if (cur.Open() != 0)
        return;
    for (;;) {
        QString value;
        if (cur.Fetch({rt::Into(value)}) != 0)
            break;
        ddlb->AddItem(value);
    }
    cur.Close();
}

QString w_car_part_stock_main::conditionPattern(const QString& text, bool allowAll)
{
    const QString t = text.trimmed();
    return base::likeContaining(allowAll && t == kAllItem ? QString() : t);
}

long w_car_part_stock_main::wf_search()
{
    return dw_report->Retrieve(conditionPattern(ddlb_3->text(), true), conditionPattern(sle_1->text(), false),
                               conditionPattern(sle_2->text(), false), conditionPattern(ddlb_2->text(), true));
}

int w_car_part_stock_main::wf_export()
{
    return wf_export_workbook(QStringLiteral("xlsx"), QStringLiteral("电子表格 (*.XLSX),*.XLSX"));
}

void w_car_part_stock_main::layout(long newwidth, long newheight)
{
    if (newwidth <= 0 || newheight <= 0)
        return;
    // The condition area stays under the toolbar, however tall its buttons
    // make it; the grid follows the area down.
    constexpr int kTop = 188, kHeight = 232, kGridTop = 440;
    dw_toolbar->Move(0, 0);
    dw_toolbar->of_resize(newwidth - dw_toolbar->x(), dw_toolbar->height());
    gb_1->Resize(int(newwidth) - gb_1->x(), gb_1->height());
    const int down = wf_place_condition_area(gb_1, kTop, kHeight, int(newwidth) - 40);
    dw_report->Move(dw_report->x(), kGridTop + down);
    dw_report->Resize(int(newwidth) - dw_report->x(), std::max(0, int(newheight) - wf_toolbar_bottom() - 250 - down));
}

} // namespace parts
