#include "goods/goods_find.h"

#include "base/global_functions.h"
#include "base/uo_comctl_datetime.h"
#include "base/close_on_esc.h"
#include "base/w_master.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/expr.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"

#include <QDate>

namespace goods {

void set_white_yellow(rt::dw::DataWindow& dw, const QString& odd, const QString& even)
{
    dw.Modify(QStringLiteral("datawindow.detail.color=\"16777215~tif(mod(getrow(),2)=1,%1,%2)\"").arg(odd, even));
}

goods_find_dialog::goods_find_dialog(const QString& className, const QString& listObject) : rt::Window(className)
{
    setWindowType(rt::WindowType::Response);
    Resize(3013, 1620);
    setTitle(QStringLiteral("记录定位"));
    setCenter(true);
    dw_1 = new rt::dw::DataWindow(this, QStringLiteral("dw_1"));
    dw_1->DataObject(listObject);
    dw_1->Move(23, 28);
    dw_1->Resize(2935, 1096);
    dw_1->setHScrollBar(true);
    dw_1->setVScrollBar(true);
    dw_1->setTabOrder(20);
    auto label = [this](const char* name, const char* text, int x, int y, int w) {
        auto* st = new rt::StaticText(this, QString::fromLatin1(name));
        st->setText(QString::fromUtf8(text));
        st->Move(x, y);
        st->Resize(w, 72);
    };
    label("st_1", "单号：", 32, 1240, 338);
    sle_1 = new rt::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->Move(398, 1236);
    sle_1->Resize(457, 92);
    sle_1->setTabOrder(50);
    label("st_2", "单据状况：", 914, 1240, 338);
    ddlb_1 = new rt::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->Move(1289, 1236);
    ddlb_1->Resize(434, 92);
    ddlb_1->setTabOrder(60);
    for (const char* item : {"所有状态", "审核", "未审核"})
        ddlb_1->AddItem(QString::fromUtf8(item));
    // All documents until the clerk narrows the state.
    ddlb_1->SelectItem(1);
    label("st_3", "日期从:", 197, 1408, 247);
    uo_1 = new base::uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_1->Move(466, 1392);
    uo_1->Resize(590, 92);
    label("st_4", "至:", 1115, 1416, 105);
    uo_2 = new base::uo_comctl_datetime(this, QStringLiteral("uo_2"));
    uo_2->Move(1230, 1392);
    uo_2->Resize(590, 92);
    // Tab goes from the list to 确 定, 取  消 and 检索, then to the conditions.
    cb_2 = new rt::CommandButton(this, QStringLiteral("cb_2"));
    cb_2->setText(QStringLiteral("确 定"));
    cb_2->Move(2162, 1256);
    cb_2->Resize(316, 108);   // ends clear of 取消 beside it
    cb_2->setTabOrder(30);
    cb_3 = new rt::CommandButton(this, QStringLiteral("cb_3"));
    cb_3->setText(QStringLiteral("取  消"));
    cb_3->Move(2487, 1256);
    cb_3->Resize(329, 108);
    cb_3->setTabOrder(40);
    cb_5 = new rt::CommandButton(this, QStringLiteral("cb_5"));
    cb_5->setText(QStringLiteral("检索"));
    cb_5->Move(1829, 1260);
    cb_5->Resize(247, 108);
    cb_5->setTabOrder(40);
    uo_1->setTabOrder(70);
    uo_2->setTabOrder(70);

    on(QStringLiteral("open"), [this] {
        dw_1->SetTransObject(rt::sqlca);
        dw_1->SetFilter(QString());
        dw_1->Retrieve();
        // The list shows every document; both dates stand at today, as the
        // pickers come, until the clerk sets them.
        dw_1->Modify(QStringLiteral("datawindow.readonly=yes"));
        set_white_yellow(*dw_1, QStringLiteral("RGB(255,255,255)"), QStringLiteral("RGB(255,243,228)"));
        dw_1->SetFocus();
    });
    cb_5->on(QStringLiteral("clicked"), [this] { search(); });
    cb_3->on(QStringLiteral("clicked"), [this] { rt::CloseWithReturn(this, rt::Parm(QString::fromLatin1(kFindCancelled))); });
    // Return in the list, 确 定 and a double-click on a row choose as in
    // every picker; no button is the default, so Return in a condition
    // field never answers for the list.
    base::w_response::wf_choose_by(dw_1, cb_2, [this](long row) {
        if (row >= 1 && row <= dw_1->RowCount())
            dw_1->SetRow(row);
        choose();
    });
    // Esc closes the dialog as its close box does: nothing is chosen.
    base::f_close_on_esc(*this);
}

QString goods_find_dialog::conditions() const
{
    QStringList parts;
    const QString typed = sle_1->text().trimmed();
    if (!typed.isEmpty())
        parts << QStringLiteral("pos(yw_code, %1) > 0").arg(rt::dw::quoteString(typed));
    const QString state = ddlb_1->text().trimmed();
    if (state == QStringLiteral("审核"))
        parts << QStringLiteral("checkstates = 'Y'");
    else if (state == QStringLiteral("未审核"))
        parts << QStringLiteral("(isnull(checkstates) or checkstates <> 'Y')");
    // Whole days: from the first day's start to before the day after the last.
    const QDateTime from = uo_1->of_getdatetime();
    const QDateTime to = uo_2->of_getdatetime();
    if (from.isValid())
        parts << QStringLiteral("string(yw_date, 'yyyymmdd') >= '%1'").arg(from.date().toString(QStringLiteral("yyyyMMdd")));
    if (to.isValid())
        parts << QStringLiteral("string(yw_date, 'yyyymmdd') < '%1'")
                     .arg(to.date().addDays(1).toString(QStringLiteral("yyyyMMdd")));
    return parts.join(QStringLiteral(" and "));
}

void goods_find_dialog::search()
{
    dw_1->SetFilter(conditions());
    dw_1->Filter();
    dw_1->SetRow(dw_1->RowCount() > 0 ? 1 : 0);
}

void goods_find_dialog::choose()
{
    const long row = dw_1->GetRow();
    QString code;
    if (row > 0 && row <= dw_1->RowCount())
        code = dw_1->GetItemString(row, QStringLiteral("yw_code"));
    // No row chosen counts as cancelled: the opener keeps its document.
    rt::CloseWithReturn(this, rt::Parm(code.isEmpty() ? QString::fromLatin1(kFindCancelled) : code));
}

w_car_boutique_cg_storage_query::w_car_boutique_cg_storage_query()
    : goods_find_dialog(QStringLiteral("w_car_boutique_cg_storage_query"), QStringLiteral("dw_car_boutique_cg_storage_find"))
{
}

w_car_boutique_xs_storage_query::w_car_boutique_xs_storage_query()
    : goods_find_dialog(QStringLiteral("w_car_boutique_xs_storage_query"), QStringLiteral("dw_car_boutique_xs_storage_find"))
{
}

w_car_boutique_cg_return_query::w_car_boutique_cg_return_query()
    : goods_find_dialog(QStringLiteral("w_car_boutique_cg_return_query"), QStringLiteral("dw_car_boutique_cg_return_find"))
{
}

} // namespace goods
