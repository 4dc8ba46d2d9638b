/*
 * Makes the renewal module known to the program's shared registries for schema scripts, data
 * window definitions and window classes, so that its windows can be opened by name.
 */
#include "expire/expire.h"

#include "expire/w_car_insurance_expire_register_add.h"
#include "expire/w_car_insurance_expire_register_list.h"

#include "runtime/dw/library.h"
#include "runtime/sql/schema.h"
#include "runtime/ui/registry.h"

namespace expire {

void registerExpire()
{
    const QString module = QStringLiteral("expire");
    auto& schema = rt::sql::SchemaRegistry::global();
    // The script list is searched by module and version first, so a second call does not add the
    // script again.
    bool known = false;
    for (const auto& script : schema.scripts())
        known = known || (script.module == module && script.version == 1);
    if (!known)
        schema.add(module, 1, QStringLiteral(":/expire/schema/expire_001.sql"));
    // A name already known keeps its first file: adding the folder again adds nothing.
    rt::dw::DefinitionLibrary::instance().addFolder(QStringLiteral(":/expire/dw"));
    // Each name equals its class name.
    rt::WindowRegistry::registerClass<w_car_insurance_expire_register_add>(QStringLiteral("w_car_insurance_expire_register_add"));
    rt::WindowRegistry::registerClass<w_car_insurance_expire_register_list>(QStringLiteral("w_car_insurance_expire_register_list"));
}

} // namespace expire
