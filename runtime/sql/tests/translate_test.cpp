/*
 * Checks the Transact-SQL to SQLite rewriting at two levels. The table of cases compares text with
 * text and needs no database. The fixture test then sends Transact-SQL through Execute and
 * SelectInto on a real SQLite file, so it passes only if those calls apply the rewriting
 * themselves and the result means the right thing to SQLite. A new rewriting rule belongs in the
 * table first, along with a similar statement that must stay as it is.
 */
#include "sqltest.h"

#include "runtime/sql/translate.h"

using namespace rt;

namespace {

TEST(TranslateTransactSql, TableOfCases)
{
    // A row with the same text on both sides pins a statement the translator must leave untouched.
    struct Case {
        const char* in;
        const char* out;
    };
    // Parentheses matter because || binds tighter than + in SQLite: "a + b + 'x'" without them
    // would become a + (b || 'x'), joining b to the text before the addition.
    const Case cases[] = {
        // "+" with a text literal joins text, left to right
        {"select '系统变量' + ?1", "select '系统变量' || ?1"},
        {"select 'JY' + a + b from t", "select 'JY' || a || b from t"},
        {"select a + b + 'x' from t", "select (a + b) || 'x' from t"},
        {"select a + 'x' + b from t", "select a || 'x' || b from t"},
        {"where name like '%' + ?1 + '%'", "where name like '%' || ?1 || '%'"},
        {"select isnull(a, '') + '/' + t.b from t", "select ifnull(a, '') || '/' || t.b from t"},
        {"select left(a, 2), right(a, 1) from t left join u on 1=1", "select tsql_left(a, 2), tsql_right(a, 1) from t left join u on 1=1"},
        {"where a isnull", "where a isnull"},
        {"select case when a = 1 then 'x' else 'y' end + '!' from t",
         "select case when a = 1 then 'x' else 'y' end || '!' from t"},
        {"select (a + 1) + 'x' from t", "select (a + 1) || 'x' from t"},
        // left alone: numbers, and anything whose meaning is unsure
        {"select a + 1 from t", "select a + 1 from t"},
        {"update t set n = n + ?1 where c = 'a+b'", "update t set n = n + ?1 where c = 'a+b'"},
        {"select 'a' + b * 2 from t", "select 'a' + b * 2 from t"},
        {"select 1 - f(x) + 'a'", "select 1 - f(x) + 'a'"},
        {"select '1' + '2' -- 'c' + 'd'", "select '1' || '2' -- 'c' + 'd'"},
        // literals and names
        {"select N'中文'", "select '中文'"},
        {"select * into #tmp from t", "create temp table \"#tmp\" as select * from t"},
        {"select a, b into t_copy from t where a > 1", "create table t_copy as select a, b from t where a > 1"},
        {"insert into t select * from u", "insert into t select * from u"},
        // top n
        {"select top 5 * from t order by a", "select * from t order by a limit 5"},
        {"select distinct top (3) a from t;", "select distinct a from t limit 3;"},
        {"select top 10 percent * from t", "select top 10 percent * from t"},
        {"select top 1 a from t union select b from u", "select top 1 a from t union select b from u"},
        // functions that take a type or a date part
        {"select datediff(day, a, b) from t", "select datediff('day', a, b) from t"},
        {"select dateadd(mm, 1, a), datepart(dw, a)", "select dateadd('mm', 1, a), datepart('dw', a)"},
        {"select convert(varchar(10), getdate(), 120)", "select convert('varchar(10)', getdate(), 120)"},
        {"select convert(decimal(12, 2), a) from t", "select convert('decimal(12,2)', a) from t"},
        {"select cast(a as datetime) from t", "select convert('datetime', a) from t"},
        {"select cast(a as integer) from t", "select cast(a as integer) from t"},
        // the server-time idiom
        {"select getdate ( ) from sysobjects", "select getdate ( )"},
        {"select name from sysobjects", "select name from sysobjects"},
        // nothing to do
        {"select a, b from t where c = ?1", "select a, b from t where c = ?1"},
    };
    // The comparison is exact, so spacing and letter case in the expected text count. EXPECT lets
    // the remaining rows run after a mismatch, and the input printed with it tells which row
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(sql::translateTransactSql(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

class TranslatedSqlRuns : public sqltest::DbTest {};

TEST_F(TranslatedSqlRuns, TheSystemVariableInsertJoinsTextOnSqlite)
{
    exec(QStringLiteral("create table t_sys_system (sys_var_id varchar(50), sys_var_name varchar(100), sys_var_value varchar(255))"));
    // Two values serve three placeholders: :code takes "ABC" in both places and :v takes "1". Left
    // as +, SQLite would add the two texts as numbers and store 0.
    exec(QStringLiteral("insert into t_sys_system (sys_var_id, sys_var_name, sys_var_value) values (:code, '系统变量' + :code, :v)"),
         {QStringLiteral("ABC"), QStringLiteral("1")});
    EXPECT_EQ(scalar(QStringLiteral("select sys_var_name from t_sys_system")).toString(), QStringLiteral("系统变量ABC"));
    // Trimming and upper-casing turn " abc " into "ABC", which matches the one stored row.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_sys_system where upper(ltrim(rtrim(sys_var_id))) = upper(ltrim(rtrim(:c)))"),
                     {QStringLiteral(" abc ")})
                  .toLong(),
              1);

    exec(QStringLiteral("create table t (a integer)"));
    exec(QStringLiteral("insert into t values (3), (1), (2)"));
    // The limit has to follow the order by, so that it cuts the sorted rows 3, 2, 1 down to 3.
    EXPECT_EQ(scalar(QStringLiteral("select top 1 a from t order by a desc")).toLong(), 3);
    // Creates t_copy from the rows 3 and 2, so the table must not exist beforehand.
    exec(QStringLiteral("select a into t_copy from t where a > 1"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t_copy")).toLong(), 2);
}

} // namespace
