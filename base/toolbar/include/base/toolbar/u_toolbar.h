#pragma once
// u_toolbar: the drawn toolbar of sheet and report windows.
//
// The toolbar paints its own frame, a tiled background, a grip at its left
// edge and a row of items (push buttons, drop-down buttons, menu-bar items,
// separators), each an object of its own (n_toolbar_object and its
// descendants) that the toolbar creates, owns and destroys. A click on a
// button posts the button's event, by name, with word parameter 0 and the
// button's parameter text, to the object in igo_event.
//
// Use: open it on a window at run time, set igo_event, add the items,
// size the control from of_getrect of button 1, then of_refresh:
//
//     auto* tb = new base::u_toolbar(this);
//     OpenUserObject(tb, 0, 0);
//     tb->igo_event = this;
//     tb->of_add();
//     tb->of_add("bitmaps\\top-find.bmp", " 检 索(&Q) ", "ue_query", "1", "检索数据", "检索数据");
//     ...
//     base::us_rect r;
//     tb->of_getrect(1, r);
//     tb->Resize(tb->width(), rt::pixelsToUnits(r.bottom - r.top + 4, rt::Axis::Y));
//     tb->of_refresh();
//
// Numbers: an item index counts every item from 1, separators included; a
// button number counts only the items that are not separators. Each
// operation says which it takes. Rectangles are pixels of the client area.
//
// Events: constructor, destructor, erasebkgnd (hdc; the full paint),
// ncpaint, mousemove / lbuttondown / lbuttonup (flags, xpos, ypos; layout
// units of the client area), rbuttondown (answers 1), ue_key (key,
// keyflags; passed to the window's key event), ue_popup (menu; passed to
// the window's ue_popup before a menu-bar item's menu shows).
#include "base/toolbar/gdi.h"
#include "base/toolbar/n_picapi.h"
#include "base/toolbar/n_tooltip.h"
#include "base/toolbar/structures.h"

#include "runtime/ui/control.h"

#include <QHash>
#include <QImage>
#include <QKeyCombination>
#include <QList>
#include <QPointer>
#include <QString>

#include <vector>

namespace rt {
class Menu;
class Window;
} // namespace rt

namespace base {

class n_toolbar_object;

// One menu item of a menu-built toolbar.
struct us_item {
    QString itemname;        // the menu item's name
    long itemnum = 0;        // button number of its toolbar item
    bool itemenabled = false;
    QPointer<rt::Menu> item;
    bool itemvisible = false;
};

namespace detail { class ToolbarWidget; }

class u_toolbar : public rt::Control {
    Q_OBJECT
public:
    static constexpr long qor_tb_resize = 1;
    static constexpr long tbm_groupchecked = 1;
    static constexpr long tb_border = 3;
    static constexpr long tb_linewidth = 6;
    static constexpr long tb_menubarwidth = 13;
    static constexpr long tb_arrowwidth = 7;

    explicit u_toolbar(rt::PowerObject* parent, const QString& name = QStringLiteral("ivo_toolbar"));
    ~u_toolbar() override;

    // ---- instance variables -------------------------------------------------------
    n_picapi invo_api;
    n_tooltip in_tooltip;
    QPointer<rt::Window> iw_frame;        // shows the items' micro-help when an MDI frame with a help line
    QPointer<rt::PowerObject> igo_event;  // receives the items' events
    long il_textmode = 1;                 // 0 picture only, 1 caption below, 2 caption right
    bool ib_samesize = false;
    gdi::Handle il_bmp = 0;               // background picture
    std::uint32_t il_w = 0, il_h = 0;
    gdi::Handle il_font = 0;              // caption font
    long il_max = 0;
    long il_current = 0;                  // item index under the pointer
    long il_clicked = 0;                  // item index pressed
    long il_border = 1;                   // frame mode 0 to 6
    bool ib_resizedraw = false;
    us_rect ius_left;                     // the grip
    long il_left = 10;
    gdi::Handle il_imagelist = 0;
    std::uint32_t il_imagew = 0, il_imageh = 0;
    long il_imagecount = 0;               // cells of the image strip
    std::vector<us_item> ius_item;

    // The item at item index 1 .. il_max (null outside).
    n_toolbar_object* item(long index) const;
    gdi::Handle handle() const { return m_hwnd; }

    // ---- control properties ----------------------------------------------------------
    bool border() const { return m_border; }
    void setBorder(bool on);
    // 1 shadow box, 2 box, 5 lowered, 6 raised.
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    int SetRedraw(bool on);
    // The window's pixels, frame included, as painted so far.
    QImage snapshot() const;
    // Pixels between the window's edge and the area the items stand in
    // (the frame of the border style).
    int clientInset() const;
    // Grows the control to the height of its buttons with their captions
    // and moves what stands below it down by as much (the layouts give the
    // toolbar the height their fonts needed). Runs when the toolbar shows
    // and after its window is resized.
    void fitToButtons();

    // ---- adding items (2.101) --------------------------------------------------------
    void of_add();
    long of_add(long bmpindex, const QString& atext, const QString& aevent, const QString& aparm,
                const QString& atips, rt::Menu* amenu, const QString& ahelp);
    long of_add(long bmpindex, const QString& atext, const QString& aevent, const QString& aparm,
                const QString& atips, const QString& ahelp);
    long of_add(long bmpindex, const QString& atext, const QString& atips, rt::Menu* amenu, const QString& ahelp);
    long of_add(const QString& bmpname, const QString& atext, const QString& aevent, const QString& aparm,
                const QString& atips, rt::Menu* amenu, const QString& ahelp);
    long of_add(const QString& bmpname, const QString& atext, const QString& aevent, const QString& aparm,
                const QString& atips, const QString& ahelp);
    long of_add(const QString& bmpname, const QString& atext, const QString& atips, rt::Menu* amenu,
                const QString& ahelp);
    // The rectangle of button number index; false (r untouched) when there is none.
    bool of_getrect(long index, us_rect& r);

    // ---- look-up and state (2.102) ------------------------------------------------------
    long of_getindex(long btnnum) const;
    long of_getbuttonindex(long aindex) const;
    long of_getfirstvisible() const;
    long of_getitemnum(const QString& as_itemname) const;
    bool of_getenabled(const QString& as_itemname) const;
    bool of_isenabled(long index) const;
    bool of_isenabled(const QString& as_itemname) const;
    bool of_ischecked(long index) const;
    long of_setchecked(long btnnum, bool ischecked);
    long of_setenabled(long btnnum, bool isenabled);
    long of_setenabled(const QString& as_itemname, bool isenabled);
    long of_setgroup(long aindex, long agroupindex);
    int of_setvisible(long al_itemnum, bool isvisible);
    long of_setvisible(const QString& as_itemname, bool isvisible);

    // The key of button number btnnum (Ctrl+S, Insert): pressed while the
    // keyboard is anywhere in the toolbar's window, a cell being typed in
    // included, it clicks the button while the button is shown and enabled,
    // and does nothing otherwise. It replaces the button's key of an
    // earlier of_setkey. The button's tip names the key ("保存 (Ctrl+S)").
    // -1 for no such button or no window.
    long of_setkey(long btnnum, QKeyCombination keys);
    // Names in the button's tip a key that its window gives the button's
    // command by itself (Esc, which closes a window, for 退出; Insert in a
    // list's grid), after the keys named before ("新增 (Ctrl+N, Ins)").
    long of_namekey(long btnnum, QKeyCombination keys);
    // The first key of_setkey or of_namekey gave the button; Qt::Key_unknown for none.
    QKeyCombination of_getkey(long btnnum) const;
    // Whether of_setkey gave the button a key of its own.
    bool of_haskey(long btnnum) const;

    // ---- painting (2.103) ------------------------------------------------------------
    long of_drawbkgnd(gdi::Handle dc, us_rect& r);
    long of_drawbutton(n_toolbar_object* abutton);
    long of_getborderwidth() const;
    bool of_setbkbmp(const QString& fn);
    long of_setborder(long mode);

    // ---- image list (2.104) ------------------------------------------------------------
    // -1 for a cell count below 1 (nothing changes).
    long of_loadimagelist(const QString& bmpname, long bmpnum);
    // -1 for no such button or a cell outside the strip.
    long of_setimagelist(long index, long bmpindex);
    long of_freeimagelist();

    // ---- layout (2.105) ---------------------------------------------------------------
    void of_getnewrect(us_rect& r);
    void of_gettextrect(const QString& atext, us_rect& r);
    long of_resetall();
    bool of_resetheight();
    long of_resize(long newwidth, long newheight);
    long of_setsamesize(bool issame);
    long of_settextmode(long mode);

    // ---- mouse, keys and events (2.106) --------------------------------------------------
    long of_postevent(const QString& aevent, const QString& aparm);
    long of_getpopuppos(long& lx, long& ly);
    long of_message(n_toolbar_object* sender, long msgid, long lparm);
    long of_addtooltip(gdi::Handle hwnd, const us_rect& r, const QString& tips);
    long of_deltooltip(gdi::Handle hwnd, long uid);
    long of_resettooltiprect(gdi::Handle hwnd, long uid, const us_rect& nr);
    // The window a drop-down menu is popped on: iw_frame, else the window
    // the toolbar lies on.
    rt::Window* popupWindow() const;

    // ---- menu-built toolbar (2.107) ---------------------------------------------------------
    long of_readmenu(rt::Menu* amenu);
    long of_getmenuitemlist(rt::Menu* amenu, QList<rt::Menu*>& alist);
    void of_resetenabled();
    int of_resettext(const QString& as_itemname, const QString& atext, const QString& amenu, const QString& atip,
                     const QString& menutext, const QString& abmp);
    long of_setmenuitem(long abutton, rt::Menu* amenuitem);
    void of_resetflag();

    // ---- reordering and refresh (2.108) ----------------------------------------------------
    long of_moveitem(long oldindex, long newindex);
    long of_refresh();

private:
    friend class detail::ToolbarWidget;
    template <class T> T* appendItem();
    // Handlers of the events.
    void onConstructor();
    void onDestructor();
    long onEraseBkgnd(gdi::Handle hdc);
    void onMouseMove(long xpos, long ypos);
    void onLButtonDown(long xpos, long ypos);
    void onLButtonUp(long xpos, long ypos);
    void onKey(long key, long keyflags);
    void onPopup(rt::Menu* menu);
    void drawFrame(us_rect& r);
    void drawBackground(gdi::Handle hdc, const us_rect& r);
    // Mouse notifications from the widget (pixels of the window).
    void mouseFromWidget(const QString& event, int buttons, int px, int py);
    int widthPixels() const;
    int heightPixels() const;
    bool groupUnchecks(n_toolbar_object* sender, long group);
    // The letter a button's caption shows ("新增(&A)"): Alt+letter in the
    // toolbar's window clicks the button while it is shown and enabled.
    void noteAccessLetter(const QString& text, long index);

    std::vector<n_toolbar_object*> in_button; // item index i at in_button[i - 1]
    QHash<long, QList<QKeyCombination>> m_keys; // the keys a tip names, by button number
    QHash<long, QKeyCombination> m_ownKeys;     // of_setkey's
    QHash<long, QString> m_keyTips;             // the tips before they named keys
    gdi::Handle m_hwnd = 0;
    bool m_border = true;
    int m_borderStyle = 5;
    bool m_constructed = false;
    bool m_destructed = false;
    bool m_ungrouping = false;
private:
    int m_designBottom = -1;            // pixels: the bottom the layout gave the toolbar
    QHash<QWidget*, int> m_shifted;     // widgets moved down, at the y they were moved to
};

} // namespace base
