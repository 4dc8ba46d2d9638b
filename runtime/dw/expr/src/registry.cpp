// The application's global functions, registered by name.
#include "functions.h"

#include <QHash>

namespace rt::dw {

namespace {

// Entries are never removed: a compiled expression keeps its entry, and an
// unregistered function simply answers null until it is registered again.
QHash<QString, std::shared_ptr<detail::AppEntry>>& registry()
{
    static QHash<QString, std::shared_ptr<detail::AppEntry>> r;
    return r;
}

} // namespace

void registerFunction(const QString& name, AppFunction fn)
{
    const QString key = name.trimmed().toLower();
    if (key.isEmpty())
        return;
    auto& e = registry()[key];
    if (!e)
        e = std::make_shared<detail::AppEntry>(detail::AppEntry{name.trimmed(), {}});
    e->fn = std::move(fn);
}

void unregisterFunction(const QString& name)
{
    auto it = registry().find(name.trimmed().toLower());
    if (it != registry().end())
        (*it)->fn = nullptr;
}

bool isFunctionRegistered(const QString& name)
{
    auto it = registry().constFind(name.trimmed().toLower());
    return it != registry().constEnd() && bool((*it)->fn);
}

namespace detail {

std::shared_ptr<AppEntry> findAppFunction(const QString& name)
{
    auto it = registry().constFind(name.toLower());
    if (it == registry().constEnd() || !(*it)->fn)
        return nullptr;
    return *it;
}

} // namespace detail
} // namespace rt::dw
