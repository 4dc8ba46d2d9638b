/*
 * Supplies the two descriptions from which the shared form and list take their table, data windows
 * and titles. Each is a function-local static, built at the first call and kept until the program
 * ends, so the windows can hold a plain reference to it.
 */
#include "registers/text/text_register.h"

namespace registers {

const TextRegister& standardizationRegister()
{
    // The values follow the field order of the struct, and as all are strings a swapped pair still
    // compiles. The eighth is left out, so unchangedText is empty and a save without changes stays
    // silent.
    static const TextRegister r{QStringLiteral("table_标准化管理表"),
                                QStringLiteral("w_standardization_manage_register"),
                                QStringLiteral("dw_standardization_manage_register"),
                                QStringLiteral("意见管理登记"),
                                QStringLiteral("w_standardization_manage_information"),
                                QStringLiteral("dw_standardization_manage_list"),
                                QStringLiteral("意见管理")};
    return r;
}

const TextRegister& manualRegister()
{
    static const TextRegister r{QStringLiteral("table_管理手册表"),
                                QStringLiteral("w_manage_manual_register"),
                                QStringLiteral("dw_manage_manual_register"),
                                QStringLiteral("管理手册登记"),
                                QStringLiteral("w_manage_manual_information"),
                                QStringLiteral("dw_manage_manual_list"),
                                QStringLiteral("管理手册"),
                                QStringLiteral("数据没有修改，无法保存")};
    return r;
}

} // namespace registers
