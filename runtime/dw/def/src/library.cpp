/*
 * Keeps a shared, mutex-guarded catalogue of data window objects under their lower-cased names and
 * hands out their source text or parsed definition. Registering a folder records paths only; a
 * file is read on the first syntax() or load() that needs it, and parsing waits for the first
 * load(). Results and failures stay in the entry, so later calls repeat neither step. Callers get
 * copies, not pointers into the catalogue.
 */
#include "runtime/dw/library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

namespace rt::dw {

DefinitionLibrary& DefinitionLibrary::instance()
{
    static DefinitionLibrary library;
    return library;
}

int DefinitionLibrary::addFolder(const QString& folder)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*") + QLatin1String(extension)}, QDir::Files, QDir::Name);
    QMutexLocker lock(&m_mutex);
    int added = 0;
    for (const QString& file : files) {
        const QString name = QFileInfo(file).completeBaseName();
        const QString key = name.toLower();
        // The first folder to supply a name wins; a later duplicate is skipped and not counted.
        if (m_entries.contains(key))
            continue;
        Entry e;
        e.name = name;
        e.path = dir.filePath(file);
        m_entries.insert(key, std::move(e));
        ++added;
    }
    return added;
}

void DefinitionLibrary::addSyntax(const QString& name, const QString& syntax)
{
    QMutexLocker lock(&m_mutex);
    Entry e;
    e.name = name;
    e.text = syntax;
    // Marked as read so that readEntry() does not try to open the empty path.
    e.read = true;
    // Unlike addFolder(), this replaces an entry of the same name, along with its cached parse and
    // error.
    m_entries.insert(name.toLower(), std::move(e));
}

bool DefinitionLibrary::contains(const QString& name) const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.contains(name.toLower());
}

QStringList DefinitionLibrary::names() const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const Entry& e : m_entries)
        out << e.name;
    out.sort(Qt::CaseInsensitive);
    return out;
}

// Takes no lock itself: callers must hold m_mutex and drop the pointer before releasing it, since
// an insert may move entries.
DefinitionLibrary::Entry* DefinitionLibrary::entry(const QString& name) const
{
    const auto it = m_entries.find(name.toLower());
    return it == m_entries.end() ? nullptr : &*it;
}

bool DefinitionLibrary::readEntry(Entry& e) const
{
    if (e.read)
        return e.error.isEmpty();
    // Set before the open, so a file that cannot be read is not tried again.
    e.read = true;
    QFile f(e.path);
    if (!f.open(QIODevice::ReadOnly)) {
        e.error = QStringLiteral("data window object %1: cannot read %2").arg(e.name, e.path);
        return false;
    }
    e.text = QString::fromUtf8(f.readAll());
    return true;
}

std::optional<QString> DefinitionLibrary::syntax(const QString& name, QString* error) const
{
    QMutexLocker lock(&m_mutex);
    Entry* e = entry(name);
    if (!e) {
        if (error)
            *error = QStringLiteral("data window object %1 is not in any registered library").arg(name);
        return std::nullopt;
    }
    if (!readEntry(*e)) {
        if (error)
            *error = e->error;
        return std::nullopt;
    }
    return e->text;
}

std::optional<Definition> DefinitionLibrary::load(const QString& name, QString* error) const
{
    QMutexLocker lock(&m_mutex);
    Entry* e = entry(name);
    if (!e) {
        if (error)
            *error = QStringLiteral("data window object %1 is not in any registered library").arg(name);
        return std::nullopt;
    }
    if (!e->parsed && e->error.isEmpty()) {
        if (readEntry(*e)) {
            ParseError pe;
            auto def = Definition::parse(e->text, &pe);
            if (def) {
                // The definition takes the spelling under which the entry was registered.
                def->setName(e->name);
                e->parsed = std::make_shared<const Definition>(std::move(*def));
            } else {
                e->error = QStringLiteral("data window object %1 (%2): %3")
                               .arg(e->name, e->path.isEmpty() ? QStringLiteral("text") : e->path, pe.message);
            }
        }
    }
    if (!e->parsed) {
        if (error)
            *error = e->error;
        return std::nullopt;
    }
    return *e->parsed;
}

} // namespace rt::dw
