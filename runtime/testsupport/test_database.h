#pragma once
// The test database every library's tests stand on: rt::sqlca connected,
// without auto-commit, to a fresh database of the test's own (a file in a
// scratch folder, or on the server KIVU_TEST_PG names a schema standing for
// that file) holding the schema modules the library's fixture lists. A
// library's fixture derives from it, opens the database first in its SetUp
// and adds its own rows and windows.
#include "runtime/sql/schema.h"
#include "runtime/sql/testdb.h"
#include "runtime/sql/transaction.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

class TestDatabase : public ::testing::Test {
protected:
    // A schema script of a module, applied in the order given.
    struct Module {
        QString name;
        int version;
        QString script;   // SQL text or a resource path (":/...")
    };

    // Connects rt::sqlca to the database `file` stands for (a name inside
    // the scratch folder) and applies the modules. Call it through
    // ASSERT_NO_FATAL_FAILURE.
    void openDatabase(const QString& file, const std::vector<Module>& modules)
    {
        ASSERT_TRUE(dir.isValid());
        if (rt::sqlca.isConnected())
            rt::sqlca.Disconnect();
        rt::sql::testing::useTestDatabase(rt::sqlca, dir.filePath(file));
        rt::sqlca.AutoCommit = false;
        ASSERT_EQ(rt::sqlca.Connect(), 0) << rt::sqlca.SQLErrText.toStdString();
        rt::sql::SchemaRegistry schema;
        for (const Module& m : modules)
            ASSERT_TRUE(schema.add(m.name, m.version, m.script)) << m.name.toStdString() << ' ' << m.version;
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
    }

    // Drops what a test left pending and lets the database go.
    static void closeDatabase()
    {
        if (rt::sqlca.isConnected()) {
            rt::sqlca.Rollback();
            rt::sqlca.Disconnect();
        }
    }

    void TearDown() override { closeDatabase(); }

    // Runs a statement of the fixture and commits it.
    static void exec(const QString& sql, const rt::Values& inputs = {})
    {
        ASSERT_EQ(rt::sqlca.Execute(sql, inputs), 0) << sql.toStdString() << ": " << rt::sqlca.SQLErrText.toStdString();
        ASSERT_EQ(rt::sqlca.Commit(), 0);
    }

    // The whole number a query answers (-1 when it fails).
    static long long count(const QString& sql, const rt::Values& inputs = {})
    {
        long long n = -1;
        EXPECT_EQ(rt::sqlca.SelectInto(sql, inputs, {rt::Into(n)}), 0) << rt::sqlca.SQLErrText.toStdString();
        return n;
    }

    // The text a query answers.
    static QString text(const QString& sql, const rt::Values& inputs = {})
    {
        QString s;
        EXPECT_EQ(rt::sqlca.SelectInto(sql, inputs, {rt::Into(s)}), 0) << rt::sqlca.SQLErrText.toStdString();
        return s;
    }

    QTemporaryDir dir;
};
