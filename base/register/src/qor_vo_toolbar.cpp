/*
 * A toolbar that gives its buttons shortcuts according to the event they trigger. of_add builds
 * the button through u_toolbar and, when m_listKeys is set, looks the event up in listKey;
 * of_addkeyed takes the key from the caller instead. of_fitheight measures the first button to
 * tell how high the bar must be.
 */
#include "base/register/qor_vo_toolbar.h"

#include "runtime/ui/window.h"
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
    const long k = base::u_toolbar::of_add(bmpname, atext, aevent, QString(), atips, atips);
    if (!m_listKeys || k < 1)
        return k;
    // The value of_add returns is not the button index the key methods take, so it is translated
    // first.
    const long button = of_getbuttonindex(k);
    // Esc closes a list by itself: the tip of 关闭 names it.
    if (aevent == QLatin1String("ue_close"))
        of_namekey(button, QKeyCombination(Qt::Key_Escape));
    const QKeyCombination keys = listKey(aevent);
    rt::Window* w = parentWindow();
    // A key the window already uses as a command, or a button that has one, is left as it is.
    if (keys != QKeyCombination() && w && !w->hasCommandKey(keys) && !of_haskey(button))
        of_setkey(button, keys);
    return k;
}

QKeyCombination qor_vo_toolbar::listKey(const QString& event)
{
    static const struct {
        const char* event;
        QKeyCombination keys;
    } kKeys[] = {
        {"ue_add", Qt::CTRL | Qt::Key_N},     {"ue_modify", Qt::CTRL | Qt::Key_M}, {"ue_mod", Qt::CTRL | Qt::Key_M},
        {"ue_del", Qt::CTRL | Qt::Key_D},     {"ue_delete", Qt::CTRL | Qt::Key_D}, {"ue_save", Qt::CTRL | Qt::Key_S},
        {"ue_query", Qt::CTRL | Qt::Key_F},   {"ue_filter", Qt::CTRL | Qt::Key_F}, {"ue_reset", QKeyCombination(Qt::Key_F5)},
        {"ue_refresh", QKeyCombination(Qt::Key_F5)}, {"ue_sort", Qt::CTRL | Qt::Key_O}, {"ue_print", Qt::CTRL | Qt::Key_P},
        {"ue_daochu", Qt::CTRL | Qt::Key_E},  {"ue_export", Qt::CTRL | Qt::Key_E},
    };
    // The match is exact and case-sensitive; an unlisted event gives the empty combination, which
    // of_add reads as no key.
    for (const auto& k : kKeys)
        if (event == QLatin1String(k.event))
            return k.keys;
    return {};
}

long qor_vo_toolbar::of_addkeyed(const QString& bmpname, const QString& atext, const QString& aevent,
                                 QKeyCombination keys, bool own)
{
    const long button = of_getbuttonindex(of_add(bmpname, atext, aevent, atext));
    // With own the button answers the key itself; otherwise the key is just named on it.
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
    // Works in pixels, then converts: a button from 2 to 40 needs 40 - 2 + 4 = 42 pixels.
    return rt::pixelsToUnits(r.bottom - r.top + 4, rt::Axis::Y);
}

} // namespace base
