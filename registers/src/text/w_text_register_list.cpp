/*
 * Shows the items of a text register beside a tree of their numbers and opens the entry form on
 * them. A selected tree item puts its key into the hidden sle_deptid, from which wf_list_refresh
 * builds the pattern for the retrieve. Clicks, cancel and refreshes that move to a row go through
 * rowfocuschanged, which passes the row to the tree helper. Adding and modifying go through
 * openForm, and the number the form answers with decides in wf_refresh_cur what is read again. The
 * transaction must be set before ue_postopen fills the tree.
 */
#include "registers/text/w_text_register_list.h"

#include "base/register/lists.h"
#include "base/register/s_open.h"

#include "base/register_tree.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/treeview.h"

namespace registers {

namespace {

const QString kAll = base::RegisterTree::kAll;

} // namespace

w_text_register_list::w_text_register_list(const TextRegister& reg)
    : w_base_template_basic_list(reg.listClass), m_reg(reg)
{
    setTitle(reg.listTitle);
    Resize(3593, 2472);

    dw_report->Move(1051, 256);
    dw_report->Resize(2482, 2024);
    wf_set_dwobj(QStringLiteral("1"));
    // Reads and the delete tell their own database errors, once.
    dw_report->on(QStringLiteral("dberror"), [] { return 1L; });

    tv_list = new base::u_tv(this, QStringLiteral("tv_list"));
    wf_tree_keys(*tv_list);
    tv_list->Move(23, 192);
    tv_list->Resize(1015, 2092);
    tv_list->setLinesAtRoot(true);
    // The tree of the stored numbers over the list: an item is found by its number.
    m_tree = std::make_unique<base::RegisterTree>(
        tv_list, dw_report,
        base::RegisterTree::Setup{QStringLiteral("SELECT yw_code FROM %1").arg(reg.table), QStringLiteral("单据编号读取失败"),
                                  reg.listTitle + QStringLiteral("数据读取失败"), QStringLiteral("yw_code")});
    m_tree->addPictures();

    // Empty until a tree item has been selected; the refresh methods treat that case differently.
    sle_deptid = new rt::SingleLineEdit(this, QStringLiteral("sle_deptid"));
    sle_deptid->setVisible(false);

    gb_1 = new rt::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->Move(1042, 196);
    gb_1->Resize(2551, 2084);
    gb_1->setFont(QStringLiteral("宋体"), -9);
    // The frame is created after dw_report and covers its area (it starts at 1042, 196, the list
    // at 1051, 256), so the list has to be raised above it.
    dw_report->setBringToTop(true);

    for (const char* e : {"ue_mod", "ue_delete", "ue_postopen"})
        declare(QString::fromLatin1(e));

    dw_toolbar->on(QStringLiteral("constructor"), [this] {
        wf_list_toolbar(QStringLiteral("ue_mod"), QStringLiteral("ue_delete"));
    });

    on(QStringLiteral("open"), [this] {
        dw_report->SetTransObject(rt::sqlca);
        TriggerEvent(QStringLiteral("ue_postopen"));
    });
    on(QStringLiteral("ue_postopen"), [this] { m_tree->fill(); });
    on(QStringLiteral("resize"), [this](rt::Event& e) { layout(e.argLong(1), e.argLong(2)); });

    on(QStringLiteral("ue_add"), [this] { openForm(QStringLiteral("ADD"), QString(), true); });
    on(QStringLiteral("ue_mod"), [this] {
        const long row = dw_report->GetRow();
        // Guards against an empty list and against a current row beyond the rows now loaded.
        if (row < 1 || row > dw_report->RowCount())
            return;
        openForm(QStringLiteral("MOD"), dw_report->GetItemString(row, QStringLiteral("yw_code")), true);
    });
    on(QStringLiteral("ue_delete"), [this] { wf_delete(); });
    // Returns to the full list whatever number was selected: the layout is set again, the tree
    // emptied, all items read and the tree filled anew.
    on(QStringLiteral("ue_refresh"), [this] {
        wf_set_dwobj(QStringLiteral("1"));
        m_tree->clear();
        m_tree->retrieve(kAll);
        TriggerEvent(QStringLiteral("ue_postopen"));
    });
    on(QStringLiteral("ue_cancel"), [this] {
        // Focuses the current row again. With no row in the list it goes on to a new item, which
        // opens the entry form.
        const long row = dw_report->GetRow();
        if (row > 0)
            dw_report->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{row});
        else
            TriggerEvent(QStringLiteral("ue_add"));
    });
    wf_list_events();
    // 导出: the ancestor's ue_daochu opens the export dialog on dw_report.

    tv_list->on(QStringLiteral("selectionchanged"), [this](rt::Event& e) { selectionChanged(e.argLong(1)); });

    dw_report->on(QStringLiteral("clicked"), [this](rt::Event& e) -> long {
        const long row = e.argLong(2);
        // A click outside the rows gives no valid row number, and a row already selected needs no
        // second focus change.
        if (row <= 0 || row > dw_report->RowCount() || dw_report->IsSelected(row))
            return 0;
        dw_report->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{row});
        return 0;
    });
    dw_report->on(QStringLiteral("doubleclicked"), [this](rt::Event& e) {
        const long row = e.argLong(2);
        // The form is read-only in this case, so false is passed and its answer does not refresh
        // the list.
        if (row > 0 && row <= dw_report->RowCount())
            openForm(QStringLiteral("SHOW"), dw_report->GetItemString(row, QStringLiteral("yw_code")), false);
    });
    dw_report->on(QStringLiteral("rowfocuschanged"), [this](rt::Event& e) {
        m_tree->focusRow(e.argLong(0));
        return 0L;
    });
}

// The argument is ignored: each register has one list layout. The transaction is set again because
// the data object was just replaced.
int w_text_register_list::wf_set_dwobj(const QString&)
{
    dw_report->DataObject(m_reg.listDw);
    dw_report->SetTransObject(rt::sqlca);
    return 0;
}

QString w_text_register_list::numberPattern(const QString& key)
{
    return base::RegisterTree::exactPattern(key);
}

void w_text_register_list::selectionChanged(long handle)
{
    if (handle == 0)
        return;
    rt::TreeViewItem item;
    // A handle that no longer leads to an item leaves key and list as they are.
    if (tv_list->GetItem(handle, item) != 1)
        return;
    // Set before the refresh, which takes its key from this field and not from the tree.
    sle_deptid->setText(item.Data.toString());
    wf_list_refresh();
}

void w_text_register_list::wf_list_refresh()
{
    QString key = sle_deptid->text();
    // With nothing selected, all items are listed.
    if (key.trimmed().isEmpty())
        key = kAll;
    m_tree->retrieve(numberPattern(key));
}

void w_text_register_list::wf_refresh_cur(const QString& as_unit)
{
    const QString key = sle_deptid->text();
    // Unlike wf_list_refresh, this does nothing while no key has been selected.
    if (key.trimmed().isEmpty())
        return;
    // Three cases. Under 全部 everything is read again. When the answer is empty or equals the
    // selected number, only that number is read again. With 000012 selected and 000015 answered,
    // the tree item of 000015 is looked up and selected, and the selection handler then loads its
    // list; if the tree has no such item, the list stays as it is.
    if (key == kAll) {
        m_tree->retrieve(kAll);
    } else if (as_unit.isEmpty() || as_unit == key) {
        m_tree->retrieve(numberPattern(key));
    } else {
        const long h = base::gf_findtreeitem(*tv_list, true, as_unit);
        if (h >= 1)
            tv_list->SelectItem(h);
    }
    if (as_unit.isEmpty())
        return;
    // Moves to the answered item if it is among the rows now loaded; otherwise the focus is left
    // alone.
    const long row = m_tree->findRow(as_unit);
    if (row > 0)
        dw_report->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{row});
}

int w_text_register_list::wf_delete()
{
    const long row = dw_report->GetRow();
    if (dw_report->RowCount() < 1 || row < 1 || row > dw_report->RowCount())
        return 0;
    // The right is checked before the question, so a user without it is not asked to confirm.
    if (!wf_check_right(QStringLiteral("删除")))
        return 0;
    if (rt::MessageBox(base::gf_appname(), QStringLiteral("是否确定删除指定记录?"), rt::Icon::Question,
                       rt::Buttons::YesNo, 1) != 1)
        return 0;
    // The current row itself goes, by its xh: another item with the same
    // number stays. After a failure the row comes back as it is stored.
    return wf_delete_row(row, [this] { m_tree->retrieve(kAll); });
}

void w_text_register_list::openForm(const QString& event, const QString& ywcode, bool refresh)
{
    // The right depends on the request, as wf_form_action maps ADD, MOD or SHOW to the action to
    // check.
    if (!wf_check_right(wf_form_action(event)))
        return;
    base::s_open str_open;
    str_open.s_event = event;
    str_open.ywcode = ywcode;
    // The answer is fetched from the message object directly after the call, so this relies on the
    // form having closed by the time OpenWithParm returns.
    if (rt::OpenWithParm(m_reg.formClass, rt::Parm(str_open), this) != 1 || !refresh)
        return;
    const base::s_open* str_close = rt::message().structure<base::s_open>();
    if (!str_close)
        return;
    // Copied before the refresh, since str_close points into the shared message object, which
    // events during the refresh may change.
    const QString answer = str_close->unit;
    wf_refresh_cur(answer);
}

void w_text_register_list::layout(long newwidth, long newheight)
{
    // Example with a toolbar bottom of 180 and a height of 2400: the tree gets y 184 and height
    // 2212, the frame y 160 and height 2236, the list y 210 and height 2186, so all three end at
    // 2396. The frame must be placed before the list, whose position and height are computed from
    // it.
    const int y = wf_toolbar_bottom();
    const int w = int(newwidth), h = int(newheight);
    tv_list->Move(tv_list->x(), y + 4);
    tv_list->Resize(tv_list->width(), h - y - 8);
    gb_1->Move(gb_1->x(), y - 20);
    gb_1->Resize(w - gb_1->x(), h - y + 16);
    dw_report->Move(tv_list->x() + 1020, gb_1->y() + 50);
    dw_report->Resize(w - dw_report->x() - 20, gb_1->height() - 50);
}

} // namespace registers
