/*
 * Reads the vehicle grid, shows the dispatch tip, opens forms and changes a vehicle's state for
 * the status windows. The functions keep nothing between calls: grid, tip, menu and the stored
 * plate are the caller's and come in by reference. Opening a form or changing a state first asks
 * gf_check_right and stops when it refuses. A menu gets its items enabled before popMenu puts it
 * up.
 */
#include "status_common.h"

#include "base/register/rights.h"
#include "base/register/s_open.h"
#include "vehicles/archive/vehicle_state.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace vehicles::status {

QString choicePattern(const QString& text)
{
    const QString t = text.trimmed();
    return t == QStringLiteral("全部") ? QStringLiteral("%") : t;
}

long readGrid(rt::dw::DataWindow& grid, const QString& state, const QString& unit, const QString& plate)
{
    // The number of arguments follows the layout the grid has now, so unit and plate have no
    // effect in the list layout.
    if (grid.DataObject() == QLatin1String(kListLayout))
        return grid.Retrieve(state);
    return grid.Retrieve(state, unit, plate);
}

void setObject(rt::dw::DataWindow& dw, const QString& dataObject)
{
    dw.DataObject(dataObject);
    dw.Modify(QStringLiteral("datawindow.readonly=yes"));
}

void switchLayout(rt::dw::DataWindow& grid, const QString& dataObject)
{
    setObject(grid, dataObject);
    // The binding comes after the layout is set and before the read. Unit and plate default to
    // "%", so earlier narrowing does not carry over.
    grid.SetTransObject(rt::sqlca);
    readGrid(grid, QStringLiteral("%"));
}

void clickTip(rt::dw::DataWindow& grid, rt::dw::DataWindow& tip, long row, int px, int py, QString& plate)
{
    // Rows count from 1, so row 0 ends here. Both early exits leave the caller's plate as it was.
    if (row < 1 || row > grid.RowCount()) {
        tip.setVisible(false);
        return;
    }
    const QString rowPlate = grid.GetItemString(row, QStringLiteral("车牌号码"));
    if (rowPlate.isEmpty()) {
        tip.setVisible(false);
        return;
    }
    tip.SetTransObject(rt::sqlca);
    plate = rowPlate;
    tip.Retrieve(plate);
    // A read: nothing is committed, so work another window has pending on
    // the shared transaction stays that window's to commit or roll back.
    const int height = tipHeight(tip.RowCount());
    tip.Resize(tip.width(), height);
    // The vertical place is worked out from the new height, so the tip is sized first, and shown
    // only once it is in place.
    tip.Move(tipX(px, tip.width(), grid.width()), tipY(py, height, grid.height()));
    tip.setVisible(true);
    tip.setBringToTop(true);   // above the grid it stands on
}

bool openWithPlate(const QString& className, const QString& plate, rt::Window* parent)
{
    if (!base::gf_check_right(className, QStringLiteral("打开")))
        return false;
    return rt::OpenWithParm(className, rt::Parm(plate), parent) == 1;
}

void showVehicleRecord(const QString& plate, rt::Window* parent)
{
    if (!base::gf_check_right(QString::fromUtf8(kRecordForm), QStringLiteral("查看")))
        return;
    base::s_open str_open;
    str_open.s_event = QStringLiteral("SHOW");
    str_open.userid = plate;
    rt::OpenWithParm(QString::fromUtf8(kRecordForm), rt::Parm(str_open), parent);
}

QString currentPlate(const rt::dw::DataWindow& grid)
{
    const long row = grid.GetRow();
    if (row < 1 || row > grid.RowCount())
        return QString();
    return grid.GetItemString(row, QStringLiteral("车牌号码"));
}

void enableForState(m_operate& m, const QString& state)
{
    const bool out = state == QString::fromUtf8(kStateOut);
    const bool available = state == QString::fromUtf8(kStateAvailable);
    const bool repair = state == QString::fromUtf8(kStateRepair);
    const bool stopped = state == QString::fromUtf8(kStateStopped);
    m.m_出车登记->setEnabled(available);
    m.m_回车登记->setEnabled(out);
    m.m_维修登记->setEnabled(available);
    m.m_维修取车->setEnabled(repair);
    m.m_加油登记->setEnabled(!stopped);
    m.m_车辆资料->setEnabled(true);
    m.m_停运->setEnabled(available);
    m.m_启用->setEnabled(stopped);
}

void enableForBoard(m_operate& m, const QString& state)
{
    const bool out = state == QString::fromUtf8(kStateOut);
    const bool available = state == QString::fromUtf8(kStateAvailable);
    const bool repair = state == QString::fromUtf8(kStateRepair);
    // Any other state, 停运 included, leaves these four items as they came in, so the menu must be a
    // fresh one: after a call for 出车 it would keep 维修登记 disabled.
    if (!out && !available && !repair)
        return;
    m.m_出车登记->setEnabled(available);
    m.m_回车登记->setEnabled(out);
    m.m_维修登记->setEnabled(available);
    m.m_维修取车->setEnabled(repair);
}

int setStateFromMenu(const QString& plate, const QString& from, const QString& to, const QString& action)
{
    // The state is the vehicle record's: changing it needs that right.
    if (!base::gf_check_right(QString::fromUtf8(kRecordForm), action))
        return 0;
    const StateChangeResult r = changeVehicleState(plate, from, to);
    if (r.outcome == StateChange::Done)
        return 1;
    const StateMessage m = stateChangeMessage(r, plate, from, action);
    // Only a failure gets the stop sign. Refusal and failure both answer 0, so the caller cannot
    // tell them apart.
    rt::MessageBox(m.title, m.text, r.outcome == StateChange::Failed ? rt::Icon::StopSign : rt::Icon::Exclamation);
    return 0;
}

int popMenu(rt::Window& window, m_operate& menu, int x, int y)
{
    return menu.PopMenu(x, y, &window);
}

} // namespace vehicles::status
