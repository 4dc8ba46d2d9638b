#pragma once
// Text and file encodings of imports and exports.
#include "runtime/dw/store_types.h"
#include "runtime/value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace rt::dw::detail {

// Text of a file: a byte-order mark decides (UTF-8, UTF-16LE/BE); without
// one, valid UTF-8 is read as UTF-8 and anything else as GBK.
QString decodeText(const QByteArray& bytes);
// Text in the chosen encoding; UTF-16 files start with their mark.
QByteArray encodeText(const QString& text, TextEncoding enc);
QString encodingName(TextEncoding enc); // "UTF-8", "GBK", "UTF-16"

std::vector<QStringList> splitDelimited(const QString& text, QChar sep);
bool fieldValue(const QString& text, Type t, Value& out);
// Digits a column holds exactly on either database: a decimal(n) column
// with places 15 digits in all, n of them after the point (the tables say
// DECIMAL(18,n), but the embedded database keeps a fraction as a binary
// floating-point number, exact to 15 digits), a whole decimal(0) column 18
// digits; a long column a 32-bit integer (INTEGER). A value beyond them
// would be stored changed (as a floating-point number) or refused by the
// server at the save, so a typed or imported one is refused.
constexpr int kDecimalDigits = 15;
constexpr int kWholeDecimalDigits = 18;
bool withinColumnDigits(const Value& v, Type t, int scale);

// dBASE III tables.
struct DbfField {
    QString name;
    char type = 'C';     // C N D L F
    int length = 1;
    int decimals = 0;
};
struct DbfTable {
    std::vector<DbfField> fields;
    std::vector<Values> rows;  // deleted records are left out
};
bool readDbf(const QByteArray& bytes, DbfTable& out);
QByteArray writeDbf(const DbfTable& table, TextEncoding enc);

} // namespace rt::dw::detail
