// Menu handles over the runtime's menus.
#include "gdi_internal.h"

#include "base/winapi.h"

#include "runtime/gbk.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/window.h"
#include "runtime/units.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <map>

namespace base::gdi {

namespace {

// The property in which a menu remembers its own handle, so that menuHandle need not search the
// table for it.
const char* const kMenuHandle = "base_gdi_hmenu";

// Maps handles to menus without owning them. The QPointer turns null when its menu is destroyed,
// so a late lookup yields null and not a dangling pointer.
std::map<Handle, QPointer<rt::Menu>>& menus()
{
    static std::map<Handle, QPointer<rt::Menu>> m;
    return m;
}

// A menu's handle, made the first time it is asked for; it is also the
// command number of a leaf item.
Handle menuHandle(rt::Menu* m)
{
    if (!m)
        return 0;
    // The remembered number counts only if the table still links it to this very menu; otherwise a
    // new handle is made and stored over it.
    const Handle known = Handle(m->property(kMenuHandle).toUInt());
    if (known != 0) {
        const auto it = menus().find(known);
        if (it != menus().end() && it->second == m)
            return known;
    }
    // Menus draw their numbers from the same counter as bitmaps, fonts and DCs, but live in their
    // own table, so isValid does not know them.
    const Handle h = detail::newHandle();
    menus()[h] = m;
    m->setProperty(kMenuHandle, QVariant::fromValue(h));
    QObject::connect(m, &QObject::destroyed, [h] { menus().erase(h); });
    return h;
}

rt::Menu* menuOf(Handle h)
{
    const auto it = menus().find(h);
    return it == menus().end() ? nullptr : it->second.data();
}

// The item at a position (from 0) or, by command, the leaf of that number
// anywhere under the menu.
rt::Menu* itemOf(Handle hmenu, std::uint32_t item, std::uint32_t flags)
{
    rt::Menu* m = menuOf(hmenu);
    if (!m)
        return nullptr;
    // Positions count from 0 here and from 1 in the runtime's menus, hence the + 1.
    if (flags & MF_BYPOSITION)
        return m->item(int(item) + 1);
    // A command number is itself a menu handle, so it is looked up directly. The walk up through
    // the parents then confirms that the item lies somewhere below hmenu; an item of another menu
    // gives null.
    rt::Menu* found = menuOf(item);
    for (rt::Menu* p = found; p; p = p->parentMenu())
        if (p->parentMenu() == m)
            return found;
    return nullptr;
}

QIcon iconOf(Handle bitmap)
{
    const QImage img = bitmapImage(bitmap);
    return img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img));
}

// Shows the picture that fits the item's check state.
void showCheckPicture(rt::Menu* item)
{
    // A property that was never set reads as 0, which names no bitmap, so iconOf returns an empty
    // icon and the item shows no picture.
    const Handle h = Handle(item->property(item->checked() ? "base_gdi_bm_checked" : "base_gdi_bm_unchecked").toUInt());
    item->action()->setIcon(iconOf(h));
}

} // namespace

Handle GetMenu(Handle hwnd)
{
    rt::Window* w = win::windowOf(win::HWND(hwnd));
    return w ? menuHandle(w->menu()) : 0;
}

Handle GetSubMenu(Handle hmenu, int pos)
{
    rt::Menu* m = menuOf(hmenu);
    rt::Menu* item = m ? m->item(pos + 1) : nullptr;
    // An item without entries of its own is a leaf and has no submenu handle.
    return item && item->itemCount() > 0 ? menuHandle(item) : 0;
}

std::uint32_t GetMenuItemID(Handle hmenu, int pos)
{
    rt::Menu* m = menuOf(hmenu);
    rt::Menu* item = m ? m->item(pos + 1) : nullptr;
    // An item that opens a submenu has no command number and answers like a missing one. A leaf
    // answers with its handle, which itemOf accepts as a command.
    if (!item || item->itemCount() > 0)
        return 0xFFFFFFFFu;
    return item->isSeparator() ? 0 : menuHandle(item);
}

int GetMenuString(Handle hmenu, std::uint32_t item, QString& buffer, int maxCount, std::uint32_t flags)
{
    rt::Menu* it = itemOf(hmenu, item, flags);
    if (!it || it->isSeparator())
        return 0;
    const QString text = it->text();
    // With no room given, the call just measures: it returns the full length in GBK bytes and
    // leaves buffer alone.
    if (maxCount <= 0)
        return int(rt::toGbk(text).size());
    // At most maxCount - 1 bytes, never half a character.
    QString out;
    int used = 0;
    for (const char32_t cp : text.toUcs4()) {
        const int w = rt::gbkWidth(cp);
        // One byte is kept back for a terminator. With maxCount 4 and two double-byte characters,
        // the first brings used to 2, the second would make it 4, more than 3, so one character is
        // kept and 2 is returned.
        if (used + w > maxCount - 1)
            break;
        used += w;
        out.append(QString::fromUcs4(&cp, 1));
    }
    buffer = out;
    return used;
}

namespace {
rt::Menu* applyState(Handle hmenu, std::uint32_t position, std::uint32_t flags)
{
    rt::Menu* it = itemOf(hmenu, position, flags);
    if (!it)
        return nullptr;
    // Both states are set outright and not merged with the old ones: leaving out the grey and
    // disabled flags enables the item, and leaving out MF_CHECKED unchecks it.
    it->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    it->setChecked((flags & MF_CHECKED) != 0);
    if (flags & MF_SEPARATOR)
        it->setText(QStringLiteral("-"));
    return it;
}
} // namespace

bool ModifyMenu(Handle hmenu, std::uint32_t position, std::uint32_t flags, std::uint32_t, std::int32_t newItem)
{
    rt::Menu* it = applyState(hmenu, position, flags);
    if (!it)
        return false;
    // newItem is read as a bitmap handle only under MF_BITMAP; for other flags this overload
    // changes just the state.
    if ((flags & MF_BITMAP) && !(flags & MF_SEPARATOR)) {
        if (!isValid(Handle(newItem)) || bitmapImage(Handle(newItem)).isNull())
            return false;
        it->action()->setIcon(iconOf(Handle(newItem)));
    }
    return true;
}

bool ModifyMenu(Handle hmenu, std::uint32_t position, std::uint32_t flags, std::uint32_t, const QString& newText)
{
    rt::Menu* it = applyState(hmenu, position, flags);
    if (!it)
        return false;
    // A separator already received its "-" in applyState, and newText must not overwrite it.
    if (!(flags & (MF_SEPARATOR | MF_BITMAP)))
        it->setText(newText);
    return true;
}

bool SetMenuItemBitmaps(Handle hmenu, std::uint32_t position, std::uint32_t flags, Handle unchecked, Handle checked)
{
    rt::Menu* it = itemOf(hmenu, position, flags);
    if (!it)
        return false;
    it->setProperty("base_gdi_bm_unchecked", QVariant::fromValue(unchecked));
    it->setProperty("base_gdi_bm_checked", QVariant::fromValue(checked));
    QAction* a = it->action();
    // The marker keeps repeated calls from connecting twice. One connection is enough because
    // showCheckPicture reads the two handles afresh each time, so bitmaps set later are picked up.
    if (!a->property("base_gdi_follows").toBool()) {
        a->setProperty("base_gdi_follows", true);
        QPointer<rt::Menu> item(it);
        QObject::connect(a, &QAction::toggled, a, [item] {
            if (item)
                showCheckPicture(item);
        });
    }
    // toggled fires only on a change, so the picture for the present state has to be shown here.
    showCheckPicture(it);
    return true;
}

int TrackPopupMenu(Handle hmenu, std::uint32_t, int x, int y, int, Handle hwnd, const us_rect*)
{
    rt::Menu* m = menuOf(hmenu);
    if (!m || m->itemCount() == 0)
        return 0;
    rt::Window* w = win::windowOf(win::HWND(hwnd));
    if (!w)
        w = rt::WindowRegistry::activeWindow();
    // The point arrives in screen pixels. It is moved into the window's client area and then
    // converted to layout units, which PopMenu is given together with the window.
    QPoint at(x, y);
    if (w && w->client())
        at = w->client()->mapFromGlobal(at);
    return m->PopMenu(rt::pixelsToUnits(at.x(), rt::Axis::X), rt::pixelsToUnits(at.y(), rt::Axis::Y), w) == 1 ? 1 : 0;
}

} // namespace base::gdi
