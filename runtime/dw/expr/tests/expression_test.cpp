// The expression language as tables of expressions and the values they give
// on the vehicles of VehicleContext (current row 2).
#include "vehicle_context.h"

#include "runtime/datetime.h"

#include <gtest/gtest.h>

using namespace rt;
using namespace rt::dw;
using rt::dw::testing::VehicleContext;

namespace {

// The text must be a number that Decimal::parse accepts, because its result is dereferenced at
// once. Going through text keeps expected amounts exact: D("3.3") holds 3.3 itself, where a double
// literal would hold only the nearest binary fraction.
Value D(const char* s)
{
    return Value(*Decimal::parse(QString::fromLatin1(s)));
}

// Builds the expected value with makeDateTime, the helper that VehicleContext uses for its yw_date
// cells, so both sides of a comparison are made alike.
Value DT(int y, int m, int d, int h, int mi, int s = 0)
{
    return Value(makeDateTime(QDate(y, m, d), QTime(h, mi, s)));
}

// The expected value of the rows whose answer is null. It is default-constructed and carries no
// type chosen here, so these rows check nullness and not the type of the null.
const Value Null;

// Puts the type name before the value in a failure message, because two values of different types
// can print the same text. A null prints the word null without quotes, which keeps it apart from
// an empty string, printed as ''.
std::string show(const Value& v)
{
    return std::string(typeName(v.type())) + (v.isNull() ? " null" : " '" + v.toString().toStdString() + "'");
}

// One line of a table. The text is UTF-8, and row counts from 1; row 0 stands for no row at all,
// where VehicleContext gives null for each column. Expressions that read no column mostly use 0.
struct Case {
    const char* text;
    long row;
    Value expected;
};

// The tables share the clock and functions set up once for the suite, while each call of run
// builds its own VehicleContext, so no table can see another's data.
class Expressions : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The functions must be known before a table
    // that calls them is compiled, and the clock is pinned so that today() and now() have fixed
    // answers.
    static void SetUpTestSuite()
    {
        setClockForTesting(makeDateTime(QDate(2024, 3, 1), QTime(10, 20, 30)));
        // Returns a date of its own, 2019-12-24, unlike the pinned clock's 2024-03-01, so a test
        // can tell a registered function's answer from that of today().
        registerFunction(QStringLiteral("f_get_sysdatetime"),
                         [](const Values&) { return Value(makeDateTime(QDate(2019, 12, 24), QTime(10, 20, 30))); });
        registerFunction(QStringLiteral("gf_zgs"), [](const Values&) { return Value("某某运输公司"); });
        registerFunction(QStringLiteral("f_amount_upper"),
                         [](const Values& a) { return Value(QStringLiteral("大写") + a.at(0).toString()); });
        // Throws so that DataWindowQuestions can check that an exception in a registered function
        // turns into a null result and does not leave evaluate.
        registerFunction(QStringLiteral("f_throws"), [](const Values&) -> Value { throw std::runtime_error("x"); });
    }
    // Gives the clock back, since the ExpressionFacts tests share the process. The registered
    // functions are left in place.
    static void TearDownTestSuite() { setClockForTesting(std::nullopt); }

    // Compiles each text against the context and evaluates it at the case's row. With cellPointers
    // set, the context also hands out addresses of its cells, so the same kind of table can
    // exercise that way of reading.
    static void run(const std::vector<Case>& cases, bool cellPointers = false)
    {
        VehicleContext ctx(cellPointers);
        for (const Case& c : cases) {
            Expression e = Expression::compile(QString::fromUtf8(c.text), ctx);
            // ASSERT leaves run at the first text that does not compile, so the later cases of
            // that table are not tried. A wrong value is only an EXPECT, and the loop goes on.
            ASSERT_TRUE(e.isValid()) << c.text << ": " << e.errorText().toStdString();
            const Value got = e.evaluate(ctx, c.row);
            // Nullness is compared beside equality, so a null can never pass for a value whatever
            // == says about nulls. Equality goes by amount and not by written scale: the same sum
            // is expected as D("1600.00") in one row and D("1600") in another.
            EXPECT_TRUE(got == c.expected && got.isNull() == c.expected.isNull())
                << c.text << " at row " << c.row << ": got " << show(got) << ", expected " << show(c.expected);
        }
    }
};

TEST_F(Expressions, TheRegistersOwnExpressions)
{
    // A colour is one number with red in the lowest byte, then green, then blue. RGB(255,213,141)
    // is 255 + 54528 + 9240576 = 9295359, and white is all three bytes at 255.
    const long orange = 255 + 213 * 256 + 141 * 65536, white = 16777215;
    // Row 1 is 可用 and gives green, 255 * 256 = 65280; row 2 is 出车 and gives red, 255; row 4 is 停运
    // and gives 255 + 128 * 256. Row 3 is 维修, which no branch names, so it takes the else, 255 +
    // 255 * 256 = 65535.
    const char* state = "case(  车辆状态  when IS = '出车' then rgb(255,0,0) when IS ='可用' then rgb(0,255,0) "
                        "when IS = '停运' then rgb(255,128,0) else rgb(255,255,0))";
    // Aggregates skip nulls. pjbm is null in row 3, so its count is 4 while the plates count 5.
    // The amounts are 1200.50 + 300.25 + 99.25 + 0.00 = 1600, with row 5 null; adding xh gives
    // 1600 + 1 + 2 + 3 + 4 = 1610, because null + 5 is null and row 5 drops out whole. Rows 1 and
    // 2 form a group, so sum(1 for group 1) / 2 + 1 is 2 and only row 2 of that group matches; in
    // row 4 it is again 2, which is not 4.
    run({
        {"if(getrow()=currentRow(),RGB(255,213,141) ,rgb(255,255,255))", 2, Value(orange)},
        {"if(getrow()=currentRow(),RGB(255,213,141) ,rgb(255,255,255))", 1, Value(white)},
        {"if(getrow()=currentRow(),RGB(255,213,141) ,rgb(255,255,255)) ", 3, Value(white)},
        {"if (getrow()=currentrow(),rgb(166,202,240),rgb(192,220,192))", 1, Value(12639424)},
        {"if( mod(getRow(), 2)=1, RGB(255,255,255), RGB(230,240,255) )", 2, Value(230 + 240 * 256 + 255 * 65536)},
        {"if(currentrow()=getrow(),rgb(255,240,194),if(mod(getrow(),2)=1, rgb(255,254,249) , rgb(247,247,239)))", 3,
         Value(255 + 254 * 256 + 249 * 65536)},
        {"'共'+count(pjbm)+'条数据'", 1, Value("共4条数据")},
        {"'共'+COUNT(  车牌号码  )+'条数据'", 3, Value("共5条数据")},
        {" '该'+ 车属单位 +count(  车牌号码  for all )+'条数据'", 1, Value("该一车队5条数据")},
        {" '该'+ 车属单位 +count(  车牌号码  for all )+'条数据'", 0, Null}, // no row, no unit: null joins to null
        {"String(f_get_sysdatetime(),'yyyy年mm月dd日')", 1, Value("2019年12月24日")},
        {"String (yw_date ,'yyyy年mm月dd日')", 4, Value("2021年06月30日")},
        {"gf_zgs()", 1, Value("某某运输公司")},
        {"f_amount_upper(sum(金额 for all))", 1, Value("大写1600")},
        {state, 1, Value(65280)},
        {state, 2, Value(255)},
        {state, 3, Value(65535)},
        {state, 4, Value(255 + 128 * 256)},
        {"Case ( lower(describe('datawindow.table.sort')) when 'xh a' then 'r'  when 'xh d' then 's' else '')", 0,
         Value("r")},
        {"Case ( lower(describe('datawindow.table.sort')) when 'cp a' then 'r'  when 'cp d' then 's' else '')", 0,
         Value("")},
        {"getrow()", 4, Value(4)},
        {"sum(金额 for all)", 3, D("1600.00")},
        {"sum(  金额  for all )", 1, D("1600")},
        {"sum( 金额  +  xh for all)", 1, D("1610")}, // the row with no amount adds nothing
        {"if(getrow()=sum(1   for   group   1)/2+1,1,0)", 2, Value(1)},
        {"if(getrow()=sum(1   for   group   1)/2+1,1,0)", 1, Value(0)},
        {"if(getrow()=sum(1   for   group   1)/2+1,1,0)", 4, Value(0)},
        {"If (Integer(memo)=1 Or Pos( Upper(车牌号码) ,'NULL')>0,1,0)", 1, Value(0)},
        {"xh*0.85", 2, D("1.7")},
    });
}

// What the filter builder writes, with its blanks.
TEST_F(Expressions, FilterBuilderConditions)
{
    // The dates are compared as text, which works because year, month and day stand in that order
    // with fixed widths. Row 1 is dated exactly 2019-12-24 and so checks that the bound is
    // included.
    const char* ex1 = " ( 车牌号码 LIKE '%A12%') AND  (STRING(登记日期,'YYYY-MM-DD') >= '2019-12-24')  ";
    const char* ex2 = " ( 金额 > 100 ) OR  ( memo IS NULL  ) AND  ( 车属单位 = '一车队')  ";
    // Row 3 fails the second filter on both sides: 99.25 is not over 100 and its memo is not null.
    // In row 5 the amount is null, so the comparison is null, and null or false stays null. The
    // last filter rejects row 5 only by its date, as 20180301 lies before 20190101.
    run({
        {ex1, 1, Value(true)},
        {ex1, 2, Value(false)},
        {ex2, 1, Value(true)},
        {ex2, 2, Value(true)},
        {ex2, 3, Value(false)},
        {" ( 金额 > 100 ) OR  ( memo IS NULL  )  ", 5, Null}, // null amount, memo present
        {" ( memo IS NOT NULL  ) ", 2, Value(false)},
        {" ( 车牌号码 NOT LIKE '%A12%') ", 2, Value(true)},
        {"(pjbm like '%P00%' )  and (车辆状态 like '可用' )  and (string(登记日期,'yyyymmdd') >= '20190101' ) and "
         "(string(登记日期,'yyyymmdd') <= '20191231')", 1, Value(true)},
        {"(pjbm like '%P00%' )  and (车辆状态 like '可用' )  and (string(登记日期,'yyyymmdd') >= '20190101' ) and "
         "(string(登记日期,'yyyymmdd') <= '20191231')", 5, Value(false)},
    });
}

// Arithmetic is exact where it can be: whole numbers divide to 3.5, 0.1 + 0.2 equals 0.3, and a
// sum past the largest 64-bit integer goes on as a decimal and does not wrap. Powers group from
// the left, so 2 ^ 3 ^ 2 is 8 ^ 2 = 64. Dividing by zero, or taking mod by zero, gives null. In a
// literal the tilde escapes: ~h41 is hexadecimal, ~066 decimal and ~o103 octal, for 65, 66 and 67,
// the letters ABC.
TEST_F(Expressions, OperatorsAndLiterals)
{
    // Logic has three values. With a null memo in row 2, null or true is true, null and false is
    // false, but null and true stays null. A string against a number is compared as a number: '10'
    // > 9 holds, though as text '10' would sort before '9'. #n names a column counted from 1, so
    // #8 is xh, whose index in VehicleContext is 7, and #8 * 2 in row 2 is 4.
    run({
        {"1 + 2 * 3", 0, Value(7)},
        {"(1 + 2) * 3", 0, Value(9)},
        {"7 / 2", 0, D("3.5")},
        {"3 / 2 + 1", 0, D("2.5")},
        {"2 ^ 10", 0, Value(1024)},
        {"-2 ^ 2", 0, Value(4)}, // unary minus binds tighter than ^
        {"2 ^ 3 ^ 2", 0, Value(64)},
        {"0.1 + 0.2 = 0.3", 0, Value(true)},
        {"1.10 * 3", 0, D("3.3")},
        {"10 / 0", 0, Null},
        {"mod(10, 0)", 0, Null},
        {"9223372036854775807 + 1", 0, D("9223372036854775808")},
        {"1.5e3", 0, Value(1500.0)},
        {".5 + 1", 0, D("1.5")},
        {"'a' + 1", 0, Value("a1")},
        {"1 + 'a'", 0, Value("1a")},
        {"'金额:' + 金额", 1, Value("金额:1200.5")},
        {"'x' + memo", 2, Null},
        {"'it~'s' = memo", 1, Value(true)},
        {"\"say ~\"hi~\"\"", 0, Value("say \"hi\"")},
        {"'a~tb~~c'", 0, Value("a\tb~c")},
        {"'~h41~066~o103'", 0, Value("ABC")},
        {"'abc' = 'ABC'", 0, Value(false)},
        {"'abc' < 'abd'", 0, Value(true)},
        {"'10' > 9", 0, Value(true)},
        {"1 = 1.0", 0, Value(true)},
        {"1 <> 2 and 2 != 3", 0, Value(true)},
        {"true and not false", 0, Value(true)},
        {"not (xh = 1)", 1, Value(false)},
        {"memo = 'x'", 2, Null},
        {"memo = 'x' or xh = 2", 2, Value(true)},
        {"memo = 'x' and xh = 2", 2, Null},
        {"memo = 'x' and xh = 3", 2, Value(false)},
        {"核定吨数 > 5", 3, Null},
        {"核定吨数 >= 5.5", 1, Value(true)},
        {"5.5 <= 核定吨数", 1, Value(true)},
        {"登记日期 > '2019-12-31'", 2, Value(true)},
        {"yw_date >= date('2019-12-24')", 1, Value(true)},
        {"yw_date < date('2019-12-24')", 1, Value(false)},
        {"#1", 1, Value("京A12345")},
        {"#8 * 2", 2, Value(4)},
        {"XH + 1", 1, Value(2)},
        {"isnull(memo)", 2, Value(true)},
        {"isnull(memo)", 1, Value(false)},
        {"if(memo = 'x', 'y', 'n')", 2, Value("n")}, // unknown condition takes the else branch
        {"if(true, 1, 2)", 0, Value(1)},
    });
}

// Checks where these forms end and what null does to them. The first "and" after between belongs
// to it and the next one joins conditions, while a leading not covers the whole between.
TEST_F(Expressions, LikeInBetweenCase)
{
    // The three kinds of branch: a list of values, a range with both ends included, and a
    // comparison. For xh 1, 3 and 5 they give low, mid and high.
    const char* band = "case(xh when 1, 2 then 'low' when 3 to 4 then 'mid' when is > 4 then 'high')";
    // LIKE must cover the whole text, so '京A1234' does not match 京A12345. A list holding null
    // gives true when another item matches, as 3 in (3, null), and otherwise null, as 3 in (1,
    // null), since the null item might have been the match. A case without a matching branch gives
    // its else, or null if it has none; a null subject also ends in the else.
    run({
        {"车牌号码 like '京%'", 1, Value(true)},
        {"车牌号码 like '京%'", 3, Value(false)},
        {"车牌号码 like '_A%'", 1, Value(true)},
        {"车牌号码 like '%1%'", 5, Value(false)},
        {"车牌号码 not like '%1%'", 5, Value(true)},
        {"pjbm like 'P00_'", 4, Value(true)},
        {"车牌号码 like '京A12345'", 1, Value(true)},
        {"车牌号码 like '京A1234'", 1, Value(false)},
        {"车牌号码 like '%345'", 1, Value(true)},
        {"车牌号码 like '%345'", 2, Value(false)},
        {"车牌号码 like '京%3%5'", 1, Value(true)},
        {"车牌号码 like '京%3%5'", 2, Value(false)},
        {"车牌号码 like '%%A%%'", 1, Value(true)},
        {"memo like ''", 4, Value(true)},
        {"memo like ''", 1, Value(false)},
        {"pjbm like 'P0_'", 4, Value(false)},
        {"memo like '%'", 2, Null},
        {"memo like '%'", 4, Value(true)}, // the empty text matches %
        {"lower('ABC') like 'a%c'", 0, Value(true)},
        {"'a_c' like 'a\\_c' escape '\\'", 0, Value(true)},
        {"'abc' like 'a\\_c' escape '\\'", 0, Value(false)},
        {"'abc' like 'A%'", 0, Value(false)}, // case counts
        {"车牌号码 like 车属单位", 1, Value(false)},
        {"车辆状态 in ('可用','出车')", 1, Value(true)},
        {"车辆状态 in ('可用','出车')", 3, Value(false)},
        {"xh not in (1, 2)", 3, Value(true)},
        {"xh in (1, null)", 3, Null},
        {"xh in (3, null)", 3, Value(true)},
        {"xh between 2 and 4 and 车辆状态 = '维修'", 3, Value(true)},
        {"金额 between 100 and 2000", 2, Value(true)},
        {"金额 between 100 and 2000", 3, Value(false)},
        {"xh not between 2 and 4", 5, Value(true)},
        {"not xh between 2 and 4", 1, Value(true)},
        {band, 1, Value("low")},
        {band, 3, Value("mid")},
        {band, 5, Value("high")},
        {"case(xh when 9 then 'x')", 1, Null},
        {"case(xh when 9 then 'x' else 'y')", 1, Value("y")},
        {"case(memo when 'x' then 1 else 0)", 2, Value(0)},
    });
}

// Lengths and positions count a Chinese character as two: 中国abc is 2 + 2 + 3 = 7 long, its a
// stands at 5, and mid from 3 starts at 国. left(…, 3) would end in the middle of 国, so that
// character is dropped whole and only 中 is left.
TEST_F(Expressions, TextFunctionsCountDoubleByteBytes)
{
    // A null argument gives null, both for len and for string with a date format, while a zero
    // amount is still written out as 0.00.
    run({
        {"len('中国abc')", 0, Value(7)},
        {"len(车牌号码)", 1, Value(8)},
        {"left('中国abc', 3)", 0, Value("中")},
        {"left(车牌号码, 2)", 1, Value("京")},
        {"right('abc', 2)", 0, Value("bc")},
        {"mid('中国abc', 3)", 0, Value("国abc")},
        {"mid('中国abc', 3, 2)", 0, Value("国")},
        {"pos('abcabc', 'c', 4)", 0, Value(6)},
        {"pos('中国abc', 'a')", 0, Value(5)},
        {"pos('abc', '')", 0, Value(0)},
        {"lastpos('abcabc', 'b')", 0, Value(5)},
        {"trim('  a b  ')", 0, Value("a b")},
        {"lefttrim('  a ')", 0, Value("a ")},
        {"righttrim(' a  ')", 0, Value(" a")},
        {"upper('abc中')", 0, Value("ABC中")},
        {"lower('ABC')", 0, Value("abc")},
        {"fill('ab', 5)", 0, Value("ababa")},
        {"space(3)", 0, Value("   ")},
        {"replace('abcdef', 2, 3, 'X')", 0, Value("aXef")},
        {"match('A123', '^[A-Z][0-9]+$')", 0, Value(true)},
        {"match('a123', '^[A-Z]')", 0, Value(false)},
        {"char(65)", 0, Value("A")},
        {"asc('A')", 0, Value(65)},
        {"reverse('abc')", 0, Value("cba")},
        {"wordcap('hello WORLD')", 0, Value("Hello World")},
        {"len(memo)", 2, Null},
        {"string(123.5, '#,##0.00')", 0, Value("123.50")},
        {"string(1234567.891, '#,##0.00')", 0, Value("1,234,567.89")},
        {"string(xh)", 3, Value("3")},
        {"string(金额, '0.00')", 4, Value("0.00")},
        {"string(登记日期, 'yyyy-mm-dd')", 3, Null},
        {"string(登记日期, 'yyyymmdd')", 1, Value("20191224")},
    });
}

// Halves round away from zero: -2.5 becomes -3 and 1200.50 becomes 1201. round(2.675, 2) gives
// 2.68 only because the literal is an exact decimal; the nearest double lies just below the half.
TEST_F(Expressions, NumberFunctions)
{
    // int goes down to the next whole number, so -3.2 gives -4, while mod keeps the sign of its
    // first operand: -7 is -2 * 3 - 1, hence -1. Text that is no number reads as 0 and not as
    // null, so isnumber is the way to tell it from a real zero.
    run({
        {"abs(-5)", 0, Value(5)},
        {"abs(-2.50)", 0, D("2.5")},
        {"round(2.675, 2)", 0, D("2.68")},
        {"round(-2.5, 0)", 0, D("-3")},
        {"round(金额, 0)", 1, D("1201")},
        {"truncate(2.679, 2)", 0, D("2.67")},
        {"int(-3.2)", 0, Value(-4)},
        {"int(3.7)", 0, Value(3)},
        {"ceiling(3.2)", 0, Value(4)},
        {"sign(-7)", 0, Value(-1)},
        {"sqrt(16)", 0, Value(4.0)},
        {"sqrt(-1)", 0, Null},
        {"mod(10, 3)", 0, Value(1)},
        {"mod(-7, 3)", 0, Value(-1)},
        {"mod(7.5, 2)", 0, D("1.5")},
        {"number('12.5') * 2", 0, D("25")},
        {"number('abc')", 0, Value(0)},
        {"dec('1.10') + 0.2", 0, D("1.3")},
        {"integer('42')", 0, Value(42)},
        {"long('12.9')", 0, Value(12)},
        {"double('2.5')", 0, Value(2.5)},
        {"real('1.5')", 0, Value(1.5)},
        {"isnumber('12a')", 0, Value(false)},
        {"isnumber('12.5')", 0, Value(true)},
    });
}

// An impossible or unreadable date gives null, and isdate answers false for it. Day numbers start
// with Sunday as 1; 2019-12-22 was a Sunday.
TEST_F(Expressions, DateFunctions)
{
    // Day arithmetic crosses the year: seven days after 24 December is the 31st, so eight give 1
    // January 2020. today() and now() read the clock pinned in SetUpTestSuite.
    run({
        {"year(登记日期)", 1, Value(2019)},
        {"month(yw_date)", 1, Value(12)},
        {"day(date('2019-12-24'))", 0, Value(24)},
        {"date('2019/1/5')", 0, Value(QDate(2019, 1, 5))},
        {"date(2019, 2, 30)", 0, Null},
        {"date('no date')", 0, Null},
        {"date(yw_date)", 2, Value(QDate(2020, 1, 5))},
        {"relativedate(date('2019-12-24'), 8)", 0, Value(QDate(2020, 1, 1))},
        {"relativedate(登记日期, -1)", 3, Null},
        {"daysafter(date('2019-12-24'), date('2020-01-01'))", 0, Value(8)},
        {"daysafter(登记日期, date('2020-01-01'))", 1, Value(8)},
        {"dayname(date('2019-12-24'))", 0, Value("Tuesday")},
        {"daynumber(date('2019-12-22'))", 0, Value(1)},
        {"isdate('2019-02-30')", 0, Value(false)},
        {"isdate('2019-02-28')", 0, Value(true)},
        {"istime('10:20')", 0, Value(true)},
        {"hour(time('10:20:30'))", 0, Value(10)},
        {"minute(yw_date)", 3, Value(15)},
        {"second(time('10:20:30'))", 0, Value(30)},
        {"secondsafter(time('10:00:00'), time('10:01:30'))", 0, Value(90)},
        {"relativetime(time('10:00:00'), 90)", 0, Value(QTime(10, 1, 30))},
        {"datetime(date('2019-12-24'), time('08:30:00'))", 0, DT(2019, 12, 24, 8, 30)},
        {"datetime('2019-12-24 08:30')", 0, DT(2019, 12, 24, 8, 30)},
        {"today()", 0, Value(QDate(2024, 3, 1))},
        {"now()", 0, Value(QTime(10, 20, 30))},
        {"string(today(), 'yyyy年mm月dd日')", 0, Value("2024年03月01日")},
    });
}

// The answers come from VehicleContext: two rows to a page put row 3 on page 2 and make 3 pages of
// 5 rows, and the current row is 2 whichever row is evaluated.
TEST_F(Expressions, DataWindowQuestions)
{
    // evaluate compiles its text and runs it at the row given as second argument, not at the row
    // of the outer expression: at row 1, evaluate('xh * 10', 3) reads xh 3 and gives 30. Text that
    // does not compile gives null.
    run({
        {"getrow()", 3, Value(3)},
        {"currentrow()", 5, Value(2)},
        {"rowcount()", 1, Value(5)},
        {"page()", 3, Value(2)},
        {"pagecount()", 1, Value(3)},
        {"describe('datawindow.table.sort')", 1, Value("xh A")},
        {"describe('nothing.here')", 1, Value("!")},
        {"evaluate('xh * 10', 3)", 1, Value(30)},
        {"evaluate('getrow()', 4)", 1, Value(4)},
        {"evaluate('bad (', 1)", 1, Null},
        {"evaluate('evaluate(~'xh~', 2)', 1)", 1, Value(2)},
        {"lookupdisplay(车辆状态)", 2, Value("显示:出车")},
        {"bitmap('car.bmp')", 1, Value("car.bmp")},
        {"f_throws()", 1, Null},
    });
}

// Repeats a few kinds of expression with the context handing out cell addresses. Row 2's memo
// matters here: the address is there but the value behind it is null. The group sum at row 3 is
// 99.25 + 0.00.
TEST_F(Expressions, SameAnswersReadingCellsInPlace)
{
    run(
        {
            {"车牌号码 like '京%' and 金额 > 1000 and xh < 3", 1, Value(true)},
            {"车牌号码 like '京%' and 金额 > 1000 and xh < 3", 2, Value(false)},
            {"sum(金额 for group 1)", 3, D("99.25")},
            {"memo = 'x'", 2, Null},
        },
        true);
}

// Checks what can be read from a compiled expression without evaluating it.
TEST(ExpressionFacts, WhatTheCompilerKnows)
{
    VehicleContext ctx;
    // Holds ctx by reference, so one context serves all the compilations.
    auto c = [&](const char* t) { return Expression::compile(QString::fromUtf8(t), ctx); };
    EXPECT_TRUE(c("1 + 2 * 3").isConstant());
    EXPECT_TRUE(c("len('abc') > 2 and upper('a') = 'A'").isConstant());
    // It reads no column, yet it must not be folded into a constant, because its answer changes
    // with the clock.
    EXPECT_FALSE(c("today()").isConstant());
    EXPECT_FALSE(c("xh + 1").isConstant());
    EXPECT_EQ(c("'a' + xh").resultType(), Type::String);
    EXPECT_EQ(c("xh > 1").resultType(), Type::Boolean);
    EXPECT_EQ(c("sum(金额 for all)").resultType(), Type::Decimal);
    EXPECT_EQ(c("rgb(1,2,3)").resultType(), Type::Long);
    EXPECT_EQ(c("xh / 2").resultType(), Type::Decimal);
    EXPECT_TRUE(c("sum(xh for all)").hasAggregates());
    EXPECT_FALSE(c("xh").hasAggregates());
    EXPECT_TRUE(c("bitmap('a.bmp')").isPicture());
    // A choice counts as a picture when its branches are pictures; a plain string that merely
    // looks like a file name, as in the next check, does not.
    EXPECT_TRUE(c("if(xh > 1, bitmap('a.bmp'), bitmap('b.bmp'))").isPicture());
    EXPECT_FALSE(c("'a.bmp'").isPicture());
    // A column used twice is listed once, and the order is that of first use: Xh comes first
    // though its index is higher than Money's.
    EXPECT_EQ(c("xh + 金额 * xh").columns(), (std::vector<int>{VehicleContext::Xh, VehicleContext::Money}));
}

// Names become column indices when the expression compiles: evaluating it
// asks the context for no name at all.
TEST(ExpressionFacts, NamesAreResolvedOnce)
{
    VehicleContext ctx;
    Expression e = Expression::compile(QStringLiteral("车牌号码 like '京%' and xh < 3 or memo = 'x'"), ctx);
    ASSERT_TRUE(e.isValid());
    // Read after compiling, so that the lookups made by compile are left out of the comparison.
    const long before = ctx.nameLookups;
    long hits = 0;
    for (long r = 1; r <= ctx.rowCount(); ++r)
        hits += e.evaluateBool(ctx, r);
    // Rows 1 and 2 match by plate and xh, and row 5 by its memo. In row 2 the memo is null, but
    // true or null is still true.
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(ctx.nameLookups, before);
}

// evaluate keeps null apart from false, and evaluateBool folds it into false. As not null is null
// too, row 2 is rejected by the condition and by its negation alike.
TEST(ExpressionFacts, FilterTreatsNullAsFalse)
{
    VehicleContext ctx;
    Expression e = Expression::compile(QStringLiteral("memo = 'x'"), ctx);
    EXPECT_FALSE(e.evaluateBool(ctx, 2));
    EXPECT_TRUE(e.evaluate(ctx, 2).isNull());
    EXPECT_TRUE(Expression::compile(QStringLiteral("not (memo = 'x')"), ctx).evaluate(ctx, 2).isNull());
    EXPECT_FALSE(Expression::compile(QStringLiteral("not (memo = 'x')"), ctx).evaluateBool(ctx, 2));
    // A default-constructed expression can still be asked: it is not valid and gives null, or
    // false as a condition.
    Expression none;
    EXPECT_FALSE(none.isValid());
    EXPECT_TRUE(none.evaluate(ctx, 1).isNull());
    EXPECT_FALSE(none.evaluateBool(ctx, 1));
}

} // namespace
