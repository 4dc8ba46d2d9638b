#pragma once
// The register entry form: one record of a register added ("ADD"),
// modified ("MOD") or shown read-only ("SHOW"), saved, deleted and printed,
// with the close question and the answer to the opener. A form gives its
// register's particulars in a RegisterProfile; the vehicle forms are the
// worked instances.
//
// Opening: the opener passes an s_open (s_event, the key in userid or
// ywcode, deptid for a new record) and reads the form's answer, an s_open
// whose unit holds the profile's answer column of the record on the form.
//
//   open    binds dw_master to sqlca; ADD triggers ue_add; MOD retrieves
//           the record by key (cb_update on, cb_new and cb_delete off);
//           SHOW retrieves it read-only (cb_update, cb_new, cb_delete off)
//   ue_add  a new record: dw_master cleared, one row with a new number
//           (wf_get_code) and the request's deptid in the unit column
//   cb_update clicked   the save (wf_save); its result in ii_save_result
//   cb_delete clicked   deletes the stored record by its key, after asking
//   cb_new clicked      the ancestor's: a new record (asks first when the
//                       record has changes)
//   cb_2 clicked        the print preview of the stored record
//   closequery          "保存所做的改变吗?": Yes saves, and the form stays
//                       open when the save did not succeed
//   close               hands the answer back, however the form is closed
//
// A new record in "ADD" mode counts as a change until it is stored, even
// one that nobody has typed into yet: closing a just-started form asks
// "保存所做的改变吗?", and so does 新增 on it.
#include "base/register/w_public_window.h"

#include "runtime/value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rt {
class GroupBox;
}

namespace base {

struct RegisterProfile {
    QString dataObject;      // dw_master's object, one retrieval argument: the key
    QString printObject;     // the hidden print layout dw_print, same argument ("" none)
    QString table;           // the register's table
    QString storedKey;       // the column that identifies a stored record ("id")
    QString keyColumn;       // the record's key in the request, the delete question and the print ("车牌号码")
    bool keyInUserid = true; // the request carries the key in userid (else in ywcode)
    QString emptyKeyText;    // refusal of a delete without key ("车牌号码为空不能删除")
    QString numberColumn;    // the record's number ("登记编号"), "" for none
    QString numberForm;      // the form whose numbering rule applies (docno.h)
    QStringList required;    // columns that may not be empty, in checking order
    QString deptColumn;      // the column a new record takes the request's deptid in ("" none)
    QString answerColumn;    // the column whose value the answer carries in unit
    QString uniqueColumn;    // a column no two stored records share ("车牌号码"; "" none)
    QString uniqueLabel;     // its name in the refusal ("车牌号码")
    bool checkRights = false; // saving and deleting need the operator's right to the form (rights.h)
};

class w_register_entry : public w_public_window {
    Q_OBJECT
public:
    w_register_entry(const QString& className, const RegisterProfile& profile);

    const RegisterProfile& profile() const { return m_profile; }

    rt::dw::DataWindow* dw_print = nullptr;   // hidden: the print layout
    rt::GroupBox* gb_1 = nullptr;             // frames the record

    QString is_event;    // the open mode
    QString is_userid;   // the key from the request
    QString is_deptid;   // the owning unit for a new record

    // 1 after the last save stored the record, -1 when it was refused or
    // failed, 0 when it had nothing to do.
    int ii_save_result = 0;

    // The record's new number, "" when none can be made (the reason shown
    // to the clerk).
    virtual QString wf_get_code();

    // The steps behind the events above; each answers what it did: 1 done,
    // 0 nothing to do (or answered No), -1 refused or failed.
    int wf_save();
    int wf_delete();
    int wf_print();
    void wf_new_record();
    // A new record starts in the key (keyColumn) where the clerk types it.
    QString wf_start_column() const override;
    // Also a record not stored yet in "ADD" mode.
    bool wf_has_changes() override;
    // Why the stored record with this key may not be deleted ("" when it
    // may); the delete shows it and stops before asking.
    virtual QString wf_delete_refusal(const QString& key) const;
    // Why the record in `row` may not be saved as it stands ("" when it
    // may), read inside the save's unit of work after its number is taken:
    // a register that reads the stored state takes the write lock first
    // (f_lock_for_save), so another workstation cannot change it before
    // the commit. The save rolls back and shows it.
    virtual QString wf_save_refusal(long row);
    // The answer to the opener.
    s_open wf_answer() const;

protected:
    // Opening in a mode (the form may put its own open in place of it).
    void wf_open_mode();
    // The number a new record is saved under, taken inside the save's
    // transaction right before its writes (the shown one when still free);
    // false when refused (rolled back, the clerk told why).
    bool wf_take_number(long row);
    // Set while the save writes: the save tells the clerk why it failed,
    // the grid's own database message stays away.
    bool m_saving = false;
    void wf_readonly();

private:
    bool refuseDuplicate(long row);

    RegisterProfile m_profile;
};

} // namespace base
