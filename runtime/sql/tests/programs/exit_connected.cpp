// A program that ends with its connections still open, as a tool that
// forgets to disconnect does: rt::sqlca with uncommitted work and a cursor
// open, and a second connection to the same database.
//
//   exit_connected FILE return|exit
#include "runtime/sql/testdb.h"
#include "runtime/sql/transaction.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {
rt::Transaction second;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    rt::sql::testing::useTestDatabase(rt::sqlca, file);
    rt::sqlca.AutoCommit = false;
    if (rt::sqlca.Connect() != 0) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(rt::sqlca.SQLErrText));
        return 3;
    }
    if (rt::sqlca.Execute(QStringLiteral("create table if not exists t_left (n integer)")) != 0 ||
        rt::sqlca.Commit() != 0 || rt::sqlca.Execute(QStringLiteral("insert into t_left values (1)")) != 0) {
        std::fprintf(stderr, "write: %s\n", qPrintable(rt::sqlca.SQLErrText));
        return 3;
    }
    static rt::Cursor open = rt::sqlca.DeclareCursor(QStringLiteral("select n from t_left"));
    open.Open();
    rt::sql::testing::sameDatabase(second, rt::sqlca);
    if (second.Connect() != 0) {
        std::fprintf(stderr, "second: %s\n", qPrintable(second.SQLErrText));
        return 3;
    }
    std::puts("connected");
    std::fflush(stdout);
    if (qstrcmp(argv[2], "exit") == 0)
        std::exit(0);
    return 0;
}
