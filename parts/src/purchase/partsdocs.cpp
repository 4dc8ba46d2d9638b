/*
 * Stores, deletes and audits parts documents of two kinds, purchases and returns, each kept as a
 * header row plus detail rows in a pair of tables chosen by Kind. save, remove and audit follow
 * one course: take the save lock, load the stored document, check it, write, then commit, or roll
 * back and tell the user. They share the transaction rt::sqlca, so the lock has to come before the
 * reads that decide the writes. Stock moves when a return is saved or removed and when a purchase
 * is audited; saving a purchase leaves it alone. The three return 1 when done, 0 when refused and
 * -1 on failure.
 */
#include "parts/purchase/partsdocs.h"

#include "base/register/docno.h"

#include "partstock/posting.h"

#include "runtime/sql/schema.h"
#include "runtime/sql/transaction.h"
#include "runtime/sql/failure.h"
#include "runtime/ui/messagebox.h"


namespace parts {

namespace {
const QString kModule = QStringLiteral("partsdocs");
const QString kSchema = QStringLiteral(":/parts/schema/purchase_001.sql");
const QString kSaving = QStringLiteral("正在存盘...");
const QString kSaveFailed = QStringLiteral("存盘失败...");
const QString kHint = QStringLiteral("提示");
} // namespace

void registerPartsDocuments()
{
    // A second call adds nothing: the registry is searched for this module at version 1 before the
    // script is registered.
    auto& registry = rt::sql::SchemaRegistry::global();
    for (const auto& script : registry.scripts())
        if (script.module == kModule && script.version == 1)
            return;
    registry.add(kModule, 1, kSchema);
}

namespace docs {

namespace {

// The name comes from a fixed pair, so callers join it into the SQL text; values such as the
// document code are bound as arguments.
QString mainTable(Kind k)
{
    return k == Kind::Purchase ? QStringLiteral("kivu_car_part_sale_main") : QStringLiteral("kivu_car_part_return_main");
}
QString detailTable(Kind k)
{
    return k == Kind::Purchase ? QStringLiteral("kivu_car_part_sale_detail")
                               : QStringLiteral("kivu_car_part_return_detail");
}

// Spaces count as blank here, unlike in the test for part codes, where a code of spaces is kept.
bool blank(const QString& s) { return s.isNull() || s.trimmed().isEmpty(); }

// Null becomes zero, which suits sums. Where an empty value must be told from a zero, as in the
// quantity checks, isNull is tested first.
rt::Decimal dec(const rt::Value& v) { return v.isNull() ? rt::Decimal() : v.toDecimal(); }

// Ends a failed write: rollback, then the message, which says its cause
// (runtime/sql/failure.h); without a text of its own, the failed save's.
int failWrite(const QString& title, const QString& text)
{
    // The cause is read from rt::sqlca before the rollback, which is itself a database call and
    // could replace the error state.
    const QString told = text.isEmpty() ? rt::sql::saveFailedText(rt::sqlca) : text;
    // Rolling back before the message box means that no open transaction waits for the user to
    // close it.
    rt::sqlca.Rollback();
    rt::MessageBox(title, told, rt::Icon::StopSign);
    return -1;
}

// A statement counts as done only if both the result and SQLCode are 0. The number of rows touched
// is not looked at; callers that need exactly one row test SQLNRows themselves.
bool exec(const QString& sql, const rt::Values& args) { return rt::sqlca.Execute(sql, args) == 0 && rt::sqlca.SQLCode == 0; }

} // namespace

QString composeCode(const QString& prefix, const QDateTime& date, int random)
{
    return prefix + base::docNoDatePart(date, base::DocDatePart::DateTime) + base::docNoRandomPart(random, 2);
}

const base::DocNoRule& numberRule(Kind kind)
{
    // The result is dereferenced directly, so a numbering rule has to exist under both of these
    // names.
    return *base::docNoRule(kind == Kind::Purchase ? QStringLiteral("w_car_part_sale") : QStringLiteral("w_car_part_return"));
}

// Drawing a number does not reserve it: save passes the number of a new document through
// f_take_docno again under the lock.
QString newCode(Kind kind, const QDateTime& date, QString* why)
{
    return base::f_get_docno(numberRule(kind), date, why);
}

// An amount already on the line wins; otherwise it is price times quantity, rounded to 2 places,
// with null as zero. A price of 3.333 and a quantity of 2 give 6.666, so 6.67.
rt::Decimal lineAmount(const Line& line)
{
    if (!line.amount.isNull())
        return line.amount.toDecimal();
    return (dec(line.price) * dec(line.num)).round(2);
}

// Adds amounts that are already rounded, so the total matches the lines as stored. Two lines of 2
// at 0.333 are 0.67 each and total 1.34, not the 1.33 that rounding only once would give.
rt::Decimal documentTotal(const QList<Line>& lines)
{
    rt::Decimal sum;
    for (const Line& l : lines)
        sum += lineAmount(l);
    return sum;
}

// False means either no such document or a failed read; save tells them apart by SQLCode. If only
// the lines could not be opened, doc already holds the header, so its content must not be used
// after false.
bool load(Kind kind, const QString& ywcode, Document& doc)
{
    doc = Document();
    // These three columns may be null, so they are fetched as Values and turned afterwards into an
    // invalid date or a zero total.
    rt::Value date = rt::Value::null(rt::Type::DateTime), check = rt::Value::null(rt::Type::DateTime);
    rt::Value total = rt::Value::null(rt::Type::Decimal);
    const bool purchase = kind == Kind::Purchase;
    // A return selects constants in place of the three audit columns, so that one list of twelve
    // targets fits both kinds.
    const QString cols = QStringLiteral("yw_code, yw_date, selfno, supplier, settlekind, salesman, human, memo, totalmoney")
        + (purchase ? QStringLiteral(", checkstate, checkman, checkdate") : QStringLiteral(", '', '', NULL"));
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT ") + cols + QStringLiteral(" FROM ") + mainTable(kind)
                                 + QStringLiteral(" WHERE yw_code = :as_code"),
                             {rt::Value(ywcode)},
                             {rt::Into(doc.yw_code), rt::Into(date), rt::Into(doc.selfno), rt::Into(doc.supplier),
                              rt::Into(doc.settlekind), rt::Into(doc.salesman), rt::Into(doc.human), rt::Into(doc.memo),
                              rt::Into(total), rt::Into(doc.checkstate), rt::Into(doc.checkman), rt::Into(check)})
        != 0)
        return false;
    doc.stored = true;
    doc.yw_date = date.isNull() ? QDateTime() : date.toDateTime();
    doc.checkdate = check.isNull() ? QDateTime() : check.toDateTime();
    doc.totalmoney = dec(total);
    // The lines are ordered by xh, a column that save's INSERT does not name.
    rt::Cursor cur = rt::sqlca.DeclareCursor(QStringLiteral("SELECT pjbm, pjmc, gg, unit, cx, price, num, amount, memo FROM ")
                                             + detailTable(kind) + QStringLiteral(" WHERE yw_code = :as_code ORDER BY xh"));
    if (cur.Open({rt::Value(ywcode)}) != 0)
        return false;
    for (;;) {
        Line l;
        if (cur.Fetch({rt::Into(l.pjbm), rt::Into(l.pjmc), rt::Into(l.gg), rt::Into(l.unit), rt::Into(l.cx),
                       rt::Into(l.price), rt::Into(l.num), rt::Into(l.amount), rt::Into(l.memo)})
            != 0)
            break;
        doc.lines.append(l);
    }
    cur.Close();
    return true;
}

// Writes the whole document, header and lines. doc is changed on the way: after success it carries
// the number, date, kept lines and total that were stored, while a failed write puts back the
// number it came with. A valid lineTime stamps the lines in place of the document's date.
int save(Kind kind, Document& doc, const QDateTime& lineTime)
{
    // The checks on what was typed come before the lock, so their message boxes do not hold up
    // other desks.
    if (blank(doc.supplier)) {
        rt::MessageBox(kSaving, QStringLiteral("供应商'' 字段不能为空!"), rt::Icon::StopSign);
        return 0;
    }
    if (blank(doc.salesman)) {
        // The return's refusal names the column 收货单位, as the return's
        // clerks know it.
        rt::MessageBox(kSaving,
                       kind == Kind::Purchase ? QStringLiteral("业务员'' 字段不能为空!")
                                              : QStringLiteral("收货单位'' 字段不能为空!"),
                       rt::Icon::StopSign);
        return 0;
    }
    if (blank(doc.yw_code)) {
        rt::MessageBox(kSaving, QStringLiteral("单据编号'' 字段不能为空!"), rt::Icon::StopSign);
        return 0;
    }
    // A line without a quantity would move no stock and blank the amount;
    // a purchase line without a price would blank the part's price.
    for (int i = 0; i < doc.lines.size(); ++i) {
        // The index also counts lines without a code, so the message names the row as entered:
        // with an empty second row, a bad third one is reported as 3.
        const Line& l = doc.lines[i];
        if (l.pjbm.isEmpty())
            continue;
        // A purchase buys at least something; a return line may be set to
        // 0 (nothing goes out) but never below, which would raise the stock.
        const bool badNum = l.num.isNull()
            || (kind == Kind::Purchase ? !(dec(l.num) > rt::Decimal()) : dec(l.num) < rt::Decimal());
        if (badNum) {
            rt::MessageBox(kSaving,
                           kind == Kind::Purchase ? QStringLiteral("第%1行 '数量' 必须大于0!").arg(i + 1)
                                                  : QStringLiteral("第%1行 '数量' 不能为空或负数!").arg(i + 1),
                           rt::Icon::StopSign);
            return 0;
        }
        if (kind == Kind::Purchase && l.price.isNull()) {
            rt::MessageBox(kSaving, QStringLiteral("第%1行 '单价' 不能为空!").arg(i + 1), rt::Icon::StopSign);
            return 0;
        }
    }
    // From here on the save holds the database's write lock: the number, the
    // audit mark and the stock it reads cannot change under it.
    QString why;
    if (!base::f_lock_for_save(&why)) // said in a save's words: what was typed stays
        return failWrite(kSaveFailed, QString());
    // Kept because the number may be drawn again below; if the write then fails, the new number
    // was never stored and the old one is restored.
    const QString shownCode = doc.yw_code;
    if (!doc.stored) {
        // A new document is stored with its date: one started while the
        // server time could not be read takes the moment of the save.
        doc.yw_date = base::f_take_docdate(doc.yw_date, &why);
        if (!doc.yw_date.isValid())
            return failWrite(kSaveFailed, why);
        // Its number may have been saved by another desk since it was
        // drawn; it is then drawn again.
        const QString code = base::f_take_docno(numberRule(kind), doc.yw_code, doc.yw_date, &why);
        if (code.isEmpty())
            return failWrite(kSaveFailed, why);
        doc.yw_code = code;
    }
    Document stored;
    const bool isStored = load(kind, doc.yw_code, stored);
    // A failed read must not pass for a missing document: the save would go on to an INSERT and,
    // for a return, take out the full quantity again.
    if (!isStored && rt::sqlca.SQLCode == -1) {
        doc.yw_code = shownCode;
        return failWrite(kSaveFailed, QString());
    }
    // The mark is taken from the row just loaded, not from the caller's copy, which may be older
    // than another desk's audit.
    if (kind == Kind::Purchase && isStored && stored.checkstate == QLatin1String("Y")) {
        rt::sqlca.Rollback();
        rt::MessageBox(kHint, QStringLiteral("该单已经审核，不允许修改！"));
        return 0;
    }
    // Lines without a part code are dropped; a code of spaces is a code.
    QList<Line> kept;
    // Only the lines take this stamp; the header is written with doc.yw_date in either case.
    const QDateTime stamp = lineTime.isValid() ? lineTime : doc.yw_date;
    for (const Line& l : doc.lines)
        if (!l.pjbm.isEmpty())
            kept.append(l);
    // Amounts are fixed on the lines first, so that the detail rows and the header's total come
    // from the same figures.
    for (Line& l : kept)
        l.amount = rt::Value(lineAmount(l));
    doc.lines = kept;
    doc.totalmoney = documentTotal(kept);

    // What the stored version took out, summed by part code and gg, so that several lines of one
    // part count together. It stays empty for a new return.
    partstock::Quantities before;
    if (kind == Kind::Return && isStored)
        for (const Line& l : stored.lines)
            before[{l.pjbm, l.gg}] += dec(l.num);

    QString postWhy;
    const QString main = mainTable(kind);
    const rt::Value date = rt::Value(doc.yw_date);
    bool ok;
    // The row found under the lock decides between UPDATE and INSERT, not doc.stored: a document
    // deleted since it was opened is inserted anew.
    if (isStored)
        ok = exec(QStringLiteral("UPDATE ") + main
                      + QStringLiteral(" SET yw_date = :d, selfno = :s, supplier = :p, settlekind = :k, salesman = :m, "
                                       "human = :h, memo = :n, totalmoney = :t WHERE yw_code = :c"),
                  {date, rt::Value(doc.selfno), rt::Value(doc.supplier), rt::Value(doc.settlekind), rt::Value(doc.salesman),
                   rt::Value(doc.human), rt::Value(doc.memo), rt::Value(doc.totalmoney), rt::Value(doc.yw_code)});
    else
        ok = exec(QStringLiteral("INSERT INTO ") + main
                      + QStringLiteral(" (yw_code, yw_date, selfno, supplier, settlekind, salesman, human, memo, totalmoney) "
                                       "VALUES (:c, :d, :s, :p, :k, :m, :h, :n, :t)"),
                  {rt::Value(doc.yw_code), date, rt::Value(doc.selfno), rt::Value(doc.supplier), rt::Value(doc.settlekind),
                   rt::Value(doc.salesman), rt::Value(doc.human), rt::Value(doc.memo), rt::Value(doc.totalmoney)});
    // The old lines are replaced as a whole, so added, changed and removed lines need no matching.
    // For a new document this deletes nothing, which exec accepts.
    ok = ok && exec(QStringLiteral("DELETE FROM ") + detailTable(kind) + QStringLiteral(" WHERE yw_code = :c"), {rt::Value(doc.yw_code)});
    for (const Line& l : kept) {
        // Stopping at the first failure leaves that statement's error in rt::sqlca for the
        // message.
        if (!ok)
            break;
        ok = exec(QStringLiteral("INSERT INTO ") + detailTable(kind)
                      + QStringLiteral(" (yw_code, yw_date, pjbm, pjmc, gg, unit, cx, price, num, amount, memo) "
                                       "VALUES (:c, :d, :b, :n, :g, :u, :x, :p, :q, :a, :m)"),
                  {rt::Value(doc.yw_code), rt::Value(stamp), rt::Value(l.pjbm), rt::Value(l.pjmc), rt::Value(l.gg),
                   rt::Value(l.unit), rt::Value(l.cx), l.price, l.num, l.amount, rt::Value(l.memo)});
    }
    if (ok && kind == Kind::Return) {
        // Take out what the document now returns, less what its stored
        // version had already taken out.
        partstock::Quantities now;
        for (const Line& l : kept)
            now[{l.pjbm, l.gg}] += dec(l.num);
        // The sign -1 takes the difference out of stock: a part stored with 5 and now at 8 loses 3
        // more, and one now at 2 gets 3 back.
        ok = partstock::post(partstock::difference(now, before), -1, &postWhy);
    }
    if (!ok || rt::sqlca.Commit() != 0) {
        doc.yw_code = shownCode;
        // A refused stock posting gives its own reason, which rt::sqlca need not hold, so it is
        // shown instead of the SQL text.
        if (!postWhy.isEmpty()) {
            rt::sqlca.Rollback();
            rt::MessageBox(kSaveFailed, postWhy, rt::Icon::StopSign);
            return -1;
        }
        return failWrite(kSaveFailed, QString());
    }
    doc.stored = true;
    rt::MessageBox(kSaving, QStringLiteral("存盘成功!"));
    return 1;
}

// Deletes a document for good and, for a return, puts its quantities back into stock. Success and
// a document that cannot be loaded are both reported by the result alone, without a message.
int remove(Kind kind, const QString& ywcode)
{
    QString why;
    if (!base::f_lock_for_save(&why)) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
        return -1;
    }
    // Loaded before the deletes, because the stored lines are what tells how much a return took
    // out.
    Document stored;
    if (!load(kind, ywcode, stored)) {
        rt::sqlca.Rollback();
        return 0;
    }
    if (kind == Kind::Purchase && stored.checkstate == QLatin1String("Y")) {
        rt::sqlca.Rollback();
        rt::MessageBox(kHint, QStringLiteral("该单已经审核，不允许修改！"));
        return 0;
    }
    QString postWhy;
    bool ok = exec(QStringLiteral("DELETE FROM ") + detailTable(kind) + QStringLiteral(" WHERE yw_code = :c"), {rt::Value(ywcode)})
        && exec(QStringLiteral("DELETE FROM ") + mainTable(kind) + QStringLiteral(" WHERE yw_code = :c"), {rt::Value(ywcode)});
    // The reverse of save's posting: stored lines of 2 and 3 of one part put 5 back. A purchase
    // has nothing to undo, since an audited one was refused above.
    if (kind == Kind::Return) {
        partstock::Quantities back;
        for (const Line& l : stored.lines)
            back[{l.pjbm, l.gg}] += dec(l.num);
        ok = ok && partstock::post(back, +1, &postWhy);
    }
    if (!ok || rt::sqlca.Commit() != 0) {
        if (!postWhy.isEmpty()) {
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(postWhy), rt::Icon::StopSign);
            return -1;
        }
        return failWrite(QStringLiteral("错误"), rt::sql::deleteFailedText(rt::sql::writeFailedText(rt::sqlca)));
    }
    return 1;
}

// Books a stored purchase in one transaction: part cards, prices, stock, the payable and the audit
// mark. If a step fails, the rollback undoes the lines already posted.
int audit(const QString& ywcode, const QString& userid, const QDateTime& when)
{
    if (!when.isValid()) {
        rt::MessageBox(kHint, QStringLiteral("无法读取服务器时间，不能审核！"));
        return 0;
    }
    // The lines and the mark are read under the write lock: a save or an
    // audit of another desk cannot change them before this commit.
    QString why;
    if (!base::f_lock_for_save(&why)) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("单据审核失败") + why);
        return -1;
    }
    // Refusals from here on happen with the lock held, so each rolls back before its message.
    auto refuse = [](const QString& text) {
        rt::sqlca.Rollback();
        rt::MessageBox(kHint, text);
        return 0;
    };
    Document doc;
    if (!load(Kind::Purchase, ywcode, doc))
        return refuse(QStringLiteral("请先保存数据再审核！"));
    if (doc.checkstate == QLatin1String("Y"))
        return refuse(QStringLiteral("该单已经审核，不能重复审核！"));
    if (blank(doc.supplier))
        return refuse(QStringLiteral("供应商'' 字段不能为空!"));
    // A line without a price would blank the part's purchase price, and a
    // quantity that is not positive would lower the stock.
    for (int i = 0; i < doc.lines.size(); ++i) {
        const Line& l = doc.lines[i];
        if (l.price.isNull())
            return refuse(QStringLiteral("第%1行 '单价' 不能为空，不能审核！").arg(i + 1));
        if (l.num.isNull() || !(dec(l.num) > rt::Decimal()))
            return refuse(QStringLiteral("第%1行 '数量' 必须大于0，不能审核！").arg(i + 1));
    }
    const QString failText = QStringLiteral("单据审核失败");
    bool ok = true;
    // Under the write lock no other desk can add the same code between the
    // look-up and the insert; the unique code index guards it besides.
    QString postWhy;
    for (const Line& l : doc.lines) {
        long long known = 0;
        if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list WHERE 配件编码 = :b"),
                                 {rt::Value(l.pjbm)}, {rt::Into(known)})
            != 0) {
            ok = false;
            break;
        }
        // A new part starts with a quantity of 0, because the posting below adds what was bought;
        // entering it here too would count it twice.
        if (known == 0)
            ok = exec(QStringLiteral("INSERT INTO ba_car_partinfo_list (商品类别, 配件编码, 配件名称, 配件规格, 单位, 所属车型, "
                                     "进货单价, 当前数量) VALUES ('', :b, :n, :g, :u, :x, :p, 0)"),
                      {rt::Value(l.pjbm), rt::Value(l.pjmc), rt::Value(l.gg), rt::Value(l.unit), rt::Value(l.cx), l.price})
                && rt::sqlca.SQLNRows == 1;
        // The price is set for known and new parts alike. If a part stands on two lines, at 10.00
        // and then 12.00, the later 12.00 remains.
        ok = ok
            && exec(QStringLiteral("UPDATE ba_car_partinfo_list SET 进货单价 = :p WHERE 配件编码 = :b"), {l.price, rt::Value(l.pjbm)})
            && partstock::post(l.pjbm, l.gg, dec(l.num), &postWhy);
        if (!ok)
            break;
    }
    // One payable is opened for the whole document, with the total bound twice: 250.00 is entered
    // as 250.00 due, 0.00 paid and 250.00 unpaid.
    ok = ok
        && exec(QStringLiteral("INSERT INTO kivu_ysgl_payable_main (yw_code, yw_date, company, 应付金额, 已付金额, 未付金额, 本次金额, "
                               "settlekind, billtype, salesman, settlementtype, human) VALUES (:c, :d, :s, :t, 0.00, :t2, 0.00, "
                               ":k, :b, :u, :st, :u2)"),
                {rt::Value(doc.yw_code), rt::Value(doc.yw_date), rt::Value(doc.supplier), rt::Value(doc.totalmoney),
                 rt::Value(doc.totalmoney), rt::Value(doc.settlekind), rt::Value(QStringLiteral("应付配件采购")),
                 rt::Value(userid), rt::Value(QStringLiteral("挂账")), rt::Value(userid)});
    // Marked only while still unaudited, so two desks cannot book it twice.
    ok = ok
        && exec(QStringLiteral("UPDATE kivu_car_part_sale_main SET checkstate = 'Y', checkman = :u, checkdate = :d "
                               "WHERE yw_code = :c AND isnull(checkstate, '') <> 'Y'"),
                {rt::Value(userid), rt::Value(when), rt::Value(doc.yw_code)})
        && rt::sqlca.SQLNRows == 1;
    if (!ok || rt::sqlca.Commit() != 0) {
        // Composed before the rollback, while rt::sqlca still describes the failed statement.
        const QString err = postWhy.isEmpty() ? rt::sql::writeFailedText(rt::sqlca) : postWhy;
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), failText + err);
        return -1;
    }
    rt::MessageBox(kHint, QStringLiteral("单据审核成功"));
    return 1;
}

} // namespace docs
} // namespace parts
