// The tooltip wrappers.
#include "base/nvo_tooltip.h"

#include "base/globals.h"
#include "base/n_global.h"

#include "runtime/gbk.h"
#include "runtime/profile.h"
#include "runtime/ui/control.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/units.h"

namespace base {

namespace {
// A fixed value rather than sizeof(toolinfo), whose QString member gives the C++ record a
// different size.
constexpr std::int32_t kToolInfoSize = 40;
}

// ---- the window-system calls ---------------------------------------------------

void tooltip_wrapper::initcommoncontrols()
{
    // The tooltip class needs no registration here.
}

// Just the class name and the two styles count here; position, size, parent and the rest are
// dropped. Any other class answers 0, a handle that names no tooltip window.
std::int32_t tooltip_wrapper::createwindowexa(std::uint32_t dwexstyle, const QString& classname,
                                              std::int32_t windowname, std::uint32_t dwstyle, std::uint32_t x,
                                              std::uint32_t y, std::uint32_t nwidth, std::uint32_t nheight,
                                              std::uint32_t hwndparent, std::uint32_t hmenu,
                                              std::uint32_t hinstance, std::uint32_t lpparam)
{
    if (!win::tt::isTooltipClass(classname))
        return 0;
    return win::tt::create(dwexstyle, dwstyle);
}

std::int16_t tooltip_wrapper::destroywindow(std::int32_t hwnd) { return win::tt::destroy(hwnd) ? 1 : 0; }

std::int16_t tooltip_wrapper::tooltipmsg(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam, toolinfo& ti)
{
    // The pointer type picks the send overload for tool records. The answer is cut to 16 bits,
    // which keeps the 1 that TTM_ADDTOOLA gives on success.
    return std::int16_t(win::tt::send(hwnd, std::uint32_t(umsg), wparam, &ti));
}

std::int16_t tooltip_wrapper::relaymsg(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam, msg& m)
{
    return std::int16_t(win::tt::send(hwnd, std::uint32_t(umsg), wparam, &m));
}

// ---- the shared part ----------------------------------------------------------------

tooltip_wrapper::tooltip_wrapper()
{
    initcommoncontrols();
    // Each wrapper owns one tooltip window from here until its destructor, and its tools are
    // registered with that window.
    hwndtt = createwindowexa(std::uint32_t(ws_ex_topmost), QString::fromLatin1(tooltips_class), 0,
                             win::TTS_NOPREFIX, cw_usedefault, cw_usedefault, cw_usedefault, cw_usedefault, 0, 0,
                             0, 0);
}

tooltip_wrapper::~tooltip_wrapper() { destroywindow(hwndtt); }

// Registers the control's whole area as a tool under the next toolid and answers that id, which
// the caller keeps for later calls such as settiptext and settrack. On failure it shows errorText
// and answers -1. The id is used up either way: if 5 fails, the next tool gets 6.
std::int16_t tooltip_wrapper::registerTool(rt::Control* object, const QString& tiptext, std::int32_t flags,
                                           const QString& errorText)
{
    toolinfo ti;
    ti.cbsize = kToolInfoSize;
    // Drops the sign bits of a flag that came through a 16-bit parameter: TTF_DI_SETITEM (0x8000)
    // arrives as -32768, or 0xFFFF8000, and becomes 0x8000 again.
    ti.uflags = std::int32_t(std::uint16_t(flags));
    ti.hwnd = win::handleOf(object);
    ti.hinstance = 0;
    ti.uid = toolid;
    ++toolid;
    // The tooltip window keeps its own copy of the whole text.
    ti.lpsztext = tiptext;
    // Left and top stay 0, since the rectangle is in the control's own client pixels. Width and
    // height are in units and need converting; a null control leaves the rectangle empty.
    if (object) {
        ti.rect.right = rt::unitsToPixels(object->width(), rt::Axis::X);
        ti.rect.bottom = rt::unitsToPixels(object->height(), rt::Axis::Y);
    }
    if (tooltipmsg(hwndtt, ttm_addtool, 0, ti) != 0)
        return std::int16_t(ti.uid);
    rt::MessageBox(QStringLiteral("Error"), errorText, rt::Icon::StopSign, rt::Buttons::OK);
    return -1;
}

// The parameters come from the message rt::message() holds at this moment, so call it from the
// mouse event itself, before another message replaces them. The record goes out as WM_MOUSEMOVE,
// with time and pt left 0.
void tooltip_wrapper::relay(rt::Control* object)
{
    msg m;
    m.hwnd = win::handleOf(object);
    m.message = std::int32_t(win::WM_MOUSEMOVE);
    m.wparam = std::int32_t(rt::message().WordParm);
    m.lparam = std::int32_t(rt::message().LongParm);
    relaymsg(hwndtt, ttm_relayevent, 0, m);
}

// ---- nvo_tooltip ------------------------------------------------------------------

bool nvo_tooltip::tipsOn()
{
    // Without the global object there is no INI file to read: tips stay on.
    if (!gvar)
        return true;
    // Just the exact text "0" turns tips off; a missing entry takes the default "1".
    return rt::ProfileString(gvar->initfile, QStringLiteral("app_env"), QStringLiteral("controltips"),
                             QStringLiteral("1")) != QLatin1String("0");
}

std::int16_t nvo_tooltip::addtool(rt::Control* object, const QString& tiptext, std::int32_t flags)
{
    // Registration does not look at the controltips setting, so the id is valid even while tips
    // are off.
    return registerTool(object, tiptext, flags, QStringLiteral("Cannot register object in the toolwindow control!"));
}

void nvo_tooltip::relaymsg(rt::Control* object)
{
    if (!tipsOn())
        return;
    relay(object);
}

void nvo_tooltip::settiptext(rt::Control* object, long uid, const QString& tiptext)
{
    if (!tipsOn())
        return;
    toolinfo ti;
    ti.cbsize = kToolInfoSize;
    ti.hwnd = win::handleOf(object);
    // The window handle and the id together name the tool, so object must be the control the id
    // was registered for.
    ti.uid = std::int32_t(uid);
    ti.lpsztext = tiptext;
    tooltipmsg(hwndtt, ttm_updatetiptext, 0, ti);
}

// A plain string literal binds to this overload, not to the QString one, so its bytes have to be
// GBK. A null pointer gives a null text.
void nvo_tooltip::settiptext(rt::Control* object, long uid, const char* tiptext)
{
    toolinfo ti;
    ti.cbsize = kToolInfoSize;
    ti.hwnd = win::handleOf(object);
    ti.uid = std::int32_t(uid);
    ti.lpsztext = tiptext ? rt::fromGbk(QByteArray(tiptext)) : QString();
    tooltipmsg(hwndtt, ttm_updatetiptext, 0, ti);
}

// The bounds are client pixels of the control and go out unconverted, unlike the unit sizes in
// registerTool.
void nvo_tooltip::updatetiprect(rt::Control* object, long uid, long left, long top, long right, long bottom)
{
    toolinfo ti;
    ti.cbsize = kToolInfoSize;
    ti.hwnd = win::handleOf(object);
    ti.uid = std::int32_t(uid);
    ti.rect.left = std::int32_t(left);
    ti.rect.top = std::int32_t(top);
    ti.rect.right = std::int32_t(right);
    ti.rect.bottom = std::int32_t(bottom);
    tooltipmsg(hwndtt, ttm_newtoolrect, 0, ti);
}

// hfont is a handle from win::tt::fontHandle, or 0 for the tip's own font; the final 1 asks for a
// redraw.
void nvo_tooltip::setfont(long hfont) { win::tt::send(hwndtt, std::uint32_t(wm_setfont), std::int32_t(hfont), 1); }

// Meant for a tool registered with TTF_TRACK, whose tip appears at the point settipposition gave.
// A null status turns tracking off.
void nvo_tooltip::settrack(rt::Control* object, std::int16_t uid, std::optional<bool> status)
{
    toolinfo ti;
    ti.cbsize = kToolInfoSize;
    ti.hwnd = win::handleOf(object);
    ti.uid = uid;
    tooltipmsg(hwndtt, ttm_trackactivate, status.value_or(false) ? 1 : 0, ti);
}

void nvo_tooltip::settipposition(std::int16_t x, std::int16_t y)
{
    // x goes in the low 16 bits and y in the high 16: x 100 and y 50 give 50 * 65536 + 100 =
    // 3276900. The casts to 16 bits unsigned keep a negative x from spilling into y: x -1 and y 2
    // give 0x0002FFFF.
    const std::int32_t lparam = std::int32_t((std::uint32_t(std::uint16_t(y)) << 16) | std::uint16_t(x));
    win::tt::send(hwndtt, std::uint32_t(ttm_trackposition), 0, lparam);
}

// ---- uo_tooltip --------------------------------------------------------------------

std::int16_t uo_tooltip::controlregister(rt::Control* controlobject, const QString& tip, std::int16_t flag)
{
    return registerTool(controlobject, tip, flag, QStringLiteral("Cannot register object in the toolwindow control! "));
}

void uo_tooltip::showtip(rt::Control* controlobject) { relay(controlobject); }

} // namespace base
