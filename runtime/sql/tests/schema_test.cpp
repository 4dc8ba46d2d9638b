/*
 * Registers numbered SQL scripts per module in a SchemaRegistry, applies them to a test database,
 * and checks both the returned result and what the database then holds. The scripts run module by
 * module in version order, and sys_schema_version records each one, which is how a later apply
 * knows what is left to do. The cases cover repeated runs, a script that fails halfway, scripts
 * read from files, uncommitted work on the connection, and a database already ahead of the
 * program. Every apply needs a connection with no pending work, so tests commit their own writes
 * first.
 */
#include "sqltest.h"

#include "runtime/sql/schema.h"
#include "runtime/sql/testdb.h"

#include <QFile>

using namespace rt;
using rt::sql::SchemaRegistry;

namespace {

class Schema : public sqltest::DbTest {
protected:
    qint64 tables(const QString& name)
    {
        // sqlite_master lists indexes, views and triggers as well as tables, so this also finds
        // car_state_ix. The catalog exists only in SQLite, which ties the tests using this helper
        // to that database.
        return scalar(QStringLiteral("select count(*) from sqlite_master where name = :n"), {name}).toLong();
    }
};

TEST_F(Schema, AppliedTwiceIsAppliedOnceAndVersionsAreRecorded)
{
    SchemaRegistry reg;
    ASSERT_TRUE(reg.add(QStringLiteral("app"), 1,
                        QStringLiteral("create table sys_table (id integer primary key);\n"
                                       "insert into sys_table values (1);")));
    // Version 2 is registered before version 1 on purpose: it alters car, which version 1 creates,
    // so apply succeeds only if it sorts by version.
    ASSERT_TRUE(reg.add(QStringLiteral("vehicles"), 2, QStringLiteral("alter table car add column color varchar(10);")));
    // The trigger body holds semicolons of its own, so cutting the script at each semicolon would
    // break it. Its inner update sets color, not state, and so does not fire the trigger again.
    ASSERT_TRUE(reg.add(QStringLiteral("vehicles"), 1,
                        QStringLiteral("create table car (cp varchar(20) primary key, state varchar(10));\n"
                                       "create table car_log (cp varchar(20), state varchar(10));\n"
                                       "-- a trigger keeps its body whole\n"
                                       "create trigger car_state after update of state on car begin\n"
                                       "  insert into car_log values (new.cp, new.state);\n"
                                       "  update car set color = coalesce(color, 'white') where cp = new.cp;\n"
                                       "end;")));
    EXPECT_FALSE(reg.add(QStringLiteral("vehicles"), 1, QStringLiteral("select 1"))) << "a version only once";
    EXPECT_FALSE(reg.add(QStringLiteral("vehicles"), 0, QStringLiteral("select 1")));

    auto r = reg.apply(tr);
    ASSERT_TRUE(r.ok) << r.message().toStdString();
    // One script of app and two of vehicles; the two refused adds left nothing in the registry.
    EXPECT_EQ(r.applied, 3);
    auto again = reg.apply(tr);
    ASSERT_TRUE(again.ok) << again.message().toStdString();
    EXPECT_EQ(again.applied, 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sys_table")).toLong(), 1) << "the insert ran once";
    EXPECT_EQ(SchemaRegistry::appliedVersion(*tr.connection(), QStringLiteral("vehicles")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sys_schema_version")).toLong(), 3);

    // Versions ran in order within the module, and the trigger works.
    exec(QStringLiteral("insert into car (cp, state) values ('A1', '可用')"));
    // Fires the trigger: car_log gets ('A1', '出车') and the null color becomes 'white', so the join
    // below reads '出车white'.
    exec(QStringLiteral("update car set state = '出车' where cp = 'A1'"));
    EXPECT_EQ(scalar(QStringLiteral("select car_log.state || car.color from car_log join car using (cp)")).toString(),
              QStringLiteral("出车white"));
    // Without this commit the next apply would meet pending work and refuse.
    ASSERT_EQ(tr.Commit(), 0);

    // A later version added for a database that users already hold.
    ASSERT_TRUE(reg.add(QStringLiteral("vehicles"), 3, QStringLiteral("create index car_state_ix on car (state);")));
    auto migrate = reg.apply(tr);
    ASSERT_TRUE(migrate.ok) << migrate.message().toStdString();
    EXPECT_EQ(migrate.applied, 1);
    EXPECT_EQ(tables(QStringLiteral("car_state_ix")), 1);
}

TEST_F(Schema, AFailingScriptIsRolledBackAndNamed)
{
    SchemaRegistry reg;
    reg.add(QStringLiteral("goods"), 1, QStringLiteral("create table stock (id integer);"));
    // The first two statements succeed before the third fails, so there is real work to roll back.
    reg.add(QStringLiteral("goods"), 2,
            QStringLiteral("create table ledger (id integer);\n"
                           "insert into ledger values (1);\n"
                           "insert into missing_table values (1);"));
    reg.add(QStringLiteral("goods"), 3, QStringLiteral("create table after_failure (id integer);"));
    auto r = reg.apply(tr);
    EXPECT_FALSE(r.ok);
    // Version 1 stays applied: a failure undoes its own script, not the ones before it.
    EXPECT_EQ(r.applied, 1);
    EXPECT_EQ(r.module, QStringLiteral("goods"));
    EXPECT_EQ(r.version, 2);
    EXPECT_TRUE(r.error.contains(QStringLiteral("missing_table"))) << r.error.toStdString();
    EXPECT_TRUE(r.message().startsWith(QStringLiteral("schema goods version 2"))) << r.message().toStdString();
    EXPECT_EQ(tables(QStringLiteral("stock")), 1);
    EXPECT_EQ(tables(QStringLiteral("ledger")), 0) << "the failing script left nothing";
    EXPECT_EQ(tables(QStringLiteral("after_failure")), 0) << "nothing after it ran";
    EXPECT_EQ(SchemaRegistry::appliedVersion(*tr.connection(), QStringLiteral("goods")), 1);
}

TEST_F(Schema, ScriptsFromFilesAndResourcesAndPendingWork)
{
    const QString file = dir.filePath(QStringLiteral("001_parts.sql"));
    {
        // The inner block closes the file, so its text is on disk before apply reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("create table parts (配件编码 varchar(20) primary key);\n");
    }
    SchemaRegistry reg;
    reg.add(QStringLiteral("parts"), 1, file);
    // A path that cannot be read comes to light in apply, which reports it as the source of
    // version 2.
    reg.add(QStringLiteral("parts"), 2, QStringLiteral(":/no/such/002_parts.sql"));

    exec(QStringLiteral("create table scratch (a integer)"));
    auto busy = reg.apply(tr);
    EXPECT_FALSE(busy.ok) << "never commits someone's pending work";
    ASSERT_EQ(tr.Commit(), 0);

    auto r = reg.apply(tr);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.applied, 1);
    EXPECT_EQ(r.version, 2);
    EXPECT_EQ(r.source, QStringLiteral(":/no/such/002_parts.sql"));
    EXPECT_TRUE(r.error.contains(QStringLiteral("cannot read"))) << r.error.toStdString();
    EXPECT_EQ(tables(QStringLiteral("parts")), 1);
}

} // namespace

namespace {

// A database a newer program has upgraded: the older program's schema step
// refuses it before it writes anything, on either database.
TEST(SchemaVersions, ADatabaseANewerProgramUpgradedIsRefusedAndNothingIsWritten)
{
    QTemporaryDir dir;
    rt::Transaction tr;
    rt::sql::testing::useTestDatabase(tr, dir.filePath(QStringLiteral("newer.db")));
    tr.AutoCommit = false;
    ASSERT_EQ(tr.Connect(), 0) << tr.SQLErrText.toStdString();
    SchemaRegistry newer;
    ASSERT_TRUE(newer.add(QStringLiteral("vehicles"), 1, QStringLiteral("create table s_car (cp varchar(20));")));
    ASSERT_TRUE(newer.add(QStringLiteral("vehicles"), 2, QStringLiteral("create table s_car_new (cp varchar(20));")));
    ASSERT_TRUE(newer.apply(tr).ok);

    // The older program knows version 1 of the vehicles and a module of
    // its own that the database has not seen yet.
    SchemaRegistry older;
    // The setting module comes before vehicles both in order of registration and by name, so
    // checking versions one module at a time would create s_setting before finding the conflict.
    ASSERT_TRUE(older.add(QStringLiteral("setting"), 1, QStringLiteral("create table s_setting (k varchar(20));")));
    ASSERT_TRUE(older.add(QStringLiteral("vehicles"), 1, QStringLiteral("create table s_car (cp varchar(20));")));
    const auto r = older.apply(tr);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.newer);
    EXPECT_EQ(r.module, QStringLiteral("vehicles"));
    // On a refusal, version is the one the database has reached and known is the highest this
    // registry holds.
    EXPECT_EQ(r.version, 2);
    EXPECT_EQ(r.known, 1);
    rt::Value recorded;
    ASSERT_EQ(tr.SelectInto(QStringLiteral("select count(*) from sys_schema_version"), {}, {recorded}), 0);
    // The two rows are the newer registry's vehicles 1 and 2; a third would mean setting was
    // applied.
    EXPECT_EQ(recorded.toLong(), 2) << "the setting step did not run";
    EXPECT_FALSE(tr.hasPendingWork());

    // A module the program does not have at all is another program's.
    SchemaRegistry other;
    ASSERT_TRUE(other.add(QStringLiteral("setting"), 1, QStringLiteral("create table s_setting (k varchar(20));")));
    // The vehicles rows are still recorded, yet they do not block a registry without that module.
    const auto mine = other.apply(tr);
    EXPECT_TRUE(mine.ok) << mine.message().toStdString();
    EXPECT_EQ(mine.applied, 1);
    tr.Disconnect();
}

} // namespace
