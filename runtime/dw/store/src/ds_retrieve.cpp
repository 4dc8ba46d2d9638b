// SetTransObject and Retrieve.
#include "store_impl.h"

#include "runtime/dw/definition.h"
#include "runtime/sql/transaction.h"

#include <mutex>

namespace rt::dw {

using namespace detail;

int DataStore::SetTransObject(Transaction& trans)
{
    d->trans = &trans;
    for (auto& [c, ch] : d->children)
        if (!ch->transObject())
            ch->SetTransObject(trans);
    return 1;
}

Transaction* DataStore::transObject() const { return d->trans; }

long DataStore::RetrieveArgs(const Values& args) { return d->retrieve(args); }

QString DataStore::dbErrorText(const DbError& e)
{
    return QStringLiteral("数据库错误 %1: %2").arg(e.code).arg(e.text);
}

namespace {
std::mutex g_sinkMutex;
DataStore::MessageSink g_sink;
} // namespace

void DataStore::setMessageSink(MessageSink sink)
{
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_sink = std::move(sink);
}

void showStoreMessage(const QString& title, const QString& text)
{
    DataStore::MessageSink s;
    {
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        s = g_sink;
    }
    if (s)
        s(title, text);
}

// Tells the owner; without an owner that takes the error over, the default
// message goes to the message sink. Returns false (for the callers' returns).
bool DataStore::Impl::reportDbError(const DbError& e)
{
    lastError = e;
    const int r = events ? events->dbError(*self, e) : 0;
    if (r == 0)
        showStoreMessage(QStringLiteral("错误"), DataStore::dbErrorText(e));
    return false;
}

namespace {

// The value a retrieval argument is bound with: converted to the declared
// type where the caller passed another (a number for a string argument).
Value argumentValue(const ArgInfo& a, const Value& v)
{
    if (v.isNull())
        return Value::null(a.type);
    if (v.type() == a.type || a.type == Type::Any)
        return v;
    if (a.type == Type::Decimal && v.isNumeric())
        return v;
    Value c = v.convertTo(a.type);
    return c.isNull() ? v : c;
}

} // namespace

long DataStore::Impl::retrieve(const Values& argv)
{
    if (!def || !trans || ncols() == 0)
        return -1;
    pendingText.reset();
    const int start = events ? events->retrieveStart(*self) : 0;
    if (start == 1)
        return long(rows(Buffer::Primary).size());
    const bool append = start == 2;

    const QString select = def->tableDef().select;
    Query q = trans->prepare(select);
    if (!q.isValid()) {
        DbError e{trans->SQLDBCode, trans->SQLErrText, select, Buffer::Primary, 0};
        reportDbError(e);
        return -1;
    }
    // Arguments by name; extra values are ignored, missing ones are null.
    Values used;
    for (std::size_t i = 0; i < args.size(); ++i)
        used.push_back(argumentValue(args[i], i < argv.size() ? argv[i] : Value()));
    const QStringList names = q.paramNames();
    Values binds;
    int anon = 0;
    for (int p = 0; p < names.size(); ++p) {
        Value v;
        if (names[p] == QLatin1String("?")) {
            if (anon < int(used.size()))
                v = used[std::size_t(anon)];
            ++anon;
        } else {
            for (std::size_t i = 0; i < args.size(); ++i)
                if (args[i].name.compare(names[p], Qt::CaseInsensitive) == 0) {
                    v = used[i];
                    break;
                }
        }
        binds.push_back(v);
        q.bind(p, v);
    }
    if (events) {
        SqlPreview pv{SqlPreview::Kind::Select, select, binds, Buffer::Primary, 0};
        if (events->sqlPreview(*self, pv) != PreviewAction::Continue)
            return -1;
    }
    lastArgs = used;

    if (!append) {
        // A new retrieve starts from nothing: every buffer is emptied.
        data->clear();
    }
    auto& prim = rows(Buffer::Primary);
    const RowLayout& l = layout();
    const int n = ncols();
    const int qcols = std::min(q.columnCount(), n);
    std::vector<Type> wanted(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c)
        wanted[std::size_t(c)] = cols[std::size_t(c)].type;
    RowBuilder b(l);
    Value cell;
    bool stopped = false;
    while (!stopped && q.next()) {
        b.reset();
        for (int c = 0; c < qcols; ++c) {
            q.read(c, cell, wanted[std::size_t(c)]);
            if (cell.isNull()) {
                b.setNull(c);
                continue;
            }
            switch (l.kinds[std::size_t(c)]) {
            case Kind::Text: {
                const QString s = cell.toString();
                b.setText(c, s);
                break;
            }
            case Kind::Long: b.setLong(c, cell.toLong()); break;
            case Kind::Real: b.setReal(c, cell.toDouble()); break;
            case Kind::Dec: b.setDecimal(c, cell.toDecimal()); break;
            default:
                if (!b.setValue(c, cell))
                    b.setNull(c);
                break;
            }
        }
        for (int c = qcols; c < n; ++c)
            b.setNull(c);
        prim.push_back(b.finish(&data->arena, std::uint8_t(ItemStatus::NotModified)));
        if (events && events->retrieveRow(*self, long(prim.size())) == 1)
            stopped = true;
    }
    if (!stopped && q.sqlCode() < 0) {
        const DbError e{trans->SQLDBCode, q.errorText().isEmpty() ? trans->SQLErrText : q.errorText(), select,
                        Buffer::Primary, 0};
        if (!append)
            data->clear();
        for (DataStore* v : data->views)
            v->d->current = 0;
        changed(DataChange::Reset);
        reportDbError(e);
        return -1;
    }
    // The object's filter and sort apply to what was read.
    if (filterExpr.isValid())
        applyFilter();
    if (!sortKeys.empty())
        applySort();
    for (DataStore* v : data->views) {
        v->d->current = v->d->rows(Buffer::Primary).empty() ? 0 : (append ? std::max(v->d->current, 1L) : 1);
        v->d->pendingText.reset();
    }
    ++groupVersion;
    retrieveChildren();
    changed(DataChange::Reset);
    const long count = long(prim.size());
    if (events)
        events->retrieveEnd(*self, count);
    return count;
}

} // namespace rt::dw
