#pragma once
// Another workstation in the middle of a save: while it lives it holds the
// database's write lock (the file's on SQLite, the schema's on the server),
// so a write of rt::sqlca waits a moment and fails as busy, as when a clerk
// deletes while a colleague's long save runs. rt::sqlca is connected again
// to wait only that moment, and gets its own settings back when the desk
// goes.
//
//   BusyDesk other;
//   ASSERT_TRUE(other.holding()) << other.why().toStdString();
//   ... the clerk deletes
//   const auto said = rt::testing::lastMessage();
//   EXPECT_TRUE(saysDeleteRefusedAsBusy(said.title, said.text));
#include "runtime/sql/testdb.h"
#include "runtime/sql/transaction.h"

#include <QString>

#include <gtest/gtest.h>

class BusyDesk {
public:
    BusyDesk() : m_saved(rt::sqlca.DBParm)
    {
        connectClerk(m_saved + QStringLiteral(",BusyTimeout=50"));
        rt::sql::testing::sameDatabase(m_tr, rt::sqlca);
        m_tr.DBParm = m_saved;
        m_holding = rt::sqlca.isConnected() && m_tr.Connect() == 0 &&
                    m_tr.ExecuteImmediate(QStringLiteral("BEGIN TRANSACTION")) == 0;
        if (!m_holding)
            m_why = m_tr.SQLErrText.isEmpty() ? rt::sqlca.SQLErrText : m_tr.SQLErrText;
    }
    ~BusyDesk()
    {
        release();
        connectClerk(m_saved);
    }
    BusyDesk(const BusyDesk&) = delete;
    BusyDesk& operator=(const BusyDesk&) = delete;

    bool holding() const { return m_holding; }
    QString why() const { return m_why; }

    // The other save ends without storing anything: the lock is free.
    void release()
    {
        if (m_tr.isConnected()) {
            m_tr.Rollback();
            m_tr.Disconnect();
        }
        m_holding = false;
    }

private:
    static void connectClerk(const QString& parm)
    {
        if (rt::sqlca.isConnected()) {
            rt::sqlca.Rollback();
            rt::sqlca.Disconnect();
        }
        rt::sqlca.DBParm = parm;
        rt::sqlca.Connect();
    }

    QString m_saved;
    rt::Transaction m_tr;
    bool m_holding = false;
    QString m_why;
};

// The Latin letters of a text a clerk reads (none in a Chinese message
// that names no plate or code): what would be left of a database's or
// driver's English text.
inline QString latinLetters(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            out += c;
    return out;
}

// The delete's refusal while another desk saves, as the clerk reads it:
// "错误", "数据删除失败" and that the database is busy and to try again, in
// Chinese only.
inline ::testing::AssertionResult saysDeleteRefusedAsBusy(const QString& title, const QString& text)
{
    if (title != QStringLiteral("错误") || !text.startsWith(QStringLiteral("数据删除失败\n")) ||
        !text.contains(QStringLiteral("数据库暂时忙")) || !text.contains(QStringLiteral("请稍后再试")) ||
        !latinLetters(text).isEmpty())
        return ::testing::AssertionFailure() << "said " << title.toStdString() << ": " << text.toStdString();
    return ::testing::AssertionSuccess();
}
