#pragma once
// The entry forms of the vehicle's upkeep and card registers: insurance
// policies, fixed fees, annual inspections, fuel-card recharges, road-toll
// cards and road-card recharges. Each is a w_car_event_register_form (ADD,
// MOD and SHOW, pickers over their date columns, required fields in order,
// the close question that keeps the form open after a refused save) with:
//
//  - its answer: the plate (unit) or the record's key (ywcode), "%" when
//    blank;
//  - SHOW strictly read-only: no vehicle picker, no close question, no save;
//  - no record started when the server time cannot be read (the clerk is
//    told, and the form holds no row);
//  - the save's unit of work (ue_before_update) takes the database's write
//    lock, then the number of a new record for good (another workstation
//    may have saved the one shown meanwhile: a free one is taken), then
//    runs the form's own checks and postings (wf_before_save);
//  - a refused or failed save leaves the form as it was: the number and
//    the columns the save works out (is_kept) are put back.
#include "vehicles/records/w_car_event_register_form.h"

#include <functional>

namespace vehicles {

class w_car_record_form : public w_car_event_register_form {
    Q_OBJECT
public:
    enum class Answer { Plate, Key };

    w_car_record_form(const QString& className, const QString& title, const base::RegisterProfile& profile,
                      std::vector<Required> required, Answer answer);

    // The answer to the opener.
    base::s_open wf_record_answer() const;
    // The form only shows its record.
    bool wf_showing() const { return is_event == QLatin1String("SHOW"); }

protected:
    // The form's own checks and postings, under the save's write lock:
    // 1 to go on, -1 refused or failed (said so).
    virtual long wf_before_save() { return 1; }
    // Columns the save works out, put back when it does not store.
    QStringList is_kept;

    // The row's value, "" for null.
    QString wf_text(const QString& column) const;
    // Shows the save's refusal (title "正在存盘...", the save's icon) and
    // answers -1; the cursor then stands in `column`, the field the refusal
    // names.
    long wf_refuse(const QString& text, const QString& column = QString());
    // Shows a failure of the save's unit of work ("存盘失败...") and answers -1.
    long wf_failed(const QString& text) const;

private:
    long wf_save_steps();

    Answer m_answer;
};

} // namespace vehicles
