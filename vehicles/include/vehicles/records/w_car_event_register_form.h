#pragma once
// The entry form of the violation and accident registers: one record added
// ("ADD"), modified ("MOD") or shown read-only ("SHOW"), opened with an
// s_open whose ywcode names the record (yw_code).
//
//   ue_add     a new record: number, yw_date and the form's event date at
//              the server time, human = gs_userid
//   cb_1       "...": the vehicle picker writes the plate into cp
//   cb_update  the save: change count, number, required fields (by their
//              labels), the date pickers, the form's ue_before_update (its
//              own checks and postings; below 0 refuses, having said why),
//              update, commit
//   close      hands back an s_open whose unit holds cp ("%" when blank)
//
// Each date picker lies over its date column. The pickers show the record's
// own dates when it is opened, so a picker the clerk did not touch leaves
// the stored date alone; a picker without a date leaves its column as it
// is, and a hidden picker never writes (the grid field is the editor then).
#include "vehicles/records/uo_comctl_datetime_nodefault.h"
#include "base/register/w_register_entry.h"

#include <QString>

#include <utility>
#include <vector>

namespace rt {
class CommandButton;
}

namespace vehicles {

class w_car_event_register_form : public base::w_register_entry {
    Q_OBJECT
public:
    struct Required {
        QString column;
        QString label;
    };
    struct DateField {
        uo_comctl_datetime_nodefault* picker = nullptr;
        QString column;
        bool emptyIsNull = false;   // an empty picker empties the column (else: the day of no date)
    };

    w_car_event_register_form(const QString& className, const QString& title, const base::RegisterProfile& profile,
                              std::vector<Required> required);

    rt::CommandButton* cb_1 = nullptr;   // "...": the vehicle picker
    QString is_ywcode;                   // the record to show or modify

    // Takes the visible pickers' dates into the record (date part at
    // 00:00, only when the calendar date differs; an empty picker as its
    // field's day of no date): 0, or -1 when the pending edit is refused or
    // there is no current row.
    int wf_setdate();
    // The save behind cb_update: 1 stored, 0 nothing to do, -1 refused/failed.
    int wf_update();
    // The answer to the opener: unit = cp of the current row, "%" when blank.
    base::s_open wf_close_answer() const;

protected:
    // The pickers' dates are taken into the record first: a date picked or
    // emptied there is a change like any typed into the record.
    bool wf_has_changes() override;
    // A picker over `column`; shown in the modes listed ("ADD", "MOD").
    // Emptied, it stores 1900-01-01, the day of no date, over a stored day;
    // with `emptyIsNull` it empties the column instead.
    uo_comctl_datetime_nodefault* addDatePicker(const QString& name, const QString& column, bool shownInMod,
                                                bool emptyIsNull = false);
    // The column set to the server time by ue_add besides yw_date ("" none).
    QString is_eventdate;
    // Reads the stored record again after a successful save.
    bool ib_reread = false;
    // A save with nothing changed ends without a word (else it says
    // "数据没有修改，无法保存").
    bool ib_quiet_unchanged = false;
    // The icon of the save's refusals and failures ("正在存盘...",
    // "存盘失败...").
    rt::Icon ii_save_icon = rt::Icon::StopSign;

private:
    void loadPickers();
    void placePickers();

    std::vector<Required> m_required;
    std::vector<DateField> m_dates;
    std::vector<bool> m_shownInMod;
};

} // namespace vehicles
