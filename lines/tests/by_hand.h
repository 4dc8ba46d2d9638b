#pragma once
// The clerk's hand in the lines tests: real clicks and keys through the
// window system.
#include "realinput.h"

#include "runtime/dw/datawindow.h"

#include <QString>

#include <gtest/gtest.h>

namespace lines_by_hand {

// Clicks into a cell (a form's field: row 1), types and leaves it with Tab.
inline void typeCell(rt::dw::DataWindow& dw, long row, const QString& column, const QString& text)
{
    realinput::settle();
    const QRect r = dw.itemRect(row, column);
    ASSERT_FALSE(r.isEmpty()) << column.toStdString();
    realinput::click(dw.viewport(), r.center());
    ASSERT_EQ(dw.GetColumnName(), column);
    ASSERT_EQ(realinput::focused(), dw.editor()) << "the click on " << column.toStdString() << " left the keys elsewhere";
    ASSERT_TRUE(realinput::type(text));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    realinput::settle();
}

} // namespace lines_by_hand
