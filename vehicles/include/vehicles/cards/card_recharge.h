#pragma once
// Recharges of the fuel cards (ba_car_oilcard_Recharge, form
// w_car_oilcard_register_add "加油卡充值") and of the road-toll cards
// (kivu_car_roadcard_recharge, form w_car_roadcard_charge_register "路卡充值").
//
// A recharge raises its card's balance through f_post_card_balance in the
// recharge save's own unit of work: a new recharge adds its amount, a
// changed one books the difference (or moves the amount from the old card
// to the new one), and a delete, from the form or from a list, takes the
// amount back. 充值前金额 and 当前余额 are read-only: choosing a card shows its
// balance and typing the amount the balance after; the save stores them as
// the card was found and left inside the save. Amounts of 0 or below are
// refused; a recharge keeps the server's date when its picker holds none.
#include "vehicles/cards/card_balance.h"
#include "vehicles/records/w_car_record_form.h"

namespace vehicles {

// Where a kind of recharge keeps its parts.
struct RechargeColumns {
    CardKind kind = CardKind::Fuel;
    QString table;      // "ba_car_oilcard_Recharge"
    QString card;       // "oilcode"
    QString cardLabel;  // "加油卡号"
    QString amount;     // "chargeprice"
    QString before;     // "originalprice"
    QString after;      // "currentbalance"
    QString date;       // "originaldate"
};

const RechargeColumns& fuelRecharge();
const RechargeColumns& roadRecharge();

// Deletes the stored recharge with the key xh and takes its amount off its
// card, in one unit of work that is committed or rolled back here. 1 done;
// -1 failed: rolled back, and "错误" / "数据删除失败" with the reason shown. A
// card that no longer exists has no balance to take back.
int f_delete_recharge(const RechargeColumns& columns, const rt::Value& xh);

class w_car_card_recharge_form : public w_car_record_form {
    Q_OBJECT
public:
    w_car_card_recharge_form(const QString& className, const QString& title, const base::RegisterProfile& profile,
                             std::vector<Required> required, const RechargeColumns& columns);

    uo_comctl_datetime_nodefault* uo_dates = nullptr;   // over the recharge date
    const RechargeColumns& columns() const { return m_columns; }

    // The balances as the form shows them: the card's balance and that plus
    // the amount (null when there is no such card); a card being chosen or
    // an amount being typed stands in for the row's value.
    void wf_show_balance(const QString* chosenCard = nullptr, const QString* typedAmount = nullptr);
    // The checks and the posting of the save: 1 posted, -1 refused (said so).
    long wf_post();
    long wf_before_save() override { return wf_post(); }
    // The form's delete: asks, then f_delete_recharge.
    int wf_delete_recharge();

private:
    RechargeColumns m_columns;
};

class w_car_oilcard_register_add : public w_car_card_recharge_form {
    Q_OBJECT
public:
    w_car_oilcard_register_add();
};

class w_car_roadcard_charge_register : public w_car_card_recharge_form {
    Q_OBJECT
public:
    w_car_roadcard_charge_register();
};

} // namespace vehicles
