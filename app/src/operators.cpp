/*
 * Keeps the operators in t_bt_operator and writes the grant of every right to sys_t_oper_grant.
 * The checks and the saving functions share one convention: an empty string means success, any
 * other text is the reason to show. The three functions that make an operator differ just in what
 * they pass to insertOperator, which checks, inserts and commits. A successful save commits tr, so
 * changes a caller left open on it are committed as well.
 */
#include "operators.h"

#include "password.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "base/register/docno.h"

namespace app {

// Answers -1 when the count cannot be read. Callers must keep that apart from 0, which means that
// no operator exists yet.
long operatorCount(rt::Transaction& tr)
{
    long n = 0;
    if (tr.SelectInto(QStringLiteral("SELECT count(*) FROM t_bt_operator"), {}, {rt::Into(n)}) != 0)
        return -1;
    return n;
}

// For a database that may have no tables yet: a missing table counts as 0 operators, while a
// failed look-up is still -1.
long operatorCountBeforeTheTables(rt::Transaction& tr)
{
    bool tables = false;
    if (tr.TableExists(QStringLiteral("t_bt_operator"), &tables) != 0)
        return -1;
    return tables ? operatorCount(tr) : 0;
}

// The password is checked before the flag, so a disabled account is reported only to someone who
// gave its right password. `info` may be null and is filled only on Ok.
LoginResult checkLogin(rt::Transaction& tr, const QString& operId, const QString& password,
                       OperatorInfo* info)
{
    const QString id = operId.trimmed();
    if (id.isEmpty())
        return LoginResult::EmptyId;
    QString name, dept, flag, hash;
    const int rc = tr.SelectInto(
        QStringLiteral("SELECT vch_operator, Ch_deptno, Ch_flag, pw_hash FROM t_bt_operator "
                       "WHERE vch_operID = :id"),
        {id}, {rt::Into(name), rt::Into(dept), rt::Into(flag), rt::Into(hash)});
    // -1 is a failed statement and 100 means no row was found; they must stay apart, or a lost
    // connection would read as a wrong password.
    if (rc == -1)
        return LoginResult::DatabaseError;
    // A missing operator still costs a hash, so the two refusals take alike.
    if (rc == 100) {
        // The result is ignored, as the answer is Refused either way. The times match only while
        // the iteration count written here equals that of the stored hashes.
        verifyPassword(password, QStringLiteral("pbkdf2-sha256$120000$AAAAAAAAAAAAAAAAAAAAAA==$"
                                                "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="));
        return LoginResult::Refused;
    }
    if (!verifyPassword(password, hash))
        return LoginResult::Refused;
    // Only N disables, in either case and with blanks around it, so "n " does too. An empty flag
    // lets the operator in.
    if (flag.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
        return LoginResult::Disabled;
    if (info) {
        info->operId = id;
        info->name = name;
        info->deptNo = dept;
    }
    return LoginResult::Ok;
}

QString loginResultText(LoginResult r)
{
    // There is no default case, so a compiler can warn when a new LoginResult has no text. The
    // return after the switch serves values outside the enum.
    switch (r) {
    case LoginResult::Ok:
        return {};
    case LoginResult::EmptyId:
        return QStringLiteral("请输入操作员编号!");
    case LoginResult::Refused:
        return QStringLiteral("操作员编号或密码错误，请重新输入!");
    case LoginResult::Disabled:
        return QStringLiteral("该操作员已停用，不能登录!");
    case LoginResult::DatabaseError:
        return QStringLiteral("无法读取操作员资料，请检查数据库连接!");
    }
    return {};
}

namespace {
// Every adds one grant row with '*' for the function; None adds no row, and the operator's rights
// have to be granted afterwards.
enum class Rights { Every, None };
QString insertOperator(rt::Transaction& tr, const QString& operId, const QString& name, const QString& password,
                       bool firstOnly, Rights rights, bool* othersExist);
}

// Reports the first rule broken and reads no database, so whether the number is already taken is
// left to insertOperator. The operators' command calls it with a filler password before asking for
// the real one.
QString checkNewOperator(const QString& operId, const QString& name, const QString& password)
{
    const QString id = operId.trimmed();
    if (const QString refused = checkOperatorNumber(id); !refused.isEmpty())
        return refused;
    // The goods documents carry the operator's number in their own numbers.
    if (id.size() > base::docNoOperatorRoom())
        return QStringLiteral("操作员编号不能超过%1位!\n单据编号由前缀、日期、操作员编号和流水号组成，最长%2位，"
                              "更长的操作员编号无法生成单据编号。")
            .arg(base::docNoOperatorRoom())
            .arg(base::kDocNoWidth);
    if (name.trimmed().isEmpty())
        return QStringLiteral("请输入操作员姓名!");
    if (name.trimmed().size() > operatorNameWidth)
        return QStringLiteral("操作员姓名不能超过%1个字!").arg(operatorNameWidth);
    return checkNewPassword(password);
}

// Blanks at the ends are tolerated, blanks inside are not: " 002 " passes, "0 2" is refused. The
// trimmed number is not handed back, so whoever stores it must trim it again.
QString checkOperatorNumber(const QString& operId)
{
    const QString id = operId.trimmed();
    if (id.isEmpty())
        return QStringLiteral("请输入操作员编号!");
    for (const QChar c : id)
        if (c.isSpace())
            return QStringLiteral("操作员编号中不能有空格!\n操作员编号写进每一张单据的编号里。");
    return {};
}

// The password is not trimmed: blanks count towards the length and are part of it.
QString checkNewPassword(const QString& password)
{
    if (password.size() < minimumPasswordLength)
        return QStringLiteral("密码至少需要%1位!").arg(minimumPasswordLength);
    return {};
}

QString createOperator(rt::Transaction& tr, const QString& operId, const QString& name,
                       const QString& password)
{
    return insertOperator(tr, operId, name, password, false, Rights::Every, nullptr);
}

QString addOperator(rt::Transaction& tr, const QString& operId, const QString& name, const QString& password)
{
    return insertOperator(tr, operId, name, password, false, Rights::None, nullptr);
}

QString createFirstOperator(rt::Transaction& tr, const QString& operId, const QString& name,
                            const QString& password, bool* othersExist)
{
    return insertOperator(tr, operId, name, password, true, Rights::Every, othersExist);
}

namespace {
QString insertOperator(rt::Transaction& tr, const QString& operId, const QString& name, const QString& password,
                       bool firstOnly, Rights rights, bool* othersExist)
{
    // Cleared before the checks, so that a refusal for another reason is not taken for the case of
    // an existing operator.
    if (othersExist)
        *othersExist = false;
    if (const QString refused = checkNewOperator(operId, name, password); !refused.isEmpty())
        return refused;
    const QString id = operId.trimmed();

    // The cause in Chinese; the database's own text goes to the log.
    auto fail = [&tr](const QString& what) {
        // Fetched before the rollback, while tr still describes the statement that failed.
        const QString why = rt::sql::saveFailedText(tr);
        tr.Rollback();
        return what + QLatin1Char('\n') + why;
    };
    // The first operator only while there is none: the check and the insert
    // are one statement under the save's write lock, so of two workstations
    // that both saw an empty list one makes it and the other is told.
    const QString insert = firstOnly
        ? QStringLiteral("INSERT INTO t_bt_operator (vch_operID, vch_operator, Ch_flag, ch_type, pw_hash) "
                         "SELECT :id, :name, 'Y', 'Y', :hash WHERE NOT EXISTS (SELECT 1 FROM t_bt_operator)")
        : QStringLiteral("INSERT INTO t_bt_operator (vch_operID, vch_operator, Ch_flag, ch_type, pw_hash) "
                         "VALUES (:id, :name, 'Y', 'Y', :hash)");
    if (!firstOnly) {
        long long same = 0;
        if (tr.SelectInto(QStringLiteral("SELECT count(*) FROM t_bt_operator WHERE vch_operID = :id"), {id},
                          {rt::Into(same)}) != 0)
            return fail(QStringLiteral("操作员存盘失败!"));
        if (same > 0)
            return QStringLiteral("操作员编号%1已经存在!").arg(id);
    }
    if (tr.Execute(insert, {id, name.trimmed(), hashPassword(password)}) != 0)
        return fail(QStringLiteral("操作员存盘失败!"));
    // With an operator already present the INSERT ... SELECT succeeds but adds no row, so the row
    // count is the only sign. Read it before another statement runs on tr.
    if (firstOnly && tr.SQLNRows == 0) {
        tr.Rollback();
        if (othersExist)
            *othersExist = true;
        return firstOperatorExistsText();
    }
    // Part of the same transaction as the operator: if the grant fails, the rollback removes the
    // operator too, and no first operator without rights remains.
    if (rights == Rights::Every &&
        tr.Execute(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:id, '*', '1')"),
                   {id}) != 0)
        return fail(QStringLiteral("操作员权限存盘失败!"));
    if (tr.Commit() != 0)
        return fail(QStringLiteral("操作员存盘失败!"));
    return {};
}
} // namespace

// Replaces the hash alone; the flag and the grants stay, so a disabled operator remains disabled.
QString setPassword(rt::Transaction& tr, const QString& operId, const QString& password)
{
    if (const QString refused = checkNewPassword(password); !refused.isEmpty())
        return refused;
    if (tr.Execute(QStringLiteral("UPDATE t_bt_operator SET pw_hash = :h WHERE vch_operID = :id"),
                   {hashPassword(password), operId.trimmed()}) != 0) {
        const QString why = rt::sql::saveFailedText(tr);
        tr.Rollback();
        return QStringLiteral("密码存盘失败!\n") + why;
    }
    // An UPDATE that matches nothing is no error. For an unknown number such as "009" the count is
    // 0, and this turns it into a refusal.
    if (tr.SQLNRows != 1) {
        tr.Rollback();
        return QStringLiteral("没有编号为%1的操作员!").arg(operId.trimmed());
    }
    if (tr.Commit() != 0) {
        const QString why = rt::sql::saveFailedText(tr);
        tr.Rollback();
        return QStringLiteral("密码存盘失败!\n") + why;
    }
    return {};
}

QString firstOperatorExistsText()
{
    return QStringLiteral("其他工作站已经建立了操作员，不能再建立第一个操作员。请用已有的操作员登录。");
}

} // namespace app
