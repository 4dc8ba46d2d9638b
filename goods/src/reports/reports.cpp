/*
 * Makes the goods reports available to the program by adding their schema script to the global
 * schema registry and their window classes to the window registry.
 */
#include "goods/reports/reports.h"

#include "goods/reports/w_car_boutique_cg_return_report.h"
#include "goods/reports/w_car_boutique_cg_storage_report.h"
#include "goods/reports/w_car_boutique_kucun_case_search.h"
#include "goods/reports/w_car_boutique_kucun_mingxi_search.h"
#include "goods/reports/w_car_boutique_xs_storage_report.h"

#include "runtime/sql/schema.h"
#include "runtime/ui/registry.h"

namespace goods {

void registerReports()
{
    // The caption table of the reports.
    auto& registry = rt::sql::SchemaRegistry::global();
    bool captions = false;
    // Module and version must both match: version 10 of another module, or version 9 of goods,
    // does not count.
    for (const auto& script : registry.scripts())
        captions = captions || (script.module == QStringLiteral("goods") && script.version == 10);
    // A repeated call finds the script already listed and does not add it a second time.
    if (!captions)
        registry.add(QStringLiteral("goods"), 10, QStringLiteral(":/goods/schema/goods_010.sql"));
    // Each window is registered under its class name as text, so a renamed class needs its string
    // changed along with any place that opens it by name.
    rt::WindowRegistry::registerClass<w_car_boutique_kucun_case_search>(
        QStringLiteral("w_car_boutique_kucun_case_search"));
    rt::WindowRegistry::registerClass<w_car_boutique_kucun_mingxi_search>(
        QStringLiteral("w_car_boutique_kucun_mingxi_search"));
    rt::WindowRegistry::registerClass<w_car_boutique_cg_storage_report>(
        QStringLiteral("w_car_boutique_cg_storage_report"));
    rt::WindowRegistry::registerClass<w_car_boutique_xs_storage_report>(
        QStringLiteral("w_car_boutique_xs_storage_report"));
    rt::WindowRegistry::registerClass<w_car_boutique_cg_return_report>(
        QStringLiteral("w_car_boutique_cg_return_report"));
}

} // namespace goods
