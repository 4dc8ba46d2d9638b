// Every list and form the system prints, with its money and quantity
// columns at the largest amounts a clerk registers (99,999,999.99, a total
// of 100,000,000.04): each figure on the paper stands whole, never shorter
// and never marked as not fitting.
#include "runtime/dw/datastore.h"
#include "runtime/dw/render.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

struct Amounts {
    const char* big;
    const char* small;
};

// The amounts of a column of its type, on two rows whose total is the
// largest total of the issue: a figure past a hundred million.
std::optional<Amounts> amountsOf(const QString& coltype)
{
    const QString t = coltype.toLower();
    if (t.startsWith(QLatin1String("decimal(4")))
        return Amounts{"9999.9999", "0.0001"};
    if (t.startsWith(QLatin1String("decimal(0")) || t.startsWith(QLatin1String("long")) ||
        t.startsWith(QLatin1String("int")) || t.startsWith(QLatin1String("ulong")))
        return Amounts{"99999999", "1"};
    if (t.startsWith(QLatin1String("decimal")) || t.startsWith(QLatin1String("number")) ||
        t.startsWith(QLatin1String("real")))
        return Amounts{"99999999.99", "0.05"};
    return std::nullopt;
}

// The words of page 1 of a PDF file with where they stand (layout pixels).
std::vector<std::pair<QString, QRectF>> wordsOf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<std::pair<QString, QRectF>> out;
    const double k = 96.0 / 72.0;
    for (auto m = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); m.hasNext();) {
        const auto w = m.next();
        out.push_back({w.captured(5), QRectF(QPointF(w.captured(1).toDouble() * k, w.captured(2).toDouble() * k),
                                             QPointF(w.captured(3).toDouble() * k, w.captured(4).toDouble() * k))});
    }
    return out;
}

bool prints(const QString& file, const QString& syntax)
{
    const QString name = QFileInfo(file).baseName();
    return name.contains(QLatin1String("print")) || name.contains(QLatin1String("report")) ||
           name.endsWith(QLatin1String("_list")) || syntax.contains(QLatin1String("processing=1"));
}

} // namespace

TEST(PrintFigures, EveryPrintedFigureStandsWholeAtTheLargestAmounts)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_FAIL() << "poppler-utils (pdftotext) is not installed";
    QTemporaryDir dir;
    int definitions = 0, figures = 0;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.dw")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString syntax = QString::fromUtf8(f.readAll());
        if (!prints(file, syntax))
            continue;
        rt::dw::DataStore ds;
        if (!ds.Create(syntax).isEmpty())
            continue; // a fragment another definition includes
        ++definitions;
        bool any = false;
        for (long row = 1; row <= 2; ++row) {
            ASSERT_EQ(ds.InsertRow(0), row);
            for (int c = 1; c <= ds.columnCount(); ++c) {
                const auto a = amountsOf(ds.Describe(QStringLiteral("#%1.coltype").arg(c)));
                if (!a)
                    continue;
                any = true;
                const auto d = rt::Decimal::parse(QString::fromLatin1(row == 1 ? a->big : a->small));
                ASSERT_TRUE(d.has_value());
                ds.SetItem(row, c, rt::Value(*d));
            }
        }
        if (!any)
            continue;
        rt::dw::Renderer r(ds);
        static const QRegularExpression figure(QStringLiteral("^[-+]?[0-9,]*[.]?[0-9]+$"));
        // On the first page the file's text holds each figure whole, where
        // the page shows it: in its cell or in the free room beside it, over
        // no other text.
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        QFile::remove(pdf);
        ASSERT_EQ(r.writePdf(pdf, QStringLiteral("1")), 1) << file.toStdString();
        const auto words = wordsOf(pdf);
        const std::vector<rt::dw::DrawnItem> first = r.pageItems(1);
        for (const rt::dw::DrawnItem& i : first) {
            if (i.kind != rt::dw::DrawnItem::Kind::Text || !figure.match(i.text).hasMatch())
                continue;
            // The word of this cell: the same figure at its height, the most of
            // it over the cell.
            auto w = words.end();
            double most = 0.5;
            for (auto x = words.begin(); x != words.end(); ++x) {
                const double over = std::min(x->second.right(), i.rect.right()) - std::max(x->second.left(), i.rect.left());
                if (x->first == i.text && std::abs(x->second.center().y() - i.rect.center().y()) < i.rect.height() &&
                    over > most) {
                    most = over;
                    w = x;
                }
            }
            if (w == words.end()) {
                ADD_FAILURE() << file.toStdString() << ": " << i.object.toStdString() << " " << i.text.toStdString()
                              << " is not in the file's text whole";
                continue;
            }
            for (const rt::dw::DrawnItem& j : first)
                if (&j != &i && j.kind == rt::dw::DrawnItem::Kind::Text && !j.text.trimmed().isEmpty() &&
                    j.rect.intersects(w->second.adjusted(2, 1, -2, -1)) && !j.rect.intersects(i.rect))
                    ADD_FAILURE() << file.toStdString() << ": " << i.object.toStdString() << " " << i.text.toStdString()
                                  << " runs over " << j.object.toStdString() << " " << j.text.toStdString();
        }
        for (int page = 1; page <= std::min(r.pageCount(), 4); ++page) {
            for (const rt::dw::DrawnItem& i : r.pageItems(page)) {
                if (i.kind != rt::dw::DrawnItem::Kind::Text || i.text.isEmpty())
                    continue;
                if (i.text.count(QLatin1Char('#')) == i.text.size()) {
                    ADD_FAILURE() << file.toStdString() << ": " << i.object.toStdString() << " on page " << page
                                  << " is marked as not fitting (" << i.rect.width() << " pixels)";
                    continue;
                }
                if (figure.match(i.text).hasMatch())
                    ++figures;
            }
        }
    }
    // The definitions of every library are compiled in, and they print figures.
    std::printf("%d definitions, %d figures\n", definitions, figures);
    EXPECT_GT(definitions, 100);
    EXPECT_GT(figures, 200);
}
