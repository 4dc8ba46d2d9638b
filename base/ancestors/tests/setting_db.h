#pragma once
// rt::sqlca on a fresh SQLite file holding the tables of the setting.
#include "test_database.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/testdb.h"
#include "runtime/sql/transaction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class SettingDb : public TestDatabase {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openDatabase(QStringLiteral("setting.db"), {
            {QStringLiteral("setting"), 1, QStringLiteral(KIVU_SETTING_SCHEMA)},
        }));
    }
};
