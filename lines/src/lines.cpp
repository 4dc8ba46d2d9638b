/*
 * Hooks this module into the runtime's shared registries: its schema scripts, the folder with its
 * DataWindow definitions and its window classes. Each window class is registered under its own
 * name as a string, and rt::Open elsewhere in the module finds the tip window by that string.
 */
#include "lines/lines.h"

#include "lines/w_scheduling_every.h"
#include "lines/w_scheduling_every_account.h"
#include "lines/w_scheduling_every_tip.h"
#include "lines/w_transit_line_list.h"
#include "lines/w_transit_line_register.h"

#include "runtime/dw/library.h"
#include "runtime/sql/schema.h"
#include "runtime/ui/registry.h"

namespace lines {

void registerLines()
{
    auto& registry = rt::sql::SchemaRegistry::global();
    bool known = false;
    for (const auto& script : registry.scripts())
        known = known || (script.module == QLatin1String("lines") && script.version == 1);
    // Version 1 already in the registry stands for both scripts, so a repeated call adds neither
    // again. The folder and class registrations below run on every call.
    if (!known) {
        registry.add(QStringLiteral("lines"), 1, QStringLiteral(":/lines/schema/lines_001.sql"));
        registry.add(QStringLiteral("lines"), 2, QStringLiteral(":/lines/schema/lines_002.sql"));
    }
    rt::dw::DefinitionLibrary::instance().addFolder(QStringLiteral(":/lines/dw"));
    rt::WindowRegistry::registerClass<w_transit_line_register>(QStringLiteral("w_transit_line_register"));
    rt::WindowRegistry::registerClass<w_transit_line_list>(QStringLiteral("w_transit_line_list"));
    rt::WindowRegistry::registerClass<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    rt::WindowRegistry::registerClass<w_scheduling_every_tip>(QStringLiteral("w_scheduling_every_tip"));
    rt::WindowRegistry::registerClass<w_scheduling_every_account>(QStringLiteral("w_scheduling_every_account"));
}

} // namespace lines
