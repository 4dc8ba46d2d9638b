// A value written into a decimal(p,s) column is stored as the column holds
// it: SQLite keeps every place of a number, the server rounds it to s places
// (half away from zero). Each value an INSERT ... VALUES or an UPDATE ... SET
// writes into such a column is wrapped in kivu_places(value, s), which
// rounds it so, whoever wrote the statement (a grid's update, a posting, a
// renewal's write-back).
#include "sqlite_backend.h"
#include "sqltokens.h"

#include "runtime/decimal.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace rt::sql {

namespace {

using detail::Token;

// The places a declared type keeps: "decimal(18,2)" 2, "numeric(10)" 0; -1
// for any other type (a bare DECIMAL keeps what it is given on the server
// as well).
int placesOfDeclared(const QString& declared)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(decimal|numeric|dec)\\s*\\(\\s*\\d+\\s*(?:,\\s*(\\d+)\\s*)?\\)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(declared);
    if (!m.hasMatch())
        return -1;
    return m.captured(2).isEmpty() ? 0 : std::min(18, m.captured(2).toInt());
}

// A name as the statement spells it, without its quotes.
QString bareName(const Token& t)
{
    if (t.kind == Token::QuotedName && t.text.size() >= 2)
        return t.text.mid(1, t.text.size() - 2);
    return t.text;
}

bool isName(const Token& t) { return t.kind == Token::Word || t.kind == Token::QuotedName; }

class Written {
public:
    explicit Written(const QString& sql) : m_tokens(detail::tokenize(sql))
    {
        for (int i = 0; i < int(m_tokens.size()); ++i)
            if (m_tokens[std::size_t(i)].significant())
                m_sig.push_back(i);
    }

    int size() const { return int(m_sig.size()); }
    const Token& at(int i) const { return m_tokens[std::size_t(m_sig[std::size_t(i)])]; }
    bool word(int i, const char* w) const { return i < size() && at(i).isWord(w); }
    bool punct(int i, const char* p) const { return i < size() && at(i).is(p); }

    // The table named at i ("t", "main.t", "\"t\""); i moves past it.
    QString table(int& i) const
    {
        if (i >= size() || !isName(at(i)))
            return QString();
        QString name = bareName(at(i++));
        if (punct(i, ".") && i + 1 < size() && isName(at(i + 1))) {
            name = bareName(at(i + 1));
            i += 2;
        }
        return name;
    }

    // The end of the expression starting at i: the first top-level comma,
    // closing parenthesis or one of `stops` (words), or the end.
    int expressionEnd(int i, std::initializer_list<const char*> stops) const
    {
        int depth = 0;
        for (; i < size(); ++i) {
            const Token& t = at(i);
            if (t.is("(")) {
                ++depth;
            } else if (t.is(")")) {
                if (depth == 0)
                    return i;
                --depth;
            } else if (depth == 0 && t.is(",")) {
                return i;
            } else if (depth == 0 && t.kind == Token::Word) {
                for (const char* s : stops)
                    if (t.isWord(s))
                        return i;
            }
        }
        return i;
    }

    // Wraps the significant tokens first..last (inclusive).
    void wrap(int first, int last, int places)
    {
        if (first > last)
            return;
        m_before.insert(m_sig[std::size_t(first)], QStringLiteral("kivu_places("));
        m_after.insert(m_sig[std::size_t(last)], QStringLiteral(", %1)").arg(places));
    }
    bool changed() const { return !m_before.isEmpty(); }

    QString text() const
    {
        QString out;
        for (int i = 0; i < int(m_tokens.size()); ++i) {
            out += m_before.value(i);
            out += m_tokens[std::size_t(i)].text;
            out += m_after.value(i);
        }
        return out;
    }

private:
    std::vector<Token> m_tokens;
    std::vector<int> m_sig;   // the significant tokens' indexes into m_tokens
    QHash<int, QString> m_before, m_after;
};

const std::initializer_list<const char*> kSetStops = {"from", "where", "returning", "order", "limit"};

void wrapValues(Written& s, int i, const std::vector<QString>& columns, const TablePlaces& places)
{
    // VALUES (e1, e2, ...), (...): each value at the place of its column.
    while (s.punct(i, "(")) {
        ++i;
        for (std::size_t c = 0; i < s.size(); ++c) {
            const int end = s.expressionEnd(i, {});
            if (c < columns.size())
                if (const auto p = places.constFind(columns[c].toLower()); p != places.constEnd())
                    s.wrap(i, end - 1, *p);
            i = end;
            if (!s.punct(i, ","))
                break;
            ++i;
        }
        if (!s.punct(i, ")"))
            return;
        ++i;
        if (!s.punct(i, ","))
            return;
        ++i;
    }
}

} // namespace

QString withColumnPlaces(const QString& sql, const std::function<const TableColumns*(const QString& table)>& columnsOf)
{
    Written s(sql);
    int i = 0;
    // The table written at i, when it has columns with places; i moves past
    // it and its alias.
    const auto target = [&](int& at) -> const TableColumns* {
        const QString table = s.table(at);
        const TableColumns* t = table.isEmpty() ? nullptr : columnsOf(table);
        if (!t || t->places.isEmpty())
            return nullptr;
        if (s.word(at, "as"))
            at += 2;
        return t;
    };
    if (s.word(0, "insert") || s.word(0, "replace")) {
        i = 1;
        if (s.word(i, "or"))
            i += 2;
        if (!s.word(i, "into"))
            return sql;
        ++i;
        const TableColumns* t = target(i);
        if (!t)
            return sql;
        std::vector<QString> columns;
        if (s.punct(i, "(")) {
            for (++i; i < s.size() && !s.punct(i, ")"); ++i)
                if (isName(s.at(i)))
                    columns.push_back(bareName(s.at(i)));
            ++i;
        } else {
            columns = t->names;
        }
        if (!s.word(i, "values"))
            return sql;
        wrapValues(s, i + 1, columns, t->places);
    } else if (s.word(0, "update")) {
        i = 1;
        if (s.word(i, "or"))
            i += 2;
        const TableColumns* t = target(i);
        if (!t)
            return sql;
        if (!s.word(i, "set"))
            return sql;
        ++i;
        // col = expr, col = expr ...
        while (i + 1 < s.size() && isName(s.at(i)) && s.punct(i + 1, "=")) {
            const QString column = bareName(s.at(i)).toLower();
            const int first = i + 2;
            const int end = s.expressionEnd(first, kSetStops);
            if (const auto p = t->places.constFind(column); p != t->places.constEnd())
                s.wrap(first, end - 1, *p);
            i = end;
            if (!s.punct(i, ","))
                break;
            ++i;
        }
    }
    return s.changed() ? s.text() : sql;
}

const TableColumns* SqliteDb::columnsOf(const QString& table)
{
    const QString key = table.toLower();
    if (auto it = tables.constFind(key); it != tables.constEnd())
        return it->get();
    auto t = std::make_shared<TableColumns>();
    sqlite3_stmt* st = nullptr;
    const QByteArray q = QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(table).replace(u'"', QLatin1String("\"\""))).toUtf8();
    if (sqlite3_prepare_v2(db, q.constData(), int(q.size()), &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            t->names.push_back(name);
            if (const int p = placesOfDeclared(type); p >= 0)
                t->places.insert(name.toLower(), p);
        }
    }
    sqlite3_finalize(st);
    return tables.insert(key, std::move(t))->get();
}

// kivu_places(x, s): a number rounded to s places, half away from zero on its
// decimal digits (2.675 to 2.68, as the server rounds the text it is sent);
// a whole number, a text that is no number, NULL and a blob as they are.
void placesFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int places = sqlite3_value_int(argv[1]);
    std::optional<Decimal> d;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_FLOAT: {
        // A number so large that its double holds no digit past the places
        // stays as it is.
        const double v = sqlite3_value_double(argv[0]);
        if (places <= 18 && std::fabs(v * std::pow(10.0, places)) < 2251799813685248.0)   // 2^51
            d = detail::decimalFromReal(v, places);
        break;
    }
    case SQLITE_TEXT: {
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
        if (const auto parsed = Decimal::parse(text.trimmed()); parsed && !parsed->overflowed() && parsed->scale() > places)
            d = parsed->round(places);
        break;
    }
    default:
        break;
    }
    if (!d || d->overflowed()) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const Decimal whole = d->truncate(0);
    const __int128 m = whole.mantissa();
    if (whole == *d && m >= INT64_MIN && m <= INT64_MAX)
        sqlite3_result_int64(ctx, std::int64_t(m));
    else
        sqlite3_result_double(ctx, d->toDouble());
}

} // namespace rt::sql
