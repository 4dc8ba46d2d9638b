#pragma once
// The list of a text register with its number tree (root 全部 over one item
// per stored number). Selecting the root lists every item, a number lists
// the items with exactly that number. The toolbar adds, modifies, deletes,
// filters, resets, prints, exports and closes; a double-click shows an item
// read-only in the entry form.
#include "registers/text/text_register.h"

#include "base/register/w_base_template_basic_list.h"

#include "base/register_tree.h"
#include "base/u_command.h"

#include <QString>

#include <memory>

namespace rt {
class GroupBox;
class SingleLineEdit;
} // namespace rt

namespace registers {

class w_text_register_list : public base::w_base_template_basic_list {
    Q_OBJECT
public:
    base::u_tv* tv_list = nullptr;
    rt::SingleLineEdit* sle_deptid = nullptr;   // hidden: the selected key
    rt::GroupBox* gb_1 = nullptr;

    // The list for the selected key.
    void wf_list_refresh();
    // The list brought up to date after the entry form answered as_unit.
    void wf_refresh_cur(const QString& as_unit);
    // dw_report takes its layout and sqlca anew; answers 0.
    int wf_set_dwobj(const QString& ai_kind);
    // Deletes the current item after asking: 1 deleted, 0 nothing, -1 failed.
    int wf_delete();

    // A number as the list's like-pattern: "%" stays, any other key matches
    // itself only (\, % and _ escaped).
    static QString numberPattern(const QString& key);

    const TextRegister& textRegister() const { return m_reg; }

protected:
    explicit w_text_register_list(const TextRegister& reg);

private:
    void selectionChanged(long handle);
    void openForm(const QString& event, const QString& ywcode, bool refresh);
    void layout(long newwidth, long newheight);

    const TextRegister& m_reg;
    std::unique_ptr<base::RegisterTree> m_tree;
};

} // namespace registers
