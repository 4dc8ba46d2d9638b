// A number typed with more places than its decimal column holds is refused
// in the field's words rather than rounded; the figure typed again within
// the column's places is kept, shown and saved as typed, on the embedded
// database and on the server alike: what the clerk reads is what another
// workstation reads from the database.
#include "dw_fixture.h"
#include "realinput.h"

#include "runtime/sql/testdb.h"
#include "runtime/sql/transaction.h"

#include <QTemporaryDir>

using namespace dwtest;

namespace {

// Checks decimals along the whole way from the keyboard to the database and back: a figure is
// typed into a new row, updated and committed on one connection, read on a second one, then
// retrieved into the grid again. The definition here gives je, sl and dj 2, 0 and 4 places,
// matching the table that SetUp creates, and the cases depend on those places. The fixture holds
// the control and both connections, which must be ready before anything is typed.
QString amountSyntax()
{
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=80 )
summary(height=0 )
footer(height=0 )
detail(height=80 )
table(column=(type=long update=yes key=yes name=xh dbname="t_amount.xh" )
 column=(type=decimal(2) update=yes name=je dbname="t_amount.je" )
 column=(type=decimal(0) update=yes name=sl dbname="t_amount.sl" )
 column=(type=decimal(4) update=yes name=dj dbname="t_amount.dj" )
 retrieve="SELECT xh, je, sl, dj FROM t_amount" update="t_amount" updatewhere=0 )
text(band=header x="9" y="4" height="64" width="200" text="序号" name=xh_t )
text(band=header x="218" y="4" height="64" width="300" text="金额" name=je_t )
text(band=header x="527" y="4" height="64" width="300" text="数量" name=sl_t )
text(band=header x="836" y="4" height="64" width="300" text="单价" name=dj_t )
column(band=detail id=1 x="9" y="4" height="64" width="200" name=xh tabsequence=10 )
column(band=detail id=2 alignment="1" x="218" y="4" height="64" width="300" format="#,##0.00" name=je tabsequence=20 )
column(band=detail id=3 alignment="1" x="527" y="4" height="64" width="300" name=sl tabsequence=30 )
column(band=detail id=4 alignment="1" x="836" y="4" height="64" width="300" format="0.0000" name=dj tabsequence=40 )
)dw");
}

class StoredDecimals : public DwTest {
protected:
    void SetUp() override
    {
        DwTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        rt::sql::testing::useTestDatabase(tr, dir.filePath(QStringLiteral("amounts.db")));
        // With automatic commit off, the table and the later updates reach the second connection
        // only after an explicit Commit. That is why the CREATE TABLE is committed before the
        // other connection is opened.
        tr.AutoCommit = false;
        ASSERT_EQ(tr.Connect(), 0) << tr.SQLErrText.toStdString();
        ASSERT_EQ(tr.Execute(QStringLiteral("CREATE TABLE t_amount (xh INTEGER PRIMARY KEY, je DECIMAL(12,2), "
                                            "sl DECIMAL(12,0), dj DECIMAL(12,4))")),
                  0)
            << tr.SQLErrText.toStdString();
        ASSERT_EQ(tr.Commit(), 0);
        // A separate connection to the same database cannot see what the first has merely pending,
        // so a match there proves that the value was really committed.
        rt::sql::testing::sameDatabase(other, tr);
        ASSERT_EQ(other.Connect(), 0) << other.SQLErrText.toStdString();
        dw = place(amountSyntax(), QString(), 3000, 1200);
        ASSERT_EQ(dw->SetTransObject(tr), 1);
        dw->SetFocus();
        flush();
    }
    void TearDown() override
    {
        // Both connections are closed here, before the fixture's members are destroyed and the
        // temporary directory with the database goes.
        other.Disconnect();
        tr.Disconnect();
        DwTest::TearDown();
    }
    // Enters text as a user would: a click opens the field, Ctrl+A selects the old content so that
    // typing replaces it, and Tab leaves the field, which submits the entry. The row must be
    // scrolled into view first, as an empty rectangle fails the check. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void typeInto(long row, const char* column, const QString& text)
    {
        const QRect r = dw->itemRect(row, QString::fromLatin1(column));
        ASSERT_FALSE(r.isEmpty()) << column;
        realinput::click(dw->viewport(), r.center());
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(text));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        flush();
    }
    // What the other workstation reads, as text with the column's places.
    QString stored(long xh, const char* column)
    {
        rt::Value v;
        // The column name is put into the SQL text because a name cannot be a bound parameter; the
        // key is bound.
        EXPECT_EQ(other.SelectInto(QStringLiteral("SELECT %1 FROM t_amount WHERE xh = ?").arg(QLatin1String(column)),
                                   {rt::Value(qint64(xh))}, {v}),
                  0)
            << other.SQLErrText.toStdString();
        other.Commit();
        // Six places are more than any of the columns holds, so surplus digits would show: 1.24
        // reads "1.240000", while an unrounded 1.235 would read "1.235000".
        return v.isNull() ? QStringLiteral("(null)") : QString::number(v.toDouble(), 'f', 6);
    }

    // The text drawn for a column on a row.
    QString shown(const QString& column, long row)
    {
        for (const DrawnItem& it : dw->view().items())
            if (it.object == column && it.row == row)
                return it.text;
        return QStringLiteral("<not drawn>");
    }

    // Declared before the transactions and therefore destroyed after them, so the directory
    // outlives both connection objects.
    QTemporaryDir dir;
    rt::Transaction tr;
    rt::Transaction other;
    DataWindow* dw = nullptr;
};

} // namespace

TEST_F(StoredDecimals, ATypedNumberIsStoredAsTheGridShowsIt)
{
    struct Case {
        const char* column;
        const char* typed;    // refused when it has more places than the column holds
        const char* value;    // typed then, and what the grid holds
        const char* shown;    // drawn in the grid
        const char* stored;   // what the other workstation reads
    };
    // Where typed and value differ, the first entry must be refused: "2.5" has one place too many
    // for sl, so "3" is typed next. Where they are equal the figure is taken at once, as with
    // "1234.5", which is drawn as "1,234.50" by the format and stored as 1234.500000.
    const Case cases[] = {
        {"je", "1.235", "1.24", "1.24", "1.240000"},
        {"je", "1.23", "1.23", "1.23", "1.230000"},
        {"je", "-1.235", "-1.24", "-1.24", "-1.240000"},
        {"je", "1234.5", "1234.5", "1,234.50", "1234.500000"},
        {"sl", "2.5", "3", "3", "3.000000"},
        {"dj", "0.123456", "0.1235", "0.1235", "0.123500"},
    };
    // These repeat the header texts of the definition, since the refusal message names the field
    // by its caption and not by its column name.
    const QHash<QString, QString> caption{{QStringLiteral("je"), QStringLiteral("金额")},
                                          {QStringLiteral("sl"), QStringLiteral("数量")},
                                          {QStringLiteral("dj"), QStringLiteral("单价")}};
    long xh = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        // Keys run from 1 without gaps and each pass saves one row, so the key is also the number
        // of rows that Retrieve must return later in the pass.
        ++xh;
        const long row = dw->InsertRow(0);
        ASSERT_GT(row, 0);
        ASSERT_EQ(dw->ScrollToRow(row), 1);
        flush();
        typeInto(row, "xh", QString::number(xh));
        const QString column = QString::fromLatin1(c.column);
        if (qstrcmp(c.typed, c.value) != 0) {
            // Old messages are dropped so that the text checked below can only come from this
            // entry.
            rt::testing::clearMessages();
            typeInto(row, c.column, QString::fromLatin1(c.typed));
            EXPECT_TRUE(awaitRefusal());
            EXPECT_EQ(rt::testing::lastMessage().text,
                      QStringLiteral("“%1”输入的值“%2”不符合要求").arg(caption.value(column), QString::fromLatin1(c.typed)));
            // The row was just inserted and the column never filled, so null shows that the
            // refused figure did not reach the buffer.
            EXPECT_TRUE(dw->GetItemValue(row, column).isNull()) << "the refused figure was kept";
        }
        typeInto(row, c.column, QString::fromLatin1(c.value));
        const rt::Decimal value = *rt::Decimal::parse(QString::fromLatin1(c.value));
        EXPECT_EQ(shown(column, row), QString::fromLatin1(c.shown));
        // Compared as decimals, not as text, so the drawn format plays no part in the check.
        EXPECT_TRUE(dw->GetItemDecimal(row, column) == value) << dw->GetItemDecimal(row, column).toString().toStdString();
        ASSERT_EQ(dw->Update(), 1) << tr.SQLErrText.toStdString();
        ASSERT_EQ(tr.Commit(), 0) << tr.SQLErrText.toStdString();
        EXPECT_EQ(stored(xh, c.column), QString::fromLatin1(c.stored));
        // Read back, the grid shows the same and holds no hidden places.
        EXPECT_EQ(dw->Retrieve(), long(xh));
        flush();
        // The row is looked up by its key because the SELECT has no ORDER BY and row numbers may
        // differ after retrieving.
        const long back = dw->Find(QStringLiteral("xh = %1").arg(xh), 1, dw->RowCount());
        ASSERT_GT(back, 0);
        EXPECT_EQ(shown(column, back), QString::fromLatin1(c.shown));
        EXPECT_TRUE(dw->GetItemDecimal(back, column) == value) << dw->GetItemDecimal(back, column).toString().toStdString();
    }
}
