// Writes the document model as a .docx package: the WordprocessingML parts
// through an XML writer, zipped with libzip. Floating shapes are written as
// VML shapes positioned on their page; tables are plain bordered tables.
#include <algorithm>
#include "base/word/word_automation.h"

#include "base/export/file_services.h"
#include "runtime/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <zip.h>

#include <map>

namespace base::word {

namespace {

// The writer calls take these full names, and document() binds them to the prefixes w, r, v and o.
// Readers compare them as exact text, so a changed character makes the elements unknown. R also
// serves as the stem of the relationship types, as in R + "/image".
const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString R = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString V = QStringLiteral("urn:schemas-microsoft-com:vml");
const QString O = QStringLiteral("urn:schemas-microsoft-com:office:office");
const QString PKG = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

// Characters XML 1.0 cannot carry are dropped; tabs and line breaks are
// handled by the caller.
QString xmlSafe(const QString& s) { return rt::xmlCharacters(s); }

// The model keeps red in the lowest byte while the document wants red first, so 255 becomes
// "FF0000" and 0xFF0000 becomes "0000FF". Bits above the third byte are masked off.
QString hexColour(long c)
{
    const long v = c & 0xFFFFFF;
    const int r = static_cast<int>(v & 0xFF), g = static_cast<int>((v >> 8) & 0xFF),
              b = static_cast<int>((v >> 16) & 0xFF);
    // Each channel is padded to two digits; without the padding a value of 10 would be a lone "A"
    // and the colour would be too short.
    return QStringLiteral("%1%2%3").arg(r, 2, 16, QLatin1Char('0')).arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

QString pt(double v) { return QString::number(v, 'f', 2) + QStringLiteral("pt"); }
// A twip is a twentieth of a point. The cast cuts towards zero, so half a unit is added in the
// direction of the sign first: 72.03 points give 1440.6 and then 1441, and -1.33 gives -27.
int twips(double points) { return static_cast<int>(points * 20.0 + (points >= 0 ? 0.5 : -0.5)); }

// Text as runs: line breaks become <w:br/>, tabs <w:tab/>.
void writeText(QXmlStreamWriter& x, const QString& text, const Font* font)
{
    // The whole text becomes one run with one set of properties. A null font leaves the properties
    // out, and the reader's default formatting applies; table cells are written that way.
    x.writeStartElement(W, QStringLiteral("r"));
    if (font) {
        x.writeStartElement(W, QStringLiteral("rPr"));
        if (!font->name.isEmpty()) {
            // Attributes written after writeEmptyElement belong to that element until the next
            // element starts, so each writeAttribute here must follow its element directly. The
            // same pattern is used throughout the writer.
            x.writeEmptyElement(W, QStringLiteral("rFonts"));
            const QString n = xmlSafe(font->name);
            // The same name is set for Latin, East Asian and complex scripts; with one missing, a
            // mixed text could fall back to another font for part of its characters.
            x.writeAttribute(W, QStringLiteral("ascii"), n);
            x.writeAttribute(W, QStringLiteral("hAnsi"), n);
            x.writeAttribute(W, QStringLiteral("eastAsia"), n);
            x.writeAttribute(W, QStringLiteral("cs"), n);
        }
        if (font->bold)
            x.writeEmptyElement(W, QStringLiteral("b"));
        if (font->italic)
            x.writeEmptyElement(W, QStringLiteral("i"));
        if (font->underline) {
            x.writeEmptyElement(W, QStringLiteral("u"));
            x.writeAttribute(W, QStringLiteral("val"), QStringLiteral("single"));
        }
        x.writeEmptyElement(W, QStringLiteral("color"));
        x.writeAttribute(W, QStringLiteral("val"), hexColour(font->color));
        // A width of 100 percent is the default and is left out. Other values are held within 1 to
        // 600.
        if (font->widthPercent != 100) {
            x.writeEmptyElement(W, QStringLiteral("w"));
            x.writeAttribute(W, QStringLiteral("val"), QString::number(std::clamp(font->widthPercent, 1, 600)));
        }
        // Sizes are given in half points: 10.5 becomes 21, and 10.3 gives 20.6, which also rounds
        // to 21. The lower bound of 2 means one point, so a size of 0 still yields a valid
        // element.
        const int half = std::max(2, static_cast<int>(font->size * 2 + 0.5));
        x.writeEmptyElement(W, QStringLiteral("sz"));
        x.writeAttribute(W, QStringLiteral("val"), QString::number(half));
        x.writeEmptyElement(W, QStringLiteral("szCs"));
        x.writeAttribute(W, QStringLiteral("val"), QString::number(half));
        x.writeEndElement();
    }
    QString clean = xmlSafe(text);
    // The pair must be replaced before the lone carriage return, or one Windows line end would
    // turn into two breaks. The Unicode line and paragraph separators join the same path.
    clean.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clean.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    clean.replace(QChar(0x2028), QLatin1Char('\n'));
    clean.replace(QChar(0x2029), QLatin1Char('\n'));
    QString chunk;
    // Writes the characters gathered so far as one text element and empties the buffer. An empty
    // buffer writes nothing, so "\nA" gives a break and one text element, with no empty one in
    // front.
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        x.writeStartElement(W, QStringLiteral("t"));
        // Without this attribute, spaces at the start or end of the text could be dropped on
        // reading, and columns lined up with spaces would shift.
        x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        x.writeCharacters(chunk);
        x.writeEndElement();
        chunk.clear();
    };
    for (const QChar c : clean) {
        if (c == QLatin1Char('\n')) {
            flush();
            x.writeEmptyElement(W, QStringLiteral("br"));
        } else if (c == QLatin1Char('\t')) {
            flush();
            x.writeEmptyElement(W, QStringLiteral("tab"));
        } else {
            chunk += c;
        }
    }
    // The loop flushes at breaks and tabs, so the text after the last of them is still waiting
    // here.
    flush();
    x.writeEndElement(); // r
}

QString alignmentName(int a)
{
    switch (a) {
    case wdAlignParagraphCenter: return QStringLiteral("center");
    case wdAlignParagraphRight: return QStringLiteral("right");
    // 3 is justified text, which the format calls "both". An unknown number falls back to left.
    case 3: return QStringLiteral("both");
    default: return QStringLiteral("left");
    }
}

QString positionStyle(double l, double t, double w, double h, int z)
{
    // Positions are measured from the corner of the page, so the page margins do not move a shape.
    // Negative sizes are written as 0. The z-index decides which of two overlapping shapes lies on
    // top.
    return QStringLiteral("position:absolute;margin-left:%1;margin-top:%2;width:%3;height:%4;z-index:%5;"
                          "mso-position-horizontal-relative:page;mso-position-vertical-relative:page")
        .arg(pt(l), pt(t), pt(std::max(0.0, w)), pt(std::max(0.0, h)))
        .arg(z);
}

void writeStroke(QXmlStreamWriter& x, const Shape& s)
{
    // VML draws an outline unless told otherwise, so the "f" has to be written. Colour and weight
    // are given even for a hidden line, where they have no effect.
    x.writeAttribute(QStringLiteral("stroked"), s.lineVisible ? QStringLiteral("t") : QStringLiteral("f"));
    x.writeAttribute(QStringLiteral("strokecolor"), QLatin1Char('#') + hexColour(s.lineColor));
    x.writeAttribute(QStringLiteral("strokeweight"), pt(s.lineWeight));
}

void writeDash(QXmlStreamWriter& x, const Shape& s)
{
    // The dash needs a child element, and starting a child closes the parent's start tag. Call
    // this after the last attribute of the parent, as the shape code does after writeStroke.
    if (s.dashStyle == msoLineDash && s.lineVisible) {
        x.writeEmptyElement(V, QStringLiteral("stroke"));
        x.writeAttribute(QStringLiteral("dashstyle"), QStringLiteral("dash"));
    }
}

// Holds the state of one pass over a document. It keeps a reference, so the document must outlive
// it, and collectPictures has to fill pictureIds before document() or relationships() runs. z
// keeps counting across pages, so a shape written later lies above an earlier one.
struct Writer {
    const Document& doc;
    std::map<int, QString> pictureIds; // shape index -> relationship id
    int z = 1;

    void shape(QXmlStreamWriter& x, int index, const Shape& s)
    {
        x.writeStartElement(W, QStringLiteral("r"));
        x.writeStartElement(W, QStringLiteral("pict"));
        // Built from the position in the shape list plus one, so ids stay unique within the
        // document: index 0 becomes kivu_shape_1.
        const QString id = QStringLiteral("kivu_shape_%1").arg(index + 1);
        switch (s.kind) {
        case Shape::Kind::TextBox: {
            x.writeStartElement(V, QStringLiteral("rect"));
            x.writeAttribute(QStringLiteral("id"), id);
            // z++ hands out the current level and moves on, so it must run once per shape. Without
            // word wrap the extra style keeps the text from breaking at the box edge.
            x.writeAttribute(QStringLiteral("style"),
                             positionStyle(s.left, s.top, s.width, s.height, z++) +
                                 (s.wordWrap ? QString() : QStringLiteral(";mso-wrap-style:none")));
            x.writeAttribute(QStringLiteral("filled"), s.fillVisible ? QStringLiteral("t") : QStringLiteral("f"));
            x.writeAttribute(QStringLiteral("fillcolor"), QLatin1Char('#') + hexColour(s.fillColor));
            writeStroke(x, s);
            writeDash(x, s);
            x.writeStartElement(V, QStringLiteral("textbox"));
            // The order is left, top, right, bottom, which differs from the top-first order used
            // in CSS.
            x.writeAttribute(QStringLiteral("inset"), QStringLiteral("%1,%2,%3,%4")
                                                         .arg(pt(s.marginLeft), pt(s.marginTop), pt(s.marginRight),
                                                              pt(s.marginBottom)));
            x.writeStartElement(W, QStringLiteral("txbxContent"));
            x.writeStartElement(W, QStringLiteral("p"));
            x.writeStartElement(W, QStringLiteral("pPr"));
            // No room is added where Chinese meets Latin letters or figures:
            // a plate such as 鄂A12345挂 takes the width it was measured at.
            x.writeEmptyElement(W, QStringLiteral("autoSpaceDE"));
            x.writeAttribute(W, QStringLiteral("val"), QStringLiteral("0"));
            x.writeEmptyElement(W, QStringLiteral("autoSpaceDN"));
            x.writeAttribute(W, QStringLiteral("val"), QStringLiteral("0"));
            // Zero spacing before and after keeps a default paragraph gap from pushing the text
            // down in its box.
            x.writeEmptyElement(W, QStringLiteral("spacing"));
            x.writeAttribute(W, QStringLiteral("before"), QStringLiteral("0"));
            x.writeAttribute(W, QStringLiteral("after"), QStringLiteral("0"));
            // The element just written is still open for attributes, so the exact line height is
            // added to it here. 12 points become 240 twips. Without a positive exact spacing both
            // attributes are left out and the reader's line height applies.
            if (s.paragraph.lineSpacingRule == wdLineSpaceExactly && s.paragraph.lineSpacing > 0) {
                x.writeAttribute(W, QStringLiteral("line"), QString::number(twips(s.paragraph.lineSpacing)));
                x.writeAttribute(W, QStringLiteral("lineRule"), QStringLiteral("exact"));
            }
            x.writeEmptyElement(W, QStringLiteral("jc"));
            x.writeAttribute(W, QStringLiteral("val"), alignmentName(s.paragraph.alignment));
            x.writeEndElement(); // pPr
            // An empty box keeps its paragraph, because the text box content must hold at least
            // one block; only the run is left out.
            if (!s.text.isEmpty())
                writeText(x, s.text, &s.font);
            x.writeEndElement(); // p
            x.writeEndElement(); // txbxContent
            x.writeEndElement(); // textbox
            x.writeEndElement(); // rect
            break;
        }
        case Shape::Kind::Line: {
            x.writeStartElement(V, QStringLiteral("line"));
            x.writeAttribute(QStringLiteral("id"), id);
            x.writeAttribute(QStringLiteral("style"),
                             QStringLiteral("position:absolute;z-index:%1;mso-position-horizontal-relative:page;"
                                            "mso-position-vertical-relative:page")
                                 .arg(z++));
            // width and height carry the end point, as addLine stored them, so they go out as
            // coordinates and the style has no size. A line from (10, 20) to (110, 20) writes from
            // "10.00pt,20.00pt" to "110.00pt,20.00pt".
            x.writeAttribute(QStringLiteral("from"), pt(s.left) + QLatin1Char(',') + pt(s.top));
            x.writeAttribute(QStringLiteral("to"), pt(s.width) + QLatin1Char(',') + pt(s.height));
            writeStroke(x, s);
            writeDash(x, s);
            x.writeEndElement();
            break;
        }
        case Shape::Kind::AutoShape: {
            // Types other than the oval and the rounded rectangle are drawn as a plain rectangle.
            const QString tag = s.autoShapeType == msoShapeOval             ? QStringLiteral("oval")
                                : s.autoShapeType == msoShapeRoundedRectangle ? QStringLiteral("roundrect")
                                                                              : QStringLiteral("rect");
            x.writeStartElement(V, tag);
            x.writeAttribute(QStringLiteral("id"), id);
            x.writeAttribute(QStringLiteral("style"), positionStyle(s.left, s.top, s.width, s.height, z++));
            x.writeAttribute(QStringLiteral("filled"), s.fillVisible ? QStringLiteral("t") : QStringLiteral("f"));
            x.writeAttribute(QStringLiteral("fillcolor"), QLatin1Char('#') + hexColour(s.fillColor));
            writeStroke(x, s);
            writeDash(x, s);
            x.writeEndElement();
            break;
        }
        case Shape::Kind::Picture: {
            x.writeStartElement(V, QStringLiteral("shape"));
            x.writeAttribute(QStringLiteral("id"), id);
            x.writeAttribute(QStringLiteral("style"), positionStyle(s.left, s.top, s.width, s.height, z++));
            x.writeAttribute(QStringLiteral("stroked"), QStringLiteral("f"));
            x.writeEmptyElement(V, QStringLiteral("imagedata"));
            // The picture is referred to by relationship id, and relationships() maps that id to
            // the media file. The subscript would insert an empty id for an unknown index, so the
            // shape must have been seen by collectPictures first.
            x.writeAttribute(R, QStringLiteral("id"), pictureIds[index]);
            x.writeAttribute(O, QStringLiteral("title"), QString());
            x.writeEndElement();
            break;
        }
        }
        x.writeEndElement(); // pict
        x.writeEndElement(); // r
    }

    void table(QXmlStreamWriter& x, const Table& t)
    {
        // The space between the margins, in points, is shared equally. A page 595 points wide with
        // margins of 72 leaves 451 points or 9020 twips, so 4 columns get 2255 each. The floors of
        // 36 points and 200 twips keep columns from shrinking to nothing, so a table with very
        // many columns may run wider than the page.
        const double usable = doc.pageSetup.pageWidth - doc.pageSetup.leftMargin - doc.pageSetup.rightMargin;
        const int colWidth = std::max(200, twips(std::max(usable, 36.0)) / std::max(1, t.columns));
        x.writeStartElement(W, QStringLiteral("tbl"));
        x.writeStartElement(W, QStringLiteral("tblPr"));
        x.writeEmptyElement(W, QStringLiteral("tblW"));
        // Taken from the column width and not from the usable width, so the total agrees with the
        // grid below even after the division has dropped a remainder.
        x.writeAttribute(W, QStringLiteral("w"), QString::number(colWidth * t.columns));
        x.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
        x.writeStartElement(W, QStringLiteral("tblBorders"));
        // Outer edges and inner lines get the same border. Its size is counted in eighths of a
        // point, so 4 is half a point.
        for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
            x.writeEmptyElement(W, QString::fromLatin1(side));
            x.writeAttribute(W, QStringLiteral("val"), QStringLiteral("single"));
            x.writeAttribute(W, QStringLiteral("sz"), QStringLiteral("4"));
            x.writeAttribute(W, QStringLiteral("space"), QStringLiteral("0"));
            x.writeAttribute(W, QStringLiteral("color"), QStringLiteral("000000"));
        }
        x.writeEndElement(); // tblBorders
        x.writeEndElement(); // tblPr
        x.writeStartElement(W, QStringLiteral("tblGrid"));
        // The grid lists one entry per column and must agree with the number of cells written in
        // each row below.
        for (int c = 0; c < t.columns; ++c) {
            x.writeEmptyElement(W, QStringLiteral("gridCol"));
            x.writeAttribute(W, QStringLiteral("w"), QString::number(colWidth));
        }
        x.writeEndElement();
        // Table::cell counts rows and columns from 1, hence these bounds, unlike the grid loop
        // above.
        for (int r = 1; r <= t.rows; ++r) {
            x.writeStartElement(W, QStringLiteral("tr"));
            for (int c = 1; c <= t.columns; ++c) {
                x.writeStartElement(W, QStringLiteral("tc"));
                x.writeStartElement(W, QStringLiteral("tcPr"));
                x.writeEmptyElement(W, QStringLiteral("tcW"));
                x.writeAttribute(W, QStringLiteral("w"), QString::number(colWidth));
                x.writeAttribute(W, QStringLiteral("type"), QStringLiteral("dxa"));
                x.writeEndElement();
                // A cell must contain a paragraph even when it has no text, or word processors
                // reject the document; so the paragraph is written first and the run only if there
                // is something to say.
                x.writeStartElement(W, QStringLiteral("p"));
                if (!t.cell(r, c).isEmpty())
                    writeText(x, t.cell(r, c), nullptr);
                x.writeEndElement(); // p
                x.writeEndElement(); // tc
            }
            x.writeEndElement(); // tr
        }
        x.writeEndElement(); // tbl
    }

    QByteArray document()
    {
        QByteArray out;
        QXmlStreamWriter x(&out);
        // Indentation would add whitespace between the elements, so the output stays on one line.
        x.setAutoFormatting(false);
        x.writeStartDocument(QStringLiteral("1.0"), true);
        // Declared before the first element, the prefixes end up on the root and hold for the
        // whole document. Otherwise the writer would invent prefixes where a namespace first
        // appears.
        x.writeNamespace(W, QStringLiteral("w"));
        x.writeNamespace(R, QStringLiteral("r"));
        x.writeNamespace(V, QStringLiteral("v"));
        x.writeNamespace(O, QStringLiteral("o"));
        x.writeStartElement(W, QStringLiteral("document"));
        // The background element has to come before the body.
        if (doc.background.visible) {
            x.writeEmptyElement(W, QStringLiteral("background"));
            x.writeAttribute(W, QStringLiteral("color"), hexColour(doc.background.color));
        }
        x.writeStartElement(W, QStringLiteral("body"));
        const auto& shapes = doc.shapes();
        // Each page gets one paragraph that carries its shapes. From the second page on it opens
        // with a page break, written ahead of the shapes so that they follow it. A page without
        // shapes or tables still gets its paragraph, and with it its break.
        for (int page = 1; page <= doc.pageCount(); ++page) {
            x.writeStartElement(W, QStringLiteral("p"));
            if (page > 1) {
                x.writeStartElement(W, QStringLiteral("r"));
                x.writeEmptyElement(W, QStringLiteral("br"));
                x.writeAttribute(W, QStringLiteral("type"), QStringLiteral("page"));
                x.writeEndElement();
            }
            // The list is searched once per page and its order is kept, so shapes on one page
            // stack in the order they were added. The index passed on is the one in the full list,
            // which the picture ids are built on.
            for (size_t i = 0; i < shapes.size(); ++i)
                if (shapes[i].page == page)
                    shape(x, static_cast<int>(i), shapes[i]);
            x.writeEndElement(); // p
            // A table cannot stand inside a paragraph, so the tables of a page follow once its
            // paragraph is closed.
            for (const Table& t : doc.tables())
                if (t.page == page) {
                    table(x, t);
                    // The empty paragraph separates two tables in a row, which a word processor
                    // would otherwise join into one.
                    x.writeEmptyElement(W, QStringLiteral("p"));
                }
        }
        const PageSetup& ps = doc.pageSetup;
        // The section properties must be the last child of the body. There is one section, so
        // paper size and margins hold for the whole document.
        x.writeStartElement(W, QStringLiteral("sectPr"));
        x.writeEmptyElement(W, QStringLiteral("pgSz"));
        x.writeAttribute(W, QStringLiteral("w"), QString::number(twips(ps.pageWidth)));
        x.writeAttribute(W, QStringLiteral("h"), QString::number(twips(ps.pageHeight)));
        x.writeEmptyElement(W, QStringLiteral("pgMar"));
        x.writeAttribute(W, QStringLiteral("top"), QString::number(twips(ps.topMargin)));
        x.writeAttribute(W, QStringLiteral("right"), QString::number(twips(ps.rightMargin)));
        x.writeAttribute(W, QStringLiteral("bottom"), QString::number(twips(ps.bottomMargin)));
        x.writeAttribute(W, QStringLiteral("left"), QString::number(twips(ps.leftMargin)));
        // Header, footer and gutter are required attributes of the margins and are set to zero.
        x.writeAttribute(W, QStringLiteral("header"), QStringLiteral("0"));
        x.writeAttribute(W, QStringLiteral("footer"), QStringLiteral("0"));
        x.writeAttribute(W, QStringLiteral("gutter"), QStringLiteral("0"));
        x.writeEndElement(); // sectPr
        x.writeEndElement(); // body
        x.writeEndElement(); // document
        x.writeEndDocument();
        return out;
    }

    QByteArray relationships()
    {
        QByteArray out;
        QXmlStreamWriter x(&out);
        x.writeStartDocument(QStringLiteral("1.0"), true);
        x.writeDefaultNamespace(PKG);
        x.writeStartElement(PKG, QStringLiteral("Relationships"));
        // The id must equal the one used in the image element, and the target must equal the part
        // name in saveAs, given here relative to the word folder. Numbers follow the shape list
        // and may skip: a picture that is the second shape becomes media/image2, even if it is the
        // first picture. Without pictures the list is simply empty.
        for (const auto& [index, id] : pictureIds) {
            const Shape& s = doc.shapes()[static_cast<size_t>(index)];
            x.writeEmptyElement(PKG, QStringLiteral("Relationship"));
            x.writeAttribute(QStringLiteral("Id"), id);
            x.writeAttribute(QStringLiteral("Type"), R + QStringLiteral("/image"));
            x.writeAttribute(QStringLiteral("Target"),
                             QStringLiteral("media/image%1.%2").arg(index + 1).arg(s.pictureSuffix));
        }
        x.writeEndElement();
        x.writeEndDocument();
        return out;
    }
};

QByteArray contentTypes()
{
    const QString ns = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeDefaultNamespace(ns);
    x.writeStartElement(ns, QStringLiteral("Types"));
    // A part's type is found by its extension, so each suffix that addPicture lets through must be
    // listed. A picture with an unlisted extension would make the package invalid.
    const std::pair<const char*, const char*> defaults[] = {
        {"rels", "application/vnd.openxmlformats-package.relationships+xml"},
        {"xml", "application/xml"},
        {"png", "image/png"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"bmp", "image/bmp"},
        {"wmf", "image/x-wmf"},
        {"emf", "image/x-emf"}};
    for (const auto& [ext, type] : defaults) {
        x.writeEmptyElement(ns, QStringLiteral("Default"));
        x.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(ext));
        x.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(type));
    }
    // The default for xml is generic, so the main document part needs its own entry to be
    // recognised as a word processing document.
    x.writeEmptyElement(ns, QStringLiteral("Override"));
    x.writeAttribute(QStringLiteral("PartName"), QStringLiteral("/word/document.xml"));
    x.writeAttribute(QStringLiteral("ContentType"),
                     QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"));
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

QByteArray packageRelationships()
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeDefaultNamespace(PKG);
    x.writeStartElement(PKG, QStringLiteral("Relationships"));
    // The entry point of the package: a reader follows this relationship from the root to find the
    // main document part.
    x.writeEmptyElement(PKG, QStringLiteral("Relationship"));
    x.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId1"));
    x.writeAttribute(QStringLiteral("Type"), R + QStringLiteral("/officeDocument"));
    x.writeAttribute(QStringLiteral("Target"), QStringLiteral("word/document.xml"));
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

void collectPictures(Writer& w)
{
    const auto& shapes = w.doc.shapes();
    for (size_t i = 0; i < shapes.size(); ++i)
        if (shapes[i].kind == Shape::Kind::Picture)
            w.pictureIds[static_cast<int>(i)] = QStringLiteral("rIdImage%1").arg(i + 1);
}

} // namespace

QByteArray Document::documentXml() const
{
    // Gives the same XML that saveAs puts into the package, without touching a file. A new Writer
    // is used for each call, so the stacking count starts at 1 again.
    Writer w{*this, {}};
    collectPictures(w);
    return w.document();
}

bool Document::saveAs(const QString& path, QString* error) const
{
    // The error pointer may be null; the result is false either way.
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    Writer w{*this, {}};
    collectPictures(w);
    // The archive refers to these bytes without copying them and reads them when it is closed, so
    // the list must stay alive and unchanged until writeReplacing has returned.
    std::vector<std::pair<QString, QByteArray>> parts;
    parts.emplace_back(QStringLiteral("[Content_Types].xml"), contentTypes());
    parts.emplace_back(QStringLiteral("_rels/.rels"), packageRelationships());
    parts.emplace_back(QStringLiteral("word/document.xml"), w.document());
    parts.emplace_back(QStringLiteral("word/_rels/document.xml.rels"), w.relationships());
    for (const auto& [index, id] : w.pictureIds) {
        const Shape& s = m_shapes[static_cast<size_t>(index)];
        parts.emplace_back(QStringLiteral("word/media/image%1.%2").arg(index + 1).arg(s.pictureSuffix), s.picture);
    }

    // Written beside the target and moved over it only when complete; a
    // failure is said in the clerk's words (the system's text to the log).
    QString why;
    const bool ok = writeReplacing(path, [&parts](const QString& scratch, QString& err) {
        int zerr = 0;
        // Truncating starts an empty archive even if the scratch file already has content, so no
        // old parts can survive in the package.
        zip_t* z = zip_open(QFile::encodeName(scratch).constData(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
        if (!z) {
            // There is no archive to ask when opening fails, so the message is made from the bare
            // code. The error object owns the text, which is therefore copied before
            // zip_error_fini.
            zip_error_t ze;
            zip_error_init_with_code(&ze, zerr);
            err = QString::fromUtf8(zip_error_strerror(&ze));
            zip_error_fini(&ze);
            return false;
        }
        for (const auto& [name, bytes] : parts) {
            // The final 0 tells libzip not to free the buffer, since the byte array in parts owns
            // it.
            zip_source_t* src = zip_source_buffer(z, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
            // A successful add hands the source over to the archive, which frees it later. After a
            // failed add it still belongs to this code and is released here, but only if it was
            // created at all.
            if (!src || zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
                if (src)
                    zip_source_free(src);
                // The text belongs to the archive, so it is copied before zip_discard destroys it.
                // Discarding drops the pending changes instead of writing them.
                err = QString::fromUtf8(zip_strerror(z));
                zip_discard(z);
                return false;
            }
        }
        // Adding only queues the parts; the compression and writing happen here, so a full disk
        // shows up at this call. When closing fails the archive stays open and has to be
        // discarded.
        if (zip_close(z) != 0) {
            // libzip keeps the system's error of the failed write.
            const zip_error_t* ze = zip_get_error(z);
            err = QString::fromUtf8(zip_strerror(z));
            if (const int sys = zip_error_code_system(ze); sys > 0 && zip_error_system_type(ze) == ZIP_ET_SYS)
                errno = sys;
            zip_discard(z);
            return false;
        }
        return true;
    }, why);
    // writeReplacing fills why when it fails, and fail passes it on to the caller. On success the
    // caller's error text is left as it was.
    return ok || fail(why);
}

} // namespace base::word
