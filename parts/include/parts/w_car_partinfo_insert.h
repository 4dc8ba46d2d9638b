#pragma once
// w_car_partinfo_insert: the part card "配件信息登记", a modal form over one
// record of ba_car_partinfo_list (dw_master, object dw_car_partinfo_insert).
//
// Request (base::s_open): s_event "ADD" (a new card proposing the next
// 8-digit code, category deptid), "MOD" (the part userid, its code
// protected) or "SHOW" (read-only, 新增/保存/删除 disabled).
// 保存 checks 配件编码 and 配件名称, refuses a new part whose code is
// stored, updates and commits; 删除 deletes the stored part after the
// question and starts a new card. 新增 starts a new card, asking first
// when the card holds unsaved changes; 打印 previews the card as it shows.
// Typing the name fills 拼音码.
// Answer on every close: unit = the card's part code, "%" when blank.
#include "base/register/w_public_window.h"

namespace parts {

class w_car_partinfo_insert : public base::w_public_window {
    Q_OBJECT
public:
    w_car_partinfo_insert();

    QString is_event;
    QString is_userid;
    QString is_deptid;
    QString is_proposed;   // the code wf_get_code proposed

    // The proposed code of a new part: the numeric largest of the stored
    // 8-digit codes + 1, never a stored code. When the card is saved with
    // the proposal and another desk has taken it meanwhile, the save takes
    // the next free code instead (and shows it); a code the clerk typed is
    // refused when it is stored.
    QString wf_get_code();
    // 保存's work: 1 saved, -1 refused or failed, 0 nothing to do.
    int wf_save();
    // 删除's work: 1 deleted, -1 failed, 0 nothing done.
    int wf_delete();
    // The answer a close hands back (unit = code or "%"); false when the
    // record cannot be read.
    bool wf_answer(base::s_open& str_close) const;
    // A new card starts in its name.
    QString wf_start_column() const override;
};

} // namespace parts
