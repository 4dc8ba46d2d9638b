#pragma once
// Writers of the SaveAs formats that live in their own files.
#include "store_impl.h"

#include <QByteArray>
#include <QString>

namespace rt::dw::detail {

QString cellText(const DataStore::Impl& s, const RowData* r, int c); // as text exports write it
QString tableNameOf(const DataStore::Impl& s);
QString dbColumnOf(const ColumnInfo& c);
QString sqlIdentifier(const QString& name);
QString sqlLiteral(const Value& v);
QString xmlName(const QString& name);

bool writeXlsx(const DataStore::Impl& s, const QString& path, bool headings);
bool xlsxBytes(const DataStore::Impl& s, bool headings, QByteArray& out);
QByteArray dbfBytes(const DataStore::Impl& s, TextEncoding enc);
QByteArray wksBytes(const DataStore::Impl& s, bool headings);

} // namespace rt::dw::detail
