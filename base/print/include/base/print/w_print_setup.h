#pragma once
// The print options dialog "打印机设置" that the preview's 打印参数 button
// opens: which pages (全部, 当前页, or a page range such as 1,3,5-12) and
// how many copies. It starts at all pages and one copy every time.
//
// It answers through the message object: 确定 closes with the text
// mode "&" range "&" copies ("1&0&1", "2&1,3,5-12&2", "3&&1"); 放弃 (or
// Esc) closes with the number -1. A range with a character other than
// digits, blanks, "-" and ",", a malformed range, or fewer than one copy
// keeps the dialog open with a message.
#include "runtime/ui/controls.h"
#include "runtime/ui/window.h"

#include <QString>

#include <cstdint>

namespace base {

class w_print_setup : public rt::Window {
    Q_OBJECT
public:
    w_print_setup();

    std::int16_t ii_print_mode = 1;
    QString is_print_range;
    std::int16_t ii_print_copies = 1;

    rt::GroupBox* gb_1 = nullptr;
    rt::RadioButton* rb_all = nullptr;
    rt::RadioButton* rb_curr = nullptr;
    rt::RadioButton* rb_range = nullptr;
    rt::SingleLineEdit* sle_page_range = nullptr;
    rt::StaticText* st_1 = nullptr;
    rt::StaticText* st_2 = nullptr;
    rt::GroupBox* gb_2 = nullptr;
    rt::StaticText* st_3 = nullptr;
    rt::EditMask* em_copy = nullptr;
    rt::CommandButton* cb_1 = nullptr;   // "确定", the default button
    rt::CommandButton* cb_2 = nullptr;   // "放弃", Esc presses it

    // The range check: 0 when every character is a digit, a blank, "-" or
    // ","; else the message for the first other one is shown, the field
    // takes the focus with that character selected, and its position
    // (1-based) is answered.
    int wf_check_range_chars();
    // The copies check: false (after the message) below one copy.
    bool wf_check_copies();
    void cb_1_clicked();
    void cb_2_clicked();

private:
    // The copies check's box is up: the field losing the keys to it asks
    // nothing again, so the refusal is told once.
    bool m_tellingCopies = false;
};

} // namespace base
