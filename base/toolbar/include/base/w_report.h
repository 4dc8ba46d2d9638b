#pragma once
// w_report: the ancestor of query and report sheets.
//
// When it opens it puts the drawn toolbar (ivo_toolbar, a u_toolbar) at its
// top-left corner with six buttons in three groups, each posting its event
// to the sheet with the text parameter "1":
//
//   " 检 索(&Q) "  ue_query   Ctrl+Q     " 过 滤(&T) "  ue_filter  Ctrl+T
//   "条件重置(&R)" ue_reset   Ctrl+R     " 排 序(&S) "  ue_sort    Ctrl+S
//   " 打 印(&P) "  ue_print   Ctrl+P     " 退 出(&X) "  ue_close   Ctrl+X
//
// sizes the toolbar to the query button's height plus 4 pixels and opens
// maximised. A Ctrl key (keyflags exactly 2) triggers the same event at
// once. ue_close is w_master's and closes the sheet; the other five are
// declared here without a script, for the descendant to extend.
//
// Every resize keeps the toolbar as wide as the client area and triggers
// ue_resize (ai_y, newwidth, newheight: layout units), where ai_y is the
// first y below the toolbar (0 while there is no toolbar); the descendant
// lays its controls out from there.
#include "base/toolbar/u_toolbar.h"
#include "base/w_master.h"

namespace base {

class w_report : public w_main {
    Q_OBJECT
public:
    explicit w_report(const QString& className = QStringLiteral("w_report"));

    // The toolbar while the sheet is open (ivo_toolbar as its class).
    u_toolbar* toolbar() const { return qobject_cast<u_toolbar*>(ivo_toolbar.data()); }

private:
    void onOpen();
    void onKey(long key, long keyflags);
    void onResize(long newwidth, long newheight);
};

} // namespace base
