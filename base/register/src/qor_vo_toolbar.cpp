#include "base/register/qor_vo_toolbar.h"

#include "runtime/units.h"

namespace base {

qor_vo_toolbar::qor_vo_toolbar(rt::PowerObject* parent, const QString& name) : base::u_toolbar(parent, name)
{
    setClassName(QStringLiteral("qor_vo_toolbar"));
    Resize(1000, 150);
}

long qor_vo_toolbar::of_add(const QString& bmpname, const QString& atext, const QString& aevent,
                            const QString& atips)
{
    return base::u_toolbar::of_add(bmpname, atext, aevent, QString(), atips, atips);
}

long qor_vo_toolbar::of_addkeyed(const QString& bmpname, const QString& atext, const QString& aevent,
                                 QKeyCombination keys, bool own)
{
    const long button = of_getbuttonindex(of_add(bmpname, atext, aevent, atext));
    if (own)
        of_setkey(button, keys);
    else
        of_namekey(button, keys);
    return button;
}

int qor_vo_toolbar::of_fitheight()
{
    base::us_rect r;
    if (!of_getrect(1, r) || r.bottom <= r.top)
        return height();
    return rt::pixelsToUnits(r.bottom - r.top + 4, rt::Axis::Y);
}

} // namespace base
