#pragma once
// Clicks on a drawn toolbar as a clerk's mouse gives them, for the tests:
// a left click at the middle of a button, delivered to the window under
// the pointer.
#include "base/toolbar/n_toolbar_button.h"
#include "base/toolbar/u_toolbar.h"

#include "realinput.h"

#include <gtest/gtest.h>

namespace base::testing {

// The point of the toolbar's window at the middle of a button rectangle.
inline QPoint buttonPoint(const u_toolbar& bar, const us_rect& r)
{
    const int inset = bar.clientInset();
    return QPoint(int(r.left + r.right) / 2 + inset, int(r.top + r.bottom) / 2 + inset);
}

// The number of the button with this caption (separators not counted), 0
// when there is none.
inline long buttonNumber(const u_toolbar& bar, const QString& caption)
{
    long number = 0;
    for (long i = 1; i <= bar.il_max; ++i) {
        n_toolbar_object* it = bar.item(i);
        if (!it || !it->of_isbutton())
            continue;
        ++number;
        auto* b = qobject_cast<n_toolbar_button*>(it);
        if (b && b->is_text.trimmed() == caption)
            return number;
    }
    return 0;
}

// A left click on button `number` of the toolbar.
inline void clickButton(u_toolbar& bar, long number)
{
    us_rect r;
    ASSERT_TRUE(bar.of_getrect(number, r)) << "no toolbar button " << number;
    realinput::click(bar.widget(), buttonPoint(bar, r));
}

// A left click on the toolbar button with this caption.
inline void clickTool(u_toolbar& bar, const QString& caption)
{
    const long number = buttonNumber(bar, caption);
    ASSERT_GT(number, 0) << "no toolbar button " << caption.toStdString();
    clickButton(bar, number);
}

} // namespace base::testing
