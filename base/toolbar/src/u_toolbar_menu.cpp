// The toolbar built from a menu.
#include "base/toolbar/u_toolbar.h"

#include "base/toolbar/n_toolbar_button.h"

#include "runtime/ui/menu.h"

namespace base {

namespace {
// A toolbar picture name made of decimal digits is a cell of the image strip.
bool readsAsNumber(const QString& s, long& value)
{
    // "12" gives 12, while "-1" and "a.bmp" are refused. Digits too many for a long fail in
    // toLong, and the name is then used as a picture name.
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    value = s.toLong(&ok);
    return ok;
}

QString itemName(const rt::Menu* m) { return m->name(); }
} // namespace

// Gathers the entries that carry a toolbar picture, walking down through submenus that have none.
// A submenu with a picture is taken itself and its children are not visited. The codes of the
// inner calls are ignored, so a leaf without a picture (-3) just adds nothing.
long u_toolbar::of_getmenuitemlist(rt::Menu* amenu, QList<rt::Menu*>& alist)
{
    if (!amenu)
        return -1;
    if (!rt::IsValid(amenu))
        return -2;
    const QList<rt::Menu*> subs = amenu->items();
    if (!subs.isEmpty() && amenu->toolbarItemName().isEmpty()) {
        for (rt::Menu* sub : subs)
            of_getmenuitemlist(sub, alist);
        return 0;
    }
    if (amenu->toolbarItemName().isEmpty())
        return -3;
    // After the last entry of an order not above this one's.
    qsizetype pos = alist.size();
    // Orders 10, 20, 20 take a new 15 at index 1 and a new 20 at the end, so equal orders keep the
    // menu's sequence.
    for (qsizetype i = 0; i < alist.size(); ++i)
        if (alist[i]->toolbarItemOrder() > amenu->toolbarItemOrder()) {
            pos = i;
            break;
        }
    alist.insert(pos, amenu);
    return 0;
}

// Appends the menu's entries to the toolbar and rebuilds ius_item, the records that
// of_resetenabled and of_resettext work from. Items already present are not removed here and count
// in the returned il_max.
long u_toolbar::of_readmenu(rt::Menu* amenu)
{
    if (!amenu)
        return -1;
    if (!rt::IsValid(amenu))
        return -2;
    QList<rt::Menu*> list;
    of_getmenuitemlist(amenu, list);
    ius_item.clear();
    for (rt::Menu* m : list) {
        if (!rt::IsValid(m))
            continue;
        // Comes before the visibility test, so a hidden entry still contributes its spacing.
        if (m->toolbarItemSpace() != 0)
            of_add();
        if (!m->toolbarItemVisible())
            continue;
        const QString picture = m->toolbarItemName();
        long cell = 0;
        const bool byCell = !picture.isNull() && readsAsNumber(picture, cell);
        const QString none(QLatin1String(""));
        long index = 0;
        // A leaf is tied to its button through of_setmenuitem; an entry with children hands itself
        // to of_add as the button's menu.
        if (m->items().isEmpty()) {
            index = byCell ? of_add(cell, m->tag(), none, none, m->toolbarItemText(), m->microHelp())
                           : of_add(picture, m->tag(), none, none, m->toolbarItemText(), m->microHelp());
            of_setmenuitem(of_getbuttonindex(il_max), m);
        } else {
            index = byCell ? of_add(cell, m->tag(), m->toolbarItemText(), m, m->microHelp())
                           : of_add(picture, m->tag(), m->toolbarItemText(), m, m->microHelp());
        }
        if (index != 0) {
            us_item rec;
            rec.itemname = itemName(m);
            // The button's number is kept, not its position; of_getindex turns it back into a
            // position when it is needed.
            rec.itemnum = of_getbuttonindex(index);
            rec.itemenabled = m->enabled();
            rec.item = m;
            ius_item.push_back(rec);
        }
    }
    if (il_max == 0)
        setVisible(false);
    else
        of_resetenabled();
    return il_max;
}

// Applies the states recorded by of_readmenu, not the menu's present ones. The copy keeps the loop
// valid should of_setenabled change ius_item.
void u_toolbar::of_resetenabled()
{
    const std::vector<us_item> records = ius_item;
    for (const us_item& rec : records)
        of_setenabled(rec.itemnum, rec.itemenabled);
}

// The first record with the given name decides which button changes. A null abmp keeps the
// picture; -1 means no such record or no button behind it.
int u_toolbar::of_resettext(const QString& as_itemname, const QString& atext, const QString& amenu,
                            const QString& atip, const QString& menutext, const QString& abmp)
{
    if (as_itemname.isNull())
        return -1;
    const us_item* rec = nullptr;
    for (const us_item& r : ius_item)
        if (!r.itemname.isNull() && r.itemname == as_itemname) {
            rec = &r;
            break;
        }
    if (!rec)
        return -1;
    const long index = of_getindex(rec->itemnum);
    auto* button = qobject_cast<n_toolbar_button*>(item(index));
    if (index == 0 || !button)
        return -1;
    // Taken before the button and layout calls, so that rec, which points into ius_item, is not
    // needed after them.
    const QPointer<rt::Menu> menuItem = rec->item;
    if (!abmp.isNull())
        button->of_setbmp(abmp);
    button->of_resettext(atext, amenu, atip);
    of_resetall();
    of_refresh();
    if (rt::IsValid(menuItem.data()))
        menuItem->setToolbarItemName(menutext);
    return 0;
}

long u_toolbar::of_setmenuitem(long abutton, rt::Menu* amenuitem)
{
    const long index = of_getindex(abutton);
    if (index == 0)
        return -1;
    item(index)->of_setmenuitem(amenuitem);
    return 0;
}

// Forgets press and hover without telling the items. The capture goes too, as onMouseMove takes it
// afresh whenever il_current is 0.
void u_toolbar::of_resetflag()
{
    il_clicked = 0;
    il_current = 0;
    invo_api.releasecapture();
}

} // namespace base
