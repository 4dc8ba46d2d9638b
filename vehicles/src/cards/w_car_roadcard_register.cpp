/*
 * Registers road cards and protects the link between a card and its recharges, which refer to it
 * by card number. wf_check_code refuses a number that another card has, and a change of number
 * once recharges exist. The delete button makes a similar check before it lets the inherited
 * delete run. Both look up recharges under the number as stored, not as edited in the form.
 */
#include "vehicles/cards/w_car_roadcard_register.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"

namespace vehicles {

namespace {

base::RegisterProfile roadcardProfile()
{
    base::RegisterProfile p;
    p.dataObject = QStringLiteral("dw_car_roadcard_register");
    p.printObject = QStringLiteral("dw_car_roadcode_register_print");
    p.table = QStringLiteral("kivu_car_roadcard");
    p.storedKey = QStringLiteral("xh");
    p.keyColumn = QStringLiteral("code");
    p.keyInUserid = false;
    p.emptyKeyText = QStringLiteral("路卡号为空不能删除");
    p.answerColumn = QStringLiteral("code");
    return p;
}

} // namespace

w_car_roadcard_register::w_car_roadcard_register()
    : w_car_record_form(QStringLiteral("w_car_roadcard_register"), QStringLiteral("路卡购卡"), roadcardProfile(),
                        {{QStringLiteral("code"), QStringLiteral("路卡号")}}, Answer::Key)
{
    is_eventdate = QStringLiteral("buydate");
    ii_save_icon = rt::Icon::Information;   // the save's messages of the inspection and card forms
    ib_reread = true;
    // The card type (类别) is chosen from the road-card types.
    wf_listed_only({QStringLiteral("ddw_car_roadcard")});
    ib_quiet_unchanged = true;
    Resize(3480, 900);
    cb_delete->overrideEvent(QStringLiteral("clicked"), [this](rt::Event& e) -> long {
        const long row = dw_master->GetRow();
        if (row >= 1 && !isNewRow(*dw_master, row)) {
            const QString stored = dw_master->store().GetItemString(row, QStringLiteral("code"), rt::dw::Buffer::Primary, true);
            // A failed count gives -1 and blocks the delete as well, since recharges might exist.
            if (wf_recharges(stored) != 0) {
                rt::MessageBox(QStringLiteral("提示"), QStringLiteral("该路卡已有充值记录,不能删除!"), rt::Icon::Exclamation);
                return 0;
            }
        }
        // Runs the inherited delete, which also handles a row that was never saved.
        return e.callAncestor();
    });
}

// Returns the number of recharges booked under code, or -1 when the count fails; callers have to
// tell -1 from 0.
long long w_car_roadcard_register::wf_recharges(const QString& code)
{
    long long n = 0;
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_car_roadcard_recharge WHERE roadcode = :as_code"),
                             {rt::Value(code)}, {rt::Into(n)}) != 0)
        return -1;
    return n;
}

// Returns 1 when the number may be saved; otherwise the result of wf_refuse or wf_failed, or -1
// without a current row.
long w_car_roadcard_register::wf_check_code()
{
    const long row = dw_master->GetRow();
    if (row < 1)
        return -1;
    const QString code = wf_text(QStringLiteral("code")).trimmed();
    const bool isNew = isNewRow(*dw_master, row);
    const rt::Value self =
        isNew ? rt::Value() : dw_master->store().GetItemValue(row, QStringLiteral("xh"), rt::dw::Buffer::Primary, true);
    long long n = 0;
    // The card's own row is left out by its xh. A new card has none and passes -1, because in SQL
    // a comparison with NULL is never true: the count would be 0 and a duplicate would slip
    // through.
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_car_roadcard WHERE code = :as_code AND xh <> :al_self"),
                             {rt::Value(code), self.isNull() ? rt::Value(-1) : self}, {rt::Into(n)}) != 0)
        return wf_failed(QStringLiteral("检查路卡号是否重复失败!\n") + rt::sql::saveFailedText(rt::sqlca));
    if (n > 0)
        return wf_refuse(QStringLiteral("路卡号 '%1' 已经登记，不能重复登记!").arg(code), QStringLiteral("code"));
    // 期初金额 and 当前金额 are stored as typed, neither worked out of the other.
    if (isNew)
        return 1;
    const QString stored = dw_master->store().GetItemString(row, QStringLiteral("code"), rt::dw::Buffer::Primary, true);
    // Recharges hold the card number in roadcode. If a card with recharges went from A01 to A02,
    // they would still point to A01, so the change is allowed just when the count is 0.
    if (stored != wf_text(QStringLiteral("code"))) {
        const long long recharges = wf_recharges(stored);
        if (recharges < 0)
            return wf_failed(QStringLiteral("读取路卡充值记录失败!\n") + rt::sql::saveFailedText(rt::sqlca));
        if (recharges > 0)
            return wf_refuse(QStringLiteral("路卡 '%1' 已有充值记录,不能修改路卡号!").arg(stored), QStringLiteral("code"));
    }
    return 1;
}

} // namespace vehicles
