/*
 * Main window of the vehicle register: a tree of units on the left, the grid of vehicles on the
 * right and a toolbar on top. Toolbar buttons and Ctrl keys both end in named ue_ events, whose
 * handlers are wired in the constructor. UnitTree fills the tree and loads the grid for the
 * selected unit; this window adds the commands and opens the entry form. Handlers that would leave
 * the current record ask wf_judge first and stop when it returns 0. The open event builds the
 * toolbar and then fills the tree, which brings the first rows.
 */
#include "vehicles/archive/w_car_main_information.h"
#include "vehicles/archive/vehicle_state.h"

#include "unit_tree.h"
#include "base/register/s_open.h"
#include "vehicles/archive/vehicles.h"
#include "base/register/w_base_template_basic_list.h"

#include "base/export/w_dw_export.h"
#include "base/toolbar/u_toolbar.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"
#include "runtime/units.h"

#include <algorithm>

namespace vehicles {

namespace {
const QString kGrid = QStringLiteral("dw_car_data_information");
const QString kPrint = QStringLiteral("dw_car_data_information_print");
// The same form serves adding, changing and showing; the event text in s_open tells it which.
const QString kForm = QStringLiteral("w_car_data_insert");
// Pattern passed to the tree's retrieve to load the vehicles of all units.
const QString kAll = QStringLiteral("%");

struct Command {
    char key;
    const char* event;
};
// Ctrl with a letter, compared in this order.
constexpr Command kCommands[] = {
    {'A', "ue_add"},  {'C', "ue_cancel"},  {'D', "ue_delete"}, {'S', "ue_save"}, {'P', "ue_print"},
    {'F', "ue_sendout"}, {'R', "ue_refresh"}, {'Q', "ue_find"}, {'T', "ue_detail"}, {'X', "ue_close"},
};
} // namespace

w_car_main_information::w_car_main_information() : base::w_main(QStringLiteral("w_car_main_information"))
{
    setTitle(QStringLiteral("用户信息管理"));
    setControlMenu(false);
    Resize(3657, 2364);

    sle_deptid = new rt::SingleLineEdit(this, QStringLiteral("sle_deptid"));
    sle_deptid->Move(763, 2100);
    sle_deptid->Resize(457, 128);
    // Stays hidden; it is there for UnitTree, which receives it below.
    sle_deptid->setVisible(false);
    sle_deptid->setTabOrder(30);
    sle_deptid->setFont(QStringLiteral("Arial"), -12);

    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    dw_print->Move(809, 700);
    dw_print->Resize(686, 400);
    dw_print->setVisible(false);
    dw_print->setLiveScroll(true);
    dw_print->DataObject(kPrint);

    tv_list = new base::u_tv(this, QStringLiteral("tv_list"));
    tv_list->Move(9, 24);
    tv_list->Resize(1015, 2092);
    tv_list->setTabOrder(10);
    tv_list->setLinesAtRoot(true);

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
    dw_detail->Move(233, 1888);
    dw_detail->Resize(457, 356);
    dw_detail->setTabOrder(30);
    dw_detail->setHScrollBar(true);
    dw_detail->setVScrollBar(true);
    dw_detail->setTitle(QString());

    st_hpanel = new base::pfc_u_st_splitbar(this, QStringLiteral("st_hpanel"));
    st_hpanel->Move(1065, 1016);
    st_hpanel->Resize(2491, 12);

    gb_1 = new rt::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->Move(1038, 4);
    gb_1->Resize(2542, 2120);
    gb_1->setTabOrder(40);
    gb_1->setFont(QStringLiteral("宋体"), -9);
    gb_1->setTextColor(33554432);
    gb_1->setBackColor(67108864);
    // The group box is created later and surrounds the grid, so the grid is raised above it.
    dw_list->setBringToTop(true);

    // UnitTree works on controls this window owns, so it is made after them. Its judge callback
    // lets it ask about unsaved changes without knowing the window.
    m_tree = std::make_unique<detail::UnitTree>(tv_list, sle_deptid, dw_list);
    m_tree->judge = [this] { return wf_judge(); };
    m_tree->addPictures();

    for (const char* e : {"ue_add", "ue_cancel", "ue_delete", "ue_detail", "ue_find", "ue_postopen", "ue_print",
                          "ue_refresh", "ue_save", "ue_sendout", "ue_mod", "ue_showcard", "ue_outuser",
                          "ue_refresh_outuser", "ue_alluser", "ue_user", "ue_query", "ue_export"})
        declare(QString::fromLatin1(e));

    dw_print->on(QStringLiteral("constructor"), [this] { dw_print->SetTransObject(rt::sqlca); });
    // Dragging this bar resizes the tree against everything registered on its right, including the
    // horizontal bar, which has to move along with the panes it divides.
    st_vpanel->on(QStringLiteral("constructor"), [this] {
        st_vpanel->of_register(tv_list, base::pfc_u_st_splitbar::Left);
        st_vpanel->of_register(gb_1, base::pfc_u_st_splitbar::Right);
        st_vpanel->of_register(dw_list, base::pfc_u_st_splitbar::Right);
        st_vpanel->of_register(dw_detail, base::pfc_u_st_splitbar::Right);
        st_vpanel->of_register(st_hpanel, base::pfc_u_st_splitbar::Right);
    });
    st_hpanel->on(QStringLiteral("constructor"), [this] {
        st_hpanel->of_register(dw_list, base::pfc_u_st_splitbar::Above);
        st_hpanel->of_register(dw_detail, base::pfc_u_st_splitbar::Below);
    });

    on(QStringLiteral("open"), [this] { onOpen(); });
    on(QStringLiteral("resize"), [this](rt::Event& e) { layout(e.argLong(1), e.argLong(2)); });
    on(QStringLiteral("key"), [this](rt::Event& e) -> long {
        onKey(e.argLong(0), e.argLong(1));
        return 1;
    });
    on(QStringLiteral("closequery"), [this]() -> std::optional<long> {
        // Answering 1 keeps the window open; the empty result gives no answer and lets closing go
        // on.
        if (wf_judge() == 0)
            return 1;
        return std::nullopt;
    });
    on(QStringLiteral("ue_postopen"), [this] { m_tree->fill(); });

    // ---- the vehicle commands --------------------------------------------------
    on(QStringLiteral("ue_add"), [this] {
        if (wf_judge() == 0)
            return;
        openForm(QStringLiteral("ADD"), QString(), true);
    });
    on(QStringLiteral("ue_mod"), [this] {
        if (wf_judge() == 0)
            return;
        const long row = dw_list->GetRow();
        if (row < 1)
            return;
        openForm(QStringLiteral("MOD"), dw_list->GetItemString(row, QString::fromUtf8(kPlateColumn)), true);
    });
    on(QStringLiteral("ue_delete"), [this] { wf_delete(); });
    on(QStringLiteral("ue_query"), [this] {
        rt::OpenWithParm(QStringLiteral("w_set_dwfilter"), rt::Parm(static_cast<rt::PowerObject*>(dw_list)), this);
    });
    // The grid object is set anew before the rows are read. The tree is emptied and then refilled
    // through ue_postopen, so units added or renamed meanwhile appear.
    on(QStringLiteral("ue_refresh"), [this] {
        wf_set_dwobj(QStringLiteral("1"));
        m_tree->clear();
        m_tree->retrieve(kAll);
        TriggerEvent(QStringLiteral("ue_postopen"));
    });
    on(QStringLiteral("ue_print"), [this] {
        if (dw_print->DataObject().isEmpty())
            return;
        dw_print->SetTransObject(rt::sqlca);
        // Without the reset, rows of an earlier printout would stay in front of or behind the new
        // ones.
        dw_print->Reset();
        // Rows are copied from the grid instead of being read again, so the print shows what the
        // user has filtered and sorted. This needs both DataWindow objects to keep matching
        // columns.
        if (const long n = dw_list->RowCount(); n > 0)
            dw_list->store().RowsCopy(1, n, rt::dw::Buffer::Primary, dw_print->store(), 1, rt::dw::Buffer::Primary);
        rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(static_cast<rt::PowerObject*>(dw_print)), this);
    });
    on(QStringLiteral("ue_export"), [this] { base::openExportDialog(*dw_list, this); });

    // ---- cancel, find, save, show-all ------------------------------------------------
    on(QStringLiteral("ue_cancel"), [this] {
        // Cleared first, because ue_add asks wf_judge and would otherwise stop over the changes
        // just abandoned.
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
        dw_list->SetFilter(answer);
        dw_list->Filter();
        // Only the expression is cleared. The rows found stay filtered until Filter is called
        // again, so the next search or filter does not start with this condition in place.
        dw_list->SetFilter(QString());
        if (dw_list->RowCount() > 0)
            dw_list->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{1L});
    });
    on(QStringLiteral("ue_save"), [this] {
        if (dw_detail->AcceptText() < 0)
            return;
        if (dw_detail->GetRow() == 0)
            rt::MessageBox(base::gf_appname(), QStringLiteral("不存在保存数据，请核实!"));
    });
    for (const char* e : {"ue_detail", "ue_sendout"})
        on(QString::fromLatin1(e), [this] {
            if (wf_judge() == 0)
                return;
            if (dw_list->GetRow() < 1)
                rt::MessageBox(base::gf_appname(), QStringLiteral("请选择会员记录!"));
        });
    on(QStringLiteral("ue_showcard"),
       [this] { rt::OpenWithParm(QStringLiteral("w_response_cardinfo"), rt::Parm(QStringLiteral("SHOWCARD")), this); });
    on(QStringLiteral("ue_outuser"), [this] { showAll(QStringLiteral("2")); });
    on(QStringLiteral("ue_alluser"), [this] { showAll(QStringLiteral("ALL")); });
    on(QStringLiteral("ue_user"), [this] { showAll(QStringLiteral("1")); });

    // ---- tree and grid -----------------------------------------------------------------
    tv_list->on(QStringLiteral("selectionchanging"), [this] { return m_tree->selectionChanging(); });
    tv_list->on(QStringLiteral("selectionchanged"), [this](rt::Event& e) -> long {
        // A handle of 0 means that no item is selected, so there is no unit to load.
        if (e.argLong(1) == 0)
            return 1;
        m_tree->selectionChanged(e.argLong(1));
        return 0;
    });
    // Returning 1 holds the focus on the current row when the user decides to stay with the
    // changes.
    dw_list->on(QStringLiteral("rowfocuschanging"), [this] { return wf_judge() == 0 ? 1L : 0L; });
    dw_list->on(QStringLiteral("rowfocuschanged"),
                [this](rt::Event& e) { return m_tree->selectRow(e.argLong(0), ib_rowfocuschanged); });
    dw_list->on(QStringLiteral("clicked"), [this](rt::Event& e) -> std::optional<long> {
        const long row = e.argLong(2);
        // wf_judge stands last, so a click outside the rows or on the row already selected never
        // raises the question about changes.
        if (row == 0 || dw_list->IsSelected(row) || wf_judge() == 0)
            return 1;
        // Triggered by hand so that the row is selected at once through the same path as a focus
        // change.
        dw_list->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{row});
        return std::nullopt;
    });
    // In place of the grid's heading sort: a double-click shows the vehicle.
    dw_list->overrideEvent(QStringLiteral("doubleclicked"), [this](rt::Event& e) -> long {
        const long row = e.argLong(2);
        if (row < 1)
            return -1;
        openForm(QStringLiteral("SHOW"), dw_list->GetItemString(row, QString::fromUtf8(kPlateColumn)), false);
        return 0;
    });
    // This flag is what wf_judge looks at; ue_cancel and wf_delete clear it before they move on.
    dw_detail->on(QStringLiteral("editchanged"), [this] { ib_modify = true; });
    dw_detail->on(QStringLiteral("itemchanged"), [this] { ib_modify = true; });
}

// Defined here, where unit_tree.h makes detail::UnitTree complete; the smart pointer in m_tree
// cannot delete an incomplete type.
w_car_main_information::~w_car_main_information() = default;

long w_car_main_information::il_handle() const { return m_tree->il_handle; }

// Null until onOpen has stored the toolbar, which is why layout checks it: a resize can come
// earlier.
base::u_toolbar* w_car_main_information::toolbar() const
{
    return qobject_cast<base::u_toolbar*>(ivo_toolbar.data());
}

// Runs once when the window opens. Grid, transaction objects and flags must be ready before the
// tree is filled, since filling it already selects a row and reads data.
void w_car_main_information::onOpen()
{
    auto* tb = new base::u_toolbar(this);
    OpenUserObject(tb, 0, 0);
    ivo_toolbar = tb;
    // The toolbar sends the event named by each button to this window.
    tb->igo_event = this;
    const QString one = QStringLiteral("1");
    tb->of_add();
    tb->of_add(QStringLiteral("bitmaps\\top-find.bmp"), QStringLiteral(" 检 索(&Q) "), QStringLiteral("ue_query"), one,
               QStringLiteral("检索数据"), QStringLiteral("检索数据"));
    tb->of_add(QStringLiteral("bitmaps\\top-refresh.gif"), QStringLiteral(" 刷新(&R) "), QStringLiteral("ue_refresh"), one,
               QStringLiteral("数据刷新"), QStringLiteral("数据刷新"));
    tb->of_add();
    tb->of_add(QStringLiteral("bitmaps\\top-add.gif"), QStringLiteral(" 新增(&A) "), QStringLiteral("ue_add"), one,
               QStringLiteral("新增车辆"), QStringLiteral("新增车辆"));
    tb->of_add(QStringLiteral("bitmaps\\top-mod.gif"), QStringLiteral(" 修改(&M) "), QStringLiteral("ue_mod"), one,
               QStringLiteral("修改车辆"), QStringLiteral("修改车辆"));
    tb->of_add(QStringLiteral("bitmaps\\top-delete.gif"), QStringLiteral(" 删除(&D) "), QStringLiteral("ue_delete"), one,
               QStringLiteral("删除车辆"), QStringLiteral("删除车辆"));
    tb->of_add();
    tb->of_add(QStringLiteral("bitmaps\\changecard.bmp"), QStringLiteral("导出(&E)"), QStringLiteral("ue_export"), one,
               QStringLiteral("导 出"), QStringLiteral("导 出"));
    tb->of_add(QStringLiteral("bitmaps\\top-print.bmp"), QStringLiteral(" 打印(&P) "), QStringLiteral("ue_print"), one,
               QStringLiteral("打印列表"), QStringLiteral("打印列表"));
    tb->of_add(QStringLiteral("bitmaps\\top-exit.gif"), QStringLiteral(" 退出(&X) "), QStringLiteral("ue_close"), one,
               QStringLiteral("退出"), QStringLiteral("退出"));
    base::us_rect r;
    // The button rectangle is in pixels and the window works in its own units, so the height, with
    // 4 pixels to spare, is converted. If no rectangle is given, the toolbar keeps its height.
    if (tb->of_getrect(1, r))
        tb->Resize(tb->width(), rt::pixelsToUnits(r.bottom - r.top + 4, rt::Axis::Y));
    tb->of_refresh();

    setWindowState(rt::WindowState::Maximized);
    wf_set_dwobj(QStringLiteral("1"));
    // Passed to selectRow on each rowfocuschanged, so it is set before the first rows arrive.
    ib_rowfocuschanged = true;
    dw_detail->SetTransObject(rt::sqlca);
    dw_list->SetTransObject(rt::sqlca);
    m_readonly = true;
    // wf_set_dwobj ran above while m_readonly was still unset, so the grid is locked here; later
    // calls lock it themselves.
    dw_list->Modify(QStringLiteral("datawindow.Readonly = yes"));
    dw_list->SetRowFocusIndicator(rt::dw::RowIndicator::Hand);
    // Filling the tree selects its root 全部, which reads every vehicle
    // into the grid: reading them here as well would read them twice.
    TriggerEvent(QStringLiteral("ue_postopen"));
}

// Accepts Ctrl alone: Ctrl with Shift has other flags and is ignored. The table holds capital
// letters because the key code of a letter key equals its capital, 65 for A.
void w_car_main_information::onKey(long key, long keyflags)
{
    if (keyflags != rt::KeyFlagCtrl)
        return;
    for (const Command& c : kCommands)
        if (key == c.key) {
            TriggerEvent(QString::fromLatin1(c.event));
            return;
        }
}

// Each position builds on one set just before, so the order of the calls counts. With the toolbar
// ending at y 200 and a height of 2300, the group box starts at 180 with height 2116, and the grid
// starts at 230 with height 2066. The grid thus ends at 2296, 4 above the bottom.
void w_car_main_information::layout(long newwidth, long newheight)
{
    const int w = int(newwidth), h = int(newheight);
    int y = 0;
    base::u_toolbar* tb = toolbar();
    if (tb && rt::IsValid(tb)) {
        tb->setWidth(w);
        y = tb->y() + tb->height();
    }
    tv_list->Move(tv_list->x(), y + 4);
    tv_list->setHeight(h - y - 8);
    st_vpanel->Move(st_vpanel->x(), y);
    st_vpanel->setHeight(h - y);
    gb_1->Move(gb_1->x(), y - 20);
    gb_1->Resize(w - gb_1->x(), h - y + 16);
    dw_list->Move(dw_list->x(), gb_1->y() + 50);
    dw_list->Resize(w - dw_list->x() - 20, gb_1->height() - 50);
    dw_detail->Move(dw_detail->x(), dw_list->y() + dw_list->height());
    // Height 0 gives the grid all the room; the bar between grid and detail is hidden for the same
    // reason.
    dw_detail->Resize(w - dw_detail->x() - 20, 0);
    st_hpanel->Move(dw_detail->x(), dw_detail->y() - 12);
    st_hpanel->setWidth(dw_detail->width());
    st_hpanel->setVisible(false);
    // Raised last, because the group box starts 20 units above the toolbar's lower edge and would
    // overlap it.
    if (tb && rt::IsValid(tb))
        tb->setBringToTop(true);
}

// Gives 0 when the caller must stop. With ib_modify the shared check knows whether there are
// changes to ask about.
int w_car_main_information::wf_judge()
{
    return wf_judge_changes(ib_modify, base::gf_appname());
}

// Puts the same grid object in place for whatever kind is passed. A freshly set object needs its
// transaction object again before the next retrieve.
int w_car_main_information::wf_set_dwobj(const QString&)
{
    dw_list->DataObject(kGrid);
    dw_list->SetTransObject(rt::sqlca);
    // The grid stays read-only when it gets its object again.
    if (m_readonly)
        dw_list->Modify(QStringLiteral("datawindow.Readonly = yes"));
    return 0;
}

void w_car_main_information::wf_list_refresh() { m_tree->listRefresh(); }

void w_car_main_information::wf_refresh_cur(const QString& as_unit) { m_tree->refreshCur(as_unit); }

// Returns 1 when the row was deleted, 0 when there was no usable row or the user declined, and -1
// when the delete was refused or failed. Deleting goes by id, so a second row with the same plate
// stays.
int w_car_main_information::wf_delete()
{
    const long row = dw_list->GetRow();
    if (row < 1 || row > dw_list->RowCount())
        return 0;
    const QString plate = dw_list->GetItemString(row, QString::fromUtf8(kPlateColumn));
    const rt::Value id = dw_list->GetItemValue(row, QStringLiteral("id"));
    if (id.isNull())
        return 0;
    // Asked before the confirmation, so the user does not confirm a delete that is then refused.
    if (const QString refusal = f_vehicle_delete_refusal(plate); !refusal.isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), refusal, rt::Icon::Exclamation);
        return -1;
    }
    if (rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("真的要删除这条 '") + plate + QStringLiteral(" '吗?"),
                       rt::Icon::Question, rt::Buttons::YesNo) != 1)
        return 0;
    ib_modify = false;
    int result = -1;
    QString why;
    // Commit runs only after the DELETE succeeded; a failure of either one leads to the rollback
    // below.
    if (rt::sqlca.Execute(QStringLiteral("DELETE FROM table_车辆登记表 WHERE id = :al_id"), {id}) == 0 &&
        rt::sqlca.Commit() == 0) {
        result = 1;
    } else {
        // Taken before Rollback, which could replace the error held in rt::sqlca.
        why = rt::sql::writeFailedText(rt::sqlca);
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
    }
    // Runs after a failure too, so the grid shows what the database now holds.
    m_tree->listRefresh();
    // Keeps the focus near the deleted row: removing row 10 of 10 leaves n at 9, so row 9 is
    // selected, while removing row 3 selects the new row 3.
    if (const long n = dw_list->RowCount(); n > 0)
        dw_list->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{std::min(row, n)});
    return result;
}

// Opens the entry form and, after adding or changing, refreshes the tree for the unit it returns.
// SHOW passes readAnswer as false, because viewing a vehicle changes nothing.
void w_car_main_information::openForm(const QString& event, const QString& plate, bool readAnswer)
{
    base::s_open str_open;
    str_open.s_event = event;
    str_open.userid = plate;
    if (rt::OpenWithParm(kForm, rt::Parm(str_open), this) != 1 || !readAnswer)
        return;
    // Read straight after the form closes, before another window can overwrite the shared message.
    // The pointer is null when the form closed without returning an s_open, and then the list
    // stays as it is.
    const base::s_open* str_close = rt::message().structure<base::s_open>();
    if (!str_close)
        return;
    const QString answer = str_close->unit;
    wf_refresh_cur(answer);
}

// Selects the first tree item before loading all vehicles, so the tree does not go on marking a
// single unit while the grid shows the whole register.
void w_car_main_information::showAll(const QString& kind)
{
    tv_list->SelectItem(1);
    wf_set_dwobj(kind);
    m_tree->retrieve(kAll);
}

} // namespace vehicles
