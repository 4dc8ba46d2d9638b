#pragma once
// A PostgreSQL server for the tests of the server backend: the one that
// scripts/test started (KIVU_TEST_PG_SERVER or KIVU_TEST_PG), or else a
// private one that this process starts in a temporary folder with
// scripts/pg-cluster and stops at exit. A test skips, saying why, only when
// no server can be started, and fails then in CI (CI=true).
#include "sqltest.h"

#include "runtime/sql/testdb.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

namespace pgtest {

struct Server {
    QString settings; // "host=... port=... user=... dbname=..."
    QString why;      // when there is none
    std::unique_ptr<QTemporaryDir> dir;

    ~Server()
    {
        if (dir)
            QProcess::execute(QStringLiteral("bash"), {QStringLiteral(KIVU_SOURCE_DIR "/scripts/pg-cluster"),
                                                       QStringLiteral("stop"), dir->path()});
    }

    static Server& get()
    {
        static Server s;
        static const bool started = s.start();
        (void)started;
        return s;
    }

    bool start()
    {
        for (const char* var : {"KIVU_TEST_PG_SERVER", "KIVU_TEST_PG"}) {
            if (!qEnvironmentVariableIsEmpty(var)) {
                settings = qEnvironmentVariable(var);
                return true;
            }
        }
        dir = std::make_unique<QTemporaryDir>();
        QProcess p;
        p.start(QStringLiteral("bash"),
                {QStringLiteral(KIVU_SOURCE_DIR "/scripts/pg-cluster"), QStringLiteral("start"), dir->path()});
        p.waitForFinished(120000);
        const QString printed = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        if (p.exitCode() != 0 || !printed.startsWith(QStringLiteral("KIVU_TEST_PG="))) {
            why = QStringLiteral("no PostgreSQL server could be started: ") +
                  QString::fromUtf8(p.readAllStandardError()).trimmed().left(400);
            return false;
        }
        settings = printed.mid(int(qstrlen("KIVU_TEST_PG=")));
        return true;
    }
};

// Each test: a schema of its own on the server, and connected transactions.
class PgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Server& s = Server::get();
        if (s.settings.isEmpty()) {
            // CI runs the server backend's tests on a server, always.
            if (qgetenv("CI") == "true")
                FAIL() << s.why.toStdString();
            GTEST_SKIP() << s.why.toStdString();
        }
        qputenv("KIVU_TEST_PG", s.settings.toUtf8());
        file = QStringLiteral("/pg-test/") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        ASSERT_EQ(connect(tr), 0) << tr.SQLErrText.toStdString();
    }

    int connect(rt::Transaction& t)
    {
        rt::sql::testing::useTestDatabase(t, file);
        return t.Connect();
    }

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

    rt::Value scalar(rt::Transaction& t, const QString& sql, const rt::Values& in = {})
    {
        rt::Value v;
        EXPECT_EQ(t.SelectInto(sql, in, {v}), 0) << sql.toStdString() << ": " << t.SQLErrText.toStdString();
        return v;
    }
    rt::Value scalar(const QString& sql, const rt::Values& in = {}) { return scalar(tr, sql, in); }

    QString file;
    rt::Transaction tr;
};

} // namespace pgtest
