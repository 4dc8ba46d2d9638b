/*
 * Serves the list windows for two kinds of part documents, purchases and returns, from one shared
 * class whose constructor picks titles, grid object, buttons and events by kind. The typed
 * conditions become patterns in wf_typed, and wf_retrieve passes them with the date range to the
 * grid. Showing, changing and deleting start from wf_current, whose empty answer stops the
 * command. After a delete that did not fail, the list is read again with the conditions then in
 * the boxes.
 */
#include "parts/purchase/w_car_part_doc_lists.h"

#include "base/register/rights.h"

#include "base/global_functions.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"

namespace parts {

namespace {

bool isPurchase(docs::Kind k) { return k == docs::Kind::Purchase; }

// Reads a one-column query into the box. A cursor that does not open leaves the box as it is, and
// a nonzero fetch code, end of rows or error alike, ends the loop with the entries read so far
// kept.
void fill(rt::DropDownListBox* box, const QString& sql)
{
    rt::Cursor cur = rt::sqlca.DeclareCursor(sql);
    if (cur.Open({}) != 0)
        return;
    for (;;) {
        QString item;
        if (cur.Fetch({rt::Into(item)}) != 0)
            break;
        // The test trims but the entry does not: a value of spaces is dropped, while "AB " goes in
        // with its space.
        if (!item.trimmed().isEmpty())
            box->AddItem(item);
    }
    cur.Close();
}

} // namespace

// The base class is built before m_kind is set, so the choices here test the parameter; m_kind
// serves form, wf_current and wf_delete later.
w_car_part_doc_list::w_car_part_doc_list(const QString& className, docs::Kind kind)
    : base::w_date_range_list(className, isPurchase(kind) ? QStringLiteral("配件采购") : QStringLiteral("配件退货"),
                            isPurchase(kind) ? QStringLiteral("dw_car_part_sale_list") : QStringLiteral("dw_car_part_return_list"),
                            QStringLiteral("ue_modify"), QStringLiteral("日期从"),
                            isPurchase(kind) ? QStringLiteral("查看") : QString(),
                            isPurchase(kind) ? QStringLiteral("ue_show") : QString(),
                            isPurchase(kind) ? QStringLiteral("新增") : QStringLiteral("增加"),
                            isPurchase(kind) ? QStringLiteral("退出") : QStringLiteral("关闭")),
      m_kind(kind)
{
    label(QStringLiteral("st_1"), QStringLiteral("单据编号"), 1480, 244, 260);
    sle_1 = edit(QStringLiteral("sle_1"), 1750, 220, 560);
    label(QStringLiteral("st_2"), QStringLiteral("供应商"), 2330, 244, 250);
    ddlb_2 = new rt::DropDownListBox(this, QStringLiteral("ddlb_2"));
    ddlb_2->Move(2590, 228);
    ddlb_2->Resize(700, 92);   // the list drops below it
    ddlb_2->setAllowEdit(true);
    wf_condition(ddlb_2);
    label(QStringLiteral("st_3"), QStringLiteral("业务员"), 3310, 244, 250);
    ddlb_3 = new rt::DropDownListBox(this, QStringLiteral("ddlb_3"));
    ddlb_3->Move(3570, 228);
    ddlb_3->Resize(700, 92);
    ddlb_3->setAllowEdit(true);
    wf_condition(ddlb_3);
    Resize(isPurchase(kind) ? 5200 : 5000, 2380);

    // The list only shows: changes go through the document window.
    dw_report->Modify(QStringLiteral("datawindow.Readonly = yes"));
    on(QStringLiteral("open"), [this] {
        uo_1->of_setformat(QStringLiteral("yyyy-MM-dd"));
        uo_2->of_setformat(QStringLiteral("yyyy-MM-dd"));
        // The suppliers and the users, as the document's own drop-downs offer them.
        fill(ddlb_2, QStringLiteral("SELECT DISTINCT supplier FROM ba_car_supplier_info ORDER BY supplier"));
        fill(ddlb_3, QStringLiteral("SELECT DISTINCT vch_operID FROM t_bt_operator ORDER BY vch_operID"));
    });
    // The grid lies under the condition area.
    on(QStringLiteral("resize"), [this](rt::Event& e) {
        const int width = int(e.argLong(1)), height = int(e.argLong(2));
        if (width <= 0 || height <= 0)
            return;
        gb_1->Resize(std::max(0, width - gb_1->x() - 32), gb_1->height());
        // The grid takes what the condition box leaves: a box at y 200 and 200 high puts the grid
        // at 418, and a window 1000 high then gives it 582.
        const int top = gb_1->y() + gb_1->height() + 18;
        dw_report->Move(0, top);
        dw_report->Resize(width, std::max(0, height - top));
    });
    on(QStringLiteral("ue_add"), [this] { wf_open_form(form(), QStringLiteral("ADD"), {}); });
    on(QStringLiteral("ue_modify"), [this] {
        // Asking for a change makes wf_current refuse an audited purchase with a message, so no
        // document window opens for it.
        const QString code = wf_current(true);
        if (!code.isEmpty())
            wf_open_form(form(), QStringLiteral("MOD"), code);
    });
    // Only the purchase list gets a show button, so only it answers the event. Asking without a
    // change lets audited documents be viewed too.
    if (isPurchase(kind))
        on(QStringLiteral("ue_show"), [this] {
            const QString code = wf_current(false);
            if (!code.isEmpty())
                wf_open_form(form(), QStringLiteral("SHOW"), code);
        });
}

QString w_car_part_doc_list::form() const
{
    return isPurchase(m_kind) ? QStringLiteral("w_car_part_sale") : QStringLiteral("w_car_part_return");
}

long w_car_part_doc_list::wf_retrieve(const QStringList& patterns)
{
    // A missing pattern counts as "%": given only "A%", the query gets "A%", "%" and "%". The
    // order must stay number, supplier, operator, as wf_typed builds it.
    auto at = [&](int i) { return i < patterns.size() ? patterns[i] : QStringLiteral("%"); };
    return dw_report->Retrieve(wf_dates(), wf_datee(), at(0), at(1), at(2));
}

QStringList w_car_part_doc_list::wf_typed() const
{
    return {wf_pattern(sle_1->text()), wf_pattern(ddlb_2->text()), wf_pattern(ddlb_3->text())};
}

// An empty result means there is nothing to act on: no rows, no current row, a row without a
// number, or an audited purchase that was to be changed.
QString w_car_part_doc_list::wf_current(bool forChange) const
{
    const long row = dw_report->GetRow();
    if (dw_report->RowCount() < 1 || row < 1)
        return QString();
    const QString code = dw_report->GetItemString(row, QStringLiteral("yw_code"));
    if (code.isEmpty() || !forChange || !isPurchase(m_kind))
        return code;
    // The audit mark as stored now: another desk may have audited meanwhile.
    QString state;
    const int rc = rt::sqlca.SelectInto(QStringLiteral("SELECT checkstate FROM kivu_car_part_sale_main WHERE yw_code = :as_code"),
                                        {rt::Value(code)}, {rt::Into(state)});
    // The read changed nothing; ending its transaction here keeps it from staying open while the
    // message box waits for the user.
    rt::sqlca.Rollback();
    if (rc == 0 && state == QLatin1String("Y")) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("该单已经审核，不允许修改！"));
        return QString();
    }
    return code;
}

void w_car_part_doc_list::wf_delete()
{
    const QString code = wf_current(true);
    if (code.isEmpty())
        return;
    // The right is asked under the window's class name, so purchase and return lists can be
    // granted separately. An audited purchase has been turned away before this point.
    if (!base::gf_has_right(className()))
        return;
    if (rt::MessageBox(base::gf_appname(), QStringLiteral("是否确定删除指定记录?"), rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return;
    const int removed = docs::remove(m_kind, code);
    if (removed == 1)
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据删除成功"));
    // Deleted or refused, the list shows what is stored; a delete that
    // failed (rolled back) leaves the rows shown as they are, since a read
    // now may fail as the delete did.
    if (removed >= 0)
        wf_retrieve(wf_typed());
}

w_car_part_sale_list::w_car_part_sale_list() : w_car_part_doc_list(QStringLiteral("w_car_part_sale_list"), docs::Kind::Purchase) {}

w_car_part_return_list::w_car_part_return_list()
    : w_car_part_doc_list(QStringLiteral("w_car_part_return_list"), docs::Kind::Return)
{
}

} // namespace parts
