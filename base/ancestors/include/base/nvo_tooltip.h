#pragma once
// Tooltip wrappers: each object owns one tooltip window (base/winapi_tooltip.h)
// for its whole life and registers controls of a window as its tools.
//
//   nvo_tooltip  registers controls, relays their mouse moves, changes tip
//                texts and tool areas, sets the tip font, shows tracking tips.
//                The key "controltips" of section "app_env" in the INI file
//                gvar->initfile turns relaying and the text changes off with
//                "0" (read at every call; a missing key, file or gvar: on).
//   uo_tooltip   registers controls and relays their mouse moves; no switch.
//
// Use: create the object; register each control once and keep the id that
// registration answers (ids start at 1 and grow by one with every
// registration, a failed one included); from each registered control's
// mouse-move event relay the move (the word and long parameters of the
// event being dispatched: key flags, and x + 65536 * y in the control's
// client pixels), except for a tool registered with ttf_subclass, whose
// control the tooltip window watches itself. Tip texts are kept whole
// whatever their length.
#include "base/winapi_tooltip.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace rt {
class Control;
}

namespace base {

// What both wrappers share: the tooltip window and the tool ids.
class tooltip_wrapper : public tooltip_records {
public:
    tooltip_wrapper(const tooltip_wrapper&) = delete;
    tooltip_wrapper& operator=(const tooltip_wrapper&) = delete;

    static constexpr std::int16_t ttf_centertip = 2, ttf_rtlreading = 4;
    static constexpr const char* tooltips_class = "tooltips_class32";
    static constexpr std::uint32_t cw_usedefault = 0x80000000;
    static constexpr std::int32_t wm_user = 0x400, ws_ex_topmost = 8, ttm_addtool = 0x404, ttm_relayevent = 0x407;

    std::int32_t hwndtt = 0;  // the tooltip window; 0 when it could not be made
    std::int32_t toolid = 1;  // the id the next registered tool receives

    // ---- the window-system calls the wrappers make ------------------------------
    static void initcommoncontrols();
    static std::int32_t createwindowexa(std::uint32_t dwexstyle, const QString& classname, std::int32_t windowname,
                                        std::uint32_t dwstyle, std::uint32_t x, std::uint32_t y,
                                        std::uint32_t nwidth, std::uint32_t nheight, std::uint32_t hwndparent,
                                        std::uint32_t hmenu, std::uint32_t hinstance, std::uint32_t lpparam);
    static std::int16_t destroywindow(std::int32_t hwnd);
    static std::int16_t tooltipmsg(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam, toolinfo& ti);
    static std::int16_t relaymsg(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam, msg& m);

protected:
    // Creation: the tooltip window (WS_EX_TOPMOST, TTS_NOPREFIX).
    tooltip_wrapper();
    // End: destroys the tooltip window.
    ~tooltip_wrapper();
    // Registers the whole control with its tip text; the new id, or -1
    // after the message box that says so (errorText).
    std::int16_t registerTool(rt::Control* object, const QString& tiptext, std::int32_t flags,
                              const QString& errorText);
    // Relays the mouse move being dispatched.
    void relay(rt::Control* object);
};

class nvo_tooltip : public tooltip_wrapper {
public:
    nvo_tooltip() = default;

    static constexpr std::int16_t ttf_subclass = 16, ttf_track = 32, ttf_absolute = 128, ttf_transparent = 256;
    static constexpr std::int32_t ttf_di_setitem = 0x8000;
    static constexpr std::int32_t wm_setfont = 0x30, ttm_newtoolrect = 0x406, ttm_updatetiptext = 0x40C,
                                  ttm_trackactivate = 0x411, ttm_trackposition = 0x412;

    // The new tool's id, or -1 (with the message box "Cannot register object
    // in the toolwindow control!").
    std::int16_t addtool(rt::Control* object, const QString& tiptext, std::int32_t flags);
    // Relays the mouse move over object being dispatched (switch).
    void relaymsg(rt::Control* object);
    // Replaces the tip text of a registered tool (switch).
    void settiptext(rt::Control* object, long uid, const QString& tiptext);
    // Replaces the tip text with a zero-terminated text the caller holds,
    // in the system's code page (GBK); no switch.
    void settiptext(rt::Control* object, long uid, const char* tiptext);
    // The tool's area, pixels of the control's client area.
    void updatetiprect(rt::Control* object, long uid, long left, long top, long right, long bottom);
    // The tips' font (a handle of win::tt::fontHandle; 0 the tip's own).
    void setfont(long hfont);
    // Shows (true) or hides (false or null) the tracking tip of a tool
    // registered with ttf_track.
    void settrack(rt::Control* object, std::int16_t uid, std::optional<bool> status);
    // Places the tracking tip (screen pixels).
    void settipposition(std::int16_t x, std::int16_t y);

    // Whether the switch lets tips show.
    static bool tipsOn();

    using tooltip_wrapper::relaymsg;
};

class uo_tooltip : public tooltip_wrapper {
public:
    uo_tooltip() = default;

    // As addtool (the message box text ends in a blank).
    std::int16_t controlregister(rt::Control* controlobject, const QString& tip, std::int16_t flag);
    // As relaymsg, whatever the switch says.
    void showtip(rt::Control* controlobject);
};

} // namespace base
