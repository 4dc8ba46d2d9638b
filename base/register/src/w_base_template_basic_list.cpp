#include "base/register/w_base_template_basic_list.h"
#include "base/register/rights.h"

#include "base/toolbar/n_toolbar_button.h"
#include "runtime/ui/keys.h"

#include "base/export/f_export_excel.h"
#include "base/export/file_services.h"
#include "base/export/w_dw_export.h"
#include "base/n_global.h"
#include "base/globals.h"
#include "base/uo_comctl_datetime.h"

#include "runtime/dw/pending_refusal.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/treeview.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QPointer>

#include <algorithm>
#include <optional>

namespace base {

QString gf_appname()
{
    return gvar ? gvar->gs_appname : QString();
}

w_base_template_basic_list::w_base_template_basic_list(const QString& className) : base::w_master(className)
{
    Resize(3593, 2472);
    dw_toolbar = new qor_vo_toolbar(this, QStringLiteral("dw_toolbar"));
    dw_toolbar->Move(0, 0);
    // The toolbar takes no keys itself: each of its items is at the lists'
    // key for it wherever the keys are in the list (新增 at Ctrl+N from a
    // condition date as from the grid), named in the item's tip.
    dw_toolbar->of_listkeys(true);
    dw_report = new base::u_dw_grid(this, QStringLiteral("dw_report"));
    dw_report->Move(0, 160);
    dw_report->Resize(3593, 2300);
    dw_report->setHScrollBar(true);
    dw_report->setVScrollBar(true);
    // The list's own save and delete say a refused update themselves, with
    // the reason; every other database error of the grid (a failed read)
    // keeps the data window's own message.
    dw_report->on(QStringLiteral("dberror"), [this]() -> std::optional<long> {
        if (m_updating)
            return 1L;
        return std::nullopt;
    });
    dw_1 = new rt::dw::DataWindow(this, QStringLiteral("dw_1"));
    dw_1->Resize(686, 400);
    dw_1->setVisible(false);
    // The list by the keys: Insert is 新增 (增加), Return on a row 修改 and
    // Delete 删除, each pressing its toolbar button as a click would, and
    // nothing while the button is off. The cell the click put the cursor in
    // shows its text only, as nothing typed in a list is kept, unless the
    // list writes its grid (its toolbar shows 保存): there the keys stay in
    // the cell being typed in.
    // A button is found by its caption or, where a list names it in its own
    // words (出车), by the ancestor's event it triggers.
    const auto button = [this](const QStringList& captions, const QString& event = QString()) -> n_toolbar_button* {
        for (long i = 1; i <= dw_toolbar->il_max; ++i) {
            auto* b = dynamic_cast<n_toolbar_button*>(dw_toolbar->item(i));
            if (rt::IsValid(b) && b->of_getvisible() &&
                (captions.contains(QString(b->is_text).remove(QLatin1Char(' '))) ||
                 (!event.isEmpty() && b->is_event == event)))
                return b;
        }
        return nullptr;
    };
    dw_report->on(QStringLiteral("ue_key"), [this, button](rt::Event& e) -> long {
        if (e.argLong(1) != 0)
            return 0;
        if (dw_report->editor() && button({QStringLiteral("保存")}))
            return 0;
        const long key = e.argLong(0);
        QStringList captions;
        QString event;
        if (key == rt::Key::Insert) {
            captions = {QStringLiteral("新增"), QStringLiteral("增加")};
            event = QStringLiteral("ue_add");
        } else if (key == rt::Key::Enter && dw_report->GetRow() >= 1) {
            captions = {QStringLiteral("修改")};
        } else if (key == rt::Key::Delete && dw_report->GetRow() >= 1) {
            captions = {QStringLiteral("删除")};
        }
        if (captions.isEmpty())
            return 0;
        auto* b = button(captions, event);
        if (!b)
            return 0;
        if (b->ib_enabled)
            b->of_postevent();
        return 1;
    });

    // The grid's right-click menu, and so its menu key (Shift+F10): the
    // toolbar's items, each at its key, as a click on the item would.
    dw_report->on(QStringLiteral("rbuttondown"), [this](rt::Event& e) -> long {
        wf_toolbar_menu(dw_report->x() + int(e.argLong(0)), dw_report->y() + int(e.argLong(1)));
        return 0;
    });

    for (const char* e : {"ue_add", "ue_modify", "ue_del", "ue_print", "ue_save", "ue_cancel", "ue_sort", "ue_filter",
                          "ue_query", "ue_refresh", "ue_daochu", "ue_check", "ue_reset", "ue_resize"})
        declare(QString::fromLatin1(e));

    // The keys start in the grid, where Insert, Return and Delete are the
    // list's buttons, rather than on the toolbar, which takes none.
    on(QStringLiteral("open"), [this] {
        dw_report->SetTransObject(rt::sqlca);
        dw_report->SetFocus();
    });
    on(QStringLiteral("resize"), [this](rt::Event& e) {
        const long newwidth = e.argLong(1), newheight = e.argLong(2);
        dw_toolbar->Move(0, 0);
        dw_toolbar->of_resize(newwidth, dw_toolbar->of_fitheight());
        const int y = wf_toolbar_bottom();
        dw_report->Move(0, y);
        dw_report->Resize(int(newwidth), std::max(0, int(newheight) - y));
        TriggerEvent(QStringLiteral("ue_resize"), rt::Args{long(y), newwidth, newheight});
    });
    on(QStringLiteral("ue_save"), [this] { return long(wf_save_report()); });
    on(QStringLiteral("ue_daochu"), [this] { base::openExportDialog(*dw_report, this); });
    on(QStringLiteral("ue_filter"), [this] { wf_open_filter(); });

    on(QStringLiteral("ue_sort"),
       [this] { rt::OpenWithParm(QStringLiteral("w_set_dwsort"), rt::Parm(static_cast<rt::PowerObject*>(dw_report)), this); });
}

void w_base_template_basic_list::wf_toolbar_menu(int x, int y)
{
    rt::Menu menu(QStringLiteral("m_list_toolbar"));
    bool any = false;
    for (long i = 1; i <= dw_toolbar->il_max; ++i) {
        auto* b = dynamic_cast<n_toolbar_button*>(dw_toolbar->item(i));
        if (!rt::IsValid(b) || !b->of_getvisible())
            continue;
        rt::Menu* entry = menu.addItem(QStringLiteral("m_tool_%1").arg(i), b->is_text.trimmed());
        entry->setEnabled(b->ib_enabled);
        const QKeyCombination keys = dw_toolbar->of_getkey(dw_toolbar->of_getbuttonindex(i));
        if (keys != QKeyCombination())
            entry->setShortcut(QKeySequence(keys).toString());
        entry->on(QStringLiteral("clicked"), [button = QPointer<n_toolbar_button>(b)] {
            if (button && button->of_getvisible() && button->ib_enabled)
                button->of_postevent();
        });
        any = true;
    }
    if (any)
        menu.PopMenu(x, y, this);
}

void w_base_template_basic_list::wf_tree_keys(rt::TreeView& tree)
{
    const QString event = QStringLiteral("ue_list_key");
    tree.declare(event);
    tree.setKeyDownEvent(event);
    tree.on(event, [this](rt::Event& e) -> long {
        if (e.argLong(1) != 0)
            return 0;
        if (e.argLong(0) == rt::Key::Enter) {
            if (dw_report->RowCount() < 1)
                return 0;
            dw_report->SetFocus();
            return 1;
        }
        if (e.argLong(0) != rt::Key::Insert)
            return 0;
        // The grid's Insert, as if the grid had the keys.
        return dw_report->TriggerEvent(QStringLiteral("ue_key"), rt::Args{long(rt::Key::Insert), 0L}) == 1 ? 1 : 0;
    });
}

void w_base_template_basic_list::wf_open_filter()
{
    const QString before = dw_report->store().filterText();
    rt::OpenWithParm(QStringLiteral("w_set_dwfilter"), rt::Parm(static_cast<rt::PowerObject*>(dw_report)), this);
    const QString after = dw_report->store().filterText();
    if (after == before)
        return;
    if (!m_clerkFilter)
        m_filterBefore = before;
    m_clerkFilter = after != m_filterBefore;
}

void w_base_template_basic_list::wf_condition_search(rt::CommandButton* button, const std::function<void()>& search)
{
    button->on(QStringLiteral("clicked"), [this, search] {
        // A condition date still being typed (检索 takes no keys from it)
        // is taken as leaving it would take it. One refused, as the clerk
        // left it or just now, is told now, the cursor goes back to its
        // text, and nothing is read by the value it held.
        for (const Condition& k : m_conditions)
            if (auto* date = qobject_cast<base::uo_comctl_datetime*>(k.control))
                date->AcceptText();
        if (rt::dw::PendingRefusal* p = rt::dw::PendingRefusal::find(widget()); p && p->tellNow())
            return;
        if (m_clerkFilter) {
            m_clerkFilter = false;
            dw_report->SetFilter(m_filterBefore);
            dw_report->Filter();
        }
        search();
    });
}

int w_base_template_basic_list::wf_toolbar_bottom() const
{
    return dw_toolbar->y() + dw_toolbar->height();
}

int w_base_template_basic_list::wf_place_condition_area(rt::Control* box, int designedTop, int designedHeight, int right,
                                                        int rowStep)
{
    constexpr int kGap = 8;
    const int top = std::max(designedTop, wf_toolbar_bottom() + kGap);
    const int rows = wf_place_conditions(top - designedTop, right, rowStep);
    box->Move(box->x(), top);
    box->Resize(box->width(), designedHeight + (rows - 1) * rowStep);
    return top - designedTop + (rows - 1) * rowStep;
}

void w_base_template_basic_list::wf_condition(rt::Control* c)
{
    const QRect place(c->x(), c->y(), c->width(), c->height());
    auto at = std::find_if(m_conditions.begin(), m_conditions.end(),
                           [&](const Condition& k) { return k.place.x() > place.x(); });
    at = m_conditions.insert(at, Condition{c, place});
    // A condition date is named in its refusal by the label before it
    // ("日期从"); the last day of a range, with no label of its own, after
    // the first day's ("日期到").
    auto* date = qobject_cast<base::uo_comctl_datetime*>(c);
    if (!date || !date->caption().isEmpty() || at == m_conditions.begin())
        return;
    const rt::Control* before = std::prev(at)->control;
    if (const auto* label = qobject_cast<const rt::StaticText*>(before)) {
        date->setCaption(label->text());
    } else if (const auto* first = qobject_cast<const base::uo_comctl_datetime*>(before); first && !first->caption().isEmpty()) {
        QString last = first->caption();
        if (last.endsWith(QChar(0x4ECE)))   // "从"
            last.chop(1);
        date->setCaption(last + QChar(0x5230));   // "到"
    }
}

int w_base_template_basic_list::wf_place_conditions(int dy, int right, int rowStep)
{
    int designedEnd = 0;
    for (const Condition& k : m_conditions)
        designedEnd = std::max(designedEnd, k.place.x() + k.place.width());
    if (designedEnd <= right || m_conditions.empty()) {
        for (const Condition& k : m_conditions)
            k.control->Move(k.place.x(), k.place.y() + dy);
        return 1;
    }
    const auto starts = [](const rt::Control* c) {
        return qobject_cast<const rt::StaticText*>(c) || qobject_cast<const rt::CommandButton*>(c);
    };
    const int start = m_conditions.front().place.x();
    int rows = 1, x = start, prevEnd = start;
    std::size_t i = 0;
    while (i < m_conditions.size()) {
        std::size_t j = i + 1;
        while (j < m_conditions.size() && !starts(m_conditions[j].control))
            ++j;
        const int left = m_conditions[i].place.x();
        int end = left;
        for (std::size_t k = i; k < j; ++k)
            end = std::max(end, m_conditions[k].place.x() + m_conditions[k].place.width());
        int gap = i == 0 ? 0 : std::max(0, left - prevEnd);
        if (i > 0 && x + gap + (end - left) > right) {
            ++rows;
            x = start;
            gap = 0;
        }
        const int moveX = x + gap - left, moveY = dy + (rows - 1) * rowStep;
        for (std::size_t k = i; k < j; ++k)
            m_conditions[k].control->Move(m_conditions[k].place.x() + moveX, m_conditions[k].place.y() + moveY);
        x += gap + (end - left);
        prevEnd = end;
        i = j;
    }
    return rows;
}

bool w_base_template_basic_list::wf_update_report(bool resetFlags)
{
    const bool was = m_updating;
    m_updating = true;
    const bool stored = dw_report->Update(true, resetFlags) == 1;
    m_updating = was;
    return stored;
}

int w_base_template_basic_list::wf_save_report()
{
    if (dw_report->AcceptText() != 1)
        return -1;
    if (dw_report->ModifiedCount() + dw_report->DeletedCount() == 0)
        return 0;
    if (wf_update_report() && rt::sqlca.Commit() == 0)
        return 1;
    // What the database refused, in the clerk's words; else the grid's own reason.
    const QString why = rt::sql::lastFailure(rt::sqlca) != rt::sql::Failure::None
                            ? rt::sql::saveFailedText(rt::sqlca)
                            : dw_report->store().lastDbError().text;
    rt::sqlca.Rollback();
    rt::MessageBox(QStringLiteral("错误"), QStringLiteral("数据保存失败\n") + why, rt::Icon::StopSign);
    return -1;
}

void w_base_template_basic_list::wf_add_tool(const QString& bmp, const QString& caption, const QString& event,
                                             QKeyCombination keys, bool own)
{
    dw_toolbar->of_addkeyed(bmp, caption, event, keys, own);
}

void w_base_template_basic_list::wf_list_toolbar(const QString& modifyEvent, const QString& deleteEvent,
                                                 const QString& addCaption, const QString& closeCaption,
                                                 const QString& extraCaption, const QString& extraEvent)
{
    // Every item is at a key as well, from anywhere in the list: 新增, 修改
    // and 删除 at Ctrl+N, Ctrl+M and Ctrl+D (and the grid's Insert, Return
    // and Delete), Esc for closing, a Ctrl key or F5 for the others.
    dw_toolbar->of_setbkbmp(QStringLiteral("res\\back1.bmp"));
    const QString add = addCaption.isEmpty() ? QStringLiteral("新增") : addCaption;
    wf_add_tool(QStringLiteral("pics\\wtb_edit.bmp"), add, QStringLiteral("ue_add"), QKeyCombination(Qt::Key_Insert), false);
    wf_add_tool(QStringLiteral("pics\\modify.bmp"), QStringLiteral("修改"), modifyEvent, QKeyCombination(Qt::Key_Return), false);
    if (!extraEvent.isEmpty())
        wf_add_tool(QStringLiteral("pics\\wtb_edit.bmp"), extraCaption, extraEvent, Qt::CTRL | Qt::Key_T, true);
    wf_add_tool(QStringLiteral("pics\\wtb_del.bmp"), QStringLiteral("删除"), deleteEvent, QKeyCombination(Qt::Key_Delete), false);
    dw_toolbar->of_add();
    wf_add_tool(QStringLiteral("pics\\wtb_find.bmp"), QStringLiteral("检索"), QStringLiteral("ue_query"), Qt::CTRL | Qt::Key_F, true);
    wf_add_tool(QStringLiteral("pics\\wtb_refresh.bmp"), QStringLiteral("刷新"), QStringLiteral("ue_reset"), QKeyCombination(Qt::Key_F5), true);
    dw_toolbar->of_add();
    wf_add_tool(QStringLiteral("pics\\wtb_print.bmp"), QStringLiteral("打印"), QStringLiteral("ue_print"), Qt::CTRL | Qt::Key_P, true);
    wf_add_tool(QStringLiteral("pics\\export.bmp"), QStringLiteral("导出"), QStringLiteral("ue_daochu"), Qt::CTRL | Qt::Key_E, true);
    dw_toolbar->of_add();
    const QString close = closeCaption.isEmpty() ? QStringLiteral("关闭") : closeCaption;
    wf_add_tool(QStringLiteral("pics\\wtb_close.bmp"), close, QStringLiteral("ue_close"), QKeyCombination(Qt::Key_Escape), false);
    dw_toolbar->igo_event = this;
}

void w_base_template_basic_list::wf_query_toolbar()
{
    // The items are at the register lists' keys for them (排序 at Ctrl+O),
    // named in their tips, since the toolbar takes no focus; Esc closes.
    dw_toolbar->of_setbkbmp(QStringLiteral("res\\back1.bmp"));
    wf_add_tool(QStringLiteral("pics\\wtb_preview.bmp"), QStringLiteral("检索"), QStringLiteral("ue_query"), Qt::CTRL | Qt::Key_F, true);
    wf_add_tool(QStringLiteral("pics\\wtb_refresh.bmp"), QStringLiteral("刷新"), QStringLiteral("ue_reset"), QKeyCombination(Qt::Key_F5), true);
    wf_add_tool(QStringLiteral("pics\\wtb_add.bmp"), QStringLiteral("排序"), QStringLiteral("ue_sort"), kSortKeys, true);
    dw_toolbar->of_add();
    wf_add_tool(QStringLiteral("pics\\wtb_print.bmp"), QStringLiteral("打印"), QStringLiteral("ue_print"), Qt::CTRL | Qt::Key_P, true);
    wf_add_tool(QStringLiteral("pics\\export.bmp"), QStringLiteral("导出"), QStringLiteral("ue_daochu"), Qt::CTRL | Qt::Key_E, true);
    dw_toolbar->of_add();
    wf_add_tool(QStringLiteral("pics\\wtb_close.bmp"), QStringLiteral("关闭"), QStringLiteral("ue_close"), QKeyCombination(Qt::Key_Escape), false);
    dw_toolbar->igo_event = this;
}

int w_base_template_basic_list::wf_export_workbook(const QString& extension, const QString& filter)
{
    if (dw_report->RowCount() <= 0)
        return 0;
    QString path, name;
    if (base::GetFileSaveName(QStringLiteral("选择保存文件"), path, name, extension, filter) != 1)
        return 0;
    // The workbook goes where the clerk chose, under the full path; it is
    // a .xlsx workbook, so a name given with the old extension is saved as
    // .xlsx, as the export dialog saves it, and a workbook already stored
    // under that name (the dialog asked of the other one) is replaced only
    // when the clerk says so.
    const QString chosen = path;
    path = base::xlsxPathFor(path);
    if (path != chosen && QFileInfo::exists(path) &&
        rt::MessageBox(QStringLiteral("提示!"), QStringLiteral("保存文件已存在，是否覆盖存在文件!"), rt::Icon::Question,
                       rt::Buttons::YesNo, 1) != 1)
        return 0;
    QString why;
    if (base::uf_save_dw_as_excel(*dw_report, path, &why) == 1) {
        rt::MessageBox(QStringLiteral("提示!"), QStringLiteral("导出成功在") + path + QStringLiteral("目录下!"),
                       rt::Icon::Information);
        return 1;
    }
    rt::MessageBox(QStringLiteral("提示!"), QStringLiteral("导出失败!") + (why.isEmpty() ? QString() : QStringLiteral("\r\n") + why),
                   rt::Icon::StopSign);
    return -1;
}

void w_base_template_basic_list::wf_list_events()
{
    on(QStringLiteral("ue_query"), [this] { wf_open_filter(); });
    on(QStringLiteral("ue_reset"), [this] {
        m_clerkFilter = false;
        dw_report->SetFilter(QString());
        dw_report->Filter();
        dw_report->GroupCalc();
    });
    on(QStringLiteral("ue_print"), [this] {
        rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(static_cast<rt::PowerObject*>(dw_report)), this);
    });
}

int w_base_template_basic_list::wf_delete_row(long row, const std::function<void()>& reread,
                                              const std::function<bool()>& alongside)
{
    // The grid's flags are reset only once the delete is committed: until
    // then the row waits among the deleted ones, to be put back.
    const long deletedBefore = dw_report->DeletedCount();
    const bool taken = dw_report->DeleteRow(row) == 1;
    if (taken && wf_update_report(false) && (!alongside || alongside()) && rt::sqlca.Commit() == 0) {
        dw_report->ResetUpdate();
        if (reread)
            reread();
        return 1;
    }
    // What the database refused, in the clerk's words; else the grid's own reason.
    const QString why = rt::sql::lastFailure(rt::sqlca) != rt::sql::Failure::None
                            ? rt::sql::writeFailedText(rt::sqlca)
                            : dw_report->store().lastDbError().text;
    rt::sqlca.Rollback();
    // The delete was undone, so the rows the grid showed are still the ones
    // stored: the row goes back where it stood, unchanged, and the grid is
    // not read again (a read now may fail as the delete did, and would show
    // an empty list).
    if (taken && dw_report->DeletedCount() > deletedBefore) {
        auto& rows = dw_report->store();
        rows.RowsMove(rows.DeletedCount(), rows.DeletedCount(), rt::dw::Buffer::Delete, rows, row, rt::dw::Buffer::Primary);
    }
    if (row >= 1 && row <= dw_report->RowCount()) {
        dw_report->SetRow(row);
        dw_report->ScrollToRow(row);
    }
    rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
    return -1;
}

bool w_base_template_basic_list::wf_check_right(const QString& action, const QString& form) const
{
    if (gs_operid.isEmpty())
        return true;
    return gf_check_right(form.isEmpty() ? className() : form, action);
}

QString w_base_template_basic_list::wf_form_action(const QString& event)
{
    if (event == QLatin1String("ADD"))
        return QStringLiteral("新增");
    if (event == QLatin1String("MOD"))
        return QStringLiteral("修改");
    return QStringLiteral("打开");
}

} // namespace base
