/*
 * Sets up the common frame of the goods windows: size, toolbar, the events their toolbar and code
 * can trigger, and closing on Esc. A resize service lives from the open event to the close event,
 * and the resize handler counts in it only while it exists.
 */
#include "goods/w_public_window_new.h"

#include "base/close_on_esc.h"

namespace goods {

w_public_window_new::w_public_window_new(const QString& className) : rt::Window(className)
{
    Move(823, 364);
    Resize(2642, 1568);
    setTitle(QStringLiteral("Untitled"));
    setBackColor(67108864);
    setCenter(true);
    dw_button = new base::qor_vo_toolbar(this, QStringLiteral("dw_button"));
    dw_button->Move(0, 8);
    dw_button->of_setbkbmp(QStringLiteral("reskivupic\\toolbar.bmp"));
    for (const char* ev : {"ue_audit", "ue_delete", "ue_exit", "ue_first", "ue_help", "ue_insert", "ue_last",
                           "ue_modi", "ue_next", "ue_print", "ue_printview", "ue_prior", "ue_save", "ue_cancel",
                           "ue_open", "ue_find", "ue_other", "ue_retrieve", "ue_close", "ue_sum", "ue_copy"})
        declare(QString::fromLatin1(ev));
    // Esc closes the document as its close box does, asking about unsaved
    // input through the window's closequery.
    base::f_close_on_esc(*this);
    on(QStringLiteral("open"), [this] {
        of_setresize(true);
        if (inv_resize)
            inv_resize->min = QSize(1200, 1200);
    });
    on(QStringLiteral("resize"), [this] {
        if (inv_resize)
            ++inv_resize->resizes;
    });
    on(QStringLiteral("close"), [this] { of_setresize(false); });
}

// Creates or drops the resize service: 1 means it changed, 0 that it was already in the wanted
// state, -1 that no switch was given. A repeated true keeps the existing service, so its original
// size and resize count are not reset.
int w_public_window_new::of_setresize(std::optional<bool> ab_switch)
{
    if (!ab_switch)
        return -1;
    if (*ab_switch) {
        if (inv_resize)
            return 0;
        inv_resize = std::make_unique<ResizeService>();
        inv_resize->orig = QSize(WorkSpaceWidth(), WorkSpaceHeight());
        return 1;
    }
    if (!inv_resize)
        return 0;
    inv_resize.reset();
    return 1;
}

} // namespace goods
