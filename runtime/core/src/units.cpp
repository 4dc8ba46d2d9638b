#include "runtime/units.h"

#include <cmath>

namespace rt {
// A layout unit is a fraction of the system font's average character cell:
// 32 units make 7 pixels across and 4 units make one pixel down.
namespace {
constexpr double kUnitsPerPixelX = 32.0 / 7.0;
constexpr double kUnitsPerPixelY = 4.0;
double perPixel(Axis a) { return a == Axis::X ? kUnitsPerPixelX : kUnitsPerPixelY; }
}

double unitsToPixelsF(double units, Axis axis) { return units / perPixel(axis); }
int unitsToPixels(int units, Axis axis) { return int(std::lround(units / perPixel(axis))); }
int pixelsToUnits(int pixels, Axis axis) { return int(std::lround(pixels * perPixel(axis))); }
} // namespace rt
