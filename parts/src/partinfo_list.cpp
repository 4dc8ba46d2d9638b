#include "parts/partinfo_list.h"

#include "base/register_tree.h"
#include "base/u_command.h"
#include "runtime/dw/datawindow.h"

namespace parts::partlist {

namespace {

// The category tree over the part list: parts are found by their code.
base::RegisterTree categories(rt::TreeView* tree, rt::dw::DataWindow* grid)
{
    return base::RegisterTree(tree, grid,
                              {QStringLiteral("Select spname from sys_sp_type"), QStringLiteral("商品类别读取失败"),
                               QStringLiteral("配件数据读取失败"), QStringLiteral("配件编码")});
}

} // namespace

void fillCategoryTree(base::u_tv& tv)
{
    // A category table that cannot be read is said so, not shown as empty.
    categories(&tv, nullptr).fill();
}

QString categoryPattern(const QString& category)
{
    return base::RegisterTree::exactPattern(category);
}

long retrieve(rt::dw::DataWindow& dw, const QString& category)
{
    return categories(nullptr, &dw).retrieve(categoryPattern(category));
}

long findPart(rt::dw::DataWindow& dw, const QString& code)
{
    return categories(nullptr, &dw).findRow(code);
}

} // namespace parts::partlist
