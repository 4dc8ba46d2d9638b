#pragma once
// Document numbers of every register (each entry form's wf_get_code).
//
// Time-stamped numbers: a prefix of two or three letters, the date part
// ("yymmddhhmmss" or "yymmdd"), and a random part from 1 to 9999 written
// with at least two digits ("00": 7 gives "07", 123 gives "123") or with
// four ("0000": 7 gives "0007"). A candidate is looked up in the register's
// number column and drawn again, with the same date part, until it is free;
// every number column carries a unique index, so a number that another
// workstation saves in the meantime is refused by the database at the save.
//
//   QString why;
//   const QString code = vehicles::f_get_docno(*vehicles::docNoRule("w_car_gas_register_add"),
//                                              dw.GetItemDateTime(1, "yw_date"), &why);
//   if (code.isEmpty()) { messagebox("提示", why); return; }
//
// Sequence numbers: the largest stored value + 1, zero-padded, taken inside
// the saving transaction (f_get_seqno).
//
// Table and column names come from the rules below, never from a user: the
// functions refuse any other pair and never splice outside text into SQL.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace rt {
class Transaction;
}

namespace vehicles {

enum class DocDatePart { DateTime, Date };   // "yymmddhhmmss", "yymmdd"

// Where the date part comes from.
enum class DocDateSource {
    ServerTime,      // always the server time
    RecordDate,      // the record's yw_date; the server time when it is empty
    RecordDateOnly,  // the record's yw_date alone; refused when it is empty
};

// How one register numbers its records.
struct DocNoRule {
    QStringList forms;                               // entry forms using it
    QString prefix;                                  // "CL"
    DocDateSource source = DocDateSource::ServerTime;
    DocDatePart datePart = DocDatePart::DateTime;
    int randomDigits = 2;                            // 2: "00", 4: "0000"
    QString table;                                   // the look-up
    QString column;
};

struct SeqNoRule {
    QStringList forms;
    QString table;
    QString column;
    int digits = 0;                                  // N: "0001" for 4
};

const std::vector<DocNoRule>& docNoRules();
const std::vector<SeqNoRule>& seqNoRules();
// The rule of an entry form (letter case aside); nullptr when it has none.
const DocNoRule* docNoRule(const QString& form);
const SeqNoRule* seqNoRule(const QString& form);
// Whether table.column is a number column of one of the rules (letter case
// aside).
bool isNumberColumn(const QString& table, const QString& column);

// The parts of a number a caller may put in place of the defaults (tests):
// the random source answers a whole number in [lowest, highest] (default
// QRandomGenerator::global()), the server time a null QDateTime when the
// server does not answer (default gfunc's f_get_sysdatetime), and the
// look-up runs on `transaction` (default rt::sqlca).
struct DocNoSources {
    std::function<int(int lowest, int highest)> random;
    std::function<QDateTime()> serverTime;
    rt::Transaction* transaction = nullptr;
};

struct DocNoFormat {
    DocDatePart datePart = DocDatePart::DateTime;
    int randomDigits = 2;
    QString infix;   // text between the date part and the random part ("" for most registers)
};

// How many candidates are drawn before a number is refused.
inline constexpr int kMaxDocNoDraws = 200;

// A time-stamped number: as_prefix + the date part of adt_date (the server
// time when adt_date is null) + format.infix + a random part, free in
// as_table.as_column. "" when refused, with the reason (a message for the
// clerk) in *as_why: the server time cannot be read, the pair is not a
// number column, the look-up fails, or no free number was drawn. Writes
// nothing; the form stores the number when it saves the record.
QString f_get_docno(const QString& as_prefix, const QString& as_table, const QString& as_column,
                    const QDateTime& adt_date = QDateTime(), const DocNoFormat& format = {},
                    QString* as_why = nullptr, const DocNoSources& sources = {});
// By a register's rule; adt_yw_date is the record's document time (not read
// by rules that take the server time).
QString f_get_docno(const DocNoRule& rule, const QDateTime& adt_yw_date = QDateTime(), QString* as_why = nullptr,
                    const DocNoSources& sources = {});
// The registration number of the vehicle forms: "CL" + the server time as
// "yymmddhhmmss" + the random part, free in table_车辆登记表.登记编号.
QString f_get_vehicle_docno(QString* as_why = nullptr, const DocNoSources& sources = {});

// The random part: value with at least `digits` digits, zero-padded.
QString docNoRandomPart(int value, int digits);
// The date part of a moment.
QString docNoDatePart(const QDateTime& when, DocDatePart part);

// The next sequence number of as_table.as_column: the largest stored value
// (N zeros when the table is empty), its rightmost ai_digits characters read
// as a whole number (0 when they are not one) + 1, written with ai_digits
// digits; a value already stored is passed over. It joins the caller's
// transaction on `tr` (default rt::sqlca), opening it when none is open and
// taking the database's write lock, so no other workstation can take the
// same number before the caller commits or rolls back: call it after the
// form's checks, right before its Update. With AutoCommit on there is no
// transaction to join and the unique index alone guards the number.
// "" when refused, with the reason in *as_why.
QString f_get_seqno(const QString& as_table, const QString& as_column, int ai_digits, QString* as_why = nullptr,
                    rt::Transaction* tr = nullptr);
QString f_get_seqno(const SeqNoRule& rule, QString* as_why = nullptr, rt::Transaction* tr = nullptr);

} // namespace vehicles
