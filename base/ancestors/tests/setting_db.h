#pragma once
// rt::sqlca on a fresh SQLite file holding the tables of the setting.
#include "runtime/sql/schema.h"
#include "runtime/sql/testdb.h"
#include "runtime/sql/transaction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class SettingDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (rt::sqlca.isConnected())
            rt::sqlca.Disconnect();
        rt::sql::testing::useTestDatabase(rt::sqlca, dir.filePath(QStringLiteral("setting.db")));
        rt::sqlca.AutoCommit = false;
        ASSERT_EQ(rt::sqlca.Connect(), 0) << rt::sqlca.SQLErrText.toStdString();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("setting"), 1, QStringLiteral(KIVU_SETTING_SCHEMA)));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
    }
    void TearDown() override
    {
        if (rt::sqlca.isConnected()) {
            rt::sqlca.Rollback();
            rt::sqlca.Disconnect();
        }
    }

    // Runs a statement of the fixture and commits it.
    static void exec(const QString& sql, const rt::Values& inputs = {})
    {
        ASSERT_EQ(rt::sqlca.Execute(sql, inputs), 0) << sql.toStdString() << ": " << rt::sqlca.SQLErrText.toStdString();
        ASSERT_EQ(rt::sqlca.Commit(), 0);
    }

    QTemporaryDir dir;
};
