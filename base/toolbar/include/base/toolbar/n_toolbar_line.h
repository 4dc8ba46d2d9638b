#pragma once
// n_toolbar_line: the separator, a thin etched vertical line.
//
// It stores a 2-pixel inner line inside the slot it is given and reports a
// rectangle derived from it: (L, T, L + 2, B - 3 + h) for the slot
// (L, T, R, B), h being one text line of the toolbar's font.
#include "base/toolbar/n_picapi.h"
#include "base/toolbar/n_toolbar_object.h"

namespace base {

class n_toolbar_line : public n_toolbar_object {
    Q_OBJECT
public:
    n_toolbar_line();

    n_picapi invo_api;

    long of_getrect(us_rect& r) override;
    bool of_isbutton() override { return false; }
    long of_paint(gdi::Handle dc) override;
    long of_setrect(const us_rect& r) override;
    void of_setvisible(bool ab_visible) override { ib_visible = ab_visible; }
};

} // namespace base
