#pragma once
// 保险到期处理: the entry form of one insurance renewal, opened by the list
// with an s_open request ("ADD" a new record, "MOD" record ywcode, "SHOW"
// record ywcode read-only) and answering with an s_open whose unit holds
// the number of the record on the form ("%" when it holds none).
//
//   open        binds dw_master to sqlca and acts on the request
//   ue_add      a new record: number, entry time, clerk, new start times
//   cb_1 "..."  picks a vehicle and copies its current policy as the old one
//   cb_update   the save (wf_save): the record and the new policy written
//               into the vehicle archive in one transaction
//   cb_delete   deletes the stored record (wf_delete)
//   cb_2        the printed form in the print preview
//   close/cb_close  the answer
#include "base/register/w_public_window.h"

#include <QString>

namespace rt {
class CommandButton;
}

namespace expire {

class w_car_insurance_expire_register_add : public base::w_public_window {
    Q_OBJECT
public:
    w_car_insurance_expire_register_add();

    QString is_event;    // the request kind
    QString is_ywcode;   // the requested record number

    rt::CommandButton* cb_1 = nullptr;    // "...": the vehicle picker
    rt::dw::DataWindow* dw_print = nullptr;   // hidden print layout

    // The next record number: the greatest stored number plus one, six
    // digits with leading zeros. "" when the register cannot be read (the
    // reason shown).
    QString wf_get_code();

    // Copies the current policy of the vehicle `plate` into the old-policy
    // columns of `row`: 1 copied, 0 no such vehicle (plate set, old policy
    // left empty), -1 the archive could not be read (the reason shown,
    // nothing changed).
    int wf_set_vehicle(long row, const QString& plate);
    // cb_1: the picker, then wf_set_vehicle. 1 set, 0 nothing chosen.
    int wf_pick_vehicle();

    // The new policy of the current row written into the vehicle archive
    // (no commit of its own), each of the two policies on its own: only a
    // policy the record renews (its number or expiry filled in), changed by
    // this save, and not renewed again by a later record of the vehicle.
    // The other policy of the vehicle stays. The number of vehicles with
    // the plate (0: none), -1 failed.
    long wf_writeback();

    // 1 stored, 0 nothing to do, -1 refused or failed (the reason shown).
    int wf_save();
    // 1 deleted, 0 nothing deleted, -1 failed.
    int wf_delete();
    // 1 the preview opened, 0 nothing to print.
    int wf_print();
    // The answer to the opener.
    base::s_open wf_answer() const;

    int ii_save_result = 0;   // what the last save did

private:
    void wf_new_record();
    bool numberTaken(long row, const QString& code, bool* failed);
};

} // namespace expire
