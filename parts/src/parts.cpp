/*
 * Enters the parts module in three process-wide registries: schema scripts, data-window
 * definitions and window classes. Control runs once, top to bottom, through a single function; the
 * scripts are only queued here, so the call must come before the schema is applied. The schema
 * step looks for its own earlier entries before adding.
 */
#include "parts/parts.h"

#include "parts/purchase/w_car_part_doc.h"
#include "parts/purchase/w_car_part_doc_lists.h"
#include "parts/w_car_part_stock_main.h"
#include "parts/w_car_partinfo_information.h"
#include "parts/w_car_partinfo_information_bak.h"
#include "parts/w_car_partinfo_insert.h"

#include "vehicles/archive/vehicles.h"

#include "runtime/dw/library.h"
#include "runtime/sql/schema.h"
#include "runtime/ui/registry.h"

namespace parts {

namespace {
// These strings are built during static initialisation, so registerParts() must not be called from
// another file's static initialiser.
const QString kModule = QStringLiteral("parts");
const QString kSchema = QStringLiteral(":/parts/schema/parts_001.sql");
const QString kMembers = QStringLiteral(":/parts/schema/parts_002.sql");
const QString kDataWindows = QStringLiteral(":/parts/dw");
} // namespace

void registerParts()
{
    auto& registry = rt::sql::SchemaRegistry::global();
    for (const auto& [version, path] : {std::pair{1, kSchema}, std::pair{2, kMembers}}) {
        bool known = false;
        // Module and version together identify a script; the path is not compared. With version 1
        // present and 2 absent, only parts_002.sql is added.
        for (const auto& script : registry.scripts())
            if (script.module == kModule && script.version == version)
                known = true;
        if (!known)
            registry.add(kModule, version, path);
    }
    // The card's vehicle-type drop-down is the archive's.
    vehicles::registerDataWindows();
    rt::dw::DefinitionLibrary::instance().addFolder(kDataWindows);
    // The compiler does not tie the string to the class, so renaming a class leaves its registered
    // name unchanged.
    rt::WindowRegistry::registerClass<w_car_partinfo_information>(QStringLiteral("w_car_partinfo_information"));
    rt::WindowRegistry::registerClass<w_car_partinfo_information_bak>(QStringLiteral("w_car_partinfo_information_bak"));
    rt::WindowRegistry::registerClass<w_car_partinfo_insert>(QStringLiteral("w_car_partinfo_insert"));
    rt::WindowRegistry::registerClass<w_car_part_stock_main>(QStringLiteral("w_car_part_stock_main"));
    rt::WindowRegistry::registerClass<w_car_part_sale>(QStringLiteral("w_car_part_sale"));
    rt::WindowRegistry::registerClass<w_car_part_return>(QStringLiteral("w_car_part_return"));
    rt::WindowRegistry::registerClass<w_car_part_sale_list>(QStringLiteral("w_car_part_sale_list"));
    rt::WindowRegistry::registerClass<w_car_part_return_list>(QStringLiteral("w_car_part_return_list"));
}

} // namespace parts
