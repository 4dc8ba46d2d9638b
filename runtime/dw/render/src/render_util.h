#pragma once
// Small conversions of the renderer: the definition's units to layout
// pixels, the runtime's colour numbers, fonts, paper sizes.
#include <QColor>
#include <QFont>
#include <QPageSize>
#include <QSizeF>
#include <QString>

namespace rt::dw::render {

// Units of a definition (`datawindow.units`): 0 layout units, 1 pixels,
// 2 thousandths of an inch, 3 thousandths of a centimetre.
double toPxX(double v, int units);
double toPxY(double v, int units);

// A colour number: red + 256 green + 65536 blue, or one of the runtime's
// system colours (window background, window text, button face, application
// workspace) and "transparent" (536870912).
struct Color {
    QColor color;
    bool transparent = false;
    // A system colour of the screen's surfaces (button face, application
    // workspace...): paper shows none of it.
    bool screen = false;
};
Color pbColor(long long value);
inline bool isTransparentColor(long long v) { return (v & 0x20000000LL) != 0 && v > 0xFFFFFF; }

// A font from the object's font.* attributes; `height` is font.height
// (negative: points; positive: the definition's units).
QFont makeFont(const QString& face, int height, int units, int weight, bool italic, bool underline, bool strike);
// The font as texts are written on paper (PDF files, printers). Shaped as
// Latin text, the CJK faces give digits glyphs of their own that the file's
// character map cannot name: the page shows "R2C01" and its text reads
// "R C", so a clerk finds and copies no number from a printed list.
// Unshaped, every glyph is the one its character maps to and the file's
// text holds every character the page shows.
QFont paperFont(const QFont& f);

// The paper of `datawindow.print.paper.size` (0: A4), portrait.
QPageSize paperSize(int code);
// Points to layout pixels.
inline double ptToPx(double pt) { return pt * 96.0 / 72.0; }

// Text of a number attribute ("9", "-9", "400"); `fallback` when not a number.
int intOf(const QString& text, int fallback);
bool yesOf(const QString& text, bool fallback);
// 1 for a yes ("yes", "1", "true"), 0 for a no, -1 for neither.
int yesNoOf(const QString& text);

} // namespace rt::dw::render
