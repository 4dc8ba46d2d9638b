// kivu_dbcopy: copies a company's SQLite database file into an empty
// PostgreSQL database (or an empty schema of one), for a company that
// started on one machine and now shares a server.
//
//   kivu_dbcopy --from kivu.db --ini kivu.ini
//   kivu_dbcopy --from kivu.db --server HOST[:PORT] --database NAME --user NAME [--dbparm "Schema=...,PassFile=..."]
//
// The server is named as the program names it: the [database] section of its
// settings file (ServerName, Database, LogId, DBParm), each of which the
// options above may override. The password is read from DBParm's PassFile (a
// file only its owner may read) or libpq's own ~/.pgpass, or asked on the
// terminal; it is never taken on the command line. Close the program on
// every workstation first: the copy reads the file as it stands when it
// starts. Nothing is written on the server unless everything is copied.
#include "runtime/profile.h"
#include "runtime/sql/connection.h"
#include "runtime/sql/dbcopy.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// Asks for the password on the terminal, without echo; empty when there is
// no terminal.
QString askPassword(const QString& who)
{
    if (!isatty(STDIN_FILENO))
        return {};
    std::fprintf(stderr, "Password for %s: ", qPrintable(who));
    std::fflush(stderr);
    termios old{};
    const bool quiet = tcgetattr(STDIN_FILENO, &old) == 0;
    if (quiet) {
        termios noEcho = old;
        noEcho.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &noEcho);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (quiet)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &old);
    std::fprintf(stderr, "\n");
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Copies an SQLite database file into an empty PostgreSQL database."));
    p.addHelpOption();
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("The SQLite database file."),
                                  QStringLiteral("file"));
    const QCommandLineOption ini(QStringLiteral("ini"),
                                 QStringLiteral("Settings file whose [database] section names the server."),
                                 QStringLiteral("file"));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("The server: host, host:port or socket folder."),
                                    QStringLiteral("host"));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("The server database."),
                                      QStringLiteral("name"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("The user on the server."),
                                  QStringLiteral("name"));
    const QCommandLineOption dbparm(QStringLiteral("dbparm"),
                                    QStringLiteral("Connection parameters (Port, Schema, PassFile, SslMode...)."),
                                    QStringLiteral("text"));
    p.addOptions({from, ini, server, database, user, dbparm});
    p.process(app);
    if (!p.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "kivu_dbcopy: unexpected argument %s\n", qPrintable(p.positionalArguments().first()));
        return 2;
    }
    const QString file = p.value(from);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        std::fprintf(stderr, "kivu_dbcopy: --from must name an existing database file\n");
        return 2;
    }

    rt::sql::ConnectParams dst;
    const QString section = QStringLiteral("database");
    if (p.isSet(ini)) {
        const QString settings = QFileInfo(p.value(ini)).absoluteFilePath();
        if (!QFileInfo(settings).isFile()) {
            std::fprintf(stderr, "kivu_dbcopy: the settings file %s does not exist\n", qPrintable(settings));
            return 2;
        }
        const QString dbms = rt::ProfileString(settings, section, QStringLiteral("DBMS"), QString());
        if (dbms.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) != 0) {
            std::fprintf(stderr, "kivu_dbcopy: the settings file names DBMS \"%s\", not PostgreSQL\n", qPrintable(dbms));
            return 2;
        }
        dst.server = rt::ProfileString(settings, section, QStringLiteral("ServerName"), QString());
        dst.database = rt::ProfileString(settings, section, QStringLiteral("Database"), QString());
        dst.user = rt::ProfileString(settings, section, QStringLiteral("LogId"), QString());
        dst.dbParm = rt::ProfileString(settings, section, QStringLiteral("DBParm"), QString());
    }
    if (p.isSet(server))
        dst.server = p.value(server);
    if (p.isSet(database))
        dst.database = p.value(database);
    if (p.isSet(user))
        dst.user = p.value(user);
    if (p.isSet(dbparm))
        dst.dbParm = p.value(dbparm);
    if (dst.database.trimmed().isEmpty()) {
        std::fprintf(stderr, "kivu_dbcopy: name the server database (--database, or Database in --ini)\n");
        return 2;
    }

    rt::sql::Error e;
    rt::sql::ConnectParams src;
    src.database = QFileInfo(file).absoluteFilePath();
    src.dbParm = QStringLiteral("ReadOnly=1");
    auto in = rt::sql::openConnection(QStringLiteral("SQLite"), src, &e);
    if (!in) {
        std::fprintf(stderr, "kivu_dbcopy: %s\n", qPrintable(e.text));
        return 1;
    }
    auto out = rt::sql::openConnection(QStringLiteral("PostgreSQL"), dst, &e);
    if (!out && e.text.contains(QLatin1String("password"), Qt::CaseInsensitive) &&
        !dst.dbParm.contains(QLatin1String("passfile"), Qt::CaseInsensitive)) {
        dst.password = askPassword(dst.user.isEmpty() ? dst.database : dst.user);
        if (!dst.password.isEmpty())
            out = rt::sql::openConnection(QStringLiteral("PostgreSQL"), dst, &e);
        dst.password.fill(u' ');
    }
    if (!out) {
        std::fprintf(stderr, "kivu_dbcopy: %s\n", qPrintable(e.text));
        return 1;
    }
    // A line per table, and on a long table one every few seconds.
    QElapsedTimer sinceLine;
    sinceLine.start();
    const rt::sql::CopyResult r =
        rt::sql::copyDatabase(*in, *out, [&](const QString& table, qint64 done, qint64 total) {
            if (done < total) {
                if (sinceLine.elapsed() < 3000)
                    return;
                std::printf("  %s: 已复制 %lld 行，共 %lld 行\n", qPrintable(table), static_cast<long long>(done),
                            static_cast<long long>(total));
            } else {
                std::printf("%s: %lld 行\n", qPrintable(table), static_cast<long long>(total));
            }
            std::fflush(stdout);
            sinceLine.restart();
        });
    if (!r.ok) {
        std::fprintf(stderr, "kivu_dbcopy: 没有复制任何数据：%s\n", qPrintable(r.error));
        return 1;
    }
    std::printf("已将 %d 个表、%lld 行复制到服务器数据库“%s”的模式“%s”中\n", r.tables, static_cast<long long>(r.rows),
                qPrintable(r.database), qPrintable(r.schema));
    return 0;
}
