/*
 * Makes the goods module known to the runtime and answers stock balances from the movement ledger.
 * Registration hands over three kinds of things: numbered schema scripts, the folder of data
 * window definitions, and window classes under their text names, with the reports added at the
 * end. The balance query is independent of that bookkeeping: it keeps no state and sums the ledger
 * table anew at each call.
 */
#include "goods/goods.h"

#include "goods/goods_find.h"
#include "goods/goods_pickers.h"
#include "goods/w_car_boutique_cg_return.h"
#include "goods/reports/reports.h"
#include "goods/w_car_boutique_cg_storage.h"

#include "vehicles/archive/vehicles.h"

#include "runtime/dw/library.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/registry.h"

namespace goods {

namespace {
// Used both to add the scripts and to recognise them in the registry, so the two uses must keep
// the same text.
const QString kModule = QStringLiteral("goods");
const QString kSchema = QStringLiteral(":/goods/schema/goods_001.sql");
// Needs the catalogue of the basic data (registered before the goods).
const QString kCatalogue = QStringLiteral(":/goods/schema/goods_002.sql");
// The goods issue's tables.
const QString kIssues = QStringLiteral(":/goods/schema/goods_003.sql");
// The purchase return's tables and the repair shop's tables it works on.
const QString kReturns = QStringLiteral(":/goods/schema/goods_004.sql");
// The purchase return's suppliers in the catalogue of the code tables.
const QString kSuppliers = QStringLiteral(":/goods/schema/goods_005.sql");
// ... and out of it again: the repair shop keeps them.
const QString kSuppliersElsewhere = QStringLiteral(":/goods/schema/goods_006.sql");
const QString kDataWindows = QStringLiteral(":/goods/dw");
} // namespace

// Looks up which of the module's scripts the global registry already holds and adds just the
// absent ones, so a repeated call does not enter a script twice.
void registerGoods()
{
    auto& registry = rt::sql::SchemaRegistry::global();
    bool known = false, catalogued = false, issues = false, returns = false, suppliers = false,
         suppliersElsewhere = false;
    // Each flag stays true once its version has been seen. With versions 1 and 2 already present,
    // for example, the first two flags end true and only 3 to 6 are added below. A new script
    // needs its own constant, flag and check.
    for (const auto& script : registry.scripts()) {
        known = known || (script.module == kModule && script.version == 1);
        catalogued = catalogued || (script.module == kModule && script.version == 2);
        issues = issues || (script.module == kModule && script.version == 3);
        returns = returns || (script.module == kModule && script.version == 4);
        suppliers = suppliers || (script.module == kModule && script.version == 5);
        suppliersElsewhere = suppliersElsewhere || (script.module == kModule && script.version == 6);
    }
    if (!known)
        registry.add(kModule, 1, kSchema);
    if (!catalogued)
        registry.add(kModule, 2, kCatalogue);
    if (!issues)
        registry.add(kModule, 3, kIssues);
    if (!returns)
        registry.add(kModule, 4, kReturns);
    if (!suppliers)
        registry.add(kModule, 5, kSuppliers);
    if (!suppliersElsewhere)
        registry.add(kModule, 6, kSuppliersElsewhere);
    // The driver drop-down of the header is the archive's.
    vehicles::registerDataWindows();
    rt::dw::DefinitionLibrary::instance().addFolder(kDataWindows);
    // Windows are opened by these texts: goods_document::wf_pick_party, for one, passes
    // "w_company_data_query" to OpenWithParm. Renaming a class means changing the text here and at
    // its callers together.
    rt::WindowRegistry::registerClass<w_car_boutique_cg_storage>(QStringLiteral("w_car_boutique_cg_storage"));
    rt::WindowRegistry::registerClass<w_car_boutique_xs_storage>(QStringLiteral("w_car_boutique_xs_storage"));
    rt::WindowRegistry::registerClass<w_car_boutique_cg_storage_query>(QStringLiteral("w_car_boutique_cg_storage_query"));
    rt::WindowRegistry::registerClass<w_car_boutique_xs_storage_query>(QStringLiteral("w_car_boutique_xs_storage_query"));
    rt::WindowRegistry::registerClass<w_car_boutique_cg_return>(QStringLiteral("w_car_boutique_cg_return"));
    rt::WindowRegistry::registerClass<w_car_boutique_cg_return_query>(QStringLiteral("w_car_boutique_cg_return_query"));
    rt::WindowRegistry::registerClass<w_company_data_query>(QStringLiteral("w_company_data_query"));
    rt::WindowRegistry::registerClass<w_qxqp_gonghuoshang_select>(QStringLiteral("w_qxqp_gonghuoshang_select"));
    rt::WindowRegistry::registerClass<w_car_boutique_part_select>(QStringLiteral("w_car_boutique_part_select"));
    registerReports();
}

// Matches all three names exactly, unlike the reports' like-patterns. Issues are stored negated,
// so a receipt of 10 and an issue of 4 give 10 + (-4) = 6.
StockBalance stockBalance(const QString& warehouse, const QString& customer, const QString& goodsName)
{
    StockBalance b;
    // A sum over no rows is null in SQL; isnull turns it into 0, so a combination without
    // movements has a zero balance.
    rt::sqlca.SelectInto(QStringLiteral("SELECT isnull(sum(数量), 0), isnull(sum(重量), 0) FROM kivu_boutique_stock_info "
                                        "WHERE 仓库 = :as_ck AND 客户名称 = :as_kh AND 货物名称 = :as_hw"),
                         {rt::Value(warehouse), rt::Value(customer), rt::Value(goodsName)},
                         {rt::Into(b.quantity), rt::Into(b.weight)});
    return b;
}

} // namespace goods
