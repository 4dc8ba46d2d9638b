#pragma once
// What a failed statement means to the clerk, on every database.
//
// The database's own text (English on the server, from libpq or SQLite) is
// for the log; the clerk reads the cause in Chinese:
//
//   if (dw_master->Update() != 1) {
//       rt::sqlca.Rollback();
//       messagebox("存盘失败...", rt::sql::saveFailedText(rt::sqlca));
//   }
//
// A delete says why after its own words:
//
//   const QString why = rt::sql::writeFailedText(rt::sqlca);
//   rt::sqlca.Rollback();
//   messagebox("错误", rt::sql::deleteFailedText(why));
//
// saveFailedText() says "请检查输入是否正确!" only when the input is at fault
// (a value too long, of the wrong form, missing where required); a value
// already stored, a record changed or deleted by another workstation, a busy
// or unreachable server are said as such.
#include <QString>

namespace rt {
class Transaction;
}

namespace rt::sql {

enum class Failure {
    None,
    Input,        // the value does not fit the column: too long, wrong form, required
    Duplicate,    // a value that must be unique is already stored
    Changed,      // the record was changed or deleted by another workstation since it was read
    Busy,         // another workstation holds the lock longer than the save waits
    Unreachable,  // the server (or the file) cannot be reached
    Lost,         // the connection broke in the middle of a save: nothing of it was stored
    ReadOnly,     // the database (its file, or the disk it is on) may not be written
    Full,         // the disk the database is on is full
    Other,        // anything else (a fault of the program or the database)
};

// The database error number SQLDBCode carries for a record that another
// workstation changed or deleted since it was read (an UPDATE or DELETE by
// what was read touched no row).
constexpr long kChangedCode = -3;
// ... for a save whose transaction was lost with the connection.
constexpr long kLostCode = -4;

// Classifies an error of the named DBMS by its number (SQLite's extended
// result code; the server's SQLSTATE as pgErrorCode() numbers it); an empty
// DBMS tells them apart by the number.
Failure classify(const QString& dbms, long dbCode, const QString& text = QString());

// The clerk's words for a failure (Chinese, one sentence or two).
QString failureText(Failure f, const QString& dbText = QString());
// The same for a read or another action that writes nothing: no typed work
// is at stake, so it never speaks of saving.
QString readFailureText(Failure f, const QString& dbText = QString());

// The same for an action that writes but saves no typed input (a delete,
// an audit, a mark): what was asked was not done, and is asked again.
QString writeFailureText(Failure f);

// Why the database may not be written, as the texts above say it (ReadOnly
// or Full): "数据库文件是只读的", "数据库所在的磁盘空间已满"...; file is the
// embedded database's file.
QString storageCauseText(Failure f, const QString& dbms, const QString& file);

// The transaction's last failure, classified.
Failure lastFailure(const Transaction& t);

// The text of a save that failed: the cause in Chinese; for faults of the
// input "请检查输入是否正确!" with what is wrong. The database's own text
// goes to the log (stderr).
QString saveFailedText(const Transaction& t);
// The same for a read or any other action that writes nothing.
QString failedText(const Transaction& t);
// The same for a delete or another write that is not a save of typed input
// ("数据删除失败" and then why). A statement that found nothing (SQLCode
// 100) is said as a record another workstation changed or deleted.
QString writeFailedText(const Transaction& t);
// A delete's refusal as every list and form says it: "数据删除失败", and
// why on a line of its own when there is a why.
QString deleteFailedText(const QString& why);

// The SQLSTATE's number as the server backend gives it ("23505" -> 23505).
long sqlstateCode(const char* sqlstate);

} // namespace rt::sql
