// The audit of a goods document and its revocation: the header's mark and
// the movement rows of the stored goods lines, written and committed together
// under the database's write lock.
#include "goods/goods_document.h"

#include "storage_common.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/decimal.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"
#include "base/register/docno.h"
#include "base/register/rights.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>

namespace goods {

using namespace detail;

namespace {

rt::Value negated(const rt::Value& v)
{
    if (v.isNull())
        return v;
    return rt::Value(-v.toDecimal());
}

// A goods line as stored, or a movement row as the ledger holds it (party
// is then its 客户名称).
struct StoredLine {
    rt::Value stock, pjmc, gg, dw, sl, weight, party;
};

// The stored lines that the ledger books: those with goods and a quantity
// or a weight (the one missing is booked as null, as the line holds it); a
// line with neither moves nothing. false when the look-up fails.
bool bookedLines(const QString& detailTable, const QString& code, QList<StoredLine>& out)
{
    rt::Cursor cur = rt::sqlca.DeclareCursor(QStringLiteral("SELECT stock, pjmc, gg, dw, sl, by_4 FROM ") + detailTable
                                             + QStringLiteral(" WHERE yw_code = :as_ywcode ORDER BY xh"));
    if (cur.Open({rt::Value(code)}) != 0)
        return false;
    for (;;) {
        StoredLine l;
        l.sl = rt::Value::null(rt::Type::Decimal);
        l.weight = rt::Value::null(rt::Type::Decimal);
        const int rc = cur.Fetch({rt::Into(l.stock), rt::Into(l.pjmc), rt::Into(l.gg), rt::Into(l.dw), rt::Into(l.sl),
                                  rt::Into(l.weight)});
        if (rc == 100)
            break;
        if (rc != 0) {
            cur.Close();
            return false;
        }
        if (!isBlank(l.pjmc) && (!l.sl.isNull() || !l.weight.isNull()))
            out.append(l);
    }
    cur.Close();
    return true;
}

// What identifies a movement row: every column the booking writes from a
// line, figures by value.
QString rowKey(const StoredLine& l)
{
    QStringList parts;
    for (const rt::Value* v : {&l.stock, &l.party, &l.pjmc, &l.gg, &l.dw})
        parts << (v->isNull() ? QStringLiteral("\x1f") : v->toString());
    for (const rt::Value* v : {&l.sl, &l.weight})
        parts << (v->isNull() ? QStringLiteral("\x1f") : v->toDecimal().toString());
    return parts.join(QChar(0x1e));
}

// The rows the audits of a document booked that no revocation has taken
// back yet, in the order they were booked: the revocation books exactly
// their counter-rows, whatever the lines hold now. false when the look-up
// fails.
bool outstandingRows(const QString& code, const QString& auditMemo, const QString& revokeMemo, QList<StoredLine>& out)
{
    rt::Cursor cur = rt::sqlca.DeclareCursor(
        QStringLiteral("SELECT 仓库, 客户名称, 货物名称, 批号, 单位, 数量, 重量, 备注 FROM kivu_boutique_stock_info "
                       "WHERE 单据编号 = :as_ywcode AND 备注 IN (:as_audit, :as_revoke)"));
    if (cur.Open({rt::Value(code), rt::Value(auditMemo), rt::Value(revokeMemo)}) != 0)
        return false;
    QList<StoredLine> booked;
    QHash<QString, int> takenBack;
    for (;;) {
        StoredLine l;
        l.sl = rt::Value::null(rt::Type::Decimal);
        l.weight = rt::Value::null(rt::Type::Decimal);
        rt::Value memo;
        const int rc = cur.Fetch({rt::Into(l.stock), rt::Into(l.party), rt::Into(l.pjmc), rt::Into(l.gg), rt::Into(l.dw),
                                  rt::Into(l.sl), rt::Into(l.weight), rt::Into(memo)});
        if (rc == 100)
            break;
        if (rc != 0) {
            cur.Close();
            return false;
        }
        if (!memo.isNull() && memo.toString() == auditMemo) {
            booked.append(l);
        } else {
            // A counter-row cancels the row it negates.
            l.sl = negated(l.sl);
            l.weight = negated(l.weight);
            ++takenBack[rowKey(l)];
        }
    }
    cur.Close();
    for (const StoredLine& l : booked) {
        int& back = takenBack[rowKey(l)];
        if (back > 0)
            --back;
        else
            out.append(l);
    }
    return true;
}

enum class Step { Audit, Revoke };

struct StepTexts {
    const char* name;       // "审核" / "反审核"
    const char* already;    // the refusal when another desk got there first
};

StepTexts textsOf(Step step)
{
    return step == Step::Audit ? StepTexts{"审核", "单据已审核，不能审核"} : StepTexts{"反审核", "单据未审核，不能反审核"};
}

} // namespace

// The audit (incoming rows, mark "Y") or the revocation (outgoing rows,
// mark "N"). Both apply the same checks; the state is read and changed
// under the write lock, and the header's mark changes only from the state
// read, so a second desk doing the same is refused, never booked twice.
long goods_document::changeAudit(bool audit)
{
    const Step step = audit ? Step::Audit : Step::Revoke;
    const StepTexts texts = textsOf(step);
    const QString name = QString::fromUtf8(texts.name);
    dw_1->AcceptText();
    dw_2->AcceptText();
    if (dw_1->RowCount() < 1 || dw_2->RowCount() < 1) {
        rt::MessageBox(kTip, QStringLiteral("没有数据，不能") + name);
        return -1;
    }
    if (changes() > 0) {
        rt::MessageBox(kTip, QStringLiteral("请先保存单据"));
        return -1;
    }
    const long head = std::max(1L, dw_1->GetRow());
    const QString code = text(*dw_1, head, "yw_code");
    if (isBlank(dw_1->GetItemValue(head, QStringLiteral("supplier_code")))) {
        rt::MessageBox(kTip, QStringLiteral("没有") + m_kind.partyCaption + QStringLiteral("信息，不能") + name);
        return -1;
    }
    if (isBlank(rt::Value(code))) {
        rt::MessageBox(kTip, QStringLiteral("没有单据信息，不能") + name);
        return -1;
    }
    if (!base::gf_has_right(className()))
        return -1;
    const QDateTime when = base::f_get_sysdatetime();
    if (!when.isValid()) {
        rt::MessageBox(kTip, QStringLiteral("无法读取服务器时间，不能") + name);
        return -1;
    }
    if (!wf_confirm(audit, code))
        return -1;
    auto refuse = [](const QString& text) {
        rt::sqlca.Rollback();
        rt::MessageBox(kTip, text);
        return -1L;
    };
    auto fail = [&name](const QString& why) {
        const QString reason = why.isEmpty() ? rt::sql::writeFailedText(rt::sqlca) : why;
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), name + QStringLiteral("失败：") + reason, rt::Icon::StopSign);
        return -1L;
    };
    QString why;
    if (!base::f_lock_for_save(&why))
        return fail(why);
    // From here on nothing this reads can change under it.
    const StoredState stored = storedState(m_kind.mainTable, code);
    if (stored.failed)
        return fail(QString());
    if (!stored.found)
        return refuse(QStringLiteral("请先保存单据"));
    const bool isAudited = stored.checkstates == QLatin1String("Y");
    if (audit && isAudited)
        return refuse(QString::fromUtf8(texts.already));
    if (!audit && !isAudited)
        return refuse(QString::fromUtf8(texts.already));
    const rt::Values mark = audit ? rt::Values{rt::Value(::gs_opername), rt::Value(when), rt::Value(code)}
                                  : rt::Values{rt::Value(code)};
    const int rc = rt::sqlca.Execute(
        QStringLiteral("UPDATE ") + m_kind.mainTable
            + (audit ? QStringLiteral(" SET checkstates = 'Y', checkman = :as_man, checkdate = :adt_when "
                                      "WHERE yw_code = :as_ywcode AND isnull(checkstates, 'N') <> 'Y'")
                     : QStringLiteral(" SET checkstates = 'N', checkman = '', checkdate = NULL "
                                      "WHERE yw_code = :as_ywcode AND checkstates = 'Y'")),
        mark);
    if (rc != 0)
        return fail(QString());
    if (rt::sqlca.SQLNRows != 1)
        return refuse(QString::fromUtf8(texts.already));
    const Booking booked = wf_book(audit, code, stored.customer, when);
    if (booked.outcome == Booking::Refused)
        return refuse(booked.text);
    if (booked.outcome == Booking::Failed)
        return fail(booked.text);
    if (rt::sqlca.Commit() != 0) {
        const QString reason = rt::sql::writeFailedText(rt::sqlca);
        wf_unbook();
        return fail(reason);
    }
    dw_3->ResetUpdate();
    m_firstBooked = 0;
    // The header on screen shows what is stored now.
    dw_1->SetItem(head, QStringLiteral("checkstates"), rt::Value(audit ? QStringLiteral("Y") : QStringLiteral("N")));
    dw_1->SetItem(head, QStringLiteral("checkman"), rt::Value(audit ? ::gs_opername : QString()));
    dw_1->SetItem(head, QStringLiteral("checkdate"), audit ? rt::Value(when) : rt::Value::null(rt::Type::DateTime));
    dw_1->ResetUpdate();
    return 1;
}

goods_document::Booking goods_document::wf_book(bool audit, const QString& code, const rt::Value& party,
                                                const QDateTime& when)
{
    const QString name = QString::fromUtf8(textsOf(audit ? Step::Audit : Step::Revoke).name);
    // A receipt's audit books its goods in, an issue's books them out; the
    // revocation books the counter-rows of what the audits booked and no
    // revocation took back. Ledger rows are never deleted.
    const bool incoming = audit == m_kind.auditBooksIn;
    QList<StoredLine> lines;
    if (audit) {
        if (!bookedLines(m_kind.detailTable, code, lines))
            return {Booking::Failed, QString()};
        if (lines.isEmpty())
            return {Booking::Refused, QStringLiteral("没有数据，不能") + name};
        for (StoredLine& l : lines) {
            l.party = party;
            if (!incoming) {
                l.sl = negated(l.sl);
                l.weight = negated(l.weight);
            }
        }
    } else {
        if (!outstandingRows(code, m_kind.auditMemo, m_kind.revokeMemo, lines))
            return {Booking::Failed, QString()};
        for (StoredLine& l : lines) {
            l.sl = negated(l.sl);
            l.weight = negated(l.weight);
        }
    }
    m_firstBooked = dw_3->RowCount() + 1;
    for (const StoredLine& l : lines) {
        const long r = dw_3->InsertRow(0);
        dw_3->SetItem(r, QStringLiteral("仓库"), l.stock);
        dw_3->SetItem(r, QStringLiteral("客户名称"), l.party);
        dw_3->SetItem(r, QStringLiteral("货物名称"), l.pjmc);
        dw_3->SetItem(r, QStringLiteral("数量"), l.sl);
        dw_3->SetItem(r, QStringLiteral("重量"), l.weight);
        dw_3->SetItem(r, QStringLiteral("批号"), l.gg);
        dw_3->SetItem(r, QStringLiteral("单据编号"), rt::Value(code));
        dw_3->SetItem(r, QStringLiteral("标志"), rt::Value(incoming ? QStringLiteral("入库") : QStringLiteral("出库")));
        dw_3->SetItem(r, QStringLiteral("日期"), rt::Value(when));
        dw_3->SetItem(r, QStringLiteral("单位"), l.dw);
        dw_3->SetItem(r, QStringLiteral("备注"), rt::Value(audit ? m_kind.auditMemo : m_kind.revokeMemo));
        dw_3->SetItem(r, QStringLiteral("操作人"), rt::Value(::gs_opername));
    }
    if (lines.isEmpty())
        return {};
    if (dw_3->Update(true, false) != 1) {
        const QString reason = rt::sql::writeFailedText(rt::sqlca);
        wf_unbook();
        return {Booking::Failed, reason};
    }
    return {};
}

void goods_document::wf_unbook()
{
    if (m_firstBooked < 1)
        return;
    for (long r = dw_3->RowCount(); r >= m_firstBooked; --r)
        dw_3->DeleteRow(r);
    m_firstBooked = 0;
}

bool goods_document::wf_confirm(bool, const QString&)
{
    return true;
}

void goods_document::wf_audited()
{
    rt::MessageBox(QStringLiteral("正在审核..."), QStringLiteral("已审核成功!"));
}

long goods_document::ue_sh()
{
    if (changeAudit(true) != 1)
        return -1;
    setEditProtect(true);
    setToolbar({{"新明细", false}, {"删除单", false}, {"删除行", false}, {"保存", false}, {"审核", false},
                {"反审核", true}});
    dw_1->Modify(QStringLiteral("t_sh.visible='1'"));
    wf_audited();
    if (!m_kind.auditedStamp.isEmpty())
        dw_1->Modify(QStringLiteral("t_sh.text='%1'").arg(m_kind.auditedStamp));
    return 1;
}

long goods_document::ue_fsh()
{
    if (changeAudit(false) != 1)
        return -1;
    setEditProtect(false);
    setToolbar({{"新明细", true}, {"删除行", true}, {"删除单", true}, {"保存", true}, {"审核", true},
                {"反审核", false}});
    dw_1->Modify(QStringLiteral("t_sh.visible='0'"));
    rt::MessageBox(kTip, QStringLiteral("已弃审！"));
    return 1;
}

} // namespace goods
