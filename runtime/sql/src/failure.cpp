/*
 * Turns database errors into a small set of failure kinds, and those into the sentence shown to
 * the user. classify reads an error number by the rules of PostgreSQL or SQLite, according to the
 * DBMS name; the text functions then choose the wording by kind and by whether input was being
 * saved, data read or something else written. The functions that take a Transaction describe the
 * error its fields hold at that moment, and the three that return a text also log it.
 */
#include "runtime/sql/failure.h"

#include "runtime/sql/transaction.h"
#include "runtime/write_errors.h"

#include <QtGlobal>

namespace rt::sql {

long sqlstateCode(const char* sqlstate)
{
    if (!sqlstate || !*sqlstate)
        return -1;
    // A state of digits alone is read in base 10, so 23505 stays 23505. With a letter in it the
    // whole state is read in base 36: 08P01 gives 8 * 46656 + 25 * 1296 + 1 = 405649. Leading
    // zeros vanish, so 08006 is 8006, and 00000 gives -1 just as a missing state does.
    long v = 0;
    bool digits = true;
    for (const char* p = sqlstate; *p; ++p)
        digits = digits && *p >= '0' && *p <= '9';
    for (const char* p = sqlstate; *p; ++p) {
        const char c = *p;
        const int d = c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'Z' ? c - 'A' + 10 : 0);
        v = v * (digits ? 10 : 36) + d;
    }
    return v ? v : -1;
}

namespace {

bool isServer(const QString& dbms) { return dbms.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0; }

// The SQLSTATE whose number is code, among those the clerk can meet.
struct State {
    const char* state;
    Failure failure;
};
// A state with a letter needs its own line even if its class has a range in serverFailure: 22P02
// becomes 3484946, far outside 22000 .. 22999.
constexpr State kStates[] = {
    {"23505", Failure::Duplicate},   // unique_violation
    {"23502", Failure::Input},       // not_null_violation
    {"23514", Failure::Input},       // check_violation
    {"23503", Failure::Input},       // foreign_key_violation
    {"22001", Failure::Input},       // string_data_right_truncation
    {"22003", Failure::Input},       // numeric_value_out_of_range
    {"22007", Failure::Input},       // invalid_datetime_format
    {"22008", Failure::Input},       // datetime_field_overflow
    {"22P02", Failure::Input},       // invalid_text_representation
    {"22012", Failure::Input},       // division_by_zero
    {"P0001", Failure::Input},       // a refusal raised by the schema
    {"55P03", Failure::Busy},        // lock_not_available (lock_timeout)
    {"40P01", Failure::Busy},        // deadlock_detected
    {"40001", Failure::Busy},        // serialization_failure
    {"57014", Failure::Busy},        // query_canceled (statement timeout)
    {"53100", Failure::Full},        // disk_full
    {"25006", Failure::ReadOnly},    // read_only_sql_transaction
    {"57P01", Failure::Unreachable}, // admin_shutdown
    {"57P02", Failure::Unreachable}, // crash_shutdown
    {"57P03", Failure::Unreachable}, // cannot_connect_now
    {"53300", Failure::Unreachable}, // too_many_connections
    {"28000", Failure::Unreachable}, // invalid_authorization_specification
    {"28P01", Failure::Unreachable}, // invalid_password
    {"3D000", Failure::Unreachable}, // invalid_catalog_name
};

Failure serverFailure(long code)
{
    // The states go through sqlstateCode here, so the table can keep them readable and still match
    // numbers built the same way.
    for (const State& s : kStates)
        if (sqlstateCode(s.state) == code)
            return s.failure;
    // Class 08, connection exceptions: 08000 .. 08006, 08P01.
    if ((code >= 8000 && code <= 8006) || code == sqlstateCode("08P01"))
        return Failure::Unreachable;
    // Class 22, data exceptions: a value the column does not take.
    if (code >= 22000 && code <= 22999)
        return Failure::Input;
    return Failure::Other;
}

Failure embeddedFailure(long code)
{
    // These codes all have 19 in their low byte (2067 = 8 * 256 + 19). They must be told apart
    // before the mask below, which would turn a duplicate key into mere wrong input.
    switch (code) {
    case 2067: // SQLITE_CONSTRAINT_UNIQUE
    case 1555: // SQLITE_CONSTRAINT_PRIMARYKEY
        return Failure::Duplicate;
    case 1299: // SQLITE_CONSTRAINT_NOTNULL
    case 275:  // SQLITE_CONSTRAINT_CHECK
    case 787:  // SQLITE_CONSTRAINT_FOREIGNKEY
    case 1811: // SQLITE_CONSTRAINT_TRIGGER
    case 3091: // SQLITE_CONSTRAINT_DATATYPE
        return Failure::Input;
    default: break;
    }
    // SQLite keeps the primary code in the low byte of an extended one: 517 = 2 * 256 + 5 counts
    // as busy.
    switch (code & 0xff) {
    case 19: // SQLITE_CONSTRAINT
    case 20: // SQLITE_MISMATCH
    case 18: // SQLITE_TOOBIG
    case 25: // SQLITE_RANGE
        return Failure::Input;
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        return Failure::Busy;
    case 13: // SQLITE_FULL
        return Failure::Full;
    case 8:  // SQLITE_READONLY
        return Failure::ReadOnly;
    case 14: // SQLITE_CANTOPEN
    case 10: // SQLITE_IOERR
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return Failure::Unreachable;
    default: break;
    }
    return Failure::Other;
}

// Where the database may not be written, in the clerk's words: the file
// or its disk read-only, the disk full.
QString storageCause(Failure f, const QString& dbms = QString(), const QString& file = QString())
{
    if (f == Failure::Full)
        return QStringLiteral("数据库所在的") + writeCauseText(WriteCause::DiskFull);
    // An empty dbms counts as the embedded database, so callers without a transaction get the
    // wording for a file.
    if (isServer(dbms))
        return QStringLiteral("数据库服务器上的数据库是只读的");
    if (fileWriteCause(file) == WriteCause::ReadOnlyDisk)
        return QStringLiteral("数据库所在的") + writeCauseText(WriteCause::ReadOnlyDisk);
    return QStringLiteral("数据库") + writeCauseText(WriteCause::ReadOnlyFile);
}

QString storageAdvice(Failure f)
{
    return f == Failure::Full ? QStringLiteral("请清理磁盘后再试，或与系统管理员联系。")
                              : QStringLiteral("请与系统管理员联系。");
}

QString storageText(Failure f, int kind, const QString& dbms = QString(), const QString& file = QString())
{
    const QString cause = storageCause(f, dbms, file);
    // Only kind 0 tells the user that the typed input is still there; kind 1 says nothing of
    // unfinished work, since a read leaves none.
    switch (kind) {
    case 0: // a save of typed input
        return cause + QStringLiteral("，数据没有保存。输入的内容仍保留，") + storageAdvice(f);
    case 1: // a read
        return cause + QStringLiteral("，") + storageAdvice(f);
    default: // another write
        return cause + QStringLiteral("，本次操作没有完成。") + storageAdvice(f);
    }
}

} // namespace

Failure classify(const QString& dbms, long dbCode, const QString& text)
{
    // Both must be absent: a 0 with a text is still a failure, as the transaction object reports
    // some errors without a number.
    if (dbCode == 0 && text.isEmpty())
        return Failure::None;
    // This constant and the next are compared before the number is read as a database code, which
    // could give them an unrelated kind.
    if (dbCode == kChangedCode)
        return Failure::Changed;
    if (dbCode == kLostCode)
        return Failure::Lost;
    // Without the DBMS the number tells: the server's SQLSTATE numbers start
    // at 8000 (class 08), where no result code of the embedded database lies.
    const bool server = dbms.isEmpty() ? ((dbCode >= 8000 && dbCode <= 8006) || dbCode > 9000) : isServer(dbms);
    // With no DBMS given, 8006 and 23505 are read as the server's numbers, 2067 and 5 as the
    // embedded database's.
    const Failure f = server ? serverFailure(dbCode) : embeddedFailure(dbCode);
    if (f != Failure::Other)
        return f;
    // Said by the transaction object itself, without a number of the database.
    if (text.startsWith(QLatin1String("cannot connect to the database server")) ||
        text == QLatin1String("transaction not connected"))
        return Failure::Unreachable;
    return Failure::Other;
}

QString failureText(Failure f, const QString& dbText)
{
    switch (f) {
    case Failure::None: return QString();
    case Failure::Input: {
        // What is wrong, in the clerk's words where the database says it.
        QString what;
        // The words looked for come from both databases and are matched with case: PostgreSQL says
        // "null value in column", SQLite "NOT NULL constraint failed". The first match wins; a
        // text with none of them, such as one in another language, gets the general sentence
        // alone.
        if (dbText.contains(QLatin1String("too long")) || dbText.contains(QLatin1String("TOOBIG")))
            what = QStringLiteral("输入的内容超过了允许的长度");
        else if (dbText.contains(QLatin1String("null value")) || dbText.contains(QLatin1String("NOT NULL")))
            what = QStringLiteral("必填的项目没有输入");
        else if (dbText.contains(QLatin1String("out of range")))
            what = QStringLiteral("输入的数值超出了允许的范围");
        else if (dbText.contains(QLatin1String("invalid input syntax")) || dbText.contains(QLatin1String("mismatch")))
            what = QStringLiteral("输入的值格式不正确");
        return what.isEmpty() ? QStringLiteral("请检查输入是否正确!") : QStringLiteral("请检查输入是否正确!\n") + what;
    }
    case Failure::Duplicate:
        return QStringLiteral("要保存的编号或数据已经存在（可能刚被其他用户保存），不能重复保存。");
    case Failure::Changed:
        return QStringLiteral("该记录已被其他用户修改或删除，请刷新后再保存。");
    case Failure::Busy:
        return QStringLiteral("其他用户正在存盘，数据库暂时忙，请稍后再保存。");
    case Failure::Unreachable:
        return QStringLiteral("无法连接数据库服务器，请检查网络或稍后再试。输入的内容仍保留，可以稍后再保存。");
    case Failure::Lost:
        return QStringLiteral("与数据库服务器的连接中断，本次存盘没有完成，数据没有保存。请再次保存。");
    case Failure::ReadOnly:
    case Failure::Full:
        return storageText(f, 0);
    case Failure::Other: break;
    }
    return QStringLiteral("数据库操作失败，请与系统管理员联系。");
}

QString readFailureText(Failure f, const QString& dbText)
{
    // Kinds not listed here keep the wording of failureText, with dbText passed on for the detail
    // of an input error.
    switch (f) {
    case Failure::Busy:
        return QStringLiteral("其他用户正在存盘，数据库暂时忙，请稍后再试。");
    case Failure::Unreachable:
        return QStringLiteral("无法连接数据库服务器，请检查网络或稍后再试。");
    case Failure::Lost:
        return QStringLiteral("与数据库服务器的连接中断，数据没有读出，请稍后再试。");
    case Failure::ReadOnly:
    case Failure::Full:
        return storageText(f, 1);
    default: break;
    }
    return failureText(f, dbText);
}

QString writeFailureText(Failure f)
{
    switch (f) {
    case Failure::None: return QString();
    case Failure::Changed:
        return QStringLiteral("该记录已被其他用户修改或删除，请刷新后再试。");
    case Failure::Busy:
    case Failure::Unreachable:
        return readFailureText(f);
    case Failure::Lost:
        return QStringLiteral("与数据库服务器的连接中断，本次操作没有完成，请稍后再试。");
    case Failure::ReadOnly:
    case Failure::Full:
        return storageText(f, 2);
    default: break;
    }
    // Nothing the clerk typed is at fault, nor can the clerk mend it.
    return failureText(Failure::Other);
}

QString storageCauseText(Failure f, const QString& dbms, const QString& file)
{
    return storageCause(f, dbms, file);
}

Failure lastFailure(const Transaction& t)
{
    return classify(t.DBMS, t.SQLDBCode, t.SQLErrText);
}

namespace {
void logged(const Transaction& t)
{
    if (!t.SQLErrText.isEmpty())
        qWarning("database error %ld: %s", t.SQLDBCode, qUtf8Printable(t.SQLErrText));
}

QString told(const Transaction& t, bool save)
{
    const Failure f = lastFailure(t);
    logged(t);
    // Without a database error a save still gets a sentence, so saveFailedText is for a save
    // already known to have failed; a read gives an empty text.
    if (f == Failure::None)
        return save ? QStringLiteral("请检查输入是否正确!") : QString();
    // Handled here because the DBMS and the file are known; failureText and readFailureText would
    // have to word these two kinds without them.
    if (f == Failure::ReadOnly || f == Failure::Full)
        return storageText(f, save ? 0 : 1, t.DBMS, t.Database);
    // In a read there is no typed value to correct, so an input error gets the general sentence
    // instead of a request to check the input.
    if (!save)
        return readFailureText(f == Failure::Input ? Failure::Other : f, t.SQLErrText);
    return failureText(f, t.SQLErrText);
}
} // namespace

QString saveFailedText(const Transaction& t) { return told(t, true); }
QString failedText(const Transaction& t) { return told(t, false); }

QString writeFailedText(const Transaction& t)
{
    const Failure f = lastFailure(t);
    logged(t);
    // 100 is embedded SQL's code for no row found: the statement ran but met no record, which is
    // told as one changed or deleted by another user. Any other result without an error gives an
    // empty text.
    if (f == Failure::None)
        return t.SQLCode == 100 ? writeFailureText(Failure::Changed) : QString();
    if (f == Failure::ReadOnly || f == Failure::Full)
        return storageText(f, 2, t.DBMS, t.Database);
    return writeFailureText(f);
}

QString deleteFailedText(const QString& why)
{
    // The reason goes on a second line; one of blanks only is dropped together with its line
    // break.
    const QString said = QStringLiteral("数据删除失败");
    const QString rest = why.trimmed();
    return rest.isEmpty() ? said : said + QLatin1Char('\n') + rest;
}

} // namespace rt::sql
