#pragma once
// The entry form of a text register (numbered items with a name, a text,
// the time the item was started, who entered it and who operated the
// form), opened by its list with an s_open request ("ADD" a new item,
// "MOD" item ywcode, "SHOW" item ywcode read-only) and answering with an
// s_open whose unit holds the number of the item on the form ("%" when it
// holds none).
//
//   open          binds dw_master to sqlca and acts on the request
//   ue_add        a new item: proposed number, server time, 录入人 and 操作人
//   cb_update     the save (wf_save): the number is taken for good there
//   cb_delete     deletes the stored item (wf_delete), then starts a new one
//   cb_new        the next item (unsaved input asked about first)
//   cb_2          the item as it shows, in the print preview
//   closequery    "保存所做的改变吗?": 是 saves and closes only when stored
//   close/cb_close  the answer
#include "registers/text/text_register.h"

#include "base/register/w_public_window.h"

#include <QString>

namespace registers {

class w_text_register_form : public base::w_public_window {
    Q_OBJECT
public:
    QString is_event;    // the request kind
    QString is_ywcode;   // the requested item number

    // The next item number: the numerically greatest stored number of six
    // digits plus one, six digits with leading zeros. "" when the register
    // cannot be read (the reason shown).
    QString wf_get_code();

    // 1 stored, 0 nothing to do, -1 refused or failed (the reason shown).
    int wf_save();
    // 1 deleted, 0 nothing deleted (answered No, nothing stored), -1 failed.
    int wf_delete();
    // The answer to the opener.
    base::s_open wf_answer() const;

    int ii_save_result = 0;   // what the last save did

    const TextRegister& textRegister() const { return m_reg; }

    // A new item starts in its name.
    QString wf_start_column() const override;

protected:
    explicit w_text_register_form(const TextRegister& reg);

private:
    void wf_new_item();
    // The save as 保存 runs it: what it did (wf_save's answer).
    int wf_save_by_button();
    bool numberTaken(long row, const QString& code, bool* failed);

    const TextRegister& m_reg;
};

} // namespace registers
