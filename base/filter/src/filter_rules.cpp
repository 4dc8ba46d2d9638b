// The rules of the filter builder: type classes, row checks, expression
// pieces, saved conditions and value lists.
#include "base/filter/filter_rules.h"

#include "runtime/datetime.h"
#include "runtime/dw/expr.h"
#include "runtime/gbk.h"
#include "runtime/numbers.h"

#include <QRegularExpression>

namespace base::filter {

namespace {

// Opens each message; the row number and a text beginning with "]" complete it, so row 3 reads
// "第[3]行…".
const QString kRowPrefix = QStringLiteral("第[");

Fault fault(int row, const char* text, const char* column)
{
    return Fault{kRowPrefix + QString::number(row) + QString::fromUtf8(text), QString::fromLatin1(column)};
}

bool inList(const QString& code, std::initializer_list<const char*> list)
{
    for (const char* s : list)
        if (code == QLatin1String(s))
            return true;
    return false;
}

} // namespace

// The code is expected in the four-letter form that onItemChanged stores, so "decimal(2)" arrives
// as "deci" and "datetime" as "date". The match is exact after trimming and lowering; a code that
// is not listed, such as "char", counts as a string.
TypeClass typeClassOf(const QString& coltype, const QString& fullType)
{
    const QString code = coltype.trimmed().toLower();
    if (inList(code, {"numb", "deci", "long", "ulon", "real", "int", "inte", "doub", "unsi"}))
        return TypeClass::Number;
    if (code == QLatin1String("date"))
        return TypeClass::Date;
    // "time" and "timestamp" shorten to the same four letters, so only the full type can tell them
    // apart. A timestamp is compared by its date.
    if (code == QLatin1String("time"))
        return fullType.trimmed().toLower().startsWith(QLatin1String("timestamp")) ? TypeClass::Date : TypeClass::Time;
    return TypeClass::String;
}

bool isNullTest(const QString& oper) { return oper.toUpper().contains(QLatin1String("NULL")); }

// True for NOT LIKE as well as LIKE.
bool isMatching(const QString& oper) { return oper.toUpper().contains(QLatin1String("LIKE")); }

bool isKnownOperator(const QString& oper)
{
    const QString o = oper.trimmed().toUpper();
    // Case and outer blanks are forgiven, inner ones are not: " not like " is known, but with two
    // blanks between the words it is not.
    return inList(o, {"=", "<>", ">", ">=", "<", "<=", "LIKE", "NOT LIKE", "IS NULL", "IS NOT NULL"});
}

std::optional<QString> numberLiteral(const QString& text)
{
    if (text.trimmed().isEmpty() || !rt::IsNumber(text))
        return std::nullopt;
    const QString plain = rt::Dec(text).toString();
    // What the expression language reads as one number, nothing more.
    static const QRegularExpression number(QStringLiteral("^-?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    // Accepts forms such as "12", "12.", ".5" and "-3.25". An exponent, a plus sign or a thousands
    // separator gives no literal, as the result is written into the expression without quotes.
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    return plain;
}

std::optional<QString> dateLiteral(const QString& text)
{
    const QDate d = rt::Date(text.trimmed());
    if (!d.isValid())
        return std::nullopt;
    // The fixed width with leading zeros matters: conditionText compares dates as text, and only
    // in this form does text order equal date order.
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QString> timeLiteral(const QString& text)
{
    const auto t = rt::parseTimeText(text.trimmed());
    if (!t || !t->isValid())
        return std::nullopt;
    return t->toString(QStringLiteral("HH:mm:ss"));
}

// Reports the first fault found, with the column it belongs to, or nothing when the row is good.
// Rows count from 1. The condition may be changed on the way: a null test loses its leftover text
// and value, and *cleared tells the caller so that the change can be carried back.
std::optional<Fault> checkCondition(Condition& c, int row, int rowCount, TypeClass cls, bool known, bool* cleared)
{
    if (cleared)
        *cleared = false;
    if (isEmptyText(c.col))
        return fault(row, "]行项目为空，请重新输入!", "col");
    if (!known)
        return fault(row, "]行项目不存在，请重新选择!", "col");
    if (isEmptyText(c.oper))
        return fault(row, "]行操作符为空，请重新输入!", "oper");
    if (!isKnownOperator(c.oper))
        return fault(row, "]行操作符不正确，请重新选择!", "oper");
    const bool nullTest = isNullTest(c.oper);
    if (nullTest && (!isEmptyText(c.text) || !isEmptyText(c.value))) {
        c.text = QStringLiteral("");
        c.value = QStringLiteral("");
        if (cleared)
            *cleared = true;
    }
    // Emptiness is tested on the text the clerk sees; the class checks further down test the
    // value, which for a list entry is the stored code.
    if (!nullTest && isEmptyText(c.text))
        return fault(row, "]行取值为空，请重新输入!", "text");
    // The last row has nothing to link to, so its logic is not checked.
    if (row < rowCount) {
        if (isEmptyText(c.logic))
            return fault(row, "]行逻辑符为空，请重新输入!", "logic");
        const QString logic = c.logic.trimmed().toUpper();
        if (logic != QLatin1String("AND") && logic != QLatin1String("OR"))
            return fault(row, "]行逻辑符不正确，请重新选择!", "logic");
    }
    const bool matching = isMatching(c.oper);
    // Type "1" marks a column with a fixed value list (see onItemChanged). Its stored codes are
    // compared whole, so matching is refused even where the column is a string.
    if (c.type == QLatin1String("1") && matching)
        return fault(row, "]行不能使用匹配操作符，请重新输入!", "oper");
    // A comparison needs a value its class can write; a null test needs none.
    const bool needsValue = !nullTest;
    // The value is judged before the operator, so LIKE with "abc" on a number column first reports
    // the value, and the operator only once the value is a number.
    switch (cls) {
    case TypeClass::Number:
        if (needsValue && !numberLiteral(c.value))
            return fault(row, "]行取值必须为数字类型，请重新输入!", "text");
        if (matching)
            return fault(row, "]行为数字类型，故不能使用匹配操作符，请重新输入!", "oper");
        break;
    case TypeClass::Date:
        if (needsValue && !dateLiteral(c.value))
            return fault(row, "]行取值必须为日期类型，请重新输入!", "text");
        if (matching)
            return fault(row, "]行为日期类型，故不能使用匹配操作符，请重新输入!", "oper");
        break;
    case TypeClass::Time:
        if (needsValue && !timeLiteral(c.value))
            return fault(row, "]行取值必须为时间类型，请重新输入!", "text");
        if (matching)
            return fault(row, "]行为时间类型，故不能使用匹配操作符，请重新输入!", "oper");
        break;
    case TypeClass::String:
        break;
    }
    return std::nullopt;
}

// Expects a condition that checkCondition has passed, since a value without a literal form is
// written as it stands. The piece ends with the logic word and a blank, so pieces can be joined
// directly: QTY, ">=", "5" and "and" give " ( QTY >= 5 ) AND ".
QString conditionText(const Condition& c, TypeClass cls)
{
    const QString oper = c.oper.trimmed().toUpper();
    const QString logic = c.logic.trimmed().toUpper();
    QString body;
    if (isNullTest(oper)) {
        body = QStringLiteral(" ( ") + c.col + QLatin1Char(' ') + oper + QStringLiteral("  ) ");
    } else {
        switch (cls) {
        case TypeClass::Number:
            body = QStringLiteral(" ( ") + c.col + QLatin1Char(' ') + oper + QLatin1Char(' ') +
                   numberLiteral(c.value).value_or(c.value) + QStringLiteral(" ) ");
            break;
        case TypeClass::Date:
            // Formatting the column as a day drops any time of day, so a datetime of 2024-03-05
            // 14:30 equals the value 2024-03-05.
            body = QStringLiteral(" (STRING(") + c.col + QStringLiteral(",'YYYY-MM-DD') ") + oper + QLatin1Char(' ') +
                   rt::dw::quoteString(dateLiteral(c.value).value_or(c.value)) + QStringLiteral(") ");
            break;
        case TypeClass::Time:
            body = QStringLiteral(" (STRING(") + c.col + QStringLiteral(",'hh:mm:ss') ") + oper + QLatin1Char(' ') +
                   rt::dw::quoteString(timeLiteral(c.value).value_or(c.value)) + QStringLiteral(") ");
            break;
        case TypeClass::String: {
            // Matching finds the value anywhere in the column: "abc" becomes '%abc%'. Other
            // operators compare with the value as given.
            const QString v = isMatching(oper) ? QLatin1Char('%') + c.value + QLatin1Char('%') : c.value;
            body = QStringLiteral(" ( ") + c.col + QLatin1Char(' ') + oper + QLatin1Char(' ') + rt::dw::quoteString(v) +
                   QStringLiteral(") ");
            break;
        }
        }
    }
    return body + logic + QLatin1Char(' ');
}

// ---- saved conditions -------------------------------------------------------------

namespace {

// The escapes use capitals because the lower-case ^t and ^r^n are the separators. Doubling the
// caret keeps typed text from being read as one: a field holding "a^t" is saved as "a^^t" and
// comes back unchanged.
QString escapeField(const QString& f)
{
    QString out;
    out.reserve(f.size());
    for (const QChar ch : f) {
        switch (ch.unicode()) {
        case '^': out += QStringLiteral("^^"); break;
        case '\t': out += QStringLiteral("^T"); break;
        case '\r': out += QStringLiteral("^R"); break;
        case '\n': out += QStringLiteral("^N"); break;
        default: out += ch; break;
        }
    }
    return out;
}

void setField(Condition& c, int index, const QString& v)
{
    // This order has to stay the same as in encodeConditions, or saved values return in the wrong
    // fields. An index past the eighth field is ignored.
    QString* fields[] = {&c.col, &c.oper, &c.text, &c.logic, &c.type, &c.value, &c.coltype, &c.dbname};
    if (index >= 0 && index < 8)
        *fields[index] = v;
}

} // namespace

QString encodeConditions(const std::vector<Condition>& rows)
{
    QStringList records;
    for (const Condition& c : rows) {
        const QStringList fields = {escapeField(c.col),   escapeField(c.oper),  escapeField(c.text),
                                    escapeField(c.logic), escapeField(c.type),  escapeField(c.value),
                                    escapeField(c.coltype), escapeField(c.dbname)};
        records << fields.join(QStringLiteral("^t"));
    }
    // The separator stands between rows and not after the last one; no rows at all give an empty
    // text.
    return records.join(QStringLiteral("^r^n"));
}

std::vector<Condition> decodeConditions(const QString& saved)
{
    std::vector<Condition> rows;
    // Without this exit the closing endRow would turn an empty text into one blank condition.
    if (saved.isEmpty())
        return rows;
    Condition cur;
    int field = 0;
    QString text;
    auto endField = [&] {
        setField(cur, field, text);
        text.clear();
        ++field;
    };
    auto endRow = [&] {
        endField();
        rows.push_back(cur);
        // A fresh condition for each row keeps a short record from inheriting fields of the row
        // before.
        cur = Condition{};
        field = 0;
    };
    const qsizetype n = saved.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = saved[i];
        if (ch == QLatin1Char('\t')) {   // a raw tab separates fields, as the import reads it
            endField();
            continue;
        }
        // A caret at the very end has no partner and is kept as text.
        if (ch != QLatin1Char('^') || i + 1 >= n) {
            text += ch;
            continue;
        }
        const QChar next = saved[i + 1];
        if (next == QLatin1Char('t')) {
            endField();
            ++i;
        } else if (next == QLatin1Char('r') && saved.mid(i, 4) == QLatin1String("^r^n")) {
            endRow();
            // Together with the loop's own step this passes all four characters of "^r^n".
            i += 3;
        } else if (next == QLatin1Char('^')) {
            text += QLatin1Char('^');
            ++i;
        } else if (next == QLatin1Char('T')) {
            text += QLatin1Char('\t');
            ++i;
        } else if (next == QLatin1Char('R')) {
            text += QLatin1Char('\r');
            ++i;
        } else if (next == QLatin1Char('N')) {
            text += QLatin1Char('\n');
            ++i;
        } else {
            // For an unknown pair only the caret is taken here; the character after it is read
            // normally in the next round, so "^x" stays "^x".
            text += ch;
        }
    }
    // The last row carries no separator, so it is closed here.
    endRow();
    return rows;
}

// ---- value lists and column lists --------------------------------------------------

std::vector<std::pair<QString, QString>> parseValues(const QString& values)
{
    std::vector<std::pair<QString, QString>> out;
    QString s = values;
    // With a closing slash the last entry ends like the others: "Cash\t1/Card\t2" gives (Cash, 1)
    // and (Card, 2).
    if (!s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    qsizetype start = 0;
    qsizetype tab = s.indexOf(QLatin1Char('\t'), start);
    while (tab >= 0) {
        QString display = s.mid(start, tab - start);
        const qsizetype from = tab + 1;
        // The slash is looked for only after the tab, so a display text may contain one: "A/B\t1/"
        // gives (A/B, 1).
        const qsizetype slash = s.indexOf(QLatin1Char('/'), from);
        if (slash < 0)
            break;
        const QString stored = s.mid(from, slash - from);
        start = slash + 1;
        tab = s.indexOf(QLatin1Char('\t'), start);
        // An entry without a display text shows its stored value.
        if (display.isEmpty())
            display = stored;
        out.emplace_back(display, stored);
    }
    return out;
}

bool qualifiesAsHeader(const QString& headerText, bool trimFirst)
{
    if (headerText.isNull())
        return false;
    // The trim decides borderline headers: " A" has length 2 untrimmed but only 1 trimmed. A
    // single Chinese character passes either way, as it takes two bytes in GBK.
    const QString t = trimFirst ? headerText.trimmed() : headerText;
    return rt::gbkLength(t) >= 2;
}

// Only whole names count, in any case: "gdid" is excluded, "GDID2" is not.
bool isExcludedColumn(const QString& colname)
{
    const QString n = colname.trimmed().toUpper();
    return inList(n, {"GDID", "NAME", "SPEC", "CATID", "PPCODE", "BARCODE", "MFID", "SUPID"});
}

} // namespace base::filter
