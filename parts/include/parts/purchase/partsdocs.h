#pragma once
// Spare-parts purchase documents (配件采购, numbers "CG...") and purchase
// returns (配件出库): header and lines kept in kivu_car_part_sale_* and
// kivu_car_part_return_*, the purchase audit into the parts archive and the
// payables ledger, and the return's stock posting. Every write of one action
// lands in one transaction of rt::sqlca or not at all; failures are shown in
// the system's message boxes and leave the database as it was. The stock
// moves through the parts stock posting (partstock/posting.h): archive and
// mirror together.
#include "runtime/decimal.h"
#include "runtime/value.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace parts {

// Schema (module "partsdocs", version 1). Calling it again changes nothing.
void registerPartsDocuments();

namespace docs {

enum class Kind { Purchase, Return };

struct Line {
    QString pjbm, pjmc, gg, unit, cx, memo;
    rt::Value price = rt::Value::null(rt::Type::Decimal);
    rt::Value num = rt::Value::null(rt::Type::Decimal);
    rt::Value amount = rt::Value::null(rt::Type::Decimal); // price × num when left empty
};

struct Document {
    QString yw_code;
    QDateTime yw_date;
    QString selfno, supplier, settlekind, salesman, human, memo;
    rt::Decimal totalmoney;
    QString checkstate, checkman; // purchases only
    QDateTime checkdate;
    QList<Line> lines;
    // Stored under yw_code (load sets it, a successful save sets it). The
    // save of a document not stored yet takes its number anew when another
    // desk has saved that number meanwhile, and hands it back in yw_code.
    bool stored = false;
};

// "CG"/"TH" + date as yymmddhhmmss + random part with at least two digits.
QString composeCode(const QString& prefix, const QDateTime& date, int random);
// A new number for a document dated `date` by the register's numbering
// rule (vehicles/docno.h: purchases "CG" + 12 digits + 1 to 9999, returns
// "TH" + 12 digits + 01 to 99); "" when refused, the reason in *why.
QString newCode(Kind kind, const QDateTime& date, QString* why = nullptr);

// A line takes its part over from the archive by partstock::readPart.

// Line amount and document total as the save stores them.
rt::Decimal lineAmount(const Line& line);
rt::Decimal documentTotal(const QList<Line>& lines);

// Reads a stored document with its lines (in stored order); false when the
// number is not stored.
bool load(Kind kind, const QString& ywcode, Document& doc);

// Saves header and lines (replacing the stored lines). Checks supplier and
// salesman, then every line with a part code for a positive quantity (and,
// on a purchase, a price), drops lines without a part code, stamps every kept line with the
// number and `lineTime` (the header's date when invalid), recomputes the
// total. An audited purchase is refused. A return posts its stock change in
// the same transaction: only the difference to what the stored version of
// the document had already taken out. Everything the save reads (number,
// audit mark, stored lines) is read under the database's write lock, inside
// its transaction. Returns 1 on success ("存盘成功!"),
// 0 when refused by a check, -1 on a database failure (rolled back).
// `doc` receives the kept lines and the total.
int save(Kind kind, Document& doc, const QDateTime& lineTime = {});

// Deletes a stored document with its lines in one transaction. An audited
// purchase is refused; a return gives the stock it had taken out back.
// 1 on success, 0 when refused, -1 on a database failure (rolled back).
int remove(Kind kind, const QString& ywcode);

// Audits a stored purchase: raises stock and sets the purchase price of
// every line's part in ba_car_partinfo_list (adding missing parts), books
// one payable in kivu_ysgl_payable_main and marks the header audited by
// `userid` at `when` — all in one transaction, whose write lock is taken
// before the document is read. A document already audited, not stored,
// without supplier, with a line without price or with a quantity that is
// not positive, or an invalid `when` (no server time) is refused with a
// message (0). 1 on success.
int audit(const QString& ywcode, const QString& userid, const QDateTime& when);

} // namespace docs
} // namespace parts
