/*
 * Keeps the tooltips of a toolbar and shows them through QToolTip. Tools are stored under a window
 * handle and an id, and are either rectangles inside a window or whole controls. For rectangles,
 * mouse positions are relayed here, matched against the tools, and a tip is shown or hidden when
 * the tool under the pointer changes. Whole controls get the text as their widget's own tooltip.
 * m_current and m_shown record the active tip even when nothing is put on screen.
 */
#include "base/toolbar/n_tooltip.h"

#include "runtime/interaction.h"
#include "runtime/ui/control.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/units.h"

#include <QFontMetrics>
#include <QToolTip>
#include <QWidget>

#include <cmath>

namespace base {

namespace {
// A tip shows only to a person; without one the tip is only recorded.
bool showing(QWidget* w) { return w && w->isVisible() && rt::interactive(); }

// Tip windows are numbered; the number only tells that one exists.
long g_tipWindows = 0;
// Controls get made-up handles counted up from here; the first one registered gets 0x80000001.
constexpr gdi::Handle kControlHandleBase = 0x80000000u;
} // namespace

n_tooltip::n_tooltip() : m_font(QToolTip::font()) {}

n_tooltip::~n_tooltip()
{
    // The tip window goes, and every tool with it.
    if (!m_shown.isEmpty() && rt::interactive())
        QToolTip::hideText();
    // The widgets hold their own copy of the text, so it has to be cleared from each control that
    // is still alive.
    for (auto& [key, tool] : m_tools)
        if (tool.whole)
            for (auto& [control, h] : m_controlWindows)
                if (h == key.first && rt::IsValid(control) && control->widget())
                    control->widget()->setToolTip(QString());
    if (m_fontHandle)
        gdi::DeleteObject(m_fontHandle);
}

void n_tooltip::ensureWindow()
{
    // The number starts at 1, so 0 means no window yet, and relay does nothing until then.
    if (m_hwndtt != 0)
        return;
    m_hwndtt = ++g_tipWindows;
}

long n_tooltip::of_add(gdi::Handle hwnd, const us_rect& r, const QString& tips)
{
    ensureWindow();
    // Blank text registers nothing and returns 0, which the buttons take as "no tip". Real ids
    // from here start at 1.
    if (tips.isNull() || tips.trimmed().isEmpty())
        return 0;
    ++m_toolid;
    const long uid = m_toolid;
    of_setmaxwidth(tips);
    Tool t;
    // us_rect leaves out its right and bottom edges, while QRect includes them. A right edge of 33
    // is stored as 32, and toolRect adds the 1 again.
    t.rect = QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    t.text = tips; // the whole text, however long
    m_tools[{hwnd, uid}] = t;
    return uid;
}

int n_tooltip::of_addtool(rt::Control* aobject, const QString& tiptext, int)
{
    ensureWindow();
    // The id is taken before the count goes up, unlike in of_add, so it can be 0 here, and failure
    // is -1. It may equal an id from of_add; the handle in the key keeps the two apart.
    const long uid = m_toolid;
    ++m_toolid;
    QWidget* w = rt::IsValid(aobject) ? aobject->widget() : nullptr;
    if (!w) {
        rt::MessageBox(QStringLiteral("Error"), QStringLiteral("Cannot register object in the toolwindow control!"),
                       rt::Icon::StopSign);
        return -1;
    }
    of_setmaxwidth(tiptext);
    gdi::Handle& h = m_controlWindows[aobject];
    // The lookup has already inserted the control, so the size counts it, and a control registered
    // again keeps its handle.
    if (h == 0)
        h = kControlHandleBase + gdi::Handle(m_controlWindows.size());
    Tool t;
    t.whole = true;
    t.text = tiptext;
    t.rect = QRect(0, 0, rt::unitsToPixels(aobject->width(), rt::Axis::X),
                   rt::unitsToPixels(aobject->height(), rt::Axis::Y));
    m_tools[{h, uid}] = t;
    // The control shows the tip itself when the pointer rests on it.
    w->setToolTip(wrapped(tiptext));
    return int(uid);
}

long n_tooltip::of_del(gdi::Handle hwnd, long uid)
{
    auto it = m_tools.find({hwnd, uid});
    if (it == m_tools.end())
        return 0;
    // This has to come before the erase, which ends the life of the entry that the iterator points
    // to.
    if (it->second.whole)
        for (auto& [control, h] : m_controlWindows)
            if (h == hwnd && rt::IsValid(control) && control->widget())
                control->widget()->setToolTip(QString());
    // If the deleted tool is the active one, its tip must go too, or relay would compare against a
    // tool that no longer exists.
    if (m_current == std::make_pair(hwnd, uid)) {
        m_current = {0, 0};
        if (!m_shown.isEmpty() && rt::interactive())
            QToolTip::hideText();
        m_shown.clear();
    }
    m_tools.erase(it);
    return 0;
}

void n_tooltip::of_setrect(gdi::Handle hwnd, long uid, const us_rect& r)
{
    auto it = m_tools.find({hwnd, uid});
    if (it != m_tools.end())
        it->second.rect = QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

bool n_tooltip::of_settext(gdi::Handle hwnd, long uid, const QString& newtips)
{
    auto it = m_tools.find({hwnd, uid});
    if (it != m_tools.end()) {
        it->second.text = newtips;
        if (it->second.whole)
            for (auto& [control, h] : m_controlWindows)
                if (h == hwnd && rt::IsValid(control) && control->widget())
                    control->widget()->setToolTip(wrapped(newtips));
        // This updates only the record. A rectangle's tip already on screen keeps its old text
        // until it is shown again.
        if (m_current == std::make_pair(hwnd, uid) && !m_shown.isEmpty())
            m_shown = newtips;
    }
    return true;
}

QString n_tooltip::of_gettext(gdi::Handle hwnd, long uid) const
{
    auto it = m_tools.find({hwnd, uid});
    return it != m_tools.end() ? it->second.text : QString(QLatin1String(""));
}

us_rect n_tooltip::toolRect(gdi::Handle hwnd, long uid) const
{
    auto it = m_tools.find({hwnd, uid});
    if (it == m_tools.end())
        return {};
    const QRect& q = it->second.rect;
    return us_rect{q.left(), q.top(), q.right() + 1, q.bottom() + 1};
}

void n_tooltip::of_show(gdi::Handle hwnd, bool isshow)
{
    if (!isshow) {
        // Hiding works by relaying the point (0, 0), which ends the tip unless a rectangle covers
        // that corner.
        relay(hwnd, 0, 0);
        return;
    }
    const long lparam = rt::message().LongParm;
    // x is in the low 16 bits and y in the high 16. The cast keeps the sign, so 0xFFFF becomes -1
    // and not 65535.
    relay(hwnd, int(std::int16_t(lparam & 0xFFFF)), int(std::int16_t((lparam >> 16) & 0xFFFF)));
}

void n_tooltip::of_relaymsg(rt::Control* aobject)
{
    auto it = m_controlWindows.find(aobject);
    if (it == m_controlWindows.end())
        return;
    const long lparam = rt::message().LongParm;
    relay(it->second, int(std::int16_t(lparam & 0xFFFF)), int(std::int16_t((lparam >> 16) & 0xFFFF)));
}

void n_tooltip::relay(gdi::Handle hwnd, int x, int y)
{
    if (m_hwndtt == 0)
        return;
    const Tool* hit = nullptr;
    std::pair<gdi::Handle, long> key{0, 0};
    // Whole controls are skipped because their widget shows the tip. Where rectangles overlap, the
    // first match wins.
    for (const auto& [k, tool] : m_tools)
        if (k.first == hwnd && !tool.whole && tool.rect.contains(x, y)) {
            hit = &tool;
            key = k;
            break;
        }
    // Moving within the same tool, or where there is none, changes nothing, so the tip does not
    // flicker or follow the pointer.
    if (key == m_current && (hit != nullptr) == !m_shown.isEmpty())
        return;
    m_current = key;
    showTip(hwnd, hit, x, y);
}

void n_tooltip::showTip(gdi::Handle hwnd, const Tool* tool, int x, int y)
{
    gdi::WindowSurface* surface = gdi::windowSurface(hwnd);
    QWidget* w = surface ? surface->surfaceWidget() : nullptr;
    if (!tool) {
        if (!m_shown.isEmpty() && showing(w))
            QToolTip::hideText();
        m_shown.clear();
        return;
    }
    // Recorded before the visibility test, so the state is the same with or without a person at
    // the screen.
    m_shown = tool->text;
    if (showing(w)) {
        // showing(w) is false for a null widget, so surface is valid here. The inset turns client
        // coordinates into widget ones, and 20 pixels put the tip below the pointer. Qt hides the
        // tip when the pointer leaves area.
        const int inset = surface->clientInset();
        const QPoint at = w->mapToGlobal(QPoint(x + inset, y + inset + 20));
        const QRect area = tool->rect.translated(inset, inset);
        QToolTip::showText(at, wrapped(tool->text), w, area);
    }
}

gdi::Handle n_tooltip::of_getfont()
{
    if (m_fontHandle)
        return m_fontHandle;
    us_font lf;
    // A negative height asks for character height, not cell height. A font set in points has no
    // pixel size, so its ascent is used instead.
    lf.lfheight = -std::max(1, m_font.pixelSize() > 0 ? m_font.pixelSize() : QFontMetrics(m_font).ascent());
    lf.lfweight = 400;
    // The handle is made on first use and belongs to this object, so callers must not delete it.
    // It ends with of_setfont or the destructor.
    m_fontHandle = gdi::CreateFontIndirect(lf);
    return m_fontHandle;
}

void n_tooltip::of_setfont(gdi::Handle hfont)
{
    m_font = gdi::fontOf(hfont);
    if (m_fontHandle) {
        gdi::DeleteObject(m_fontHandle);
        m_fontHandle = 0;
    }
}

void n_tooltip::of_setmaxwidth(const QString& tiptext)
{
    const int px = QFontMetrics(m_font).horizontalAdvance(tiptext);
    long w = rt::pixelsToUnits(px, rt::Axis::X);
    // Texts up to 2000 units leave the limit alone. A text of 2500 gives n = 2 and a limit of 1250
    // units; 3900 gives 3 and 1300. The limit is shared by all tools, so the last long text sets
    // it.
    if (w <= 2000)
        return;
    const long n = long(std::floor(double(w) / 1000.0));
    w = w / n;
    m_maxWidth = rt::unitsToPixels(int(w), rt::Axis::X);
}

QString n_tooltip::wrapped(const QString& text) const
{
    if (m_maxWidth <= 0)
        return text;
    const QFontMetrics fm(m_font);
    if (fm.horizontalAdvance(text) <= m_maxWidth)
        return text;
    // Break into lines no wider than the maximum, at any character: the
    // texts are mostly Chinese, without blanks between words.
    QString out, line;
    for (const QChar c : text) {
        // The test for an empty line lets a character wider than the limit stand alone and avoids
        // blank lines.
        if (!line.isEmpty() && fm.horizontalAdvance(line + c) > m_maxWidth) {
            out += line + QLatin1Char('\n');
            line.clear();
        }
        line += c;
    }
    return out + line;
}

void n_tooltip::of_settrack(gdi::Handle hwnd, long uid, bool status)
{
    auto it = m_tools.find({hwnd, uid});
    if (it == m_tools.end())
        return;
    it->second.tracking = status;
    if (status) {
        // A tracked tip becomes the active one without any mouse position, at the point given to
        // of_setposition. A later relay can replace or hide it.
        m_current = {hwnd, uid};
        m_shown = it->second.text;
        gdi::WindowSurface* surface = gdi::windowSurface(hwnd);
        QWidget* w = surface ? surface->surfaceWidget() : nullptr;
        if (showing(w))
            QToolTip::showText(m_trackPos, wrapped(it->second.text), w);
    } else if (m_current == std::make_pair(hwnd, uid)) {
        m_current = {0, 0};
        if (!m_shown.isEmpty() && rt::interactive())
            QToolTip::hideText();
        m_shown.clear();
    }
}

// Only stored: a tip already on screen moves when of_settrack is called again.
void n_tooltip::of_setposition(int x, int y) { m_trackPos = QPoint(x, y); }

} // namespace base
