#pragma once
// n_toolbar_btnmenu: a push button with a drop-down strip, 13 pixels wide,
// at its right. The button part posts the button's event; a press on the
// strip pops the drop-down menu under the button instead.
#include "base/toolbar/n_toolbar_button.h"

namespace base {

class n_toolbar_btnmenu : public n_toolbar_button {
    Q_OBJECT
public:
    n_toolbar_btnmenu();

    QPointer<rt::Menu> im_dropdown;
    // 0: the strip follows the button's look; -1: the strip is pressed.
    long il_menubarstatus = 0;

    using n_toolbar_button::of_init;
    long of_init(u_toolbar* aparent, const us_rect& r, const QString& bmpname, const QString& atext,
                 const QString& aevent, const QString& aparm, const QString& atips, rt::Menu* amenu,
                 const QString& mhelp);

    long of_getrect(us_rect& r) override;
    long of_lbuttondown(long xpos, long ypos) override;
    long of_lbuttonup(long xpos, long ypos) override;
    bool of_mousein(long xpos, long ypos) override;
    long of_paint(gdi::Handle dc) override;
    long of_drawmenubar(gdi::Handle dc);
};

} // namespace base
