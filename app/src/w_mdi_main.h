#pragma once
// The frame of the program: the menu from which every register is opened,
// the sheets, and the micro-help line with the operator's name.
#include "runtime/ui/frame.h"

namespace app {

class m_main;

class w_mdi_main : public rt::Frame {
    Q_OBJECT
public:
    w_mdi_main();

    m_main* mainMenu() const { return m_menu; }

private:
    m_main* m_menu = nullptr;
};

} // namespace app
