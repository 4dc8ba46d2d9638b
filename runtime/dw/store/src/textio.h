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
