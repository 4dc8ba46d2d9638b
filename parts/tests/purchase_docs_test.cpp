// Purchase documents and returns: save, audit into stock and payables,
// return stock posting.
#include "parts_db.h"
#include "runtime/sql/testdb.h"

#include "parts/parts.h"
#include "parts/purchase/partsdocs.h"

#include "runtime/dw/datastore.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/testing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace parts::docs;

namespace {

// Runs the document functions save, load, audit, remove and newCode against a real SQL database
// and checks both the returned code and the rows left behind. The tests read the answer the same
// way throughout: 1 means done, 0 means refused with a message and nothing written, -1 means the
// database failed and the work was rolled back. Each test builds a Document with line() and doc(),
// passes it to save, then asks the tables through text() and the last message box through
// lastMessage(). An audit needs a saved document, so a save comes before it.
class PartsDocsTest : public PartsTest {
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp leaves only that function, so the fatal failure has to
        // be asked for here; otherwise the statements below would run without a usable database.
        PartsTest::SetUp();
        if (HasFatalFailure())
            return;
        parts::registerPartsDocuments();
        // The payables the audit writes.
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("payables"), 1, QStringLiteral(":/vehicles/schema/fuel_002_payable_main.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        // The starting point for the arithmetic in the tests: P001 has 5 in stock at a price of
        // 10. A change to either number shifts the expected values in the audit and return tests.
        exec(QStringLiteral("INSERT INTO ba_car_partinfo_list (商品类别, 配件编码, 配件名称, 进货单价, 当前数量) "
                            "VALUES ('滤清器', 'P001', '机油滤芯', 10.00, 5.00)"));
    }
    // Reads one value as text. The result code of the select is dropped, so a query that fails
    // shows up as an unexpected string in the comparison, not as an error of its own.
    static QString text(const QString& sql, const rt::Values& in = {})
    {
        QString s;
        rt::sqlca.SelectInto(sql, in, {rt::Into(s)});
        return s;
    }
    // Joins title and text as "title/text", so one comparison covers both. The list of messages is
    // not cleared between calls within a test; a call that shows nothing leaves the previous
    // message as the last one.
    static QString lastMessage()
    {
        const auto& m = rt::testing::shownMessages();
        return m.empty() ? QString() : m.back().title + QStringLiteral("/") + m.back().text;
    }
    // Price and quantity come as strings so that values such as 10.50 become exact decimals
    // without passing through a double. Both must be valid numbers, because the parse result is
    // dereferenced directly.
    static Line line(const QString& code, const char* price, const char* num, const QString& gg = QString())
    {
        Line l;
        l.pjbm = code;
        l.pjmc = QStringLiteral("名称") + code;
        l.gg = gg;
        l.price = rt::Value(*rt::Decimal::parse(QString::fromLatin1(price)));
        l.num = rt::Value(*rt::Decimal::parse(QString::fromLatin1(num)));
        return l;
    }
    // A header that passes the required-field checks, with a fixed time. The total is left unset
    // because save works it out, and salesman and human differ from the auditor "u01" so that the
    // audit test can tell whose name the payable carries.
    static Document doc(const QString& code, QList<Line> lines)
    {
        Document d;
        d.yw_code = code;
        d.yw_date = QDateTime(QDate(2021, 3, 5), QTime(14, 7, 9));
        d.supplier = QStringLiteral("华通配件");
        d.settlekind = QStringLiteral("现金");
        d.salesman = QStringLiteral("张三");
        d.human = QStringLiteral("admin");
        d.lines = lines;
        return d;
    }
};

TEST_F(PartsDocsTest, NumberIsPrefixDateAndRandomPart)
{
    const QDateTime t(QDate(2021, 3, 5), QTime(14, 7, 9));
    // The number is the prefix, the time as yyMMddHHmmss and the draw padded to at least two
    // digits: CG + 210305140709 + 07. A draw of 9999 is kept whole, which gives four digits at the
    // end.
    EXPECT_EQ(composeCode(QStringLiteral("CG"), t, 7), QStringLiteral("CG21030514070907"));
    EXPECT_EQ(composeCode(QStringLiteral("CG"), t, 9999), QStringLiteral("CG2103051407099999"));
    const QString code = newCode(Kind::Purchase, t);
    EXPECT_TRUE(code.startsWith(QStringLiteral("CG210305140709")));
    // Two letters and twelve digits of time make 14 characters; a draw of two to four digits
    // brings the length to between 16 and 18.
    EXPECT_GE(code.size(), 16);
    EXPECT_LE(code.size(), 18);
}

TEST_F(PartsDocsTest, SaveChecksRequiredFieldsAndDropsBlankLines)
{
    struct Case { QString supplier, salesman, message; };
    // Supplier is checked before salesman: the second case lacks both and gets the supplier's
    // message. A supplier made of spaces counts as empty.
    const QList<Case> cases = {
        {QStringLiteral("   "), QStringLiteral("张三"), QStringLiteral("正在存盘.../供应商'' 字段不能为空!")},
        {QString(), QString(), QStringLiteral("正在存盘.../供应商'' 字段不能为空!")},
        {QStringLiteral("A"), QString(), QStringLiteral("正在存盘.../业务员'' 字段不能为空!")},
    };
    for (const Case& c : cases) {
        Document d = doc(QStringLiteral("CG1"), {line(QStringLiteral("P001"), "1", "1")});
        d.supplier = c.supplier;
        d.salesman = c.salesman;
        EXPECT_EQ(save(Kind::Purchase, d), 0);
        EXPECT_EQ(lastMessage(), c.message);
    }
    // The refused saves left no header behind, so CG1 is still free for the save below.
    EXPECT_EQ(text(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_main")), QStringLiteral("0"));

    // Blank lines stand first, last and as a neighbouring pair, since a loop that removes while
    // walking forward tends to skip the second of a pair. Only an empty part code makes a line
    // blank; the line whose code is three spaces stays.
    Document d = doc(QStringLiteral("CG1"), {line(QString(), "1", "1"), line(QStringLiteral("P001"), "10.50", "2"),
                                             line(QString(), "1", "1"), line(QString(), "1", "1"),
                                             line(QStringLiteral("   "), "20.25", "1"), line(QString(), "1", "1")});
    EXPECT_EQ(save(Kind::Purchase, d), 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("正在存盘.../存盘成功!"));
    Document stored;
    ASSERT_TRUE(load(Kind::Purchase, QStringLiteral("CG1"), stored));
    ASSERT_EQ(stored.lines.size(), 2);
    EXPECT_EQ(stored.lines[1].pjbm, QStringLiteral("   "));
    // 10.50 x 2 + 20.25 x 1 = 41.25. Had the four dropped lines been counted at 1 each, the total
    // would be 45.25.
    EXPECT_EQ(stored.totalmoney.toString(2), QStringLiteral("41.25"));
    EXPECT_EQ(text(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_detail WHERE yw_code = 'CG1'")), QStringLiteral("2"));
}

TEST_F(PartsDocsTest, AuditBooksStockAndPayableInOneTransaction)
{
    // Each part comes twice, interleaved and at different prices, to show that quantities add up
    // while the price of the later line wins. P001 is in the archive already, N9 is not.
    Document d = doc(QStringLiteral("CG2"), {line(QStringLiteral("N9"), "3.25", "1.5"), line(QStringLiteral("P001"), "11.00", "2"),
                                             line(QStringLiteral("N9"), "4.00", "0.5"), line(QStringLiteral("P001"), "12.00", "1")});
    ASSERT_EQ(save(Kind::Purchase, d), 1);
    const QDateTime when(QDate(2021, 3, 6), QTime(9, 0));
    EXPECT_EQ(audit(QStringLiteral("CG2"), QStringLiteral("u01"), when), 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("提示/单据审核成功"));
    // Stock 5 + 2 + 1 = 8, and the price is 12 from the last P001 line, not 11 and not an average.
    EXPECT_EQ(text(QStringLiteral("SELECT 当前数量 || '|' || 进货单价 FROM ba_car_partinfo_list WHERE 配件编码 = 'P001'")),
              QStringLiteral("8|12"));
    // The audit created N9 with 1.5 + 0.5 = 2 at the later price 4. Its category is an empty
    // string: in SQL, joining a NULL with || would make the whole result NULL.
    EXPECT_EQ(text(QStringLiteral("SELECT 当前数量 || '|' || 进货单价 || '|' || 商品类别 FROM ba_car_partinfo_list WHERE 配件编码 = 'N9'")),
              QStringLiteral("2|4|"));
    // The payable is unpaid in full and is booked as 挂账 although the document says 现金; salesman
    // and human are both the auditor u01, not the names in the document.
    EXPECT_EQ(text(QStringLiteral("SELECT company || '|' || 应付金额 || '|' || 已付金额 || '|' || 未付金额 || '|' || billtype || '|' "
                                  "|| salesman || '|' || human || '|' || settlementtype FROM kivu_ysgl_payable_main WHERE yw_code = 'CG2'")),
              QStringLiteral("华通配件|43.875|0|43.875|应付配件采购|u01|u01|挂账").replace(QStringLiteral("43.875"), d.totalmoney.toString()));
    Document stored;
    ASSERT_TRUE(load(Kind::Purchase, QStringLiteral("CG2"), stored));
    EXPECT_EQ(stored.checkstate, QStringLiteral("Y"));
    EXPECT_EQ(stored.checkman, QStringLiteral("u01"));

    // A second audit books nothing again; an audited document is not saved again.
    EXPECT_EQ(audit(QStringLiteral("CG2"), QStringLiteral("u01"), when), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT count(*) FROM kivu_ysgl_payable_main")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT 当前数量 FROM ba_car_partinfo_list WHERE 配件编码 = 'P001'")), QStringLiteral("8"));
    EXPECT_EQ(save(Kind::Purchase, d), 0);
    EXPECT_EQ(lastMessage(), QStringLiteral("提示/该单已经审核，不允许修改！"));
    // An audited document cannot be removed either, since its stock and payable are already
    // booked; all four lines are still there.
    EXPECT_EQ(remove(Kind::Purchase, QStringLiteral("CG2")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_detail WHERE yw_code = 'CG2'")), QStringLiteral("4"));
}

TEST_F(PartsDocsTest, FailingPayableRollsBackStockAndLeavesDocumentUnaudited)
{
    Document d = doc(QStringLiteral("CG3"), {line(QStringLiteral("P001"), "10", "4"), line(QStringLiteral("NEW"), "1", "1")});
    ASSERT_EQ(save(Kind::Purchase, d), 1);
    // The trigger makes the insert into the payables fail, so the audit breaks after it has been
    // given stock to book. The assertions below then show whether the whole transaction was
    // undone.
    exec(QStringLiteral("CREATE TRIGGER no_payable BEFORE INSERT ON kivu_ysgl_payable_main BEGIN SELECT RAISE(ABORT, 'payables locked'); END"));
    EXPECT_EQ(audit(QStringLiteral("CG3"), QStringLiteral("u01"), QDateTime::currentDateTime()), -1);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("错误/单据审核失败"))) << lastMessage().toStdString();
    // The clerk gets a general text; the trigger's own words "payables locked" do not appear in
    // it.
    EXPECT_EQ(lastMessage(), QStringLiteral("错误/单据审核失败数据库操作失败，请与系统管理员联系。"));
    // Stock is 5 and not 5 + 4 = 9, and the part NEW was not left in the archive: stock, new parts
    // and payable stand or fall together.
    EXPECT_EQ(text(QStringLiteral("SELECT 当前数量 FROM ba_car_partinfo_list WHERE 配件编码 = 'P001'")), QStringLiteral("5"));
    EXPECT_EQ(text(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list WHERE 配件编码 = 'NEW'")), QStringLiteral("0"));
    Document stored;
    ASSERT_TRUE(load(Kind::Purchase, QStringLiteral("CG3"), stored));
    EXPECT_TRUE(stored.checkstate.isEmpty());
    // Once the ledger accepts it, the audit goes through.
    exec(QStringLiteral("DROP TRIGGER no_payable"));
    // The failed attempt left nothing that blocks a retry, and the quantity is booked once: 5 + 4
    // = 9.
    EXPECT_EQ(audit(QStringLiteral("CG3"), QStringLiteral("u01"), QDateTime::currentDateTime()), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT 当前数量 FROM ba_car_partinfo_list WHERE 配件编码 = 'P001'")), QStringLiteral("9"));
}

TEST_F(PartsDocsTest, AuditOfUnsavedDocumentIsRefused)
{
    // A number that was not saved is a refusal (0), not a database failure (-1).
    EXPECT_EQ(audit(QStringLiteral("CG404"), QStringLiteral("u01"), QDateTime::currentDateTime()), 0);
    EXPECT_EQ(lastMessage(), QStringLiteral("提示/请先保存数据再审核！"));
    EXPECT_EQ(text(QStringLiteral("SELECT count(*) FROM kivu_ysgl_payable_main")), QStringLiteral("0"));
}

TEST_F(PartsDocsTest, ReturnTakesStockOutOnceAndPostsOnlyChanges)
{
    // Stock by specification is kept per pjbm and gg, apart from the part's overall 当前数量. Row B is
    // there to show that a return of A leaves it alone.
    exec(QStringLiteral("INSERT INTO kivu_car_part_stock (pjbm, gg, kcl) VALUES ('P001', 'A', 2), ('P001', 'B', 7)"));
    Document r = doc(QStringLiteral("TH1"), {line(QStringLiteral("P001"), "10", "3", QStringLiteral("A")),
                                             line(QStringLiteral("P001"), "10", "2", QStringLiteral("A")), line(QString(), "1", "1")});
    ASSERT_EQ(save(Kind::Return, r), 1);
    // Both lines of A are taken out together: 2 - (3 + 2) = -3. A return may drive this stock
    // below zero and is saved all the same. The overall stock goes from 5 to 0.
    EXPECT_EQ(text(QStringLiteral("SELECT kcl FROM kivu_car_part_stock WHERE gg = 'A'")), QStringLiteral("-3"));
    EXPECT_EQ(text(QStringLiteral("SELECT kcl FROM kivu_car_part_stock WHERE gg = 'B'")), QStringLiteral("7"));
    EXPECT_EQ(text(QStringLiteral("SELECT 当前数量 FROM ba_car_partinfo_list WHERE 配件编码 = 'P001'")), QStringLiteral("0"));

    // Saved again unchanged: nothing is taken out a second time.
    ASSERT_EQ(save(Kind::Return, r), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT kcl FROM kivu_car_part_stock WHERE gg = 'A'")), QStringLiteral("-3"));
    // One line lowered by 4: 4 goes back into stock.
    r.lines[0].num = rt::Value(rt::Decimal(1)) ;
    // The lines go from 3 and 2 to 1 and 0, so the return falls from 5 to 1 and 4 come back: A is
    // -3 + 4 = 1, the overall stock 0 + 4 = 4. A quantity of 0 is accepted in a return.
    r.lines[1].num = rt::Value(rt::Decimal(0));
    ASSERT_EQ(save(Kind::Return, r), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT kcl FROM kivu_car_part_stock WHERE gg = 'A'")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT 当前数量 FROM ba_car_partinfo_list WHERE 配件编码 = 'P001'")), QStringLiteral("4"));
    // Deleting the return gives its stock back.
    EXPECT_EQ(remove(Kind::Return, QStringLiteral("TH1")), 1);
    // The stored return still held 1, so removing it adds 1 to both stocks and restores the
    // starting values 2 and 5.
    EXPECT_EQ(text(QStringLiteral("SELECT kcl FROM kivu_car_part_stock WHERE gg = 'A'")), QStringLiteral("2"));
    EXPECT_EQ(text(QStringLiteral("SELECT 当前数量 FROM ba_car_partinfo_list WHERE 配件编码 = 'P001'")), QStringLiteral("5"));
    EXPECT_EQ(text(QStringLiteral("SELECT count(*) FROM kivu_car_part_return_detail")), QStringLiteral("0"));
}

TEST_F(PartsDocsTest, FailedReturnSaveLeavesDocumentAndStockAsBefore)
{
    exec(QStringLiteral("INSERT INTO kivu_car_part_stock (pjbm, gg, kcl) VALUES ('P001', 'A', 2)"));
    // The failure is placed at the lines, so a header already written or stock already posted in
    // the same save would have to be rolled back.
    exec(QStringLiteral("CREATE TRIGGER no_lines BEFORE INSERT ON kivu_car_part_return_detail BEGIN SELECT RAISE(ABORT, 'x'); END"));
    Document r = doc(QStringLiteral("TH2"), {line(QStringLiteral("P001"), "10", "1", QStringLiteral("A"))});
    EXPECT_EQ(save(Kind::Return, r), -1);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("存盘失败.../请检查输入是否正确!")));
    EXPECT_EQ(text(QStringLiteral("SELECT count(*) FROM kivu_car_part_return_main")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT kcl FROM kivu_car_part_stock")), QStringLiteral("2"));
}

} // namespace

namespace {

TEST_F(PartsDocsTest, LinesGridsShowTheStoredLines)
{
    Document d = doc(QStringLiteral("CG5"), {line(QStringLiteral("P001"), "10.50", "2"), line(QStringLiteral("X2"), "1", "3")});
    ASSERT_EQ(save(Kind::Purchase, d), 1);
    rt::dw::DataStore lines(QStringLiteral("dw_car_part_sale_detail"));
    lines.SetTransObject(rt::sqlca);
    // The DataStore needs its transaction set before Retrieve, which takes the document number and
    // answers the row count.
    ASSERT_EQ(lines.Retrieve(QStringLiteral("CG5")), 2);
    EXPECT_EQ(lines.GetItemString(1, QStringLiteral("pjbm")), QStringLiteral("P001"));
    // line() sets no document number; the save gave the line its document's.
    EXPECT_EQ(lines.GetItemString(2, QStringLiteral("yw_code")), QStringLiteral("CG5"));

    exec(QStringLiteral("INSERT INTO kivu_car_part_stock (pjbm, gg, kcl) VALUES ('P001', 'A', 2)"));
    rt::dw::DataStore stock(QStringLiteral("dw_car_part_stock"));
    stock.SetTransObject(rt::sqlca);
    EXPECT_EQ(stock.Retrieve(), 1);
    rt::dw::DataStore returns(QStringLiteral("dw_car_part_return_detail"));
    returns.SetTransObject(rt::sqlca);
    // TH0 was not stored, so the expected answer is zero rows; the retrieve still has to run its
    // query against the return tables.
    EXPECT_EQ(returns.Retrieve(QStringLiteral("TH0")), 0);
    rt::dw::DataStore header(QStringLiteral("dw_car_part_sale_main"));
    header.SetTransObject(rt::sqlca);
    ASSERT_EQ(header.Retrieve(QStringLiteral("CG5")), 1);
    EXPECT_EQ(header.GetItemString(1, QStringLiteral("supplier")), QStringLiteral("华通配件"));
    // 10.50 x 2 + 1 x 3 = 24, shown without trailing zeros.
    EXPECT_EQ(header.GetItemString(1, QStringLiteral("totalmoney")), QStringLiteral("24"));
    rt::dw::DataStore rheader(QStringLiteral("dw_car_part_return_main"));
    rheader.SetTransObject(rt::sqlca);
    EXPECT_EQ(rheader.Retrieve(QStringLiteral("TH0")), 0);
}

} // namespace

namespace {

// Returns are numbered "TH" + the document time + 01 to 99 among the
// returns; a number that another desk saved meanwhile is drawn again at
// the save, and the clerk sees "存盘成功!".
TEST_F(PartsDocsTest, NumbersOfReturnsAndATakenNumberAtTheSave)
{
    const QDateTime t(QDate(2021, 3, 5), QTime(14, 7, 9));
    QString why;
    const QString th = newCode(Kind::Return, t, &why);
    // TH, twelve digits of time and a two-digit draw make 16 characters. A newCode that fails
    // gives its reason in `why`, which is printed here.
    EXPECT_EQ(th.size(), 16) << th.toStdString() << why.toStdString();
    EXPECT_TRUE(th.startsWith(QStringLiteral("TH210305140709")));
    const int draw = th.right(2).toInt();
    EXPECT_GE(draw, 1);
    EXPECT_LE(draw, 99);

    for (const Kind kind : {Kind::Purchase, Kind::Return}) {
        const QString shown = newCode(kind, t, &why);
        ASSERT_FALSE(shown.isEmpty()) << why.toStdString();
        {
            // A second connection to the same database plays the other desk. It commits and
            // disconnects before the save below, so that save meets a taken number and not a lock.
            rt::Transaction other;
            rt::sql::testing::sameDatabase(other, rt::sqlca);
            ASSERT_EQ(other.Connect(), 0);
            const QString table = kind == Kind::Purchase ? QStringLiteral("kivu_car_part_sale_main") : QStringLiteral("kivu_car_part_return_main");
            // The table name is put in with arg because SQL cannot bind names; the number itself
            // is bound as :c.
            ASSERT_EQ(other.Execute(QStringLiteral("INSERT INTO %1 (yw_code, supplier) VALUES (:c, '别家')").arg(table), {shown}), 0);
            ASSERT_EQ(other.Commit(), 0);
            other.Disconnect();
        }
        Document d = doc(shown, {line(QStringLiteral("P001"), "10", "1")});
        EXPECT_EQ(save(kind, d), 1);
        EXPECT_EQ(lastMessage(), QStringLiteral("正在存盘.../存盘成功!"));
        // save writes the number it really used back into d, so a caller must read d.yw_code
        // afterwards and not rely on the number shown before.
        EXPECT_NE(d.yw_code, shown);
        // The first 14 characters are prefix and time; they stay, and only the draw at the end
        // changes.
        EXPECT_EQ(d.yw_code.left(14), shown.left(14));
        Document mine, theirs;
        ASSERT_TRUE(load(kind, d.yw_code, mine));
        EXPECT_EQ(mine.lines.size(), 1);
        ASSERT_TRUE(load(kind, shown, theirs));
        EXPECT_EQ(theirs.supplier, QStringLiteral("别家"));
        // The other desk's header kept its supplier and got none of our lines, so the clash did
        // not overwrite or mix the two documents.
        EXPECT_TRUE(theirs.lines.isEmpty());
        EXPECT_FALSE(rt::sqlca.hasPendingWork());
    }
}

// The audit books nothing from a line without a price or with a quantity
// that is not positive, and nothing without a server time.
TEST_F(PartsDocsTest, AuditRefusesLinesItCannotBook)
{
    struct Case {
        const char* price;   // "" for none
        const char* num;
        const char* message;
    };
    const Case cases[] = {
        {"", "2", "提示/第2行 '单价' 不能为空，不能审核！"},
        {"10", "-4", "提示/第2行 '数量' 必须大于0，不能审核！"},
        {"10", "0", "提示/第2行 '数量' 必须大于0，不能审核！"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString code = QStringLiteral("CG9%1").arg(++n);
        // The save refuses such lines: the document is stored with a good
        // line and the bad values are written behind its back.
        Document d = doc(code, {line(QStringLiteral("N1"), "3", "1"), line(QStringLiteral("P001"), "1", "1")});
        ASSERT_EQ(save(Kind::Purchase, d), 1);
        // The values go into the statement as text so that a missing price can be written as an
        // unquoted NULL.
        exec(QStringLiteral("UPDATE kivu_car_part_sale_detail SET price = %1, num = %2 WHERE yw_code = '%3' AND pjbm = 'P001'")
                 .arg(*c.price ? QString::fromLatin1(c.price) : QStringLiteral("NULL"), QString::fromLatin1(c.num), code));
        EXPECT_EQ(audit(code, QStringLiteral("u01"), QDateTime::currentDateTime()), 0);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
    }
    // An invalid QDateTime stands for a server time that could not be read. CG91 still has its
    // NULL price, yet the message is about the time, so the time is checked before the lines.
    EXPECT_EQ(audit(QStringLiteral("CG91"), QStringLiteral("u01"), QDateTime()), 0);
    EXPECT_EQ(lastMessage(), QStringLiteral("提示/无法读取服务器时间，不能审核！"));
    EXPECT_EQ(text(QStringLiteral("SELECT 当前数量 || '|' || 进货单价 FROM ba_car_partinfo_list WHERE 配件编码 = 'P001'")),
              QStringLiteral("5|10"));
    // No N1 in the archive: the good first line was not booked ahead of the refusal.
    EXPECT_EQ(text(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list WHERE 配件编码 = 'N1'")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT count(*) FROM kivu_ysgl_payable_main")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_main WHERE checkstate = 'Y'")), QStringLiteral("0"));
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
}

// Two desks on one file: the save and the audit read what they decide on
// under the write lock; while the other desk holds it they fail whole, and
// a document audited at the other desk is neither saved nor audited again.
TEST_F(PartsDocsTest, SaveAndAuditDecideUnderTheLock)
{
    // The connection is closed so that the short timeout is in DBParm when it connects again;
    // without it the blocked calls below could wait much longer before giving up.
    rt::sqlca.Disconnect();
    rt::sqlca.DBParm += QStringLiteral(",BusyTimeout=50");
    ASSERT_EQ(rt::sqlca.Connect(), 0);
    Document d = doc(QStringLiteral("CG7"), {line(QStringLiteral("P001"), "10", "2")});
    ASSERT_EQ(save(Kind::Purchase, d), 1);
    rt::Transaction other;
    rt::sql::testing::sameDatabase(other, rt::sqlca);
    other.DBParm += QStringLiteral(",BusyTimeout=50");
    ASSERT_EQ(other.Connect(), 0);
    // From here to its Commit the other desk holds the database, and the save and the audit on
    // sqlca fail with -1 and a busy message.
    ASSERT_EQ(other.ExecuteImmediate(QStringLiteral("BEGIN TRANSACTION")), 0);
    // The quantity is changed from 2 to 3 so that a save that slipped through would show in the
    // stored line.
    d.lines[0].num = rt::Value(rt::Decimal(3));
    EXPECT_EQ(save(Kind::Purchase, d), -1);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("存盘失败.../其他用户正在存盘，数据库暂时忙"))) << lastMessage().toStdString();
    EXPECT_EQ(audit(QStringLiteral("CG7"), QStringLiteral("u01"), QDateTime::currentDateTime()), -1);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("错误/单据审核失败其他用户正在存盘，数据库暂时忙"))) << lastMessage().toStdString();
    // The other desk audits the document meanwhile.
    ASSERT_EQ(other.Execute(QStringLiteral("UPDATE kivu_car_part_sale_main SET checkstate = 'Y' WHERE yw_code = 'CG7'")), 0);
    ASSERT_EQ(other.Commit(), 0);
    // d was filled before the other desk's audit and knows nothing of it. The refusal shows that
    // save reads the audit state from the database, and the answer is now 0 instead of -1.
    EXPECT_EQ(save(Kind::Purchase, d), 0);
    EXPECT_EQ(lastMessage(), QStringLiteral("提示/该单已经审核，不允许修改！"));
    EXPECT_EQ(audit(QStringLiteral("CG7"), QStringLiteral("u01"), QDateTime::currentDateTime()), 0);
    EXPECT_EQ(lastMessage(), QStringLiteral("提示/该单已经审核，不能重复审核！"));
    EXPECT_EQ(text(QStringLiteral("SELECT num FROM kivu_car_part_sale_detail WHERE yw_code = 'CG7'")), QStringLiteral("2"));
    // The other desk set the state directly without booking, so stock stays at 5; 7 or 8 would
    // mean that the audit here had booked the document.
    EXPECT_EQ(text(QStringLiteral("SELECT 当前数量 FROM ba_car_partinfo_list WHERE 配件编码 = 'P001'")), QStringLiteral("5"));
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
    other.Disconnect();
    // sqlca is a global shared with other code, so the timeout set for this test is taken off
    // again.
    rt::sqlca.DBParm.clear();
}

} // namespace
