// Every list and form the system prints, with its money and quantity
// columns at the largest amounts a clerk registers (99,999,999.99, a total
// of 100,000,000.04): each figure on the paper stands whole, never shorter
// and never marked as not fitting.
#include "cut_texts.h"
#include "paper_check.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/render.h"
#include "runtime/format.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <cstdio>
#include <map>
#include <set>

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

// The words of a page of a PDF file with where they stand (layout pixels).
std::vector<std::pair<QString, QRectF>> wordsOf(const QString& pdf, int page = 1)
{
    QProcess p;
    const QString n = QString::number(page);
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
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

// The definitions that print (a fragment another definition includes
// aside): each file with its syntax.
std::vector<std::pair<QString, QString>> printedDefinitions()
{
    std::vector<std::pair<QString, QString>> out;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.dw")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << file.toStdString() << " cannot be read";
            continue;
        }
        const QString syntax = QString::fromUtf8(f.readAll());
        if (prints(file, syntax))
            out.push_back({file, syntax});
    }
    return out;
}

} // namespace

TEST(PrintFigures, EveryPrintedFigureStandsWholeAtTheLargestAmounts)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_FAIL() << "poppler-utils (pdftotext) is not installed";
    QTemporaryDir dir;
    int definitions = 0, figures = 0;
    for (const auto& [file, syntax] : printedDefinitions()) {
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
        // What a drawn figure shows against the amount it stands for: the
        // stored amount, or the total of a computed field.
        auto whole = [&](const rt::dw::DrawnItem& i) -> std::optional<bool> {
            if (i.kind != rt::dw::DrawnItem::Kind::Text || i.text.trimmed().isEmpty())
                return std::nullopt;
            const rt::Value v = testsupport::valueOf(ds, i);
            if (v.isNull() || (v.type() != rt::Type::Decimal && v.type() != rt::Type::Long && v.type() != rt::Type::Double))
                return std::nullopt;
            return testsupport::figureReadsAs(i.text, v);
        };
        // On the first page the file's text holds each figure whole, where
        // the page shows it: in its cell or in the free room beside it, over
        // no other text.
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        QFile::remove(pdf);
        ASSERT_EQ(r.writePdf(pdf, QStringLiteral("1")), 1) << file.toStdString();
        const auto words = wordsOf(pdf);
        const std::vector<rt::dw::DrawnItem> first = r.pageItems(1);
        for (const rt::dw::DrawnItem& i : first) {
            const std::optional<bool> reads = whole(i);
            if (!reads)
                continue;
            if (!*reads) {
                ADD_FAILURE() << file.toStdString() << ": " << i.object.toStdString() << " shows \""
                              << i.text.toStdString() << "\" for "
                              << rt::String(testsupport::valueOf(ds, i)).toStdString();
                continue;
            }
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
                const std::optional<bool> reads = whole(i);
                if (reads && !*reads && page > 1)
                    ADD_FAILURE() << file.toStdString() << ": " << i.object.toStdString() << " on page " << page
                                  << " shows \"" << i.text.toStdString() << "\" for "
                                  << rt::String(testsupport::valueOf(ds, i)).toStdString();
                if (reads.value_or(false))
                    ++figures;
            }
        }
    }
    // The definitions of every library are compiled in, and they print figures.
    std::printf("%d definitions, %d figures\n", definitions, figures);
    EXPECT_GT(definitions, 100);
    EXPECT_GT(figures, 200);
}

namespace {

// Fills two rows: each money and quantity column at the largest amount of
// its type on row 1, the smallest step on row 2.
void fillLargest(rt::dw::DataStore& ds)
{
    for (long row = 1; row <= 2; ++row) {
        ASSERT_EQ(ds.InsertRow(0), row);
        for (int c = 1; c <= ds.columnCount(); ++c) {
            const auto a = amountsOf(ds.Describe(QStringLiteral("#%1.coltype").arg(c)));
            if (!a)
                continue;
            const auto d = rt::Decimal::parse(QString::fromLatin1(row == 1 ? a->big : a->small));
            ASSERT_TRUE(d.has_value());
            ds.SetItem(row, c, rt::Value(*d));
        }
    }
}

} // namespace

// Each money and quantity figure of a print or an entry grid reads as the
// clerk's grid or form formats it (thousands separators, two places) and
// stands at the right edge of its column, row values and totals alike. Where a print keeps a figure
// unformatted, the figure still stands at the right.
TEST(PrintFigures, MoneyPrintsRightAlignedWithThePlacesOfItsGrid)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_FAIL() << "poppler-utils (pdftotext) is not installed";
    struct Case {
        const char* definition;
        const char* object;
        const char* shown; // at 99,999,999.99 on row 1 (a total over both rows)
    };
    const Case cases[] = {
        // 车辆加油记录表: the amount as stored, the rest as the slip form shows them
        {"dw_car_gas_register_print", "price", "99999999.99"},
        {"dw_car_gas_register_print", "gas_volume", "99,999,999.99"},
        {"dw_car_gas_register_print", "beforeprice", "99,999,999.99"},
        {"dw_car_gas_register_print", "lastmileage", "99,999,999.99"},
        {"dw_car_gas_register_print", "thismileage", "99,999,999.99"},
        // 加油卡购卡登记: amounts without places still print the form's two
        {"dw_car_fuel_card_print", "price", "99,999,999.99"},
        {"dw_car_fuel_card_print", "yjprice", "99,999,999.00"},
        {"dw_car_fuel_card_print", "qcprice", "99,999,999.00"},
        {"dw_car_accident_register_print", "fine_price", "99,999,999.99"},
        {"dw_car_accident_register_print", "bear_price", "99,999,999.99"},
        {"dw_car_accident_register_print", "bx_price", "99,999,999.99"},
        {"dw_car_illegal_register_print", "fine_price", "99999999.99"},
        {"dw_car_insurance_expire_print", "原投保金额", "99,999,999.99"},
        {"dw_car_insurance_expire_print", "新强险保险金额", "99,999,999.99"},
        {"dw_car_repair_print", "kivu_car_repair_main_totalmoney", "99,999,999.99"},
        {"dw_car_repair_print", "kivu_car_repair_main_maintain_price", "99,999,999.99"},
        {"dw_car_repair_print", "kivu_car_repair_main_maintain_mil", "99,999,999.99"},
        {"dw_car_repair_print", "kivu_car_repair_detail_wx_price", "99,999,999.99"},
        {"dw_car_vehicle_management_print", "ccyf", "99,999,999.00"},
        {"dw_car_vehicle_management_print", "d_plantonnum", "99,999,999.99"},
        {"dw_car_vehicle_management_print", "d_actualtonnum", "99,999,999.99"},
        {"dw_car_vehicle_management_list_detail", "freighttotalmoney", "99,999,999.99"},
        {"dw_car_vehicle_management_list_detail", "sum", "100,000,000.04"},
        {"dw_car_vehicle_management_list_detail", "sum_plan", "100,000,000.04"},
        {"dw_scheduling_every_print", "kivu_scheduling_every_detail_totalmoney", "99999999.99"},
        {"dw_scheduling_every_print", "kivu_scheduling_every_detail_oilnum", "99,999,999.99"},
        {"dw_scheduling_every_print", "kivu_scheduling_every_detail_kilmetre", "99,999,999.99"},
        {"dw_scheduling_every_print", "kivu_scheduling_every_detail_revolution", "99999999"},
        {"dw_car_boutique_cg_storage_print", "kivu_boutique_storage_main_装卸费", "99999999.99"},
        {"dw_car_boutique_cg_storage_print", "kivu_boutique_storage_main_仓储费", "99,999,999.99"},
        {"dw_car_boutique_cg_storage_print", "kivu_boutique_storage_main_totalmoney", "99999999.99"},
        {"dw_car_boutique_cg_storage_print", "kivu_boutique_storage_detail_by_4", "99,999,999.99"},
        {"dw_car_boutique_xs_storage_print", "kivu_boutique_storage_main_xs_装卸费", "99,999,999.99"},
        {"dw_car_boutique_xs_storage_print", "kivu_boutique_storage_main_xs_totalmoney", "99,999,999.99"},
        {"dw_car_part_sale_print", "kivu_car_part_sale_detail_amount", "99,999,999.99"},
        // the document's total, at the foot of its last line
        {"dw_car_part_sale_print", "kivu_car_part_sale_main_totalmoney", "0.05"},
        {"dw_car_part_sale_list", "compute_3", "100,000,000.04"},
        // lists printed as the clerk sees them, figures and totals at the right
        {"dw_car_gas_register_list", "price", "99999999.99"},
        {"dw_car_gas_register_list", "gas_volume", "99999999.99"},
        {"dw_car_gas_register_list", "compute_3", "100000000.04"},
        {"dw_car_fuel_card_list", "price", "99999999.99"},
        {"dw_car_fuel_card_list", "compute_3", "100000000.04"},
        {"dw_car_repair_list", "maintain_price", "99,999,999.99"},
        {"dw_car_repair_list", "compute_3", "100,000,000.04"},
        {"dw_car_repair_list", "compute_4", "100,000,000.04"},
        {"dw_car_insurance_expire_list", "新投保金额", "99,999,999.99"},
        {"dw_car_insurance_register_list", "compute_3", "100,000,000.04"},
        {"dw_car_cost_register_print", "pay_price", "99999999.99"},
        {"dw_car_nj_register_print", "ej_price", "99,999,999.99"},
        {"dw_car_roadcard_charge_print", "endprice", "99,999,999.99"},
        {"dw_car_oilcard_recharge_print", "currentbalance", "99,999,999.99"},
        // the entry grids: a typed figure stands at the right as its sum does
        {"dw_car_repair_detail", "stocknum", "99,999,999.00"},
        {"dw_car_repair_detail", "price", "99,999,999.99"},
        {"dw_car_repair_detail", "num", "99999999"},
        {"dw_car_repair_detail", "pj_price", "99999999.99"},
        {"dw_car_repair_detail", "wx_price", "99,999,999.99"},
        {"dw_car_repair_detail", "compute_4", "100000000.04"},
        {"dw_car_repair_detail", "sumjine", "200000000.08"},
        {"dw_car_repair_list_detail", "stocknum", "99,999,999.00"},
        {"dw_car_repair_list_detail", "num", "99999999"},
        {"dw_car_repair_list_detail", "pj_price", "99999999.99"},
        {"dw_car_repair_list_detail", "wx_price", "99999999.99"},
        {"dw_car_repair_list_detail", "compute_3", "100000000"},
        {"dw_car_repair_list_detail", "sumtotal", "200000000.08"},
        {"dw_car_part_sale_detail", "price", "99,999,999.99"},
        {"dw_car_part_sale_detail", "num", "99,999,999.99"},
        {"dw_car_part_sale_detail", "amount", "99,999,999.99"},
        {"dw_car_part_return_detail", "price", "99,999,999.99"},
        {"dw_car_part_return_detail", "num", "99,999,999.99"},
        {"dw_car_part_return_detail", "amount", "99,999,999.99"},
        {"dw_car_vehicle_management_detail", "plantonnum", "99,999,999.99"},
        {"dw_car_vehicle_management_detail", "actualtonnum", "99,999,999.99"},
        {"dw_car_vehicle_management_detail", "sum_actual", "100,000,000.04"},
        {"dw_scheduling_every_detail_account", "totalmoney", "99,999,999.99"},
        {"dw_scheduling_every_detail_account", "oilnum", "99,999,999.99"},
        {"dw_scheduling_every_detail_account", "kilmetre", "99,999,999.99"},
        {"dw_scheduling_every_detail_account", "revolution", "99999999"},
        {"dw_car_boutique_cg_kc_list", "数量", "99,999,999.99"},
        {"dw_car_boutique_cg_kc_list", "重量", "99,999,999.99"},
    };
    std::map<QString, QString> files;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.dw")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files[QFileInfo(file).baseName()] = file;
    }
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString where = QStringLiteral("%1 %2").arg(QLatin1String(c.definition), QString::fromUtf8(c.object));
        SCOPED_TRACE(where.toStdString());
        const auto f = files.find(QLatin1String(c.definition));
        ASSERT_NE(f, files.end());
        QFile file(f->second);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        rt::dw::DataStore ds;
        ASSERT_TRUE(ds.Create(QString::fromUtf8(file.readAll())).isEmpty());
        fillLargest(ds);
        rt::dw::Renderer r(ds);
        // The figure where the paper first shows the object: row 1, or the band
        // of the totals; and the smallest amount on row 2 when it stands on the
        // same page, which shows where a figure that does not fill its cell
        // stands.
        int page = 0;
        std::vector<rt::dw::DrawnItem> items;
        for (int p = 1; p <= r.pageCount() && !page; ++p)
            for (const rt::dw::DrawnItem& i : r.pageItems(p))
                if (i.kind == rt::dw::DrawnItem::Kind::Text && i.object == QString::fromUtf8(c.object) &&
                    (i.row <= 1 || !i.band.startsWith(QLatin1String("detail")))) {
                    page = p;
                    items.push_back(i);
                    break;
                }
        ASSERT_GT(page, 0) << "not printed";
        EXPECT_EQ(items.front().text.toStdString(), c.shown);
        if (items.front().band.startsWith(QLatin1String("detail")))
            for (const rt::dw::DrawnItem& i : r.pageItems(page))
                if (i.kind == rt::dw::DrawnItem::Kind::Text && i.object == items.front().object && i.row == 2)
                    items.push_back(i);
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        QFile::remove(pdf);
        ASSERT_EQ(r.writePdf(pdf, QString::number(page)), 1);
        const auto words = wordsOf(pdf);
        for (const rt::dw::DrawnItem& item : items) {
            // The file's word of that figure, at the cell's height over the cell.
            const std::pair<QString, QRectF>* word = nullptr;
            for (const auto& w : words)
                if (w.first == item.text &&
                    std::abs(w.second.center().y() - item.rect.center().y()) < item.rect.height() / 2 &&
                    w.second.right() > item.rect.left() && w.second.left() < item.rect.right())
                    word = &w;
            ASSERT_NE(word, nullptr) << item.text.toStdString() << " is not in the file's text";
            EXPECT_NEAR(word->second.right(), item.rect.right(), 2.0)
                << "row " << item.row << ": " << item.text.toStdString() << " ends at " << word->second.right()
                << ", its column at " << item.rect.right();
            // Standing at the right, a wide figure runs over no other text of
            // the page.
            for (const rt::dw::DrawnItem& j : r.pageItems(page))
                if (j.kind == rt::dw::DrawnItem::Kind::Text && !j.text.trimmed().isEmpty() &&
                    !j.rect.intersects(item.rect) && j.rect.intersects(word->second.adjusted(2, 1, -2, -1)))
                    ADD_FAILURE() << "row " << item.row << ": " << item.text.toStdString() << " runs over "
                                  << j.object.toStdString() << " " << j.text.toStdString();
        }
    }
}

// Every list and form the system prints, with its document numbers, plates
// and card numbers as long as their registers write them and its dates at
// their longest: each stands whole on the paper (narrowed when it must be),
// never cut at its cell's side and never marked as not fitting.
TEST(PrintFigures, EveryPrintedDocumentNumberAndDateStandsWhole)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_FAIL() << "poppler-utils (pdftotext) is not installed";
    QTemporaryDir dir;
    int definitions = 0, checked = 0;
    QStringList cut;
    for (const auto& [file, syntax] : printedDefinitions()) {
        rt::dw::DataStore ds;
        if (!ds.Create(syntax).isEmpty() || ds.InsertRow(0) != 1)
            continue;
        std::set<QString> whole;   // the columns filled
        for (int c = 1; c <= ds.columnCount(); ++c) {
            const QString type = ds.Describe(QStringLiteral("#%1.coltype").arg(c)).toLower();
            rt::Value v;
            if (type.startsWith(QLatin1String("datetime")) || type.startsWith(QLatin1String("timestamp")))
                v = rt::Value(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)));
            else if (type.startsWith(QLatin1String("date")))
                v = rt::Value(QDate(2026, 12, 28));
            else if (const QString code = papercheck::longestCode(ds.Describe(QStringLiteral("#%1.dbname").arg(c)), type);
                     !code.isEmpty())
                v = rt::Value(code);
            if (!v.isNull() && ds.SetItem(1, c, v) == 1)
                whole.insert(ds.Describe(QStringLiteral("#%1.name").arg(c)).toLower());
        }
        if (whole.empty())
            continue;
        ++definitions;
        rt::dw::Renderer r(ds);
        auto filled = [&](const rt::dw::DrawnItem& i) {
            return i.kind == rt::dw::DrawnItem::Kind::Text && !i.text.trimmed().isEmpty() &&
                   ds.Describe(i.object + QStringLiteral(".type")).toLower() == QLatin1String("column") &&
                   whole.count(ds.Describe(i.object + QStringLiteral(".name")).toLower());
        };
        std::set<QString> told;
        const QString pdf = dir.filePath(QStringLiteral("whole.pdf"));
        QFile::remove(pdf);
        ASSERT_EQ(r.writePdf(pdf), 1) << file.toStdString();
        for (int page = 1; page <= std::min(r.pageCount(), 4); ++page) {
            const std::vector<rt::dw::DrawnItem> items = r.pageItems(page);
            // What the page shows shorter than it is, or marks as not fitting.
            for (const testsupport::CutText& c : testsupport::cutTexts(ds, items, QRectF(), r.paperScale()))
                if (whole.count(ds.Describe(c.object + QStringLiteral(".name")).toLower()) &&
                    ds.Describe(c.object + QStringLiteral(".type")).toLower() == QLatin1String("column") &&
                    told.insert(c.object).second)
                    cut << QStringLiteral("%1: %2 on page %3").arg(QFileInfo(file).baseName(), c.describe()).arg(page);
            // The file's text holds each whole, word by word, where the page
            // shows it.
            const auto words = wordsOf(pdf, page);
            for (const rt::dw::DrawnItem& i : items) {
                if (!filled(i) || !testsupport::shownWhole(ds, i).value_or(false))
                    continue;
                ++checked;
                for (const QString& part : i.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    const bool there = std::any_of(words.begin(), words.end(), [&](const auto& w) {
                        return w.first == part && std::abs(w.second.center().y() - i.rect.center().y()) < i.rect.height() &&
                               w.second.right() > i.rect.left() - 2 && w.second.left() < i.rect.right() + 2;
                    });
                    if (!there && told.insert(i.object).second)
                        cut << QStringLiteral("%1: %2 \"%3\" is not whole in the file's text of page %4")
                                   .arg(QFileInfo(file).baseName(), i.object, i.text)
                                   .arg(page);
                }
            }
        }
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    std::printf("%d definitions, %d numbers and dates\n", definitions, checked);
    EXPECT_GT(definitions, 60);
    EXPECT_GT(checked, 200);
}
