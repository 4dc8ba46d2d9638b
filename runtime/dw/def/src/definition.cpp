/*
 * Keeps a definition as editable elements holding attribute text, and derives typed table, column,
 * object and group records from them on demand. The typed getters run rebuild() first, which
 * refills the derived records in one pass when m_cacheValid is not set. The changing methods work
 * on the elements and call touch() as part of the change. Columns are addressed by zero-based
 * index in the methods, but layout objects refer to them by an id that is index plus one, so
 * removing a column also renumbers objects. Naming keeps generated object names apart from both
 * object and column names.
 */
#include "definition_util.h"

#include <QSet>

namespace rt::dw {

namespace {

// The position in this list is the slot in m_bands and m_bandPresent, and bandElement() relies on
// slot 3 being the detail band, so the order must not change.
const char* const kBandNames[] = {"header", "summary", "footer", "detail"};

// Gives the slot of one of the four fixed bands, or -1. "trailer" gives -1 because group bands are
// kept in the group elements.
int bandSlot(QStringView name)
{
    for (int i = 0; i < 4; ++i)
        if (name.compare(QLatin1String(kBandNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// "header.2" -> ("header", 2); a name without a level gives 0.
int bandLevel(QStringView name, QStringView& base)
{
    // A suffix that is no number gives -1, while "header.0" gives level 0 and so reads like plain
    // "header". The base is a view into the given name and must not outlive it.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        base = name;
        return 0;
    }
    base = name.left(dot);
    bool ok = false;
    const int level = name.mid(dot + 1).toInt(&ok);
    return ok ? level : -1;
}

} // namespace

// Gives the first part of generated names such as "t_1" or "compute_2". A type without a case of
// its own uses its keyword in lower case.
QString namePrefix(QStringView k)
{
    switch (objectTypeOf(k)) {
    case ObjectType::Text: return QStringLiteral("t");
    case ObjectType::Compute: return QStringLiteral("compute");
    case ObjectType::Line: return QStringLiteral("l");
    case ObjectType::Rectangle: return QStringLiteral("r");
    case ObjectType::Ellipse: return QStringLiteral("oval");
    case ObjectType::RoundRectangle: return QStringLiteral("rr");
    case ObjectType::Bitmap: return QStringLiteral("p");
    case ObjectType::GroupBox: return QStringLiteral("gb");
    case ObjectType::Report: return QStringLiteral("dw");
    case ObjectType::Button: return QStringLiteral("b");
    case ObjectType::Graph: return QStringLiteral("gr");
    case ObjectType::Column: return QStringLiteral("column");
    default: break;
    }
    return k.toString().toLower();
}

// A new definition begins with all four fixed bands present, even before a height or any other
// attribute is set on them.
Definition::Definition()
{
    m_datawindow.keyword = QStringLiteral("datawindow");
    m_table.keyword = QStringLiteral("table");
    for (int i = 0; i < 4; ++i) {
        m_bands[size_t(i)].keyword = QLatin1String(kBandNames[i]);
        m_bandPresent[size_t(i)] = true;
    }
}

// Compares the elements and flags only. The derived records are left out, since they depend on
// whether a read has already filled them.
bool Definition::operator==(const Definition& o) const
{
    return m_release == o.m_release && m_datawindow == o.m_datawindow && m_bands == o.m_bands
        && m_bandPresent == o.m_bandPresent && m_hasTable == o.m_hasTable && m_table == o.m_table
        && m_columns == o.m_columns && m_groups == o.m_groups && m_objects == o.m_objects
        && m_extras == o.m_extras;
}

// Null means either an unknown name or a band that is not present; the two cannot be told apart
// here.
const Element* Definition::band(QStringView name) const
{
    const int slot = bandSlot(name);
    return slot >= 0 && m_bandPresent[size_t(slot)] ? &m_bands[size_t(slot)] : nullptr;
}

// The first block with the keyword wins if several were added. The pointer leads into m_extras, so
// do not keep it while blocks are being added.
const Element* Definition::extra(QStringView keyword) const
{
    for (const Element& e : m_extras)
        if (e.keyword.compare(keyword, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

int Definition::processing() const
{
    return intText(m_datawindow.text(u"processing"), 0);
}

Style Definition::style() const
{
    // The numbers 1 to 5 settle the style alone. A missing or unreadable value reads as 0, and
    // then groups and layout decide.
    switch (processing()) {
    case 1: return Style::Grid;
    case 2: return Style::Label;
    case 3: return Style::Graph;
    case 4: return Style::Crosstab;
    case 5: return Style::Composite;
    case 0: break;
    default: return Style::Other;
    }
    // Groups are tested before the layout, so a grouped definition with headings over its columns
    // is still Group and not Tabular.
    if (!m_groups.empty())
        return Style::Group;
    // Headings over columns that repeat in the detail band make a tabular
    // layout; labels beside their fields in the detail band, a free form.
    bool headerText = false;
    bool detailColumn = false;
    for (const Element& o : m_objects) {
        // An object without a band counts as standing in the detail band, so such a text is no
        // heading.
        const QString band = o.text(u"band", QStringLiteral("detail"));
        if (o.keyword == QLatin1String("text") && band.compare(QLatin1String("header"), Qt::CaseInsensitive) == 0)
            headerText = true;
        if (o.keyword == QLatin1String("column") && band.compare(QLatin1String("detail"), Qt::CaseInsensitive) == 0)
            detailColumn = true;
    }
    // Both signs are needed: detail columns without a header text give Freeform, and so does a
    // definition with no objects.
    return headerText && detailColumn ? Style::Tabular : Style::Freeform;
}

int Definition::units() const
{
    return intText(m_datawindow.text(u"units"), 0);
}

bool Definition::readOnly() const
{
    return boolText(m_datawindow.text(u"readonly"), false);
}

LabelDef Definition::label() const
{
    LabelDef l;
    const AttributeList& a = m_datawindow.attrs;
    // Columns and rows are raised to at least 1, so "0" or "-3" gives 1. The sizes and spacings
    // below are passed on as written.
    l.columns = std::max(1, intText(a.text(u"label.columns"), 1));
    l.rows = std::max(1, intText(a.text(u"label.rows"), 1));
    l.width = intText(a.text(u"label.width"), 0);
    l.height = intText(a.text(u"label.height"), 0);
    l.columnSpacing = intText(a.text(u"label.columns.spacing"), 0);
    l.rowSpacing = intText(a.text(u"label.rows.spacing"), 0);
    l.topDown = boolText(a.text(u"label.topdown"), false);
    return l;
}

int Definition::bandHeight(QStringView name) const
{
    // Returns -1 when the name denotes no band and 0 when the band is known but absent or without
    // a height, so callers must not treat the two alike.
    QStringView base;
    const int level = bandLevel(name, base);
    if (level == 0) {
        const int slot = bandSlot(base);
        if (slot < 0)
            return -1;
        return m_bandPresent[size_t(slot)] ? intText(m_bands[size_t(slot)].text(u"height"), 0) : 0;
    }
    const bool header = base.compare(QLatin1String("header"), Qt::CaseInsensitive) == 0;
    const bool trailer = base.compare(QLatin1String("trailer"), Qt::CaseInsensitive) == 0;
    // Rejects a level that is negative or unreadable, and numbered names of other bands, such as
    // "detail.1".
    if (level < 1 || (!header && !trailer))
        return -1;
    // Groups are matched by their stated level, not by position; with a repeated level the first
    // group answers.
    for (const GroupDef& g : groupDefs())
        if (g.level == level)
            return header ? g.headerHeight : g.trailerHeight;
    return -1;
}

QStringList Definition::bandNames() const
{
    // The fixed bands are listed even when not present. One group of level 1 then adds "header.1"
    // and "trailer.1" at the end.
    QStringList out{QStringLiteral("header"), QStringLiteral("detail"), QStringLiteral("summary"),
                    QStringLiteral("footer")};
    for (const GroupDef& g : groupDefs())
        out << QStringLiteral("header.%1").arg(g.level) << QStringLiteral("trailer.%1").arg(g.level);
    return out;
}

// The reference leads into the derived records, which a rebuild after a change overwrites. Fetch
// it again after each change; the same holds for the other getters that return references.
const TableDef& Definition::tableDef() const
{
    rebuild();
    return m_tableDef;
}

// The index is zero-based, one less than the column id; at() throws when it is out of range.
const ColumnDef& Definition::column(int index) const
{
    rebuild();
    return m_columnDefs.at(size_t(index));
}

const std::vector<ColumnDef>& Definition::columnDefs() const
{
    rebuild();
    return m_columnDefs;
}

// Names are stored and looked up in lower case. If two columns share a name, the later one is
// found; among objects it is the first.
int Definition::columnIndex(QStringView name) const
{
    rebuild();
    const auto it = m_columnByName.constFind(name.toString().toLower());
    return it == m_columnByName.constEnd() ? -1 : *it;
}

const std::vector<GroupDef>& Definition::groupDefs() const
{
    rebuild();
    return m_groupDefs;
}

// Shares its index with m_objects, because rebuild() makes exactly one record for each object,
// named or not.
const ObjectDef& Definition::objectDef(int index) const
{
    rebuild();
    return m_objectDefs.at(size_t(index));
}

int Definition::objectIndex(QStringView name) const
{
    rebuild();
    const auto it = m_objectByName.constFind(name.toString().toLower());
    return it == m_objectByName.constEnd() ? -1 : *it;
}

// Gives the first object that shows the column, or a negative index when none does.
int Definition::columnObject(int index) const
{
    return column(index).objectIndex;
}

QStringList Definition::objectNames() const
{
    rebuild();
    QStringList out;
    out.reserve(int(m_objectDefs.size()));
    for (const ObjectDef& o : m_objectDefs)
        out << o.name;
    return out;
}

// Fills the derived records in a fixed order: columns come before objects, because an object looks
// up its column there and writes its layout details back into it. It must read the members
// directly, since getters such as columnDefs() would call it again without end.
void Definition::rebuild() const
{
    if (m_cacheValid)
        return;
    const AttributeList& t = m_table.attrs;
    // Starting from an empty record keeps old arguments from surviving when the attribute has
    // since been removed.
    m_tableDef = TableDef{};
    m_tableDef.select = t.text(u"retrieve");
    m_tableDef.procedure = t.text(u"procedure");
    m_tableDef.updateTable = t.text(u"update");
    m_tableDef.updateWhere = intText(t.text(u"updatewhere"), 0);
    m_tableDef.updateKeyInPlace = boolText(t.text(u"updatekeyinplace"), false);
    m_tableDef.sort = t.text(u"sort");
    m_tableDef.filter = t.text(u"filter");
    if (const AttrValue* args = t.find(u"arguments"))
        m_tableDef.arguments = parseArguments(args->text);

    m_columnDefs.clear();
    m_columnDefs.reserve(m_columns.size());
    m_columnByName.clear();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const AttributeList& a = m_columns[i].attrs;
        ColumnDef c;
        // The id is the place in the table counted from 1, and it is the number that column
        // objects carry in their "id" attribute.
        c.id = int(i) + 1;
        c.name = a.text(u"name");
        c.dbName = a.text(u"dbname");
        c.typeText = a.text(u"type");
        const ColumnType ct = parseColumnType(c.typeText);
        c.type = ct.type;
        c.length = ct.length;
        c.scale = ct.scale;
        c.key = boolText(a.text(u"key"), false);
        c.updatable = boolText(a.text(u"update"), false);
        c.identity = boolText(a.text(u"identity"), false);
        c.updateWhereClause = boolText(a.text(u"updatewhereclause"), false);
        // hasInitial tells a column with an empty initial value from one that states none.
        if (const AttrValue* init = a.find(u"initial")) {
            c.hasInitial = true;
            c.initial = init->text;
        }
        c.validation = a.text(u"validation");
        c.validationMsg = a.text(u"validationmsg");
        if (const AttrValue* v = a.find(u"values"))
            c.values = parseCodeTable(v->text);
        // These values stay for a column that no object shows; otherwise the first object showing
        // it replaces them in the loop below.
        c.band = QStringLiteral("detail");
        c.format = QStringLiteral("[general]");
        if (!c.name.isEmpty())
            m_columnByName.insert(c.name.toLower(), int(i));
        m_columnDefs.push_back(std::move(c));
    }

    m_objectDefs.clear();
    m_objectDefs.reserve(m_objects.size());
    m_objectByName.clear();
    for (size_t i = 0; i < m_objects.size(); ++i) {
        const Element& e = m_objects[i];
        const AttributeList& a = e.attrs;
        ObjectDef o;
        o.keyword = e.keyword;
        o.type = objectTypeOf(e.keyword);
        o.name = a.text(u"name");
        o.band = a.text(u"band", QStringLiteral("detail")).toLower();
        o.x = intText(a.text(u"x"), 0);
        o.y = intText(a.text(u"y"), 0);
        o.width = intText(a.text(u"width"), 0);
        o.height = intText(a.text(u"height"), 0);
        if (o.type == ObjectType::Line) {
            o.x1 = intText(a.text(u"x1"), 0);
            o.y1 = intText(a.text(u"y1"), 0);
            o.x2 = intText(a.text(u"x2"), 0);
            o.y2 = intText(a.text(u"y2"), 0);
        }
        // An attribute holding an expression is split into its default and the expression. Without
        // the attribute the object is visible.
        if (const AttrValue* v = a.find(u"visible")) {
            o.visible = v->defaultText();
            o.visibleExpression = v->expression();
        } else {
            o.visible = QStringLiteral("1");
        }
        // 32766 is how a layout marks a column that is shown only: no tab
        // stop and no click into it, like 0 (Describe still answers 32766).
        const int tab = intText(a.text(u"tabsequence"), 0);
        o.tabSequence = tab == kShownOnlyTabSequence ? 0 : tab;
        if (o.type == ObjectType::Column) {
            // The id is tried first, then the name. With three columns, id 2 gives index 1, while
            // id 7 or no id falls back to a column with the object's own name. If neither fits,
            // the object stays without a column.
            const int id = intText(a.text(u"id"), 0);
            if (id >= 1 && id <= int(m_columnDefs.size())) {
                o.columnIndex = id - 1;
            } else {
                const auto it = m_columnByName.constFind(o.name.toLower());
                if (it != m_columnByName.constEnd())
                    o.columnIndex = *it;
            }
            if (o.columnIndex >= 0) {
                ColumnDef& c = m_columnDefs[size_t(o.columnIndex)];
                // Only the first object showing a column lends it band, format, edit style and tab
                // order. If objects 4 and 9 both show it, objectIndex stays 4.
                if (c.objectIndex < 0) {
                    c.objectIndex = int(i);
                    c.band = o.band;
                    c.format = a.text(u"format", QStringLiteral("[general]"));
                    c.edit = readEditStyle(a);
                    c.tabSequence = o.tabSequence;
                }
            }
        }
        // On a repeated name the earlier object keeps it, so the later one can be reached by index
        // only.
        if (!o.name.isEmpty() && !m_objectByName.contains(o.name.toLower()))
            m_objectByName.insert(o.name.toLower(), int(i));
        m_objectDefs.push_back(std::move(o));
    }

    m_groupDefs.clear();
    for (size_t i = 0; i < m_groups.size(); ++i) {
        const AttributeList& a = m_groups[i].attrs;
        GroupDef g;
        // A group that states no level takes its place counted from 1, so the third one gets level
        // 3.
        g.level = intText(a.text(u"level"), int(i) + 1);
        // A bracketed list is parsed into several names; any other form is taken whole as a single
        // entry.
        if (const AttrValue* by = a.find(u"by"))
            g.by = by->form == AttrValue::Form::Group ? parseNameList(by->text) : QStringList{by->text};
        g.headerHeight = intText(a.text(u"header.height"), 0);
        g.trailerHeight = intText(a.text(u"trailer.height"), 0);
        g.newPage = boolText(a.text(u"newpage"), false);
        g.resetPageCount = boolText(a.text(u"resetpagecount"), false);
        m_groupDefs.push_back(std::move(g));
    }
    // Set last, so that if filling throws, the next read starts again from the beginning.
    m_cacheValid = true;
}

// --- Changes ---

Element& Definition::datawindowElement()
{
    // touch() runs when the reference is handed out, not when it is written to. After a read in
    // between, fetch the element again before changing more through it; this applies to all the
    // element getters below.
    touch();
    return m_datawindow;
}

Element& Definition::bandElement(QStringView name)
{
    touch();
    int slot = bandSlot(name);
    // An unknown name, "trailer" included, ends up at the detail band. A caller that must tell a
    // bad name apart has to check it beforehand.
    if (slot < 0)
        slot = 3;
    m_bandPresent[size_t(slot)] = true;
    return m_bands[size_t(slot)];
}

// Asking for this element already marks the table as present, so use the const side for mere
// reading.
Element& Definition::tableElement()
{
    touch();
    m_hasTable = true;
    return m_table;
}

Element& Definition::tableColumnElement(int index)
{
    touch();
    return m_columns.at(size_t(index));
}

Element& Definition::groupElement(int index)
{
    touch();
    return m_groups.at(size_t(index));
}

Element& Definition::objectElement(int index)
{
    touch();
    return m_objects.at(size_t(index));
}

Element& Definition::extraElement(QStringView keyword)
{
    touch();
    for (Element& e : m_extras)
        if (e.keyword.compare(keyword, Qt::CaseInsensitive) == 0)
            return e;
    // A block not found is created at once with a lower-case keyword, so the call has an effect
    // even if nothing is written to it.
    Element e;
    e.keyword = keyword.toString().toLower();
    m_extras.push_back(std::move(e));
    return m_extras.back();
}

// Gives the lowest free number: with "t_1" and "T_2" taken, the prefix "t" yields "t_3". Column
// names count as taken too, because describe looks among objects first and an object of that name
// would hide the column.
QString Definition::uniqueName(const QString& prefix) const
{
    rebuild();
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1_%2").arg(prefix).arg(n);
        const QString key = name.toLower();
        if (!m_objectByName.contains(key) && !m_columnByName.contains(key))
            return name;
    }
}

// Leaves a named element alone. An object for a column takes the column's name if no object has it
// yet; everything else gets a numbered name.
void Definition::nameObject(Element& e) const
{
    if (!e.text(u"name").isEmpty())
        return;
    QString name;
    if (objectTypeOf(e.keyword) == ObjectType::Column) {
        const int id = intText(e.text(u"id"), 0);
        if (id >= 1 && id <= int(m_columns.size())) {
            name = m_columns[size_t(id - 1)].text(u"name");
            // m_objectByName is read directly here, so it has to be brought up to date first.
            rebuild();
            // A second object on column "price" cannot be called "price" as well and gets a name
            // such as "column_1".
            if (m_objectByName.contains(name.toLower()))
                name.clear();
        }
    }
    if (name.isEmpty())
        name = uniqueName(namePrefix(e.keyword));
    e.attrs.set(u"name", AttrValue::bare(name));
}

void Definition::nameUnnamed()
{
    // Objects written without a name get the one the painter would give
    // them, so that describe and modify can reach every object.
    QSet<QString> used;
    // The first pass collects the names in use and returns without touch() if no object lacks one,
    // so a fully named definition is left as it was.
    bool missing = false;
    for (const Element& c : m_columns)
        used.insert(c.text(u"name").toLower());
    for (const Element& o : m_objects) {
        const QString n = o.text(u"name");
        if (n.isEmpty())
            missing = true;
        else
            used.insert(n.toLower());
    }
    if (!missing)
        return;
    // Remembers the last number tried for each prefix, so the search does not restart at 1 for
    // each object. With "t_2" in use, two unnamed texts get "t_1" and "t_3".
    QHash<QString, int> next;
    for (Element& o : m_objects) {
        if (!o.text(u"name").isEmpty())
            continue;
        QString name;
        if (objectTypeOf(o.keyword) == ObjectType::Column) {
            const int id = intText(o.text(u"id"), 0);
            if (id >= 1 && id <= int(m_columns.size()))
                name = m_columns[size_t(id - 1)].text(u"name");
            // Compares with the attributes as they stand now, so a name given earlier in this loop
            // counts and two unnamed objects on one column do not both take its name.
            bool shown = false;
            for (const Element& other : m_objects)
                if (&other != &o && other.text(u"name").compare(name, Qt::CaseInsensitive) == 0)
                    shown = true;
            if (shown)
                name.clear();
        }
        if (name.isEmpty()) {
            const QString prefix = namePrefix(o.keyword);
            int& n = next[prefix];
            do {
                name = QStringLiteral("%1_%2").arg(prefix).arg(++n);
            } while (used.contains(name.toLower()));
        }
        used.insert(name.toLower());
        o.attrs.set(u"name", AttrValue::bare(name));
    }
    // One call after all names are set is enough, since the loop reads no derived records.
    touch();
}

int Definition::addObject(Element object)
{
    // Named before it joins m_objects, so the check for free names sees only the objects already
    // there.
    nameObject(object);
    touch();
    m_objects.push_back(std::move(object));
    return int(m_objects.size()) - 1;
}

// The index must be valid, as erase() does not check it. Later objects move down one place, so
// indexes kept from before no longer fit.
void Definition::removeObject(int index)
{
    touch();
    m_objects.erase(m_objects.begin() + index);
}

// The column goes to the end, so its id is the returned index plus one and the ids in existing
// objects stay right.
int Definition::addColumn(Element column)
{
    touch();
    column.keyword = QStringLiteral("column");
    m_hasTable = true;
    m_columns.push_back(std::move(column));
    return int(m_columns.size()) - 1;
}

void Definition::removeColumn(int index)
{
    // The name is taken before the erase because objects without an id are matched by it. A bad
    // index throws here, before anything has changed.
    const QString name = m_columns.at(size_t(index)).text(u"name");
    const int id = index + 1;
    touch();
    m_columns.erase(m_columns.begin() + index);
    // Objects showing the column go with it. Removing index 1 from four columns drops the objects
    // with id 2, and the loop below turns ids 3 and 4 into 2 and 3.
    std::erase_if(m_objects, [&](const Element& o) {
        if (objectTypeOf(o.keyword) != ObjectType::Column)
            return false;
        const int oid = intText(o.text(u"id"), 0);
        return oid == id || (oid == 0 && o.text(u"name").compare(name, Qt::CaseInsensitive) == 0);
    });
    // Later columns move up one place; their objects follow.
    for (Element& o : m_objects) {
        if (objectTypeOf(o.keyword) != ObjectType::Column)
            continue;
        const int oid = intText(o.text(u"id"), 0);
        if (oid > id)
            o.attrs.set(u"id", AttrValue::bare(QString::number(oid - 1)));
    }
}

int Definition::addGroup(Element group)
{
    touch();
    group.keyword = QStringLiteral("group");
    m_groups.push_back(std::move(group));
    return int(m_groups.size()) - 1;
}

// Appends without looking for a block of the same keyword; extra() would then still find the
// earlier one.
void Definition::addExtra(Element extra)
{
    touch();
    m_extras.push_back(std::move(extra));
}

void Definition::setSelect(const QString& select)
{
    tableElement().attrs.set(u"retrieve", AttrValue::quoted(select));
}

void Definition::setSort(const QString& sort)
{
    // Blank criteria remove the attribute instead of storing an empty string; setFilter() does the
    // same.
    if (sort.trimmed().isEmpty()) {
        tableElement().attrs.remove(u"sort");
        return;
    }
    tableElement().attrs.set(u"sort", AttrValue::quoted(sort));
}

void Definition::setFilter(const QString& filter)
{
    if (filter.trimmed().isEmpty()) {
        tableElement().attrs.remove(u"filter");
        return;
    }
    tableElement().attrs.set(u"filter", AttrValue::quoted(filter));
}

} // namespace rt::dw
