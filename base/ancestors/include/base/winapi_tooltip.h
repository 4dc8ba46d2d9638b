#pragma once
// The tooltip window ("tooltips_class32") of the window-system layer
// (base/winapi.h) and the TTM_ messages it answers.
//
// A tooltip window is a hidden top-level tip that knows tools: areas of
// other windows (a window handle, an id, a rectangle in that window's client
// pixels) with their tip texts, kept whole whatever their length. Mouse moves
// over a tool, relayed to it (TTM_RELAYEVENT) or, for a tool registered with
// TTF_SUBCLASS, watched by the tooltip window itself, show the tool's tip
// below the pointer after a short delay (at once when a tip is showing
// already); leaving the tool or pressing a mouse button hides it. A tool
// registered with TTF_TRACK shows its tip only while tracking is on
// (TTM_TRACKACTIVATE), at the position last given (TTM_TRACKPOSITION: screen
// pixels, exactly there with TTF_ABSOLUTE, else just below it).
#include "base/winapi.h"

#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <vector>

namespace base {

// The records that travel with the tooltip window's messages.
struct tooltip_records {
    // RECT, pixels.
    struct rect {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
    };
    // POINT, pixels.
    struct point {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };
    // TOOLINFO (first form); the tip text travels as text.
    struct toolinfo {
        std::int32_t cbsize = 0;
        std::int32_t uflags = 0;
        std::int32_t hwnd = 0;
        std::int32_t uid = 0;
        tooltip_records::rect rect;
        std::int32_t hinstance = 0;
        QString lpsztext;
    };
    // MSG.
    struct msg {
        std::int32_t hwnd = 0;
        std::int32_t message = 0;
        std::int32_t wparam = 0;
        std::int32_t lparam = 0;
        std::int32_t time = 0;
        point pt;
    };
};

namespace win {

constexpr std::uint32_t WS_EX_TOPMOST = 0x8, TTS_NOPREFIX = 0x2;
constexpr std::uint32_t TTF_IDISHWND = 0x1, TTF_CENTERTIP = 0x2, TTF_RTLREADING = 0x4, TTF_SUBCLASS = 0x10,
                        TTF_TRACK = 0x20, TTF_ABSOLUTE = 0x80, TTF_TRANSPARENT = 0x100,
                        TTF_DI_SETITEM = 0x8000;
constexpr std::uint32_t WM_SETFONT = 0x30, WM_MOUSEMOVE = 0x200, WM_LBUTTONDOWN = 0x201,
                        WM_RBUTTONDOWN = 0x204, WM_MBUTTONDOWN = 0x207, WM_USER = 0x400;
constexpr std::uint32_t TTM_ADDTOOLA = 0x404, TTM_NEWTOOLRECTA = 0x406, TTM_RELAYEVENT = 0x407,
                        TTM_UPDATETIPTEXTA = 0x40C, TTM_TRACKACTIVATE = 0x411, TTM_TRACKPOSITION = 0x412;
constexpr std::uint32_t CW_USEDEFAULT = 0x80000000;

class TooltipWindow : public QLabel {
    Q_OBJECT
public:
    explicit TooltipWindow(std::uint32_t style);
    ~TooltipWindow() override;

    struct Tool {
        HWND hwnd = 0;
        std::int32_t uid = 0;
        std::uint32_t flags = 0;
        QRect rect;              // client pixels of hwnd
        QString text;
        QPointer<QWidget> widget;
    };
    const std::vector<Tool>& tools() const { return m_tools; }
    const Tool* tool(HWND hwnd, std::int32_t uid) const;

    // ---- the messages ----------------------------------------------------------
    bool addTool(const tooltip_records::toolinfo& ti);
    void relayEvent(const tooltip_records::msg& m);
    void updateTipText(const tooltip_records::toolinfo& ti);
    void newToolRect(const tooltip_records::toolinfo& ti);
    void setTipFont(std::int32_t hfont, bool redraw);
    void trackActivate(bool on, const tooltip_records::toolinfo& ti);
    void trackPosition(std::int32_t x, std::int32_t y);

    // ---- what shows ------------------------------------------------------------
    // The tool whose tip shows (or is about to), or null.
    const Tool* currentTool() const;
    bool tipShown() const { return isVisible(); }
    // A tip waits for the pointer to rest; this shows it now, as the delay
    // running out would.
    bool tipPending() const { return m_delay.isActive(); }
    void showPendingTip();
    bool tracking() const { return m_tracking; }
    QPoint trackPoint() const { return m_trackPos; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Tool* findTool(HWND hwnd, std::int32_t uid);
    void pointerAt(HWND hwnd, QPoint pt);
    void showTip();
    void hideTip();
    void placeTrackingTip();

    std::uint32_t m_style;
    std::vector<Tool> m_tools;
    int m_current = -1;          // index into m_tools
    QPoint m_pointer;            // where the pointer rests, in the tool's window
    QTimer m_delay, m_autoPop;
    bool m_tracking = false;
    QPoint m_trackPos;
};

namespace tt {

TooltipWindow* tooltipOf(HWND hwnd);
bool isTooltipClass(const QString& className);
// Creates a tooltip window (class "tooltips_class32", case ignored); the
// position and size are the system's (CW_USEDEFAULT or anything else: a tip
// sizes itself to its text). Its handle.
HWND create(std::uint32_t exStyle, std::uint32_t style);
bool destroy(HWND hwnd);

// A font for WM_SETFONT; 0 stands for the tip's own font.
std::int32_t fontHandle(const QFont& font);

// The TTM_ messages with a tool record, with a message record, and with
// numbers (WM_SETFONT, TTM_TRACKPOSITION). 0 for a handle that names no
// tooltip window; TTM_ADDTOOLA answers 1 when the tool was registered.
std::int32_t send(HWND hwnd, std::uint32_t msg, std::int32_t wparam, tooltip_records::toolinfo* lparam);
std::int32_t send(HWND hwnd, std::uint32_t msg, std::int32_t wparam, tooltip_records::msg* lparam);
std::int32_t send(HWND hwnd, std::uint32_t msg, std::int32_t wparam, std::int32_t lparam);

} // namespace tt
} // namespace win
} // namespace base
