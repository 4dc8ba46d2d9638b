#pragma once
// 管理手册登记: the entry form of one item of the management manual (see
// w_text_register_form).
#include "registers/text/w_text_register_form.h"

namespace registers {

class w_manage_manual_register : public w_text_register_form {
    Q_OBJECT
public:
    w_manage_manual_register() : w_text_register_form(manualRegister()) {}
};

} // namespace registers
