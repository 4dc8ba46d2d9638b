#pragma once
// What a data window puts on paper, read back from the PDF file as a clerk
// reads it: pdftotext for the text of each page and the place of each word,
// pdftoppm for what the page shows. The record printed holds the longest
// value of every column; the check tells
// - a figure the page shows shorter than it is (its text not on the page
//   whole, and not marked as not fitting),
// - a line of a text that is not on the page,
// - a field whose label stands on another sheet than its value, and a
//   field the layout shows that no sheet prints,
// - a word in the file's text that the page does not show (no ink where
//   the word stands), or that stands beside the page,
// - the screen's surface colours on the page (the grey of the windows).
#include "../../base/export/tests/office_reader.h"

#include "base/register/docno.h"
#include "cut_texts.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/definition.h"
#include "runtime/dw/objectfont.h"
#include "runtime/dw/render.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

namespace papercheck {

// A word of a page's text and where it stands (points from the top left).
using Word = officetest::PdfWord;
using PdfPage = officetest::PdfWordPage;

// The words of every page (pdftotext -bbox).
inline std::vector<PdfPage> readPdf(const QString& pdf) { return officetest::pdfWordPages(pdf); }

// The longest value a column holds: a text as many characters long as the
// column keeps, starting with a mark of its own ("Z07" for column 7) and,
// when long enough, in two lines, a short one and the rest (starting
// "Y07"); a figure of
// eight places before the point and as many after it as the column keeps.
struct Sample {
    std::map<int, QString> tags;       // column -> the mark its text starts with
    std::map<int, QString> secondLine; // column -> the mark of its second line
    std::map<int, QString> figures;    // column -> the figure stored ("99999999.99")
};

inline QString tagOf(int column) { return QStringLiteral("Z%1").arg(column, 2, 10, QLatin1Char('0')); }
inline QString lineTagOf(int column) { return QStringLiteral("Y%1").arg(column, 2, 10, QLatin1Char('0')); }

inline rt::Value longestValue(const rt::dw::ColumnDef& c, QString* tag, QString* second)
{
    using rt::Type;
    const QString type = c.typeText.toLower();
    if (type.startsWith(QLatin1String("datetime")) || type.startsWith(QLatin1String("timestamp")))
        return rt::Value(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)));
    if (type.startsWith(QLatin1String("date")))
        return rt::Value(QDate(2026, 12, 28));
    if (type.startsWith(QLatin1String("time")))
        return rt::Value(QTime(23, 58, 58));
    if (!c.values.empty())
        return rt::Value(c.values.front().data);   // a code: the first the list offers
    if (type.startsWith(QLatin1String("decimal")) || type == QLatin1String("number") || type == QLatin1String("real") ||
        type == QLatin1String("double")) {
        const int places = c.scale >= 0 ? c.scale : (type == QLatin1String("number") ? 2 : 0);
        QString digits(8, QLatin1Char('9'));
        if (places > 0)
            digits += QLatin1Char('.') + QString(places, QLatin1Char('9'));
        return rt::Value(*rt::Decimal::parse(digits));
    }
    if (type == QLatin1String("long") || type == QLatin1String("ulong") || type.startsWith(QLatin1String("int")))
        return rt::Value(static_cast<long long>(99999999));
    if (!type.startsWith(QLatin1String("char")) || c.length < 3)
        return {};
    const int n = c.length;
    QString text = tagOf(c.id);
    *tag = text;
    if (n >= 40) {
        // Two lines: a short first one, a line break, the rest.
        text += QString(4, QChar(0x957F)); // 长
        *second = lineTagOf(c.id);
        text += QLatin1Char('\n') + *second;
    }
    while (text.size() < n)
        text += QChar(0x957F);
    return rt::Value(text);
}

// Fills a new first row with the longest values; answers the marks.
inline Sample fillLongest(rt::dw::DataStore& store, long row)
{
    Sample s;
    const rt::dw::Definition* def = store.definition();
    if (!def)
        return s;
    for (int i = 0; i < def->columnCount(); ++i) {
        const rt::dw::ColumnDef& c = def->column(i);
        QString tag, second;
        const rt::Value v = longestValue(c, &tag, &second);
        if (v.isNull())
            continue;
        if (store.SetItem(row, c.id, v) != 1)
            continue;
        if (!tag.isEmpty())
            s.tags[c.id] = tag;
        if (!second.isEmpty())
            s.secondLine[c.id] = second;
        if (v.type() == rt::Type::Decimal || v.type() == rt::Type::Long)
            s.figures[c.id] = v.toString();
    }
    return s;
}

// The longest value a clerk expects to see whole in a column: a document
// number as long as its register writes them, a clerk's own slip number and
// a policy number as long as their columns keep them, a plate (eight
// characters, as new-energy and trailer plates have), a card number as long
// as its column keeps.
// Names, memos and other free text may be clipped and get none.
inline QString longestCode(const QString& dbname, const QString& type)
{
    static const QRegularExpression charType(QStringLiteral("^char\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = charType.match(type);
    const int width = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (width < 4)
        return {};
    const QString table = dbname.section(QLatin1Char('.'), 0, 0);
    const QString column = dbname.section(QLatin1Char('.'), -1).toLower();
    auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    // A print over joined tables names its columns "<table>_<column>".
    const bool joined = !dbname.contains(QLatin1Char('.'));
    auto is = [&](const QString& t, const QString& c) {
        return (same(t, table) && same(c, column)) || (joined && same(dbname, t + QLatin1Char('_') + c));
    };
    auto named = [&](const QStringList& names) {
        return std::any_of(names.begin(), names.end(), [&](const QString& n) {
            return column == n || (joined && column.endsWith(QLatin1Char('_') + n));
        });
    };
    const QString when = QStringLiteral("261231235958");
    for (const base::DocNoRule& r : base::docNoRules())
        if (is(r.table, r.column)) {
            const QString draw(std::max<int>(r.randomDigits, QString::number(r.randomHighest).size()), QLatin1Char('9'));
            QString number = r.prefix + when.left(r.datePart == base::DocDatePart::Date ? 6 : 12);
            if (r.operatorInfix)
                number += QString(base::kDocNoWidth - number.size() - draw.size(), QLatin1Char('0'));
            return (number + draw).left(width);
        }
    for (const base::SeqNoRule& r : base::seqNoRules())
        if (is(r.table, r.column))
            return QString(std::min(r.digits, width), QLatin1Char('9'));
    // A clerk's own number for a slip, and the insurer's policy and case
    // numbers, as long as their columns keep them.
    if (named({QStringLiteral("selfno")}))
        return QStringLiteral("ZB-2027-000000000001").left(width);
    static const QStringList policies{QStringLiteral("bdh"), QStringLiteral("babh"), QStringLiteral("policy_no"),
                                      QStringLiteral("保险单号"), QStringLiteral("交强险保单号"), QStringLiteral("货运险保单号"),
                                      QStringLiteral("承运人险保单号"), QStringLiteral("原保单号"), QStringLiteral("新保单号")};
    if (named(policies))
        return QStringLiteral("PDAA202742010000001234").left(width);
    if (width > 20)
        return {};
    // A trailer's plate, as long as a new-energy one, ending with its class.
    static const QStringList plates{QStringLiteral("cp"), QStringLiteral("carno"), QStringLiteral("oil_car")};
    if (named(plates))
        return QStringLiteral("鄂A12345挂").left(width);
    static const QStringList cards{QStringLiteral("fuel_card"), QStringLiteral("gas_code"), QStringLiteral("oilcode"),
                                   QStringLiteral("roadcode")};
    if (named(cards) || is(QStringLiteral("kivu_car_roadcard"), QStringLiteral("code")))
        return QStringLiteral("10001132000012345678").left(width);
    return {};
}

inline int darkness(QRgb p) { return 255 - std::min({qRed(p), qGreen(p), qBlue(p)}); }

// Whether `r` holds ink: a pixel clearly darker than the lightest of
// `around` (the paper, or the fill the text stands on).
inline bool inked(const QImage& img, const QRect& r, const QRect& around)
{
    int lightest = 255;
    const QRect a = around.intersected(img.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            lightest = std::min(lightest, darkness(img.pixel(x, y)));
    const QRect in = r.intersected(img.rect());
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            if (darkness(img.pixel(x, y)) > lightest + 60)
                return true;
    return false;
}

inline bool isFigure(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral("^[-+]?[¥$]?\\d[\\d,]*(\\.\\d+)?%?$"));
    return figure.match(text.trimmed()).hasMatch() && text.trimmed().size() >= 4;
}

inline QString squeezed(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// The findings of one data window's pages, written to `pdf`.
inline QStringList check(const rt::dw::DataStore& store, const rt::dw::Renderer& r, const Sample& sample,
                         const QString& pdf)
{
    QStringList out;
    if (r.writePdf(pdf, QStringLiteral("0")) != 1)
        return {QStringLiteral("cannot be written to a PDF file")};
    const std::vector<PdfPage> pages = readPdf(pdf);
    if (pages.empty())
        return {QStringLiteral("gives a PDF file without pages")};
    const rt::dw::Definition* def = store.definition();
    const int shown = std::min<int>(int(pages.size()), 8);
    constexpr int kDpi = 150;
    const double px = kDpi / 72.0;

    // Where each object of the first record is drawn, and what.
    std::map<QString, int> pageOf;
    std::map<QString, QString> textOf;
    for (int p = 1; p <= shown; ++p) {
        const QString text = squeezed(pages[size_t(p - 1)].joined());
        for (const rt::dw::DrawnItem& i : r.pageItems(p)) {
            if (i.kind != rt::dw::DrawnItem::Kind::Text || i.object.isEmpty() || i.row > 1)
                continue;
            if (!pageOf.count(i.object)) {
                pageOf[i.object] = p;
                textOf[i.object] = i.text;
            }
            const QString t = squeezed(i.text);
            if (isFigure(t) && !text.contains(t) && !t.startsWith(QLatin1Char('#')))
                out << QStringLiteral("shows %1 \"%2\" on page %3 as \"%4\"")
                           .arg(i.object, i.text)
                           .arg(p)
                           .arg([&] {
                               // The nearest figure on the page: what the clerk reads instead.
                               for (const Word& w : pages[size_t(p - 1)].words)
                                   if (!w.text.isEmpty() && t.startsWith(squeezed(w.text)) && w.text.size() >= 3)
                                       return w.text;
                               return QStringLiteral("nothing");
                           }());
        }
    }

    // A figure reads as stored, at the places it shows (a format may round
    // it, never cut it); one marked as not fitting ("###") says so.
    std::map<QString, int> columnOf;
    for (int k = 0; def && k < def->objectCount(); ++k)
        if (def->objectDef(k).type == rt::dw::ObjectType::Column && def->objectDef(k).columnIndex >= 0)
            columnOf[def->objectDef(k).name] = def->column(def->objectDef(k).columnIndex).id;
    for (const auto& [object, text] : textOf) {
        const auto column = columnOf.find(object);
        if (column == columnOf.end() || !sample.figures.count(column->second))
            continue;
        const QString stored = sample.figures.at(column->second);
        const std::optional<bool> reads = testsupport::figureReadsAs(text, rt::Value(*rt::Decimal::parse(stored)));
        if (reads && !*reads)
            out << QStringLiteral("shows %1, stored %2, as \"%3\" on page %4").arg(object, stored, text).arg(pageOf[object]);
    }

    // Every field with a value: on a sheet, its label beside it, both its lines.
    for (int k = 0; def && k < def->objectCount(); ++k) {
        const rt::dw::ObjectDef& o = def->objectDef(k);
        if (o.type != rt::dw::ObjectType::Column || o.band != QLatin1String("detail") || o.columnIndex < 0)
            continue;
        if (store.Describe(o.name + QStringLiteral(".visible")) != QLatin1String("1"))
            continue;
        const rt::dw::ColumnDef& c = def->column(o.columnIndex);
        const auto tag = sample.tags.find(c.id);
        if (tag == sample.tags.end() || c.edit.kind != rt::dw::EditKind::Edit ||
            store.Describe(o.name + QStringLiteral(".bitmapname")) == QLatin1String("yes"))
            continue;   // a picture's file name is not printed
        int valuePage = 0;
        for (int p = 1; p <= shown && !valuePage; ++p)
            if (pages[size_t(p - 1)].joined().contains(tag->second) && pageOf.count(o.name) && pageOf[o.name] == p)
                valuePage = p;
        if (!valuePage) {
            out << QStringLiteral("prints no value of %1 (\"%2…\" on no page)").arg(o.name, tag->second);
            continue;
        }
        const QString label = o.name + QStringLiteral("_t");
        if (pageOf.count(label) && pageOf[label] != valuePage)
            out << QStringLiteral("prints the label %1 \"%2\" on page %3, its value %4 on page %5")
                       .arg(label, textOf[label])
                       .arg(pageOf[label])
                       .arg(o.name)
                       .arg(valuePage);
        const auto second = sample.secondLine.find(c.id);
        if (second != sample.secondLine.end() && store.Describe(o.name + QStringLiteral(".height")).toInt() > 0) {
            // A box of two lines or more shows the second line.
            const rt::dw::DrawnItem* item = nullptr;
            std::vector<rt::dw::DrawnItem> items = r.pageItems(valuePage);
            for (const rt::dw::DrawnItem& i : items)
                if (i.object == o.name && i.row <= 1)
                    item = &i;
            const QFontMetricsF fm(rt::dw::objectFont(store, o.name));
            if (item && item->rect.height() >= 2 * fm.lineSpacing() - 0.5 &&
                !pages[size_t(valuePage - 1)].joined().contains(second->second))
                out << QStringLiteral("prints %1 without its second line (\"%2…\")").arg(o.name, second->second);
        }
    }

    // The file's words are what the pages show; the pages show no screen grey.
    for (int p = 1; p <= shown; ++p) {
        const QImage img = officetest::pdfPageImage(pdf, p, kDpi).convertToFormat(QImage::Format_RGB32);
        if (img.isNull()) {
            out << QStringLiteral("page %1 cannot be drawn by pdftoppm").arg(p);
            continue;
        }
        const PdfPage& page = pages[size_t(p - 1)];
        const QRectF sheet(QPointF(0, 0), page.size);
        int hidden = 0;
        QString firstHidden;
        for (const Word& w : page.words) {
            if (!sheet.adjusted(-1, -1, 1, 1).contains(w.box)) {
                out << QStringLiteral("has \"%1\" in the text of page %2 beside the sheet").arg(w.text).arg(p);
                continue;
            }
            const QRect box((w.box.topLeft() * px).toPoint(), (w.box.bottomRight() * px).toPoint());
            const int chars = std::max<int>(1, int(w.text.size()));
            const int cell = std::max(1, int(box.width() / double(chars) * 0.8));
            const int trim = box.height() / 6;
            const QRect head(box.left(), box.top() + trim, cell, box.height() - 2 * trim);
            const QRect tail(box.right() - cell, box.top() + trim, cell, box.height() - 2 * trim);
            if (!inked(img, head, box) || !inked(img, tail, box)) {
                if (hidden++ == 0)
                    firstHidden = w.text;
            }
        }
        if (hidden)
            out << QStringLiteral("has %1 word(s) in the text of page %2 that the page does not show whole, such as \"%3\"")
                       .arg(hidden)
                       .arg(p)
                       .arg(firstHidden);
        const int grey = officetest::pixelsOf(img, QColor(240, 240, 240), 3);
        if (grey > img.width() * img.height() / 100)
            out << QStringLiteral("paints %1% of page %2 in the screen's grey").arg(100 * grey / (img.width() * img.height())).arg(p);
    }
    return out;
}

} // namespace papercheck
