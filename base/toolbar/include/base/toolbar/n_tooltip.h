#pragma once
// n_tooltip: one tooltip control with its tools.
//
// A tool is a rectangle of a window (or a whole control) with a text. The
// toolbar adds one per button and relays every mouse move over itself with
// of_show; the tip of the tool under the pointer then shows (QToolTip), and
// hides when the pointer leaves it. Each tool keeps its whole text.
#include "base/toolbar/gdi.h"
#include "base/toolbar/structures.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <map>
#include <utility>

namespace rt { class Control; }

namespace base {

class n_tooltip {
public:
    static constexpr int style_normal = 0;
    static constexpr int style_balloontip = 1;
    static constexpr int ttf_subclass = 16;

    n_tooltip();
    ~n_tooltip();
    n_tooltip(const n_tooltip&) = delete;
    n_tooltip& operator=(const n_tooltip&) = delete;

    // Style of the tip window, read when it is made (at the first tool).
    int tipstyle = style_normal;

    // A tool over r (client pixels of window hwnd); answers its id (2, 3,
    // ...), or 0 for a null or blank text (nothing added).
    long of_add(gdi::Handle hwnd, const us_rect& r, const QString& tips);
    // A tool over the whole control; answers its id (1, 2, ...), or -1.
    int of_addtool(rt::Control* aobject, const QString& tiptext, int flags);
    // Removes the tool; always 0.
    long of_del(gdi::Handle hwnd, long uid);
    void of_setrect(gdi::Handle hwnd, long uid, const us_rect& r);
    // Replaces the tool's text; always true.
    bool of_settext(gdi::Handle hwnd, long uid, const QString& newtips);
    // The tool's text; "" when there is no such tool.
    QString of_gettext(gdi::Handle hwnd, long uid) const;
    // Relays the mouse move being handled (rt::message()'s word and long
    // parameters: key flags and the client position packed x | y << 16);
    // with isshow false, a move to (0, 0).
    void of_show(gdi::Handle hwnd, bool isshow);
    // Relays a mouse move over the control (its own tool).
    void of_relaymsg(rt::Control* aobject);
    // The font of the tip window, as a font handle owned by this object.
    gdi::Handle of_getfont();
    void of_setfont(gdi::Handle hfont);
    // A tip wider than 2000 layout units wraps into lines of equal width.
    void of_setmaxwidth(const QString& tiptext);
    void of_settrack(gdi::Handle hwnd, long uid, bool status);
    void of_setposition(int x, int y);

    // ---- state --------------------------------------------------------------------
    long hwndtt() const { return m_hwndtt; }
    long toolid() const { return m_toolid; }
    int toolCount() const { return int(m_tools.size()); }
    bool hasTool(gdi::Handle hwnd, long uid) const { return m_tools.count({hwnd, uid}) != 0; }
    us_rect toolRect(gdi::Handle hwnd, long uid) const;
    // The text of the tip showing now ("" when none shows).
    QString shownText() const { return m_shown; }
    // Maximum width of a tip, pixels; 0 for none.
    int maxTipWidth() const { return m_maxWidth; }

private:
    struct Tool {
        QRect rect;          // client pixels
        QString text;
        bool whole = false;  // covers its control
        bool tracking = false;
    };
    void ensureWindow();
    void relay(gdi::Handle hwnd, int x, int y);
    void showTip(gdi::Handle hwnd, const Tool* tool, int x, int y);
    QString wrapped(const QString& text) const;

    long m_hwndtt = 0;
    long m_toolid = 1;
    std::map<std::pair<gdi::Handle, long>, Tool> m_tools;
    std::pair<gdi::Handle, long> m_current{0, 0};
    QString m_shown;
    int m_maxWidth = 0;
    QFont m_font;
    gdi::Handle m_fontHandle = 0;
    std::map<rt::Control*, gdi::Handle> m_controlWindows;
    QPoint m_trackPos;
};

} // namespace base
