#pragma once
// Data-window objects built into the program: each library registers the
// folders (usually Qt resource folders such as ":/vehicles/dw") that hold its
// definition files, one object per file named after it ("d_car_list.dw").
// Look-ups go by data-object name, without regard to letter case; each file
// is read and parsed once and handed out as a copy.
#include "runtime/dw/definition.h"

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <memory>

namespace rt::dw {

class DefinitionLibrary {
public:
    static constexpr const char* extension = ".dw";

    // The program's library; registered folders stay for the program's life.
    static DefinitionLibrary& instance();

    DefinitionLibrary() = default;
    DefinitionLibrary(const DefinitionLibrary&) = delete;
    DefinitionLibrary& operator=(const DefinitionLibrary&) = delete;

    // Adds the `.dw` files of a folder. Names already known keep their first
    // file (the first library registered wins). Returns how many were added.
    int addFolder(const QString& folder);
    // Adds one definition from text (generated objects, tests).
    void addSyntax(const QString& name, const QString& syntax);

    bool contains(const QString& name) const;
    QStringList names() const;       // sorted, as registered

    // A copy of the named definition, named after it; nullopt when the name
    // is unknown or the file does not read, with the reason in `error`.
    std::optional<Definition> load(const QString& name, QString* error = nullptr) const;
    // The text of the named definition as registered.
    std::optional<QString> syntax(const QString& name, QString* error = nullptr) const;

private:
    struct Entry {
        QString name;
        QString path;                       // empty for addSyntax
        QString text;                       // addSyntax, or read on first use
        bool read = false;
        std::shared_ptr<const Definition> parsed;
        QString error;
    };
    Entry* entry(const QString& name) const;
    bool readEntry(Entry& e) const;

    mutable QMutex m_mutex;
    mutable QHash<QString, Entry> m_entries;   // key: lower-case name
};

} // namespace rt::dw
