/*
 * Three XML parts are pulled out of the archive one after another and streamed into a Book. Shared
 * strings and styles are parsed before the cells, because a text cell holds only an index into the
 * strings and the styles are collected by position for the index each cell carries. The Book owns
 * plain copies of everything, so the workbook file is closed again by the time read returns. Its
 * lookups answer with default values for cells that are absent, so a caller that must tell an
 * absent cell from an empty one has to ask has().
 */
#pragma once
// Reads back what a clerk would see in a workbook: the first sheet's cells
// (text or number, with the style each carries), the column widths, and the
// styles (number format, font, borders, alignment), by unzipping the parts.
#include <QFile>
#include <QHash>
#include <QString>
#include <QXmlStreamReader>
#include <vector>
#include <zip.h>

namespace xlsx {

// Opens and closes the archive on each call. An archive that cannot be opened, an absent entry and
// an empty entry all give an empty array.
inline QByteArray zipEntry(const QString& path, const char* name)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    // The stat supplies the uncompressed size, which sizes the buffer before the read.
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, name, 0)) {
            out.resize(qsizetype(st.size));
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

// One cell format with its font and border indexes already resolved, so a test can compare it
// without the lookup tables.
struct Style {
    int numFmtId = 0;
    QString numFmt;        // the format's code (a custom one, or a built-in one by its number)
    QString fontName;
    double fontSize = 0;
    bool border = false;   // a thin line on all four sides
    QString horizontal;    // "center", ...
};

struct Cell {
    bool isText = false;
    QString text;          // the text, or the number as written
    int style = 0;
};

struct Book {
    bool ok = false;
    QHash<QString, Cell> cells;        // "A1" -> cell
    QHash<int, double> widths;         // 1-based column -> width
    std::vector<Style> styles;
    int maxRow = 0;

    // True also for a cell that has a style but no value, since read enters the cell before it
    // meets any value.
    bool has(const QString& ref) const { return cells.contains(ref); }
    QString text(const QString& ref) const { return cells.value(ref).text; }
    bool isText(const QString& ref) const { return cells.value(ref).isText; }
    Style style(const QString& ref) const
    {
        // An absent cell yields a default Cell with style 0, so the answer is the first style of
        // the book; the empty Style comes back only when the index is out of range.
        const int s = cells.value(ref).style;
        return s >= 0 && s < int(styles.size()) ? styles[std::size_t(s)] : Style{};
    }
    // The values of one sheet row from column A to the last one given.
    QStringList row(int r, int columns) const
    {
        // Column letters are counted up from 'A', so columns must not exceed 26. row(3, 2) gives
        // the texts of A3 and B3, with an empty string for an absent cell.
        QStringList out;
        for (int c = 0; c < columns; ++c)
            out << text(QString(QChar('A' + c)) + QString::number(r));
        return out;
    }
};

inline Book read(const QString& path)
{
    Book b;
    const QByteArray sheet = zipEntry(path, "xl/worksheets/sheet1.xml");
    if (sheet.isEmpty())
        return b;
    QStringList shared;
    {
        QXmlStreamReader x(zipEntry(path, "xl/sharedStrings.xml"));
        QString cur;
        while (!x.atEnd()) {
            // One string item may be split into several text runs, which are joined until the item
            // ends. An item without text still adds an empty string, as cells refer to items by
            // position.
            x.readNext();
            if (x.isStartElement() && x.name() == u"t")
                cur += x.readElementText();
            else if (x.isEndElement() && x.name() == u"si") {
                shared << cur;
                cur.clear();
            }
        }
    }
    {
        QXmlStreamReader x(zipEntry(path, "xl/styles.xml"));
        // The built-in formats a writer refers to by number.
        QHash<int, QString> numFmts{{1, QStringLiteral("0")},        {2, QStringLiteral("0.00")},
                                    {3, QStringLiteral("#,##0")},    {4, QStringLiteral("#,##0.00")},
                                    {9, QStringLiteral("0%")},       {10, QStringLiteral("0.00%")},
                                    {20, QStringLiteral("h:mm")},    {21, QStringLiteral("h:mm:ss")},
                                    {49, QStringLiteral("@")}};
        struct Font { QString name; double size = 0; };
        std::vector<Font> fonts;
        std::vector<bool> borders;
        // The group being read. Elements named font, border or xf also occur in other groups of
        // the styles part, and counting those would shift the indexes that cells and formats use.
        QString section;
        bool inBorder = false;
        int thinSides = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const auto n = x.name();
                const auto a = x.attributes();
                if (n == u"numFmt")
                    numFmts[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
                else if (n == u"fonts" || n == u"cellXfs" || n == u"borders" || n == u"cellStyleXfs")
                    section = n.toString();
                else if (n == u"font" && section == u"fonts")
                    fonts.emplace_back();
                else if (n == u"sz" && section == u"fonts" && !fonts.empty())
                    fonts.back().size = a.value(QLatin1String("val")).toDouble();
                else if (n == u"name" && section == u"fonts" && !fonts.empty())
                    fonts.back().name = a.value(QLatin1String("val")).toString();
                else if (n == u"border" && section == u"borders") {
                    inBorder = true;
                    thinSides = 0;
                } else if (inBorder && (n == u"left" || n == u"right" || n == u"top" || n == u"bottom") &&
                           a.value(QLatin1String("style")) == u"thin")
                    ++thinSides;
                else if (n == u"xf" && section == u"cellXfs") {
                    // Number formats, fonts and borders come earlier in the part, so they can be
                    // resolved here. A missing attribute converts to 0 and so selects entry 0; a
                    // format number not in the table leaves numFmt empty.
                    Style s;
                    s.numFmtId = a.value(QLatin1String("numFmtId")).toInt();
                    s.numFmt = numFmts.value(s.numFmtId);
                    const int f = a.value(QLatin1String("fontId")).toInt();
                    if (f >= 0 && f < int(fonts.size())) {
                        s.fontName = fonts[std::size_t(f)].name;
                        s.fontSize = fonts[std::size_t(f)].size;
                    }
                    const int bd = a.value(QLatin1String("borderId")).toInt();
                    s.border = bd >= 0 && bd < int(borders.size()) && borders[std::size_t(bd)];
                    b.styles.push_back(s);
                } else if (n == u"alignment" && section == u"cellXfs" && !b.styles.empty())
                    b.styles.back().horizontal = a.value(QLatin1String("horizontal")).toString();
            } else if (x.isEndElement()) {
                if (x.name() == u"border" && inBorder) {
                    // Added for every border in the group, thin or not, to keep positions equal to
                    // borderId. Three thin sides, or four of another line style, give false.
                    borders.push_back(thinSides == 4);
                    inBorder = false;
                } else if (x.name() == u"fonts" || x.name() == u"cellXfs" || x.name() == u"borders")
                    section.clear();
            }
        }
    }
    QXmlStreamReader x(sheet);
    // Carried from a cell's start element to the value element nested in it, which has neither
    // reference nor type of its own.
    QString ref, type;
    int style = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto a = x.attributes();
        if (x.name() == u"col") {
            // One element can cover a range: min 2 and max 4 set the same width for columns 2, 3
            // and 4.
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                b.widths[c] = a.value(QLatin1String("width")).toDouble();
        } else if (x.name() == u"row") {
            // Counts row elements, so a row without cells raises it too.
            b.maxRow = std::max(b.maxRow, a.value(QLatin1String("r")).toInt());
        } else if (x.name() == u"c") {
            ref = a.value(QLatin1String("r")).toString();
            type = a.value(QLatin1String("t")).toString();
            style = a.value(QLatin1String("s")).toInt();
            Cell c;
            c.style = style;
            b.cells[ref] = c;
        } else if (x.name() == u"v" && !ref.isEmpty()) {
            const QString v = x.readElementText();
            Cell& c = b.cells[ref];
            if (type == u"s") {
                c.isText = true;
                // The value is a 0-based index: 3 means the fourth shared string, and an index
                // past the end gives an empty text.
                c.text = shared.value(v.toInt());
            } else if (type == u"str") {
                c.isText = true;
                c.text = v;
            } else {
                // Whatever is not a string type lands here with its raw text, so isText stays
                // false for booleans as well as numbers.
                c.text = v;
            }
        } else if (x.name() == u"t" && !ref.isEmpty() && type == u"inlineStr") {
            Cell& c = b.cells[ref];
            c.isText = true;
            // Appended rather than assigned, because an inline string can also consist of several
            // runs.
            c.text += x.readElementText();
        }
    }
    // Reflects the sheet's XML alone; without a styles part the book can still be ok, with styles
    // left empty.
    b.ok = !x.hasError();
    return b;
}

} // namespace xlsx
