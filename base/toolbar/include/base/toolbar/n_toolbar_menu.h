#pragma once
// n_toolbar_menu: a toolbar item that acts as an entry of a menu bar: its
// picture and caption with a small down arrow; a press opens its menu just
// below it. It posts no event of its own.
#include "base/toolbar/n_toolbar_button.h"

namespace base {

class n_toolbar_menu : public n_toolbar_button {
    Q_OBJECT
public:
    n_toolbar_menu();

    QPointer<rt::Menu> im_dropdown;

    using n_toolbar_button::of_init;
    long of_init(u_toolbar* aparent, const us_rect& r, const QString& bmpname, const QString& atext,
                 const QString& atips, rt::Menu* apopmenu, const QString& mhelp);

    long of_calcsize() override;
    long of_lbuttondown(long xpos, long ypos) override;
    long of_paint(gdi::Handle dc) override;
    long of_postevent() override { return 0; }
};

} // namespace base
