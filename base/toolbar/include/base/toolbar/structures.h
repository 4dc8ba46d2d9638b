#pragma once
// Records the toolbar passes to its items and to the drawing calls: a
// rectangle and a point in pixels, the description of a bitmap and the
// description of a font, laid out as the window system's RECT, POINT,
// BITMAP and LOGFONTA.
#include <cstdint>

namespace base {

// A rectangle in pixels; left and top lie inside, right and bottom outside.
struct us_rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool operator==(const us_rect&) const = default;
};

struct us_point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const us_point&) const = default;
};

// What GetObject tells of a bitmap; only bmwidth and bmheight are read.
struct us_bitmap {
    std::int32_t bmtype = 0;
    std::int32_t bmwidth = 0;
    std::int32_t bmheight = 0;
    std::int32_t bmwidthbytes = 0;
    std::int32_t bmplanes = 0;
    std::int32_t bmbitspixel = 0;
    std::uint32_t bmbits = 0;
};

// A font as CreateFontIndirect takes it. The face name holds the name's
// bytes in the double-byte code page, zero-terminated.
struct us_font {
    std::int32_t lfheight = 0;
    std::int32_t lfwidth = 0;
    std::int32_t lfescapement = 0;
    std::int32_t lforientation = 0;
    std::int32_t lfweight = 0;
    char lfitalic = 0;
    char lfunderline = 0;
    char lfstrikeout = 0;
    char lfcharset = 0;
    char lfoutprecision = 0;
    char lfclipprecision = 0;
    char lfquality = 0;
    char lfpitchandfamily = 0;
    char lffacename[32] = {};
};

} // namespace base
