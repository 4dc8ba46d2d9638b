/*
 * Converts long colour values to QColor and back, with red in the low byte; flagged values take
 * their colour from the application palette.
 */
#include "runtime/ui/color.h"

#include <QApplication>
#include <QPalette>

namespace rt {

QColor colorFromLong(long color)
{
    if (color < 0)
        return {};
    if (color < 0x01000000)
        return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    const QPalette pal = QApplication::palette();
    switch (color & 0x7F000000) {
    case 0x02000000: return pal.color(QPalette::WindowText);
    case 0x04000000: return pal.color(QPalette::Button);
    case 0x08000000: return pal.color(QPalette::Dark);
    case 0x40000000: return pal.color(QPalette::Base);
    case 0x10000000:
    case 0x20000000: return {};
    default: break;
    }
    return pal.color(QPalette::Window);
}

long colorToLong(const QColor& c)
{
    // 536870912 is 0x20000000, which colorFromLong turns back into an invalid QColor, so having no
    // colour survives the round trip.
    if (!c.isValid())
        return 536870912;
    return long(c.red()) + 256L * c.green() + 65536L * c.blue();
}

} // namespace rt
