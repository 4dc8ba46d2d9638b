#pragma once
// 意见管理登记: the entry form of one standardisation item, opened by the
// list with an s_open request ("ADD" a new item, "MOD" item ywcode, "SHOW"
// item ywcode read-only) and answering with an s_open whose unit holds the
// number of the item on the form ("%" when it holds none).
//
//   open          binds dw_master to sqlca and acts on the request
//   ue_add        a new item: number, server time, 录入人 and 操作人
//   cb_update     the save (wf_save)
//   cb_delete     deletes the stored item (wf_delete), then starts a new one
//   closequery    "保存所做的改变吗?": 是 saves and closes only when stored
//   close/cb_close  the answer
#include "vehicles/w_public_window.h"

#include <QString>

namespace registers {

class w_standardization_manage_register : public vehicles::w_public_window {
    Q_OBJECT
public:
    w_standardization_manage_register();

    QString is_event;    // the request kind
    QString is_ywcode;   // the requested item number

    // The next item number: the greatest stored number plus one, six
    // digits with leading zeros. "" when the register cannot be read (the
    // reason shown).
    QString wf_get_code();

    // 1 stored, 0 nothing to do, -1 refused or failed (the reason shown).
    int wf_save();
    // 1 deleted, 0 nothing deleted (answered No, nothing stored), -1 failed.
    int wf_delete();
    // The answer to the opener.
    vehicles::s_open wf_answer() const;

    int ii_save_result = 0;   // what the last save did

private:
    void wf_new_item();
    bool numberTaken(long row, const QString& code, bool* failed);
};

} // namespace registers
