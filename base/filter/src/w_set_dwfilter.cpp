// The filter builder w_set_dwfilter: window, column list, saved conditions,
// adding and deleting rows, OK and Cancel. The value list and the editing
// events of the condition grid are in filter_valuelist.cpp.
#include "base/filter/w_set_dwfilter.h"

#include "base/globals.h"
#include "filter_internal.h"

#include "runtime/dw/expr.h"
#include "runtime/dw/library.h"
#include "runtime/profile.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <QFile>
#include <QFileInfo>

namespace base {

namespace {

// Titles shared by the message boxes below: kInfo for notices about input and data, kSysError when
// the dialog was opened without a usable grid.
const QString kInfo = QStringLiteral("提示信息");
const QString kSysError = QStringLiteral("系统错误");

// T must take the parent window and a name in its constructor. The tab value also sets the order
// in which the keys visit the buttons.
template <class T> T* placeButton(rt::Window* w, const QString& name, const QString& text, int x, int y, int width,
                                  int height, int tab)
{
    auto* b = new T(w, name);
    b->setText(text);
    b->Move(x, y);
    b->Resize(width, height);
    b->setTabOrder(tab);
    return b;
}

} // namespace

// Both the filter and the sort constructors call this before they assign a DataObject by name,
// because those names are looked up in the folder added here. The static flag makes repeated calls
// return at once, so the folder is registered a single time however often the dialogs are opened.
// The flag has no lock of its own.
void ensureFilterDefinitions()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    rt::dw::DefinitionLibrary::instance().addFolder(QStringLiteral(":/base_filter/dw"));
}

w_set_dwfilter::w_set_dwfilter() : w_center(QStringLiteral("w_set_dwfilter"))
{
    ensureFilterDefinitions();
    Resize(2185, 1364);
    setTitle(QStringLiteral("设置查询条件"));

    uo_del = placeButton<u_button>(this, QStringLiteral("uo_del"), QStringLiteral("删除[&D]"), 942, 1092, 274, 100, 80);
    uo_add = placeButton<u_button>(this, QStringLiteral("uo_add"), QStringLiteral("增加[&A]"), 603, 1092, 274, 100, 70);
    cbx_save = new rt::CheckBox(this, QStringLiteral("cbx_save"));
    cbx_save->setText(QStringLiteral("保存查询条件"));
    cbx_save->Move(73, 1112);
    cbx_save->Resize(460, 60);
    cbx_save->setTabOrder(0);
    cbx_save->setFont(QStringLiteral("宋体"), -9, 400);
    cbx_save->setTextColor(8388608);
    cbx_save->setBackColor(67108864);
    // uob_add and uob_del stay hidden, yet they are wired to the same addRow and deleteRow as the
    // visible pair, so a clicked event sent to either one has the same effect.
    uob_add = placeButton<u_button>(this, QStringLiteral("uob_add"), QStringLiteral("none"), 645, 1092, 265, 100, 10);
    uob_add->setVisible(false);
    uob_del = placeButton<u_button>(this, QStringLiteral("uob_del"), QStringLiteral("none"), 974, 1092, 265, 100, 20);
    uob_del->setVisible(false);
    uob_ok = placeButton<u_button>(this, QStringLiteral("uob_ok"), QStringLiteral("确认[&O]"), 1417, 1092, 274, 100, 50);
    uob_cancel =
        placeButton<u_button>(this, QStringLiteral("uob_cancel"), QStringLiteral("取消[&X]"), 1801, 1092, 274, 100, 60);

    dw_set = new rt::dw::DataWindow(this, QStringLiteral("dw_set"));
    dw_set->Move(27, 32);
    dw_set->Resize(2103, 1004);
    dw_set->setTabOrder(30);
    dw_set->setHScrollBar(true);
    dw_set->setVScrollBar(true);
    dw_set->setLiveScroll(true);
    dw_set->DataObject(QStringLiteral("d_search_set"));

    dw_vallist = new rt::dw::DataWindow(this, QStringLiteral("dw_vallist"));
    dw_vallist->Move(1006, 280);
    dw_vallist->Resize(782, 728);
    dw_vallist->setTabOrder(40);
    dw_vallist->setHScrollBar(true);
    dw_vallist->setVScrollBar(true);
    dw_vallist->setBringToTop(true);
    dw_vallist->DataObject(QStringLiteral("d_search_set_value"));
    // The value list lies over the condition grid and starts hidden. Its visibility is also used
    // as state: rowfocuschanged copies entries only while the list is shown.
    dw_vallist->setVisible(false);
    filter::relayMouse(*dw_vallist);

    for (u_button* b : {uo_add, uob_add})
        b->on(QStringLiteral("clicked"), [this] { addRow(); });
    for (u_button* b : {uo_del, uob_del})
        b->on(QStringLiteral("clicked"), [this] { deleteRow(); });
    uob_ok->on(QStringLiteral("clicked"), [this] { ok(); });
    uob_cancel->on(QStringLiteral("clicked"), [this] { cancel(); });

    // Only a result of 1 is handed back to the grid. Anything else becomes nullopt, which leaves
    // the event without a return value from this handler.
    dw_set->on(QStringLiteral("buttonclicked"), [this](rt::Event& e) -> std::optional<long> {
        const long r = onButtonClicked(e.argLong(0));
        return r == 1 ? std::optional<long>(1) : std::nullopt;
    });
    dw_set->on(QStringLiteral("itemchanged"), [this](rt::Event& e) -> std::optional<long> {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        const long r = onItemChanged(e.argLong(0), dwo ? dwo->name : QString(), e.argString(2));
        return r == 1 ? std::optional<long>(1) : std::nullopt;
    });
    // By DataWindow convention, 1 from itemerror rejects the value without the standard message,
    // and 1 from dberror suppresses the database error box.
    dw_set->on(QStringLiteral("itemerror"), [] { return 1L; });
    dw_set->on(QStringLiteral("dberror"), [] { return 1L; });
    dw_set->on(QStringLiteral("getfocus"), [this] { hideValueList(); });

    dw_vallist->on(QStringLiteral("ue_mousemove"), [this](rt::Event& e) {
        const long row = e.argLong(2);
        if (row > 0)
            highlightListRow(row);
    });
    dw_vallist->on(QStringLiteral("ue_lbuttondown"), [this] {
        const long k = dw_vallist->GetRow();
        if (k >= 1 && k <= dw_vallist->RowCount())
            highlightListRow(k);
    });
    // The entry is taken first, while the list still has its current row. Then the list is hidden
    // and the focus goes back to the conditions.
    dw_vallist->on(QStringLiteral("ue_lbuttonup"), [this] {
        takeListEntry(dw_vallist->GetRow());
        hideValueList();
        dw_set->SetFocus();
    });
    // Moving through the open list with the arrows writes each entry into the condition at once.
    // The visibility test keeps row changes in the hidden list, such as those while it is being
    // filled, from overwriting a condition.
    dw_vallist->on(QStringLiteral("rowfocuschanged"), [this](rt::Event& e) {
        const long k = e.argLong(0);
        if (k > 0 && k <= dw_vallist->RowCount() && dw_vallist->visible()) {
            highlightListRow(k);
            takeListEntry(k);
        }
    });
    dw_vallist->on(QStringLiteral("losefocus"), [this] { hideValueList(); });

    declare(QStringLiteral("ue_triggeropen"));
    on(QStringLiteral("ue_postopen"), [this] { ue_postopen(); });
    on(QStringLiteral("ue_triggeropen"), [this] { ue_triggeropen(); });
}

// This shows the message and then closes the dialog with "N", the same answer as Cancel. Callers
// must return straight afterwards, since the rest of the opening steps rely on what was found to
// be absent.
void w_set_dwfilter::giveUp(const QString& title, const QString& text, rt::Icon icon)
{
    rt::MessageBox(title, text, icon);
    rt::CloseWithReturn(this, QStringLiteral("N"));
}

// The target grid arrives as the object in the runtime message. This step fills the column list
// behind the "col" field and then triggers ue_triggeropen, which prunes that list and therefore
// has to run second.
void w_set_dwfilter::ue_postopen()
{
    idw_target = rt::message().object<rt::dw::DataWindow>();
    if (!idw_target) {
        giveUp(kSysError, QStringLiteral("参数传递错误!"), rt::Icon::StopSign);
        return;
    }
    dw_set->Modify(QStringLiteral("Datawindow.Header.Color='12632256'"));

    const int count = idw_target->Describe(QStringLiteral("DataWindow.Column.Count")).toInt();
    if (count < 1) {
        giveUp(kSysError, QStringLiteral("目标数据窗口无可用的列!"), rt::Icon::StopSign);
        return;
    }
    rt::dw::DataStore* list = dw_set->GetChild(QStringLiteral("col"));
    // InsertRow(0) appends, so the list keeps the order in which columns are added. If "col" has
    // no child list, the call does nothing and the dialog still opens.
    auto add = [list](const QString& name, const QString& header) {
        if (!list)
            return;
        const long r = list->InsertRow(0);
        list->SetItem(r, QStringLiteral("colname"), rt::Value(name));
        list->SetItem(r, QStringLiteral("coltext"), rt::Value(header));
    };
    for (int n = 1; n <= count; ++n) {
        const QString name = idw_target->Describe(QStringLiteral("#%1.name").arg(n));
        const QString header = filter::columnHeader(*idw_target, name);
        if (filter::qualifiesAsHeader(header))
            add(name, header);
    }
    // Computed fields are not part of the numbered columns, so they are found among all objects of
    // the grid. The header comes from the text object named after the field: for TOTAL it is the
    // text of TOTAL_t. The names added here are upper case, unlike the column names above, which
    // stay as Describe returns them.
    const QString objects = idw_target->Describe(QStringLiteral("DataWindow.Objects")).trimmed().toUpper();
    if (!objects.isEmpty()) {
        for (const QString& name : objects.split(QLatin1Char('\t'))) {
            if (idw_target->Describe(name + QStringLiteral(".Type")).toUpper() != QLatin1String("COMPUTE"))
                continue;
            const QString header = idw_target->Describe(name + QStringLiteral("_t.text"));
            if (filter::qualifiesAsHeader(header))
                add(name, header);
        }
    }
    TriggerEvent(QStringLiteral("ue_triggeropen"));
}

void w_set_dwfilter::ue_triggeropen()
{
    setTitle(QStringLiteral("自定义查询过滤条件"));
    // The key must be set before wf_getdwstring runs, because both reading and saving use it to
    // find the entry in the profile file.
    is_key = QStringLiteral("FilterString");
    // Filtered rows count as data, since an earlier filter may have hidden everything. With 0
    // visible and 12 filtered rows the sum is 12 and the dialog goes on.
    if (idw_target->RowCount() + idw_target->FilteredCount() < 1) {
        giveUp(kInfo, QStringLiteral("没有任何数据用于过滤!"), rt::Icon::Information);
        return;
    }
    if (rt::dw::DataStore* list = dw_set->GetChild(QStringLiteral("col"))) {
        // Rows are deleted from the bottom up, so a deletion only shifts rows that were already
        // tested. Going upwards from 1, deleting row 3 would move row 4 into its place and skip
        // it.
        for (long r = list->RowCount(); r >= 1; --r)
            if (filter::isExcludedColumn(list->GetItemString(r, QStringLiteral("colname"))))
                list->DeleteRow(r);
    }
    // The null tests stay out of the operator list.
    const QString values = dw_set->Describe(QStringLiteral("oper.values"));
    // The leading slash is the separator before the first null test, so it goes as well and no
    // empty entry remains. For example, "等于\t=/为空\tIS NULL/非空\tIS NOT NULL" becomes "等于\t=". The
    // two entries must stand side by side in exactly this form, otherwise the list stays
    // unchanged.
    const QString nullTests = QStringLiteral("/为空\tIS NULL/非空\tIS NOT NULL");
    const qsizetype at = values.indexOf(nullTests);
    if (at >= 0) {
        QString shorter = values;
        shorter.remove(at, nullTests.size());
        dw_set->Modify(QStringLiteral("oper.values='") + filter::modifyText(shorter) + QLatin1Char('\''));
    }
    // Without saved conditions the grid would be empty, so one blank condition is added to type
    // into.
    if (wf_getdwstring() != 1)
        addRow();
    // The keys start in the first condition's 查询内容, where F4 drops the
    // columns, not on a button.
    if (dw_set->RowCount() >= 1) {
        dw_set->SetRow(1);
        dw_set->SetColumn(QStringLiteral("col"));
    }
    dw_set->SetFocus();
}

// ---- saved conditions -------------------------------------------------------------

int w_set_dwfilter::wf_getdwstring()
{
    if (!idw_target || gs_searchfile.isEmpty())
        return -1;
    const QString saved =
        rt::ProfileString(gs_searchfile, idw_target->DataObject(), is_key, QStringLiteral(""));
    if (filter::isEmptyText(saved))
        return -1;
    const std::vector<filter::Condition> rows = filter::decodeConditions(saved);
    for (const filter::Condition& c : rows) {
        const long r = dw_set->InsertRow(0);
        // The pointers refer to members of c and are used only within this pass of the loop. The
        // eight names match those in readRow; a field added to one must be added to the other, or
        // it is lost between saving and loading.
        const std::pair<const char*, const QString*> fields[] = {
            {"col", &c.col},     {"oper", &c.oper},   {"text", &c.text},       {"logic", &c.logic},
            {"type", &c.type},   {"value", &c.value}, {"coltype", &c.coltype}, {"dbname", &c.dbname},
        };
        for (const auto& [column, v] : fields)
            dw_set->SetItem(r, QString::fromLatin1(column), rt::Value(*v));
    }
    return rows.empty() ? -1 : 1;
}

// Stores the encoded conditions under the same file, section and key that wf_getdwstring reads.
// The caller treats any result other than 1 as a failed save.
int w_set_dwfilter::wf_setdwstring(const QString& as_str)
{
    if (!idw_target || gs_searchfile.isEmpty())
        return -1;
    const QString path = rt::profilePath(gs_searchfile);
    // The existence test matters because opening with WriteOnly truncates: an existing file also
    // holds the entries of other grids. If the file can't be created, the result is left to
    // SetProfileString.
    if (!QFileInfo::exists(path)) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
    return rt::SetProfileString(gs_searchfile, idw_target->DataObject(), is_key, as_str);
}

// ---- rows -----------------------------------------------------------------------

void w_set_dwfilter::addRow()
{
    const long r = dw_set->InsertRow(0);
    if (dw_vallist->visible())
        hideValueList();
    if (r < 1)
        return;
    dw_set->ScrollToRow(r);
    dw_set->SetColumn(QStringLiteral("col"));
    dw_set->SetItem(r, QStringLiteral("oper"), rt::Value(QStringLiteral("=")));
    // A new row needs a link from the one before it. Adding row 2 sets the logic of row 1 to
    // "AND", but an "OR" already chosen there is kept.
    if (r >= 2 && filter::isEmptyText(dw_set->GetItemString(r - 1, QStringLiteral("logic"))))
        dw_set->SetItem(r - 1, QStringLiteral("logic"), rt::Value(QStringLiteral("AND")));
}

void w_set_dwfilter::deleteRow()
{
    const long cur = dw_set->GetRow();
    if (cur >= 1)
        dw_set->DeleteRow(cur);
    if (dw_vallist->visible())
        hideValueList();
    // The last condition has nothing to join to. After row 2 of 2 is deleted, row 1 still carries
    // its "AND", so the logic of the new last row is cleared.
    const long n = dw_set->RowCount();
    if (n >= 1)
        dw_set->SetItem(n, QStringLiteral("logic"), rt::Value(QStringLiteral("")));
}

// Rows count from 1, and the caller must pass an existing one. It reads stored values, so text
// still being edited is absent until AcceptText has run.
filter::Condition w_set_dwfilter::readRow(long row) const
{
    filter::Condition c;
    c.col = dw_set->GetItemString(row, QStringLiteral("col"));
    c.oper = dw_set->GetItemString(row, QStringLiteral("oper"));
    c.text = dw_set->GetItemString(row, QStringLiteral("text"));
    c.logic = dw_set->GetItemString(row, QStringLiteral("logic"));
    c.type = dw_set->GetItemString(row, QStringLiteral("type"));
    c.value = dw_set->GetItemString(row, QStringLiteral("value"));
    c.coltype = dw_set->GetItemString(row, QStringLiteral("coltype"));
    c.dbname = dw_set->GetItemString(row, QStringLiteral("dbname"));
    return c;
}

std::vector<filter::Condition> w_set_dwfilter::conditions() const
{
    std::vector<filter::Condition> out;
    for (long r = 1; r <= dw_set->RowCount(); ++r)
        out.push_back(readRow(r));
    return out;
}

// Looks in the pruned list behind "col", so a saved condition on a column removed by
// ue_triggeropen counts as unknown. Case is ignored because computed fields were added in upper
// case.
bool w_set_dwfilter::knownColumn(const QString& name) const
{
    rt::dw::DataStore* list = dw_set->GetChild(QStringLiteral("col"));
    if (!list)
        return false;
    for (long r = 1; r <= list->RowCount(); ++r)
        if (list->GetItemString(r, QStringLiteral("colname")).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

filter::TypeClass w_set_dwfilter::classOf(const filter::Condition& c) const
{
    QString full;
    // Only for a stored type of "time" is the grid asked for the column's full type. In other
    // cases typeClassOf receives an empty second argument.
    if (idw_target && c.coltype.trimmed().toLower() == QLatin1String("time"))
        full = idw_target->Describe(c.col + QStringLiteral(".coltype"));
    return filter::typeClassOf(c.coltype, full);
}

// ---- OK and Cancel ------------------------------------------------------------------

void w_set_dwfilter::ok()
{
    const long n = dw_set->RowCount();
    if (n >= 1)
        dw_set->SetItem(n, QStringLiteral("logic"), rt::Value(QStringLiteral("")));
    // Commits the cell still being edited. Without it readRow would see the value from before the
    // last keystrokes.
    dw_set->AcceptText();

    QString expression;
    std::vector<filter::Condition> rows;
    for (long r = 1; r <= n; ++r) {
        filter::Condition c = readRow(r);
        const filter::TypeClass cls = classOf(c);
        bool cleared = false;
        const auto f = filter::checkCondition(c, int(r), int(n), cls, knownColumn(c.col), &cleared);
        // The check can ask for the entered value to be dropped. Both the shown text and the
        // stored value are emptied, so the two can't disagree.
        if (cleared) {
            dw_set->SetItem(r, QStringLiteral("text"), rt::Value(QStringLiteral("")));
            dw_set->SetItem(r, QStringLiteral("value"), rt::Value(QStringLiteral("")));
        }
        if (f) {
            rt::MessageBox(kInfo, f->text, rt::Icon::Exclamation);
            dw_set->SetFocus();
            dw_set->SetRow(r);
            dw_set->SetColumn(f->column);
            return;
        }
        expression += filter::conditionText(c, cls);
        rows.push_back(c);
    }
    if (!rt::IsValid(idw_target.data())) {
        // The grid went with its window while the dialog was open.
        rt::CloseWithReturn(this, QStringLiteral("N"));
        return;
    }
    // A null string means the filter was accepted. Anything else, even an empty string, counts as
    // a failure and leaves the dialog open.
    const QString why = filter::applyFilter(*idw_target, expression);
    if (!why.isNull()) {
        rt::MessageBox(kInfo, QStringLiteral("过滤条件设置失败，请检查查询条件!") + why, rt::Icon::Exclamation);
        return;
    }
    m_lastFilter = expression;
    // Saving comes after the filter is in force, so only accepted conditions reach the file. A
    // failed save gives a message but the dialog still answers "Y", because the grid is already
    // filtered.
    if (cbx_save->checked() && wf_setdwstring(filter::encodeConditions(rows)) != 1)
        rt::MessageBox(kInfo, QStringLiteral("查询条件保存失败!"), rt::Icon::Exclamation);
    rt::CloseWithReturn(this, QStringLiteral("Y"));
}

void w_set_dwfilter::cancel() { rt::CloseWithReturn(this, QStringLiteral("N")); }

} // namespace base
