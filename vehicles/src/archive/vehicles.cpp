/*
 * Registers the module's schema script, DataWindow definitions and window classes with the
 * runtime, and issues vehicle registration numbers. The registrations have to run before a window
 * is opened by name or a DataWindow is given one of these objects.
 */
#include "vehicles/archive/vehicles.h"

#include "vehicles/archive/w_car_data_insert.h"
#include "vehicles/archive/w_car_data_insert2.h"
#include "vehicles/archive/w_car_data_query.h"
#include "vehicles/archive/w_response_cardinfo.h"

#include "runtime/dw/library.h"
#include "runtime/ui/registry.h"
#include "runtime/sql/schema.h"

#include <QDir>
#include <QFileInfo>

namespace vehicles {

namespace {

const QString kModule = QStringLiteral("vehicles");
const QString kSchema = QStringLiteral(":/vehicles/schema/001_vehicles.sql");
const QString kDataWindows = QStringLiteral(":/vehicles/dw");

} // namespace

// May be called repeatedly: version 1 is added once, and later calls find it and return.
void registerSchema()
{
    auto& registry = rt::sql::SchemaRegistry::global();
    for (const auto& script : registry.scripts())
        if (script.module == kModule && script.version == 1)
            return;
    registry.add(kModule, 1, kSchema);
}

void registerDataWindows()
{
    // A name already known keeps its first file, so adding the folder again
    // adds nothing.
    rt::dw::DefinitionLibrary::instance().addFolder(kDataWindows);
}

// Lists the definitions in name order, read from the resource folder itself and not from the
// library, so it works before registerDataWindows. The names come without the file extension.
QStringList dataWindowNames()
{
    QStringList names;
    const QDir dir(kDataWindows);
    for (const QString& file : dir.entryList({QStringLiteral("*") + QLatin1String(rt::dw::DefinitionLibrary::extension)},
                                             QDir::Files, QDir::Name))
        names << QFileInfo(file).completeBaseName();
    return names;
}

// Uses the rule kept under w_car_data_insert, the name that form's profile gives as numberForm.
QString f_get_vehicle_docno(QString* as_why, const base::DocNoSources& sources)
{
    return base::f_get_docno(*base::docNoRule(QStringLiteral("w_car_data_insert")), QDateTime(), as_why, sources);
}

// The strings must match those passed to rt::Open and rt::OpenWithParm, such as w_car_data_query
// in f_pick_vehicle.
void registerWindows()
{
    rt::WindowRegistry::registerClass<w_car_data_insert>(QStringLiteral("w_car_data_insert"));
    rt::WindowRegistry::registerClass<w_car_data_insert2>(QStringLiteral("w_car_data_insert2"));
    rt::WindowRegistry::registerClass<w_car_data_query>(QStringLiteral("w_car_data_query"));
    rt::WindowRegistry::registerClass<w_response_cardinfo>(QStringLiteral("w_response_cardinfo"));
}

} // namespace vehicles
