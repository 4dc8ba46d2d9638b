// The sort dialog with column lists, w_set_dwsort.
#include "base/filter/w_set_dwsort.h"

#include "base/filter/filter_rules.h"
#include "base/filter/w_set_dwfilter.h"
#include "filter_internal.h"

#include "runtime/dw/expr.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace base {

namespace {

// A negative tab value keeps the control's own tab order. A 0 is passed on, which in the
// DataWindow world takes a control out of the tab sequence.
template <class T> T* place(rt::Window* w, const QString& name, const QString& text, int x, int y, int width,
                            int height, int tab = -1)
{
    auto* c = new T(w, name);
    c->setText(text);
    c->Move(x, y);
    c->Resize(width, height);
    c->setFont(QStringLiteral("宋体"), -9, 400);
    if (tab >= 0)
        c->setTabOrder(tab);
    return c;
}

rt::dw::DataWindow* placeList(rt::Window* w, const QString& name, const QString& object, int x, int y, int width,
                              int height, int tab)
{
    auto* dw = new rt::dw::DataWindow(w, name);
    dw->Move(x, y);
    dw->Resize(width, height);
    dw->setVScrollBar(true);
    dw->setTabOrder(tab);
    dw->DataObject(object);
    return dw;
}

} // namespace

w_set_dwsort::w_set_dwsort() : w_popup(QStringLiteral("w_set_dwsort"))
{
    ensureFilterDefinitions();
    setWindowType(rt::WindowType::Response);
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    setTitle(QStringLiteral("过滤条件设置"));
    Resize(2295, 1804);

    st_1 = place<rt::StaticText>(this, QStringLiteral("st_1"),
                                 QStringLiteral("注：列名特殊说明为编码的，则显示为名称，实际过滤则为编码。"), 50, 60, 1605,
                                 48, 0);
    st_1->setTextColor(128 + 128 * 65536);
    st_1->setBackColor(67108864);
    gb_1 = place<rt::GroupBox>(this, QStringLiteral("gb_1"), QStringLiteral("可供选择的列"), 32, 208, 823, 1312, 0);
    dw_all = placeList(this, QStringLiteral("dw_all"), QStringLiteral("d_dwsort_all"), 55, 264, 773, 1232, 10);
    cb_1 = place<u_command>(this, QStringLiteral("cb_1"), QStringLiteral(">"), 859, 428, 178, 84, 30);
    cb_2 = place<u_command>(this, QStringLiteral("cb_2"), QStringLiteral("<"), 859, 564, 178, 84, 40);
    gb_2 = place<rt::GroupBox>(this, QStringLiteral("gb_2"), QStringLiteral("组合条件"), 1061, 192, 1134, 1312, 0);
    dw_sel = placeList(this, QStringLiteral("dw_sel"), QStringLiteral("d_dwsort_sel"), 1097, 256, 1024, 1216, 20);
    cb_sure = place<u_command>(this, QStringLiteral("cb_sure"), QStringLiteral("确定(&O)"), 1353, 1568, 302, 100, 50);
    cb_esc = place<u_command>(this, QStringLiteral("cb_esc"), QStringLiteral("取消(Esc)"), 1719, 1568, 302, 100, 60);

    // The opening work sits in ue_postopen and is triggered from open, so the controls and
    // handlers made in this constructor exist before any list is filled.
    on(QStringLiteral("open"), [this] { TriggerEvent(QStringLiteral("ue_postopen")); });
    declare(QStringLiteral("ue_postopen"));
    on(QStringLiteral("ue_postopen"), [this] { ue_postopen(); });

    dw_all->on(QStringLiteral("clicked"), [this](rt::Event& e) { toggle(*dw_all, e.argLong(2)); });
    dw_sel->on(QStringLiteral("clicked"), [this](rt::Event& e) { toggle(*dw_sel, e.argLong(2)); });
    // The clicked object goes to headerSort first, then the row to chooseRow. A double-click
    // outside the rows passes a row below 1, which chooseRow ignores.
    dw_all->on(QStringLiteral("doubleclicked"), [this](rt::Event& e) {
        if (const auto* dwo = e.argIf<rt::dw::DwObject>(3))
            filter::headerSort(*dw_all, *dwo);
        chooseRow(e.argLong(2));
    });
    dw_sel->on(QStringLiteral("doubleclicked"), [this](rt::Event& e) { giveBackRow(e.argLong(2)); });
    // The lists at the keys: the current column shows a focus frame, the
    // arrows move it, Shift with an arrow selects on, Space selects or
    // deselects it in the available list (in the chosen list it ticks or
    // clears 降序), and Return moves it to the other list, as a double-click
    // does; Right in the available list is ">", Left in the chosen one "<".
    for (rt::dw::DataWindow* list : {dw_all, dw_sel}) {
        list->SetRowFocusIndicator(rt::dw::RowIndicator::FocusRect);
        list->setTabLeavesRow(true);   // Tab goes on to the next control, not down the list
        list->declare(QStringLiteral("ue_key"));
        list->setKeyDownEvent(QStringLiteral("ue_key"));
        list->on(QStringLiteral("ue_key"), [this, list](rt::Event& e) { return listKey(*list, e.argLong(0), e.argLong(1)); });
        list->on(QStringLiteral("getfocus"), [this, list] { keepCurrent(*list); });
        list->on(QStringLiteral("rowfocuschanged"), [list](rt::Event& e) {
            if (e.argLong(0) >= 1)
                list->ScrollToRow(e.argLong(0));
        });
    }
    cb_1->on(QStringLiteral("clicked"), [this] { choose(); });
    cb_2->on(QStringLiteral("clicked"), [this] { giveBack(); });
    cb_sure->on(QStringLiteral("clicked"), [this] { confirm(); });
    cb_esc->on(QStringLiteral("clicked"), [this] { rt::Close(this); });
}

// Fills dw_all with the columns that can be sorted by, then moves those in the grid's present sort
// order to dw_sel, so the dialog opens showing what is in force. Without a target or without rows
// it closes after a message.
void w_set_dwsort::ue_postopen()
{
    idw_target = rt::message().object<rt::dw::DataWindow>();
    if (!idw_target) {
        rt::MessageBox(QStringLiteral("系统错误"), QStringLiteral("参数传递错误!"), rt::Icon::StopSign);
        rt::Close(this);
        return;
    }
    if (idw_target->RowCount() <= 0) {
        rt::MessageBox(QStringLiteral("提示信息"), QStringLiteral("这个表格没有数据，不能进行排序!"),
                       rt::Icon::Information);
        rt::Close(this);
        return;
    }
    QString current = idw_target->Describe(QStringLiteral("Datawindow.Table.Sort")).trimmed();
    if (current == QLatin1String("?") || current == QLatin1String("!"))
        current.clear();   // the engine's answer for no criteria

    auto add = [this](const QString& header, const QString& name) {
        const long r = dw_all->InsertRow(0);
        // The row number is kept in "ord" as the column's original place. It travels with the row
        // when it moves between the lists.
        dw_all->SetItem(r, QStringLiteral("ord"), rt::Value(r));
        dw_all->SetItem(r, QStringLiteral("coltext"), rt::Value(header));
        // Names are stored in upper case because the search for the present sort keys below also
        // uses upper case.
        dw_all->SetItem(r, QStringLiteral("colname"), rt::Value(name.toUpper()));
        dw_all->SetItem(r, QStringLiteral("sort"), rt::Value(QStringLiteral("D")));
    };
    const int count = idw_target->Describe(QStringLiteral("DataWindow.Column.Count")).toInt();
    for (int n = 1; n <= count; ++n) {
        // Only columns in the detail band are offered. Those placed in other bands, such as
        // headers or footers, are left out.
        if (idw_target->Describe(QStringLiteral("#%1.Band").arg(n)).toLower() != QLatin1String("detail"))
            continue;
        const QString name = idw_target->Describe(QStringLiteral("#%1.name").arg(n));
        const QString header = filter::columnHeader(*idw_target, name);
        if (filter::qualifiesAsHeader(header, false))
            add(header, name);
    }
    const QString objects = idw_target->Describe(QStringLiteral("DataWindow.Objects")).trimmed().toUpper();
    if (!objects.isEmpty()) {
        for (const QString& object : objects.split(QLatin1Char('\t'))) {
            if (idw_target->Describe(object + QStringLiteral(".Type")).toUpper() != QLatin1String("COMPUTE"))
                continue;
            const QString header = idw_target->Describe(object + QStringLiteral("_t.text"));
            if (!filter::qualifiesAsHeader(header))
                continue;
            add(header, idw_target->Describe(object + QStringLiteral(".name")));
        }
    }

    // This runs before the early return, so the available list has a current row for the keys even
    // if the grid has no sort order yet.
    keepCurrent(*dw_all);
    if (current.isEmpty() || dw_all->RowCount() < 1)
        return;
    // Each key is a name, a space and a direction letter. For "dept D, name A" the first key has 6
    // characters: the last one gives "D", and the first 4 give "DEPT". Keys that match no offered
    // column are skipped, and the order of the rest in dw_sel is their sort priority.
    for (const QString& raw : (current + QLatin1Char(',')).split(QLatin1Char(','))) {
        const QString key = raw.trimmed();
        if (key.isEmpty())
            continue;
        const QString direction = key.right(1).toUpper();
        const QString name = key.size() > 2 ? key.left(key.size() - 2).trimmed().toUpper() : QString();
        const long found = dw_all->Find(QStringLiteral("colname=") + rt::dw::quoteString(name), 1, dw_all->RowCount());
        if (found < 1)
            continue;
        moveRow(*dw_all, found, *dw_sel);
        // moveRow appends, so the row just moved is the last one in dw_sel. The direction from the
        // grid replaces the "D" each column starts with.
        dw_sel->SetItem(dw_sel->RowCount(), QStringLiteral("sort"), rt::Value(direction));
    }
}

// The row is moved rather than copied, so a column stands in exactly one list. It lands at the end
// of the other list; callers that move it back to dw_all sort that list afterwards.
void w_set_dwsort::moveRow(rt::dw::DataWindow& from, long row, rt::dw::DataWindow& to)
{
    // Deselected before the move, while the row number still refers to it. Afterwards that number
    // belongs to the next row.
    from.SelectRow(row, false);
    from.store().RowsMove(row, row, rt::dw::Buffer::Primary, to.store(), to.RowCount() + 1, rt::dw::Buffer::Primary);
    keepCurrent(from);
    keepCurrent(to);
}

// Keeps the current row within the list after rows come and go. With 3 rows left, a current row of
// 4 becomes 3, and a current row of 0 becomes 1. An empty list is left alone.
void w_set_dwsort::keepCurrent(rt::dw::DataWindow& list)
{
    const long count = list.RowCount();
    if (count < 1)
        return;
    const long row = list.GetRow();
    if (row < 1 || row > count)
        list.SetRow(row < 1 ? 1 : count);
    // In the chosen list the keys stand on the 降序 box, which Space ticks.
    if (&list == dw_sel && list.GetColumn() < 1)
        list.SetColumn(QStringLiteral("sort"));
}

// Returns 1 when the key was used here and 0 to leave it to the list's normal handling.
// Combinations with Ctrl, and keys pressed without a valid current row, are left alone.
long w_set_dwsort::listKey(rt::dw::DataWindow& list, long key, long flags)
{
    const long row = list.GetRow();
    if (row < 1 || row > list.RowCount())
        return 0;
    const bool shift = flags & rt::KeyFlagShift;
    if (flags & rt::KeyFlagCtrl)
        return 0;
    switch (key) {
    case rt::Key::Enter:
        if (shift)
            return 0;
        moveCurrent(list);
        return 1;
    case rt::Key::Space:
        // In the chosen list Space has to pass through, because there it works the check box of
        // the current row.
        if (shift || &list != dw_all)
            return 0;
        toggle(list, row);
        return 1;
    case rt::Key::Up:
    case rt::Key::Down: {
        if (!shift)
            return 0;
        // The row being left is selected too, so Shift with Down from row 2 selects rows 2 and 3.
        // At either end there is no row to go to: only the current one is selected, and the key
        // still counts as used.
        const long to = key == rt::Key::Up ? row - 1 : row + 1;
        list.SelectRow(row, true);
        if (to >= 1 && to <= list.RowCount() && list.SetRow(to) == 1)
            list.SelectRow(to, true);
        return 1;
    }
    case rt::Key::Right:
    case rt::Key::Left:
        // The two comparisons must agree: Right belongs to dw_all and Left to dw_sel. Left in
        // dw_all compares false with true, so it is not handled here.
        if (shift || (key == rt::Key::Right) != (&list == dw_all))
            return 0;
        if (&list == dw_all)
            choose();
        else
            giveBack();
        return 1;
    default:
        return 0;
    }
}

// Moves the current row whether or not it is selected. This serves Return, and also the two
// buttons when nothing is selected.
void w_set_dwsort::moveCurrent(rt::dw::DataWindow& list)
{
    const long row = list.GetRow();
    if (row < 1 || row > list.RowCount())
        return;
    if (&list == dw_all) {
        moveRow(*dw_all, row, *dw_sel);
    } else {
        moveRow(*dw_sel, row, *dw_all);
        dw_all->Sort();
    }
}

bool w_set_dwsort::anySelected(const rt::dw::DataWindow& list)
{
    for (long r = 1; r <= list.RowCount(); ++r)
        if (list.IsSelected(r))
            return true;
    return false;
}

// Clicks above or below the rows arrive with a number outside the list and change nothing.
void w_set_dwsort::toggle(rt::dw::DataWindow& list, long row)
{
    if (row < 1 || row > list.RowCount())
        return;
    list.SelectRow(row, !list.IsSelected(row));
}

void w_set_dwsort::choose()
{
    // Nothing selected: the column the keys stand on.
    if (!anySelected(*dw_all)) {
        moveCurrent(*dw_all);
        return;
    }
    // The counter advances only past rows that stay. If rows 2 and 3 are selected, moving row 2
    // brings the old row 3 to position 2, where the next pass finds it. The loop ends because
    // every pass either shortens the list or moves on.
    for (long r = 1; r <= dw_all->RowCount();) {
        if (dw_all->IsSelected(r))
            moveRow(*dw_all, r, *dw_sel);
        else
            ++r;
    }
}

// Unlike moveCurrent, this requires the row to be selected at the moment of the double-click.
void w_set_dwsort::chooseRow(long row)
{
    if (row >= 1 && row <= dw_all->RowCount() && dw_all->IsSelected(row))
        moveRow(*dw_all, row, *dw_sel);
}

void w_set_dwsort::giveBack()
{
    if (!anySelected(*dw_sel)) {
        moveCurrent(*dw_sel);
        return;
    }
    for (long r = 1; r <= dw_sel->RowCount();) {
        if (dw_sel->IsSelected(r)) {
            moveRow(*dw_sel, r, *dw_all);
            // The returned row was appended at the end of dw_all, so the list is sorted again to
            // bring it back into place.
            dw_all->Sort();
        } else {
            ++r;
        }
    }
}

void w_set_dwsort::giveBackRow(long row)
{
    if (row >= 1 && row <= dw_sel->RowCount() && dw_sel->IsSelected(row)) {
        moveRow(*dw_sel, row, *dw_all);
        dw_all->Sort();
    }
}

// Joins the chosen rows from top to bottom, so the first row is the main sort key. An empty
// direction counts as ascending: DEPT with "D" and NAME with no direction give "DEPT D,NAME A".
QString w_set_dwsort::sortText() const
{
    QStringList keys;
    for (long r = 1; r <= dw_sel->RowCount(); ++r) {
        QString direction = dw_sel->GetItemString(r, QStringLiteral("sort"));
        if (filter::isEmptyText(direction))
            direction = QStringLiteral("A");
        keys << dw_sel->GetItemString(r, QStringLiteral("colname")) + QLatin1Char(' ') + direction;
    }
    return keys.join(QLatin1Char(','));
}

void w_set_dwsort::confirm()
{
    // Commits a direction box still being edited, so that sortText reads its new state.
    dw_sel->AcceptText();
    if (dw_sel->RowCount() < 1) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("您没有选中任何排序的项目，不能进行报表排序!"),
                       rt::Icon::Exclamation);
        return;
    }
    // The grid may have been destroyed while the dialog was open. In that case the dialog just
    // closes, with no sort text.
    if (!rt::IsValid(idw_target.data())) {
        rt::Close(this);
        return;
    }
    const QString text = sortText();
    rt::dw::DataWindow& target = *idw_target;
    // Redrawing is off until the sort and the group calculation are finished, so the user doesn't
    // see the steps between. Each path from here on must reach the matching SetRedraw(true).
    target.SetRedraw(false);
    target.Modify(QStringLiteral("destroy sort_order"));
    target.Modify(QStringLiteral("destroy sort_order_t"));
    // Walks the group levels from 1 and sets the heights of their header and trailer bands to 0.
    // It stops at the first level whose trailer height is not a number, as for a level that
    // doesn't exist, or is already 0.
    for (int n = 1;; ++n) {
        bool isNumber = false;
        const int height = target.Describe(QStringLiteral("Datawindow.Trailer.%1.Height").arg(n)).toInt(&isNumber);
        if (!isNumber || height == 0)
            break;
        target.Modify(QStringLiteral("Datawindow.Header.%1.Height='0'").arg(n));
        target.Modify(QStringLiteral("Datawindow.Trailer.%1.Height='0'").arg(n));
    }
    // The order matters: SetSort only stores the criteria, Sort rearranges the rows, and GroupCalc
    // then works out the group breaks from the new row order.
    target.SetSort(text);
    target.Sort();
    target.GroupCalc();
    target.SetRedraw(true);
    // The caller receives the sort text that was applied, whereas cb_esc closes without a return
    // value.
    rt::CloseWithReturn(this, text);
}

} // namespace base
