/*
 * Builds the purchase-return document for boutique parts on top of goods_document: the constructor
 * hands over the table and column names and wires the line amounts, and two pickers fill in the
 * supplier and the lines. An audit takes the stored quantities out of the repair shop's stock, and
 * a revocation puts them back. wf_confirm runs first and records in m_agreed which short lines the
 * clerk accepts; wf_book then checks the stock again and moves it. wf_audited finally offers
 * posting at once or leaves a pending row for the receivables. Checks and bookings read the stored
 * return, not the rows on screen.
 */
#include "goods/w_car_boutique_cg_return.h"

#include "storage_common.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"
#include "base/register/docno.h"
#include "base/register/picker_keys.h"
#include "base/register/rights.h"

#include <QHash>

namespace goods {

using namespace detail;

namespace {

// Written to zt when the posting waits. Revocation depends on the same text twice: a row with
// another zt blocks it, and only rows with this zt are deleted.
const QString kPending = QStringLiteral("挂账");

DocumentKind returnKind()
{
    DocumentKind k{QStringLiteral("w_car_boutique_cg_return"), QStringLiteral("精品采购退货"),
                   QStringLiteral("kivu_boutique_return_main"), QStringLiteral("kivu_boutique_return_detail"),
                   QStringLiteral("dw_car_boutique_cg_return_main"), QStringLiteral("dw_car_boutique_cg_return_detail"),
                   QStringLiteral("dw_car_boutique_cg_return_print"), QStringLiteral("w_car_boutique_cg_return_query"),
                   false, QString(), QString()};
    k.lineKey = QStringLiteral("pjbm");
    k.lineKeyCaption = QStringLiteral("配件编码");
    k.lineFigures = {QStringLiteral("sl"), QStringLiteral("dj"), QStringLiteral("je")};
    k.partyCaption = QStringLiteral("供货商");
    k.requiredHeader = {{QStringLiteral("stockcode"), QStringLiteral("仓库")},
                        {QStringLiteral("salesman"), QStringLiteral("业务员")}};
    k.postingItem = true;
    k.auditedStamp.clear();   // the stamp keeps its "审    核"
    return k;
}

// Turns a null into 0, so sums, products and shortage checks can take column values directly.
rt::Decimal decimalOf(const rt::Value& v)
{
    return v.isNull() ? rt::Decimal() : v.toDecimal();
}

// A stored line that moves stock: its part and a quantity other than 0.
struct PartLine {
    // Trimmed and not blank, as storedParts leaves blank codes out; it is also the key of the
    // running stock in wf_confirm and wf_book.
    QString pjbm;
    // Not 0, but a negative quantity is kept and moves the stock the other way.
    rt::Decimal sl;
};

// Reads the lines in xh order and appends them to out, which the caller passes in empty. The order
// matters beyond display: m_agreed stores positions in this list, so wf_confirm and wf_book must
// both get their lines from here. On false, out may already hold some of the lines and must not be
// used.
bool storedParts(const QString& code, QList<PartLine>& out)
{
    rt::Cursor cur = rt::sqlca.DeclareCursor(
        QStringLiteral("SELECT pjbm, sl FROM kivu_boutique_return_detail WHERE yw_code = :as_ywcode ORDER BY xh"));
    if (cur.Open({rt::Value(code)}) != 0)
        return false;
    for (;;) {
        rt::Value pjbm = rt::Value::null(rt::Type::String);
        rt::Value sl = rt::Value::null(rt::Type::Decimal);
        const int rc = cur.Fetch({rt::Into(pjbm), rt::Into(sl)});
        // 100 is the end of the rows, not an error; another non-zero code gives up the whole read.
        if (rc == 100)
            break;
        if (rc != 0) {
            cur.Close();
            return false;
        }
        // Lines with codes 'P1', '' and 'P2' and quantities 3, 4 and null yield only P1 with 3. A
        // null quantity counts as 0 here, so toDecimal below is not reached with a null.
        if (!isBlank(pjbm) && !decimalOf(sl).isZero())
            out.append({pjbm.toString().trimmed(), sl.toDecimal()});
    }
    cur.Close();
    return true;
}

// The stored header as the posting needs it.
struct StoredHeader {
    // These stay null when the stored column is null and go into the posting row as they are.
    rt::Value yw_date, supplier_code, supplier_name, totalmoney;
    // Trimmed, with null turned into an empty string, so callers can test for empty or "Y"
    // directly.
    QString stockcode, havechalk;
};

// Fills h from the stored return. A code without a stored row gives false just as a failed read
// does, so callers need no separate test for a missing return.
bool storedHeader(const QString& code, StoredHeader& h)
{
    h.yw_date = rt::Value::null(rt::Type::DateTime);
    h.supplier_code = rt::Value::null(rt::Type::String);
    h.supplier_name = rt::Value::null(rt::Type::String);
    h.totalmoney = rt::Value::null(rt::Type::Decimal);
    rt::Value stock = rt::Value::null(rt::Type::String), chalk = rt::Value::null(rt::Type::String);
    const int rc = rt::sqlca.SelectInto(
        QStringLiteral("SELECT yw_date, supplier_code, supplier_name, totalmoney, stockcode, havechalk "
                       "FROM kivu_boutique_return_main WHERE yw_code = :as_ywcode"),
        {rt::Value(code)},
        {rt::Into(h.yw_date), rt::Into(h.supplier_code), rt::Into(h.supplier_name), rt::Into(h.totalmoney),
         rt::Into(stock), rt::Into(chalk)});
    h.stockcode = stock.isNull() ? QString() : stock.toString().trimmed();
    h.havechalk = chalk.isNull() ? QString() : chalk.toString().trimmed();
    return rc == 0;
}

// The repair shop's stock of a part in a warehouse: 0 when the warehouse
// holds no row for it (or an empty one). false when the look-up fails.
bool stockOf(const QString& pjbm, const QString& ck, rt::Decimal& kcl)
{
    rt::Value v = rt::Value::null(rt::Type::Decimal);
    const int rc = rt::sqlca.SelectInto(
        QStringLiteral("SELECT kcl FROM kivu_qxqp_qipei_KC_kucun_main WHERE pjbm = :as_pjbm AND ck = :as_ck"),
        {rt::Value(pjbm), rt::Value(ck)}, {rt::Into(v)});
    // A missing row (100) leaves kcl at 0 and still counts as a successful look-up. Callers thus
    // see a part the warehouse does not keep as one with no stock, which isShort reports.
    kcl = rc == 0 ? decimalOf(v) : rt::Decimal();
    return rc == 0 || rc == 100;
}

// A stock equal to the quantity is enough: 5 against 5 is not short, 4 against 5 is. A stock of
// exactly 0 is short whatever the quantity, even a negative one.
bool isShort(const rt::Decimal& stock, const rt::Decimal& quantity)
{
    return stock.isZero() || stock < quantity;
}

// The one writer of the repair shop's part stock: kcl of (part, warehouse)
// moves by delta, an empty kcl counting as 0. A part the warehouse has no
// row for is not kept there: nothing changes and no row is made, so its
// revocation finds nothing to give back either.
bool moveStock(const QString& pjbm, const QString& ck, const rt::Decimal& delta)
{
    return rt::sqlca.Execute(QStringLiteral("UPDATE kivu_qxqp_qipei_KC_kucun_main SET kcl = isnull(kcl, 0) + :ad_delta "
                                            "WHERE pjbm = :as_pjbm AND ck = :as_ck"),
                             {rt::Value(delta), rt::Value(pjbm), rt::Value(ck)})
           == 0;
}

// The return's posting row for the receivables of the repair shop.
bool insertPosting(const QString& code, const StoredHeader& h, const QString& state)
{
    const rt::Value zero(rt::Decimal::parse(QStringLiteral("0.00")).value_or(rt::Decimal()));
    // The values carry no names, so their order must follow the markers in the statement. yw_date
    // fills both dates and the total fills both zje and bcje, while yhje, yfyh, yfje and bcye
    // start at 0. The current operator is entered as both lrr and ywy.
    return rt::sqlca.Execute(
               QStringLiteral("INSERT INTO kivu_qxqp_repair_ruzhang_main (yw_date, gys_code, gys_name, yw_code, js_date, "
                              "zje, yhje, yfyh, yfje, bcje, bcye, rzfs, bz, zt, by_1, by_2, lrr, ywy) VALUES (:adt_date, "
                              ":as_gys, :as_gysname, :as_ywcode, :adt_js, :ad_zje, :ad_yhje, :ad_yfyh, :ad_yfje, :ad_bcje, "
                              ":ad_bcye, '现金', NULL, :as_zt, '收车单', NULL, :as_lrr, :as_ywy)"),
               {h.yw_date, h.supplier_code, h.supplier_name, rt::Value(code), h.yw_date, h.totalmoney, zero, zero, zero,
                h.totalmoney, zero, rt::Value(state), rt::Value(::gs_opername), rt::Value(::gs_opername)})
           == 0;
}

} // namespace

w_car_boutique_cg_return::w_car_boutique_cg_return() : goods_document(returnKind())
{
    Resize(4087, 2416);
    dw_button->Resize(4027, dw_button->height());
    dw_1->Move(14, 204);
    dw_1->Resize(4030, 650);
    cb_1->Move(2149, 396);
    cb_1->Resize(165, 92);
    cb_1->setFont(QStringLiteral("Arial"), -12, 700);
    dw_2->Move(14, 862);
    dw_2->Resize(4030, 1360);
    // The return picks no vehicle and keeps no movement ledger.
    cb_2->setVisible(false);
    cb_2->setEnabled(false);

    // Adds up je over all lines and writes the sum to the header: lines of 10 and 5.50 give 15.50.
    // A null total is replaced even when the sum is 0.
    dw_2->on(QStringLiteral("ue_sum"), [this] {
        const long head = dw_1->GetRow();
        if (head < 1)
            return;
        rt::Decimal total;
        for (long r = 1; r <= dw_2->RowCount(); ++r)
            total += decimalOf(dw_2->GetItemValue(r, QStringLiteral("je")));
        const rt::Value now = dw_1->GetItemValue(head, QStringLiteral("totalmoney"));
        // An unchanged total leaves the header unchanged.
        if (now.isNull() || decimalOf(now) != total)
            dw_1->SetItem(head, QStringLiteral("totalmoney"), rt::Value(total));
    });
    // 金额 = 数量 × 单价 while either is typed; text that is no number counts 0.
    dw_2->on(QStringLiteral("editchanged"), [this](rt::Event& e) {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (!dwo)
            return;
        const long row = e.argLong(0);
        // Finds the other factor of the product; an edit in a column other than sl or dj leaves
        // this empty and changes nothing. Typing 3 into sl beside a dj of 12.50 sets je to 37.50.
        // The typed factor comes from the event's text, the other one from the row.
        const QString other = dwo->name == QLatin1String("sl") ? QStringLiteral("dj")
                              : dwo->name == QLatin1String("dj") ? QStringLiteral("sl")
                                                                 : QString();
        if (other.isEmpty() || row < 1 || row > dw_2->RowCount())
            return;
        const rt::Decimal typed = rt::Decimal::parse(e.argString(2).trimmed()).value_or(rt::Decimal());
        dw_2->SetItem(row, QStringLiteral("je"), rt::Value(typed * decimalOf(dw_2->GetItemValue(row, other))));
    });
    dw_2->on(QStringLiteral("doubleclicked"), [this](rt::Event& e) {
        const auto* dwo = e.argIf<rt::dw::DwObject>(3);
        if (dwo && dwo->name == QLatin1String("pjbm"))
            wf_pick_parts();
    });
    // The keys reach the picker too: F4 in a field of the line that has no
    // list of its own (the part code takes no cursor) opens it for the line,
    // as a double-click on the part code does.
    declare(QStringLiteral("ue_pick_parts"));
    on(QStringLiteral("ue_pick_parts"), [this] { wf_pick_parts(); });
    base::f_picker_keys(*dw_2, {{{}, nullptr, this, QStringLiteral("ue_pick_parts")}});
}

// Lets the clerk choose a supplier and returns 1 only once both supplier fields of the header are
// set. A protected header, a cancelled picker, an empty answer or a failed look-up returns 0 and
// leaves the header as it was.
int w_car_boutique_cg_return::wf_pick_party()
{
    const long row = dw_1->GetRow();
    if (headerProtected() || row < 1)
        return 0;
    if (rt::Open(QStringLiteral("w_qxqp_gonghuoshang_select"), this) != 1)
        return 0;
    // Only the picker's own answer counts: nothing chosen, nothing changes.
    const auto* answer = rt::message().structure<str_select>();
    if (!answer || answer->s_code.isEmpty() || answer->s_code.first().trimmed().isEmpty())
        return 0;
    const QString code = answer->s_code.first().trimmed();
    rt::Value type = rt::Value::null(rt::Type::String), name = rt::Value::null(rt::Type::String);
    // The picker supplies only the code; the code and name written to the header both come from
    // this row, so they belong together.
    const int rc = rt::sqlca.SelectInto(QStringLiteral("SELECT gys_type, gys_name FROM BA_qxqp_repair_gonghuoshang_info "
                                                       "WHERE gys_type = :as_code"),
                                        {rt::Value(code)}, {rt::Into(type), rt::Into(name)});
    if (rc != 0) {
        rt::MessageBox(kTip, rc == 100 ? QStringLiteral("供应商 '%1' 不存在").arg(code)
                                       : QStringLiteral("读取供应商失败") + rt::sql::failedText(rt::sqlca));
        return 0;
    }
    dw_1->SetItem(row, QStringLiteral("supplier_code"), rt::Value(type.isNull() ? QString() : type.toString()));
    dw_1->SetItem(row, QStringLiteral("supplier_name"), rt::Value(name.isNull() ? QString() : name.toString()));
    return 1;
}

// Adds a line for each chosen part found in the archive and returns 1 if there was at least one.
// The header must already name a warehouse, because it is copied into each new line.
int w_car_boutique_cg_return::wf_pick_parts()
{
    if (dw_2->Describe(QStringLiteral("datawindow.readonly")).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return 0;
    const long head = dw_1->GetRow();
    if (head < 1)
        return 0;
    const rt::Value stock = dw_1->GetItemValue(head, QStringLiteral("stockcode"));
    if (isBlank(stock)) {
        rt::MessageBox(kTip, QStringLiteral("请先选择订货仓库"));
        return 0;
    }
    // Taken before the picker opens: this is the line the parts will replace, and it is checked
    // against the row count again before the deletion.
    const long current = dw_2->GetRow();
    if (rt::Open(QStringLiteral("w_car_boutique_part_select"), this) != 1)
        return 0;
    const auto* answer = rt::message().structure<str_select>();
    if (!answer || answer->s_code.isEmpty())
        return 0;
    const QStringList codes = answer->s_code;
    // Every part is read afresh: a code the archive does not hold adds no
    // line and takes no values of the part before it.
    struct Part {
        rt::Value pjbm, pjmc, gg, cx, dw, dj;
    };
    QList<Part> parts;
    QStringList unknown;
    for (const QString& code : codes) {
        Part p{rt::Value::null(rt::Type::String), rt::Value::null(rt::Type::String), rt::Value::null(rt::Type::String),
               rt::Value::null(rt::Type::String), rt::Value::null(rt::Type::String), rt::Value::null(rt::Type::Decimal)};
        const int rc = rt::sqlca.SelectInto(QStringLiteral("SELECT 配件编码, 配件名称, 配件规格, 所属车型, 单位, 进价 "
                                                           "FROM ba_car_partinfo_list WHERE 配件编码 = :as_code"),
                                            {rt::Value(code)},
                                            {rt::Into(p.pjbm), rt::Into(p.pjmc), rt::Into(p.gg), rt::Into(p.cx),
                                             rt::Into(p.dw), rt::Into(p.dj)});
        if (rc != 0) {
            unknown << code;
            continue;
        }
        if (p.pjmc.isNull())
            p.pjmc = rt::Value(QString());
        // The amount below calls toDecimal on the price, so a part without one enters at 0.
        if (p.dj.isNull())
            p.dj = rt::Value(rt::Decimal());
        parts.append(p);
    }
    if (!parts.isEmpty()) {
        // The double-clicked line gives way to the chosen parts.
        if (current >= 1 && current <= dw_2->RowCount())
            dw_2->DeleteRow(current);
        // Each new line carries the header's document number, the key by which storedParts later
        // finds the lines.
        const rt::Value number = dw_1->GetItemValue(head, QStringLiteral("yw_code"));
        for (const Part& p : parts) {
            const long r = dw_2->InsertRow(0);
            // New lines start with quantity 0 and therefore amount 0; the editchanged handler
            // works out je once the clerk types a quantity.
            const rt::Value sl{rt::Decimal()};
            dw_2->SetItem(r, QStringLiteral("pjbm"), p.pjbm);
            dw_2->SetItem(r, QStringLiteral("pjmc"), p.pjmc);
            dw_2->SetItem(r, QStringLiteral("gg"), p.gg);
            dw_2->SetItem(r, QStringLiteral("cx"), p.cx);
            dw_2->SetItem(r, QStringLiteral("stock"), stock);
            dw_2->SetItem(r, QStringLiteral("sl"), sl);
            dw_2->SetItem(r, QStringLiteral("dw"), p.dw);
            dw_2->SetItem(r, QStringLiteral("dj"), p.dj);
            dw_2->SetItem(r, QStringLiteral("je"), rt::Value(p.dj.toDecimal() * sl.toDecimal()));
            dw_2->SetItem(r, QStringLiteral("yw_code"), number);
            dw_2->SetRow(r);
        }
        // Goes to the first of the added lines: with 7 rows after adding 3 parts, that is 7 - 3 +
        // 1 = 5. The cursor then stands in sl, the figure still to be entered.
        dw_2->ScrollToRow(dw_2->RowCount() - parts.size() + 1);
        dw_2->SetRow(dw_2->RowCount() - parts.size() + 1);
        dw_2->SetColumn(QStringLiteral("sl"));
        dw_2->SetFocus();
    }
    // Reported after the found parts are in place, so one unknown code does not cost the clerk the
    // rest of the choice.
    if (!unknown.isEmpty())
        rt::MessageBox(kTip, QStringLiteral("配件档案中没有以下配件编码，未加入明细：\n") + unknown.join(QStringLiteral("、")));
    return parts.isEmpty() ? 0 : 1;
}

// Asks the clerk about each line the stock cannot cover, before the audit books anything. False
// means the clerk declined; true lets the audit go on, with the accepted line positions in
// m_agreed for wf_book. The list is emptied first, so consent given for an earlier attempt does
// not carry over.
bool w_car_boutique_cg_return::wf_confirm(bool audit, const QString& code)
{
    m_agreed.clear();
    // A return audited meanwhile is refused under the lock, unasked.
    if (!audit || storedState(kind().mainTable, code).checkstates == QLatin1String("Y"))
        return true;
    QList<PartLine> lines;
    StoredHeader h;
    // A failed read asks nothing here: the audit under the lock reports it.
    if (!storedHeader(code, h) || !storedParts(code, lines))
        return true;
    // What remains of each part after the lines handled so far, as one part can stand on several
    // lines. With 5 in stock and lines of 3 and 4, the first leaves 2 and the second is short,
    // though either alone would be covered.
    QHash<QString, rt::Decimal> left;
    for (int i = 0; i < lines.size(); ++i) {
        const PartLine& l = lines[i];
        if (!left.contains(l.pjbm)) {
            rt::Decimal kcl;
            if (!stockOf(l.pjbm, h.stockcode, kcl))
                return true;
            left.insert(l.pjbm, kcl);
        }
        const rt::Decimal stock = left.value(l.pjbm);
        if (isShort(stock, l.sl)) {
            const QString question = QStringLiteral("配件编码为") + l.pjbm
                                     + QStringLiteral("的物料库存为0或小于出库数量,是否继续反审核？\n")
                                     + QStringLiteral("选择<是>--库存会0出库，出现负数;\n")
                                     + QStringLiteral("选择<否>--只保存当前单据但不生效，只到审核后，该物料才会出库！");
            // Only an explicit yes continues, and the second button, no, is the default. A single
            // no drops the consents already given and ends the questions.
            if (rt::MessageBox(kTip, question, rt::Icon::Question, rt::Buttons::YesNo, 2) != 1) {
                m_agreed.clear();
                return false;
            }
            // Consent is kept by line position, not by part, so a second short line of the same
            // part is asked about again.
            m_agreed.append(i);
        }
        // Deducted for accepted lines too, so the remainder may go below 0: 2 less 4 leaves -2 for
        // the next line of that part.
        left.insert(l.pjbm, stock - l.sl);
    }
    return true;
}

// Books an audit or its revocation on the stored return. Failed stands for a database error and
// carries no text, Refused carries the reason for the clerk, and a default Booking means success.
// It neither commits nor rolls back, so lines moved before a later failure are left to the
// caller's transaction.
goods_document::Booking w_car_boutique_cg_return::wf_book(bool audit, const QString& code, const rt::Value&,
                                                          const QDateTime&)
{
    const QString name = audit ? QStringLiteral("审核") : QStringLiteral("反审核");
    StoredHeader h;
    QList<PartLine> lines;
    if (!storedHeader(code, h) || !storedParts(code, lines))
        return {Booking::Failed, QString()};
    // Also true for a return whose lines all have a blank part code or a zero quantity, since
    // storedParts drops those.
    if (lines.isEmpty())
        return {Booking::Refused, QStringLiteral("没有数据，不能") + name};
    if (h.stockcode.isEmpty())
        return {Booking::Refused, QStringLiteral("没有仓库信息，不能") + name};
    if (!audit) {
        // The receivables have booked a posted return: its stock stays.
        long long posted = 0;
        // Counts rows whose zt is anything but pending; isnull makes a null zt count as posted as
        // well. A return with no posting row, or only a pending one, passes.
        if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_qxqp_repair_ruzhang_main "
                                                "WHERE yw_code = :as_ywcode AND isnull(zt, '') <> :as_zt"),
                                 {rt::Value(code), rt::Value(kPending)}, {rt::Into(posted)})
            != 0)
            return {Booking::Failed, QString()};
        // Either sign is enough to refuse: a posting row past pending, or the header's own
        // havechalk mark.
        if (posted > 0 || h.havechalk == QLatin1String("Y"))
            return {Booking::Refused, QStringLiteral("单据已入账，不能反审核")};
    }
    // Used by the audit only; a revocation moves the stock back without a shortage check.
    QHash<QString, rt::Decimal> left;
    for (int i = 0; i < lines.size(); ++i) {
        const PartLine& l = lines[i];
        if (audit) {
            // The stock as it stands under the lock: a shortage the clerk
            // was not asked about (stock taken meanwhile) stops the audit.
            if (!left.contains(l.pjbm)) {
                rt::Decimal kcl;
                if (!stockOf(l.pjbm, h.stockcode, kcl))
                    return {Booking::Failed, QString()};
                left.insert(l.pjbm, kcl);
            }
            const rt::Decimal stock = left.value(l.pjbm);
            // Follows the same running remainder as wf_confirm, so position i means the same line
            // in both. If 5 in stock covered a line of 4 when the clerk was asked and only 2 are
            // left now, the line is short without consent and the audit is refused.
            if (isShort(stock, l.sl) && !m_agreed.contains(i))
                return {Booking::Refused,
                        QStringLiteral("配件编码为%1的库存已被其他用户改变，请重新审核").arg(l.pjbm)};
            left.insert(l.pjbm, stock - l.sl);
        }
        // A line of 3 moves the stock by -3 on audit and by +3 on revocation, so the two cancel
        // out.
        if (!moveStock(l.pjbm, h.stockcode, audit ? -l.sl : l.sl))
            return {Booking::Failed, QString()};
    }
    // The pending posting row is written only when the clerk, asked after
    // the audit, leaves the posting to the receivables (wf_audited).
    if (!audit && rt::sqlca.Execute(QStringLiteral("DELETE FROM kivu_qxqp_repair_ruzhang_main "
                                                "WHERE yw_code = :as_ywcode AND zt = :as_zt"),
                                 {rt::Value(code), rt::Value(kPending)})
               != 0) {
        return {Booking::Failed, QString()};
    }
    // The consents are used up by this booking; another audit has to ask again.
    m_agreed.clear();
    return {};
}

// Asks whether to post the audited return now. Yes hands over to the ue_fk event and writes no row
// here; any other answer stores a pending posting row in a transaction of its own.
void w_car_boutique_cg_return::wf_audited()
{
    const QString question = QStringLiteral("已审核成功!是否立即入账") + title() + QStringLiteral("?\n")
                             + QStringLiteral("选择<是>--该单据可立即入账处理;\n")
                             + QStringLiteral("选择<否>--只审核当前单据但不立即入账！\n")
                             + QStringLiteral("在需要入账的时候，请到应收应付——应收窗口入账！");
    if (rt::MessageBox(QStringLiteral("正在审核..."), question, rt::Icon::Question, rt::Buttons::YesNo, 2) == 1) {
        TriggerEvent(QStringLiteral("ue_fk"));
        return;
    }
    // Later: the return waits in the posting table for the receivables.
    const long head = std::max(1L, dw_1->GetRow());
    const QString code = text(*dw_1, head, "yw_code");
    // The error text is taken before the rollback, which uses the same sqlca and could replace it.
    // The rollback comes before the message box, so the transaction does not stay open while the
    // clerk reads.
    auto fail = [](const QString& why) {
        const QString reason = why.isEmpty() ? rt::sql::writeFailedText(rt::sqlca) : why;
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("待入账记录写入失败") + reason, rt::Icon::StopSign);
    };
    QString why;
    if (!base::f_lock_for_save(&why))
        return fail(why);
    // Read after the lock is taken, so the posting row gets the supplier, date and total as stored
    // at that moment.
    StoredHeader h;
    if (!storedHeader(code, h))
        return fail(QString());
    // The commit is tried only after a successful insert, and a failure of either one rolls back
    // and is reported.
    if (!insertPosting(code, h, kPending) || rt::sqlca.Commit() != 0)
        return fail(QString());
}

} // namespace goods
