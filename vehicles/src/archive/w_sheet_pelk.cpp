#include "vehicles/archive/w_sheet_pelk.h"

#include "status_common.h"
#include "vehicles/archive/m_operate.h"
#include "vehicles/archive/uo_maintop.h"
#include "vehicles/archive/vehicle_state.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"

#include <QPointer>

namespace vehicles {

w_sheet_pelk::w_sheet_pelk() : rt::Window(QStringLiteral("w_sheet_pelk"))
{
    setTitle(QStringLiteral("主界面"));
    setIcon(QStringLiteral("AppIcon!"));
    setBackColor(67108864);   // the system's face colour, as the frame's borders
    Resize(5842, 2492);
    setWindowState(rt::WindowState::Maximized);

    ddlb_1 = new rt::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->Move(4937, 608);
    // 448 high with its list dropped: the closed box takes one line of
    // its font and the list drops below it.
    ddlb_1->Resize(402, 112);
    ddlb_1->setAllowEdit(false);
    // The box keeps its items in the order of the national character set,
    // as the clerks know it: 出车, 可用, 全部, 维修. There is no 停运: stopped
    // vehicles show under 全部.
    ddlb_1->setSorted(false);
    ddlb_1->setItems({QStringLiteral("出车"), QStringLiteral("可用"), QStringLiteral("全部"), QStringLiteral("维修")});
    // The same 9 points as the two mode buttons above it.
    ddlb_1->setFont(QStringLiteral("Arial"), -9, 400);
    ddlb_1->setTabOrder(40);

    rb_2 = new rt::RadioButton(this, QStringLiteral("rb_2"));
    rb_2->setText(QStringLiteral("视图模式"));
    rb_2->Move(4937, 320);
    rb_2->Resize(366, 96);
    rb_2->setFont(QStringLiteral("Arial"), -9, 400);
    rb_2->setChecked(true);

    rb_1 = new rt::RadioButton(this, QStringLiteral("rb_1"));
    rb_1->setText(QStringLiteral("列表模式"));
    rb_1->Move(4937, 448);
    rb_1->Resize(366, 96);
    rb_1->setFont(QStringLiteral("Arial"), -9, 400);

    dw_2 = new rt::dw::DataWindow(this, QStringLiteral("dw_2"));
    dw_2->Move(183, 544);
    dw_2->Resize(3401, 320);
    dw_2->setVScrollBar(true);
    dw_2->setLiveScroll(true);
    dw_2->setBorder(rt::dw::DwBorder::Raised);
    dw_2->setTabOrder(30);
    status::setObject(*dw_2, QString::fromUtf8(status::kTipLayout));
    dw_2->setVisible(false);

    dw_1 = new rt::dw::DataWindow(this, QStringLiteral("dw_1"));
    dw_1->Move(0, 288);
    dw_1->Resize(4901, 2176);
    dw_1->setHScrollBar(true);
    dw_1->setVScrollBar(true);
    dw_1->setLiveScroll(true);
    dw_1->setTabOrder(20);
    status::setObject(*dw_1, QString::fromUtf8(status::kViewLayout));

    uo_top = new uo_maintop(this, QStringLiteral("uo_top"));
    uo_top->Move(0, 0);

    ddlb_1->on(QStringLiteral("constructor"), [this] { ddlb_1->setText(QStringLiteral("全部")); });
    ddlb_1->on(QStringLiteral("selectionchanged"),
               [this] { wf_read(status::choicePattern(ddlb_1->text())); });
    rb_2->on(QStringLiteral("clicked"), [this] { status::switchLayout(*dw_1, QString::fromUtf8(status::kViewLayout)); });
    rb_1->on(QStringLiteral("clicked"), [this] { status::switchLayout(*dw_1, QString::fromUtf8(status::kListLayout)); });
    dw_1->on(QStringLiteral("clicked"), [this](rt::Event& e) { wf_tip(e); });
    dw_1->on(QStringLiteral("rbuttondown"), [this](rt::Event& e) { wf_menu(e); });

    on(QStringLiteral("open"), [this] {
        setTitle(QStringLiteral("主界面"));
        dw_1->SetTransObject(rt::sqlca);
        wf_read(QStringLiteral("%"));
        // The keys start on the board: the arrows go from vehicle to
        // vehicle and the menu key opens the vehicle's menu.
        dw_1->SetFocus();
    });
    on(QStringLiteral("resize"), [this] { wf_layout(); });
    // Vehicles added, dispatched or repaired in other windows show as soon
    // as the board comes to the front again.
    on(QStringLiteral("activate"), [this] {
        if (dw_1->store().transObject())
            wf_read(ddlb_1->text().trimmed().isEmpty() ? QStringLiteral("%") : status::choicePattern(ddlb_1->text()));
    });

    on(QStringLiteral("ue_repair_register_add"), [this] { wf_open_stored("w_car_repair_register_add"); });
    on(QStringLiteral("ue_repair_return"), [this] { wf_open_stored("w_car_repair_return"); });
    on(QStringLiteral("ue_gas_register_add"), [this] { wf_open_stored("w_car_gas_register_add"); });
    on(QStringLiteral("ue_vehicle_management_add"), [this] { wf_open_current("w_car_vehicle_management_add"); });
    on(QStringLiteral("ue_vehicle_management_return"),
       [this] { wf_open_current("w_car_vehicle_management_return"); });
    on(QStringLiteral("ue_car_data_view"), [this] {
        if (dw_1->GetRow() < 1)
            return;
        status::showVehicleRecord(ls_车牌号码, this);
    });
    // 停运 and 启用 act as in the status table; the board shows the vehicle
    // in its new colour, also after a refusal.
    on(QStringLiteral("ue_ty"), [this] {
        wf_set_state(QString::fromUtf8(kStateAvailable), QString::fromUtf8(kStateStopped), QStringLiteral("停运"));
    });
    on(QStringLiteral("ue_qy"), [this] {
        wf_set_state(QString::fromUtf8(kStateStopped), QString::fromUtf8(kStateAvailable), QStringLiteral("启用"));
    });
}

int w_sheet_pelk::wf_set_state(const QString& from, const QString& to, const QString& action)
{
    const QString plate = is_menu_plate.isEmpty() ? ls_车牌号码 : is_menu_plate;
    if (plate.isEmpty())
        return 0;
    const int done = status::setStateFromMenu(plate, from, to, action);
    wf_read(ddlb_1->text().trimmed().isEmpty() ? QStringLiteral("%") : status::choicePattern(ddlb_1->text()));
    return done;
}

long w_sheet_pelk::wf_read(const QString& statePattern)
{
    // The board read again keeps the clerk on the vehicle the cursor was on.
    const long was = dw_1->GetRow();
    const QString plate = was > 0 ? dw_1->GetItemString(was, QStringLiteral("车牌号码")) : QString();
    const long rows = status::readGrid(*dw_1, statePattern);
    for (long r = 1; !plate.isEmpty() && r <= dw_1->RowCount(); ++r)
        if (dw_1->GetItemString(r, QStringLiteral("车牌号码")) == plate) {
            dw_1->ScrollToRow(r);
            break;
        }
    return rows;
}

void w_sheet_pelk::wf_layout()
{
    SetRedraw(false);
    uo_top->Move(0, 0);
    uo_top->Resize(WorkSpaceWidth(), uo_top->height());
    // The view switch and the state choice stand right of the board; on a
    // narrow sheet they keep to its right edge and the board gives way.
    constexpr int kSideX = 4937, kBoardWidth = 4901, kGap = 36;
    const int side = std::max(kGap, std::min(kSideX, WorkSpaceWidth() - ddlb_1->width() - kGap));
    for (rt::Control* c : {static_cast<rt::Control*>(rb_2), static_cast<rt::Control*>(rb_1), static_cast<rt::Control*>(ddlb_1)})
        c->Move(side, c->y());
    dw_1->Move(0, uo_top->height());
    dw_1->Resize(std::min(kBoardWidth, side - kGap), WorkSpaceHeight() - uo_top->height());
    SetRedraw(true);
}

void w_sheet_pelk::wf_tip(rt::Event& e)
{
    status::clickTip(*dw_1, *dw_2, e.argLong(2), int(e.argLong(0)), int(e.argLong(1)), ls_车牌号码);
}

void w_sheet_pelk::wf_menu(rt::Event& e)
{
    dw_2->setVisible(false);
    const long row = e.argLong(2);
    if (row < 1 || row > dw_1->RowCount())
        return;
    ls_车牌号码 = dw_1->GetItemString(row, QStringLiteral("车牌号码"));
    ls_车辆状态 = dw_1->GetItemString(row, QStringLiteral("车辆状态"));
    const int x = dw_1->x() + int(e.argLong(0));
    const int y = dw_1->y() + int(e.argLong(1)) + 80;
    const QPointer<rt::Window> self(this);
    is_menu_plate = ls_车牌号码;
    status::popOperate(*this, x, y, [this](m_operate& m) {
        // The board is where a vehicle is dispatched and taken back: its
        // dispatch group shows, enabled for the state it fits.
        m.m_出车登记->setVisible(true);
        m.m_回车登记->setVisible(true);
        m.m_sep->setVisible(true);
        status::enableForBoard(m, ls_车辆状态);
    });
    if (self)
        is_menu_plate.clear();
}

void w_sheet_pelk::wf_open_stored(const char* className)
{
    if (dw_1->GetRow() < 1)
        return;
    if (status::openWithPlate(QString::fromUtf8(className), ls_车牌号码, this))
        wf_read(QStringLiteral("%"));
}

void w_sheet_pelk::wf_open_current(const char* className)
{
    if (dw_1->GetRow() < 1)
        return;
    const QString plate = is_menu_plate.isEmpty() ? status::currentPlate(*dw_1) : is_menu_plate;
    if (plate.isEmpty())
        return;
    if (status::openWithPlate(QString::fromUtf8(className), plate, this))
        wf_read(QStringLiteral("%"));
}

} // namespace vehicles
