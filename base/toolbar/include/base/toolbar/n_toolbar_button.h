#pragma once
// n_toolbar_button: the push button of the toolbar.
//
// A button shows its picture and, by the toolbar's text mode, its caption
// below (1) or beside (2) it, or none (0). It looks flat when idle, raised
// while the pointer is over it, sunken while pressed or checked, greyed
// when disabled; a press and a release over it post its event with its
// parameter text to the toolbar's event target, or the clicked event of
// the menu item it mirrors.
//
// Texts are strings that may be null (no value): a null caption, tip or
// event name means the button has none.
#include "base/toolbar/n_picapi.h"
#include "base/toolbar/n_toolbar_object.h"

#include <QPointer>
#include <QString>

namespace rt { class Menu; }

namespace base {

class n_toolbar_button : public n_toolbar_object {
    Q_OBJECT
public:
    explicit n_toolbar_button(const QString& className = QStringLiteral("n_toolbar_button"));
    ~n_toolbar_button() override;

    QString is_text;
    QString is_tips;
    QString is_event;
    QString is_parm = QString(QLatin1String(""));
    QString is_mhelp = QString(QLatin1String(""));
    long il_tipsid = 0;
    gdi::Handle il_bmp = 0;
    gdi::Handle il_mask = 0;
    std::uint32_t il_w = 0;
    std::uint32_t il_h = 0;
    // 0 idle, 1 pointer over it, -1 pressed, -2 pressed with the pointer away.
    long il_status = 0;
    QPointer<rt::Menu> im_item;
    n_picapi invo_api;

    using n_toolbar_object::of_init;
    long of_init(u_toolbar* aparent, const us_rect& r, const QString& bmpname, const QString& atext,
                 const QString& aevent, const QString& aparm, const QString& atips, const QString& mhelp);
    // Loads the picture and builds its mask; 0, or -1 without a picture.
    long of_setbmp(const QString& bmpname);
    long of_free();
    // Each non-null argument replaces its text; the tool is made again.
    int of_resettext(const QString& atext, const QString& mhelp, const QString& atips);

    long of_calcsize() override;
    long of_getorder() override;
    bool of_isline() override { return false; }
    long of_lbuttondown(long xpos, long ypos) override;
    long of_lbuttonup(long xpos, long ypos) override;
    long of_mouseenter(long xpos, long ypos) override;
    long of_mouseleave(long xpos, long ypos) override;
    long of_move(long xpos, long ypos) override;
    long of_postevent() override;
    void of_setchecked(bool ischecked) override;
    void of_setenabled(bool isenabled) override;
    long of_setmenuitem(rt::Menu* amenuitem) override;
    int of_setmicrohelp(rt::Window* aw_window) override;
    long of_setrect(const us_rect& r) override;
    void of_setvisible(bool ab_visible) override { ib_visible = ab_visible; }

    // ---- painting ------------------------------------------------------------------
    long of_paint(gdi::Handle dc) override;
    long of_copybmp(gdi::Handle bmp, long ax, long ay, long aw, long ah) override;
    // The picture at (lx, ly): transparent where its top-left colour was;
    // embossed grey when disabled. -1 without a picture.
    virtual long of_drawbmp(gdi::Handle dc, long lx, long ly);
    // The caption in r (unchanged on return); etched when disabled.
    virtual long of_drawtext(gdi::Handle dc, us_rect& r, std::uint32_t mode);
    virtual long of_makemask();

protected:
    // Keeps the tool over the reported rectangle.
    void moveTool();
};

} // namespace base
