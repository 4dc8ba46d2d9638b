// The definition behind a store: DataObject, Create, Describe and Modify
// with the answers only rows can give.
#include "store_impl.h"

#include "runtime/dw/definition.h"
#include "runtime/dw/describe.h"
#include "runtime/dw/library.h"

#include "runtime/format.h"
#include "runtime/numbers.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace rt::dw {

using namespace detail;

namespace {

// A simple `evaluate('expr', row)` reader: the expression in single or
// double quotes (with ~ escapes), a comma, the row number.
bool parseEvaluate(const QString& req, QString& expr, long& row)
{
    const QString t = req.trimmed();
    if (!t.startsWith(QLatin1String("evaluate"), Qt::CaseInsensitive))
        return false;
    // 8 is the length of "evaluate", so scanning starts right behind the word, and blanks are
    // allowed before the bracket.
    qsizetype i = 8;
    while (i < t.size() && t[i].isSpace())
        ++i;
    if (i >= t.size() || t[i] != QLatin1Char('('))
        return false;
    ++i;
    while (i < t.size() && t[i].isSpace())
        ++i;
    if (i >= t.size() || (t[i] != QLatin1Char('\'') && t[i] != QLatin1Char('"')))
        return false;
    const QChar q = t[i++];
    expr.clear();
    while (i < t.size() && t[i] != q) {
        // A tilde takes the next character with it, so ~' inside a single-quoted expression yields
        // a plain quote and does not end the literal. A tilde that is the very last character has
        // nothing to escape and is kept as it is.
        if (t[i] == QLatin1Char('~') && i + 1 < t.size()) {
            const QChar n = t[i + 1];
            expr += n == QLatin1Char('t') ? QChar(u'\t') : n == QLatin1Char('n') ? QChar(u'\n') : n == QLatin1Char('r') ? QChar(u'\r') : n;
            i += 2;
            continue;
        }
        expr += t[i++];
    }
    if (i >= t.size())
        return false;
    ++i;
    while (i < t.size() && t[i].isSpace())
        ++i;
    if (i >= t.size() || t[i] != QLatin1Char(','))
        return false;
    ++i;
    // The search runs from the end so that anything behind the bracket can be checked:
    // "evaluate('a', 3)" leaves " 3", read as row 3. With no closing bracket the result is -1,
    // which is below i and refused.
    const qsizetype close = t.lastIndexOf(QLatin1Char(')'));
    if (close < i)
        return false;
    bool ok = false;
    // A blank or non-numeric row fails here, and the caller then treats the request as an ordinary
    // property. The row is not checked against the row count.
    row = t.mid(i, close - i).trimmed().toLong(&ok);
    return ok && t.mid(close + 1).trimmed().isEmpty();
}

// "page()", "pagecount()" or "rowheight()" when the expression is just that
// call (in any letter case, blanks aside); empty otherwise.
QString layoutQuestion(const QString& expr)
{
    // Blanks are dropped inside the call as well, so "Page ( )" becomes "page()".
    QString t;
    for (const QChar c : expr)
        if (!c.isSpace())
            t += c.toLower();
    if (t == QLatin1String("page()") || t == QLatin1String("pagecount()") || t == QLatin1String("rowheight()"))
        return t;
    return {};
}

// Carries the store's side of a Describe or Modify call. It holds a plain reference to the store,
// so it must not outlive it; Describe and Modify each make one on the stack for a single call.
class StoreDynamic : public DynamicAttributes {
public:
    explicit StoreDynamic(DataStore::Impl& s) : m_s(s) {}

    // Tries an evaluate request first, then the renderer, then the store's own state; nullopt says
    // that none of them had an answer.
    std::optional<QString> describe(const Definition& def, const QString& request) override
    {
        QString expr;
        long row = 0;
        if (parseEvaluate(request, expr, row)) {
            // Pages and row heights are the renderer's: it is asked first,
            // in one spelling ("evaluate('page()',3)"), whatever the caller wrote.
            const QString layout = layoutQuestion(expr);
            if (!layout.isEmpty()) {
                if (m_s.pages)
                    if (auto a = m_s.pages->describe(QStringLiteral("evaluate('%1',%2)").arg(layout).arg(row)))
                        return a;
                // Without a renderer a row is as high as the detail band.
                if (layout == QLatin1String("rowheight()"))
                    return QString::number(std::max(0, def.bandHeight(u"detail")));
            }
            // page() and pagecount() also arrive here when no renderer answered them, and are
            // compiled like any other expression.
            Expression e = Expression::compile(expr, *m_s.self);
            if (!e.isValid())
                return QStringLiteral("!");
            // A null result gives an empty text, which keeps it apart from the "!" of an
            // expression that does not compile.
            Value v = e.evaluate(*m_s.self, row);
            return v.isNull() ? QString() : valueText(v);
        }
        const QString low = request.trimmed().toLower();
        // The renderer sees the request trimmed and in lower case, and its answer wins over the
        // store's own ones below.
        if (m_s.pages)
            if (auto a = m_s.pages->describe(low))
                return a;
        // Answers from the sort in force in the store, not from the definition's text; "?" stands
        // for no sort.
        if (low == QLatin1String("datawindow.table.sort"))
            return m_s.sortText.isEmpty() ? QStringLiteral("?") : m_s.sortText;
        if (low == QLatin1String("datawindow.table.filter"))
            return m_s.filterText.isEmpty() ? QStringLiteral("?") : m_s.filterText;
        // Without an answer from the renderer the rows count as one single page: 7 rows give first
        // 1 and last 7, an empty store gives 0 for both.
        const long n = long(m_s.rows(Buffer::Primary).size());
        if (low == QLatin1String("datawindow.firstrowonpage"))
            return QString::number(n > 0 ? 1 : 0);
        if (low == QLatin1String("datawindow.lastrowonpage"))
            return QString::number(n);
        if (low == QLatin1String("datawindow.horizontalscrollposition") ||
            low == QLatin1String("datawindow.verticalscrollposition"))
            return QStringLiteral("0");
        return std::nullopt;
    }

    // Tests a new sort or filter against the store's columns before it is taken; a returned text
    // is the complaint. Nothing is applied here: DataStore::Modify calls SetSort and SetFilter
    // afterwards. A blank value skips the test, because it clears the sort or filter.
    std::optional<QString> modify(Definition&, const QString& path, const QString& value) override
    {
        if (path == QLatin1String("datawindow.table.sort") && !value.trimmed().isEmpty()) {
            QString err;
            // Text that is not blank yet yields no sort key is refused even when the parser leaves
            // no message.
            if (parseSortCriteria(value, *m_s.self, &err).empty())
                return err.isEmpty() ? QStringLiteral("Expression is not valid.") : err;
        }
        if (path == QLatin1String("datawindow.table.filter") && !value.trimmed().isEmpty()) {
            Expression e = Expression::compile(value, *m_s.self);
            if (!e.isValid())
                return e.errorText();
        }
        if (m_s.pages)
            if (auto a = m_s.pages->modify(path, value))
                return a;
        return std::nullopt;
    }

    QString checkExpression(const Definition&, const QString& expression) override
    {
        Expression e = Expression::compile(expression, *m_s.self);
        return e.isValid() ? QString() : e.errorText();
    }

    // Flags are gathered with "or", so several changes in one Modify string add up;
    // DataStore::Modify merges them into its own set when the call returns.
    void changed(const Definition&, const ChangeSet& changes) override { m_changes.flags |= changes.flags; }

    ChangeSet m_changes;

private:
    DataStore::Impl& m_s;
};

// The places a number's display format always shows: the noughts after the
// point of a plain figure ("0.00", "#,##0.00", "###,##0.00" show two); -1
// for any other format ("#,##0", "[general]", "0.0#", "0.00%", "0.00元"),
// which fixes no places a typed value could be held to.
int fixedPlacesShown(const QString& format)
{
    // The first section alone decides, whatever the later ones show.
    const QStringList sections = rt::maskSections(format);
    if (sections.isEmpty())
        return -1;
    static const QRegularExpression plain(QStringLiteral("^[#,0]*0\\.(0+)$"));
    const QRegularExpressionMatch m = plain.match(sections.front().trimmed());
    // The captured noughts are counted: "#,##0.00" captures "00" and gives 2.
    return m.hasMatch() ? int(m.capturedLength(1)) : -1;
}

} // namespace

// ---- schema ---------------------------------------------------------------

void DataStore::Impl::rebuildSchema()
{
    // The rows in data are still laid out by the old columns, so these are kept until the rows
    // have been carried over by name. installDefinition empties cols beforehand, and then no row
    // is carried over.
    std::vector<ColumnInfo> oldCols = cols;
    cols.clear();
    colIndex.clear();
    computes.clear();
    computeIndex.clear();
    args.clear();
    groupBy.clear();
    // Both caches depend on the old definition; dddwCache is keyed by column index, which may now
    // mean another column.
    groupCache.clear();
    dddwCache.clear();
    updateTable.clear();
    whereMode = 0;
    keyInPlace = false;
    // Without a definition the lists stay empty and the store ends up with no columns.
    if (def) {
        const auto& cds = def->columnDefs();
        for (const ColumnDef& cd : cds) {
            ColumnInfo ci;
            ci.name = cd.name;
            ci.dbName = cd.dbName;
            // A column without a definite type is stored as a string, and so is an argument below.
            ci.type = cd.type == Type::Any ? Type::String : cd.type;
            ci.typeText = cd.typeText;
            ci.length = cd.length;
            ci.scale = cd.scale;
            ci.key = cd.key;
            ci.updatable = cd.updatable;
            ci.whereClause = cd.updateWhereClause;
            ci.identity = cd.identity;
            ci.initial = cd.hasInitial ? cd.initial : QString();
            ci.validation = cd.validation;
            ci.validationMsg = cd.validationMsg;
            ci.editStyle = QString::fromLatin1(editKindName(cd.edit.kind));
            ci.dddwName = cd.edit.dddwName;
            ci.dddwData = cd.edit.dddwDataColumn;
            ci.dddwDisplay = cd.edit.dddwDisplayColumn;
            for (const CodeEntry& e : cd.values)
                ci.codeTable.emplace_back(e.display, e.data);
            ci.checkOn = cd.edit.checkOn;
            ci.checkOff = cd.edit.checkOff;
            ci.format = cd.format;
            // An entry mask goes before the display format: formatPlaces is looked up just for
            // decimal and double columns that have no mask. AcceptText later holds typed numbers
            // to these limits.
            if (cd.edit.kind == EditKind::EditMask && !cd.edit.mask.isEmpty()) {
                const FigureRoom room = figureRoomOf(cd.edit.mask);
                ci.maskPlaces = room.places;
                if (ci.type == Type::Long || ci.type == Type::Decimal || ci.type == Type::Double)
                    ci.maskWhole = room.whole;
            } else if (ci.type == Type::Decimal || ci.type == Type::Double) {
                ci.formatPlaces = fixedPlacesShown(cd.format);
            }
            // The heading the grid shows above the column's detail object,
            // else the text named after the column.
            int head = -1;
            // The column is not yet in cols, so the present size is its own zero-based index, the
            // number its detail object refers to.
            const int shown = int(cols.size());
            for (int i = 0; i < def->objectCount() && head < 0; ++i) {
                const ObjectDef& o = def->objectDef(i);
                if (o.type == ObjectType::Column && o.columnIndex == shown && o.band == QLatin1String("detail"))
                    head = headingObjectOf(*def, i);
            }
            // A column "price" falls back to the object "price_t".
            if (head < 0)
                head = def->objectIndex(QString(cd.name + QLatin1String("_t")));
            if (head >= 0)
                ci.heading = def->objects()[std::size_t(head)].text(u"text");
            // This must come before the push_back: the size is still this column's index, and
            // ci.name is gone once ci has been moved.
            colIndex.insert(ci.name.toLower(), int(cols.size()));
            cols.push_back(std::move(ci));
        }
        const TableDef& t = def->tableDef();
        for (const ArgumentDef& a : t.arguments)
            args.push_back(ArgInfo{a.name, a.type == Type::Any ? Type::String : a.type});
        updateTable = t.updateTable;
        whereMode = t.updateWhere;
        keyInPlace = t.updateKeyInPlace;
        for (int i = 0; i < def->objectCount(); ++i) {
            const ObjectDef& od = def->objectDef(i);
            // Computed fields without a name are left out, as computeIndex could not find them.
            if (od.type != ObjectType::Compute || od.name.isEmpty())
                continue;
            Computed cf;
            cf.name = od.name;
            cf.expression = def->objects()[std::size_t(i)].text(u"expression");
            computeIndex.insert(od.name.toLower(), int(computes.size()));
            computes.push_back(std::move(cf));
        }
        std::vector<GroupDef> groups = def->groupDefs();
        // Groups are needed from the outermost level number upwards; the stable sort keeps groups
        // of equal level in the order of the definition.
        std::stable_sort(groups.begin(), groups.end(), [](const GroupDef& a, const GroupDef& b) { return a.level < b.level; });
        for (const GroupDef& g : groups)
            groupBy.push_back(g.by);
    }

    std::vector<Type> types;
    for (const ColumnInfo& c : cols)
        types.push_back(c.type);
    // The layout is built from the column types alone. When it stays the same, as after a mere
    // change of heading or format, the rows are left untouched and the function ends early.
    RowLayout nl;
    nl.build(types);
    if (nl.sameAs(data->layout) && !data->views.empty())
        return;
    // The result set changed: rows follow by column name where they can.
    // Only this store's rows change layout, so sharing ends first.
    self->ShareDataOff();
    auto fresh = std::make_shared<StoreData>();
    fresh->layout = nl;
    fresh->views.push_back(self);
    if (!oldCols.empty() && !cols.empty()) {
        const RowLayout& ol = data->layout;
        // For each new column, the old column of the same name or -1. Old columns a, b and new
        // columns b, c give {1, -1}: b keeps its values and c starts as null.
        std::vector<int> from(cols.size(), -1);
        for (std::size_t c = 0; c < cols.size(); ++c)
            for (std::size_t o = 0; o < oldCols.size(); ++o)
                if (oldCols[o].name.compare(cols[c].name, Qt::CaseInsensitive) == 0)
                    from[c] = int(o);
        RowBuilder b(nl);
        for (int bi = 0; bi < 3; ++bi)
            for (RowData* r : data->buf[bi]) {
                b.reset();
                for (std::size_t c = 0; c < cols.size(); ++c) {
                    if (from[c] < 0 || ol.isNull(r, from[c])) {
                        b.setNull(int(c));
                        continue;
                    }
                    Value v = ol.get(r, from[c]);
                    // The value is tried as it is, then converted to the new type; when neither
                    // fits, the cell becomes null and the row is still kept.
                    if (!b.setValue(int(c), v) && !b.setValue(int(c), v.convertTo(cols[c].type)))
                        b.setNull(int(c));
                }
                RowData* nr = b.finish(r->status);
                // Selection comes from the old row, while the wide mark must describe the newly
                // built one.
                nr->flags = std::uint8_t((r->flags & RowSelected) | (nr->flags & RowWide) | RowHeap);
                // Values and row status are carried over, but no marks for single columns. A
                // changed row that is not new therefore gets every column marked as modified.
                if (!isNewStatus(rowStatus(r)) && rowStatus(r) != ItemStatus::NotModified)
                    nl.setAllModified(nr);
                fresh->buf[bi].push_back(nr);
            }
    }
    // The store leaves the old view list before data is replaced: v refers into the old data,
    // which may be freed by the assignment.
    auto& v = data->views;
    v.erase(std::remove(v.begin(), v.end(), self), v.end());
    data = fresh;
    clampCurrent();
}

void DataStore::Impl::installDefinition(std::unique_ptr<Definition> nd)
{
    self->ShareDataOff();
    // Children are keyed by column index, so those of the old definition cannot serve the new one.
    children.clear();
    def = std::move(nd);
    // A new object starts without rows.
    auto fresh = std::make_shared<StoreData>();
    fresh->views.push_back(self);
    auto& v = data->views;
    v.erase(std::remove(v.begin(), v.end(), self), v.end());
    data = fresh;
    // With cols empty, rebuildSchema sees no old columns and carries nothing over.
    cols.clear();
    rebuildSchema();
    current = 0;
    currentCol = 0;
    pendingText.reset();
    lastArgs.clear();
    retrieved = false;
    // The old sort and filter are dropped first, so that they do not linger when there is no new
    // definition to set its own.
    sortKeys.clear();
    sortText.clear();
    filterExpr = Expression();
    filterText.clear();
    if (def) {
        self->SetSort(def->tableDef().sort);
        self->SetFilter(def->tableDef().filter);
        // Editing starts in the column with the lowest tab order above 0, the first one on a tie.
        // Orders 0, 20, 10 choose column 2, then column 3. currentCol counts from 1, and 0 means
        // no column.
        for (int c = 0; c < ncols(); ++c)
            if (def->column(c).tabSequence > 0 && (currentCol == 0 || def->column(c).tabSequence < def->column(currentCol - 1).tabSequence))
                currentCol = c + 1;
    }
    // Announced last, when columns, rows, sort and filter already belong to the new definition.
    changed(DataChange::Definition);
    changed(DataChange::Reset);
}

// ---- public -----------------------------------------------------------------

int DataStore::DataObject(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty()) {
        d->installDefinition(nullptr);
        d->dataObject.clear();
        return 1;
    }
    if (n.endsWith(QLatin1String(".psr"), Qt::CaseInsensitive)) {
        QFile f(n);
        // A file that cannot be opened leaves the store as it was.
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        if (SetFullState(f.readAll()) < 0)
            return -1;
        d->dataObject = n;
        return 1;
    }
    QString err;
    auto def = DefinitionLibrary::instance().load(n, &err);
    // The definition is loaded before anything is replaced, so a failed load leaves the old one
    // and its rows in place.
    if (!def)
        return -1;
    d->installDefinition(std::make_unique<Definition>(std::move(*def)));
    d->dataObject = n;
    return 1;
}

QString DataStore::DataObject() const { return d->dataObject; }

QString DataStore::Create(const QString& syntax)
{
    ParseError err;
    auto def = Definition::parse(syntax, &err);
    if (!def)
        return err.message.isEmpty() ? QStringLiteral("Line 1  Column 1: incorrect syntax.") : err.message;
    // The name is read before the definition is moved from.
    const QString name = def->name();
    d->installDefinition(std::make_unique<Definition>(std::move(*def)));
    d->dataObject = name;
    return QString();
}

int DataStore::setDefinition(const Definition& def)
{
    // The store works on its own copy, so a later Modify does not touch the caller's definition.
    d->installDefinition(std::make_unique<Definition>(def));
    d->dataObject = def.name();
    return 1;
}

const Definition* DataStore::definition() const { return d->def.get(); }
bool DataStore::hasDefinition() const { return bool(d->def); }

QString DataStore::Describe(const QString& request) const
{
    if (!d->def)
        return QStringLiteral("!");
    StoreDynamic dyn(*d);
    return rt::dw::describe(*d->def, request, &dyn);
}

QString DataStore::Modify(const QString& modString)
{
    if (!d->def)
        return QStringLiteral("Line 1  Column 1: no data object.");
    StoreDynamic dyn(*d);
    ChangeSet cs;
    // An error does not end the work here: when changes are reported alongside it, the store is
    // still brought in line with them, and the error text is returned at the end.
    const QString err = rt::dw::modify(*d->def, modString, &dyn, &cs);
    cs.flags |= dyn.m_changes.flags;
    if (cs.isEmpty())
        return err;
    // The schema goes first because the sort and filter set below must be read against the new
    // columns.
    if (cs.has(ChangeSet::Columns) || cs.has(ChangeSet::Select) || cs.has(ChangeSet::Objects) ||
        cs.has(ChangeSet::Update) || cs.has(ChangeSet::Edit)) {
        d->rebuildSchema();
        d->pruneChildren();
    }
    if (cs.has(ChangeSet::Sort))
        SetSort(d->def->tableDef().sort);
    if (cs.has(ChangeSet::Filter))
        SetFilter(d->def->tableDef().filter);
    d->changed(DataChange::Definition);
    return err;
}

QString DataStore::GetSQLSelect() const
{
    return d->def ? d->def->tableDef().select : QString();
}

int DataStore::SetSQLSelect(const QString& sql)
{
    if (!d->def || sql.trimmed().isEmpty())
        return -1;
    d->def->setSelect(sql);
    // A new select may change the columns, so the rows are matched to them again by name.
    d->rebuildSchema();
    return 1;
}

QString DataStore::Impl::columnHeading(int c0) const
{
    const ColumnInfo& c = cols[std::size_t(c0)];
    return c.heading.isEmpty() ? c.name : c.heading;
}

// ---- drop-down children -----------------------------------------------------

DataStore* DataStore::Impl::child(int c0, bool create)
{
    if (c0 < 0 || c0 >= ncols() || cols[std::size_t(c0)].editStyle != QLatin1String("dddw") ||
        cols[std::size_t(c0)].dddwName.isEmpty())
        return nullptr;
    auto it = children.find(c0);
    if (it != children.end())
        return it->second.get();
    // With create off this is a mere lookup of a child that already exists.
    if (!create)
        return nullptr;
    auto ch = std::make_unique<DataStore>();
    // A child that fails to load is not remembered, so the next request tries again.
    if (ch->DataObject(cols[std::size_t(c0)].dddwName) != 1)
        return nullptr;
    if (trans)
        ch->SetTransObject(*trans);
    // The pointer is taken before ownership moves to the map, and holds only as long as the map
    // keeps the child; installing another definition ends it.
    DataStore* p = ch.get();
    children.emplace(c0, std::move(ch));
    return p;
}

DataStore* DataStore::GetChild(const QString& column)
{
    const int c = d->colOf(column);
    DataStore* ch = d->child(c, true);
    // A child shown before its parent was read is read on first request,
    // quietly: the request is the engine's (a typed value looked up as the
    // clerk leaves the field), and a read the database does not answer must
    // not stop the clerk there with a message at every try. The list stays
    // empty and is read again at the next request; a list the clerk opens
    // says why it cannot be read (the forms' drop-down event).
    if (ch && ch->RowCount() == 0 && ch->FilteredCount() == 0 && ch->transObject() && ch->impl().args.empty()) {
        // The former setting is put back rather than false, so a child that was already quiet
        // stays so.
        const bool quiet = ch->d->quietRead;
        ch->d->quietRead = true;
        ch->Retrieve();
        ch->d->quietRead = quiet;
    }
    return ch;
}

void DataStore::Impl::retrieveChildren()
{
    for (int c = 0; c < ncols(); ++c) {
        DataStore* ch = child(c, true);
        if (!ch)
            continue;
        // A child made before this store had a transaction receives it now.
        if (!ch->transObject() && trans)
            ch->SetTransObject(*trans);
        // Lists that already have rows, filtered ones included, are not read again, and a child
        // that needs arguments is passed over, as there are no values to give it.
        if (ch->transObject() && ch->RowCount() == 0 && ch->FilteredCount() == 0 && ch->impl().args.empty())
            ch->Retrieve();
    }
}

QString DataStore::Impl::displayValue(int c0, const Value& v) const
{
    if (v.isNull())
        return QString();
    const ColumnInfo& ci = cols[std::size_t(c0)];
    const QString text = valueText(v);
    if (ci.editStyle == QLatin1String("dddw")) {
        // The child is looked up but not created here, so until it exists the stored value itself
        // is shown.
        auto it = children.find(c0);
        if (it == children.end())
            return text;
        const DataStore& ch = *it->second;
        auto& cache = dddwCache[c0];
        // The map from data to display text is rebuilt only when the child's data version has
        // moved on, which spares a walk through the list for every cell.
        if (cache.first != ch.dataVersion()) {
            cache.second.clear();
            const int dc = ch.columnNumber(ci.dddwData), sc = ch.columnNumber(ci.dddwDisplay);
            // A later insert replaces an earlier one under the same key. If rows 1 and 3 share a
            // data value, row 3 goes in first and row 1 then overwrites it.
            if (dc > 0 && sc > 0)
                for (long r = ch.RowCount(); r >= 1; --r) // the first row wins
                    cache.second.insert(ch.GetItemString(r, dc), ch.GetItemString(r, sc));
            cache.first = ch.dataVersion();
        }
        auto f = cache.second.constFind(text);
        // A value missing from the list is shown as it is stored, and the same holds for the code
        // table below.
        return f == cache.second.constEnd() ? text : f.value();
    }
    for (const auto& [display, data] : ci.codeTable)
        if (data == text)
            return display;
    return text;
}

} // namespace rt::dw
