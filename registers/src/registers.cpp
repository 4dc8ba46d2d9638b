#include "registers/registers.h"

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
    bool known = false;
    for (const auto& script : schema.scripts())
        known = known || (script.module == module && script.version == 1);
    if (!known)
        schema.add(module, 1, QStringLiteral(":/registers/schema/registers_001.sql"));
    // A name already known keeps its first file: adding the folder again adds nothing.
    rt::dw::DefinitionLibrary::instance().addFolder(QStringLiteral(":/registers/dw"));
    rt::WindowRegistry::registerClass<w_standardization_manage_register>(QStringLiteral("w_standardization_manage_register"));
    rt::WindowRegistry::registerClass<w_standardization_manage_information>(QStringLiteral("w_standardization_manage_information"));
}

} // namespace registers
