// The report sheet ancestor: its toolbar, Ctrl keys and layout event.
#include "base/w_report.h"

#include "base/toolbar/structures.h"

#include "runtime/ui/keys.h"
#include "runtime/units.h"
#include "runtime/ui/hourglass.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace base {

namespace {

// The key is the capital letter's code, compared directly with the key event's argument.
struct Command {
    int key;
    const char* event;
};

// Ctrl with the accelerator letter of each toolbar button.
constexpr Command kCommands[] = {
    {'Q', "ue_query"}, {'R', "ue_reset"}, {'T', "ue_filter"},
    {'S', "ue_sort"},  {'P', "ue_print"}, {'X', "ue_close"},
};

} // namespace

// Declares the sheet's own events, then connects the handlers. The key handler returns 1; for
// resize, arguments 1 and 2 are the new width and height.
w_report::w_report(const QString& className) : w_main(className)
{
    Resize(3127, 2088);
    for (const char* e : {"ue_filter", "ue_print", "ue_query", "ue_reset", "ue_resize", "ue_sort"})
        declare(QString::fromLatin1(e));
    on(QStringLiteral("open"), [this] { onOpen(); });
    on(QStringLiteral("key"), [this](rt::Event& e) -> long {
        onKey(e.argLong(0), e.argLong(1));
        return 1;
    });
    on(QStringLiteral("resize"), [this](rt::Event& e) { onResize(e.argLong(1), e.argLong(2)); });
}

// Builds the toolbar. Each button is given a picture, a caption, the event to send with its
// parameter "1", and its help texts.
void w_report::onOpen()
{
    rt::Hourglass busy;
    auto* tb = new u_toolbar(this);
    OpenUserObject(tb);
    ivo_toolbar = tb;
    // Makes of_postevent deliver to this sheet; without it the toolbar would post the events to
    // itself.
    tb->igo_event = this;
    tb->of_add();
    tb->of_add(QStringLiteral("bitmaps\\top-find.bmp"), QStringLiteral(" 检 索(&Q) "), QStringLiteral("ue_query"),
               QStringLiteral("1"), QStringLiteral("检索数据"), QStringLiteral("检索数据"));
    tb->of_add(QStringLiteral("bitmaps\\diag.bmp"), QStringLiteral("条件重置(&R)"), QStringLiteral("ue_reset"),
               QStringLiteral("1"), QStringLiteral("条件重置"), QStringLiteral("条件重置"));
    tb->of_add();
    tb->of_add(QStringLiteral("bitmaps\\top-cancel.gif"), QStringLiteral(" 过 滤(&T) "), QStringLiteral("ue_filter"),
               QStringLiteral("1"), QStringLiteral("过滤"), QStringLiteral("过滤"));
    tb->of_add(QStringLiteral("bitmaps\\save.bmp"), QStringLiteral(" 排 序(&S) "), QStringLiteral("ue_sort"),
               QStringLiteral("1"), QStringLiteral("排序"), QStringLiteral("排序"));
    tb->of_add();
    tb->of_add(QStringLiteral("bitmaps\\top-print.bmp"), QStringLiteral(" 打 印(&P) "), QStringLiteral("ue_print"),
               QStringLiteral("1"), QStringLiteral("打印"), QStringLiteral("打印"));
    tb->of_add(QStringLiteral("bitmaps\\top-exit.gif"), QStringLiteral(" 退 出(&X) "), QStringLiteral("ue_close"),
               QStringLiteral("1"), QStringLiteral("退出"), QStringLiteral("退出"));
    // Done once the items exist: the toolbar becomes as high as item 1 plus 4 pixels, so 22 gives
    // 26, converted to units.
    us_rect r;
    tb->of_getrect(1, r);
    tb->Resize(tb->width(), rt::pixelsToUnits(r.bottom - r.top + 4, rt::Axis::Y));
    tb->of_refresh();
    // Maximizing comes last, so that the resize it brings finds ivo_toolbar set and its height
    // settled.
    setWindowState(rt::WindowState::Maximized);
}

void w_report::onKey(long key, long keyflags)
{
    // An exact comparison: Ctrl together with Shift is not taken.
    if (keyflags != rt::KeyFlagCtrl)
        return;
    for (const Command& c : kCommands)
        if (key == c.key) {
            TriggerEvent(QString::fromLatin1(c.event));
            return;
        }
}

// Stretches the toolbar across the sheet and passes its lower edge on as the first argument of
// ue_resize, so that a handler can place its content below. A toolbar at y 0 with height 120 gives
// 120; without a toolbar it is 0.
void w_report::onResize(long newwidth, long newheight)
{
    long li_y = 0;
    if (u_toolbar* tb = toolbar(); tb && rt::IsValid(tb)) {
        tb->setWidth(int(newwidth));
        li_y = tb->y() + tb->height();
        tb->setBringToTop(true);
    }
    TriggerEvent(QStringLiteral("ue_resize"), rt::Args{li_y, newwidth, newheight});
}

} // namespace base
