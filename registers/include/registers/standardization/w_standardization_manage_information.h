#pragma once
// 意见管理: the list of the standardisation register with its number tree
// (see w_text_register_list).
#include "registers/text/w_text_register_list.h"

namespace registers {

class w_standardization_manage_information : public w_text_register_list {
    Q_OBJECT
public:
    w_standardization_manage_information() : w_text_register_list(standardizationRegister()) {}
};

} // namespace registers
