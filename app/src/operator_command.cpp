#include "operator_command.h"

#include "m_main.h"
#include "operators.h"
#include "session.h"
#include "start_errors.h"
#include "startup.h"

#include "base/global_functions.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace app {

namespace {

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// One line of standard input; on a terminal after the prompt and without
// echo. False at the end of the input.
bool readSecret(const QString& prompt, QString& secret)
{
    const bool terminal = isatty(STDIN_FILENO) == 1;
    termios saved{};
    if (terminal) {
        err() << prompt << Qt::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    const bool got = bool(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        err() << '\n' << Qt::flush;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    secret = QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
    std::fill(line.begin(), line.end(), '\0');
    return got;
}

// The new password, typed twice alike; "" with the reason in why.
QString askPassword(const QString& operId, QString& why)
{
    QString first, again;
    if (!readSecret(QStringLiteral("操作员%1的新密码: ").arg(operId), first) ||
        !readSecret(QStringLiteral("再次输入新密码: "), again)) {
        why = QStringLiteral("没有输入密码，什么也没有改。");
        return {};
    }
    if (first != again) {
        why = QStringLiteral("两次输入的密码不一致，什么也没有改。");
        return {};
    }
    if (const QString refused = checkNewPassword(first); !refused.isEmpty()) {
        why = refused;
        return {};
    }
    return first;
}

// The command's log: what the database and Qt say (in their own words)
// goes to kivu.log beside the settings file; the administrator reads the
// Chinese on the terminal.
QString& logPath()
{
    static QString path;
    return path;
}

// How many messages the log has taken.
int& loggedCount()
{
    static int n = 0;
    return n;
}

bool writeLog(const QString& text)
{
    QFile f(logPath());
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return false;
    return f.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                    QStringLiteral(" kivu[%1] ").arg(QCoreApplication::applicationPid()) + text + QLatin1Char('\n'))
                       .toUtf8()) > 0;
}

void toLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (writeLog(text))
        ++loggedCount();
}

// Why the command changed nothing, on the error output. The log is named
// only when it holds the cause in the words of the database or of the
// settings, written since `mark` (not only what Qt said of itself before
// the command began); the refusal goes there too, after its cause.
void sayRefused(const QString& why, int mark)
{
    err() << why << '\n';
    if (loggedCount() > mark && writeLog(why))
        err() << QStringLiteral("详细情况已写入日志 %1。").arg(QDir::toNativeSeparators(logPath())) << '\n';
    err() << Qt::flush;
}

bool operatorExists(const QString& operId, QString& why)
{
    long long n = 0;
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM t_bt_operator WHERE vch_operID = :id"), {operId},
                             {rt::Into(n)}) != 0) {
        why = rt::sql::failedText(rt::sqlca);
        return false;
    }
    if (n == 0)
        why = QStringLiteral("没有编号为%1的操作员!").arg(operId);
    return n > 0;
}

// The function a --grant or --revoke names: a function of the menu, or
// every right ("all", "*"). "" when the menu has no such function.
QString functionOf(const QString& named, const QList<MenuFunction>& functions, QString* item)
{
    const QString name = named.trimmed();
    if (name.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0 || name == QLatin1String(base::kGrantAllFunctions)) {
        *item = QStringLiteral("全部权限");
        return QString::fromLatin1(base::kGrantAllFunctions);
    }
    for (const MenuFunction& f : functions)
        if (f.function.compare(name, Qt::CaseInsensitive) == 0) {
            *item = f.item;
            return f.function;
        }
    return {};
}

// Grants or takes back the functions, all or nothing.
bool changeRights(const QString& operId, const QStringList& named, bool grant, QString& why)
{
    const QList<MenuFunction> functions = menuFunctions();
    const QString all = QString::fromLatin1(base::kGrantAllFunctions);
    QStringList done, same;
    auto failed = [&why]() {
        why = rt::sql::saveFailedText(rt::sqlca);
        rt::sqlca.Rollback();
        return false;
    };
    for (const QString& name : named) {
        QString item;
        const QString function = functionOf(name, functions, &item);
        if (function.isEmpty()) {
            rt::sqlca.Rollback();
            why = QStringLiteral("没有名为“%1”的功能（kivu --functions 列出全部功能）。").arg(name.trimmed());
            return false;
        }
        // What the operator holds of it now: every right taken back
        // removes every row; a single function is held through its own
        // row or every right's.
        long long held = 0;
        const QString holds =
            !grant && function == all
                ? QStringLiteral("SELECT count(*) FROM sys_t_oper_grant WHERE oper_id = :o")
                : function == all
                      ? QStringLiteral("SELECT count(*) FROM sys_t_oper_grant WHERE oper_id = :o AND func_id = :a "
                                       "AND grant0 = '1'")
                      : QStringLiteral("SELECT count(*) FROM sys_t_oper_grant WHERE oper_id = :o AND "
                                       "func_id IN (:f, :a) AND grant0 = '1'");
        const rt::Values args = !grant && function == all ? rt::Values{operId}
                                : function == all          ? rt::Values{operId, all}
                                                           : rt::Values{operId, function, all};
        if (rt::sqlca.SelectInto(holds, args, {rt::Into(held)}) != 0)
            return failed();
        const QString shown = function == all ? item : QStringLiteral("%1（%2）").arg(item, function);
        if ((grant && held > 0) || (!grant && held == 0)) {
            same << shown;
            continue;
        }
        if (grant) {
            if (rt::sqlca.Execute(QStringLiteral("DELETE FROM sys_t_oper_grant WHERE oper_id = :o AND func_id = :f"),
                                  {operId, function}) != 0 ||
                rt::sqlca.Execute(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) "
                                                 "VALUES (:o, :f, '1')"),
                                  {operId, function}) != 0)
                return failed();
        } else if (function == all) {
            // Every right taken back: no row of the operator is left.
            if (rt::sqlca.Execute(QStringLiteral("DELETE FROM sys_t_oper_grant WHERE oper_id = :o"), {operId}) != 0)
                return failed();
        } else {
            long long every = 0;
            if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM sys_t_oper_grant WHERE oper_id = :o AND "
                                                    "func_id = :a AND grant0 = '1'"),
                                     {operId, all}, {rt::Into(every)}) != 0)
                return failed();
            if (every > 0) {
                rt::sqlca.Rollback();
                why = QStringLiteral("操作员%1拥有全部权限，不能只收回“%2”：请先收回全部权限（--revoke all），"
                                     "再授予需要的功能。")
                          .arg(operId, item);
                return false;
            }
            if (rt::sqlca.Execute(QStringLiteral("DELETE FROM sys_t_oper_grant WHERE oper_id = :o AND func_id = :f"),
                                  {operId, function}) != 0)
                return failed();
        }
        done << shown;
    }
    if (rt::sqlca.Commit() != 0)
        return failed();
    if (!done.isEmpty())
        out() << (grant ? QStringLiteral("已授予操作员%1：") : QStringLiteral("已收回操作员%1的："))
                     .arg(operId)
              << done.join(QStringLiteral("、")) << '\n';
    if (!same.isEmpty())
        out() << (grant ? QStringLiteral("操作员%1本来就有这些权限，没有改动：")
                        : QStringLiteral("操作员%1本来就没有这些权限，没有改动："))
                     .arg(operId)
              << same.join(QStringLiteral("、")) << '\n';
    return true;
}

int listFunctions()
{
    for (const MenuFunction& f : menuFunctions())
        out() << f.function << '\t' << f.item << '\n';
    out() << "all\t" << QStringLiteral("全部权限") << '\n';
    return 0;
}

} // namespace

void logOperatorCommand(const Options& options)
{
    if (!logPath().isEmpty())
        return;
    // The program's data folder (organisation and program both "kivu").
    const QString folder = options.iniFile.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                     QStringLiteral("/kivu/kivu")
                               : QFileInfo(options.iniFile).absolutePath();
    logPath() = QDir(folder).filePath(QStringLiteral("kivu.log"));
    qInstallMessageHandler(toLog);
}

int runOperatorCommand(const Options& options)
{
    if (options.listFunctions && options.operatorId.isEmpty())
        return listFunctions();
    // A settings file mistyped would open (and make) another database.
    if (const QString missing = missingSettingsFile(options); !missing.isEmpty()) {
        err() << QStringLiteral("设置文件 %1 不存在，什么也没有改。").arg(missing) << '\n' << Qt::flush;
        return exitNotStarted;
    }
    logOperatorCommand(options);
    const int mark = loggedCount();
    Session session(options);
    session.requireExistingDatabase();
    if (!session.start()) {
        sayRefused(session.error(), mark);
        return exitNotStarted;
    }
    const QString id = options.operatorId.trimmed();
    QString why;
    bool ok = true;
    if (!options.addName.isEmpty()) {
        // The number's checks first, so that nobody types a password for
        // an operator that cannot be made.
        why = checkNewOperator(id, options.addName, QString(minimumPasswordLength, QLatin1Char('x')));
        QString unused;
        if (why.isEmpty() && operatorExists(id, unused))
            why = QStringLiteral("操作员编号%1已经存在!").arg(id);
        QString password;
        if (why.isEmpty())
            password = askPassword(id, why);
        if (why.isEmpty())
            why = addOperator(rt::sqlca, id, options.addName, password);
        ok = why.isEmpty();
        if (ok)
            out() << QStringLiteral("已建立操作员%1（%2）。").arg(id, options.addName.trimmed()) << '\n';
    } else if (options.newPassword || !options.grants.isEmpty() || !options.revokes.isEmpty()) {
        why = checkOperatorNumber(id);
        ok = why.isEmpty() && operatorExists(id, why);
    }
    if (ok && options.newPassword && options.addName.isEmpty()) {
        const QString password = askPassword(id, why);
        if (why.isEmpty())
            why = setPassword(rt::sqlca, id, password);
        ok = why.isEmpty();
        if (ok)
            out() << QStringLiteral("已设定操作员%1的新密码。").arg(id) << '\n';
    }
    // Taken back first: "--revoke all --grant X" leaves X alone.
    if (ok && !options.revokes.isEmpty())
        ok = changeRights(id, options.revokes, false, why);
    if (ok && !options.grants.isEmpty())
        ok = changeRights(id, options.grants, true, why);
    if (ok && options.listFunctions)
        listFunctions();
    out() << Qt::flush;
    if (!ok)
        sayRefused(why, mark);
    session.stop();
    return ok ? 0 : exitNotStarted;
}

} // namespace app
