#pragma once
// The goods tests' database: a fresh database (an SQLite file, or its
// schema on the test server) with the setting, the vehicles, the basic data
// and the goods schema (every version but the catalogue fill of the basic
// data), the runtime's message sink, and the clerk 张三. The document and the
// report fixtures build on it.
#include "goods/goods.h"

#include "base/globals.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/testdb.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/testing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class GoodsDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (rt::sqlca.isConnected())
            rt::sqlca.Disconnect();
        rt::sql::testing::useTestDatabase(rt::sqlca, dir.filePath(QStringLiteral("goods.db")));
        rt::sqlca.AutoCommit = false;
        ASSERT_EQ(rt::sqlca.Connect(), 0);
        goods::registerGoods();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("setting"), 1, QStringLiteral(KIVU_SETTING_SCHEMA)));
        ASSERT_TRUE(schema.add(QStringLiteral("vehicles"), 1, QStringLiteral(":/vehicles/schema/001_vehicles.sql")));
        // The code tables behind the document headers' drop-downs.
        ASSERT_TRUE(schema.add(QStringLiteral("basedata"), 1, QStringLiteral(":/vehicles/schema/basedata_001.sql")));
        for (const auto& script : rt::sql::SchemaRegistry::global().scripts())
            // Version 2 fills the basic data's catalogue, not applied here.
            if (script.module == QStringLiteral("goods") && script.version != 2)
                ASSERT_TRUE(schema.add(script.module, script.version, script.source));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        rt::testing::closeAllWindows();
        rt::testing::reset();
        rt::dw::installMessageSink();
        ::gs_opername = QStringLiteral("张三");
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        if (rt::sqlca.isConnected()) {
            rt::sqlca.Rollback();
            rt::sqlca.Disconnect();
        }
    }
    static void exec(const QString& sql, const rt::Values& inputs = {})
    {
        ASSERT_EQ(rt::sqlca.Execute(sql, inputs), 0) << sql.toStdString() << ": " << rt::sqlca.SQLErrText.toStdString();
        ASSERT_EQ(rt::sqlca.Commit(), 0);
    }

    QTemporaryDir dir;
};
