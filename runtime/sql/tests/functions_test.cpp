/*
 * Runs SQL through the test transaction tr and compares the text, values and types that come back
 * with fixed expectations. The fixture freezes the clock before each test, so results built on
 * getdate() can be written down as constants. The first test checks single expressions as text
 * through eval(), while the others create tables and read them back with SelectInto, prepared
 * queries and cursors. Between them they pin down how dates are stored and compared, and that
 * decimal columns and sums stay exact instead of drifting as binary fractions would.
 */
#include "sqltest.h"

#include "runtime/datetime.h"

using namespace rt;

namespace {

class TransactSqlFunctions : public sqltest::DbTest {
protected:
    // The base is set up first, then the clock is frozen. The frozen time carries 123 milliseconds
    // on purpose: the expected results end at 14:07:09, so a getdate() that kept the fraction
    // would fail here.
    void SetUp() override
    {
        DbTest::SetUp();
        setClockForTesting(makeDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123)));
    }
    // The clock is set through a free function and not on the fixture, so it has to be released
    // here or the frozen time would outlast the test.
    void TearDown() override { setClockForTesting(std::nullopt); }

    // The text of "select <expr>", or "ERROR" when the statement fails.
    QString eval(const QString& expr)
    {
        Value v;
        // Each non-zero status reads as ERROR, so a case expecting ERROR shows that the statement
        // failed but not why.
        if (tr.SelectInto(QStringLiteral("select ") + expr, {}, {v}) != 0)
            return QStringLiteral("ERROR");
        // Null gets its own word, which keeps it apart from an empty string in the table of cases.
        return v.isNull() ? QStringLiteral("NULL") : v.toString();
    }
};

TEST_F(TransactSqlFunctions, TableOfCases)
{
    // Both texts are UTF-8, since some cases hold Chinese characters, and are decoded with
    // fromUtf8 before use.
    struct Case {
        const char* expr;
        const char* expected;
    };
    // Several rows sit on an edge. Weeks begin on Sunday: 2 March 2024 is a Saturday, so the step
    // to 3 March crosses one boundary, while 3 to 9 March crosses none. A month added to 31
    // January stops at 29 February. datalength('中a') is 3, two for the Chinese character and one
    // for the letter, where UTF-8 would take four bytes. Halves round away from zero on the
    // decimal digits, so 2.675 gives 2.68 although the nearest double lies just below 2.675.
    const Case cases[] = {
        {"isnull(null, 'x')", "x"},
        {"isnull('a', 'x')", "a"},
        {"IsNull ( null , 0 )", "0"},
        {"getdate()", "2024-03-05 14:07:09"},
        {"GetDate ( )", "2024-03-05 14:07:09"},
        // datediff counts the boundaries crossed, as the server does
        {"datediff(day, '2024-01-30', '2024-02-02')", "3"},
        {"datediff(dd, '2024-02-02 23:59:59', '2024-02-03 00:00:00')", "1"},
        {"datediff(month, '2024-01-31', '2024-02-01')", "1"},
        {"datediff(year, '2023-12-31', '2024-01-01')", "1"},
        {"datediff(quarter, '2024-03-31', '2024-04-01')", "1"},
        {"datediff(hour, '2024-01-01 23:59:00', '2024-01-02 00:01:00')", "1"},
        {"datediff(minute, '2024-01-01 23:59:00', '2024-01-02 00:01:00')", "2"},
        {"datediff(second, '2024-01-01 23:59:00', '2024-01-02 00:01:00')", "120"},
        {"datediff(week, '2024-03-02', '2024-03-03')", "1"},
        {"datediff(week, '2024-03-03', '2024-03-09')", "0"},
        {"datediff(day, '2024-02-02', '2024-01-30')", "-3"},
        {"datediff(day, null, '2024-01-30')", "NULL"},
        {"datediff(day, 'not a date', '2024-01-30')", "ERROR"},
        // dateadd keeps a date a date and a datetime a datetime
        {"dateadd(day, 1, '2024-02-28')", "2024-02-29"},
        {"dateadd(month, 1, '2024-01-31')", "2024-02-29"},
        {"dateadd(year, 1, '2024-02-29')", "2025-02-28"},
        {"dateadd(day, -1, '2024-03-01 10:00:00')", "2024-02-29 10:00:00"},
        {"dateadd(hour, 2, '2024-01-01 23:00:00')", "2024-01-02 01:00:00"},
        {"dateadd(mi, 90, '2024-01-01')", "2024-01-01 01:30:00"},
        {"datepart(weekday, '2024-03-03')", "1"},
        {"datepart(dw, '2024-03-09')", "7"},
        {"datepart(week, '2024-01-06')", "1"},
        {"datepart(week, '2024-01-07')", "2"},
        {"datepart(dy, '2024-12-31')", "366"},
        {"datepart(hh, '2024-12-31 17:45:00')", "17"},
        {"datename(month, '2024-03-05')", "March"},
        {"datename(weekday, '2024-03-05')", "Tuesday"},
        {"year('2024-03-05')", "2024"},
        {"month('2024-03-05 10:00:00')", "3"},
        {"day('2024-03-05')", "5"},
        {"isdate('2024-02-30')", "0"},
        {"isdate('2024-02-29')", "1"},
        // convert with the date styles
        {"convert(varchar(10), '2024-03-05 14:07:09', 120)", "2024-03-05"},
        {"convert(varchar(19), getdate(), 120)", "2024-03-05 14:07:09"},
        {"convert(varchar, '2024-03-05 14:07:09', 23)", "2024-03-05"},
        {"convert(char(8), '2024-03-05', 112)", "20240305"},
        {"convert(varchar(8), '2024-03-05 14:07:09', 108)", "14:07:09"},
        {"convert(varchar(10), '2024-03-05', 102)", "2024.03.05"},
        {"convert(varchar(10), '2024-03-05', 111)", "2024/03/05"},
        {"convert(varchar(10), '2024-03-05', 103)", "05/03/2024"},
        {"convert(varchar(10), '2024-03-05', 101)", "03/05/2024"},
        {"convert(datetime, '20240305')", "2024-03-05 00:00:00"},
        {"convert(datetime, '05/03/2024', 103)", "2024-03-05 00:00:00"},
        {"convert(date, '2024-03-05 10:00:00')", "2024-03-05"},
        {"convert(datetime, 'garbage')", "ERROR"},
        {"convert(int, '42')", "42"},
        {"convert(int, 12.7)", "12"},
        {"convert(int, 'x')", "ERROR"},
        {"convert(decimal(10,2), '3.14159')", "3.14"},
        {"convert(numeric(10,1), 2.25)", "2.3"},
        {"convert(varchar(3), 'abcdef')", "abc"},
        {"convert(varchar(20), 12.5)", "12.5"},
        {"convert(varchar(20), null)", "NULL"},
        {"cast('2024-03-05' as datetime)", "2024-03-05 00:00:00"},
        {"cast('1.005' as decimal(10,2))", "1.01"},
        // strings count characters, Chinese included
        {"len('abc  ')", "3"},
        {"len('中文')", "2"},
        {"len(null)", "NULL"},
        {"datalength('中a')", "3"},
        {"left('中文字', 2)", "中文"},
        {"right('abcdef', 2)", "ef"},
        {"right('ab', 5)", "ab"},
        {"left('ab', -1)", "ERROR"},
        {"substring('abcdef', 2, 3)", "bcd"},
        {"substring('中文字', 2, 1)", "文"},
        {"charindex('c', 'abcabc')", "3"},
        {"charindex('c', 'abcabc', 4)", "6"},
        {"charindex('z', 'abc')", "0"},
        {"charindex('文', '中文')", "2"},
        {"charindex('B', 'abc')", "2"},
        {"patindex('%cd%', 'abcdef')", "3"},
        {"patindex('ab%', 'abc')", "1"},
        {"patindex('b%', 'abc')", "0"},
        {"patindex('%[0-9]%', 'ab3d')", "3"},
        {"ltrim('  a ')", "a "},
        {"rtrim(' a  ')", " a"},
        {"upper('abc')", "ABC"},
        {"replicate('ab', 3)", "ababab"},
        {"replicate('ab', -1)", "NULL"},
        {"'[' || space(3) || ']'", "[   ]"},
        {"stuff('abcdef', 2, 3, 'XY')", "aXYef"},
        {"stuff('abc', 5, 1, 'X')", "NULL"},
        {"reverse('中文')", "文中"},
        {"ascii('A')", "65"},
        {"str(123.456, 8, 2)", "  123.46"},
        {"str(5)", "         5"},
        {"str(123456, 3)", "***"},
        {"str(2.5)", "         3"},
        {"isnumeric('12.5')", "1"},
        {"isnumeric('1,234')", "1"},
        {"isnumeric('abc')", "0"},
        {"isnumeric('')", "0"},
        {"isnumeric(5)", "1"},
        {"isnumeric(null)", "0"},
        {"length(newid())", "36"},
        // round on the decimal digits
        {"round(2.675, 2)", "2.68"},
        {"round(-2.5, 0)", "-3"},
        {"round(1234.5678, -2)", "1200"},
        {"round(2.679, 2, 1)", "2.67"},
        {"round(7, 2)", "7"},
        {"round(null, 2)", "NULL"},
        {"floor(2.5)", "2"},
        {"ceiling(2.1)", "3"},
        {"abs(-3)", "3"},
        {"square(3)", "9"},
    };
    // EXPECT lets the loop go on after a mismatch, and the expression is printed, so one run lists
    // all the failing cases.
    for (const Case& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.expr)), QString::fromUtf8(c.expected)) << c.expr;
}

// These statements keep odd letter case and spaces between a function's name and its parentheses,
// which the SQL layer has to accept as written. The time is read into a QDateTime here, not as
// text.
TEST_F(TransactSqlFunctions, ServerTimeQueriesOfTheParts)
{
    // One row is inserted because the select gives one result per row of the table. With an empty
    // table SelectInto would find nothing and not return 0.
    exec(QStringLiteral("create table sys_table (id integer primary key)"));
    exec(QStringLiteral("insert into sys_table values (1)"));
    // No milliseconds here, unlike the frozen clock, because getdate() yields whole seconds.
    const QDateTime expected = makeDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    QDateTime at;
    ASSERT_EQ(tr.SelectInto(QStringLiteral("Select GetDate ( ) from sys_table"), {}, {at}), 0) << tr.SQLErrText.toStdString();
    EXPECT_EQ(at, expected);
    // Cleared so that the second query cannot pass on the value left by the first.
    at = QDateTime();
    ASSERT_EQ(tr.SelectInto(QStringLiteral("select getdate ( ) from sysobjects"), {}, {at}), 0) << tr.SQLErrText.toStdString();
    EXPECT_EQ(at, expected);
    // The company look-up of the global functions.
    exec(QStringLiteral("create table kivu_car_company (zgs varchar(100), tybz char(1))"));
    // The second company's null tybz becomes '%' through isnull. With the = operator that is a
    // plain character and not a wildcard, so it differs from 'N' and just the first row matches.
    exec(QStringLiteral("insert into kivu_car_company values ('总公司', 'N'), ('旧公司', null)"));
    QString zgs;
    ASSERT_EQ(tr.SelectInto(QStringLiteral("select zgs from kivu_car_company where isnull ( tybz , '%' ) ='N'"), {}, {zgs}), 0);
    EXPECT_EQ(zgs, QStringLiteral("总公司"));
    QString code;
    exec(QStringLiteral("create table ba_car_partinfo_list (配件编码 varchar(20))"));
    // max() over an empty table still gives one row, holding null. The status is therefore 0 and
    // isnull supplies the starting code.
    ASSERT_EQ(tr.SelectInto(QStringLiteral("Select IsNull ( max ( 配件编码 ) , '00000000' ) from ba_car_partinfo_list"), {},
                            {code}),
              0);
    EXPECT_EQ(code, QStringLiteral("00000000"));
}

// Row A is stamped 5 January 10:00:00 and row B one second after midnight on 6 January. B lies
// just past the end of a range that closes on 6 January, so the range counts below expect 1.
TEST_F(TransactSqlFunctions, DatesAreStoredAsTextThatComparesWithDateLiterals)
{
    exec(QStringLiteral("create table reg (yw_code varchar(20), yw_date datetime, nj_date date)"));
    exec(QStringLiteral("insert into reg values (:c, :d, :n)"),
         {QStringLiteral("A"), makeDateTime(QDate(2024, 1, 5), QTime(10, 0)), QDate(2024, 1, 5)});
    exec(QStringLiteral("insert into reg values (:c, :d, :n)"),
         {QStringLiteral("B"), makeDateTime(QDate(2024, 1, 6), QTime(0, 0, 1)), QDate(2024, 1, 6)});
    // The value's type follows the column's declared type, although the next check shows that the
    // stored form is text.
    EXPECT_EQ(scalar(QStringLiteral("select yw_date from reg where yw_code = 'A'")).type(), Type::DateTime);
    // Year first and zero-padded, this text sorts in the order of time, which is what lets plain
    // comparisons with date literals work.
    EXPECT_EQ(scalar(QStringLiteral("select typeof(yw_date) || ' ' || yw_date from reg where yw_code = 'A'")).toString(),
              QStringLiteral("text 2024-01-05 10:00:00"));
    // The list query: yw_date between the first day and the day after the last, as dates.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from reg where yw_date between :a and :b"),
                     {QDate(2024, 1, 5), QDate(2024, 1, 6)})
                  .toLong(),
              1);
    // The date column holds the bare date, so equality with a date literal matches without any
    // time part.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from reg where nj_date = '2024-01-06'")).toLong(), 1);
    // dateadd on a date gives the date text 2024-01-06. B's longer text, 2024-01-06 00:00:01,
    // sorts after it and is left out.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from reg where yw_date >= '2024-01-05' and yw_date < dateadd(day, 1, '2024-01-05')"))
                  .toLong(),
              1);
    // Counted to the frozen 5 March 2024, the two rows are 60 and 59 days old, so both pass the
    // limit of 30.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from reg where datediff(day, yw_date, getdate()) > 30")).toLong(), 2);
}

// A date compared with a stored datetime stands for that day at 00:00:00:
// a range "from day a up to the day after the last" keeps a record stamped
// exactly at midnight of that next day, as the registers' lists expect; a
// date that is only stored keeps its date text.
TEST_F(TransactSqlFunctions, ADateComparedWithADatetimeIsThatDayAtMidnight)
{
    exec(QStringLiteral("create table reg (yw_code varchar(20), yw_date datetime, nj_date date)"));
    // Three stamps one second apart around midnight, so a comparison that is off by a single
    // second changes a count. As plain text '2024-01-06 00:00:00' is greater than '2024-01-06',
    // and the midnight row would drop out of both <= and = if the bound date were not given its
    // time.
    const struct {
        const char* code;
        QTime time;
    } rows[] = {{"before", QTime(23, 59, 59)}, {"midnight", QTime(0, 0)}, {"after", QTime(0, 0, 1)}};
    // The time picks the day: 23:59:59 belongs to 5 January, the other two stamps to 6 January.
    // nj_date is the same in all the rows.
    for (const auto& r : rows)
        exec(QStringLiteral("insert into reg (yw_code, yw_date, nj_date) values (:c, :d, :n)"),
             {QString::fromUtf8(r.code),
              makeDateTime(r.time == QTime(23, 59, 59) ? QDate(2024, 1, 5) : QDate(2024, 1, 6), r.time),
              QDate(2024, 1, 6)});
    EXPECT_EQ(scalar(QStringLiteral("select nj_date from reg where yw_code = 'midnight'")).toString(),
              QStringLiteral("2024-01-06"));

    // Host variables are numbered in order of first appearance.
    const QDate first(2024, 1, 5), next(2024, 1, 6);
    // The values in each case follow the order in which the names appear, so the third case, which
    // mentions :b first, passes next before first. Counts of 2 are the before and midnight rows;
    // the three single counts are before, midnight and after in turn.
    const struct {
        const char* where;
        Values in;
        long count;
    } cases[] = {
        {"yw_date >= :a and yw_date <= :b", {first, next}, 2},
        {"yw_date between :a and :b", {first, next}, 2},
        {":b >= yw_date and :a <= yw_date", {next, first}, 2},
        {"yw_date < :b", {next}, 1},
        {"yw_date = :b", {next}, 1},
        {"yw_date > :b", {next}, 1},
    };
    for (const auto& c : cases) {
        // The same text runs through scalar(), a prepared query and a cursor, and all three must
        // agree on the count.
        const QString sql = QStringLiteral("select count(*) from reg where ") + QString::fromUtf8(c.where);
        EXPECT_EQ(scalar(sql, c.in).toLong(), c.count) << c.where;

        // The engine's statement and a cursor bind the same way.
        Query q = tr.prepare(sql);
        ASSERT_TRUE(q.bindAll(c.in));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLong(), c.count) << c.where;
        Cursor cur = tr.DeclareCursor(sql);
        ASSERT_EQ(cur.Open(c.in), 0) << c.where;
        // Starts at -1, which no count can be, so a fetch that left it untouched would show.
        long n = -1;
        ASSERT_EQ(cur.Fetch({Into(n)}), 0);
        EXPECT_EQ(n, c.count) << c.where;
        cur.Close();
    }
}

// Even i goes to group 0 with 0.01 and odd i to group 1 with 0.10, 50,000 rows each. The group
// totals are therefore 500 and 5000. Added up as doubles, so many cents would gather a rounding
// error that the exact text comparisons would catch.
TEST_F(TransactSqlFunctions, DecimalSumsAreExactToTheCent)
{
    exec(QStringLiteral("create table pay (grp integer, je decimal(12,2), qty integer)"));
    // 100,000 payments of one cent and ten cents in two groups.
    Query ins = tr.prepare(QStringLiteral("insert into pay values (?, ?, 1)"));
    ASSERT_TRUE(ins.isValid());
    const Decimal cent = *Decimal::parse(QStringLiteral("0.01"));
    const Decimal dime = *Decimal::parse(QStringLiteral("0.10"));
    for (int i = 0; i < 100000; ++i) {
        ASSERT_TRUE(ins.bindAll({i % 2, i % 2 ? dime : cent}));
        ASSERT_EQ(ins.exec(), 0);
    }
    ASSERT_EQ(tr.Commit(), 0);

    Decimal sum;
    ASSERT_EQ(tr.SelectInto(QStringLiteral("select sum(je) from pay"), {}, {sum}), 0);
    EXPECT_EQ(sum.toString(), QStringLiteral("5500")) << "50000 x 0.01 + 50000 x 0.10";
    // SQLite's own total() gives a floating-point result; here it has to be as exact as sum().
    ASSERT_EQ(tr.SelectInto(QStringLiteral("select total(je) from pay where grp = 0"), {}, {sum}), 0);
    EXPECT_EQ(sum.toString(), QStringLiteral("500"));
    ASSERT_EQ(tr.SelectInto(QStringLiteral("select avg(je) from pay where grp = 1"), {}, {sum}), 0);
    EXPECT_EQ(sum.toString(), QStringLiteral("0.1"));

    // Grouped, as the stock report sums its ledger.
    Cursor c = tr.DeclareCursor(QStringLiteral("select grp, sum(je), sum(qty) from pay group by grp order by grp"));
    ASSERT_EQ(c.Open(), 0);
    qint64 grp = 0;
    Value total = Value::null(Type::Decimal), qty;
    QStringList rows;
    // The loop ends at the first non-zero status, and order by grp fixes the order of the
    // collected rows. Each row's text also carries the type of qty, to show that a sum over an
    // integer column stays a long and does not turn into a decimal.
    while (c.Fetch({grp, total, qty}) == 0)
        rows << QStringLiteral("%1:%2:%3:%4").arg(grp).arg(total.toString(), qty.toString(), typeName(qty.type()));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("0:500:50000:long"), QStringLiteral("1:5000:50000:long")}));

    // Sums over nothing; 0.1 + 0.2; a running total as a window function.
    Value none;
    // A sum over no rows is one row holding null, so the status is 0 and the null has to reach the
    // target.
    ASSERT_EQ(tr.SelectInto(QStringLiteral("select sum(je) from pay where grp = 9"), {}, {none}), 0);
    EXPECT_TRUE(none.isNull());
    // In doubles 0.1 + 0.2 comes to slightly more than 0.3 and the comparison would give 0.
    EXPECT_EQ(scalar(QStringLiteral("select sum(x) = 0.3 from (select 0.1 as x union all select 0.2)")).toLong(), 1);
    // Amounts in group 0 are all positive, so the largest running total is the last one, 50,000 x
    // 0.01.
    EXPECT_EQ(scalar(QStringLiteral("select max(r) from (select sum(je) over (order by rowid) as r from pay where grp = 0)"))
                  .convertTo(Type::Decimal)
                  .toString(),
              QStringLiteral("500"));
}

TEST_F(TransactSqlFunctions, DecimalColumnsKeepTheirDigits)
{
    exec(QStringLiteral("create table bal (id integer, amount decimal(15,2), rate numeric(12,4), fee money)"));
    // The amount goes in as text and comes back as back. The value is kept but not its trailing
    // zeros: 0.10 reads back as 0.1.
    struct Case {
        const char* text;
        const char* back;
    };
    // The first amount fills decimal(15,2) completely, with 13 digits before the point and 2 after
    // it.
    const Case cases[] = {
        {"9999999999999.99", "9999999999999.99"},
        {"-0.01", "-0.01"},
        {"0.10", "0.1"},
        {"1234.5", "1234.5"},
        {"100", "100"},
    };
    int id = 0;
    for (const Case& c : cases) {
        // The id is raised inside the insert's values, and the select below uses the same id to
        // read that very row. The ids run from 1 to 5, clear of 99 and 100 used later.
        exec(QStringLiteral("insert into bal (id, amount) values (:i, :a)"), {++id, *Decimal::parse(QString::fromLatin1(c.text))});
        Decimal back;
        ASSERT_EQ(tr.SelectInto(QStringLiteral("select amount from bal where id = :i"), {id}, {back}), 0);
        EXPECT_EQ(back.toString(), QString::fromLatin1(c.back)) << c.text;
    }
    exec(QStringLiteral("insert into bal (id, rate, fee) values (99, 1.2345, 3.3333)"));
    EXPECT_EQ(scalar(QStringLiteral("select rate from bal where id = 99")).toString(), QStringLiteral("1.2345"));
    EXPECT_EQ(scalar(QStringLiteral("select fee from bal where id = 99")).type(), Type::Decimal);

    // A balance raised a cent at a time in SQL reads back to the cent.
    exec(QStringLiteral("insert into bal (id, amount) values (100, 0)"));
    // Each update starts from the stored result of the one before, so an error in storing or
    // adding would build up over the 1000 steps. 1000 x 0.01 must give exactly 10.
    for (int i = 0; i < 1000; ++i)
        exec(QStringLiteral("update bal set amount = amount + :d where id = 100"), {*Decimal::parse(QStringLiteral("0.01"))});
    EXPECT_EQ(scalar(QStringLiteral("select amount from bal where id = 100")).toString(), QStringLiteral("10"));
}

} // namespace
