/*
 * Turns a failed or refused start into the Chinese text a clerk reads; nothing here shows a box or
 * stops the program. The functions are independent and keep no state: the caller passes the
 * settings source, the transaction or a path, and gets back a finished message. Three of them,
 * missingSettingsFile, unsupportedDbmsText and readOnlyDatabaseText, are also tests, where an
 * empty string means there is nothing to report. Messages split on isEmbedded: for SQLite the file
 * and its folder are examined, for a server the reader is sent to the settings.
 */
#include "start_errors.h"

#include "runtime/sql/connection.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/write_errors.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <unistd.h>

namespace app {

namespace {

// Letter case is ignored but blanks are not: "sqlite" is embedded, "sqlite " counts as a server.
bool isEmbedded(const QString& dbms) { return dbms.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0; }

QString settingText(const QString& key, const SettingsSource& source)
{
    // Both values go into one arg() call, so a "%2" inside the file's path is not taken for a
    // placeholder.
    return QStringLiteral("设置文件 %1 中 [database] 的 %2").arg(source.iniFile, key);
}

// Why the embedded database's file cannot be opened, from what the file
// and its folder are; the database's result code where they say nothing.
QString embeddedReason(const QString& path, long code)
{
    // The checks run from the plainest cause to the vaguest, and the first that fits is the
    // answer. The result code comes last because one code can stand for several of the causes
    // tested before it.
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    const QByteArray name = QFile::encodeName(path);
    if (file.isDir())
        return QStringLiteral("这是一个文件夹，不是数据库文件");
    if (!folder.exists() || !folder.isDir())
        return QStringLiteral("它所在的文件夹 %1 不存在，也不能建立").arg(folder.absoluteFilePath());
    // A full disk fails the start in many ways (the -shm cannot grow, the
    // file cannot be made); the disk tells which.
    const QString onDisk = file.exists() ? path : folder.absoluteFilePath();
    // A file not made yet has no disk to ask about, so its folder is asked instead. Other causes
    // fall through to the permission checks below.
    if (const auto cause = rt::fileWriteCause(onDisk);
        cause == rt::WriteCause::DiskFull || cause == rt::WriteCause::ReadOnlyDisk)
        return rt::sql::storageCauseText(cause == rt::WriteCause::DiskFull ? rt::sql::Failure::Full : rt::sql::Failure::ReadOnly,
                                         QStringLiteral("SQLite"), onDisk);
    // A file that does not exist skips this test; whether it could be made is decided by the
    // folder.
    if (file.exists() && ::access(name.constData(), R_OK | W_OK) != 0)
        return QStringLiteral("没有读写这个文件的权限");
    // Making a file in a folder takes both write and search permission. This matters for an
    // existing database too, since SQLite puts its journal or -wal beside it.
    if (::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("没有在它所在的文件夹 %1 中写文件的权限").arg(folder.absoluteFilePath());
    // Extended SQLite codes keep the primary code in the low byte: 261 (a kind of BUSY) & 0xff is
    // 5, so it gets the BUSY text.
    switch (code & 0xff) {
    case 26: return QStringLiteral("这个文件不是本程序的数据库文件");   // SQLITE_NOTADB
    case 11: return QStringLiteral("数据库文件已损坏");                 // SQLITE_CORRUPT
    case 13: return rt::sql::storageCauseText(rt::sql::Failure::Full, QStringLiteral("SQLite"), path); // SQLITE_FULL
    case 5:
    case 6: return QStringLiteral("数据库正被其他程序独占使用，请稍后再试");   // BUSY, LOCKED
    case 8: return rt::sql::storageCauseText(rt::sql::Failure::ReadOnly, QStringLiteral("SQLite"), path); // SQLITE_READONLY
    default: break;
    }
    return QStringLiteral("无法打开这个数据库文件");
}

} // namespace

QString missingSettingsFile(const Options& options)
{
    if (options.iniFile.isEmpty())
        return {};
    const QFileInfo file(options.iniFile);
    // A link that leads nowhere is there: its reason is its own.
    if (file.exists() || file.isSymLink())
        return {};
    return QDir::toNativeSeparators(file.absoluteFilePath());
}

QString missingSettingsText(const QString& iniFile)
{
    return QStringLiteral("设置文件 %1 不存在，程序没有启动。\n请检查命令行 --ini 后面的路径。").arg(iniFile);
}

QString unreadableSettingsText(const QString& iniFile, const QString& reason)
{
    return QStringLiteral("无法读取设置文件 %1：%2。\n程序不能按这个设置文件启动，请检查这个文件或与系统管理员联系。")
        .arg(iniFile, reason);
}

QString unsupportedDbmsText(const QString& dbms, const SettingsSource& source)
{
    const QStringList known = rt::sql::backends();
    // Compared without outer blanks or letter case, so " sqlite " is found if SQLite is a backend;
    // the message below quotes the name as it was given.
    for (const QString& k : known)
        if (k.compare(dbms.trimmed(), Qt::CaseInsensitive) == 0)
            return QString();
    QStringList names = known;
    names.sort(Qt::CaseInsensitive);
    const QString where = source.dbmsFromCommandLine ? QStringLiteral("命令行指定的数据库类型")
                                                     : settingText(QStringLiteral("DBMS"), source);
    return QStringLiteral("%1“%2”不是本程序支持的数据库类型（可用：%3）。")
        .arg(where, dbms, names.join(QStringLiteral("、")));
}

QString missingDatabaseText(const QString& file, const SettingsSource& source)
{
    return QStringLiteral("数据库文件 %1 不存在，没有建立新的数据库。\n请检查%2，以及命令行的 --database 和 --dbms。")
        .arg(file, settingText(QStringLiteral("DBMS 和 Database"), source));
}

QString readOnlyDatabaseText(const QString& file)
{
    // The empty suffix is the database file itself, tried first. The message names the database,
    // while the reason is drawn from whichever of the three paths was found read-only. A full disk
    // is not reported here.
    for (const char* companion : {"", "-wal", "-shm"}) {
        const QString path = file + QLatin1String(companion);
        const auto cause = rt::fileWriteCause(path);
        if (cause == rt::WriteCause::ReadOnlyFile || cause == rt::WriteCause::ReadOnlyDisk)
            return QStringLiteral("数据库 %1 只能查看，不能保存：%2。\n请与系统管理员联系。")
                .arg(file, rt::sql::storageCauseText(rt::sql::Failure::ReadOnly, QStringLiteral("SQLite"), path));
    }
    return QString();
}

QString noOperatorsYetText(const QString& dbms, const QString& database, const SettingsSource& source)
{
    // arg() applies only to the sentence picked inside the parentheses; the general advice is
    // added after it.
    QString text = (isEmbedded(dbms) ? QStringLiteral("数据库 %1 中还没有操作员，什么也没有改。\n")
                                     : QStringLiteral("服务器上的数据库 %1 中还没有操作员，什么也没有改。\n"))
                       .arg(database) +
                   QStringLiteral("第一个操作员（拥有全部权限）由程序第一次启动时建立：请先启动程序建立第一个操作员，"
                                  "再用本命令增加其他操作员。");
    if (!isEmbedded(dbms))
        text += QStringLiteral("\n要把原有的数据库文件搬到服务器上的，先用 kivu_dbcopy 复制（kivu_dbcopy --from kivu.db "
                               "--ini %1），不要先启动程序或运行本命令。")
                    .arg(QDir::toNativeSeparators(source.iniFile));
    return text;
}

QString connectFailedText(const rt::Transaction& t, const SettingsSource& source)
{
    // SQLErrText goes only to the log; neither message below includes it.
    qWarning("cannot connect to the database (%s): %s", qUtf8Printable(t.DBMS), qUtf8Printable(t.SQLErrText));
    if (isEmbedded(t.DBMS))
        return QStringLiteral("无法连接数据库 %1：\n%2。").arg(t.Database, embeddedReason(t.Database, t.SQLDBCode));
    // A blank server name is shown as the local machine.
    QString server = t.ServerName.trimmed().isEmpty() ? QStringLiteral("本机") : t.ServerName.trimmed();
    return QStringLiteral("无法连接数据库服务器 %1 上的数据库 %2。\n请检查网络和%3，或与系统管理员联系。")
        .arg(server, t.Database, settingText(QStringLiteral("ServerName、Database、LogId 和 DBParm"), source));
}

} // namespace app
