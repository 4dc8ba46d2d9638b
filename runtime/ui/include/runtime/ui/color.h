#pragma once
// Colour numbers of the runtime: R + 256 * G + 65536 * B, or a system
// colour code (a flag in the high byte, sometimes with a fallback colour in
// the low bytes): 33554432 window text, 67108864 button face, 134217728
// application workspace, 1073741824 window background, 536870912 and
// 268435456 transparent (no colour).
#include <QColor>

namespace rt {

// An invalid QColor stands for transparent.
QColor colorFromLong(long color);
long colorToLong(const QColor& color);

} // namespace rt
