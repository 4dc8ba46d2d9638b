// The toolbar: its control, events, items and their creation.
#include "base/toolbar/u_toolbar.h"

#include "base/toolbar/n_toolbar_btnmenu.h"
#include "base/toolbar/n_toolbar_button.h"
#include "base/toolbar/n_toolbar_line.h"
#include "base/toolbar/n_toolbar_menu.h"
#include "toolbar_widget.h"

#include "runtime/gbk.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/window.h"
#include "runtime/units.h"

#include <algorithm>
#include <cstring>

#include <QKeySequence>
#include <QStringList>
#include <QPointer>
#include <QWidget>

namespace base {

u_toolbar::u_toolbar(rt::PowerObject* parent, const QString& name)
    : rt::Control(QStringLiteral("u_toolbar"), parent, name)
{
    // The widget registers its window handle while it is being built, so m_hwnd is known before
    // any event can use it.
    auto* w = new detail::ToolbarWidget(this, hostOf(parent));
    m_hwnd = w->hwnd();
    Resize(2610, 208);
    setWidget(w);
    setTabOrder(10);
    setKeyDownEvent(QStringLiteral("ue_key"));

    on(QStringLiteral("constructor"), [this] { onConstructor(); });
    on(QStringLiteral("destructor"), [this] { onDestructor(); });
    // Argument 0 is the device context to paint on, sent as a long by both
    // ToolbarWidget::paintEvent and of_refresh. The sender gets it and releases it.
    on(QStringLiteral("erasebkgnd"), [this](rt::Event& e) { return onEraseBkgnd(gdi::Handle(e.argLong(0))); });
    on(QStringLiteral("ncpaint"), [] { return 1L; });
    on(QStringLiteral("mousemove"), [this](rt::Event& e) { onMouseMove(e.argLong(1), e.argLong(2)); });
    on(QStringLiteral("lbuttondown"), [this](rt::Event& e) { onLButtonDown(e.argLong(1), e.argLong(2)); });
    on(QStringLiteral("lbuttonup"), [this](rt::Event& e) { onLButtonUp(e.argLong(1), e.argLong(2)); });
    on(QStringLiteral("rbuttondown"), [] { return 1L; });
    on(QStringLiteral("ue_key"), [this](rt::Event& e) { onKey(e.argLong(0), e.argLong(1)); });
    on(QStringLiteral("ue_popup"), [this](rt::Event& e) {
        rt::Menu* m = nullptr;
        // An argument that holds no menu pointer reaches onPopup as null.
        if (auto* p = e.argIf<rt::Menu*>(0))
            m = *p;
        onPopup(m);
    });
}

u_toolbar::~u_toolbar()
{
    // Closed without its destructor event (its window went): free all the same.
    if (m_constructed && !m_destructed)
        onDestructor();
}

// Grows the widget until its lowest button fits and pushes the controls under it down by the same
// amount. ToolbarWidget calls this after it is shown and again after its parent is resized, so a
// repeated run must not push twice. Example: a widget at y 0, 40 high, with a button bottom at 50
// needs 52; delta is 12 and a control at y 45 goes to 57.
void u_toolbar::fitToButtons()
{
    QWidget* w = widget();
    QWidget* host = w ? w->parentWidget() : nullptr;
    if (!w || !host || in_button.empty())
        return;
    int need = 0;
    us_rect r;
    // of_getrect counts buttons, not lines, and returns false past the last one, which ends the
    // loop.
    for (long i = 1; of_getrect(i, r); ++i)
        need = std::max(need, int(r.bottom));
    if (need <= 0)
        return;
    need += 2; // the frame under the buttons
    if (w->height() < need) {
        // Negative means the toolbar has not been grown yet. The bottom edge is kept once, before
        // the first growth, and later runs measure from it.
        if (m_designBottom < 0)
            m_designBottom = w->y() + w->height();
        w->resize(w->width(), need);
    }
    if (m_designBottom < 0)
        return;
    const int delta = w->y() + w->height() - m_designBottom;
    if (delta <= 0)
        return;
    for (QObject* o : host->children()) {
        auto* s = qobject_cast<QWidget*>(o);
        if (!s || s == w || s->isWindow())
            continue;
        // m_shifted remembers the y each control was left at. One still there has had its push;
        // one that the window has placed elsewhere since then is treated as new.
        const auto it = m_shifted.find(s);
        const bool moved = it != m_shifted.end() && it.value() == s->y();
        if (!moved) {
            if (s->y() < m_designBottom - 2)
                continue; // beside the toolbar or above it
            s->move(s->x(), s->y() + delta);
            m_shifted[s] = s->y();
        }
        // A control reaching the window's bottom keeps its bottom edge.
        const int over = s->geometry().bottom() + 1 - host->height();
        // Only a control that stays taller than twice delta is cut. With delta and over both 12,
        // one of 100 shrinks to 88, while one of 30 would be left with 18 and keeps its height.
        if (over > 0 && s->height() - over > 2 * delta)
            s->resize(s->width(), s->height() - over);
    }
}

// Takes a list position counted from 1, with separator lines included. Position 0, which
// of_getindex returns for an unknown button, gives null.
n_toolbar_object* u_toolbar::item(long index) const
{
    if (index < 1 || index > long(in_button.size()))
        return nullptr;
    return in_button[std::size_t(index - 1)];
}

// ---- control properties ------------------------------------------------------------

void u_toolbar::setBorder(bool on)
{
    if (m_border == on)
        return;
    m_border = on;
    if (auto* w = static_cast<detail::ToolbarWidget*>(widget()))
        w->eraseAll();
}

void u_toolbar::setBorderStyle(int style)
{
    if (m_borderStyle == style)
        return;
    m_borderStyle = style;
    if (auto* w = static_cast<detail::ToolbarWidget*>(widget()))
        w->eraseAll();
}

int u_toolbar::SetRedraw(bool on)
{
    // While updates are off Qt sends no paint events, so areas waiting to be erased stay pending
    // in the widget until updates are on again.
    if (QWidget* w = widget())
        w->setUpdatesEnabled(on);
    return 1;
}

QImage u_toolbar::snapshot() const
{
    auto* w = static_cast<detail::ToolbarWidget*>(widget());
    // surfaceImage fits the image to the widget's present size first; the copy is deep, so later
    // painting does not reach the caller's image.
    return w ? w->surfaceImage().copy() : QImage();
}

int u_toolbar::clientInset() const
{
    auto* w = static_cast<detail::ToolbarWidget*>(widget());
    return w ? w->clientInset() : 0;
}

int u_toolbar::widthPixels() const { return rt::unitsToPixels(width(), rt::Axis::X); }
int u_toolbar::heightPixels() const { return rt::unitsToPixels(height(), rt::Axis::Y); }

// ---- constructor and destructor ------------------------------------------------------------

void u_toolbar::onConstructor()
{
    invo_api.of_registerresource(true);

    const gdi::Handle screen = invo_api.getdc(0);
    const long pixelsPerInch = invo_api.getdevicecaps(screen, gdi::LOGPIXELSY);
    invo_api.releasedc(0, screen);

    us_font lf;
    const QByteArray face = rt::toGbk(QStringLiteral("宋体"));
    std::memcpy(lf.lffacename, face.constData(), std::min<std::size_t>(face.size(), sizeof lf.lffacename - 1));
    lf.lfcharset = 64;
    // Nine points in pixels: at 96 pixels per inch this is -12. By the Windows font convention a
    // negative height measures the characters, not the whole cell.
    lf.lfheight = std::int32_t(-9.0 * double(pixelsPerInch) / 72.0);
    lf.lfweight = 400;
    il_font = invo_api.createfontindirect(lf);

    if (!m_border) {
        il_border = 0;
    } else {
        // The control's border style numbers differ from the codes kept in il_border; style 5
        // becomes 1, for example. A style not listed leaves il_border as it was.
        switch (m_borderStyle) {
        case 2: il_border = 3; break;
        case 1: il_border = 4; break;
        case 5: il_border = 1; break;
        case 6: il_border = 2; break;
        default: break;
        }
    }

    // Starts from the place of the next item and keeps a strip 2 wide, 3 pixels short at top and
    // bottom: a height of 0 to 40 becomes 3 to 37.
    of_getnewrect(ius_left);
    ius_left.left = 3;
    ius_left.right = 5;
    ius_left.top += 3;
    ius_left.bottom -= 3;

    of_setbkbmp(QStringLiteral("bitmaps\\top-bg.gif"));
    // From here on the C++ destructor knows there are resources to free. The full repaint comes
    // last, once font, border and background are set.
    m_constructed = true;
    if (auto* w = static_cast<detail::ToolbarWidget*>(widget()))
        w->eraseAll();
}

void u_toolbar::onDestructor()
{
    // Set first, so that ~u_toolbar does not run the clean-up a second time.
    m_destructed = true;
    if (il_bmp != 0) {
        invo_api.deleteobject(il_bmp);
        il_bmp = 0;
    }
    if (il_font != 0) {
        invo_api.deleteobject(il_font);
        il_font = 0;
    }
    // The loop walks a copy, which stays valid even if destroying an item changes in_button. Items
    // that are already gone are skipped.
    const std::vector<n_toolbar_object*> items = in_button;
    for (n_toolbar_object* it : items)
        if (rt::IsValid(it))
            rt::Destroy(it);
    of_freeimagelist();
    // Another window's capture is left alone.
    if (gdi::GetCapture() == m_hwnd)
        invo_api.releasecapture();
}

// ---- adding items ------------------------------------------------------------------

template <class T> T* u_toolbar::appendItem()
{
    // il_max has to grow together with in_button, since the look-ups loop up to il_max and the
    // callers return it as the new item's position.
    T* it = rt::Create<T>(this);
    in_button.push_back(it);
    ++il_max;
    return it;
}

void u_toolbar::of_add()
{
    // The place is asked for before the item is appended, here and in the overloads below, so the
    // new item, still without a rectangle, is not in the list at that moment.
    us_rect r;
    of_getnewrect(r);
    auto* line = appendItem<n_toolbar_line>();
    r.right = std::int32_t(r.left + tb_linewidth);
    line->of_init(this, r);
}

// Returns the list position, lines included, not the button number that of_setkey or of_setenabled
// takes. After one button and one line the next button returns 3, though it is button 2;
// of_getbuttonindex converts.
long u_toolbar::of_add(const QString& bmpname, const QString& atext, const QString& aevent, const QString& aparm,
                       const QString& atips, rt::Menu* amenu, const QString& ahelp)
{
    us_rect r;
    of_getnewrect(r);
    auto* b = appendItem<n_toolbar_btnmenu>();
    b->of_init(this, r, bmpname, atext, aevent, aparm, atips, amenu, ahelp);
    noteAccessLetter(atext, il_max);
    return il_max;
}

long u_toolbar::of_add(const QString& bmpname, const QString& atext, const QString& aevent, const QString& aparm,
                       const QString& atips, const QString& ahelp)
{
    us_rect r;
    of_getnewrect(r);
    auto* b = appendItem<n_toolbar_button>();
    b->of_init(this, r, bmpname, atext, aevent, aparm, atips, ahelp);
    noteAccessLetter(atext, il_max);
    return il_max;
}

// Unlike the other two kinds, this one registers no access letter for its caption.
long u_toolbar::of_add(const QString& bmpname, const QString& atext, const QString& atips, rt::Menu* amenu,
                       const QString& ahelp)
{
    us_rect r;
    of_getnewrect(r);
    auto* m = appendItem<n_toolbar_menu>();
    m->of_init(this, r, bmpname, atext, atips, amenu, ahelp);
    return il_max;
}

namespace {
// What a key bound to an item does: the item's event, as a click gives it,
// while the item is still there, shown and enabled.
auto pressItem(n_toolbar_object* item)
{
    // QPointer turns null when Qt deletes the item, so a key binding that outlives its button
    // meets a null pointer, not a dangling one.
    return [button = QPointer<n_toolbar_object>(item)]() -> bool {
        n_toolbar_object* it = button.data();
        if (!rt::IsValid(it) || !it->of_getvisible() || !it->ib_enabled)
            return false;
        it->of_postevent();
        return true;
    };
}
} // namespace

void u_toolbar::noteAccessLetter(const QString& text, long index)
{
    rt::Window* w = parentWindow();
    // Only the first '&' counts: "Open(&O)" binds O, while a trailing '&' or a doubled "&&" binds
    // nothing.
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (!w || amp < 0 || amp + 1 >= text.size() || !text.at(amp + 1).isLetterOrNumber())
        return;
    w->setAccessKey(text.at(amp + 1), pressItem(item(index)));
}

long u_toolbar::of_setkey(long btnnum, QKeyCombination keys)
{
    rt::Window* w = parentWindow();
    auto* b = qobject_cast<n_toolbar_button*>(item(of_getindex(btnnum)));
    if (!w || !b)
        return -1;
    // The button's own key replaces the one it had; the keys its window
    // gives its command by itself stay named.
    if (const auto old = m_ownKeys.constFind(btnnum); old != m_ownKeys.cend()) {
        // The old key is emptied before the new one is bound. In the other order, giving a button
        // the same key again would wipe the fresh binding.
        w->setCommandKey(*old, {});
        m_keys[btnnum].removeAll(*old);
    }
    w->setCommandKey(keys, pressItem(b));
    m_ownKeys.insert(btnnum, keys);
    return of_namekey(btnnum, keys);
}

long u_toolbar::of_namekey(long btnnum, QKeyCombination keys)
{
    auto* b = qobject_cast<n_toolbar_button*>(item(of_getindex(btnnum)));
    if (!b)
        return -1;
    // The tip tells every key of the button, in the order they were given
    // ("新增 (Ctrl+N, Ins)"); the caption stays as it is.
    if (!m_keyTips.contains(btnnum))
        m_keyTips.insert(btnnum, b->is_tips.isNull() ? b->is_text.trimmed() : b->is_tips);
    QList<QKeyCombination>& named = m_keys[btnnum];
    if (!named.contains(keys))
        named << keys;
    QStringList spelled;
    for (const QKeyCombination& k : std::as_const(named))
        spelled << QKeySequence(k).toString();
    b->of_resettext(QString(), QString(),
                    m_keyTips.value(btnnum) + QStringLiteral(" (") + spelled.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return 1;
}

// True only for keys given through of_setkey; a key that was merely named by of_namekey does not
// count.
bool u_toolbar::of_haskey(long btnnum) const { return m_ownKeys.contains(btnnum); }

QKeyCombination u_toolbar::of_getkey(long btnnum) const
{
    // value() leaves the map unchanged for an unknown button, where operator[] would insert an
    // empty list. The first key named is the answer.
    const QList<QKeyCombination> keys = m_keys.value(btnnum);
    return keys.isEmpty() ? QKeyCombination() : keys.front();
}

namespace {
const QString& noPicture()
{
    static const QString empty(QLatin1String(""));
    return empty;
}
} // namespace

long u_toolbar::of_add(long bmpindex, const QString& atext, const QString& aevent, const QString& aparm,
                       const QString& atips, rt::Menu* amenu, const QString& ahelp)
{
    const long k = of_add(noPicture(), atext, aevent, aparm, atips, amenu, ahelp);
    // of_add returned a list position, but of_setimagelist wants a button number. Its result is
    // not used, so k is returned even when the cell is refused.
    if (k >= 1)
        of_setimagelist(of_getbuttonindex(k), bmpindex);
    return k;
}

long u_toolbar::of_add(long bmpindex, const QString& atext, const QString& aevent, const QString& aparm,
                       const QString& atips, const QString& ahelp)
{
    const long k = of_add(noPicture(), atext, aevent, aparm, atips, ahelp);
    if (k >= 1)
        of_setimagelist(of_getbuttonindex(k), bmpindex);
    return k;
}

long u_toolbar::of_add(long bmpindex, const QString& atext, const QString& atips, rt::Menu* amenu,
                       const QString& ahelp)
{
    const long k = of_add(noPicture(), atext, atips, amenu, ahelp);
    if (k >= 1)
        of_setimagelist(of_getbuttonindex(k), bmpindex);
    return k;
}

bool u_toolbar::of_getrect(long index, us_rect& r)
{
    // The index is a button number. When there is no such button r stays untouched.
    const long i = of_getindex(index);
    if (i == 0)
        return false;
    item(i)->of_getrect(r);
    return true;
}

} // namespace base
