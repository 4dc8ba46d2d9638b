#pragma once
// The goods tests' database: a fresh database (an SQLite file, or its
// schema on the test server) with the setting, the vehicles, the basic data
// and the goods schema (every version but the catalogue fill of the basic
// data), the runtime's message sink, and the clerk 张三. The document and the
// report fixtures build on it.
#include "test_database.h"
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

class GoodsDb : public TestDatabase {
protected:
    void SetUp() override
    {
        goods::registerGoods();
        std::vector<Module> modules = {
            {QStringLiteral("setting"), 1, QStringLiteral(KIVU_SETTING_SCHEMA)},
            {QStringLiteral("vehicles"), 1, QStringLiteral(":/vehicles/schema/001_vehicles.sql")},
            // The code tables behind the document headers' drop-downs.
            {QStringLiteral("basedata"), 1, QStringLiteral(":/vehicles/schema/basedata_001.sql")},
        };
        for (const auto& script : rt::sql::SchemaRegistry::global().scripts())
            // Version 2 fills the basic data's catalogue, not applied here.
            if (script.module == QStringLiteral("goods") && script.version != 2)
                modules.push_back({script.module, script.version, script.source});
        ASSERT_NO_FATAL_FAILURE(openDatabase(QStringLiteral("goods.db"), modules));
        rt::testing::closeAllWindows();
        rt::testing::reset();
        rt::dw::installMessageSink();
        ::gs_opername = QStringLiteral("张三");
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        closeDatabase();
    }
};
