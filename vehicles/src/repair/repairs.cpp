/*
 * Registers the schema scripts, data windows and window classes for repairs, and holds the
 * database side of a repair slip. takenParts finds what a stored slip took from stock by checking
 * its internal flag and then summing its lines through storedLines. deleteSlip uses that to undo a
 * slip: it returns the parts, deletes the lines and header and may release the vehicle, all in one
 * transaction on rt::sqlca.
 */
#include "vehicles/repair/repairs.h"

#include "vehicles/archive/vehicle_state.h"
#include "base/register/docno.h"
#include "vehicles/repair/w_car_repair_register_add.h"
#include "vehicles/repair/w_car_repair_register_list.h"
#include "vehicles/repair/w_car_repair_return.h"
#include "base/register/rights.h"
#include "vehicles/archive/vehicles.h"

#include "runtime/sql/schema.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace vehicles {

void registerRepairs()
{
    auto& registry = rt::sql::SchemaRegistry::global();
    bool hasSlips = false, hasPayables = false;
    // The registry is searched by module and version, so neither script is added twice when
    // another module or an earlier call got there first.
    for (const auto& script : registry.scripts()) {
        hasSlips = hasSlips || (script.module == QLatin1String("repairs") && script.version == 1);
        hasPayables = hasPayables || (script.module == QLatin1String("fuel") && script.version == 2);
    }
    if (!hasSlips)
        registry.add(QStringLiteral("repairs"), 1, QStringLiteral(":/vehicles/schema/repairs_001.sql"));
    // The payables ledger is the fuel module's table: the same script.
    if (!hasPayables)
        registry.add(QStringLiteral("fuel"), 2, QStringLiteral(":/vehicles/schema/fuel_002_payable_main.sql"));
    registerDataWindows();
    rt::WindowRegistry::registerClass<w_car_repair_register_add>(QStringLiteral("w_car_repair_register_add"));
    rt::WindowRegistry::registerClass<w_car_repair_register_list_add>(QStringLiteral("w_car_repair_register_list_add"));
    rt::WindowRegistry::registerClass<w_car_repair_return>(QStringLiteral("w_car_repair_return"));
    rt::WindowRegistry::registerClass<w_car_repair_list_return>(QStringLiteral("w_car_repair_list_return"));
    rt::WindowRegistry::registerClass<w_car_repair_register_list>(QStringLiteral("w_car_repair_register_list"));
}

namespace repair {

bool hasRight() { return base::gf_has_right(kRightFunction); }

// False means a database error. A slip that is not found or not internal gives true with an empty
// map, and why may be null.
bool takenParts(const QString& ywcode, partstock::Quantities& taken, QString* why)
{
    taken.clear();
    QString internal;
    const int rc = rt::sqlca.SelectInto(
        QStringLiteral("SELECT COALESCE(inrepair, 'N') FROM kivu_car_repair_main WHERE yw_code = :as_code"),
        {rt::Value(ywcode)}, {rt::Into(internal)});
    if (rc == 100)
        return true;
    if (rc != 0) {
        if (why)
            *why = rt::sql::writeFailedText(rt::sqlca);
        return false;
    }
    // Every stored slip went through its save, which took the parts of an
    // internal repair's stored lines out of stock.
    if (internal != QLatin1String("Y"))
        return true;
    return storedLines(ywcode, taken, why);
}

// Sums quantities per part code and size: two lines of P1 without a size, holding 2 and 3, give
// one entry of 5. On false the map may hold just the rows fetched before the error.
bool storedLines(const QString& ywcode, partstock::Quantities& lines, QString* why)
{
    lines.clear();
    // The code is trimmed but the size is not, as in the form's partsAsRead. The save compares the
    // two maps, so a different key here would make an untouched slip look changed.
    rt::Cursor c = rt::sqlca.DeclareCursor(QStringLiteral(
        "SELECT trim(pjbm), COALESCE(gg, ''), sum(COALESCE(num, 0)) FROM kivu_car_repair_detail WHERE yw_code = :as_code "
        "AND pjbm IS NOT NULL AND trim(pjbm) <> '' GROUP BY trim(pjbm), COALESCE(gg, '')"));
    if (c.Open({rt::Value(ywcode)}) != 0) {
        if (why)
            *why = rt::sql::writeFailedText(rt::sqlca);
        return false;
    }
    for (;;) {
        QString code, size;
        rt::Value qty = rt::Value::null(rt::Type::Decimal);
        const int f = c.Fetch({rt::Into(code), rt::Into(size), rt::Into(qty)});
        if (f == 100)
            break;
        if (f != 0) {
            if (why)
                *why = rt::sql::writeFailedText(rt::sqlca);
            c.Close();
            return false;
        }
        lines[{code, size}] += qty.isNull() ? rt::Decimal(0) : qty.toDecimal();
    }
    c.Close();
    return true;
}

// Returns 1 once the slip is deleted, 0 when it is gone or its vehicle was already picked up, and
// -1 on failure. Results 0 and -1 come after a rollback and a message, so the caller need not
// report them.
int deleteSlip(long long xh)
{
    auto fail = [](const QString& why) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
        return -1;
    };
    // Everything below is read and written under the database's write lock.
    if (QString why; !base::f_lock_for_save(&why))
        return fail(why);
    QString ywcode, take, plate;
    const int rc = rt::sqlca.SelectInto(
        QStringLiteral("SELECT COALESCE(yw_code, ''), COALESCE(take, 'N'), COALESCE(cp, '') "
                       "FROM kivu_car_repair_main WHERE xh = :al_xh"),
        {rt::Value(xh)}, {rt::Into(ywcode), rt::Into(take), rt::Into(plate)});
    if (rc == 100) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("该维修单已不存在，可能已被其他用户删除!"));
        return 0;
    }
    if (rc != 0)
        return fail(rt::sql::writeFailedText(rt::sqlca));
    if (take == QLatin1String("Y")) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("该车已回车不允许删除！"));
        return 0;
    }
    QString why;
    partstock::Quantities taken;
    // This must come before the deletes, since it reads the header's flag and the lines.
    if (!ywcode.isEmpty() && !takenParts(ywcode, taken, &why))
        return fail(why);
    // The save posts with -1 and this posts with +1: an internal slip that took 5 of P1 gives 5
    // back, while a slip that is not internal passes an empty map.
    if (!partstock::post(taken, +1, &why))
        return fail(why);
    // Lines of a slip without a number belong to no slip: only the header goes.
    if (!ywcode.isEmpty()
        && rt::sqlca.Execute(QStringLiteral("DELETE FROM kivu_car_repair_detail WHERE yw_code = :as_code"), {rt::Value(ywcode)}) != 0)
        return fail(rt::sql::writeFailedText(rt::sqlca));
    if (rt::sqlca.Execute(QStringLiteral("DELETE FROM kivu_car_repair_main WHERE xh = :al_xh"), {rt::Value(xh)}) != 0)
        return fail(rt::sql::writeFailedText(rt::sqlca));
    // The slip's save put the vehicle under repair: it goes back to 可用
    // when no other open slip holds it.
    if (!plate.trimmed().isEmpty()) {
        // The header is already deleted in this transaction, so the slip does not count itself.
        // Counted earlier, it would give at least 1 and the vehicle would stay under repair.
        long long others = 0;
        if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_car_repair_main WHERE cp = :as_cp AND "
                                                "COALESCE(take, 'N') <> 'Y'"),
                                 {rt::Value(plate)}, {rt::Into(others)}) != 0)
            return fail(rt::sql::writeFailedText(rt::sqlca));
        // A negative result stops the deletion; 0 lets it go on to the commit.
        if (others == 0 && releaseVehicle(plate, kUnderRepair, kAvailable, &why) < 0)
            return fail(why);
    }
    if (rt::sqlca.Commit() != 0)
        return fail(rt::sql::writeFailedText(rt::sqlca));
    return 1;
}

} // namespace repair
} // namespace vehicles
