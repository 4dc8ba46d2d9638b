// The window classes of the filter and sort family.
#include "base/filter/w_dw_filter.h"
#include "base/filter/w_input_datetime.h"
#include "base/filter/w_report_code_select.h"
#include "base/filter/w_response_userid.h"
#include "base/filter/w_set_dwfilter.h"
#include "base/filter/w_set_dwsort.h"

#include "runtime/ui/registry.h"

namespace base {

// Enters the windows of this family in the window registry under their string names, so that they
// can be opened by name, as w_dw_filter does with w_report_code_select. A name is registered only
// if it is still free, so an earlier registration under the same name stays in force and a second
// call leaves the registry as it was.
void registerFilterWindows()
{
    // The column dialogs call this again from their constructor, so it has to tolerate repeated
    // calls.
    ensureFilterDefinitions();
    using R = rt::WindowRegistry;
    if (!R::isRegistered(QStringLiteral("w_set_dwfilter")))
        R::registerClass<w_set_dwfilter>(QStringLiteral("w_set_dwfilter"));
    if (!R::isRegistered(QStringLiteral("w_input_datetime")))
        R::registerClass<w_input_datetime>(QStringLiteral("w_input_datetime"));
    if (!R::isRegistered(QStringLiteral("w_set_dwsort")))
        R::registerClass<w_set_dwsort>(QStringLiteral("w_set_dwsort"));
    if (!R::isRegistered(QStringLiteral("w_report_code_select")))
        R::registerClass<w_report_code_select>(QStringLiteral("w_report_code_select"));
    if (!R::isRegistered(QStringLiteral("w_dw_filter")))
        R::registerClass<w_dw_filter>(QStringLiteral("w_dw_filter"));
    if (!R::isRegistered(QStringLiteral("w_filter")))
        R::registerClass<w_filter>(QStringLiteral("w_filter"));
    if (!R::isRegistered(QStringLiteral("w_sort")))
        R::registerClass<w_sort>(QStringLiteral("w_sort"));
    if (!R::isRegistered(QStringLiteral("w_response_userid")))
        R::registerClass<w_response_userid>(QStringLiteral("w_response_userid"));
}

} // namespace base
