/*
 * Builds the vehicle status window: a filter bar above the grid dw_report, which shows its rows in
 * one of two layouts, and a tip table dw_2 that starts hidden. The constructor creates the
 * controls and binds their events to the wf_ methods; each read of the grid goes through wf_read
 * with patterns for state, unit and plate. A right-click stores the row's plate and state in
 * ls_车牌号码 and ls_车辆状态, and the menu's actions work on that plate. After a state change, or an
 * opened window that reports success, the grid is read again.
 */
#include "vehicles/archive/w_sheet_pelk1.h"

#include "status_common.h"
#include "vehicles/archive/board.h"
#include "vehicles/archive/m_operate.h"
#include "vehicles/archive/vehicle_state.h"
#include "vehicles/archive/w_sheet_pelk.h"

#include "base/export/w_dw_export.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <QPointer>

namespace vehicles {

namespace {

// The list entry that stands for no restriction. It is compared with the lists' text in
// containing() and wf_query(), so entry and comparison have to share this constant.
const QString kEvery = QStringLiteral("全部");

// "%" + text + "%", or "%%" for an empty text or 全部.
QString containing(const QString& text)
{
    // Trimmed first, so that blanks alone count as empty: " A12 " gives "%A12%", "   " gives "%%".
    const QString t = text.trimmed();
    if (t.isEmpty() || t == kEvery)
        return QStringLiteral("%%");
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// A template, so that the caller gets its own control type back and can assign the result straight
// to the member.
template <class C> C* label(C* c, const QString& text, int x, int y, int w, int h)
{
    c->setText(text);
    c->Move(x, y);
    c->Resize(w, h);
    c->setFont(QStringLiteral("Arial"), -9, 400);
    return c;
}

} // namespace

w_sheet_pelk1::w_sheet_pelk1() : base::w_base_template_basic_list(QStringLiteral("w_sheet_pelk1"))
{
    setTitle(QStringLiteral("车辆状态表"));
    setIcon(QStringLiteral("AppIcon!"));
    Resize(5303, 2728);

    st_4 = label(new rt::StaticText(this, QStringLiteral("st_4")), QStringLiteral("车辆状态"), 965, 248, 251, 72);
    st_4->setAlignment(rt::Alignment::Right);

    ddlb_2 = new rt::DropDownListBox(this, QStringLiteral("ddlb_2"));
    ddlb_2->Move(1230, 240);
    ddlb_2->Resize(494, 92);   // 448 with its list dropped
    ddlb_2->setAllowEdit(false);
    ddlb_2->setSorted(false);
    // The state entries are built from the constants that ue_ty and ue_qy hand to wf_set_state, so
    // the filter and the state changes use the same words.
    ddlb_2->setItems({kEvery, QString::fromUtf8(kStateAvailable), QString::fromUtf8(kStateOut),
                      QString::fromUtf8(kStateRepair), QString::fromUtf8(kStateStopped)});
    ddlb_2->setFont(QStringLiteral("Arial"), -9, 400);
    ddlb_2->setTabOrder(50);

    rb_2 = label(new rt::RadioButton(this, QStringLiteral("rb_2")), QStringLiteral("视图模式"), 114, 228, 366, 96);
    // Has to agree with the layout dw_report is given below, kViewLayout: setting the check here
    // loads no layout, the clicked events do.
    rb_2->setChecked(true);
    rb_1 = label(new rt::RadioButton(this, QStringLiteral("rb_1")), QStringLiteral("列表模式"), 544, 228, 366, 96);

    dw_2 = new rt::dw::DataWindow(this, QStringLiteral("dw_2"));
    dw_2->Move(453, 716);
    dw_2->Resize(3305, 368);
    dw_2->setTitle(QStringLiteral("none"));
    dw_2->setVScrollBar(true);
    dw_2->setLiveScroll(true);
    dw_2->setBorder(rt::dw::DwBorder::Raised);
    dw_2->setTabOrder(40);
    status::setObject(*dw_2, QString::fromUtf8(status::kTipLayout));
    dw_2->setVisible(false);

    st_1 = label(new rt::StaticText(this, QStringLiteral("st_1")), QStringLiteral("车属单位"), 1728, 248, 343, 60);
    st_1->setAlignment(rt::Alignment::Right);

    ddlb_1 = new rt::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->Move(2089, 240);
    ddlb_1->Resize(718, 92);   // 376 with its list dropped
    ddlb_1->setAllowEdit(false);
    ddlb_1->setSorted(false);
    // The units themselves are appended from the database in the constructor event below.
    ddlb_1->setItems({kEvery});
    ddlb_1->setFont(QStringLiteral("Arial"), -9, 400);
    ddlb_1->setTabOrder(60);

    st_2 = label(new rt::StaticText(this, QStringLiteral("st_2")), QStringLiteral("车牌"), 2802, 248, 343, 60);
    st_2->setAlignment(rt::Alignment::Right);

    sle_1 = new rt::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->Move(3177, 228);
    sle_1->Resize(448, 104);
    sle_1->setFont(QStringLiteral("Arial"), -9, 400);
    sle_1->setTabOrder(60);

    cb_1 = label(new rt::CommandButton(this, QStringLiteral("cb_1")), QStringLiteral("检索"), 3680, 220, 343, 104);
    cb_1->setDefault(true);
    cb_1->setTabOrder(70);

    gb_1 = label(new rt::GroupBox(this, QStringLiteral("gb_1")), QStringLiteral("条件检索区"), 32, 168, 4960, 188);
    gb_1->setTextColor(128);   // RGB(128, 0, 0)
    gb_1->setTabOrder(30);

    dw_report->Move(23, 376);
    dw_report->Resize(3200, 1688);
    dw_report->setTitle(QString());
    status::setObject(*dw_report, QString::fromUtf8(status::kViewLayout));

    // ---- toolbar --------------------------------------------------------------
    dw_toolbar->on(QStringLiteral("constructor"), [this] {
        dw_toolbar->of_setbkbmp(QStringLiteral("res\\back1.bmp"));
        // The third argument is the event the button stands for; ue_reset, ue_export and ue_print
        // are handled by this window further down, which is why igo_event is set to it.
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_refresh.bmp"), QStringLiteral("刷新"), QStringLiteral("ue_reset"),
                           QStringLiteral("刷新"));
        dw_toolbar->of_add();
        dw_toolbar->of_add(QStringLiteral("pics\\export.bmp"), QStringLiteral("导出"), QStringLiteral("ue_export"),
                           QStringLiteral("导出"));
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_print.bmp"), QStringLiteral("打 印"), QStringLiteral("ue_print"),
                           QStringLiteral("打 印"));
        dw_toolbar->of_add();
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_close.bmp"), QStringLiteral("关闭"), QStringLiteral("ue_close"),
                           QStringLiteral("关闭"));
        dw_toolbar->igo_event = this;
    });

    // ---- query bar -------------------------------------------------------------
    ddlb_2->on(QStringLiteral("constructor"), [this] { ddlb_2->setText(kEvery); });
    // Passes the state alone; what stands in ddlb_1 and sle_1 takes no part. The three conditions
    // are combined by 检索, through wf_query().
    ddlb_2->on(QStringLiteral("selectionchanged"), [this] { wf_read(status::choicePattern(ddlb_2->text())); });
    ddlb_1->on(QStringLiteral("constructor"), [this] {
        // Each unit name comes once, placed by its smallest number: with A under 3 and 7 and B
        // under 5, A is listed before B.
        rt::Cursor cur_dw = rt::sqlca.DeclareCursor(QStringLiteral("select 车属单位 from ba_car_unit_info group by 车属单位 order by min(单位编号)"));
        // If the units cannot be read, the list keeps its 全部 entry and the window still works.
        if (cur_dw.Open() != 0)
            return;
        QString unit;
        bool isNull = false;
        while (cur_dw.Fetch({rt::Into(unit, &isNull)}) == 0)
            if (!isNull)
                ddlb_1->AddItem(unit);
        cur_dw.Close();
    });
    // "%" in the state's place leaves the state open while the unit narrows the rows.
    ddlb_1->on(QStringLiteral("selectionchanged"),
               [this] { wf_read(QStringLiteral("%"), status::choicePattern(ddlb_1->text())); });
    cb_1->on(QStringLiteral("clicked"), [this] { wf_query(); });
    rb_2->on(QStringLiteral("clicked"),
             [this] { status::switchLayout(*dw_report, QString::fromUtf8(status::kViewLayout)); });
    rb_1->on(QStringLiteral("clicked"),
             [this] { status::switchLayout(*dw_report, QString::fromUtf8(status::kListLayout)); });
    dw_report->on(QStringLiteral("clicked"), [this](rt::Event& e) { wf_tip(e); });
    // The table's own menu of the vehicle's actions, in place of the list's.
    dw_report->overrideEvent(QStringLiteral("rbuttondown"), [this](rt::Event& e) { wf_menu(e); });

    // ---- window ------------------------------------------------------------------
    on(QStringLiteral("open"), [this] {
        setTitle(QStringLiteral("车辆状态表"));
        // The grid needs its transaction before the first read, so this comes ahead of wf_read().
        dw_report->SetTransObject(rt::sqlca);
        wf_read();
    });
    overrideEvent(QStringLiteral("resize"), [this](rt::Event& e) { wf_layout(e); });

    on(QStringLiteral("ue_export"), [this] { base::openExportDialog(*dw_report, this); });
    on(QStringLiteral("ue_print"), [this] {
        rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(static_cast<rt::PowerObject*>(dw_report)), this);
    });
    on(QStringLiteral("ue_query"), [this] { wf_open_filter(); });
    // 刷新 (ue_reset) reads every vehicle again.
    on(QStringLiteral("ue_reset"), [this] { wf_read(); });

    // These two take their plate through wf_open_current(): the menu's row, else the grid's
    // current row. The three after them use the plate last kept in ls_车牌号码.
    on(QStringLiteral("ue_vehicle_management_add"), [this] { wf_open_current("w_car_vehicle_management_add"); });
    on(QStringLiteral("ue_vehicle_management_return"),
       [this] { wf_open_current("w_car_vehicle_management_return"); });
    on(QStringLiteral("ue_repair_register_add"), [this] { wf_open_stored("w_car_repair_register_add"); });
    on(QStringLiteral("ue_repair_return"), [this] { wf_open_stored("w_car_repair_return"); });
    on(QStringLiteral("ue_gas_register_add"), [this] { wf_open_stored("w_car_gas_register_add"); });
    on(QStringLiteral("ue_car_data_view"), [this] {
        if (dw_report->GetRow() < 1)
            return;
        status::showVehicleRecord(ls_车牌号码, this);
    });
    // The first state is the one the vehicle must leave, the second the one it gets; ue_qy is the
    // same change backwards.
    on(QStringLiteral("ue_ty"), [this] {
        wf_set_state(QString::fromUtf8(kStateAvailable), QString::fromUtf8(kStateStopped), QStringLiteral("停运"));
    });
    on(QStringLiteral("ue_qy"), [this] {
        wf_set_state(QString::fromUtf8(kStateStopped), QString::fromUtf8(kStateAvailable), QStringLiteral("启用"));
    });
}

// The one way to the grid's data. The arguments are patterns, not plain values, so callers wrap a
// text in "%" before passing it.
long w_sheet_pelk1::wf_read(const QString& state, const QString& unit, const QString& plate)
{
    return status::readGrid(*dw_report, state, unit, plate);
}

long w_sheet_pelk1::wf_query()
{
    const QString state = ddlb_2->text().trimmed();
    // An empty state needs no case of its own, as "%" + "" + "%" is "%%" too. The field holds a
    // pattern from here on, until wf_menu() puts a row's plain state into it.
    ls_车辆状态 = state == kEvery ? QStringLiteral("%%") : QLatin1Char('%') + state + QLatin1Char('%');
    return wf_read(ls_车辆状态, containing(ddlb_1->text()), containing(sle_1->text()));
}

// Returns 0 without a current row, otherwise what setStateFromMenu reports. The vehicle changed is
// the one in ls_车牌号码, not one looked up from the current row.
int w_sheet_pelk1::wf_set_state(const QString& from, const QString& to, const QString& action)
{
    if (dw_report->GetRow() < 1)
        return 0;
    const int done = status::setStateFromMenu(ls_车牌号码, from, to, action);
    // The grid shows what is stored now, also after a refusal.
    wf_read();
    return done;
}

void w_sheet_pelk1::wf_layout(rt::Event& e)
{
    // An argument counts as given when it exists, holds a value and that value is not a null
    // rt::Value.
    const auto given = [&e](std::size_t i) {
        if (i >= e.argCount() || !e.args[i].has_value())
            return false;
        const auto* v = e.argIf<rt::Value>(i);
        return !(v && v->isNull());
    };
    long newwidth = e.argLong(1), newheight = e.argLong(2);
    // One missing size replaces both, so that width and height come from the same source.
    if (!given(1) || !given(2)) {
        newwidth = WorkSpaceWidth();
        newheight = WorkSpaceHeight();
    }
    // Keeps the left edge and stretches to the right one: with x at 32 and a width of 5000 the box
    // becomes 4968 wide.
    gb_1->Resize(int(newwidth) - gb_1->x(), gb_1->height());
    // Moved before it is sized, since the width is worked out from its x; the grid's height below
    // then asks for the toolbar's bottom in its new place.
    dw_toolbar->Move(0, 0);
    dw_toolbar->of_resize(newwidth - dw_toolbar->x(), dw_toolbar->height());
    // With a height of 2500 and the toolbar ending at 160 the grid gets 2500 - 160 - 250 = 2090.
    dw_report->Resize(int(newwidth) - dw_report->x(), int(newheight) - wf_toolbar_bottom() - 250);
}

// The event carries x, y and row in that order, while clickTip wants the row ahead of the
// position.
void w_sheet_pelk1::wf_tip(rt::Event& e)
{
    status::clickTip(*dw_report, *dw_2, e.argLong(2), int(e.argLong(0)), int(e.argLong(1)), ls_车牌号码);
}

void w_sheet_pelk1::wf_menu(rt::Event& e)
{
    // The tip goes away on any right-click, also on one that hits no row and so brings up no menu.
    dw_2->setVisible(false);
    const long row = e.argLong(2);
    if (row < 1 || row > dw_report->RowCount())
        return;
    ls_车牌号码 = dw_report->GetItemString(row, QStringLiteral("车牌号码"));
    ls_车辆状态 = dw_report->GetItemString(row, QStringLiteral("车辆状态"));
    // The pointer's position is relative to the grid and the menu's to the window, so the grid's
    // corner is added, and 80 more downwards. With the grid at 23, 376 a click at 100, 200 puts
    // the menu at 123, 656.
    const int x = dw_report->x() + int(e.argLong(0));
    const int y = dw_report->y() + int(e.argLong(1)) + 80;
    // An action picked from the menu may close this window before popOperate returns. The QPointer
    // turns null when the window is destroyed, and the field is then left alone.
    const QPointer<rt::Window> self(this);
    // Set for the time the menu is up, so that wf_open_current() takes the row under the pointer
    // even if another row is current.
    is_menu_plate = ls_车牌号码;
    status::popOperate(*this, x, y, [this](m_operate& m) {
        status::enableForState(m, ls_车辆状态);
    });
    if (self)
        is_menu_plate.clear();
}

// A current row is required, but the plate is the stored one. The grid is read again when
// openWithPlate reports true, as the opened window may have changed the vehicle's state.
void w_sheet_pelk1::wf_open_stored(const char* className)
{
    if (dw_report->GetRow() < 1)
        return;
    if (status::openWithPlate(QString::fromUtf8(className), ls_车牌号码, this))
        wf_read();
}

void w_sheet_pelk1::wf_open_current(const char* className)
{
    if (dw_report->GetRow() < 1)
        return;
    // Outside the menu is_menu_plate is empty and the current row decides.
    const QString plate = is_menu_plate.isEmpty() ? status::currentPlate(*dw_report) : is_menu_plate;
    if (plate.isEmpty())
        return;
    if (status::openWithPlate(QString::fromUtf8(className), plate, this))
        wf_read();
}

// The names must match the class names, since windows are asked for by name.
void registerBoardWindows()
{
    rt::WindowRegistry::registerClass<w_sheet_pelk>(QStringLiteral("w_sheet_pelk"));
    rt::WindowRegistry::registerClass<w_sheet_pelk1>(QStringLiteral("w_sheet_pelk1"));
}

} // namespace vehicles
