#pragma once
// What tells one text register from another: the standardisation register
// and the management manual keep the same kind of numbered items, each in
// its own table, with their own data windows, windows and titles.
#include <QString>

namespace registers {

struct TextRegister {
    QString table;       // the items
    QString formClass;   // the entry form
    QString formDw;
    QString formTitle;
    QString listClass;   // the list with the number tree
    QString listDw;
    QString listTitle;
    QString unchangedText{}; // what 保存 says with nothing changed ("" nothing)
};

const TextRegister& standardizationRegister();
const TextRegister& manualRegister();

} // namespace registers
