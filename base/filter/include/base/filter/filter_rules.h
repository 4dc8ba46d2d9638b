#pragma once
// The rules behind the filter builder w_set_dwfilter, kept apart from the
// window so that they can be read and checked on their own: the classes of
// column types, the checks of one condition row with their "第[n]…"
// messages, the text each row adds to the filter expression, the saved
// conditions of the profile file, and the value list of a column's code
// table.
//
// Values reach the expression only as literals of the expression language
// (rt::dw::quoteString) or as numbers that passed the number test, so no
// typed text changes what a filter means.
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace base::filter {

// One condition row, its eight fields in the order of the grid and of the
// saved conditions.
struct Condition {
    QString col;      // the target's column or computed field
    QString oper;     // "=", "<>", ">", ">=", "<", "<=", "LIKE", "NOT LIKE", "IS NULL", "IS NOT NULL"
    QString text;     // the value as the clerk sees it
    QString logic;    // "AND" / "OR" to the next row
    QString type;     // "0" typed, "1" picked from the column's own list, "2" drop-down data window
    QString value;    // the value the filter compares with
    QString coltype;  // first four letters of the column's type, lower case
    QString dbname;   // the column's database name, upper case

    bool operator==(const Condition&) const = default;
};

// How a column's values are compared.
enum class TypeClass { String, Number, Date, Time };

// The class of a column from its type code (the first four letters of its
// type) and, where the code alone cannot tell ("time" for time and
// timestamp), from its full type as the grid describes it. Number: numb,
// deci, long, ulon, real, int, inte, doub, unsi; date: date (date and
// datetime) and timestamp; time: time; everything else (char, string, a
// computed field whose type the grid does not describe) compares as text.
TypeClass typeClassOf(const QString& coltype, const QString& fullType = QString());

// Null or empty (the setting's f_str_isnull).
inline bool isEmptyText(const QString& s) { return s.isEmpty(); }

bool isNullTest(const QString& oper);   // contains "NULL"
bool isMatching(const QString& oper);   // contains "LIKE"
// One of the ten operator codes (letter case ignored).
bool isKnownOperator(const QString& oper);

// The number and date forms a value is written in: nullopt when the text is
// no number, date or time. Dates are accepted as "yyyy-mm-dd", "yyyy/m/d",
// "yyyy.mm.dd" or "yyyymmdd" (with or without a time) and written
// "yyyy-mm-dd"; times "hh:mm[:ss]", written "hh:mm:ss"; numbers with blanks
// around and group commas, written plainly ("1,200.50" -> "1200.5").
std::optional<QString> numberLiteral(const QString& text);
std::optional<QString> dateLiteral(const QString& text);
std::optional<QString> timeLiteral(const QString& text);

// A faulty row: the message text shown under "提示信息" and the column made
// current.
struct Fault {
    QString text;    // "第[2]行取值为空，请重新输入!"
    QString column;  // "col", "oper", "text" or "logic"
};

// Checks row `row` (1-based) of `rowCount` as the OK button does, in order.
// A null-test row that still holds a value has `text` and `value` emptied
// first (*cleared is set so that the caller can write that back). Beyond
// the checks of the builder it refuses a column that the target does not
// offer (`known` false), an operator outside the ten codes and a link other
// than AND or OR: all three come only from saved conditions that no longer
// fit the grid. A row's date, time and number values must be what their
// class can compare.
std::optional<Fault> checkCondition(Condition& c, int row, int rowCount, TypeClass cls, bool known,
                                    bool* cleared = nullptr);

// What a checked row adds to the filter expression: its condition in
// parentheses, its link and one blank, e.g.
//   " ( 车牌号码 LIKE '%A12%') AND "
//   " (STRING(年审到期时间,'YYYY-MM-DD') >= '2019-12-24')  "
//   " ( 核定吨数 > 100 ) OR "
//   " ( 司机姓名 IS NULL  ) AND "
//   " (STRING(发车时间,'hh:mm:ss') = '08:30:00')  "
QString conditionText(const Condition& c, TypeClass cls);

// The saved conditions as the profile file holds them: the eight fields
// joined by "^t", rows joined by "^r^n". Inside a field a caret is written
// "^^", a tab "^T", a carriage return "^R" and a line feed "^N", so that no
// value can pass for a separator; conditions saved without these escapes
// read as before.
QString encodeConditions(const std::vector<Condition>& rows);
std::vector<Condition> decodeConditions(const QString& saved);

// The entries of a values text "display<TAB>stored/display<TAB>stored/": a
// missing last "/" is supplied, an empty display shows the stored value, a
// pair whose TAB has no "/" after it ends the list.
std::vector<std::pair<QString, QString>> parseValues(const QString& values);

// The header text of a column qualifies for the column lists: at least two
// bytes in the GBK code page once trimmed ("!" and "?" answers and single
// letters do not).
bool qualifiesAsHeader(const QString& headerText, bool trimFirst = true);

// The eight fixed names that the builder never offers.
bool isExcludedColumn(const QString& colname);

} // namespace base::filter
