#pragma once
// 管理手册: the list of the management manual with its number tree (see
// w_text_register_list).
#include "registers/text/w_text_register_list.h"

namespace registers {

class w_manage_manual_information : public w_text_register_list {
    Q_OBJECT
public:
    w_manage_manual_information() : w_text_register_list(manualRegister()) {}
};

} // namespace registers
