/*
 * Checks reading and writing of named values in two tables, sn_sys_parameter through f_get_sysparm
 * and f_set_sysparm, and t_sys_system through of_get_sysvar and of_set_sysvar. The functions work
 * on the shared connection rt::sqlca, while committedValue looks at the same database over a
 * second connection, which tells committed rows from pending ones. The two writers differ in who
 * commits: f_set_sysparm leaves it to the caller, and of_set_sysvar commits by itself unless the
 * caller already has work pending.
 */
#include "base/n_func.h"
#include "runtime/sql/testdb.h"
#include "setting_db.h"

#include <gtest/gtest.h>

using base::n_func;

namespace {

// Adds a second view of the test database to the base fixture, and the object under test.
class SysParm : public SettingDb {
protected:
    // What another workstation sees: the committed rows only.
    static QString committedValue(const QString& table, const QString& keyColumn, const QString& valueColumn,
                                  const QString& key, const QString& dbPath)
    {
        // A connection of its own is essential: rt::sqlca would also see its own uncommitted rows.
        rt::Transaction other;
        rt::sql::testing::useTestDatabase(other, dbPath);
        if (other.Connect() != 0)
            return QStringLiteral("<no connection>");
        QString v;
        const int rc = other.SelectInto(QStringLiteral("select %1 from %2 where %3 = :k").arg(valueColumn, table, keyColumn),
                                        {key}, {rt::Into(v)});
        other.Disconnect();
        return rc == 0 ? v : QStringLiteral("<none>");
    }
    // Must name the file that rt::sqlca is connected to, or committedValue would look at another
    // database.
    QString dbPath() const { return dir.filePath(QStringLiteral("setting.db")); }

    n_func func;
};

} // namespace

TEST_F(SysParm, ReadValueOrDefault)
{
    exec(QStringLiteral("insert into sn_sys_parameter values ('print_rows', '0', '行数')"));
    exec(QStringLiteral("insert into sn_sys_parameter values ('empty', '', null)"));
    exec(QStringLiteral("insert into sn_sys_parameter values ('nothing', null, null)"));
    struct Case {
        const char* name;
        QString def;
        QString expected;
    };
    // The default applies when no row is found, not when the stored value is empty or null. The
    // name is compared exactly, so "PRINT_ROWS " with its capitals and trailing blank misses the
    // row print_rows.
    const Case cases[] = {
        {"print_rows", QStringLiteral("1"), QStringLiteral("0")},
        {"missing", QStringLiteral("1"), QStringLiteral("1")},
        {"missing", QString(), QString()},              // a null default gives null
        {"empty", QStringLiteral("1"), QStringLiteral("")},
        {"nothing", QStringLiteral("1"), QString()},    // a stored null, not the default
        {"PRINT_ROWS ", QStringLiteral("x"), QStringLiteral("x")},   // names as passed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString got = func.f_get_sysparm(QString::fromLatin1(c.name), c.def);
        EXPECT_EQ(got, c.expected);
        // Needed besides the comparison above, because Qt treats a null and an empty string as
        // equal.
        EXPECT_EQ(got.isNull(), c.expected.isNull());
    }
    // A table that cannot be read leaves the caller's default.
    exec(QStringLiteral("drop table sn_sys_parameter"));
    EXPECT_EQ(func.f_get_sysparm(QStringLiteral("print_rows"), QStringLiteral("1")), QStringLiteral("1"));
}

TEST_F(SysParm, WriteCreatesOrChangesAndLeavesTheTransactionToTheCaller)
{
    EXPECT_EQ(func.f_set_sysparm(QStringLiteral("scale"), QStringLiteral("2"), QStringLiteral("报表比例")), 1);
    // The writing connection sees its own row before the commit, while the second connection below
    // still finds none.
    EXPECT_EQ(func.f_get_sysparm(QStringLiteral("scale"), QStringLiteral("")), QStringLiteral("2"));
    EXPECT_TRUE(rt::sqlca.hasPendingWork());
    EXPECT_EQ(committedValue("sn_sys_parameter", "vch_parameter", "vch_value", "scale", dbPath()),
              QStringLiteral("<none>"));
    ASSERT_EQ(rt::sqlca.Commit(), 0);

    EXPECT_EQ(func.f_set_sysparm(QStringLiteral("scale"), QStringLiteral("3"), QStringLiteral("另一说明")), 1);
    ASSERT_EQ(rt::sqlca.Commit(), 0);
    QString explain;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("select vch_explain from sn_sys_parameter where vch_parameter = 'scale'"),
                                   {}, {rt::Into(explain)}),
              0);
    // Changing an existing parameter updates the value and ignores the new description.
    EXPECT_EQ(explain, QStringLiteral("报表比例"));   // the first description stays
    EXPECT_EQ(committedValue("sn_sys_parameter", "vch_parameter", "vch_value", "scale", dbPath()),
              QStringLiteral("3"));

    // A rollback by the caller takes the change back.
    EXPECT_EQ(func.f_set_sysparm(QStringLiteral("scale"), QStringLiteral("9"), QString()), 1);
    rt::sqlca.Rollback();
    // The value is 3 again, the last committed one, and not the 9 written before the rollback.
    EXPECT_EQ(func.f_get_sysparm(QStringLiteral("scale"), QString()), QStringLiteral("3"));

    // A null value is stored as null.
    EXPECT_EQ(func.f_set_sysparm(QStringLiteral("blank"), QString(), QString()), 1);
    // The row exists with a null value, so null comes back instead of the default "d".
    EXPECT_TRUE(func.f_get_sysparm(QStringLiteral("blank"), QStringLiteral("d")).isNull());
    // Ends the open transaction before the table is dropped.
    rt::sqlca.Rollback();

    exec(QStringLiteral("drop table sn_sys_parameter"));
    // A write that fails reports 0 instead of throwing.
    EXPECT_EQ(func.f_set_sysparm(QStringLiteral("scale"), QStringLiteral("1"), QString()), 0);
}

TEST_F(SysParm, Variables)
{
    exec(QStringLiteral("insert into t_sys_system values ('ABC', '变量', 'old')"));
    EXPECT_EQ(func.of_get_sysvar(QStringLiteral("ABC")), QStringLiteral("old"));
    const QString none = func.of_get_sysvar(QStringLiteral("nope"));
    EXPECT_EQ(none, QStringLiteral(""));
    // A missing variable gives an empty string that is not null. There is no default to pass,
    // unlike f_get_sysparm.
    EXPECT_FALSE(none.isNull());

    // The write finds its row trimmed and without regard to case, and commits.
    EXPECT_TRUE(func.of_set_sysvar(QStringLiteral(" abc "), QStringLiteral("new")));
    // Nothing was pending before the call, so of_set_sysvar has committed its own change.
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
    EXPECT_EQ(committedValue("t_sys_system", "sys_var_id", "sys_var_value", "ABC", dbPath()), QStringLiteral("new"));
    long long rows = 0;
    rt::sqlca.SelectInto(QStringLiteral("select count(*) from t_sys_system"), {}, {rt::Into(rows)});
    // Still one row: " abc " matched "ABC" and changed it instead of adding a second code.
    EXPECT_EQ(rows, 1);

    // A new code gets its own row and name.
    EXPECT_TRUE(func.of_set_sysvar(QStringLiteral("last_no"), QStringLiteral("17")));
    QString name;
    ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("select sys_var_name from t_sys_system where sys_var_id = 'last_no'"),
                                   {}, {rt::Into(name)}),
              0);
    // A new row gets a generated name, a fixed prefix followed by the code.
    EXPECT_EQ(name, QStringLiteral("系统变量last_no"));
    EXPECT_EQ(committedValue("t_sys_system", "sys_var_id", "sys_var_value", "last_no", dbPath()), QStringLiteral("17"));

    // Two rows that match both change; no third row is added.
    exec(QStringLiteral("insert into t_sys_system values ('abc ', '变量', 'x')"));
    EXPECT_TRUE(func.of_set_sysvar(QStringLiteral("Abc"), QStringLiteral("both")));
    EXPECT_EQ(func.of_get_sysvar(QStringLiteral("ABC")), QStringLiteral("both"));
    EXPECT_EQ(func.of_get_sysvar(QStringLiteral("abc ")), QStringLiteral("both"));
    // Reading is stricter than writing: "Abc" changed both rows above, but no row has exactly that
    // code, so the read gives an empty string.
    EXPECT_EQ(func.of_get_sysvar(QStringLiteral("Abc")), QStringLiteral(""));
    rt::sqlca.SelectInto(QStringLiteral("select count(*) from t_sys_system"), {}, {rt::Into(rows)});
    // The three rows are "ABC", "last_no" and "abc ".
    EXPECT_EQ(rows, 3);

    // Work the caller has pending is neither committed nor rolled back: a
    // variable set meanwhile is stored with it.
    ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("insert into sn_sys_parameter values ('p', 'v', null)")), 0);
    EXPECT_TRUE(func.of_set_sysvar(QStringLiteral("ABC"), QStringLiteral("with caller")));
    // The variable has joined the caller's transaction. The second connection therefore still
    // reads "both" until the caller commits, and then both changes appear together.
    EXPECT_TRUE(rt::sqlca.hasPendingWork());
    EXPECT_EQ(committedValue("sn_sys_parameter", "vch_parameter", "vch_value", "p", dbPath()), QStringLiteral("<none>"));
    EXPECT_EQ(committedValue("t_sys_system", "sys_var_id", "sys_var_value", "ABC", dbPath()), QStringLiteral("both"));
    ASSERT_EQ(rt::sqlca.Commit(), 0);
    EXPECT_EQ(committedValue("t_sys_system", "sys_var_id", "sys_var_value", "ABC", dbPath()), QStringLiteral("with caller"));

    // A failed write takes back its own change only: the caller's pending
    // work stays, for the caller to commit.
    exec(QStringLiteral("drop table t_sys_system"));
    // Starts the caller's work after the drop, so that this insert is what is pending when the
    // write below fails.
    ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("insert into sn_sys_parameter values ('q', 'v', null)")), 0);
    EXPECT_FALSE(func.of_set_sysvar(QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_TRUE(rt::sqlca.hasPendingWork());
    // Read on the same connection, this shows that the failed write did not roll back the whole
    // transaction, which would have given "gone".
    EXPECT_EQ(func.f_get_sysparm(QStringLiteral("q"), QStringLiteral("gone")), QStringLiteral("v"));
    ASSERT_EQ(rt::sqlca.Commit(), 0);
    EXPECT_EQ(committedValue("sn_sys_parameter", "vch_parameter", "vch_value", "q", dbPath()), QStringLiteral("v"));
    // Without pending work a failure leaves nothing open.
    EXPECT_FALSE(func.of_set_sysvar(QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
    // Reading from a table that no longer exists gives the same empty string as a missing code, so
    // a caller cannot tell the two apart.
    EXPECT_EQ(func.of_get_sysvar(QStringLiteral("ABC")), QStringLiteral(""));
}
