#pragma once
// The fuel-up slip form "加油记录": one slip of kivu_car_gas_register.
//
// w_car_gas_register_add is opened by the status board with the vehicle's
// plate as the text parameter and starts a new slip for it at once (number,
// dates, plate, operator); 新增 (the ancestor's) starts the next one for the
// same vehicle, on either form after a save too. w_car_gas_register_list_add is the same form
// opened by the fuel-up list with an s_open ("ADD", or "MOD"/"SHOW" with the
// slip number in ywcode).
//
// The save (cb_update) checks the slip, refuses a slip whose fuel payable
// has been settled, and then, in ONE unit of work on sqlca, replaces the
// slip's open payable, takes back what an earlier save of the slip took off
// a fuel card, writes the slip and posts it (ue_update): a card payment
// lowers the card's balance, any other payment books one payable
// "应付加油" to the filling station. Either all of it is committed or none.
//
// Deleting a slip undoes its posting in the same unit of work as the
// delete (the card gets its amount back, the open payable goes); a slip
// whose payable has been settled cannot be deleted.
//
// Closing hands back an s_open whose unit holds the plate ("%" when blank).
#include "vehicles/records/uo_comctl_datetime_nodefault.h"
#include "base/register/w_public_window.h"

#include "runtime/decimal.h"

#include <QDateTime>
#include <QString>

namespace rt {
class CommandButton;
}

namespace vehicles {

class w_car_gas_register_form : public base::w_public_window {
    Q_OBJECT
public:
    w_car_gas_register_form(const QString& className, const QString& dataObject);

    rt::dw::DataWindow* dw_print = nullptr;
    uo_comctl_datetime_nodefault* uo_date = nullptr;
    rt::StaticText* st_date = nullptr;   // the picker's caption

    // A fresh slip number ("JY" + yymmddhhmmss of yw_date + random part, free
    // in the register); "" when none can be made (the reason shown).
    QString wf_get_code();
    // Brings gas_date in line with uo_date (date part only): 0, or -1 when
    // the pending edit is refused or there is no current row.
    int wf_setdate();

    // The steps behind the buttons: 1 done, 0 nothing to do / answered No,
    // -1 refused or failed.
    int wf_save();
    int wf_delete();
    int wf_print();
    // The answer to the opener.
    base::s_open wf_answer() const;

    // Result of the last save (1 stored, 0 nothing done, -1 refused/failed).
    int ii_save_result = 0;
    // Why the last posting failed ("" when it did not).
    QString is_post_error;

    // The plate of the slip the form starts (board form: the text parameter).
    QString is_cp;

protected:
    // Starts a new slip for is_cp; nothing when it is blank.
    void wf_new_slip();
    // Re-reads the saved slip after a save.
    virtual void wf_refresh(const QString& ywcode);
    // Posts the current slip inside the open unit of work: 1 or -1 with
    // is_post_error set.
    long wf_post();
    // The payment-kind rule and the live amount.
    void wf_settlekind_changed(const QString& kind);
    void wf_amount_typed(const QString& column, const QString& text);
    // The column-change handling of dw_master may be turned off (SHOW).
    bool ib_readonly = false;
};

class w_car_gas_register_add : public w_car_gas_register_form {
    Q_OBJECT
public:
    w_car_gas_register_add();

protected:
    void wf_refresh(const QString& ywcode) override;
};

class w_car_gas_register_list_add : public w_car_gas_register_form {
    Q_OBJECT
public:
    w_car_gas_register_list_add();

    rt::CommandButton* cb_1 = nullptr;   // "...": the vehicle picker
    QString is_event;    // the request's s_event
    QString is_ywcode;   // the request's slip number
};

} // namespace vehicles
