// Update: the INSERT, UPDATE and DELETE statements of the changes.
#include "saveas.h"
#include "store_impl.h"

#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

namespace rt::dw {

using namespace detail;

QString SqlPreview::text() const
{
    // The statement with its values as literals, for people to read.
    QString out;
    std::size_t next = 0;
    bool inQuote = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        if (ch == QLatin1Char('\''))
            inQuote = !inQuote;
        if (ch == QLatin1Char('?') && !inQuote && next < binds.size()) {
            out += sqlLiteral(binds[next++]);
            continue;
        }
        out += ch;
    }
    return out;
}

namespace {

// The store's own words for a row that no longer holds what was read (the
// clerk reads the cause through rt::sql::failureText).
const QString kConflictText = QStringLiteral("该记录已被其他用户修改或删除，请刷新后再保存。");

// One statement of a row: its kind, the prepared text it runs and the values
// bound to it. The writer keeps one text (and one prepared query) per shape
// of statement, so the rows of one update share them.
struct Statement {
    SqlPreview::Kind kind = SqlPreview::Kind::Update;
    int prepared = -1;
    Values binds;
};

struct PreparedText {
    QString sql;
    Query query;
    bool tried = false;
};

class Writer {
public:
    Writer(DataStore::Impl& s) : m_s(s), m_l(s.layout())
    {
        for (int c = 0; c < m_s.ncols(); ++c) {
            const ColumnInfo& ci = m_s.cols[std::size_t(c)];
            if (ci.key)
                m_keys.push_back(c);
            if (ci.key || ci.updatable || ci.identity)
                m_stored.push_back(c);
        }
    }

    // The statements of the row being written, rebuilt per row (their
    // storage is kept from row to row).
    int count() const { return m_count; }
    Statement& at(int i) { return m_st[std::size_t(i)]; }
    PreparedText& prepared(int i) { return *m_prep[std::size_t(i)]; }
    void clear() { m_count = 0; }

    // Builds the statements of one row; false when the row cannot be written
    // (no key to find it by).
    bool deleteOf(const RowData* r, QString& why)
    {
        Statement& st = next(SqlPreview::Kind::Delete);
        m_sig.assign(1, 'D');
        if (!whereOf(r, false, st.binds, why))
            return false;
        st.prepared = cached([&] { return QLatin1String("DELETE FROM ") + table() + whereText(r, false); });
        return true;
    }

    bool insertOf(const RowData* r)
    {
        Statement& st = next(SqlPreview::Kind::Insert);
        m_sig.assign(1, 'I');
        m_cols.clear();
        for (int c = 0; c < m_s.ncols(); ++c) {
            const ColumnInfo& ci = m_s.cols[std::size_t(c)];
            if (ci.identity || !(ci.updatable || ci.key))
                continue;
            // Columns never given a value are left to the database's defaults.
            if (m_l.isNull(r, c) && !m_l.isModified(r, c))
                continue;
            m_cols.push_back(c);
            addColumn(c);
            st.binds.push_back(m_l.get(r, c));
        }
        st.prepared = cached([&] {
            if (m_cols.empty())
                return QLatin1String("INSERT INTO ") + table() + QLatin1String(" DEFAULT VALUES");
            QString names, marks;
            for (std::size_t i = 0; i < m_cols.size(); ++i) {
                if (i) {
                    names += QLatin1String(", ");
                    marks += QLatin1String(", ");
                }
                names += column(m_cols[i]);
                marks += QLatin1Char('?');
            }
            return QLatin1String("INSERT INTO ") + table() + QLatin1String(" (") + names + QLatin1String(") VALUES (") +
                   marks + QLatin1Char(')');
        });
        return true;
    }

    // A changed stored row: one UPDATE, or DELETE and INSERT when a key
    // changed and keys are not updated in place; nothing when no written
    // column changed. A row whose key holds an identity column is always
    // updated in place: a new insert would give it another identity.
    bool updateOf(const RowData* r, QString& why)
    {
        bool keyChanged = false;
        bool identityKey = false;
        m_set.clear();
        for (int c = 0; c < m_s.ncols(); ++c) {
            const ColumnInfo& ci = m_s.cols[std::size_t(c)];
            if (ci.identity && ci.key)
                identityKey = true;
            if (!m_l.isModified(r, c))
                continue;
            if (ci.identity)
                continue;
            if (ci.key && changedFromOriginal(r, c))
                keyChanged = true;
            if (ci.updatable)
                m_set.push_back(c);
        }
        if (keyChanged && !m_s.keyInPlace && !identityKey) {
            if (!deleteOf(r, why))
                return false;
            return insertOf(r);
        }
        if (m_set.empty())
            return true;
        Statement& st = next(SqlPreview::Kind::Update);
        m_sig.assign(1, 'U');
        for (int c : m_set) {
            addColumn(c);
            st.binds.push_back(m_l.get(r, c));
        }
        m_sig.push_back('|');
        if (!whereOf(r, true, st.binds, why))
            return false;
        st.prepared = cached([&] {
            QString s = QLatin1String("UPDATE ") + table() + QLatin1String(" SET ");
            for (std::size_t i = 0; i < m_set.size(); ++i) {
                if (i)
                    s += QLatin1String(", ");
                s += column(m_set[i]) + QLatin1String(" = ?");
            }
            return s + whereText(r, true);
        });
        return true;
    }

    // The columns of the update table a row holds (its keys and the
    // columns written).
    const std::vector<int>& storedColumns() const { return m_stored; }
    // The statement that reads them as the database stores them now, by the
    // row's keys (what a retrieve would give); false when a key of the row
    // is empty (nothing to find it by).
    bool readBackOf(const RowData* r, Statement& st)
    {
        st.kind = SqlPreview::Kind::Select;
        st.binds.clear();
        m_sig.assign(1, 'S');
        for (int c : m_keys) {
            if (m_l.isNull(r, c))
                return false;
            st.binds.push_back(m_l.get(r, c));
        }
        st.prepared = cached([&] {
            QString s = QLatin1String("SELECT ");
            for (std::size_t i = 0; i < m_stored.size(); ++i)
                s += (i ? QLatin1String(", ") : QLatin1String()) + column(m_stored[i]);
            s += QLatin1String(" FROM ") + table() + QLatin1String(" WHERE ");
            for (std::size_t i = 0; i < m_keys.size(); ++i)
                s += (i ? QLatin1String(" AND ") : QLatin1String()) + column(m_keys[i]) + QLatin1String(" = ?");
            return s;
        });
        return true;
    }

private:
    Statement& next(SqlPreview::Kind kind)
    {
        Statement& st = m_st[std::size_t(m_count++)];
        st.kind = kind;
        st.prepared = -1;
        st.binds.clear();
        return st;
    }

    void addColumn(int c) { m_sig.append(reinterpret_cast<const char*>(&c), sizeof c); }

    QString table() const { return sqlIdentifier(m_s.updateTable); }
    QString column(int c) const { return sqlIdentifier(dbColumnOf(m_s.cols[std::size_t(c)])); }

    template <class F>
    int cached(F make)
    {
        auto it = m_index.find(m_sig);
        if (it != m_index.end())
            return it->second;
        auto p = std::make_unique<PreparedText>();
        p->sql = make();
        m_prep.push_back(std::move(p));
        const int i = int(m_prep.size()) - 1;
        m_index.emplace(m_sig, i);
        return i;
    }

    const RowData* orig(const RowData* r) const { return r->original ? r->original : r; }

    bool changedFromOriginal(const RowData* r, int c) const { return !m_l.equal(r, c, orig(r), c); }

    // The columns of the WHERE clause by the update's mode: the keys; the keys
    // and every written column; or the keys and the written columns that
    // changed. Only columns the definition lets into the WHERE clause count.
    // A row this store inserted holds what the database stored (read back
    // after the insert), so it is compared as a row read from the database.
    // Where the stored row no longer holds what was read, the statement
    // touches no row and the update fails.
    void whereColumns(const RowData* r, bool forUpdate)
    {
        m_where = m_keys;
        if (m_s.whereMode == 1 || m_s.whereMode == 2) {
            for (int c = 0; c < m_s.ncols(); ++c) {
                const ColumnInfo& ci = m_s.cols[std::size_t(c)];
                if (ci.key || !ci.updatable || !ci.whereClause || ci.type == Type::Blob)
                    continue;
                if (m_s.whereMode == 2 && !(forUpdate && m_l.isModified(r, c)))
                    continue;
                m_where.push_back(c);
            }
        }
    }

    // The WHERE values are those read from the database (the originals); a
    // null is IS NULL, which the statement's shape records.
    bool whereOf(const RowData* r, bool forUpdate, Values& binds, QString& why)
    {
        if (m_keys.empty()) {
            why = QStringLiteral("数据窗口没有定义主键，无法更新表 %1").arg(m_s.updateTable);
            return false;
        }
        whereColumns(r, forUpdate);
        const RowData* o = orig(r);
        for (int c : m_where) {
            const bool null = m_l.isNull(o, c);
            addColumn(c);
            m_sig.push_back(null ? 'n' : 'v');
            if (!null)
                binds.push_back(m_l.get(o, c));
        }
        return true;
    }

    QString whereText(const RowData* r, bool forUpdate)
    {
        whereColumns(r, forUpdate);
        const RowData* o = orig(r);
        QString w = QLatin1String(" WHERE ");
        bool first = true;
        for (int c : m_where) {
            if (!first)
                w += QLatin1String(" AND ");
            first = false;
            w += column(c) + (m_l.isNull(o, c) ? QLatin1String(" IS NULL") : QLatin1String(" = ?"));
        }
        return w;
    }

    DataStore::Impl& m_s;
    const RowLayout& m_l;
    std::vector<int> m_keys, m_stored, m_where, m_cols, m_set;
    std::array<Statement, 2> m_st;
    int m_count = 0;
    std::string m_sig;
    std::unordered_map<std::string, int> m_index;
    std::vector<std::unique_ptr<PreparedText>> m_prep;
};

} // namespace

int DataStore::Update(bool accept, bool resetFlags) { return d->update(accept, resetFlags); }

int DataStore::Impl::update(bool accept, bool reset)
{
    if (!def || !trans)
        return -1;
    if (accept && self->AcceptText() != 1)
        return -1;
    const long pending = self->ModifiedCount() + self->DeletedCount();
    if (pending == 0) {
        if (reset)
            self->ResetUpdate();
        return 1;
    }
    if (updateTable.trimmed().isEmpty()) {
        reportDbError(DbError{-1, QStringLiteral("数据窗口没有更新表，不能保存"), QString(), Buffer::Primary, 0});
        return -1;
    }
    if (events && events->updateStart(*self) == 1)
        return -1;

    Writer w(*this);
    long inserted = 0, updated = 0, deleted = 0;
    // The identity column read back after an insert: the declared one, else
    // a single whole-number key the row leaves empty.
    int identity = -1, singleKey = -1, keys = 0;
    for (int c = 0; c < ncols(); ++c) {
        if (cols[std::size_t(c)].identity)
            identity = c;
        if (cols[std::size_t(c)].key) {
            ++keys;
            singleKey = cols[std::size_t(c)].type == Type::Long ? c : -1;
        }
    }
    if (keys != 1)
        singleKey = -1;

    auto fail = [&](const DbError& e) {
        reportDbError(e);
        return -1;
    };
    // The query of a statement text, prepared once and reset for its next
    // run; null (the failure told) when it does not prepare.
    auto ready = [&](PreparedText& pt, Buffer b, long rowNo) -> Query* {
        if (!pt.tried) {
            pt.tried = true;
            pt.query = trans->prepare(pt.sql);
        }
        if (!pt.query.isValid()) {
            fail(DbError{trans->SQLDBCode, trans->SQLErrText, pt.sql, b, rowNo});
            return nullptr;
        }
        pt.query.reset();
        return &pt.query;
    };
    auto failed = [&](const Query& q, const PreparedText& pt, Buffer b, long rowNo) {
        return fail(DbError{trans->SQLDBCode, q.errorText().isEmpty() ? trans->SQLErrText : q.errorText(), pt.sql, b, rowNo});
    };
    // The row just inserted takes what the database stored: the values it
    // sent as stored (decimals to their places, times to the column's
    // precision, char(n) padded) and what defaults and triggers filled. The
    // next save of the row finds it by these, as it would a row read from
    // the database, so a change another workstation makes meanwhile is not
    // overwritten unseen.
    Statement back;
    Value cell;
    auto readBack = [&](Buffer b, long rowNo, RowData*& rowRef) -> int {
        if (!w.readBackOf(rowRef, back))
            return 1;
        PreparedText& pt = w.prepared(back.prepared);
        Query* q = ready(pt, b, rowNo);
        if (!q)
            return -1;
        const bool found = q->bindAll(back.binds) && q->next();
        if (q->sqlCode() < 0 || (!found && !q->errorText().isEmpty()))
            return failed(*q, pt, b, rowNo);
        if (!found)
            return 1;
        const RowLayout& l = layout();
        const std::vector<int>& stored = w.storedColumns();
        for (std::size_t i = 0; i < stored.size(); ++i) {
            const int c = stored[i];
            const Kind k = l.kinds[std::size_t(c)];
            q->read(int(i), cell, cols[std::size_t(c)].type);
            Encoded e;
            if (!encodeValue(cell, k, e))
                continue;
            // A text that reads back as sent stays where it is.
            if ((k == Kind::Text || k == Kind::Blob) && e.null == l.isNull(rowRef, c) &&
                (e.null || l.text(rowRef, c) == std::string_view(e.bytes.constData(), std::size_t(e.bytes.size()))))
                continue;
            rowRef = storeEncoded(l, rowRef, c, e);
        }
        q->reset();
        return 1;
    };
    // Sends the statements of one row; -1 when the update must stop.
    auto run = [&](Buffer b, long rowNo, RowData*& rowRef) -> int {
        for (int i = 0; i < w.count(); ++i) {
            Statement& st = w.at(i);
            PreparedText& pt = w.prepared(st.prepared);
            if (events) {
                SqlPreview pv{st.kind, pt.sql, st.binds, b, rowNo};
                const PreviewAction a = events->sqlPreview(*self, pv);
                if (a == PreviewAction::Stop)
                    return -1;
                if (a == PreviewAction::Skip)
                    continue;
            }
            Query* q = ready(pt, b, rowNo);
            if (!q)
                return -1;
            if (!q->bindAll(st.binds) || q->exec() < 0)
                return failed(*q, pt, b, rowNo);
            if (st.kind != SqlPreview::Kind::Insert && q->rowsChanged() == 0) {
                // Nothing matched what was read: another client changed or
                // deleted the row. Not a success.
                trans->failChanged(kConflictText);
                return fail(DbError{sql::kChangedCode, kConflictText, pt.sql, b, rowNo});
            }
            switch (st.kind) {
            case SqlPreview::Kind::Insert: {
                ++inserted;
                // Identity keys come back from the database, so that the next
                // save of this row updates it instead of inserting it again.
                const int idc = identity >= 0 ? identity
                                              : (singleKey >= 0 && layout().isNull(rowRef, singleKey) ? singleKey : -1);
                if (idc >= 0) {
                    Encoded e;
                    encodeValue(Value(static_cast<long long>(q->lastInsertId())), layout().kinds[std::size_t(idc)], e);
                    rowRef = storeEncoded(layout(), rowRef, idc, e);
                }
                if (readBack(b, rowNo, rowRef) != 1)
                    return -1;
                break;
            }
            case SqlPreview::Kind::Update: ++updated; break;
            case SqlPreview::Kind::Delete: ++deleted; break;
            case SqlPreview::Kind::Select: break;
            }
        }
        return 1;
    };

    QString why;
    int rc = 1;
    // Deletes first, then the primary and filter rows in buffer order.
    auto& del = rows(Buffer::Delete);
    for (std::size_t i = 0; i < del.size() && rc == 1; ++i) {
        RowData*& r = del[i];
        if (isNewStatus(rowStatus(r)))
            continue;
        w.clear();
        if (!w.deleteOf(r, why))
            rc = fail(DbError{-1, why, QString(), Buffer::Delete, long(i + 1)});
        else
            rc = run(Buffer::Delete, long(i + 1), r);
    }
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        if (rc != 1)
            break;
        forEachRow(rows(b), [&](std::size_t i, RowData*& r) {
            if (rc != 1)
                return;
            const ItemStatus st = rowStatus(r);
            if (st != ItemStatus::NewModified && st != ItemStatus::DataModified)
                return;
            w.clear();
            if (st == ItemStatus::NewModified)
                w.insertOf(r);
            else if (!w.updateOf(r, why)) {
                rc = fail(DbError{-1, why, QString(), b, long(i + 1)});
                return;
            }
            rc = run(b, long(i + 1), r);
        });
    }
    if (rc != 1)
        return -1;
    if (reset)
        self->ResetUpdate();
    else
        changed(DataChange::ItemChanged, 0, 0);
    if (events)
        events->updateEnd(*self, inserted, updated, deleted);
    return 1;
}

} // namespace rt::dw
