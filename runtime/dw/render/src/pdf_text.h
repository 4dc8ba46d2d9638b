#pragma once
// The text layer of the PDF files the renderer writes. Qt's PDF engine
// names each glyph of a font after the lowest code point the font maps to
// it, and the CJK faces draw the radicals (U+2E80-U+2FDF) with the glyphs of
// the ideographs they stand for: the page shows 日期 and 车牌 while its text,
// searched or copied, reads ⽇期 and ⻋牌. mendPdfText() names those glyphs
// after the ideograph instead, the one that the drawing font maps to the
// same glyph.
#include <QByteArray>
#include <QFont>
#include <QString>

#include <vector>

namespace rt::dw::render {

// Rewrites the ToUnicode maps of a PDF written by Qt's engine (lengths and
// the cross-reference table follow). `fonts`: the fonts the pages were drawn
// with; their Chinese faces tell which ideograph shares a radical's glyph.
// False when nothing needed mending.
bool mendPdfText(QByteArray& pdf, const std::vector<QFont>& fonts);
// The same for a file, replaced only by a complete mended one; false when
// it could not be read or written.
bool mendPdfFile(const QString& path, const std::vector<QFont>& fonts);

// The ideograph drawn with the glyph of radical `radical` in one of `fonts`
// (the compatibility mapping when no face shares it); 0 when none is.
char32_t ideographOfRadical(char32_t radical, const std::vector<QFont>& fonts);

} // namespace rt::dw::render
