// Nested reports: each is read with its nest arguments from the row that
// holds it, and its band grows to show all of it.
#include "render_fixture.h"

#include "runtime/dw/library.h"
#include "runtime/sql/transaction.h"

#include <QTemporaryDir>

using namespace rt;
using namespace rt::dw;
using namespace rt::dw::testing;

namespace {

// The report placed inside the others. Its as_stock argument picks the moves of one stock, so what
// it shows depends on the nest argument its holder passes. Each move takes a band of 68 units, the
// figure the height checks below are built from.
const char* kMoves = R"dw(release 9;
datawindow(units=0 processing=0 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=68 )
table(column=(type=char(20) name=gdid dbname="m.gdid" )
 column=(type=decimal(2) name=qty dbname="m.qty" )
 retrieve="SELECT gdid, qty FROM m WHERE stockcode = :as_stock ORDER BY gdid" arguments=(("as_stock", string)) )
column(band=detail id=1 x="100" y="4" height="60" width="400" name=gdid )
column(band=detail id=2 alignment="1" x="520" y="4" height="60" width="300" format="0.00" name=qty )
)dw";

// The nested report starts 80 units into the band and is designed 100 high, which leaves 20 of the
// band's 200 beneath it. Its nest argument is the column stockcode, so each row passes its own
// value.
const char* kStocks = R"dw(release 9;
datawindow(units=0 processing=0 print.paper.size=9 )
header(height=80 )
summary(height=0 )
footer(height=0 )
detail(height=200 )
table(column=(type=char(20) name=stockcode dbname="w.stockcode" )
 retrieve="SELECT stockcode FROM w ORDER BY stockcode" )
text(band=header text="仓库" x="20" y="8" height="60" width="300" name=t_head )
column(band=detail id=1 x="20" y="8" height="60" width="300" name=stockcode )
report(band=detail dataobject="d_render_test_moves" x="20" y="80" height="100" width="2000" border="0" nest_arguments=(("stockcode")) name=dw_moves )
)dw";

// A database of its own for each test, in a temporary directory. Members are destroyed in reverse
// order, so trans goes before dir removes the file; keep dir declared first.
class NestedDb {
public:
    NestedDb()
    {
        trans.Database = dir.filePath(QStringLiteral("nested.db"));
        // EXPECT and not ASSERT: a fatal assertion returns from the function it stands in, which a
        // constructor does not allow.
        EXPECT_EQ(trans.Connect(), 0) << trans.SQLErrText.toStdString();
        exec("CREATE TABLE w (stockcode VARCHAR(20))");
        exec("CREATE TABLE m (stockcode VARCHAR(20), gdid VARCHAR(20), qty DECIMAL(12,2))");
        exec("INSERT INTO w VALUES ('W1')");
        exec("INSERT INTO w VALUES ('W2')");
        // W1 has three moves, 204 units of lines, and outgrows the 100 designed for the report. W2
        // has one, 68 units, and fits. The tests need both cases.
        exec("INSERT INTO m VALUES ('W1', 'G001', 1)");
        exec("INSERT INTO m VALUES ('W1', 'G002', 2)");
        exec("INSERT INTO m VALUES ('W1', 'G003', 3)");
        exec("INSERT INTO m VALUES ('W2', 'G101', 7)");
        EXPECT_EQ(trans.Commit(), 0);
    }
    // The fatal assertion ends only this function: a statement that fails marks the test as
    // failed, but the caller runs on.
    void exec(const char* sql) { ASSERT_EQ(trans.ExecuteImmediate(QString::fromUtf8(sql)), 0) << trans.SQLErrText.toStdString(); }

    QTemporaryDir dir;
    Transaction trans;
};

} // namespace

TEST(RenderNested, EachRowShowsItsOwnNestedReport)
{
    // The report object names its definition by this string, so it has to be in the library before
    // anything is drawn. The library is shared by the tests, and each adds what it uses so that it
    // can run alone.
    DefinitionLibrary::instance().addSyntax(QStringLiteral("d_render_test_moves"), QString::fromUtf8(kMoves));
    NestedDb db;
    auto ds = makeStore(QString::fromUtf8(kStocks));
    ds->SetTransObject(db.trans);
    ASSERT_EQ(ds->Retrieve(), 2);
    Renderer r(*ds);
    ASSERT_EQ(r.pageCount(), 1);
    const auto items = r.pageItems(1);

    // The items are taken in the order they come, outer stock codes and nested moves together, so
    // the list shows that each stock is followed by its own moves.
    std::vector<QString> order;
    std::vector<double> tops;
    for (const DrawnItem& it : items)
        if (it.kind == DrawnItem::Kind::Text && (it.object == QLatin1String("gdid") || it.object == QLatin1String("stockcode"))) {
            order.push_back(it.text);
            tops.push_back(it.rect.top());
        }
    const std::vector<QString> want = {QStringLiteral("W1"), QStringLiteral("G001"), QStringLiteral("G002"),
                                       QStringLiteral("G003"), QStringLiteral("W2"), QStringLiteral("G101")};
    EXPECT_EQ(order, want);
    // Fatal, because tops[4] is read below and a short list would be read past its end.
    ASSERT_EQ(tops.size(), want.size());
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));

    // W1's band grew to hold its three lines: W2 starts below them, further
    // down than the band's own height.
    const PageSetup s = r.pageSetup();
    // Page items are placed from the paper's edge, so the top margin comes off before comparing
    // with positions in the layout. Index 4 is W2.
    const double w2Top = tops[4] - s.margins.top();
    EXPECT_GT(w2Top, py(80) + py(200) + py(8));
    // Header 80, then W1's band: 80 down to the report, three lines of 68, and the 20 designed
    // below it; W2's text is 8 into the next band. That is 392 units, against 288 had the band not
    // grown.
    EXPECT_NEAR(w2Top, py(80) + py(80) + 3 * py(68) + py(20) + py(8), 0.5);

    // The nested rows are the nested report's: row numbers of its own.
    const DrawnItem* g3 = findItem(items, QStringLiteral("gdid"), 3);
    ASSERT_NE(g3, nullptr);
    EXPECT_EQ(g3->text, QStringLiteral("G003"));
    const DrawnItem* q3 = findItem(items, QStringLiteral("qty"), 3);
    ASSERT_NE(q3, nullptr);
    EXPECT_EQ(q3->text, QStringLiteral("3.00"));
}

// The outer rows come from text and no transaction is set, so the nested select cannot run. The
// two report objects are still drawn, one for each row, and the outer text stays.
TEST(RenderNested, WithoutATransactionTheNestedReportIsEmpty)
{
    DefinitionLibrary::instance().addSyntax(QStringLiteral("d_render_test_moves"), QString::fromUtf8(kMoves));
    auto ds = makeStore(QString::fromUtf8(kStocks), QStringLiteral("W1\nW2\n"));
    Renderer r(*ds);
    const auto items = r.pageItems(1);
    EXPECT_EQ(itemsOf(items, QStringLiteral("gdid")).size(), 0u);
    EXPECT_EQ(itemsOf(items, QStringLiteral("dw_moves")).size(), 2u);
    EXPECT_TRUE(textsOf(items).contains(QStringLiteral("W2")));
}

namespace {

// The list behind the drop-down. It displays only the name, but code must be selected too, as the
// column that uses the list matches its data against it.
const char* kUnits = R"dw(release 9;
datawindow(units=0 processing=1 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=68 )
table(column=(type=char(10) name=code dbname="u.code" )
 column=(type=char(50) name=name dbname="u.name" )
 retrieve="SELECT code, name FROM u ORDER BY code" )
column(band=detail id=2 x="10" y="4" height="60" width="400" name=name )
)dw";

// The unit column stores a code; dddw.datacolumn says where in the list to look it up and
// dddw.displaycolumn what to show in its place.
const char* kCars = R"dw(release 9;
datawindow(units=0 processing=1 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=68 )
table(column=(type=char(20) name=cp dbname="car.cp" )
 column=(type=char(10) name=unit dbname="car.unit" )
 retrieve="SELECT cp, unit FROM car ORDER BY cp" )
column(band=detail id=1 x="10" y="4" height="60" width="400" name=cp )
column(band=detail id=2 x="420" y="4" height="60" width="400" name=unit dddw.name=ddw_render_test_unit dddw.displaycolumn=name dddw.datacolumn=code dddw.percentwidth=0 dddw.lines=0 dddw.limit=0 dddw.allowedit=no )
)dw";

// The nest arguments are quoted literals, 'W1' and 'W2', because this layout has no table and so
// no row to take a value from. By design the first report ends at 120 and the second starts at
// 140.
const char* kComposite = R"dw(release 9;
datawindow(units=0 processing=5 print.paper.size=9 )
header(height=60 )
summary(height=0 )
footer(height=0 )
detail(height=300 )
text(band=header text="仓库明细" x="20" y="4" height="52" width="600" name=t_title )
report(band=detail dataobject="d_render_test_moves" x="20" y="20" height="100" width="2000" border="0" nest_arguments=(("'W1'")) name=dw_a )
report(band=detail dataobject="d_render_test_moves" x="20" y="140" height="100" width="2000" border="0" nest_arguments=(("'W2'")) name=dw_b )
)dw";

} // namespace

TEST(RenderNested, DropDownColumnShowsTheDisplayColumn)
{
    DefinitionLibrary::instance().addSyntax(QStringLiteral("ddw_render_test_unit"), QString::fromUtf8(kUnits));
    NestedDb db;
    db.exec("CREATE TABLE u (code VARCHAR(10), name VARCHAR(50))");
    db.exec("CREATE TABLE car (cp VARCHAR(20), unit VARCHAR(10))");
    db.exec("INSERT INTO u VALUES ('U1', '第一车队')");
    db.exec("INSERT INTO u VALUES ('U2', '第二车队')");
    db.exec("INSERT INTO car VALUES ('鄂A1', 'U2')");
    // U9 is left out of table u on purpose, to give a code the list cannot translate.
    db.exec("INSERT INTO car VALUES ('鄂A2', 'U9')");
    ASSERT_EQ(db.trans.Commit(), 0);
    auto ds = makeStore(QString::fromUtf8(kCars));
    ds->SetTransObject(db.trans);
    ASSERT_EQ(ds->Retrieve(), 2);
    Renderer r(*ds);
    ViewState v;
    v.viewport = QSize(400, 100);
    const auto items = r.viewItems(v);
    ASSERT_NE(findItem(items, QStringLiteral("unit"), 1), nullptr);
    EXPECT_EQ(findItem(items, QStringLiteral("unit"), 1)->text, QStringLiteral("第二车队"));
    EXPECT_EQ(findItem(items, QStringLiteral("unit"), 2)->text, QStringLiteral("U9")); // no such unit: the data
}

// No Retrieve is called here: with the transaction set, drawing the page is enough to read both
// nested reports.
TEST(RenderNested, CompositeStacksItsReports)
{
    DefinitionLibrary::instance().addSyntax(QStringLiteral("d_render_test_moves"), QString::fromUtf8(kMoves));
    NestedDb db;
    auto ds = std::make_unique<DataStore>();
    const QString err = ds->Create(QString::fromUtf8(kComposite));
    ASSERT_TRUE(err.isEmpty()) << err.toStdString();
    ds->SetTransObject(db.trans);
    Renderer r(*ds);
    const auto items = r.pageItems(1);
    std::vector<QString> order;
    std::vector<double> tops;
    for (const DrawnItem& it : items)
        if (it.object == QLatin1String("gdid")) {
            order.push_back(it.text);
            tops.push_back(it.rect.top());
        }
    const std::vector<QString> want = {QStringLiteral("G001"), QStringLiteral("G002"), QStringLiteral("G003"),
                                       QStringLiteral("G101")};
    EXPECT_EQ(order, want);
    ASSERT_EQ(tops.size(), 4u);
    // The second report slid down below the grown first one.
    EXPECT_NEAR(tops[3] - tops[2], py(68) + (py(140) - py(120)), 0.5);
    EXPECT_TRUE(textsOf(items).contains(QStringLiteral("仓库明细")));
}

// The inner report takes no argument, so each level reads both rows of w again and without a limit
// the drawing would never end.
TEST(RenderNested, AReportNestingItselfStops)
{
    const char* self = R"dw(release 9;
datawindow(units=0 processing=0 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=100 )
table(column=(type=char(20) name=stockcode dbname="w.stockcode" ) retrieve="SELECT stockcode FROM w" )
column(band=detail id=1 x="20" y="4" height="60" width="300" name=stockcode )
report(band=detail dataobject="d_render_test_self" x="20" y="70" height="20" width="1000" name=dw_self )
)dw";
    DefinitionLibrary::instance().addSyntax(QStringLiteral("d_render_test_self"), QString::fromUtf8(self));
    NestedDb db;
    auto ds = std::make_unique<DataStore>();
    ASSERT_EQ(ds->DataObject(QStringLiteral("d_render_test_self")), 1);
    ds->SetTransObject(db.trans);
    ASSERT_EQ(ds->Retrieve(), 2);
    Renderer r(*ds);
    EXPECT_GE(r.pageCount(), 1);
    const auto items = r.pageItems(1);
    // The outer level alone gives two stock codes; more than two means that at least one nested
    // level was drawn before it stopped. The depth itself is left open.
    EXPECT_GT(itemsOf(items, QStringLiteral("stockcode")).size(), 2u);
}
