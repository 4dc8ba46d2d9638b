// Which header text a grid shows above a column.
#include "base/export/grid_heading.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/definition.h"

namespace base {

QString gridHeading(const rt::dw::DataStore& adw, const QString& name)
{
    const rt::dw::Definition* def = adw.definition();
    if (!def)
        return {};
    const int heading = rt::dw::headingObjectOf(*def, def->objectIndex(name));
    if (heading < 0)
        return {};
    // As the grid shows it now (a caption table may have changed it).
    const QString text = adw.Describe(def->objectDef(heading).name + QStringLiteral(".text"));
    return text == QLatin1String("!") || text == QLatin1String("?") ? QString() : text;
}

} // namespace base
