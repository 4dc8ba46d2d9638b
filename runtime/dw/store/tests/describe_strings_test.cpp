// The describe requests that only a store with rows, or its renderer, can
// answer, written the way the windows and exports of the system send them.
#include "store_fixture.h"

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

// A stop marker shown on the rows of stopped vehicles (a visibility that
// depends on the row, as the Word export meets it).
const char* const kStopMarker =
    "text(band=detail text=\"停\" x=\"1500\" y=\"4\" height=\"60\" width=\"60\" name=t_stop "
    "visible=\"0~tif(zt='停运',1,0)\" )\n";

std::unique_ptr<DataStore> retrievedStore(CarDb& db)
{
    auto ds = std::make_unique<DataStore>();
    const QString err = ds->Create(carSyntax(0, false, QString::fromUtf8(kStopMarker)));
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    ds->SetTransObject(db.trans);
    EXPECT_EQ(ds->Retrieve(QStringLiteral("%")), 3);
    return ds;
}

// Stands in for the renderer: ten rows a page, the page in view, row heights
// and scroll positions.
class FakePages : public DataStore::PageProvider {
public:
    long page(long row) const override { return row < 1 ? 1 : (row - 1) / 10 + 1; }
    long pageCount() const override { return 4; }
    std::pair<long, long> pageRange(long row) const override
    {
        const long first = (page(row) - 1) * 10 + 1;
        return {first, first + 9};
    }
    std::optional<QString> describe(const QString& request) const override
    {
        asked << request;
        if (request == QLatin1String("evaluate('page()',1)"))
            return QStringLiteral("3");   // the page in view
        if (request.startsWith(QLatin1String("evaluate('rowheight()',")))
            return QStringLiteral("96");
        if (request == QLatin1String("datawindow.firstrowonpage"))
            return QStringLiteral("21");
        if (request == QLatin1String("datawindow.horizontalscrollposition"))
            return QStringLiteral("35");
        return std::nullopt;
    }
    std::optional<QString> modify(const QString& attribute, const QString& value) override
    {
        set << attribute + QLatin1Char('=') + value;
        if (attribute.endsWith(QLatin1String("scrollposition")))
            return QString();
        return std::nullopt;
    }
    mutable QStringList asked;
    QStringList set;
};

} // namespace

TEST(StoreQuotedStrings, PagesComeFromTheRenderer)
{
    CarDb db;
    auto ds = retrievedStore(db);
    FakePages pages;
    ds->setPageProvider(&pages);
    struct Ask {
        const char* request;
        const char* answer;
    };
    const Ask asks[] = {
        {"evaluate('page()',1)", "3"},            // page display: the page in view
        {"evaluate('pagecount()',1)", "4"},       // page display, Word page breaks
        {"evaluate('Page()',25)", "3"},           // Word export: the page of a row
        {"evaluate('page()',12)", "2"},           // print options: the current row's page
        {"Evaluate('RowHeight()',2)", "96"},      // Word export: band offsets
        {"datawindow.firstRowOnpage", "21"},      // Word export, drop-down calendar
        {"datawindow.firstrowonpage", "21"},
        {"DataWindow.HorizontalScrollPosition", "35"},   // drop-down calendar, drag
    };
    for (const Ask& a : asks) {
        SCOPED_TRACE(a.request);
        EXPECT_EQ(ds->Describe(QString::fromUtf8(a.request)), QString::fromUtf8(a.answer));
    }
    // The renderer hears one spelling, whatever the caller wrote.
    EXPECT_TRUE(pages.asked.contains(QStringLiteral("evaluate('rowheight()',2)")));
    EXPECT_TRUE(pages.asked.contains(QStringLiteral("evaluate('page()',25)")));

    // The drag of the preview scrolls through the renderer.
    EXPECT_EQ(ds->Modify(QStringLiteral("datawindow.HorizontalScrollPosition =\"120\"")), QString());
    EXPECT_EQ(ds->Modify(QStringLiteral("datawindow.VerticalScrollPosition = \"-40\"")), QString());
    EXPECT_EQ(pages.set, (QStringList{QStringLiteral("datawindow.horizontalscrollposition=120"),
                                      QStringLiteral("datawindow.verticalscrollposition=-40")}));
    ds->setPageProvider(nullptr);
}

TEST(StoreQuotedStrings, WithoutARendererEverythingIsOnePage)
{
    CarDb db;
    auto ds = retrievedStore(db);
    EXPECT_EQ(ds->Describe(QStringLiteral("evaluate('pagecount()',1)")), QStringLiteral("1"));
    EXPECT_EQ(ds->Describe(QStringLiteral("evaluate('page()',3)")), QStringLiteral("1"));
    // A row is as high as the detail band.
    EXPECT_EQ(ds->Describe(QStringLiteral("Evaluate('RowHeight()',2)")), QStringLiteral("80"));
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.firstRowOnpage")), QStringLiteral("1"));
    EXPECT_EQ(ds->Describe(QStringLiteral("DataWindow.HorizontalScrollPosition")), QStringLiteral("0"));
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.VerticalScrollPosition")), QStringLiteral("0"));
}

TEST(StoreQuotedStrings, ExportsReadRowsThroughEvaluate)
{
    CarDb db;
    auto ds = retrievedStore(db);

    // Excel and Word exports: a column as shown, a computed field's value.
    EXPECT_EQ(ds->Describe(QStringLiteral("Evaluate('LookupDisplay(zt)',2)")), QStringLiteral("停运"));
    EXPECT_EQ(ds->Describe(QStringLiteral("Evaluate('LookupDisplay(cp)',1)")), QStringLiteral("鄂A10001"));
    const QString expression = ds->Describe(QStringLiteral("c_label.expression"));
    EXPECT_EQ(expression, QStringLiteral("cp + '/' + 车主"));
    // uf_getcompute escapes the quotes of the expression with "~'".
    QString escaped;
    for (const QChar c : expression)
        escaped += c == QLatin1Char('\'') ? QStringLiteral("~'") : QString(c);
    EXPECT_EQ(ds->Describe(QStringLiteral("Evaluate('") + escaped + QStringLiteral("',3)")), QStringLiteral("鄂B20003/王五"));

    // uf_getvisible: the condition after the tab, its closing quote dropped
    // and its quotes turned into double quotes.
    const QString visible = ds->Describe(QStringLiteral("t_stop.Visible"));
    EXPECT_EQ(visible, QStringLiteral("\"0\tif(zt='停运',1,0)\""));
    QString condition = visible.mid(visible.indexOf(QLatin1Char('\t')) + 1);
    condition.chop(1);
    condition.replace(QLatin1Char('\''), QLatin1Char('"'));
    EXPECT_EQ(ds->Describe(QStringLiteral("Evaluate('") + condition + QStringLiteral("',2)")), QStringLiteral("1"));
    EXPECT_EQ(ds->Describe(QStringLiteral("Evaluate('") + condition + QStringLiteral("',1)")), QStringLiteral("0"));
    // A constant visibility leaves an empty condition: an error answer, not "0".
    EXPECT_NE(ds->Describe(QStringLiteral("Evaluate('',1)")), QStringLiteral("0"));

    // uf_report_retrieve: a retrieval argument evaluated at row 1.
    EXPECT_EQ(ds->Describe(QStringLiteral("evaluate('as_cp',1)")), QStringLiteral("%"));
    // The child's filter as the report export copies it.
    EXPECT_EQ(ds->Describe(QStringLiteral("DataWindow.Table.Filter")), QStringLiteral("?"));
    EXPECT_EQ(ds->Modify(QStringLiteral("DataWindow.Table.Filter='je > 100'")), QString());
    EXPECT_EQ(ds->Describe(QStringLiteral("DataWindow.Table.Filter")), QStringLiteral("je > 100"));
}

TEST(StoreQuotedStrings, PrintSettingsStayWithTheStore)
{
    CarDb db;
    auto ds = retrievedStore(db);
    // The print options dialog: copies and the page range of the current page.
    const QString page = ds->Describe(QStringLiteral("evaluate('page()',") + QString::number(ds->GetRow()) + QStringLiteral(")"));
    EXPECT_EQ(page, QStringLiteral("1"));
    EXPECT_EQ(ds->Modify(QStringLiteral("datawindow.print.copies = 3")), QString());
    EXPECT_EQ(ds->Modify(QStringLiteral(" datawindow.print.page.range = '") + page + QStringLiteral("'")), QString());
    EXPECT_EQ(ds->Modify(QStringLiteral("datawindow.print.preview=yes datawindow.print.preview.rulers=yes")), QString());
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.print.copies datawindow.print.page.range DataWindow.Print.Preview")),
              QStringLiteral("3\n1\nyes"));
    // The preview's copy carries them along; the rows stay.
    QByteArray state;
    ASSERT_GT(ds->GetFullState(state), 0);
    DataStore copy;
    ASSERT_EQ(copy.Create(ds->Describe(QStringLiteral("datawindow.syntax"))), QString());
    ASSERT_GT(copy.SetFullState(state), 0);
    EXPECT_EQ(copy.Describe(QStringLiteral("datawindow.print.copies datawindow.print.preview.rulers")), QStringLiteral("3\nyes"));
    EXPECT_EQ(copy.RowCount(), 3);
    // A refused string leaves the rows and the old value.
    EXPECT_NE(ds->Modify(QStringLiteral("datawindow.print.copies = many")), QString());
    EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.print.copies")), QStringLiteral("3"));
    EXPECT_EQ(ds->RowCount(), 3);
}
