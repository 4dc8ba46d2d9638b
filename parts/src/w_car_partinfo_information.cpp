/*
 * Runs a window with a category tree on the left and a read-only parts list on the right, plus a
 * detail pane laid out at zero height that holds the record being deleted or saved. Toolbar
 * buttons and Ctrl keys raise the same window events. A tree selection stores its category in a
 * hidden edit, from which the list is read. Adding, changing and showing a part go through a card
 * window. ib_modify marks unsaved pane edits, which wf_judge checks before steps that would lose
 * them, and ib_rowfocuschanged holds back the list's row handler while it is false.
 */
#include "parts/w_car_partinfo_information.h"

#include "parts/partinfo_list.h"

#include "base/register/lists.h"
#include "base/register/s_open.h"
#include "base/register/w_base_template_basic_list.h"

#include "base/toolbar/u_toolbar.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/dw/expr.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/treeview.h"
#include "runtime/units.h"
#include "runtime/ui/hourglass.h"

#include <QCursor>
#include <QGuiApplication>

namespace parts {

namespace {
const QString kGrid = QStringLiteral("dw_car_partinfo_list");
const QString kPane = QStringLiteral("dw_car_partinfo_insert");
const QString kCard = QStringLiteral("w_car_partinfo_insert");
const QString kAll = QStringLiteral("%");
const QString kCode = QStringLiteral("配件编码");
const QString kMember = QStringLiteral("dw_car_member_info");
const QString kIsNew = QStringLiteral("isnew");

// The member items the list mirrors after a save, in the order they are copied.
constexpr const char16_t* kMemberItems[] = {u"vch_memberno",      u"vch_membername", u"ch_member_typeno", u"vch_linktel",
                                            u"ch_cardflag",       u"dt_limit",       u"num_limit",        u"vch_create_operid",
                                            u"dt_create",         u"ch_state"};

// Only the space character counts as blank; a tab is a value.
bool blank(const rt::Value& v)
{
    // Null counts as blank, like a text with nothing but spaces.
    if (v.isNull())
        return true;
    const QString t = v.toString();
    // The two ends close in on the text: "   " stops with b and e both at 3 and is blank, while "
    // a " stops at 1 and 2 and is not.
    qsizetype b = 0, e = t.size();
    while (b < e && t[b] == u' ')
        ++b;
    while (e > b && t[e - 1] == u' ')
        --e;
    return b == e;
}

// Pairs a letter with the window event it raises together with Ctrl. The key handler compares the
// letter directly with the key code, hence the capitals.
struct Command {
    char key;
    const char* event;
};
constexpr Command kCommands[] = {
    {'A', "ue_add"},     {'C', "ue_cancel"},  {'D', "ue_delete"}, {'S', "ue_save"}, {'P', "ue_print"},
    {'F', "ue_sendout"}, {'R', "ue_refresh"}, {'Q', "ue_find"},   {'T', "ue_detail"}, {'X', "ue_close"},
};


QString appname() { return base::gf_appname(); }
} // namespace

w_car_partinfo_information::w_car_partinfo_information() : base::w_main(QStringLiteral("w_car_partinfo_information"))
{
    setTitle(QStringLiteral("用户信息管理"));
    setControlMenu(false);
    Resize(3657, 2364);

    // Never shown: it carries the category of the selected tree item from the selection handler to
    // wf_list_refresh and wf_refresh_cur.
    sle_deptid = new rt::SingleLineEdit(this, QStringLiteral("sle_deptid"));
    sle_deptid->Move(763, 2100);
    sle_deptid->Resize(457, 128);
    sle_deptid->setVisible(false);
    sle_deptid->setTabOrder(30);

    tv_list = new base::u_tv(this, QStringLiteral("tv_list"));
    tv_list->Move(9, 24);
    tv_list->Resize(1015, 2092);
    tv_list->setTabOrder(10);
    tv_list->setLinesAtRoot(true);
    tv_list->AddPicture(QStringLiteral("bitmaps\\tree.ico"));
    tv_list->AddPicture(QStringLiteral("bitmaps\\folder_close.ico"));
    tv_list->AddPicture(QStringLiteral("bitmaps\\folder_open.ico"));

    st_vpanel = new base::pfc_u_st_splitbar(this, QStringLiteral("st_vpanel"));
    st_vpanel->Move(1024, 28);
    st_vpanel->Resize(9, 200);

    dw_list = new base::u_dw_grid(this, QStringLiteral("dw_list"));
    dw_list->Move(1065, 40);
    dw_list->Resize(2491, 2060);
    dw_list->setTabOrder(20);
    dw_list->setHScrollBar(true);
    dw_list->setVScrollBar(true);
    dw_list->DataObject(kGrid);

    dw_detail = new base::u_dw_free(this, QStringLiteral("dw_detail"));
    dw_detail->Move(549, 1888);
    dw_detail->Resize(457, 356);
    dw_detail->setTabOrder(30);
    dw_detail->setHScrollBar(true);
    dw_detail->setVScrollBar(true);

    st_hpanel = new base::pfc_u_st_splitbar(this, QStringLiteral("st_hpanel"));
    st_hpanel->Move(1065, 1016);
    st_hpanel->Resize(535, 12);

    gb_1 = new rt::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->Move(1038, 4);
    gb_1->Resize(2542, 2120);
    gb_1->setTabOrder(40);
    gb_1->setFont(QStringLiteral("宋体"), -9);
    // The frame gb_1 is created after the list and covers its whole area, 1038 to 3580 across
    // against 1065 to 3556, so the list has to be raised above it.
    dw_list->setBringToTop(true);

    for (const char* e : {"ue_add", "ue_cancel", "ue_delete", "ue_detail", "ue_find", "ue_postopen", "ue_print",
                          "ue_refresh", "ue_save", "ue_sendout", "ue_mod", "ue_showcard", "ue_outuser",
                          "ue_refresh_outuser", "ue_alluser", "ue_user"})
        declare(QString::fromLatin1(e));

    // Database errors of the list and the pane are told by the step that
    // read or wrote them.
    dw_list->on(QStringLiteral("dberror"), [] { return 1L; });
    dw_detail->on(QStringLiteral("dberror"), [] { return 1L; });

    // Everything right of the tree is registered here, the horizontal bar included, so that moving
    // this bar carries the whole right side along.
    st_vpanel->on(QStringLiteral("constructor"), [this] {
        using base::pfc_u_st_splitbar;
        st_vpanel->of_register(tv_list, pfc_u_st_splitbar::Left);
        st_vpanel->of_register(gb_1, pfc_u_st_splitbar::Right);
        st_vpanel->of_register(dw_list, pfc_u_st_splitbar::Right);
        st_vpanel->of_register(dw_detail, pfc_u_st_splitbar::Right);
        st_vpanel->of_register(st_hpanel, pfc_u_st_splitbar::Right);
    });
    st_hpanel->on(QStringLiteral("constructor"), [this] {
        using base::pfc_u_st_splitbar;
        st_hpanel->of_register(dw_list, pfc_u_st_splitbar::Above);
        st_hpanel->of_register(dw_detail, pfc_u_st_splitbar::Below);
    });

    on(QStringLiteral("open"), [this] { onOpen(); });
    on(QStringLiteral("resize"), [this](rt::Event& e) { layout(int(e.argLong(1)), int(e.argLong(2))); });
    on(QStringLiteral("key"), [this](rt::Event& e) -> long {
        // The flags must equal Ctrl exactly, so Ctrl+Shift+S does nothing here. The break lets one
        // key press raise at most one event.
        if (e.argLong(1) == rt::KeyFlagCtrl)
            for (const Command& c : kCommands)
                if (e.argLong(0) == c.key) {
                    TriggerEvent(QString::fromLatin1(c.event));
                    break;
                }
        return 1;
    });
    on(QStringLiteral("closequery"), [this]() -> std::optional<long> {
        // A result of 1 keeps the window open when wf_judge says to stay; no value leaves the
        // decision to the usual course of closing.
        if (wf_judge() == 0)
            return 1;
        return std::nullopt;
    });
    on(QStringLiteral("ue_postopen"), [this] { fillTree(); });

    // ---- commands ----------------------------------------------------------------
    on(QStringLiteral("ue_add"), [this] {
        if (wf_judge() == 0)
            return;
        // The pane starts over with one blank row before the card opens. Without a data object it
        // has no columns to make a row from, so the insert is skipped.
        dw_detail->Reset();
        if (!dw_detail->DataObject().isEmpty())
            dw_detail->InsertRow(0);
        openCard(QStringLiteral("ADD"), QString(), true);
    });
    on(QStringLiteral("ue_mod"), [this] {
        if (wf_judge() == 0)
            return;
        const long row = dw_list->GetRow();
        if (row < 1 || row > dw_list->RowCount())
            return;
        // The bounds test above matters because an empty list has no current row whose code could
        // be handed to the card.
        openCard(QStringLiteral("MOD"), dw_list->GetItemString(row, kCode), true);
    });
    on(QStringLiteral("ue_delete"), [this] { wf_delete(); });
    on(QStringLiteral("ue_refresh"), [this] {
        wf_set_dwobj(QStringLiteral("1"));
        // Each pass removes the first root item with all below it, until none is found. Without
        // this, ue_postopen would add the categories a second time to those already shown.
        while (tv_list->FindItem(rt::TreeNavigation::RootTreeItem, 0) > 0)
            tv_list->DeleteItem(tv_list->FindItem(rt::TreeNavigation::RootTreeItem, 0));
        retrieve(kAll);
        TriggerEvent(QStringLiteral("ue_postopen"));
    });
    on(QStringLiteral("ue_cancel"), [this] {
        // The flag goes down first, because ue_add, raised when the list has no current row, asks
        // wf_judge and would otherwise find the edits just cancelled.
        ib_modify = false;
        const long row = dw_list->GetRow();
        if (row == 0)
            TriggerEvent(QStringLiteral("ue_add"));
        else
            dw_list->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{row});
    });
    on(QStringLiteral("ue_find"), [this] {
        if (wf_judge() == 0)
            return;
        if (rt::Open(QStringLiteral("w_response_userid"), this) != 1)
            return;
        const QString answer = rt::message().StringParm;
        if (answer.isEmpty())
            return;
        // The answer is a filter expression. It is cleared without filtering again, so the rows
        // found stay on view while a later read of the list is not narrowed by the old search.
        dw_list->SetFilter(answer);
        dw_list->Filter();
        dw_list->SetFilter(QString());
        // Filtering can take the highlighted row out of view, so the first row found is made
        // current. With nothing found there is no row to mark.
        if (dw_list->RowCount() > 0)
            dw_list->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{1L});
    });
    on(QStringLiteral("ue_save"), [this] { wf_save(); });
    for (const char* e : {"ue_detail", "ue_sendout"})
        on(QString::fromLatin1(e), [this] {
            if (wf_judge() == 0)
                return;
            if (dw_list->GetRow() < 1)
                rt::MessageBox(appname(), QStringLiteral("请选择会员记录!"));
        });
    on(QStringLiteral("ue_showcard"),
       [this] { rt::OpenWithParm(QStringLiteral("w_response_cardinfo"), rt::Parm(QStringLiteral("SHOWCARD")), this); });
    on(QStringLiteral("ue_outuser"), [this] { showAll(QStringLiteral("2")); });
    on(QStringLiteral("ue_alluser"), [this] { showAll(QStringLiteral("ALL")); });
    on(QStringLiteral("ue_user"), [this] { showAll(QStringLiteral("1")); });

    // ---- tree and list ---------------------------------------------------------------
    tv_list->on(QStringLiteral("selectionchanging"), [this] { return wf_judge() == 0 ? 1L : 0L; });
    tv_list->on(QStringLiteral("selectionchanged"), [this](rt::Event& e) {
        // Handle 0 stands for no item, as when nothing is selected; the stored category and the
        // list then stay as they are.
        const long newhandle = e.argLong(1);
        if (newhandle == 0)
            return;
        rt::TreeViewItem item;
        if (tv_list->GetItem(newhandle, item) != 1)
            return;
        sle_deptid->setText(item.Data.toString());
        wf_list_refresh();
    });
    dw_list->on(QStringLiteral("rowfocuschanging"), [this] { return wf_judge() == 0 ? 1L : 0L; });
    // Other code also raises this event by hand, with the wanted row as the argument, to move and
    // highlight in one step. A row out of range, or a lowered ib_rowfocuschanged, makes it do
    // nothing.
    dw_list->on(QStringLiteral("rowfocuschanged"), [this](rt::Event& e) -> long {
        const long row = e.argLong(0);
        if (row <= 0 || row > dw_list->RowCount() || !ib_rowfocuschanged)
            return 1;
        // Setting the row raises this event again, so it is done only when the row differs;
        // otherwise the handler would keep calling itself.
        if (dw_list->GetRow() != row)
            dw_list->SetRow(row);
        dw_list->ScrollToRow(row);
        // Row 0 means all rows: the old highlight is cleared first, so exactly one row ends up
        // selected.
        dw_list->SelectRow(0, false);
        dw_list->SelectRow(row, true);
        return 0;
    });
    dw_list->on(QStringLiteral("clicked"), [this](rt::Event& e) -> std::optional<long> {
        const long row = e.argLong(2);
        // Row 0 is a click outside the rows, such as on the heading. A row already highlighted
        // needs no move, and wf_judge is asked last so that neither case brings up its question.
        if (row == 0 || dw_list->IsSelected(row) || wf_judge() == 0)
            return 1;
        dw_list->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{row});
        return std::nullopt;
    });
    // In place of the grid's heading sort: a double-click shows the part.
    dw_list->overrideEvent(QStringLiteral("doubleclicked"), [this](rt::Event& e) -> long {
        const long row = e.argLong(2);
        if (row < 1 || row > dw_list->RowCount())
            return -1;
        // Showing changes nothing, so neither wf_judge is asked nor the card's answer read.
        openCard(QStringLiteral("SHOW"), dw_list->GetItemString(row, kCode), false);
        return 0;
    });
    // isnew is 1 until the member record is stored.
    dw_detail->on(QStringLiteral("updateend"), [this] {
        // Describe answers "!" for a column the object does not have, so a pane object without
        // isnew is passed over.
        if (dw_detail->Describe(kIsNew + QStringLiteral(".coltype")) == QLatin1String("!"))
            return;
        for (long r = 1; r <= dw_detail->RowCount(); ++r)
            dw_detail->SetItem(r, kIsNew, 0L);
        // Setting isnew marks the rows as modified again; clearing the update flags keeps the next
        // Update from writing rows that have just been stored.
        dw_detail->ResetUpdate();
    });
    // This fires while the user is still typing, itemchanged only once the value is accepted, so
    // an unfinished entry counts as a change too.
    dw_detail->on(QStringLiteral("editchanged"), [this] { ib_modify = true; });
    dw_detail->on(QStringLiteral("itemchanged"), [this] { ib_modify = true; });
}

base::u_toolbar* w_car_partinfo_information::toolbar() const
{
    // The cast gives null as long as no toolbar is stored, which layout relies on when a resize
    // comes before onOpen has made one.
    return qobject_cast<base::u_toolbar*>(ivo_toolbar.data());
}

void w_car_partinfo_information::onOpen()
{
    rt::Hourglass busy;
    auto* tb = new base::u_toolbar(this);
    OpenUserObject(tb, 0, 0);
    ivo_toolbar = tb;
    tb->igo_event = this;
    const QString one = QStringLiteral("1");
    tb->of_add();
    tb->of_add(QStringLiteral("bitmaps\\top-refresh.gif"), QStringLiteral(" 刷新(&R) "), QStringLiteral("ue_refresh"), one,
               QStringLiteral("数据刷新"), QStringLiteral("数据刷新"));
    tb->of_add();
    tb->of_add(QStringLiteral("bitmaps\\top-add.gif"), QStringLiteral(" 新增(&A) "), QStringLiteral("ue_add"), one,
               QStringLiteral("新增配件"), QStringLiteral("新增配件"));
    tb->of_add(QStringLiteral("bitmaps\\top-mod.gif"), QStringLiteral(" 修改(&M) "), QStringLiteral("ue_mod"), one,
               QStringLiteral("修改配件"), QStringLiteral("修改配件"));
    tb->of_add(QStringLiteral("bitmaps\\top-delete.gif"), QStringLiteral(" 删除(&D) "), QStringLiteral("ue_delete"), one,
               QStringLiteral("删除配件"), QStringLiteral("删除配件"));
    tb->of_add();
    tb->of_add(QStringLiteral("bitmaps\\top-exit.gif"), QStringLiteral(" 退出(&X) "), QStringLiteral("ue_close"), one,
               QStringLiteral("退出"), QStringLiteral("退出"));
    base::us_rect r;
    // The button rectangle is in pixels while the window measures in its own units, hence the
    // conversion. A button from 2 to 42 gives 42 - 2 + 4 = 44 pixels of bar height.
    if (tb->of_getrect(1, r))
        tb->Resize(tb->width(), rt::pixelsToUnits(r.bottom - r.top + 4, rt::Axis::Y));
    tb->of_refresh();

    setWindowState(rt::WindowState::Maximized);
    wf_set_dwobj(QStringLiteral("1"));
    // This has to be up before the list is read, or the row handler ignores the first row. From
    // here on wf_set_dwobj also restores the read-only state itself.
    ib_rowfocuschanged = true;
    dw_detail->DataObject(kMember);
    // Both controls need the transaction after their data object is set and before anything is
    // read or written through them.
    dw_detail->SetTransObject(rt::sqlca);
    dw_list->SetTransObject(rt::sqlca);
    dw_list->Modify(QStringLiteral("datawindow.Readonly = yes"));
    dw_list->SetRowFocusIndicator(rt::dw::RowIndicator::Hand);
    retrieve(kAll);
    TriggerEvent(QStringLiteral("ue_postopen"));
}

void w_car_partinfo_information::fillTree() { partlist::fillCategoryTree(*tv_list); }

void w_car_partinfo_information::layout(int w, int h)
{
    int t = 0;
    base::u_toolbar* tb = toolbar();
    // Without a valid toolbar t stays 0 and the controls start at the top edge of the window.
    if (tb && rt::IsValid(tb)) {
        tb->setWidth(w);
        t = tb->y() + tb->height();
    }
    // The offsets make the parts end level. With a toolbar bottom at 200 and h 2000, the tree runs
    // from 204 for 1792, the frame from 180 for 1816 and the list from 230 for 1766, all down to
    // 1996.
    tv_list->Move(tv_list->x(), t + 4);
    tv_list->setHeight(h - t - 8);
    st_vpanel->Move(st_vpanel->x(), t);
    st_vpanel->setHeight(h - t);
    gb_1->Move(gb_1->x(), t - 20);
    gb_1->Resize(w - gb_1->x(), h - t + 16);
    dw_list->Move(dw_list->x(), gb_1->y() + 50);
    dw_list->Resize(w - dw_list->x() - 20, gb_1->height() - 50);
    dw_detail->Move(dw_detail->x(), dw_list->y() + dw_list->height());
    // The pane gets no height: it works as a buffer for wf_delete and wf_save. The horizontal bar
    // then has nothing to divide and is hidden below.
    dw_detail->Resize(w - dw_detail->x() - 20, 0);
    st_hpanel->Move(dw_detail->x(), dw_detail->y() - 12);
    st_hpanel->setWidth(dw_detail->width());
    st_hpanel->setVisible(false);
    // The frame starts 20 units above the toolbar's lower edge, so the toolbar is raised to keep
    // the frame from drawing over it.
    if (tb && rt::IsValid(tb))
        tb->setBringToTop(true);
}

// A result of 0 tells the caller to stop and leave everything as it is; callers go on with any
// other value.
int w_car_partinfo_information::wf_judge()
{
    return wf_judge_changes(ib_modify, appname());
}

// Setting the data object drops the rows and the tie to the transaction. The tie is restored here,
// but the rows are not, so the caller has to retrieve afterwards.
int w_car_partinfo_information::wf_set_dwobj(const QString&)
{
    dw_list->DataObject(kGrid);
    dw_list->SetTransObject(rt::sqlca);
    // The list stays read-only when it gets its object again.
    if (ib_rowfocuschanged)
        dw_list->Modify(QStringLiteral("datawindow.Readonly = yes"));
    return 0;
}

QString w_car_partinfo_information::categoryPattern(const QString& category) { return partlist::categoryPattern(category); }

long w_car_partinfo_information::retrieve(const QString& category) { return partlist::retrieve(*dw_list, category); }

long w_car_partinfo_information::findPart(const QString& code) const { return partlist::findPart(*dw_list, code); }

void w_car_partinfo_information::wf_list_refresh()
{
    // A blank category, as before any tree selection, reads the list for all parts instead of
    // matching none.
    QString category = sle_deptid->text();
    if (category.trimmed().isEmpty())
        category = kAll;
    retrieve(category);
}

// Brings the list up to date after the card has closed. It does nothing while no category is
// stored; an empty as_unit only reads the current category again, with no row to look for.
void w_car_partinfo_information::wf_refresh_cur(const QString& as_unit)
{
    const QString category = sle_deptid->text();
    if (category.trimmed().isEmpty())
        return;
    if (category == kAll) {
        retrieve(category);
        if (as_unit.isEmpty())
            return;
    } else if (as_unit.isEmpty()) {
        retrieve(category);
        return;
    } else if (as_unit != category) {
        // With "01" stored and "02" passed, the tree item for "02" is selected. The selection
        // handler then stores the new category and reads the list, so there is no retrieve here.
        const long h = base::gf_findtreeitem(*tv_list, true, as_unit);
        if (h >= 1)
            tv_list->SelectItem(h);
    } else {
        retrieve(category);
    }
    if (const long row = findPart(as_unit); row > 0)
        dw_list->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{row});
}

// Returns 1 when the part is deleted, 0 when there was nothing to delete or the user declined, and
// -1 when the database refused and the work was rolled back.
int w_car_partinfo_information::wf_delete()
{
    // The pane holds the part being worked on: the list's current part,
    // read afresh from the archive.
    if (dw_detail->DataObject() != kPane) {
        // The pane may still hold the member object set in onOpen. A new data object loses the
        // transaction, so it is set again before the read.
        dw_detail->DataObject(kPane);
        dw_detail->SetTransObject(rt::sqlca);
    }
    dw_detail->Reset();
    const long current = dw_list->GetRow();
    // With no current row in the list the pane stays empty after the reset, and the row test below
    // ends the method with 0.
    if (current >= 1 && current <= dw_list->RowCount())
        dw_detail->Retrieve(dw_list->GetItemString(current, kCode));
    const long row = dw_detail->GetRow();
    if (row <= 0 || row > dw_detail->RowCount())
        return 0;
    if (rt::dw::isNewRow(*dw_detail, row)) {
        rt::MessageBox(appname(), QStringLiteral("新增状态下不能删除操作，可作取消操作!"));
        return 0;
    }
    const QString code = dw_detail->GetItemString(row, kCode);
    if (rt::MessageBox(appname(), QStringLiteral("是否确定删除指定记录?"), rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return 0;
    // Lowered before the row goes, because an emptied list raises ue_add, whose wf_judge must not
    // find edits of a part that no longer exists.
    ib_modify = false;
    const long found = findPart(code);
    dw_detail->DeleteRow(row);
    // The commit is tried only when the update succeeded, and a failure of either takes the same
    // way out.
    if (dw_detail->Update() != 1 || rt::sqlca.Commit() != 0) {
        // The error text is taken before the rollback, which is a database call of its own and can
        // overwrite the error held in the transaction.
        const QString why = rt::sql::writeFailedText(rt::sqlca);
        rt::sqlca.Rollback();
        // The failed row still waits in the pane as a pending delete; emptying the pane keeps a
        // later Update from sending it again.
        dw_detail->Reset();
        rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
        return -1;
    }
    if (found > 0) {
        dw_list->DeleteRow(found);
        // The database row is already gone and the list only drops its copy. Clearing the flags
        // forgets that delete, so it is not kept as a pending change of the list.
        dw_list->ResetUpdate();
        // The list moves on to the row that is now current and highlights it. When the last part
        // is gone there is none, and the card for a new part opens instead.
        const long now = dw_list->GetRow();
        if (now > 0)
            dw_list->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{now});
        else
            TriggerEvent(QStringLiteral("ue_add"));
    }
    return 1;
}

void w_car_partinfo_information::wf_save()
{
    // Takes the value still being typed into the row. A negative result means the value was
    // refused, and saving would store the old one.
    if (dw_detail->AcceptText() < 0)
        return;
    const long row = dw_detail->GetRow();
    // A pane that holds no member record (or a part after a delete) has
    // nothing of its own to save.
    if (row <= 0 || row > dw_detail->RowCount()
        || dw_detail->Describe(QStringLiteral("vch_memberno.coltype")) == QLatin1String("!")) {
        rt::MessageBox(appname(), QStringLiteral("不存在保存数据，请核实!"));
        return;
    }
    static const struct {
        const char16_t* column;
        const char16_t* missing;
    } required[] = {{u"vch_memberno", u"会员编号不能为空!"},
                    {u"vch_membername", u"会员名称不能为空!"},
                    {u"ch_member_typeno", u"会员类型不能为空!"}};
    // The first required field left blank ends the save, with the cursor placed in it. With number
    // and name both missing, only the number is reported.
    for (const auto& r : required) {
        const QString column = QString::fromUtf16(r.column);
        if (blank(dw_detail->GetItemValue(row, column))) {
            rt::MessageBox(appname(), QString::fromUtf16(r.missing));
            dw_detail->SetColumn(column);
            dw_detail->SetFocus();
            return;
        }
    }
    // Read before the update, because the updateend handler sets isnew to 0 and a new record would
    // then look like a changed one. Null counts as not new.
    const bool isNew = !dw_detail->GetItemValue(row, kIsNew).isNull() && dw_detail->GetItemValue(row, kIsNew).toLong() == 1;
    if (dw_detail->Update() != 1) {
        const QString why = rt::sql::saveFailedText(rt::sqlca);
        rt::sqlca.Rollback();
        rt::MessageBox(appname(), QStringLiteral("数据出现异常，保存失败!") + why);
        return;
    }
    if (rt::sqlca.Commit() != 0) {
        const QString why = rt::sql::saveFailedText(rt::sqlca);
        rt::sqlca.Rollback();
        rt::MessageBox(appname(), QStringLiteral("数据出现异常，保存失败!") + why);
        return;
    }
    ib_modify = false;
    // Inserting a row moves the focus to it. With the flag down the row handler ignores that move,
    // since the row has no values yet.
    ib_rowfocuschanged = false;
    // Inserting at 0 appends: in a list of 12 rows a new member becomes row 13. A changed member
    // goes back into the current row.
    const long target = isNew ? dw_list->InsertRow(0) : dw_list->GetRow();
    ib_rowfocuschanged = true;
    // The record is stored by now; without a row in the list there is just nothing to copy it to.
    if (target <= 0)
        return;
    for (const char16_t* item : kMemberItems) {
        const QString name = QString::fromUtf16(item);
        dw_list->SetItem(target, name, dw_detail->GetItemValue(row, name));
    }
    // Raised by hand once the row is filled, to make up for the focus change held back above.
    dw_list->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{target});
}

void w_car_partinfo_information::openCard(const QString& event, const QString& code, bool readAnswer)
{
    base::s_open str_open;
    str_open.s_event = event;
    str_open.userid = code;
    // A card that did not open with result 1 leaves no answer to read, and a caller that only
    // shows a part does not want one.
    if (rt::OpenWithParm(kCard, rt::Parm(str_open), this) != 1 || !readAnswer)
        return;
    // The reply lies in the shared message object, which the next message may overwrite. It is
    // therefore fetched right after the card closes, and the text is copied before wf_refresh_cur
    // runs. A card closed without a reply gives null and the list stays as it is.
    const base::s_open* str_close = rt::message().structure<base::s_open>();
    if (!str_close)
        return;
    const QString answer = str_close->unit;
    wf_refresh_cur(answer);
}

void w_car_partinfo_information::showAll(const QString& kind)
{
    // The selection may already read the list for its category. wf_set_dwobj then drops those
    // rows, so the full list has to be read last.
    tv_list->SelectItem(1);
    wf_set_dwobj(kind);
    retrieve(kAll);
}

} // namespace parts
