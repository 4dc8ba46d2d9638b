/*
 * Runs a string of set, create and destroy statements against a definition, which changes only if
 * all of them succeed. modify() first reads the whole string into Statement records, then a
 * Modifier applies them in order to a copy, so a later statement sees the effect of earlier ones.
 * Each step returns an error text, empty for success, and raises ChangeSet flags that say which
 * aspects were touched. After the last statement the copy replaces the original, and the flags go
 * to the caller and to the DynamicAttributes hook.
 */
#include "runtime/dw/describe.h"

#include "definition_util.h"
#include "schema.h"
#include "syntax_reader.h"

namespace rt::dw {

namespace {

// Keywords, band names and attribute names are matched through these two without regard to case.
inline bool is(QStringView a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
inline bool startsWith(QStringView a, const char* b) { return a.startsWith(QLatin1String(b), Qt::CaseInsensitive); }

// These texts are returned as results; any non-empty result stops modify(), which puts the
// statement's line and column with it.
const QString kUnknownObject = QStringLiteral("unknown object name.");
const QString kBadValue = QStringLiteral("invalid attribute value.");
const QString kReadOnly = QStringLiteral("attribute cannot be changed.");
const QString kBadAttribute = QStringLiteral("invalid attribute name.");

// One parsed statement. Set uses path and value, Create uses only element, and DestroyColumn keeps
// the column name in path. The offset of the statement's first character is in at, kept so that an
// error found while applying can still be located.
struct Statement {
    enum Kind { Set, Create, Destroy, DestroyColumn };
    Kind kind = Set;
    qsizetype at = 0;
    QString path;          // Set: the attribute path; Destroy: the name
    AttrValue value;
    Element element;
};

// Applies statements to a working copy; the caller keeps it only when every
// statement went through.
class Modifier {
public:
    // Holds references only, so the working definition and the change set must outlive the
    // Modifier.
    Modifier(Definition& work, DynamicAttributes* dyn, ChangeSet& changes) : m_def(work), m_dyn(dyn), m_changes(changes) {}

    // Moves the element out of a Create statement, so a statement can be applied only once.
    QString apply(Statement& s)
    {
        switch (s.kind) {
        case Statement::Set: return set(s.path, s.value);
        case Statement::Create: return create(std::move(s.element));
        case Statement::Destroy: return destroy(s.path);
        case Statement::DestroyColumn: return destroyColumn(s.path);
        }
        return {};
    }

private:
    void flag(ChangeSet::Flag f) { m_changes.flags |= f; }

    // Without a DynamicAttributes hook there is nothing to check against, and the expression is
    // accepted as written. A blank expression is accepted too.
    QString checkExpression(const QString& expr)
    {
        if (!m_dyn || expr.trimmed().isEmpty())
            return {};
        const QString err = m_dyn->checkExpression(m_def, expr);
        return err.isEmpty() ? QString() : QStringLiteral("invalid expression: ") + err;
    }

    // The value made sound for its kind, or an error text in `error`.
    std::optional<AttrValue> sound(ValueKind kind, QStringView attr, const AttrValue& v, QString& error)
    {
        if (kind == ValueKind::ReadOnly) {
            error = kReadOnly;
            return std::nullopt;
        }
        // An attribute that takes expressions may hold a plain value, a tab and then an
        // expression. For a value of 0, a tab and if(a > 1, 255, 0), the tab is at index 1 and the
        // text from index 2 on goes to checkExpression().
        const bool expressible = takesExpression(attr);
        auto text = checkValue(kind, v.text, expressible);
        if (!text) {
            error = kBadValue;
            return std::nullopt;
        }
        if (expressible && text->contains(QLatin1Char('\t'))) {
            error = checkExpression(text->mid(text->indexOf(QLatin1Char('\t')) + 1));
            if (!error.isEmpty())
                return std::nullopt;
        }
        AttrValue out(*text, v.form);
        // The checked text may no longer fit the form it came in; what is not a bare token must be
        // quoted, or the written definition could not be read back.
        if (out.form == AttrValue::Form::Bare && !isBareToken(out.text))
            out.form = AttrValue::Form::Quoted;
        return out;
    }

    QString setIn(AttributeList& attrs, QStringView attr, ValueKind kind, const AttrValue& v)
    {
        // A name the syntax cannot hold would make the written definition
        // unreadable (datawindow.table.=x).
        if (!isSyntaxName(attr))
            return kBadAttribute;
        // The value is checked before the list is touched, so a refused value leaves the old one
        // in place.
        QString error;
        auto value = sound(kind, attr, v, error);
        if (!value)
            return error;
        attrs.set(attr, std::move(*value));
        return {};
    }

    // Accepts the fixed bands by name and group bands by level. For header.1 the dot is at 6, the
    // part before it is header, and the definition decides whether that group band exists. A plain
    // trailer is refused because a trailer belongs to a group, and detail.1 because detail has no
    // levels.
    bool bandIsValid(QStringView band) const
    {
        if (is(band, "header") || is(band, "detail") || is(band, "summary") || is(band, "footer")
            || is(band, "background") || is(band, "foreground"))
            return true;
        const qsizetype dot = band.indexOf(QLatin1Char('.'));
        if (dot <= 0 || !(is(band.left(dot), "header") || is(band.left(dot), "trailer")))
            return false;
        return m_def.bandExists(band);
    }

    // Resolves the first part of the path in a fixed order: the hook, datawindow, export or
    // import, a column number, an object name, and last a column name. An object therefore hides a
    // column of the same name.
    QString set(const QString& path, const AttrValue& v)
    {
        if (m_dyn) {
            // The hook gets the lower-cased path first. An engaged result is final, even when it
            // is an empty string, which means success; only nullopt lets the definition handle the
            // path.
            if (auto r = m_dyn->modify(m_def, path.toLower(), v.text))
                return *r;
        }
        const qsizetype dot = path.indexOf(QLatin1Char('.'));
        // Both parts must be non-empty, which also makes head.front() below valid.
        if (dot <= 0 || dot + 1 >= path.size())
            return kUnknownObject;
        const QStringView head = QStringView(path).left(dot);
        const QStringView rest = QStringView(path).mid(dot + 1);
        if (is(head, "datawindow"))
            return setDataWindow(rest, v);
        if (is(head, "export") || is(head, "import"))
            return setBlock(path, v);
        // Column numbers count from 1 and indexes from 0, so #3 addresses column 2. A column shown
        // by an object is set through that object; one without an object has only its table
        // attributes.
        if (head.front() == QLatin1Char('#')) {
            bool ok = false;
            const int n = head.mid(1).toInt(&ok);
            if (!ok || n < 1 || n > m_def.columnCount())
                return kUnknownObject;
            const int obj = m_def.columnObject(n - 1);
            return obj >= 0 ? setObject(obj, rest, v) : setBareColumn(n - 1, rest, v);
        }
        const int obj = m_def.objectIndex(head);
        if (obj >= 0)
            return setObject(obj, rest, v);
        const int ci = m_def.columnIndex(head);
        if (ci >= 0)
            return setBareColumn(ci, rest, v);
        return kUnknownObject;
    }

    QString setBareColumn(int ci, QStringView attr, const AttrValue& v)
    {
        // With no object to carry them, layout and edit attributes have nowhere to go.
        if (!isTableColumnAttr(attr))
            return kUnknownObject;
        return setTableColumn(ci, attr, v);
    }

    QString setTableColumn(int ci, QStringView attr, const AttrValue& v)
    {
        // An attribute without a spec is still stored, checked as plain text; the other setters do
        // the same.
        const AttrSpec* spec = tableColumnSpec(attr);
        const ValueKind kind = spec ? spec->kind : ValueKind::Text;
        QString err = setIn(m_def.tableColumnElement(ci).attrs, attr, kind, v);
        if (!err.isEmpty())
            return err;
        // These attributes are flagged as bearing on updates, the remaining table column
        // attributes as bearing on editing.
        if (is(attr, "key") || is(attr, "update") || is(attr, "updatewhereclause") || is(attr, "identity")
            || is(attr, "dbname"))
            flag(ChangeSet::Update);
        else
            flag(ChangeSet::Edit);
        return {};
    }

    // Switches a column object to another edit style: the attributes of the
    // other styles go, and the new style gets a first attribute of its own so
    // that the object reads as that style.
    void switchEditStyle(AttributeList& attrs, EditKind kind)
    {
        // A column that already reads as Edit still goes on, so that it ends up with at least one
        // edit attribute of its own.
        if (editKindOf(attrs) == kind && kind != EditKind::Edit)
            return;
        static const EditKind all[] = {EditKind::Edit, EditKind::EditMask, EditKind::CheckBox,
                                       EditKind::RadioButtons, EditKind::Ddlb, EditKind::Dddw};
        bool has = false;
        for (EditKind k : all) {
            const QString prefix = QLatin1String(editKindName(k)) + QLatin1Char('.');
            if (k != kind)
                attrs.removePrefix(prefix);
            else
                for (const Attribute& a : attrs)
                    has = has || a.name.startsWith(prefix);
        }
        // Existing attributes of the wanted style are kept and no default is added.
        if (has)
            return;
        // Switching an Edit column to CheckBox, for example, drops its edit attributes and leaves
        // checkbox.text as an empty quoted string.
        switch (kind) {
        case EditKind::Edit: attrs.set(u"edit.limit", AttrValue::bare(QStringLiteral("0"))); break;
        case EditKind::EditMask: attrs.set(u"editmask.mask", AttrValue::quoted(QString())); break;
        case EditKind::CheckBox: attrs.set(u"checkbox.text", AttrValue::quoted(QString())); break;
        case EditKind::RadioButtons: attrs.set(u"radiobuttons.columns", AttrValue::bare(QStringLiteral("1"))); break;
        case EditKind::Ddlb: attrs.set(u"ddlb.limit", AttrValue::bare(QStringLiteral("0"))); break;
        case EditKind::Dddw: attrs.set(u"dddw.limit", AttrValue::bare(QStringLiteral("0"))); break;
        }
    }

    // Tests the special names first, then the attributes that only a column object has, and last
    // the object's own spec table. An earlier match hides a later one, so the order matters.
    QString setObject(int index, QStringView attr, const AttrValue& v)
    {
        const ObjectDef o = m_def.objectDef(index);
        if (is(attr, "type") || is(attr, "id"))
            return kReadOnly;
        if (is(attr, "name")) {
            const QString name = v.text.trimmed();
            // A column object cannot be renamed, and a new name must be a single bare token
            // because it is written unquoted.
            if (o.type == ObjectType::Column || name.isEmpty() || !isBareToken(name))
                return kReadOnly;
            const int other = m_def.objectIndex(name);
            // Giving an object its present name is allowed, since the match is then the object
            // itself. Column names are taken as well: set() looks for objects first, so such an
            // object would hide the column.
            if ((other >= 0 && other != index) || m_def.columnIndex(name) >= 0)
                return QStringLiteral("object name already exists.");
            m_def.objectElement(index).attrs.set(u"name", AttrValue::bare(name));
            flag(ChangeSet::Objects);
            return {};
        }
        if (is(attr, "band")) {
            if (!bandIsValid(v.text.trimmed()))
                return kBadValue;
            m_def.objectElement(index).attrs.set(u"band", AttrValue::bare(v.text.trimmed().toLower()));
            flag(ChangeSet::Layout);
            return {};
        }
        // A column object splits its attributes: table attributes are stored with the table
        // column, the others with the object.
        if (o.columnIndex >= 0) {
            if (isTableColumnAttr(attr))
                return setTableColumn(o.columnIndex, attr, v);
            // Naming a style only switches to it; the attributes of the other styles are lost, and
            // switching back does not restore them.
            if (is(attr, "edit.style")) {
                const auto kind = editKindFromName(v.text.trimmed());
                if (!kind)
                    return kBadValue;
                switchEditStyle(m_def.objectElement(index).attrs, *kind);
                flag(ChangeSet::Edit);
                return {};
            }
            const qsizetype dot = attr.indexOf(QLatin1Char('.'));
            // Setting an attribute of an edit style also selects that style. For ddlb.limit the
            // dot is at 4, the style is Ddlb and limit is looked up in its specs.
            if (dot > 0) {
                if (const auto kind = editKindFromName(attr.left(dot))) {
                    const AttrSpec* spec = editSpec(*kind, attr.mid(dot + 1));
                    QString error;
                    auto value = sound(spec ? spec->kind : ValueKind::Text, attr, v, error);
                    if (!value)
                        return error;
                    AttributeList& attrs = m_def.objectElement(index).attrs;
                    // The switch removes the other styles' attributes and may add a default, so it
                    // comes after the value check and before the new value is stored, which then
                    // overrides the default.
                    switchEditStyle(attrs, *kind);
                    attrs.set(attr, std::move(*value));
                    flag(ChangeSet::Edit);
                    return {};
                }
            }
        }
        const AttrSpec* spec = objectSpec(o.type, attr);
        // A compute's expression is the whole value, whereas sound() checks only what follows a
        // tab, so it needs its own check here.
        if (is(attr, "expression") && o.type == ObjectType::Compute) {
            const QString err = checkExpression(v.text);
            if (!err.isEmpty())
                return err;
        }
        QString err = setIn(m_def.objectElement(index).attrs, attr, spec ? spec->kind : ValueKind::Text, v);
        if (!err.isEmpty())
            return err;
        if (is(attr, "protect"))
            flag(ChangeSet::ReadOnly);
        else if (is(attr, "format") || startsWith(attr, "criteria."))
            flag(ChangeSet::Edit);
        else
            flag(ChangeSet::Layout);
        return {};
    }

    // Splits at the second dot: in export.pdf.method the dots are at 6 and 10, giving the element
    // export.pdf and the attribute method. A path with fewer than two dots is refused.
    // setDataWindow() passes the path with its datawindow prefix already removed, so both
    // spellings reach the same element.
    QString setBlock(QStringView path, const AttrValue& v)
    {
        const qsizetype first = path.indexOf(QLatin1Char('.'));
        const qsizetype second = first < 0 ? -1 : path.indexOf(QLatin1Char('.'), first + 1);
        if (second < 0 || second + 1 >= path.size())
            return kUnknownObject;
        AttrValue value = v;
        // Enumerated values are written with a trailing '!'; the block keeps
        // them as written ("XSLFOP!") unless they are numbers.
        value.text = value.text.trimmed();
        if (value.form == AttrValue::Form::Bare && !isBareToken(value.text))
            value.form = AttrValue::Form::Quoted;
        m_def.extraElement(path.left(second)).attrs.set(path.mid(second + 1), std::move(value));
        flag(ChangeSet::Print);
        return {};
    }

    // Handles both plain bands and group bands. In header.1.height the rest is 1.height, so the
    // level is 1 and the attribute height; in header.height the rest is no number and the plain
    // header band is set.
    QString setBand(QStringView band, QStringView rest, const AttrValue& v)
    {
        const bool isGroupBand = is(band, "header") || is(band, "trailer");
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        bool numbered = false;
        const int level = (dot > 0 ? rest.left(dot) : rest).toInt(&numbered);
        if (isGroupBand && numbered) {
            // A level without an attribute, as in header.1, names a band but nothing to set.
            if (dot < 0)
                return kUnknownObject;
            const QStringView attr = rest.mid(dot + 1);
            for (int g = 0; g < int(m_def.groupDefs().size()); ++g) {
                // The level is matched against each group's own level, because a group's position
                // in the list need not equal it.
                if (m_def.groupDefs()[size_t(g)].level != level)
                    continue;
                const AttrSpec* spec = bandSpec(attr);
                // The key keeps the band name but not the level: header.1.height is stored as
                // header.height on the element of the group with level 1. This keeps a group's
                // header and trailer values apart.
                const QString key = band.toString().toLower() + QLatin1Char('.') + attr.toString().toLower();
                QString err = setIn(m_def.groupElement(g).attrs, key, spec ? spec->kind : ValueKind::Text, v);
                if (err.isEmpty())
                    flag(ChangeSet::Layout);
                return err;
            }
            return kUnknownObject;
        }
        // A trailer without a level has no band to refer to.
        if (is(band, "trailer"))
            return kUnknownObject;
        const AttrSpec* spec = bandSpec(rest);
        QString err = setIn(m_def.bandElement(band).attrs, rest, spec ? spec->kind : ValueKind::Text, v);
        if (err.isEmpty())
            flag(ChangeSet::Layout);
        return err;
    }

    // Select, sort and filter go through the definition's own setters instead of the attribute
    // list. A blank select is refused, while a blank sort or filter is passed on.
    QString setTable(QStringView attr, const AttrValue& v)
    {
        if (is(attr, "select")) {
            if (v.text.trimmed().isEmpty())
                return kBadValue;
            m_def.setSelect(v.text);
            flag(ChangeSet::Select);
            return {};
        }
        if (is(attr, "sort")) {
            m_def.setSort(v.text);
            flag(ChangeSet::Sort);
            return {};
        }
        if (is(attr, "filter")) {
            m_def.setFilter(v.text);
            flag(ChangeSet::Filter);
            return {};
        }
        if (is(attr, "column.count"))
            return kReadOnly;
        // Arguments are a structured list, so a bare or quoted value cannot stand for them.
        if (is(attr, "arguments") && v.form != AttrValue::Form::Group)
            return kBadValue;
        // The path says updatetable but the attribute is stored as update; the spec lookup, the
        // stored name and the flag below all use the translated key.
        const QStringView key = is(attr, "updatetable") ? QStringView(u"update") : attr;
        const AttrSpec* spec = tableSpec(key);
        QString err = setIn(m_def.tableElement().attrs, key, spec ? spec->kind : ValueKind::Text, v);
        if (err.isEmpty())
            flag(is(key, "procedure") || is(key, "arguments") ? ChangeSet::Select : ChangeSet::Update);
        return err;
    }

    // Refuses derived attributes, then routes the prefixed paths to their own setters; what
    // remains is stored on the data window element itself.
    QString setDataWindow(QStringView a, const AttrValue& v)
    {
        static const char* const fixed[] = {"objects", "bands", "column.count", "syntax", "processing"};
        for (const char* f : fixed)
            if (is(a, f))
                return kReadOnly;
        static const char* const live[] = {
            "firstrowonpage", "lastrowonpage", "horizontalscrollposition", "verticalscrollposition",
            "horizontalscrollposition2", "horizontalscrollsplit", "verticalscrollposition2",
        };
        // Reached only when the hook did not answer. The value must be a number, but nothing is
        // stored and no flag is raised.
        for (const char* l : live) {
            if (is(a, l)) {
                // Scrolling belongs to a control; a bare definition has none.
                bool ok = false;
                v.text.trimmed().toLongLong(&ok);
                return ok ? QString() : kBadValue;
            }
        }
        // The prefix with its dot is six characters long, so table.sort is passed on as sort.
        if (startsWith(a, "table."))
            return setTable(a.mid(6), v);
        if (startsWith(a, "export.") || startsWith(a, "import."))
            return setBlock(a, v);
        const qsizetype dot = a.indexOf(QLatin1Char('.'));
        // Only a known band name before the dot leads to setBand(); other dotted names, such as
        // print.x or font.x, carry on below.
        if (dot > 0) {
            const QStringView band = a.left(dot);
            if (is(band, "header") || is(band, "trailer") || is(band, "detail") || is(band, "summary")
                || is(band, "footer"))
                return setBand(band, a.mid(dot + 1), v);
        }
        const AttrSpec* spec = datawindowSpec(a);
        // A font attribute without a spec is not spread to the objects; it is stored on the data
        // window alone.
        if (spec && startsWith(a, "font."))
            return setFont(a, spec->kind, v);
        QString err = setIn(m_def.datawindowElement().attrs, a, spec ? spec->kind : ValueKind::Text, v);
        if (!err.isEmpty())
            return err;
        if (startsWith(a, "print."))
            flag(ChangeSet::Print);
        else if (is(a, "readonly"))
            flag(ChangeSet::ReadOnly);
        else
            flag(ChangeSet::Layout);
        return {};
    }

    // The font of the whole data window: kept on the data window and set on
    // every object that shows text, so that a generated grid shows one face
    // and size throughout.
    QString setFont(QStringView attr, ValueKind kind, const AttrValue& v)
    {
        QString err = setIn(m_def.datawindowElement().attrs, attr, kind, v);
        if (!err.isEmpty())
            return err;
        // Objects whose type has no spec for this attribute are skipped. The others check the
        // value against their own kind, and an error there fails the whole statement.
        for (int i = 0; i < int(m_def.objects().size()); ++i) {
            const ObjectType type = objectTypeOf(m_def.objects()[size_t(i)].keyword);
            if (const AttrSpec* spec = objectSpec(type, attr)) {
                err = setIn(m_def.objectElement(i).attrs, attr, spec->kind, v);
                if (!err.isEmpty())
                    return err;
            }
        }
        flag(ChangeSet::Layout);
        return {};
    }

    // Takes the element by value because it is normalised before being checked: band, id and name
    // are rewritten in their plain form.
    QString create(Element e)
    {
        if (!isObjectKeyword(e.keyword))
            return QStringLiteral("unknown object type.");
        const ObjectType type = objectTypeOf(e.keyword);
        // An object created without a band lands in detail, and the band is then written out
        // explicitly.
        const QString band = e.text(u"band", QStringLiteral("detail")).trimmed();
        if (!bandIsValid(band))
            return QStringLiteral("invalid band.");
        e.attrs.set(u"band", AttrValue::bare(band.toLower()));

        const QString name = e.text(u"name").trimmed();
        int column = -1;
        if (type == ObjectType::Column) {
            // An id takes precedence over the name: id 2 gives column index 1 and is written back
            // as 2. The name is looked up only when there is no id at all, so an id out of range
            // is an error even if the name matches a column.
            const int id = intText(e.text(u"id"), 0);
            if (id >= 1 && id <= m_def.columnCount())
                column = id - 1;
            else if (!e.attrs.contains(u"id"))
                column = m_def.columnIndex(name);
            if (column < 0)
                return QStringLiteral("unknown column.");
            e.attrs.set(u"id", AttrValue::bare(QString::number(column + 1)));
        }
        if (!name.isEmpty()) {
            if (!isBareToken(name))
                return kBadValue;
            // A column object may bear the name of the column it shows, but not that of another
            // column. No two objects may share a name, though an object may have none.
            const int clash = m_def.columnIndex(name);
            if (m_def.objectIndex(name) >= 0 || (clash >= 0 && clash != column))
                return QStringLiteral("object name already exists.");
            e.attrs.set(u"name", AttrValue::bare(name));
        }

        // Every value the engine knows must be sound before the object lands.
        Element checked;
        checked.keyword = e.keyword;
        for (const Attribute& a : e.attrs) {
            const qsizetype dot = a.name.indexOf(QLatin1Char('.'));
            const AttrSpec* spec = nullptr;
            // A dotted name on a column object may belong to an edit style; if it has no spec
            // there, the object's own specs are tried next.
            if (type == ObjectType::Column && dot > 0) {
                if (const auto kind = editKindFromName(QStringView(a.name).left(dot)))
                    spec = editSpec(*kind, QStringView(a.name).mid(dot + 1));
            }
            if (!spec && a.name != QLatin1String("id") && a.name != QLatin1String("name") && a.name != QLatin1String("band"))
                spec = objectSpec(type, a.name);
            QString error;
            // Attributes that are read-only for a later change may be given at creation, so they
            // are checked as text instead of being refused.
            auto value = sound(spec && spec->kind != ValueKind::ReadOnly ? spec->kind : ValueKind::Text, a.name,
                               a.value, error);
            if (!value)
                return error;
            if (a.name == QLatin1String("expression") && type == ObjectType::Compute) {
                error = checkExpression(value->text);
                if (!error.isEmpty())
                    return error;
            }
            checked.attrs.append(a.name, std::move(*value));
        }
        // Added only after every attribute has passed, with the checked values instead of the raw
        // ones.
        m_def.addObject(std::move(checked));
        flag(ChangeSet::Objects);
        return {};
    }

    QString destroy(const QString& name)
    {
        const int index = m_def.objectIndex(name);
        if (index < 0)
            return kUnknownObject;
        m_def.removeObject(index);
        flag(ChangeSet::Objects);
        return {};
    }

    QString destroyColumn(const QString& name)
    {
        const int ci = m_def.columnIndex(name);
        if (ci < 0)
            return QStringLiteral("unknown column.");
        m_def.removeColumn(ci);
        // The index counts columns as they stand at this moment, after earlier removals.
        // Destroying the first and then the second of three columns records 0 and 0, so the list
        // has to be replayed in order.
        m_changes.removedColumns.push_back(ci);
        flag(ChangeSet::Columns);
        flag(ChangeSet::Objects);
        return {};
    }

    Definition& m_def;
    DynamicAttributes* m_dyn;
    ChangeSet& m_changes;
};

// Lets create and destroy act as keywords only when a space follows; create.x=1 is still read as
// an attribute path.
bool followedBySpace(const SyntaxReader& r)
{
    return !r.atEnd() && r.peek().isSpace();
}

} // namespace

// Returns an empty string on success. The hook and changesOut may both be null, and changesOut is
// left untouched on an error or when the string holds no statement.
QString modify(Definition& def, const QString& modString, DynamicAttributes* dyn, ChangeSet* changesOut)
{
    // Read every statement first: a string with a syntax error changes nothing.
    SyntaxReader r(modString);
    std::vector<Statement> statements;
    for (;;) {
        r.skipSpace();
        if (r.atEnd())
            break;
        Statement s;
        s.at = r.pos();
        const QStringView word = r.readIdentifier();
        if (word.isEmpty()) {
            r.fail(r.pos(), "name expected");
            return r.error().message;
        }
        if (is(word, "create") && followedBySpace(r)) {
            s.kind = Statement::Create;
            if (!r.readElement(s.element))
                return r.error().message;
        } else if (is(word, "destroy") && followedBySpace(r)) {
            r.skipSpace();
            QStringView name = r.readIdentifier();
            s.kind = Statement::Destroy;
            if (is(name, "column")) {
                // The word column is a keyword only if another name follows. Otherwise the reader
                // goes back to just after it, and the statement destroys an object named column.
                const qsizetype after = r.pos();
                r.skipSpace();
                const QStringView column = r.readIdentifier();
                if (!column.isEmpty()) {
                    s.kind = Statement::DestroyColumn;
                    name = column;
                } else {
                    r.setPos(after);
                }
            }
            if (name.isEmpty()) {
                r.fail(r.pos(), "name expected");
                return r.error().message;
            }
            s.path = name.toString();
        } else {
            s.path = word.toString();
            r.skipSpace();
            // Space is allowed before the equals sign, which is then stepped over so that
            // readValue() starts right behind it.
            if (r.atEnd() || r.peek() != QLatin1Char('=')) {
                r.fail(r.pos(), "'=' expected");
                return r.error().message;
            }
            r.setPos(r.pos() + 1);
            if (!r.readValue(s.value))
                return r.error().message;
        }
        statements.push_back(std::move(s));
    }
    if (statements.empty())
        return {};

    // Then apply them to a copy, kept only when all of them went through.
    Definition work = def;
    ChangeSet changes;
    Modifier m(work, dyn, changes);
    for (Statement& s : statements) {
        const QString err = m.apply(s);
        if (!err.isEmpty()) {
            // The error is placed at the start of the failing statement, not at the part that
            // caused it. The working copy is dropped, so changes made by earlier statements go
            // with it.
            int line = 0;
            int column = 0;
            r.lineColumn(s.at, line, column);
            return syntaxErrorText(line, column, err);
        }
    }
    // The definition is replaced before the hook is told, so that changed() sees the new state.
    def = std::move(work);
    if (changesOut)
        *changesOut = changes;
    // Statements that raised no flag, such as a scroll position on a bare definition, cause no
    // notification.
    if (dyn && !changes.isEmpty())
        dyn->changed(def, changes);
    return {};
}

} // namespace rt::dw
