/*
 * Registers the dispatch module's schema scripts and windows, builds the vehicle popup menu, and
 * holds the helpers for dispatch slips. Deleting a slip removes its rows, frees the vehicle if no
 * other slip keeps it out, and resets its plan, all in one transaction. The count of open slips
 * decides whether the vehicle is freed, so it is taken after the slip's rows are gone.
 */
#include "vehicles/dispatch/w_car_plan_find.h"
#include "vehicles/dispatch/dispatch.h"

#include "dispatch/slip_print.h"
#include "vehicles/dispatch/m_vehicle_popmenu.h"
#include "vehicles/dispatch/w_car_vehicle_add_update.h"
#include "vehicles/dispatch/w_car_vehicle_management_add.h"
#include "vehicles/dispatch/w_car_vehicle_management_list.h"
#include "vehicles/dispatch/w_car_vehicle_management_return.h"
#include "vehicles/dispatch/w_sms_main_shf.h"
#include "vehicles/archive/vehicles.h"
#include "vehicles/archive/vehicle_state.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"

namespace vehicles {

namespace {
const QString kModule = QStringLiteral("dispatch");
const QString kSchema = QStringLiteral(":/vehicles/schema/dispatch_001.sql");
const QString kSmsSchema = QStringLiteral(":/vehicles/schema/dispatch_002_sms.sql");
} // namespace

// Can be called repeatedly without adding a schema script twice, because the registry is searched
// first. Windows are registered under their class names so that they can be opened by name.
void registerDispatch()
{
    auto& registry = rt::sql::SchemaRegistry::global();
    bool known = false, smsKnown = false;
    for (const auto& script : registry.scripts())
        if (script.module == kModule) {
            // The two versions are tracked separately: if version 1 is registered and version 2 is
            // not, just the SMS script is added.
            known = known || script.version == 1;
            smsKnown = smsKnown || script.version == 2;
        }
    if (!known)
        registry.add(kModule, 1, kSchema);
    if (!smsKnown)
        registry.add(kModule, 2, kSmsSchema);
    rt::WindowRegistry::registerClass<w_car_vehicle_management_add>(QStringLiteral("w_car_vehicle_management_add"));
    rt::WindowRegistry::registerClass<w_car_vehicle_management_return>(
        QStringLiteral("w_car_vehicle_management_return"));
    rt::WindowRegistry::registerClass<w_car_vehicle_return_update>(QStringLiteral("w_car_vehicle_return_update"));
    rt::WindowRegistry::registerClass<w_car_vehicle_add_update>(QStringLiteral("w_car_vehicle_add_update"));
    rt::WindowRegistry::registerClass<w_car_vehicle_management_list>(QStringLiteral("w_car_vehicle_management_list"));
    rt::WindowRegistry::registerClass<w_car_plan_find>(QStringLiteral("w_car_plan_find"));
    rt::WindowRegistry::registerClass<w_sms_main_shf>(QStringLiteral("w_sms_main_shf"));
}

m_vehicle_popmenu::m_vehicle_popmenu(QObject* parent) : rt::Menu(QStringLiteral("m_vehicle_popmenu"), parent)
{
    // The last argument is the event name tied to the item.
    m_新增 = new rt::MenuItem(this, QStringLiteral("m_新增"), QStringLiteral("新增"), QStringLiteral("ue_vehicle_addrow"));
    m_删除 = new rt::MenuItem(this, QStringLiteral("m_删除"), QStringLiteral("删除"), QStringLiteral("ue_vehicle_delrow"));
}

QString is_调度短信内容;

namespace dispatch {

// Returns 1 after the commit, or -1 after a rollback with the reason in why, which may be null.
// Each step runs only while ok holds, so the first failure skips the rest. The detail rows go
// before the slip they belong to.
int deleteSlip(const QString& code, const QString& plate, const QString& plan, QString* why)
{
    QString reason;
    bool ok = rt::sqlca.Execute(QStringLiteral("DELETE FROM kivu_car_Vehicle_management_detail WHERE yw_code = :as_code"),
                                {rt::Value(code)}) == 0 &&
              rt::sqlca.Execute(QStringLiteral("DELETE FROM kivu_car_Vehicle_management WHERE yw_code = :as_code"),
                                {rt::Value(code)}) == 0;
    if (ok && !plate.isEmpty()) {
        // The slip is deleted by now, so it no longer counts itself. With two open slips for a
        // plate, deleting one leaves 1 and the vehicle stays out; deleting the other leaves 0 and
        // it becomes available. A negative count is a failure and undoes the delete.
        const long long others = openSlips(plate);
        ok = others >= 0;
        if (ok && others == 0)
            ok = releaseVehicle(plate, QString::fromUtf8(kStateOut), QString::fromUtf8(kStateAvailable), &reason) == 0;
    }
    // Sets the plan's outstate back to 'N', now that its slip is gone.
    if (ok && !plan.trimmed().isEmpty())
        ok = rt::sqlca.Execute(QStringLiteral("UPDATE kivu_car_dispatch_detail SET outstate = 'N' WHERE yw_code = :as_plan"),
                               {rt::Value(plan)}) == 0;
    if (ok)
        ok = rt::sqlca.Commit() == 0;
    if (ok)
        return 1;
    // A reason given by releaseVehicle comes first. Otherwise the text is taken from the
    // transaction, and this has to happen before the rollback, which may replace the error.
    if (reason.isEmpty())
        reason = rt::sql::writeFailedText(rt::sqlca);
    rt::sqlca.Rollback();
    if (why)
        *why = reason;
    return -1;
}

// A slip is open while it has no hc_date and its state is not 已回车. isnull() turns a missing state
// into an empty one; without it the comparison would be unknown and such a slip would not be
// counted. Returns -1 when the query fails.
long long openSlips(const QString& plate)
{
    long long n = 0;
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management WHERE cp = :as_cp "
                                            "AND hc_date IS NULL AND isnull(cc_state, '') <> '已回车'"),
                             {rt::Value(plate)}, {rt::Into(n)}) != 0)
        return -1;
    return n;
}

bool isBlank(const QString& text, bool isNull)
{
    return isNull || text.trimmed().isEmpty();
}

// Gives an empty string when there is no current row, which a caller cannot tell from a row with
// an empty plate.
QString currentPlate(const rt::dw::DataWindow& dw_master)
{
    const long row = dw_master.GetRow();
    if (row < 1 || row > dw_master.RowCount())
        return QString();
    return dw_master.GetItemString(row, QStringLiteral("cp"));
}

void printSlip(rt::Window* form, rt::dw::DataWindow& dw_master, rt::dw::DataWindow& dw_print)
{
    if (dw_master.RowCount() < 1)
        return;
    // Falls back to the first row when none is current.
    const long row = dw_master.GetRow() < 1 ? 1 : dw_master.GetRow();
    const QString code = dw_master.GetItemString(row, QStringLiteral("yw_code"));
    dw_print.SetTransObject(rt::sqlca);
    dw_print.Retrieve(code);
    // The preview receives a pointer to dw_print, not a copy, so the DataWindow has to outlive its
    // use there.
    rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(&dw_print), form);
}

} // namespace dispatch
} // namespace vehicles
