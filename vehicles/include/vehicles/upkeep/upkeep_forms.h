#pragma once
// The entry forms of insurance policies, fixed fees and annual inspections.
//
//   w_car_insurance_register_add "保险记录"  policy number and plate
//       required; a double-click on 保险证明 chooses the certificate picture,
//       which is copied into the certificate folder under the data folder
//       (recordFileRoot()) and kept in pic by its path relative to that
//       folder, so every workstation with the same data folder shows it.
//   w_car_cost_register_add "固费记录"  collecting unit and plate required;
//       a fee for "行驶证年审", "二级维护年审" or "营运证年审" needs its next due
//       day (下次缴费) and moves the vehicle's 年审到期时间, 二级维护到期时间 or
//       营运证期时间 to it, in the fee's own unit of work and only forward:
//       an older fee saved again leaves a later due date alone.
//   w_car_nj_register_add "年检记录"  vehicle administration office and
//       plate required.
#include "vehicles/records/w_car_record_form.h"

namespace rt {
class Picture;
}

namespace vehicles {

// The folder that pictures kept with records live under: the user's data
// folder unless set (tests, or a data folder shared by workstations).
QString recordFileRoot();
void setRecordFileRoot(const QString& folder);

// The vehicle-register column a fee item moves ("" for none).
QString dueDateColumnOf(const QString& feeItem);

class w_car_insurance_register_add : public w_car_record_form {
    Q_OBJECT
public:
    w_car_insurance_register_add();

    rt::Picture* p_pic = nullptr;   // the certificate
    // Asks for a picture file and keeps a copy of it as the record's
    // certificate: 1 chosen, 0 cancelled or read-only, -1 failed (said so).
    int wf_choose_certificate(long row);
    // Shows the certificate of the current row (nothing without one).
    void wf_show_certificate();

private:
    void placePicture();
};

class w_car_cost_register_add : public w_car_record_form {
    Q_OBJECT
public:
    w_car_cost_register_add();

    uo_comctl_datetime_nodefault* uo_date = nullptr;   // over next_pay
    // Checks the due day of a review fee and moves the vehicle's due date:
    // 1, or -1 refused or failed (said so).
    long wf_move_due_date();

protected:
    long wf_before_save() override { return wf_move_due_date(); }
};

class w_car_nj_register_add : public w_car_record_form {
    Q_OBJECT
public:
    w_car_nj_register_add();
};

} // namespace vehicles
