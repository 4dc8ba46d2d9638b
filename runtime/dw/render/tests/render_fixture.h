#pragma once
// Stores built from definition text with rows imported from tab-separated
// text, and look-ups in what the renderer drew.
#include "runtime/dw/datastore.h"
#include "runtime/dw/render.h"
#include "runtime/units.h"

#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace rt::dw::testing {

inline std::unique_ptr<DataStore> makeStore(const QString& syntax, const QString& rows = QString())
{
    auto ds = std::make_unique<DataStore>();
    const QString err = ds->Create(syntax);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    if (!rows.isEmpty()) {
        EXPECT_GT(ds->ImportString(rows), 0);
    }
    return ds;
}

// Layout units to pixels, as the renderer places objects.
inline double px(int units) { return rt::unitsToPixelsF(units, rt::Axis::X); }
inline double py(int units) { return rt::unitsToPixelsF(units, rt::Axis::Y); }

inline const DrawnItem* findItem(const std::vector<DrawnItem>& items, const QString& object, long row)
{
    for (const DrawnItem& i : items)
        if (i.object == object && i.row == row)
            return &i;
    return nullptr;
}

inline std::vector<const DrawnItem*> itemsOf(const std::vector<DrawnItem>& items, const QString& object)
{
    std::vector<const DrawnItem*> out;
    for (const DrawnItem& i : items)
        if (i.object == object)
            out.push_back(&i);
    return out;
}

inline QStringList textsOf(const std::vector<DrawnItem>& items)
{
    QStringList out;
    for (const DrawnItem& i : items)
        if (i.kind == DrawnItem::Kind::Text && !i.text.isEmpty())
            out << i.text;
    return out;
}

inline QRgb rgbAt(const QImage& img, double x, double y)
{
    return img.pixel(int(x), int(y)) & 0xFFFFFF;
}

inline QRgb rgb(int r, int g, int b) { return QRgb((r << 16) | (g << 8) | b); }

// Pages in a PDF file: its page objects ("/Type /Page", not "/Pages").
inline int pdfPageCount(const QByteArray& pdf)
{
    int n = 0;
    qsizetype at = 0;
    const QByteArray key("/Type /Page");
    while ((at = pdf.indexOf(key, at)) >= 0) {
        at += key.size();
        if (at >= pdf.size() || pdf[at] != 's')
            ++n;
    }
    return n;
}

} // namespace rt::dw::testing
