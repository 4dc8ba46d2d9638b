#pragma once
// The repair pick-up "维修取车": the clerk records that the vehicle came
// back from the shop (pick-up date preset to the server time, cost, note).
//
// w_car_repair_return is opened by the status board with the plate and
// shows the vehicle's open slip (not picked up yet); w_car_repair_list_return
// is opened by the slip list with a slip number and shows that slip.
//
// The save writes in ONE unit of work: the slip (take = "Y"), the vehicle
// back to 可用 (first pick-up only) and the slip's one payable "应付维修" to
// the shop, which a later changed save replaces. A slip that another
// workstation picked up meanwhile, or whose payable has been settled, is
// refused. Closing hands back an s_open whose unit holds the plate ("%"
// when there is none).
#include "base/register/w_public_window.h"

namespace vehicles {

class w_car_repair_return_form : public base::w_public_window {
    Q_OBJECT
public:
    w_car_repair_return_form(const QString& className, const QString& dataObject);

    rt::dw::DataWindow* dw_print = nullptr;

    // The save: 1 stored, 0 nothing to do, -1 refused or failed (said why).
    int wf_save();
    int wf_print();
    base::s_open wf_answer() const;

protected:
    // Reads the slip(s) by the key and marks the one to pick up; without a
    // slip the clerk is told so (wf_nothing_to_pick_up), as for a slip
    // already picked up, and the answer is false: the form opened for it
    // closes (no empty pick-up is left on the screen).
    bool wf_load(const QString& key);
    QString wf_nothing_to_pick_up() const;
    QString is_key;   // the plate or slip number the form was opened for
    bool m_loaded = true;   // the last wf_load found a slip to pick up
};

class w_car_repair_return : public w_car_repair_return_form {
    Q_OBJECT
public:
    w_car_repair_return();
};

class w_car_repair_list_return : public w_car_repair_return_form {
    Q_OBJECT
public:
    w_car_repair_list_return();
};

} // namespace vehicles
