/*
 * Makes the numbers under which documents and register entries are stored and puts them into the
 * record being saved. Two rule tables tie forms to a table and column: one kind of number is a
 * prefix, a date, sometimes the operator's number and a random draw; the other counts upward with
 * leading zeros. f_take_number fills a missing document date, finds the form's rule, keeps the
 * shown number if it is still free or makes another, and writes it to the master and its lines.
 * Functions that return a number answer a refusal with an empty string and the reason in as_why.
 */
#include "base/register/docno.h"
#include "base/register/record_start.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"

#include <QRandomGenerator>

#include <algorithm>

namespace base {

namespace {

const DocDateSource Server = DocDateSource::ServerTime;
const DocDateSource Record = DocDateSource::RecordDate;
const DocDateSource RecordOnly = DocDateSource::RecordDateOnly;
const DocDatePart Long = DocDatePart::DateTime;
const DocDatePart Short = DocDatePart::Date;

void say(QString* why, const QString& text)
{
    if (why)
        *why = text;
}

// Identifiers come from the rules; quoting them keeps names with capitals or
// Chinese characters exactly as written.
QString quoted(const QString& identifier)
{
    // Doubling an inner quote keeps it part of the name: a"b becomes "a""b".
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Null selects the global rt::sqlca. The lock, the look-up and the later insert protect one
// another only when they run on the same transaction.
rt::Transaction& transactionOf(rt::Transaction* tr)
{
    return tr ? *tr : rt::sqlca;
}

QDateTime serverTime(const DocNoSources& sources)
{
    if (sources.serverTime)
        return sources.serverTime();
    if (!gfunc)
        return QDateTime();
    return gfunc->f_get_sysdatetime();
}

int drawRandom(const DocNoSources& sources, int highest)
{
    if (sources.random)
        return sources.random(1, highest);
    // bounded() leaves out its upper end, hence the + 1: with highest 99 the draw is 1 to 99, and
    // 0 does not come up.
    return int(QRandomGenerator::global()->bounded(1, highest + 1));
}

// 1 taken, 0 free, -1 the look-up failed (the database's text in *error).
int isTaken(rt::Transaction& tr, const QString& table, const QString& column, const QString& value,
            QString* error)
{
    long long n = 0;
    const int rc = tr.SelectInto(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = :as_code")
                                     .arg(quoted(table), quoted(column)),
                                 {rt::Value(value)}, {rt::Into(n)});
    if (rc != 0) {
        *error = rt::sql::failedText(tr);
        return -1;
    }
    return n > 0 ? 1 : 0;
}

bool numberColumn(const QString& table, const QString& column, QString* ruleTable, QString* ruleColumn);

// 1 when the number table or one of the tables sharing its numbers holds
// the value, 0 free, -1 the look-up failed.
int isTakenInAny(rt::Transaction& tr, const QString& table, const QStringList& shared, const QString& column,
                 const QString& value, QString* error)
{
    int taken = isTaken(tr, table, column, value, error);
    // The first answer other than 0 stands: once a table holds the value or a look-up has failed,
    // no later table is asked, and a failure cannot be overwritten by a free result.
    for (const QString& other : shared)
        if (taken == 0)
            taken = isTaken(tr, other, column, value, error);
    return taken;
}

// Each shared table as the rules spell it; false (the reason in *why) when
// one is no number column.
bool sharedColumns(const QStringList& shared, const QString& column, QStringList* out, QString* why);

// The pair as the rules spell it, or false.
bool numberColumn(const QString& table, const QString& column, QString* ruleTable, QString* ruleColumn)
{
    // Names compare without regard to case, but the caller gets the rule's spelling. The SQL text
    // is therefore built from names in the two rule tables, not from the ones passed in.
    auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    for (const DocNoRule& r : docNoRules())
        if (same(r.table, table) && same(r.column, column)) {
            *ruleTable = r.table;
            *ruleColumn = r.column;
            return true;
        }
    for (const SeqNoRule& r : seqNoRules())
        if (same(r.table, table) && same(r.column, column)) {
            *ruleTable = r.table;
            *ruleColumn = r.column;
            return true;
        }
    return false;
}

QString notNumberColumn(const QString& table, const QString& column)
{
    return QStringLiteral("不能生成单号: %1.%2 不是单号字段!").arg(table, column);
}

bool sharedColumns(const QStringList& shared, const QString& column, QStringList* out, QString* why)
{
    out->clear();
    for (const QString& other : shared) {
        QString t, c;
        if (!numberColumn(other, column, &t, &c)) {
            if (why)
                *why = notNumberColumn(other, column);
            return false;
        }
        out->append(t);
    }
    return true;
}

} // namespace

const std::vector<DocNoRule>& docNoRules()
{
    // Built on the first call and not changed afterwards, so the pointers docNoRule hands out stay
    // valid. Rules that share their numbers must name each other's table, as the two JPC rules do;
    // with a one-sided entry the other form could give out a number already in use. Two rules may
    // also serve one column with different layouts, as the CC rules do.
    static const std::vector<DocNoRule> rules = {
        {{QStringLiteral("w_car_data_insert"), QStringLiteral("w_car_data_insert2")}, QStringLiteral("CL"), Server,
         Long, 2, QStringLiteral("table_车辆登记表"), QStringLiteral("登记编号")},
        {{QStringLiteral("w_car_gas_register_add"), QStringLiteral("w_car_gas_register_list_add")},
         QStringLiteral("JY"), Record, Long, 2, QStringLiteral("kivu_car_gas_register"), QStringLiteral("yw_code")},
        {{QStringLiteral("w_car_illegal_register_add")}, QStringLiteral("WZ"), Record, Long, 2,
         QStringLiteral("kivu_car_Illegal_register"), QStringLiteral("yw_code")},
        {{QStringLiteral("w_car_accident_register_add")}, QStringLiteral("SG"), Record, Long, 2,
         QStringLiteral("kivu_car_accident_register"), QStringLiteral("yw_code")},
        {{QStringLiteral("w_car_insurance_register_add")}, QStringLiteral("BX"), Record, Long, 2,
         QStringLiteral("kivu_car_insurance_register"), QStringLiteral("yw_code")},
        {{QStringLiteral("w_car_vehicle_management_add")}, QStringLiteral("CC"), Record, Short, 4,
         QStringLiteral("kivu_car_Vehicle_management"), QStringLiteral("yw_code")},
        {{QStringLiteral("w_car_vehicle_add_update")}, QStringLiteral("CC"), Record, Long, 2,
         QStringLiteral("kivu_car_Vehicle_management"), QStringLiteral("yw_code")},
        {{QStringLiteral("w_car_repair_register_add"), QStringLiteral("w_car_repair_register_list_add")},
         QStringLiteral("WX"), Record, Long, 2, QStringLiteral("kivu_car_repair_main"), QStringLiteral("yw_code")},
        {{QStringLiteral("w_car_nj_register_add")}, QStringLiteral("NJ"), Record, Short, 4,
         QStringLiteral("kivu_car_nj_register"), QStringLiteral("yw_code")},
        {{QStringLiteral("w_car_oilcard_register_add")}, QStringLiteral("CZ"), Record, Long, 2,
         QStringLiteral("ba_car_oilcard_Recharge"), QStringLiteral("yw_code")},
        {{QStringLiteral("w_car_roadcard_charge_register")}, QStringLiteral("LK"), Record, Long, 2,
         QStringLiteral("kivu_car_roadcard_recharge"), QStringLiteral("yw_code")},
        {{QStringLiteral("w_car_part_sale")}, QStringLiteral("CG"), Record, Long, 2,
         QStringLiteral("kivu_car_part_sale_main"), QStringLiteral("yw_code")},
        // Returns: "TH" + 12 digits + a draw of 1 to 99, 16 characters.
        {{QStringLiteral("w_car_part_return")}, QStringLiteral("TH"), Record, Long, 2,
         QStringLiteral("kivu_car_part_return_main"), QStringLiteral("yw_code"), 99},
        {{QStringLiteral("w_car_tyre_manage_register")}, QStringLiteral("LT"), Server, Long, 2,
         QStringLiteral("kivu_car_tyre_manage"), QStringLiteral("tyre_code")},
        // "JPC" + yymmdd + the operator's number + four digits.
        // The goods purchase return shares the prefix and has its own
        // table: a number is free only when neither table holds it.
        {{QStringLiteral("w_car_boutique_cg_storage")}, QStringLiteral("JPC"), RecordOnly, Short, 4,
         QStringLiteral("kivu_boutique_storage_main"), QStringLiteral("yw_code"), 9999, true,
         {QStringLiteral("kivu_boutique_return_main")}},
        {{QStringLiteral("w_car_boutique_cg_return")}, QStringLiteral("JPC"), RecordOnly, Short, 4,
         QStringLiteral("kivu_boutique_return_main"), QStringLiteral("yw_code"), 9999, true,
         {QStringLiteral("kivu_boutique_storage_main")}},
        // "XSC" + yymmdd + the operator's number + four digits.
        {{QStringLiteral("w_car_boutique_xs_storage")}, QStringLiteral("XSC"), RecordOnly, Short, 4,
         QStringLiteral("kivu_boutique_storage_main_xs"), QStringLiteral("yw_code"), 9999, true},
        {{QStringLiteral("w_car_cost_register_add")}, QStringLiteral("JY"), Record, Long, 2,
         QStringLiteral("kivu_car_cost_register"), QStringLiteral("yw_code")},
    };
    return rules;
}

const std::vector<SeqNoRule>& seqNoRules()
{
    // The number in each rule is the width: 4 makes 0001 the first number of an empty table. The
    // closing true is digitCodesOnly, which changes how seqNo finds the largest number and how far
    // it may count.
    static const std::vector<SeqNoRule> rules = {
        {{QStringLiteral("w_car_unit_register")}, QStringLiteral("ba_car_unit_info"), QStringLiteral("单位编号"), 4},
        {{QStringLiteral("w_car_partinfo_insert")}, QStringLiteral("ba_car_partinfo_list"), QStringLiteral("配件编码"),
         8, true},
        // The text registers count their six-digit numbers by value.
        {{QStringLiteral("w_standardization_manage_register")}, QStringLiteral("table_标准化管理表"),
         QStringLiteral("yw_code"), 6, true},
        {{QStringLiteral("w_manage_manual_register")}, QStringLiteral("table_管理手册表"), QStringLiteral("yw_code"), 6,
         true},
        {{QStringLiteral("w_transit_line_register")}, QStringLiteral("kivu_transit_line_main"),
         QStringLiteral("yw_code"), 6},
        {{QStringLiteral("w_scheduling_every"), QStringLiteral("w_scheduling_every_account")},
         QStringLiteral("kivu_scheduling_every_main"), QStringLiteral("yw_code"), 6},
        {{QStringLiteral("w_car_insurance_expire_register_add")}, QStringLiteral("table_保险历史记录表"),
         QStringLiteral("编号"), 6},
    };
    return rules;
}

const DocNoRule* docNoRule(const QString& form)
{
    // The first rule listing the form wins, and null means it has no rule of this kind.
    // f_take_number asks here before seqNoRule, so a form listed in both tables would get a
    // document number.
    for (const DocNoRule& r : docNoRules())
        if (r.forms.contains(form, Qt::CaseInsensitive))
            return &r;
    return nullptr;
}

const SeqNoRule* seqNoRule(const QString& form)
{
    for (const SeqNoRule& r : seqNoRules())
        if (r.forms.contains(form, Qt::CaseInsensitive))
            return &r;
    return nullptr;
}

bool isNumberColumn(const QString& table, const QString& column)
{
    QString t, c;
    return numberColumn(table, column, &t, &c);
}

int docNoOperatorRoom()
{
    int room = kDocNoWidth;
    for (const DocNoRule& r : docNoRules()) {
        if (!r.operatorInfix)
            continue;
        const int date = r.datePart == DocDatePart::Date ? 6 : 12;
        // A highest draw with more digits than randomDigits makes the number longer, so the larger
        // of the two lengths counts.
        const int draw = std::max<int>(r.randomDigits, QString::number(std::max(1, r.randomHighest)).size());
        // The tightest rule decides. For JPC the prefix takes 3 characters, the date 6 and the
        // draw 4, so the operator's number may have kDocNoWidth less 13.
        room = std::min<int>(room, kDocNoWidth - int(r.prefix.size()) - date - draw);
    }
    return std::max(0, room);
}

QString docNoRandomPart(int value, int digits)
{
    // The width is a minimum: 7 with 4 digits gives 0007, while 123 with 2 digits stays 123.
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

QString docNoDatePart(const QDateTime& when, DocDatePart part)
{
    return when.toString(part == DocDatePart::Date ? QStringLiteral("yyMMdd") : QStringLiteral("yyMMddHHmmss"));
}

// Draws and tests: the stem stays fixed and only the random tail changes from one draw to the
// next. It takes no lock itself, so the number is sure to stay free only if the caller already
// holds the save's lock, as f_take_docno arranges.
QString f_get_docno(const QString& as_prefix, const QString& as_table, const QString& as_column,
                    const QDateTime& adt_date, const DocNoFormat& format, QString* as_why,
                    const DocNoSources& sources)
{
    say(as_why, QString());
    QString table, column;
    if (!numberColumn(as_table, as_column, &table, &column)) {
        say(as_why, notNumberColumn(as_table, as_column));
        return QString();
    }
    QStringList shared;
    QString sharedWhy;
    if (!sharedColumns(format.alsoIn, column, &shared, &sharedWhy)) {
        say(as_why, sharedWhy);
        return QString();
    }
    QDateTime when = adt_date;
    // An invalid date means the server's time is used. Rules that must not fall back like this are
    // stopped earlier, in the overload that takes a rule.
    if (!when.isValid()) {
        when = serverTime(sources);
        if (!when.isValid()) {
            say(as_why, QStringLiteral("无法读取服务器时间，不能生成单号!"));
            return QString();
        }
    }
    // For a JPC document of operator 07 the stem is JPC, six date digits and 07; a draw of 42 then
    // appends 0042, which makes 15 characters.
    const QString stem = as_prefix + docNoDatePart(when, format.datePart) + format.infix;
    rt::Transaction& tr = transactionOf(sources.transaction);
    // The limit ends the search when most tails of this stem are used up. With a date-only stem
    // the same tails have to last the whole day.
    for (int draw = 0; draw < kMaxDocNoDraws; ++draw) {
        const QString candidate =
            stem + docNoRandomPart(drawRandom(sources, std::max(1, format.randomHighest)), format.randomDigits);
        QString error;
        const int taken = isTakenInAny(tr, table, shared, column, candidate, &error);
        // A failed look-up says nothing about the number, so it ends the attempt instead of
        // counting as free or as taken.
        if (taken < 0) {
            say(as_why, QStringLiteral("检查单号是否重复失败: %1").arg(error));
            return QString();
        }
        if (taken == 0)
            return candidate;
    }
    say(as_why, QStringLiteral("无法生成不重复的单号，请稍后再试!"));
    return QString();
}

QString f_get_docno(const DocNoRule& rule, const QDateTime& adt_yw_date, QString* as_why,
                    const DocNoSources& sources)
{
    QDateTime when;
    // ServerTime leaves the date invalid, which makes the general overload read the server's
    // clock. RecordDate passes the record's date and falls back the same way when that is invalid;
    // RecordDateOnly refuses instead.
    switch (rule.source) {
    case DocDateSource::ServerTime: break;
    case DocDateSource::RecordDate: when = adt_yw_date; break;
    case DocDateSource::RecordDateOnly:
        if (!adt_yw_date.isValid()) {
            say(as_why, QStringLiteral("单据时间为空，不能生成单号!"));
            return QString();
        }
        when = adt_yw_date;
        break;
    }
    const QString infix = rule.operatorInfix ? ::gs_operid : QString();
    return f_get_docno(rule.prefix, rule.table, rule.column, when,
                       DocNoFormat{rule.datePart, rule.randomDigits, infix, rule.randomHighest, rule.sharedWith}, as_why, sources);
}

namespace {

bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Finds the largest number in use, then walks upward to the first free one. With lock false the
// result is only a suggestion, which another save may take first.
QString seqNo(const QString& as_table, const QString& as_column, int ai_digits, bool digitCodesOnly,
              QString* as_why, rt::Transaction* trp, bool lock = true)
{
    say(as_why, QString());
    QString table, column;
    if (!numberColumn(as_table, as_column, &table, &column)) {
        say(as_why, notNumberColumn(as_table, as_column));
        return QString();
    }
    // Eighteen digits is the most that fits: 10^18 - 1 and the step past it stay within a signed
    // 64-bit integer, while 10^19 would overflow.
    if (ai_digits < 1 || ai_digits > 18) {
        say(as_why, QStringLiteral("不能生成编号: 位数 %1 不正确!").arg(ai_digits));
        return QString();
    }
    rt::Transaction& tr = transactionOf(trp);
    // Hold the write lock from the read of the largest number to the
    // caller's commit, so that two saves cannot take the same number.
    if (lock && !f_lock_for_save(as_why, &tr))
        return QString();
    long long next = 0;
    if (digitCodesOnly) {
        // Codes of exactly N digits; other codes a clerk typed do not count.
        rt::Cursor cur = tr.DeclareCursor(QStringLiteral("SELECT %1 FROM %2 WHERE length(%1) = :ai_digits")
                                              .arg(quoted(column), quoted(table)));
        if (cur.Open({rt::Value(ai_digits)}) != 0) {
            say(as_why, QStringLiteral("读取最大编号失败: %1").arg(rt::sql::failedText(tr)));
            return QString();
        }
        QString code;
        int rc;
        // Compares by value and passes over codes that are not all digits: of 000041, 000007 and
        // 12A456 the largest is 41, so the search starts at 42.
        while ((rc = cur.Fetch({rt::Into(code)})) == 0)
            if (allDigits(code))
                next = std::max(next, code.toLongLong());
        // 100 is the ordinary end of the rows; other codes are errors. The text is fetched before
        // Close, so that closing the cursor cannot replace it.
        const QString error = rc == 100 ? QString() : rt::sql::failedText(tr);
        cur.Close();
        if (rc != 100) {
            say(as_why, QStringLiteral("读取最大编号失败: %1").arg(error));
            return QString();
        }
    } else {
        // The database picks the maximum, and its last ai_digits characters are read as the
        // number: 0041 with 4 digits gives 41, so the search starts at 42. An empty table, or a
        // tail that is no number, starts it at 1.
        QString largest;
        bool isNull = false;
        if (tr.SelectInto(QStringLiteral("SELECT max(%1) FROM %2").arg(quoted(column), quoted(table)), {},
                          {rt::Into(largest, &isNull)}) != 0) {
            say(as_why, QStringLiteral("读取最大编号失败: %1").arg(rt::sql::failedText(tr)));
            return QString();
        }
        if (isNull || largest.isNull())
            largest = QString(ai_digits, QLatin1Char('0'));
        bool isNumber = false;
        next = largest.right(ai_digits).toLongLong(&isNumber);
        if (!isNumber || next < 0)
            next = 0;
    }
    // The upper end of the search. A plain count stops at its width, 9999 for 4 digits. With
    // digitCodesOnly it may grow past the width: after 999999 comes 1000000, which the read of
    // six-character codes does not see, so the next search starts at 1000000 again and steps over
    // the numbers already taken.
    long long highest = 1;
    for (int i = 0; i < (digitCodesOnly ? 18 : ai_digits); ++i)
        highest *= 10;
    --highest;
    for (++next; next <= highest; ++next) {
        const QString candidate = QStringLiteral("%1").arg(next, ai_digits, 10, QLatin1Char('0'));
        QString error;
        const int taken = isTaken(tr, table, column, candidate, &error);
        if (taken < 0) {
            say(as_why, QStringLiteral("读取最大编号失败: %1").arg(error));
            return QString();
        }
        if (taken == 0)
            return candidate;
    }
    say(as_why, QStringLiteral("编号已用完，不能生成新编号!"));
    return QString();
}

} // namespace

QString f_get_seqno(const QString& as_table, const QString& as_column, int ai_digits, QString* as_why,
                    rt::Transaction* trp)
{
    return seqNo(as_table, as_column, ai_digits, false, as_why, trp);
}

QString f_get_seqno(const SeqNoRule& rule, QString* as_why, rt::Transaction* tr)
{
    return seqNo(rule.table, rule.column, rule.digits, rule.digitCodesOnly, as_why, tr);
}

// Leaves out the lock, so showing a number does not hold up other saves. The save has to pass it
// through f_take_seqno, which looks it up again before it is stored.
QString f_propose_seqno(const SeqNoRule& rule, QString* as_why, rt::Transaction* tr)
{
    return seqNo(rule.table, rule.column, rule.digits, rule.digitCodesOnly, as_why, tr, false);
}

bool f_lock_for_save(QString* as_why, rt::Transaction* trp)
{
    rt::Transaction& tr = transactionOf(trp);
    // With AutoCommit on, no transaction is opened and true comes back without a lock. Otherwise
    // the transaction begun below stays open on success, and ending it is left to the caller.
    if (tr.AutoCommit)
        return true;
    if (tr.ExecuteImmediate(QStringLiteral("BEGIN TRANSACTION")) != 0) {
        // Another workstation's save holds the lock, or the server is
        // away: said as every other write says it.
        say(as_why, rt::sql::writeFailedText(tr));
        return false;
    }
    return true;
}

namespace {

// The shown number when it is free under the save's lock: 1 free, 0 taken
// or empty, -1 refused (the reason in *why).
int shownIsFree(rt::Transaction& tr, const QString& table, const QString& column, const QString& shown,
                QString* why, const QStringList& alsoIn = {})
{
    QString t, c;
    if (!numberColumn(table, column, &t, &c)) {
        say(why, notNumberColumn(table, column));
        return -1;
    }
    QStringList shared;
    QString sharedWhy;
    if (!sharedColumns(alsoIn, c, &shared, &sharedWhy)) {
        say(why, sharedWhy);
        return -1;
    }
    // The lock comes before the empty test: a blank number returns 0, and the caller then goes on
    // to find one that must be looked up under this lock.
    if (!f_lock_for_save(why, &tr))
        return -1;
    if (shown.trimmed().isEmpty())
        return 0;
    QString error;
    const int taken = isTakenInAny(tr, t, shared, c, shown, &error);
    if (taken < 0) {
        say(why, QStringLiteral("检查单号是否重复失败: %1").arg(error));
        return -1;
    }
    return taken == 0 ? 1 : 0;
}

} // namespace

// Keeps the number already shown where it is still free, and draws another where it was blank or
// taken in the meantime. The transaction begun for the check is still open on return, so the
// record has to be stored before it ends.
QString f_take_docno(const DocNoRule& rule, const QString& as_shown, const QDateTime& adt_yw_date, QString* as_why,
                     const DocNoSources& sources)
{
    say(as_why, QString());
    const int free =
        shownIsFree(transactionOf(sources.transaction), rule.table, rule.column, as_shown, as_why, rule.sharedWith);
    if (free < 0)
        return QString();
    if (free > 0)
        return as_shown;
    return f_get_docno(rule, adt_yw_date, as_why, sources);
}

QString f_take_seqno(const SeqNoRule& rule, const QString& as_shown, QString* as_why, rt::Transaction* tr)
{
    say(as_why, QString());
    const int free = shownIsFree(transactionOf(tr), rule.table, rule.column, as_shown, as_why);
    if (free < 0)
        return QString();
    if (free > 0)
        return as_shown;
    return f_get_seqno(rule, as_why, tr);
}

QDateTime f_take_docdate(const QDateTime& adt_shown, QString* as_why, const DocNoSources& sources)
{
    say(as_why, QString());
    // A valid date is returned untouched. Otherwise an invalid result is the refusal, so callers
    // test isValid() before they use it.
    if (adt_shown.isValid())
        return adt_shown;
    const QDateTime now = serverTime(sources);
    if (!now.isValid())
        say(as_why, QStringLiteral("无法读取服务器时间，不能存盘!"));
    return now;
}

// The order matters: the date is settled before the number, since it can become part of it, and
// the number before any line is rewritten. True also covers the cases with nothing to do: a row
// out of range, a row that is not new, or an empty column name.
bool f_take_number(rt::dw::DataWindow& master, long row, const QString& column, const QString& form,
                   std::initializer_list<rt::dw::DataWindow*> lines, QString* as_why, NumberTaken* undo)
{
    QString why;
    auto fail = [&](const QString& text) {
        if (as_why)
            *as_why = text;
        return false;
    };
    if (row < 1 || row > master.RowCount() || !rt::dw::isNewRow(master, row))
        return true;
    // A record its form started while the server was away has taken every
    // default of its start before this (f_complete_start, the save's first
    // step): a number is never drawn for a record that lacks them.
    if (RecordStart* start = RecordStart::of(master); start && start->startedAway()) {
        qWarning("f_take_number: the start of the record on %s was not completed before its number",
                 qUtf8Printable(form));
        return fail(QStringLiteral("不能生成单号!"));
    }
    // A record is stored with its document date: one the form could not
    // give it when it started (the server away) is the moment of the save.
    const QString dateColumn = QStringLiteral("yw_date");
    // Describe answers "!" for a column the DataWindow does not have, so a form without yw_date
    // passes over this step.
    if (master.Describe(dateColumn + QStringLiteral(".coltype")) != QLatin1String("!") &&
        !master.GetItemDateTime(row, dateColumn).isValid()) {
        const QDateTime now = f_take_docdate(QDateTime(), &why);
        if (!now.isValid())
            return fail(why);
        master.SetItem(row, dateColumn, rt::Value(now));
        if (undo) {
            undo->m_dated = &master;
            undo->m_datedRow = row;
        }
    }
    if (column.isEmpty())
        return true;
    const QString shown = master.GetItemString(row, column).trimmed();
    QString code;
    if (const DocNoRule* rule = docNoRule(form)) {
        const QDateTime ywDate = rule->source != DocDateSource::ServerTime
                                     ? master.GetItemDateTime(row, QStringLiteral("yw_date"))
                                     : QDateTime();
        code = f_take_docno(*rule, shown, ywDate, &why);
    } else if (const SeqNoRule* seq = seqNoRule(form)) {
        code = f_take_seqno(*seq, shown, &why);
    } else {
        return fail(QStringLiteral("不能生成单号: %1 没有编号规则!").arg(form));
    }
    if (code.isEmpty())
        return fail(why);
    // Fetched again without trimming, because docNoRenumber compares whole strings: given the
    // trimmed text, it would miss a stored number that ends in a blank.
    const QString stored = master.GetItemString(row, column);
    if (code != stored) {
        // Zero means no master row held the old text, as with a null number, which docNoRenumber
        // passes over; the number is then set directly.
        if (docNoRenumber(master, column, stored, code) == 0)
            master.SetItem(row, column, rt::Value(code));
        for (rt::dw::DataWindow* dw : lines)
            if (dw)
                docNoRenumber(*dw, column, stored, code);
        if (undo) {
            undo->m_grids.assign({&master});
            for (rt::dw::DataWindow* dw : lines)
                if (dw)
                    undo->m_grids.push_back(dw);
            undo->m_column = column;
            undo->m_shown = stored;
            undo->m_taken = code;
            undo->m_kept = false;
        }
    }
    return true;
}

// Takes back the date and the number unless they were marked as kept. It works through the plain
// pointers f_take_number stored, so the master and the lines must outlive this object.
NumberTaken::~NumberTaken()
{
    if (m_kept)
        return;
    // The row may have been deleted since it was dated, hence the range check.
    if (m_dated && m_datedRow <= m_dated->RowCount())
        m_dated->SetItem(m_datedRow, QStringLiteral("yw_date"), rt::Value::null(rt::Type::DateTime));
    if (m_shown == m_taken)
        return;
    for (rt::dw::DataWindow* dw : m_grids)
        docNoRenumber(*dw, m_column, m_taken, m_shown);
}

// Replaces the number in the rows that hold exactly the old one and returns how many there were.
// Rows with null or another number are left alone, so the call cannot pull foreign lines into the
// document.
long docNoRenumber(rt::dw::DataWindow& dw, const QString& column, const QString& from, const QString& to)
{
    if (from == to)
        return 0;
    long changed = 0;
    for (long row = 1; row <= dw.RowCount(); ++row) {
        const rt::Value v = dw.GetItemValue(row, column);
        if (v.isNull() || v.toString() != from)
            continue;
        // An untouched new row stays untouched: it is still not stored.
        const bool untouched = dw.store().GetItemStatus(row, 0) == rt::dw::ItemStatus::New;
        // Writing the value changes the row's status, so the status had to be read before this.
        dw.SetItem(row, column, rt::Value(to));
        if (untouched)
            dw.store().SetItemStatus(row, 0, rt::dw::Buffer::Primary, rt::dw::ItemStatus::NotModified);
        ++changed;
    }
    return changed;
}

} // namespace base
