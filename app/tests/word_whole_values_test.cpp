// The lists and slips a clerk exports to Word hold every value whole: the
// goods reports' warehouses and 规格, the dispatch list's drivers,
// plates and slip numbers, the dispatch slip's goods and remarks, the
// vehicle list's engine numbers. Each is in the document to its last
// character, and LibreOffice lays each one-line value out on one line of
// its box, over no other row.
#include "../../base/word/tests/word_lines.h"

#include "base/word/nvo_dwtoword.h"
#include "runtime/dw/cellfit.h"
#include "runtime/dw/datastore.h"
#include "runtime/dw/definition.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

namespace {

// A value as long as a clerk types them, one of three kinds by row: a name
// or a remark in Chinese with a number in it (a long remark on some rows in
// two lines), a plate, a document or engine number; as many characters as
// the column keeps.
rt::Value valueFor(const rt::dw::ColumnDef& c, long row)
{
    const QString type = c.typeText.toLower();
    if (type.startsWith(QLatin1String("datetime")) || type.startsWith(QLatin1String("timestamp")))
        return rt::Value(QDateTime(QDate(2027, 12, 31), QTime(23, 58, 58)).addSecs(-3607 * row));
    if (type.startsWith(QLatin1String("date")))
        return rt::Value(QDate(2027, 12, 31).addDays(-row));
    if (type.startsWith(QLatin1String("time")))
        return rt::Value(QTime(23, 58, 58).addSecs(-61 * row));
    if (!c.values.empty())
        return rt::Value(c.values.front().data);
    if (type.startsWith(QLatin1String("decimal")) || type == QLatin1String("number") || type == QLatin1String("real"))
        return rt::Value(*rt::Decimal::parse(QStringLiteral("%1.5").arg(row)));
    if (type == QLatin1String("long") || type == QLatin1String("ulong") || type.startsWith(QLatin1String("int")))
        return rt::Value(static_cast<long long>(row));
    if (!type.startsWith(QLatin1String("char")) || c.length < 4)
        return {};
    const QString n = QString::number(row);
    QString text;
    switch (row % 3) {
    case 0: // a remark may hold two lines
        text = QStringLiteral("湖北省十堰市茅箭区东风大道%1号%2汽车配件城")
                   .arg(n, c.length >= 40 && row % 2 == 0 ? QStringLiteral("\n") : QString());
        break;
    case 1:
        text = (c.length >= 9 ? QStringLiteral("鄂A%1挂") : QStringLiteral("京A%1")).arg(12300 + row);
        break;
    default:
        text = QStringLiteral("LC6PCJ2E8P0123456789CC27123100000000").left(c.length - n.size()) + n;
        break;
    }
    return rt::Value(text.left(c.length));
}

struct Layout {
    const char* name;
    const char* what;
    long rows;
    const char* modify = ""; // what the clerk set in the print preview
};
void PrintTo(const Layout& l, std::ostream* os) { *os << l.what; }

// The definition a library keeps under `name`.
QString syntaxOf(const QString& name)
{
    QDirIterator it(QStringLiteral(":/"), {name + QStringLiteral(".dw")}, QDir::Files, QDirIterator::Subdirectories);
    if (!it.hasNext())
        return {};
    QFile f(it.next());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class WordWholeValues : public ::testing::TestWithParam<Layout> {};

// Fills `ds` with the layout `l` and `l.rows` rows a clerk could type.
void fill(rt::dw::DataStore& ds, const Layout& l)
{
    ASSERT_EQ(ds.Create(syntaxOf(QString::fromLatin1(l.name))), QString()) << l.name;
    const rt::dw::Definition* def = ds.definition();
    ASSERT_NE(def, nullptr);
    for (long row = 1; row <= l.rows; ++row) {
        ASSERT_EQ(ds.InsertRow(0), row);
        for (int i = 0; i < def->columnCount(); ++i)
            if (const rt::Value v = valueFor(def->column(i), row); !v.isNull())
                ds.SetItem(row, i + 1, v);
    }
}

// Exports the store to Word as the list's 导出 does and saves the document
// as `file`.
void exportToWord(rt::dw::DataStore& ds, const QString& file)
{
    base::nvo_dwtoword w;
    w.uf_datawindow_to_word(ds);
    base::word::Document* doc = w.document();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->saveAs(file));
}

TEST_P(WordWholeValues, EveryValueIsInTheDocumentWholeOnOneLineOfItsBox)
{
    const Layout& l = GetParam();
    QTemporaryDir dir;
    rt::dw::DataStore ds;
    ASSERT_NO_FATAL_FAILURE(fill(ds, l));
    const QString file = dir.filePath(QString::fromLatin1(l.name) + QStringLiteral(".docx"));
    ASSERT_NO_FATAL_FAILURE(exportToWord(ds, file));
    const wordtest::Content content = wordtest::readDocx(file);

    // The document's text of every column's box on every row it is shown
    // on is the value as the list shows it, to its last character.
    std::multiset<QString> texts;
    for (const wordtest::Box& b : content.boxes)
        texts.insert(b.text);
    int values = 0;
    for (const QString& name : ds.Describe(QStringLiteral("DataWindow.Objects")).split(QLatin1Char('\t'))) {
        if (ds.Describe(name + QStringLiteral(".Type")) != QLatin1String("column"))
            continue;
        const bool detail = ds.Describe(name + QStringLiteral(".Band")) == QLatin1String("detail");
        for (long row = 1; row <= (detail ? l.rows : 1); ++row) {
            const QString visible = ds.Describe(name + QStringLiteral(".Visible"));
            if (visible == QLatin1String("0") ||
                base::nvo_dwtoword::uf_getvisible(ds, static_cast<int>(row), visible) == QLatin1String("0"))
                continue;
            const QString value = base::nvo_dwtoword::uf_getvalue(ds, static_cast<int>(row), name);
            if (value.isEmpty())
                continue;
            ++values;
            EXPECT_TRUE(texts.count(value) > 0)
                << l.what << ": " << name.toStdString() << " on row " << row << " is not \"" << value.toStdString()
                << "\" in the document";
        }
    }
    EXPECT_GT(values, l.rows);
    for (const wordtest::Box& b : content.boxes)
        EXPECT_FALSE(b.text.contains(rt::dw::kCutSign)) << l.what << ": " << b.text.toStdString();

    // LibreOffice lays each one-line value out on one line of its box.
    const int checked = wordtest::expectWholeInItsBox(file, content, dir.path(), dir.filePath(QStringLiteral("profile")));
    if (officetest::officeHasWriter()) {
        EXPECT_GE(checked, values) << l.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ListsAndSlips, WordWholeValues,
    ::testing::Values(Layout{"dw_car_boutique_cg_storage_hz_report", "the goods purchase report", 6},
                      Layout{"dw_car_boutique_xs_storage_hz_report", "the goods sale report", 6},
                      Layout{"dw_car_boutique_cg_storage_mx_report", "the goods purchase detail report", 6},
                      Layout{"dw_car_boutique_xs_storage_mx_report", "the goods sale detail report", 6},
                      Layout{"dw_car_boutique_cg_return_hz_report", "the goods return report", 6},
                      Layout{"dw_car_boutique_cg_return_mx_report", "the goods return detail report", 6},
                      Layout{"dw_car_boutique_kc_case_search", "the goods stock balances", 6},
                      Layout{"dw_car_boutique_kucun_mingxi", "the goods movement ledger", 6},
                      Layout{"dw_car_boutique_cg_kc_list", "the goods movement list", 6},
                      Layout{"dw_car_vehicle_management_list", "the dispatch list", 65},
                      Layout{"dw_car_vehicle_management_print", "the dispatch slip", 4},
                      Layout{"dw_car_data_list", "the vehicle list", 6}),
    [](const ::testing::TestParamInfo<Layout>& i) { return std::string(i.param.name); });

// Every box of a layout stands on a page of the Word document, inside its
// edges, where the reader sees it: the vehicle form, whose one record is
// higher than a sheet, the vehicle list, wider than a sheet, and the caption
// line, whose caption is drawn twice on purpose, a light copy just behind the
// dark one.
class WordOnThePage : public ::testing::TestWithParam<Layout> {};

TEST_P(WordOnThePage, EveryBoxStandsInsideAPageOfTheDocument)
{
    const Layout& l = GetParam();
    QTemporaryDir dir;
    rt::dw::DataStore ds;
    ASSERT_NO_FATAL_FAILURE(fill(ds, l));
    ASSERT_EQ(ds.Modify(QString::fromLatin1(l.modify)), QString());
    const QString file = dir.filePath(QString::fromLatin1(l.what) + QStringLiteral(".docx"));
    ASSERT_NO_FATAL_FAILURE(exportToWord(ds, file));
    const wordtest::Content content = wordtest::readDocx(file);
    wordtest::expectTextStandsOutOfItsFill(file, l.what);
    const int checked = wordtest::expectOnItsPage(file, content, dir.path(), dir.filePath(QStringLiteral("profile")),
                                                  l.what);
    if (officetest::officeHasWriter()) {
        EXPECT_GT(checked, l.rows) << l.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    HighAndWideLayouts, WordOnThePage,
    ::testing::Values(Layout{"dw_car_data_print", "the vehicle form", 1},
                      Layout{"dw_car_data_print", "the vehicle form of three vehicles", 3},
                      Layout{"dw_car_data_print", "the vehicle form turned", 2, "datawindow.print.orientation=1"},
                      Layout{"dw_car_data_print", "the vehicle form zoomed", 2, "datawindow.print.preview.zoom=200"},
                      Layout{"dw_car_data_print", "the vehicle form shrunk", 2, "datawindow.zoom=50"},
                      Layout{"dw_car_data_list", "the vehicle list", 6},
                      Layout{"dw_car_data_list", "the vehicle list upright", 40, "datawindow.print.orientation=2"},
                      Layout{"dw_car_data_list", "the vehicle list zoomed", 40, "datawindow.print.preview.zoom=200"},
                      Layout{"d_sysline_view", "the caption line", 1}),
    [](const ::testing::TestParamInfo<Layout>& i) {
        return std::string(i.param.name) + "_" + std::to_string(i.param.rows) + "_" +
               std::to_string(i.index);
    });

} // namespace
