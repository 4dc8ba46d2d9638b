#pragma once
// A fresh database file per test and transactions connected to it.
#include "runtime/sql/transaction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace sqltest {

class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("test.db"));
        ASSERT_EQ(connect(tr), 0) << tr.SQLErrText.toStdString();
    }

    int connect(rt::Transaction& t)
    {
        t.DBMS = QStringLiteral("SQLite");
        t.Database = path;
        return t.Connect();
    }

    // A second client on the same file.
    std::unique_ptr<rt::Transaction> other()
    {
        auto t = std::make_unique<rt::Transaction>();
        EXPECT_EQ(connect(*t), 0) << t->SQLErrText.toStdString();
        return t;
    }

    void exec(const QString& sql, const rt::Values& in = {})
    {
        ASSERT_EQ(tr.Execute(sql, in), 0) << sql.toStdString() << ": " << tr.SQLErrText.toStdString();
    }

    // One value of a one-row query, as the database gives it.
    rt::Value scalar(rt::Transaction& t, const QString& sql, const rt::Values& in = {})
    {
        rt::Value v;
        EXPECT_EQ(t.SelectInto(sql, in, {v}), 0) << sql.toStdString() << ": " << t.SQLErrText.toStdString();
        return v;
    }
    rt::Value scalar(const QString& sql, const rt::Values& in = {}) { return scalar(tr, sql, in); }

    QTemporaryDir dir;
    QString path;
    rt::Transaction tr;
};

} // namespace sqltest
