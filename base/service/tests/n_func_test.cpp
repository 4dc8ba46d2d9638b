/*
 * Checks the services of n_func against a test database: the server's time, the functions that
 * expressions may call by name, amounts in capital figures and a few small helpers. The fixture
 * puts fresh objects behind the globals gvar and gfunc, because the free functions in base reach
 * n_func through gfunc. Tests shape the tables with exec and then call the object, the free
 * function or an expression, which can differ in how they report a missing answer. Expressions are
 * compiled and run against a context without columns or rows, so their results come from constants
 * and functions alone.
 */
#include "base/globals.h"
#include "base/n_func.h"
#include "base/n_global.h"
#include "setting_db.h"

#include "runtime/datetime.h"
#include "runtime/dw/expr.h"
#include "runtime/ui/object.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using base::n_func;

namespace {

// gvar and gfunc for one test, put back afterwards.
class ServiceTest : public SettingDb {
protected:
    void SetUp() override
    {
        SettingDb::SetUp();
        savedGvar = gvar;
        savedGfunc = gfunc;
        global = std::make_unique<base::n_global>();
        func = std::make_unique<n_func>();
        gvar = global.get();
        gfunc = func.get();
    }
    void TearDown() override
    {
        // Released in the reverse order of creation, so n_func goes while the n_global behind gvar
        // still exists.
        func.reset();
        global.reset();
        // The saved pointers are put back even where a test has set gfunc to null, so the next
        // test does not inherit that.
        gvar = savedGvar;
        gfunc = savedGfunc;
        SettingDb::TearDown();
    }

    // The plain pointers only remember what was there before and own nothing; the two unique_ptrs
    // own the objects of the test.
    base::n_global* savedGvar = nullptr;
    base::n_func* savedGfunc = nullptr;
    std::unique_ptr<base::n_global> global;
    std::unique_ptr<n_func> func;
};

// Expressions evaluated outside any data.
class NoData : public rt::dw::ExprContext {
public:
    // No name is a column here, so an expression that refers to one finds nothing to bind to.
    int columnIndex(const QString&) const override { return -1; }
    rt::Type columnType(int) const override { return rt::Type::Any; }
    rt::Value columnValue(int, long) const override { return rt::Value(); }
    long rowCount() const override { return 0; }
    long currentRow() const override { return 0; }
    std::uint64_t dataVersion() const override { return 1; }
};

// Compiles and runs one expression. A compile error is reported with its text but does not stop
// the test, so the checks that follow still run.
rt::Value evaluate(const QString& text)
{
    const NoData ctx;
    const auto e = rt::dw::Expression::compile(text, ctx);
    EXPECT_TRUE(e.isValid()) << text.toStdString() << ": " << e.errorText().toStdString();
    return e.evaluate(ctx, 0);
}

} // namespace

TEST_F(ServiceTest, ServerTimeOrNullNeverAStandIn)
{
    const QDateTime now = func->f_get_sysdatetime();
    ASSERT_TRUE(now.isValid());
    // A whole day of tolerance allows for a server in another time zone and still catches a fixed
    // date put in place of the time.
    EXPECT_LT(std::llabs(now.secsTo(rt::Now())), 24 * 3600);
    EXPECT_TRUE(base::f_get_sysdatetime().isValid());

    // No row in sys_table.
    exec(QStringLiteral("delete from sys_table"));
    // The time depends on a row of sys_table. Each step from here on takes away more, and the
    // order matters: exec needs the connection that is closed last.
    EXPECT_FALSE(func->f_get_sysdatetime().isValid());
    EXPECT_FALSE(base::f_get_sysdatetime().isValid());
    // No table.
    exec(QStringLiteral("drop table sys_table"));
    EXPECT_FALSE(func->f_get_sysdatetime().isValid());
    // No connection.
    rt::sqlca.Disconnect();
    const QDateTime lost = func->f_get_sysdatetime();
    EXPECT_FALSE(lost.isValid());
    // 1900-01-01 is a valid date, so a caller could not tell it from a real answer; a failure has
    // to stay invalid.
    EXPECT_NE(lost, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));

    gfunc = nullptr;
    // With no n_func to ask, the direct call throws instead of returning a null time. Inside an
    // expression the same state gives a null value.
    EXPECT_THROW(base::f_get_sysdatetime(), rt::RuntimeError);
}

TEST_F(ServiceTest, ExpressionsCallTheGlobalFunctions)
{
    base::registerExpressionFunctions();
    base::registerExpressionFunctions();   // once or twice, the same
    exec(QStringLiteral("insert into kivu_car_company (gs, zgs, tybz) values ('城南分公司', '宏达运输集团', 'N')"));
    exec(QStringLiteral("insert into sys_t_oper_grant (oper_id, func_id, grant0) values ('001', 'F100', '1')"));

    const QDateTime now = func->f_get_sysdatetime();
    // Only the year is compared, since the clock moves on between the two calls.
    EXPECT_EQ(evaluate(QStringLiteral("String(f_get_sysdatetime(),'yyyy')")).toString(),
              QString::number(now.date().year()));
    EXPECT_EQ(evaluate(QStringLiteral("gf_zgs()")).toString(), QStringLiteral("宏达运输集团"));
    // Function names in expressions are matched without regard to case.
    EXPECT_EQ(evaluate(QStringLiteral("GF_GS()")).toString(), QStringLiteral("城南分公司"));
    EXPECT_EQ(evaluate(QStringLiteral("f_get_grant('001', 'F100')")).toLong(), 1);
    // No grant row exists for F200, which counts as 0 and not as null.
    EXPECT_EQ(evaluate(QStringLiteral("f_get_grant('001', 'F200')")).toLong(), 0);

    // Without an answer from the server the expression shows nothing.
    exec(QStringLiteral("delete from sys_table"));
    EXPECT_TRUE(evaluate(QStringLiteral("f_get_sysdatetime()")).isNull());
    gfunc = nullptr;
    EXPECT_TRUE(evaluate(QStringLiteral("f_get_sysdatetime()")).isNull());
}

// The amount in capital figures, as printed forms show it.
TEST_F(ServiceTest, AmountInCapitalFigures)
{
    // Registered here as well, so that this test can run alone; repeating it does no harm.
    base::registerExpressionFunctions();
    // A run of zeros is written as one 零: 100010 splits into 10 and 0010 and gives 壹拾万零壹拾元整. In
    // 105000 the thousands digit follows directly, so there is no 零. 整 closes an amount without 分,
    // and -12.345 is rounded to 12.35 before it is written with 负 in front.
    const struct {
        const char* amount;
        const char* upper;
    } cases[] = {
        {"0", "零元整"},
        {"1234.5", "壹仟贰佰叁拾肆元伍角整"},
        {"1000.05", "壹仟元零伍分"},
        {"10.00", "壹拾元整"},
        {"100010", "壹拾万零壹拾元整"},
        {"10001000.99", "壹仟万壹仟元玖角玖分"},
        {"10000100", "壹仟万零壹佰元整"},
        {"100000000", "壹亿元整"},
        {"105000", "壹拾万伍仟元整"},
        {"0.07", "柒分"},
        {"0.5", "伍角整"},
        {"-12.345", "负壹拾贰元叁角伍分"},
        {"2005.60", "贰仟零伍元陆角整"},
    };
    for (const auto& c : cases) {
        // Parsed from text, so 0.07 is exact and does not pass through a binary fraction.
        const rt::Decimal d = *rt::Decimal::parse(QString::fromLatin1(c.amount));
        EXPECT_EQ(base::f_amount_upper(d), QString::fromUtf8(c.upper)) << c.amount;
    }
    EXPECT_EQ(evaluate(QStringLiteral("f_amount_upper(30.5)")).toString(), QStringLiteral("叁拾元伍角整"));
}

TEST_F(ServiceTest, SmallServices)
{
    // The answer is 1 for null and for filled arguments alike.
    EXPECT_EQ(func->f_choose_code(QString(), QString(), QString(), QString(), QString(), QString(), QString()), 1);
    EXPECT_EQ(func->f_choose_code(QStringLiteral("t"), QStringLiteral("d_x"), QStringLiteral("select 1"),
                                  QStringLiteral("no"), QStringLiteral("name"), QStringLiteral("N"),
                                  QStringLiteral("")),
              1);
    for (const QString& s : {QStringLiteral("abc"), QStringLiteral("")}) {
        EXPECT_EQ(func->of_str_encrypt(s), s);
        EXPECT_EQ(func->of_str_decrypt(s), s);
        // Qt treats a null and an empty string as equal, so the comparison above cannot tell them
        // apart. Empty must stay empty here and null must stay null below.
        EXPECT_FALSE(func->of_str_encrypt(s).isNull());
    }
    EXPECT_TRUE(func->of_str_encrypt(QString()).isNull());
    EXPECT_TRUE(func->of_str_decrypt(QString()).isNull());

    // The delay returns at once for nothing to wait, and never early.
    func->of_delay(std::nullopt);
    func->of_delay(0);
    func->of_delay(-5);
    // A steady clock is used because a change of the system time must not affect the measurement.
    const auto start = std::chrono::steady_clock::now();
    func->of_delay(3);
    // Only the lower bound is checked: a busy machine may take longer, but never less.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3));
}
