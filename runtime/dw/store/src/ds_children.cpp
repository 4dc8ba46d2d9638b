// The drop-down stores of a store across changes of its definition.
#include "store_impl.h"

namespace rt::dw {

void DataStore::Impl::pruneChildren()
{
    for (auto it = children.begin(); it != children.end();) {
        const int c = it->first;
        const bool same = c >= 0 && c < ncols() && cols[std::size_t(c)].editStyle == QLatin1String("dddw") &&
                          cols[std::size_t(c)].dddwName.compare(it->second->DataObject(), Qt::CaseInsensitive) == 0;
        if (same) {
            ++it;
            continue;
        }
        dddwCache.erase(c);
        it = children.erase(it);
    }
}

} // namespace rt::dw
