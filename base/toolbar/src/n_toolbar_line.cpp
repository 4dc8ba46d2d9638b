/*
 * A thin sunken separator between toolbar buttons, kept as an inset rectangle and widened again
 * when measured or painted.
 */
#include "base/toolbar/n_toolbar_line.h"

#include "base/toolbar/u_toolbar.h"

namespace base {

n_toolbar_line::n_toolbar_line() : n_toolbar_object(QStringLiteral("n_toolbar_line")) {}

long n_toolbar_line::of_setrect(const us_rect& r)
{
    ius_r.left = r.left + 2;
    ius_r.right = ius_r.left + 2;
    ius_r.top = r.top + 3;
    ius_r.bottom = r.bottom - 3;
    return 0;
}

long n_toolbar_line::of_getrect(us_rect& r)
{
    us_rect t;
    if (iu_parent)
        iu_parent->of_gettextrect(QStringLiteral("a"), t);
    // The height of a sample letter is added below, so the reported bottom lies lower than the one
    // given to of_setrect.
    const int h = t.bottom - t.top;
    r.left = ius_r.left - 2;
    r.right = r.left + 2;
    r.top = ius_r.top - 3;
    r.bottom = ius_r.bottom + h;
    return 0;
}

long n_toolbar_line::of_paint(gdi::Handle dc)
{
    us_rect r;
    of_getrect(r);
    invo_api.drawedge(dc, r, gdi::BDR_SUNKENOUTER, gdi::BF_RECT);
    return 0;
}

} // namespace base
