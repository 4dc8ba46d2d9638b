/*
 * Reports the screen size, preferring the size set in the testing state when both its sides are
 * positive.
 */
#include "runtime/ui/environment.h"

#include "internal.h"

#include <QGuiApplication>
#include <QScreen>

namespace rt {

namespace detail {
QRect screenRect()
{
    const TestingState& t = testingState();
    if (t.screenW > 0 && t.screenH > 0)
        return QRect(0, 0, t.screenW, t.screenH);
    // Without an application object there is no screen to ask; the empty rectangle makes
    // GetEnvironment return -1.
    if (!qGuiApp)
        return {};
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect();
}

QRect availableScreenRect()
{
    const TestingState& t = testingState();
    if (t.screenW > 0 && t.screenH > 0)
        return QRect(0, 0, t.screenW, t.screenH);
    if (!qGuiApp)
        return {};
    QScreen* s = QGuiApplication::primaryScreen();
    // Unlike geometry(), this leaves out space the desktop reserves, such as a task bar.
    return s ? s->availableGeometry() : QRect();
}
} // namespace detail

int GetEnvironment(Environment& env)
{
    const QRect r = detail::screenRect();
    // On failure env is left untouched.
    if (r.isEmpty())
        return -1;
    env.ScreenWidth = r.width();
    env.ScreenHeight = r.height();
    return 1;
}

} // namespace rt
