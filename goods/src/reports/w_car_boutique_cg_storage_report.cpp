#include "goods/reports/w_car_boutique_cg_storage_report.h"

#include "base/u_dw_grid.h"
#include "base/uo_comctl_datetime.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"

namespace goods {

namespace {
const QString kSummary = QStringLiteral("dw_car_boutique_cg_storage_hz_report");
const QString kDetail = QStringLiteral("dw_car_boutique_cg_storage_mx_report");

template <class C> C* place(C* c, int x, int y, int w, int h)
{
    c->Move(x, y);
    c->Resize(w, h);
    c->setFont(QStringLiteral("宋体"), -9);
    return c;
}
} // namespace

w_car_boutique_cg_storage_report::w_car_boutique_cg_storage_report()
    : w_report_class(QStringLiteral("w_car_boutique_cg_storage_report"))
{
    setTitle(QStringLiteral("采购入库报表"));
    Resize(5239, 2324);
    dw_button->Resize(5134, dw_button->height());
    // The switch on the left; the dates above, the boxes and 查询 below,
    // so that the strip fits a narrow sheet.
    st_1->Move(600, 266);
    st_1->Resize(315, st_1->height());
    st_1->setText(QStringLiteral("开单日期从:"));
    uo_1->Move(930, 250);
    uo_1->Resize(585, uo_1->height());
    st_2->Move(1540, 266);
    uo_2->Move(1660, 250);
    uo_2->Resize(590, uo_2->height());
    cb_1->Move(2300, 366);
    dw_report->Move(dw_report->x(), 480);
    dw_report->Resize(5125, 1728);
    dw_report->DataObject(kSummary);

    rb_1 = place(new rt::RadioButton(this, QStringLiteral("rb_1")), 87, 250, 480, 76);
    rb_1->setText(QStringLiteral("入库汇总表"));
    rb_1->setChecked(true);
    rb_2 = place(new rt::RadioButton(this, QStringLiteral("rb_2")), 87, 370, 480, 76);
    rb_2->setText(QStringLiteral("入库明细表"));
    st_3 = place(new rt::StaticText(this, QStringLiteral("st_3")), 2650, 386, 256, 64);
    st_3->setText(QStringLiteral("配件编码"));
    st_3->setVisible(false);
    sle_1 = place(new rt::SingleLineEdit(this, QStringLiteral("sle_1")), 2920, 370, 489, 84);
    sle_1->setVisible(false);
    st_4 = place(new rt::StaticText(this, QStringLiteral("st_4")), 600, 386, 297, 64);
    st_4->setText(QStringLiteral("货物名称"));
    sle_2 = place(new rt::SingleLineEdit(this, QStringLiteral("sle_2")), 930, 370, 489, 84);
    st_5 = place(new rt::StaticText(this, QStringLiteral("st_5")), 1450, 386, 200, 64);
    st_5->setText(QStringLiteral("单号"));
    st_5->setAlignment(rt::Alignment::Right);
    sle_3 = place(new rt::SingleLineEdit(this, QStringLiteral("sle_3")), 1660, 370, 489, 84);

    on(QStringLiteral("open"), [this] { wf_apply_captions(); });
    cb_1->on(QStringLiteral("clicked"), [this] { wf_search(); });
    rb_1->on(QStringLiteral("clicked"), [this] { wf_switch(1); });
    rb_2->on(QStringLiteral("clicked"), [this] { wf_switch(2); });
}

long w_car_boutique_cg_storage_report::wf_search()
{
    return dw_report->Retrieve(fromBound(), toBound(), likePattern(sle_2->text()), likePattern(sle_3->text()));
}

void w_car_boutique_cg_storage_report::wf_switch(int layout)
{
    setTitle(layout == 1 ? QStringLiteral("精品采购入库汇总表") : QStringLiteral("采购入库明细表"));
    dw_report->DataObject(layout == 1 ? kSummary : kDetail);
    dw_report->Modify(QStringLiteral("datawindow.Readonly = yes"));
    dw_report->SetTransObject(rt::sqlca);
    dw_report->Retrieve(fromBound(), toBound(), QStringLiteral("%"), QStringLiteral("%"));
    wf_apply_captions();
}

} // namespace goods
