#pragma once
// A PostgreSQL server of one test alone, in a scratch folder
// (scripts/pg-cluster), that the test can stop and start again as if the
// server went away and came back. While it runs, KIVU_TEST_PG names it, so
// that the test-database fixture opens the test's database there; the
// variable is put back when it goes.
//
//   OwnServer server(KIVU_PG_CLUSTER);
//   if (!server.start()) GTEST_SKIP() << server.why.toStdString();
//   ... ASSERT_TRUE(server.stop()); ... ASSERT_TRUE(server.resume());
//
// OnOwnServer<Fixture> runs a test fixture on such a server (its `server`),
// started before the fixture opens its database; without one the test is
// skipped, and fails in CI. ConnectionClock lets sqlca's connection go idle
// when the test says, as a clerk's does between two saves.
#include "runtime/sql/transaction.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class OwnServer {
public:
    explicit OwnServer(QString script) : m_script(std::move(script)) {}
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;
    ~OwnServer()
    {
        if (m_started) {
            run(QStringLiteral("stop"));
            qputenv("KIVU_TEST_PG", m_saved);
        }
    }

    bool start()
    {
        if (!m_dir.isValid()) {
            why = QStringLiteral("no scratch folder");
            return false;
        }
        QProcess p;
        p.start(QStringLiteral("bash"), {m_script, QStringLiteral("start"), m_dir.path()});
        p.waitForFinished(120000);
        const QString printed = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        if (p.exitCode() != 0 || !printed.startsWith(QStringLiteral("KIVU_TEST_PG="))) {
            why = QStringLiteral("no PostgreSQL server could be started: ") +
                  QString::fromUtf8(p.readAllStandardError()).trimmed().left(300);
            return false;
        }
        m_started = true;
        m_saved = qgetenv("KIVU_TEST_PG");
        qputenv("KIVU_TEST_PG", printed.mid(int(qstrlen("KIVU_TEST_PG="))).toUtf8());
        return true;
    }
    bool stop() { return run(QStringLiteral("stop")); }
    bool resume() { return run(QStringLiteral("resume")); }

    QString why;

private:
    bool run(const QString& cmd) { return QProcess::execute(QStringLiteral("bash"), {m_script, cmd, m_dir.path()}) == 0; }

    QString m_script;
    QTemporaryDir m_dir;
    bool m_started = false;
    QByteArray m_saved;
};

// The connection's clock, the test's while it lives: the connection goes
// idle (and asks the server whether its session stands) when the test says.
class ConnectionClock {
public:
    ConnectionClock() { rt::sqlca.setClock([this] { return m_now; }); }
    ~ConnectionClock() { rt::sqlca.setClock({}); }
    ConnectionClock(const ConnectionClock&) = delete;
    ConnectionClock& operator=(const ConnectionClock&) = delete;
    void idle() { m_now += rt::Transaction::kIdleMs + 1; }

private:
    qint64 m_now = QDateTime::currentMSecsSinceEpoch();
};

#ifdef KIVU_PG_CLUSTER
template <class Fixture> class OnOwnServer : public Fixture {
protected:
    void SetUp() override
    {
        if (!server.start()) {
            if (qgetenv("CI") == "true")
                FAIL() << server.why.toStdString();
            GTEST_SKIP() << server.why.toStdString();
        }
        Fixture::SetUp();
    }
    OwnServer server{QStringLiteral(KIVU_PG_CLUSTER)};
};
#endif
