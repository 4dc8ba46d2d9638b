// Update: the INSERT, UPDATE and DELETE statements of the changes.
#include "saveas.h"
#include "store_impl.h"

#include "runtime/sql/transaction.h"

#include <QHash>
#include <map>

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

const QString kConflictText = QStringLiteral("该行在读取之后已被其他用户修改或删除，未能更新（row changed between retrieve and update）");
constexpr long kConflictCode = -3;

struct Statement {
    SqlPreview::Kind kind;
    QString sql;
    Values binds;
};

class Writer {
public:
    Writer(DataStore::Impl& s) : m_s(s), m_l(s.layout()) {}

    // Builds the statements of one row; false when the row cannot be written
    // (no key to find it by).
    bool deleteOf(const RowData* r, std::vector<Statement>& out, QString& why)
    {
        Statement st{SqlPreview::Kind::Delete, {}, {}};
        QByteArray sig("D");
        QString where;
        if (!whereOf(r, false, sig, where, st.binds, why))
            return false;
        st.sql = cached(sig, [&] { return QLatin1String("DELETE FROM ") + table() + where; });
        out.push_back(std::move(st));
        return true;
    }

    bool insertOf(const RowData* r, std::vector<Statement>& out)
    {
        Statement st{SqlPreview::Kind::Insert, {}, {}};
        QByteArray sig("I");
        std::vector<int> cols;
        for (int c = 0; c < m_s.ncols(); ++c) {
            const ColumnInfo& ci = m_s.cols[std::size_t(c)];
            if (ci.identity || !(ci.updatable || ci.key))
                continue;
            // Columns never given a value are left to the database's defaults.
            if (m_l.isNull(r, c) && !m_l.isModified(r, c))
                continue;
            cols.push_back(c);
            sig.append(char(c & 0x7F)).append(char(c >> 7));
            st.binds.push_back(m_l.get(r, c));
        }
        st.sql = cached(sig, [&] {
            if (cols.empty())
                return QLatin1String("INSERT INTO ") + table() + QLatin1String(" DEFAULT VALUES");
            QString names, marks;
            for (std::size_t i = 0; i < cols.size(); ++i) {
                if (i) {
                    names += QLatin1String(", ");
                    marks += QLatin1String(", ");
                }
                names += column(cols[i]);
                marks += QLatin1Char('?');
            }
            return QLatin1String("INSERT INTO ") + table() + QLatin1String(" (") + names + QLatin1String(") VALUES (") +
                   marks + QLatin1Char(')');
        });
        out.push_back(std::move(st));
        return true;
    }

    // A changed stored row: one UPDATE, or DELETE and INSERT when a key
    // changed and keys are not updated in place; nothing when no written
    // column changed.
    bool updateOf(const RowData* r, std::vector<Statement>& out, QString& why)
    {
        bool keyChanged = false;
        std::vector<int> set;
        for (int c = 0; c < m_s.ncols(); ++c) {
            const ColumnInfo& ci = m_s.cols[std::size_t(c)];
            if (!m_l.isModified(r, c) || ci.identity)
                continue;
            if (ci.key && changedFromOriginal(r, c))
                keyChanged = true;
            if (ci.updatable)
                set.push_back(c);
        }
        if (keyChanged && !m_s.keyInPlace) {
            if (!deleteOf(r, out, why))
                return false;
            return insertOf(r, out);
        }
        if (set.empty())
            return true;
        Statement st{SqlPreview::Kind::Update, {}, {}};
        QByteArray sig("U");
        for (int c : set) {
            sig.append(char(c & 0x7F)).append(char(c >> 7));
            st.binds.push_back(m_l.get(r, c));
        }
        sig.append('|');
        QString where;
        if (!whereOf(r, true, sig, where, st.binds, why))
            return false;
        st.sql = cached(sig, [&] {
            QString s = QLatin1String("UPDATE ") + table() + QLatin1String(" SET ");
            for (std::size_t i = 0; i < set.size(); ++i) {
                if (i)
                    s += QLatin1String(", ");
                s += column(set[i]) + QLatin1String(" = ?");
            }
            return s + where;
        });
        out.push_back(std::move(st));
        return true;
    }

private:
    QString table() const { return sqlIdentifier(m_s.updateTable); }
    QString column(int c) const { return sqlIdentifier(dbColumnOf(m_s.cols[std::size_t(c)])); }

    template <class F>
    QString cached(const QByteArray& sig, F make)
    {
        auto it = m_sql.constFind(sig);
        if (it != m_sql.constEnd())
            return it.value();
        QString s = make();
        m_sql.insert(sig, s);
        return s;
    }

    const RowData* orig(const RowData* r) const { return r->original ? r->original : r; }

    bool changedFromOriginal(const RowData* r, int c) const { return !m_l.equal(r, c, orig(r), c); }

    // WHERE by the update's mode: the keys; the keys and every written
    // column; or the keys and the written columns that changed. Values are
    // those read from the database (the originals); a null is IS NULL.
    bool whereOf(const RowData* r, bool forUpdate, QByteArray& sig, QString& where, Values& binds, QString& why)
    {
        std::vector<int> cols;
        for (int c = 0; c < m_s.ncols(); ++c)
            if (m_s.cols[std::size_t(c)].key)
                cols.push_back(c);
        if (cols.empty()) {
            why = QStringLiteral("数据窗口没有定义主键，无法更新表 %1").arg(m_s.updateTable);
            return false;
        }
        if (m_s.whereMode == 1 || m_s.whereMode == 2) {
            for (int c = 0; c < m_s.ncols(); ++c) {
                const ColumnInfo& ci = m_s.cols[std::size_t(c)];
                if (ci.key || !ci.updatable || ci.type == Type::Blob)
                    continue;
                if (m_s.whereMode == 2 && !(forUpdate && m_l.isModified(r, c)))
                    continue;
                cols.push_back(c);
            }
        }
        const RowData* o = orig(r);
        QString w = QLatin1String(" WHERE ");
        bool first = true;
        for (int c : cols) {
            const bool null = m_l.isNull(o, c);
            sig.append(char(c & 0x7F)).append(char(c >> 7)).append(null ? 'n' : 'v');
            if (!first)
                w += QLatin1String(" AND ");
            first = false;
            if (null) {
                w += column(c) + QLatin1String(" IS NULL");
            } else {
                w += column(c) + QLatin1String(" = ?");
                binds.push_back(m_l.get(o, c));
            }
        }
        where = w;
        return true;
    }

    DataStore::Impl& m_s;
    const RowLayout& m_l;
    QHash<QByteArray, QString> m_sql;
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
    std::map<QString, Query> prepared; // one prepared statement per text for this update
    long inserted = 0, updated = 0, deleted = 0;

    auto fail = [&](const DbError& e) {
        reportDbError(e);
        return -1;
    };
    // Sends the statements of one row; false when the update must stop.
    auto run = [&](std::vector<Statement>& sts, Buffer b, long rowNo, RowData*& rowRef, bool& stop) -> int {
        for (Statement& st : sts) {
            if (events) {
                SqlPreview pv{st.kind, st.sql, st.binds, b, rowNo};
                const PreviewAction a = events->sqlPreview(*self, pv);
                if (a == PreviewAction::Stop) {
                    stop = true;
                    return -1;
                }
                if (a == PreviewAction::Skip)
                    continue;
            }
            auto it = prepared.find(st.sql);
            if (it == prepared.end()) {
                Query q = trans->prepare(st.sql);
                if (!q.isValid())
                    return fail(DbError{trans->SQLDBCode, trans->SQLErrText, st.sql, b, rowNo});
                it = prepared.emplace(st.sql, std::move(q)).first;
            }
            Query& q = it->second;
            q.reset();
            if (!q.bindAll(st.binds) || q.exec() < 0)
                return fail(DbError{trans->SQLDBCode, q.errorText().isEmpty() ? trans->SQLErrText : q.errorText(), st.sql, b, rowNo});
            if (st.kind != SqlPreview::Kind::Insert && q.rowsChanged() == 0) {
                // Nothing matched what was read: another client changed or
                // deleted the row. Not a success.
                trans->SQLCode = -1;
                trans->SQLDBCode = kConflictCode;
                trans->SQLErrText = kConflictText;
                return fail(DbError{kConflictCode, kConflictText, st.sql, b, rowNo});
            }
            switch (st.kind) {
            case SqlPreview::Kind::Insert: {
                ++inserted;
                // Identity keys come back from the database, so that the next
                // save of this row updates it instead of inserting it again.
                int idc = -1;
                for (int c = 0; c < ncols(); ++c)
                    if (cols[std::size_t(c)].identity)
                        idc = c;
                if (idc < 0) {
                    int keys = 0, nullLongKey = -1;
                    for (int c = 0; c < ncols(); ++c)
                        if (cols[std::size_t(c)].key) {
                            ++keys;
                            if (cols[std::size_t(c)].type == Type::Long && layout().isNull(rowRef, c))
                                nullLongKey = c;
                        }
                    if (keys == 1)
                        idc = nullLongKey;
                }
                if (idc >= 0) {
                    Encoded e;
                    encodeValue(Value(static_cast<long long>(q.lastInsertId())), layout().kinds[std::size_t(idc)], e);
                    rowRef = storeEncoded(layout(), rowRef, idc, e);
                }
                break;
            }
            case SqlPreview::Kind::Update: ++updated; break;
            case SqlPreview::Kind::Delete: ++deleted; break;
            case SqlPreview::Kind::Select: break;
            }
        }
        return 1;
    };

    bool stop = false;
    QString why;
    // Deletes first, then the primary and filter rows in buffer order.
    auto& del = rows(Buffer::Delete);
    for (std::size_t i = 0; i < del.size(); ++i) {
        RowData*& r = del[i];
        if (isNewStatus(rowStatus(r)))
            continue;
        std::vector<Statement> sts;
        if (!w.deleteOf(r, sts, why))
            return fail(DbError{-1, why, QString(), Buffer::Delete, long(i + 1)});
        if (run(sts, Buffer::Delete, long(i + 1), r, stop) < 0)
            return -1;
    }
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        auto& v = rows(b);
        for (std::size_t i = 0; i < v.size(); ++i) {
            RowData*& r = v[i];
            std::vector<Statement> sts;
            const ItemStatus st = rowStatus(r);
            if (st == ItemStatus::NewModified) {
                w.insertOf(r, sts);
            } else if (st == ItemStatus::DataModified) {
                if (!w.updateOf(r, sts, why))
                    return fail(DbError{-1, why, QString(), b, long(i + 1)});
            } else {
                continue;
            }
            if (run(sts, b, long(i + 1), r, stop) < 0)
                return -1;
        }
    }
    if (reset)
        self->ResetUpdate();
    else
        changed(DataChange::ItemChanged, 0, 0);
    if (events)
        events->updateEnd(*self, inserted, updated, deleted);
    return 1;
}

} // namespace rt::dw
