#include "goods/reports/reports.h"

#include "goods/reports/w_car_boutique_kucun_case_search.h"

#include "runtime/ui/registry.h"

namespace goods {

void registerReports()
{
    rt::WindowRegistry::registerClass<w_car_boutique_kucun_case_search>(
        QStringLiteral("w_car_boutique_kucun_case_search"));
}

} // namespace goods
