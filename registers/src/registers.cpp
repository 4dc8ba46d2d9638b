/*
 * Enters the schema scripts, data window definitions and window classes of this module into the
 * runtime's shared registries. The schema registry is searched before each add, which is what lets
 * the function run more than once.
 */
#include "registers/registers.h"

#include "registers/manual/w_manage_manual_information.h"
#include "registers/manual/w_manage_manual_register.h"
#include "registers/standardization/w_standardization_manage_information.h"
#include "registers/standardization/w_standardization_manage_register.h"

#include "runtime/dw/library.h"
#include "runtime/sql/schema.h"
#include "runtime/ui/registry.h"

namespace registers {

void registerRegisters()
{
    const QString module = QStringLiteral("registers");
    auto& schema = rt::sql::SchemaRegistry::global();
    // Module and version must both match, because the same list can hold version 1 of another
    // module.
    auto known = [&](int version) {
        for (const auto& script : schema.scripts())
            if (script.module == module && script.version == version)
                return true;
        return false;
    };
    if (!known(1))
        schema.add(module, 1, QStringLiteral(":/registers/schema/registers_001.sql"));
    if (!known(2))
        schema.add(module, 2, QStringLiteral(":/registers/schema/registers_002.sql"));
    // A name already known keeps its first file: adding the folder again adds nothing.
    rt::dw::DefinitionLibrary::instance().addFolder(QStringLiteral(":/registers/dw"));
    // The names must equal formClass and listClass in text_register.cpp: the list opens its form
    // through the registry by that string, so a name changed on one side only is no longer found.
    rt::WindowRegistry::registerClass<w_standardization_manage_register>(QStringLiteral("w_standardization_manage_register"));
    rt::WindowRegistry::registerClass<w_standardization_manage_information>(QStringLiteral("w_standardization_manage_information"));
    rt::WindowRegistry::registerClass<w_manage_manual_register>(QStringLiteral("w_manage_manual_register"));
    rt::WindowRegistry::registerClass<w_manage_manual_information>(QStringLiteral("w_manage_manual_information"));
}

} // namespace registers
