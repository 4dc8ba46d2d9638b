#pragma once
// 意见管理登记: the entry form of one standardisation item (see
// w_text_register_form).
#include "registers/text/w_text_register_form.h"

namespace registers {

class w_standardization_manage_register : public w_text_register_form {
    Q_OBJECT
public:
    w_standardization_manage_register() : w_text_register_form(standardizationRegister()) {}
};

} // namespace registers
