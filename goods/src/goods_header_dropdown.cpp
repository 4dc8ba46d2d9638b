// The header's drop-down calendar of the goods documents and the placing of
// a pop-up under a header cell.
#include "goods/goods_document.h"

#include "base/register/w_public_window.h"

#include "runtime/numbers.h"
#include "runtime/units.h"
#include "runtime/ui/window.h"

#include <QPointer>

namespace goods {

namespace {

// The one calendar the goods windows have open: a new drop-down closes it
// first, so at most one is seen at a time.
QPointer<base::uo_comctl_month_fordw>& calendarRef()
{
    static QPointer<base::uo_comctl_month_fordw> ref;
    return ref;
}

// What the controls a grid lies in (tab pages, user objects), up to its
// window, add to its place.
long containersOffset(const rt::Control& c, bool vertical)
{
    long sum = 0;
    for (rt::PowerObject* p = c.GetParent(); p && rt::IsValid(p) && !qobject_cast<rt::Window*>(p); p = p->GetParent())
        if (auto* ctl = qobject_cast<rt::Control*>(p))
            sum += vertical ? ctl->y() : ctl->x();
    return sum;
}

// Kept inside the work space: a pop-up that would reach past its far edge
// ends 4 units before it, and never starts before 1.
long fitted(long at, int size, int space)
{
    if (space - at >= size)
        return at;
    return std::max(1L, long(space) - size - 4);
}

} // namespace

base::uo_comctl_month_fordw* goods_document::openCalendar()
{
    base::uo_comctl_month_fordw* c = calendarRef().data();
    return c && rt::IsValid(c) ? c : nullptr;
}

long goods_document::ue_dropdown()
{
    const QString column = dw_1->GetColumnName();
    const QString style = dw_1->Describe(column + QStringLiteral(".Edit.Style"));
    const QString type = dw_1->Describe(column + QStringLiteral(".ColType")).toUpper();
    // Any other drop-down opens its own list, or, while that list is still
    // empty, offers to register an entry over the document.
    if (!((style == QLatin1String("ddlb") && type == QLatin1String("DATE")) || type == QLatin1String("DATETIME")))
        return base::f_offer_empty_list(*dw_1);
    rt::Window* w = dw_1->parentWindow();
    if (!w)
        return 0;
    // The calendar still open goes first, from whichever window holds it.
    if (base::uo_comctl_month_fordw* open = openCalendar()) {
        rt::Window* on = open->parentWindow();
        (on ? on : w)->CloseUserObject(open);
    }
    calendarRef() = nullptr;
    const long x = uf_get_x(column, rt::Alignment::Left, base::uo_comctl_month_fordw::kWidth, w);
    const long y = uf_get_y(column, base::uo_comctl_month_fordw::kHeight, w);
    base::nvo_month_dw parm;
    parm.iw_parent = w;
    parm.idw_datawindow = dw_1;
    parm.ls_colname = column;
    const long row = dw_1->GetRow();
    if (type == QLatin1String("DATE")) {
        parm.ld_date = dw_1->GetItemDate(row, column);
        parm.bl_isdate = true;
    } else {
        parm.ld_datetime = dw_1->GetItemDateTime(row, column);
        parm.bl_isdate = false;
    }
    calendarRef() = base::uo_comctl_month_fordw::of_open(w, parm, int(x), int(y));
    return 1;
}

long goods_document::uf_get_y(const QString& arg_object, int arg_height, rt::Window* iw_parent) const
{
    long y = 0;
    const QString band = dw_1->Describe(arg_object + QStringLiteral(".band"));
    if (band == QLatin1String("detail")) {
        const QString colh = dw_1->Describe(arg_object + QStringLiteral(".Height"));
        const QString coly = dw_1->Describe(arg_object + QStringLiteral(".Y"));
        const QString rowh = dw_1->Describe(QStringLiteral("DataWindow.Detail.Height"));
        const QString hh = dw_1->Describe(QStringLiteral("DataWindow.Header.Height"));
        for (const QString* t : {&coly, &colh, &rowh})
            if (m_kind.zeroCellUnplaced ? rt::Long(*t) == 0 : !rt::IsNumber(*t))
                return -1;
        const long first = rt::Long(dw_1->Describe(QStringLiteral("datawindow.firstrowonpage")));
        y = dw_1->y() + long(rt::Long(rowh)) * (dw_1->GetRow() - first) + rt::Long(coly) + rt::Long(colh) + rt::Long(hh);
    } else if (band == QLatin1String("header")) {
        const long colh = rt::Long(dw_1->Describe(arg_object + QStringLiteral(".height"))) + 8;
        const long coly = rt::Long(dw_1->Describe(arg_object + QStringLiteral(".Y")));
        y = dw_1->y() + coly + colh + 8;
    }
    y += containersOffset(*dw_1, true);
    if (iw_parent && rt::IsValid(iw_parent))
        y = fitted(y, arg_height, iw_parent->WorkSpaceHeight());
    return y;
}

long goods_document::uf_get_x(const QString& arg_object, rt::Alignment, int arg_width, rt::Window* iw_parent) const
{
    // The grid answers its scroll position in pixels; the columns stand in
    // layout units.
    const long scroll = rt::pixelsToUnits(int(rt::Long(dw_1->Describe(QStringLiteral("DataWindow.HorizontalScrollPosition")))),
                                          rt::Axis::X);
    const long colx = rt::Long(dw_1->Describe(arg_object + QStringLiteral(".x")));
    // Every caller places at the left edge of the column.
    long x = dw_1->x() + colx - scroll;
    x += containersOffset(*dw_1, false);
    if (iw_parent && rt::IsValid(iw_parent))
        x = fitted(x, arg_width, iw_parent->WorkSpaceWidth());
    return x;
}

} // namespace goods
