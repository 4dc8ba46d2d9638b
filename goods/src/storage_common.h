#pragma once
// Small helpers shared by the goods documents' source files.
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"

#include <QString>

namespace goods::detail {

inline const QString kTip = QStringLiteral("提示");
inline const QString kSaving = QStringLiteral("正在存盘...");

inline QString text(const rt::dw::DataWindow& dw, long row, const char* column)
{
    const rt::Value v = dw.GetItemValue(row, QString::fromUtf8(column));
    return v.isNull() ? QString() : v.toString();
}

// The stored audit state of a receipt: "Y", "N", "" (null) or no value
// when the receipt is not stored (found is false) or the look-up failed.
struct StoredState {
    bool found = false;
    bool failed = false;
    QString checkstates;
    rt::Value customer;   // supplier_name as stored
};
StoredState storedState(const QString& mainTable, const QString& code);

} // namespace goods::detail
