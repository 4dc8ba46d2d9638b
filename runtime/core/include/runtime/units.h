#pragma once
// Layout units of windows, controls and data-window objects, and their
// conversion to pixels (horizontal and vertical apart), at 96 dots per inch.
namespace rt {

enum class Axis { X, Y };

int unitsToPixels(int units, Axis axis);
int pixelsToUnits(int pixels, Axis axis);
double unitsToPixelsF(double units, Axis axis);

} // namespace rt
