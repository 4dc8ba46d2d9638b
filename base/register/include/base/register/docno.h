#pragma once
// Document numbers of every register (each entry form's wf_get_code).
//
// Time-stamped numbers: a prefix of two or three letters, the date part
// ("yymmddhhmmss" or "yymmdd"), and a random part from 1 to 9999 written
// with at least two digits ("00": 7 gives "07", 123 gives "123") or with
// four ("0000": 7 gives "0007"). A candidate is looked up in the register's
// number column and drawn again, with the same date part, until it is free;
// every number column carries a unique index.
//
//   QString why;
//   const QString code = base::f_get_docno(*base::docNoRule("w_car_gas_register_add"),
//                                              dw.GetItemDateTime(1, "yw_date"), &why);
//   if (code.isEmpty()) { messagebox("提示", why); return; }
//
// Sequence numbers: the largest stored value + 1, zero-padded, taken inside
// the saving transaction (f_get_seqno).
//
// Taking the number at the save. A number shown since the form opened may
// be saved meanwhile by another workstation; the clerk must never see a
// refusal for a number the program chose. So every save of a record that is
// not stored yet takes its number inside its own transaction, after its
// checks and right before its writes:
//
//   QString why;
//   const QString shown = dw_master->GetItemString(row, "yw_code");
//   const QString code = base::f_take_docno(*rule, shown, dw_master->GetItemDateTime(row, "yw_date"), &why);
//   if (code.isEmpty()) { rt::sqlca.Rollback(); messagebox("存盘失败...", why); return -1; }
//   base::docNoRenumber(*dw_master, "yw_code", shown, code);  // header, and
//   base::docNoRenumber(*dw_1, "yw_code", shown, code);       // every grid carrying it
//   if (dw_master->Update(true, false) != 1 || ... || rt::sqlca.Commit() != 0) { rollback, message }
//
// f_take_docno (f_take_seqno for sequence numbers) opens the transaction
// with the database's write lock (or joins the one the save already holds),
// then looks the shown number up: free, it is answered unchanged; taken, a
// new one is drawn by the same rule and answered. The lock holds until the
// caller commits or rolls back, so the number answered is still free at the
// caller's insert. A record already stored keeps its number: do not call it
// for one (a re-save looks its own number up and would renumber itself).
// Everything the save reads to decide (stored states, audit marks, stock)
// is read after this call, under the same lock.
//
// Table and column names come from the rules below, never from a user: the
// functions refuse any other pair and never splice outside text into SQL.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

namespace rt {
class Transaction;
namespace dw {
class DataWindow;
}
}

namespace base {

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
    int randomHighest = 9999;                        // the draw is 1 .. randomHighest
    bool operatorInfix = false;                      // gs_operid between date and draw
    // Further tables (each one a rule's own table, with the same column)
    // that share the prefix: a number is free only when it is free in all.
    QStringList sharedWith{};
};

struct SeqNoRule {
    QStringList forms;
    QString table;
    QString column;
    int digits = 0;                                  // N: "0001" for 4
    // The largest is the numeric largest of the stored codes of exactly N
    // digits (other codes typed by clerks are left out), and the next one
    // may grow beyond N digits.
    bool digitCodesOnly = false;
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
    int randomHighest = 9999;
    QStringList alsoIn{}; // further number tables the candidate must be free in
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
// by rules that take the server time). A rule with operatorInfix puts
// gs_operid between the date part and the draw.
QString f_get_docno(const DocNoRule& rule, const QDateTime& adt_yw_date = QDateTime(), QString* as_why = nullptr,
                    const DocNoSources& sources = {});

// The number columns of the registers whose numbers carry the operator's
// number (the goods documents' yw_code) hold this many characters.
inline constexpr int kDocNoWidth = 20;
// The longest operator number that every rule with operatorInfix leaves
// room for in a number of kDocNoWidth characters ("JPC" + yymmdd + the
// operator + four digits: 7). An operator with a longer number could not
// save such a document.
int docNoOperatorRoom();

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

// The number a form shows when it opens: f_get_seqno's without the write
// lock (nothing is held while the clerk types). The save takes it for good
// with f_take_seqno.
QString f_propose_seqno(const SeqNoRule& rule, QString* as_why = nullptr, rt::Transaction* tr = nullptr);

// Opens the saving transaction on `tr` (default rt::sqlca) with the
// database's write lock, or joins the one open. false with the reason in
// *as_why when the lock cannot be had (another workstation holds it past the
// busy timeout). With AutoCommit on it does nothing and answers true.
bool f_lock_for_save(QString* as_why = nullptr, rt::Transaction* tr = nullptr);

// The number a new record is saved under (see "Taking the number at the
// save" above): as_shown when it is free inside the save's write lock,
// otherwise a new number by the same rule (an empty as_shown draws one).
// "" when refused, with the reason in *as_why; the transaction is left
// open for the caller to roll back.
QString f_take_docno(const DocNoRule& rule, const QString& as_shown, const QDateTime& adt_yw_date = QDateTime(),
                     QString* as_why = nullptr, const DocNoSources& sources = {});
QString f_take_seqno(const SeqNoRule& rule, const QString& as_shown, QString* as_why = nullptr,
                     rt::Transaction* tr = nullptr);

// The document date a new record is stored under: its own (adt_shown), or,
// when the form could not give it one (the server time could not be read
// when it started), the server time of the save. Invalid when neither is
// there, with the reason in *as_why: a record is never stored without it.
QDateTime f_take_docdate(const QDateTime& adt_shown, QString* as_why = nullptr, const DocNoSources& sources = {});

// The whole step for a form's save: when `row` of `master` is not stored
// yet, takes its number in `column` by the form's rule (a DocNoRule, else a
// SeqNoRule, named by `form`) under the save's write lock and writes it into
// the header and every line grid in `lines` that carries the shown number.
// A number another workstation stored meanwhile is passed over silently.
// A record is never stored without its number and its document date: a
// record that its form started while the server did not answer has taken
// every default its start would have given it before this, at the first
// step of the save (f_complete_start, record_start.h), and is refused here
// otherwise; an empty number is drawn here, and an empty yw_date becomes
// the server time of the save; without it the save is refused. `column` "" takes the date alone.
// true when the save may go on; false with the reason in *as_why (the
// transaction left open for the caller to roll back).
//
// With `undo`, what was written is also noted there: unless the save keeps
// it (undo->keep() after the commit), the form shows its former number
// again when `undo` goes, so a failed save leaves the form as it was.
class NumberTaken;
bool f_take_number(rt::dw::DataWindow& master, long row, const QString& column, const QString& form,
                   std::initializer_list<rt::dw::DataWindow*> lines = {}, QString* as_why = nullptr,
                   NumberTaken* undo = nullptr);

class NumberTaken {
public:
    NumberTaken() = default;
    NumberTaken(const NumberTaken&) = delete;
    NumberTaken& operator=(const NumberTaken&) = delete;
    ~NumberTaken();
    // The save stored the number: the form keeps it.
    void keep() { m_kept = true; }

private:
    friend bool f_take_number(rt::dw::DataWindow&, long, const QString&, const QString&,
                              std::initializer_list<rt::dw::DataWindow*>, QString*, NumberTaken*);
    std::vector<rt::dw::DataWindow*> m_grids;   // the header first, then the lines
    QString m_column, m_shown, m_taken;
    rt::dw::DataWindow* m_dated = nullptr;      // the header whose yw_date the save gave
    long m_datedRow = 0;
    bool m_kept = false;
};

// Writes `to` into `column` of every row of dw's primary buffer that holds
// `from` (a header and its lines after f_take_docno changed the number);
// answers the rows changed.
long docNoRenumber(rt::dw::DataWindow& dw, const QString& column, const QString& from, const QString& to);

} // namespace base
