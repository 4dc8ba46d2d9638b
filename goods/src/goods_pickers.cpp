/*
 * Modal list pickers that search a table by code or name and hand the chosen codes back to their
 * opener. The shared base builds the controls and runs one path: opening the window searches,
 * clicks may mark rows, and choosing collects the codes and passes them to wf_answer(), where each
 * derived picker closes the window with its own form of answer. The marked codes are the state
 * that searching, marking and choosing share. Derived constructors supply the list object, the
 * code column and what to say when the list is empty.
 */
#include "goods/goods_pickers.h"

#include "base/other_module.h"
#include "base/register/w_public_window.h"
#include "goods/w_public_window_new.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace goods {

goods_picker::goods_picker(const QString& className, const QString& title, const QString& listObject,
                           const QString& codeColumn, bool multiple, const QString& what, const QString& emptyText)
    : base::w_response(className), m_code(codeColumn), m_multiple(multiple), m_what(what), m_emptyText(emptyText)
{
    setTitle(title);
    setBackColor(67108864);   // button face
    setCenter(true);
    Resize(2400, 1500);

    st_1 = new rt::StaticText(this, QStringLiteral("st_1"));
    st_1->setText(QStringLiteral("编号或名称："));
    st_1->Move(37, 52);
    st_1->Resize(380, 72);
    sle_1 = new rt::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->Move(430, 40);
    sle_1->Resize(700, 92);
    sle_1->setLimit(50);
    sle_1->setTabOrder(10);
    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("检索"));
    cb_1->Move(1170, 36);
    cb_1->Resize(300, 100);
    cb_1->setDefault(true);
    cb_1->setTabOrder(20);
    cb_2 = new rt::CommandButton(this, QStringLiteral("cb_2"));
    cb_2->setText(QStringLiteral("确 定"));
    cb_2->Move(1600, 36);
    cb_2->Resize(300, 100);
    cb_2->setTabOrder(30);
    cb_3 = new rt::CommandButton(this, QStringLiteral("cb_3"));
    cb_3->setText(QStringLiteral("取  消"));
    cb_3->Move(1940, 36);
    cb_3->Resize(300, 100);
    cb_3->setTabOrder(40);
    dw_1 = new rt::dw::DataWindow(this, QStringLiteral("dw_1"));
    dw_1->DataObject(listObject);
    dw_1->Move(37, 170);
    dw_1->Resize(2300, 1220);
    dw_1->setHScrollBar(true);
    dw_1->setVScrollBar(true);
    dw_1->setTabOrder(50);
    dw_1->Modify(QStringLiteral("datawindow.readonly=yes"));

    on(QStringLiteral("open"), [this] {
        dw_1->SetTransObject(rt::sqlca);
        // Only this first search leads to a notice about an empty list; 检索 ignores the count. A
        // negative result is not 0, so it brings up neither notice. The handler reads
        // m_otherModule and m_codeTable when the window opens, which lets derived constructors set
        // them after this one has run.
        const long found = wf_search();
        dw_1->SetFocus();
        if (found == 0 && m_otherModule) {
            base::f_other_module_empty(found, *m_otherModule);
        } else if (found == 0 && !m_emptyText.isEmpty()) {
            // The list is read again only when the offer answers 1 and the window is still open,
            // since it may have been closed meanwhile.
            if (m_codeTable.isEmpty())
                rt::MessageBox(QStringLiteral("提示"), m_emptyText);
            else if (base::f_offer_code_table(this, QStringLiteral("提示"), m_emptyText, m_codeTable) == 1 && isOpen())
                wf_search();
        }
    });
    cb_1->on(QStringLiteral("clicked"), [this] { wf_search(); });
    cb_3->on(QStringLiteral("clicked"), [this] { rt::Close(this); });
    dw_1->on(QStringLiteral("clicked"), [this](rt::Event& e) {
        // In a picker of one, a click leaves the marks alone and wf_chosen() goes by the current
        // row.
        if (m_multiple)
            toggle(e.argLong(2));
    });
    // Return in the list, 确 定 and a double-click choose as in every picker
    // (in the search box Return searches: 检索 is the default button); a
    // picker of several takes the marked rows, or the row itself when none
    // is marked.
    wf_choose_by(dw_1, cb_2, [this](long row) {
        // A row outside the list changes nothing here, and wf_choose() then works with the marks
        // or the current row as they stand.
        if (row >= 1 && row <= dw_1->RowCount()) {
            if (!m_multiple)
                dw_1->SetRow(row);
            else if (m_marked.isEmpty())
                toggle(row);
        }
        wf_choose();
    });
}

long goods_picker::wf_search()
{
    // The typed text is a bound value: it only narrows the list.
    const QString typed = sle_1->text().trimmed();
    // Blank input becomes "%", which matches every text; " ab " is trimmed and becomes "%ab%", so
    // the text is found anywhere in the value.
    const long n = dw_1->Retrieve(typed.isEmpty() ? QStringLiteral("%") : QLatin1Char('%') + typed + QLatin1Char('%'));
    // Marks belong to the list just replaced. Codes kept from it could be answered without being
    // seen, so the codes and the highlighting are cleared together.
    m_marked.clear();
    for (long r = 1; r <= dw_1->RowCount(); ++r)
        dw_1->SelectRow(r, false);
    return n;
}

void goods_picker::toggle(long row)
{
    if (row < 1 || row > dw_1->RowCount())
        return;
    const QString code = dw_1->GetItemString(row, m_code);
    // The highlight decides the new state: a selected row is unmarked, any other is marked.
    const bool marked = !dw_1->IsSelected(row);
    dw_1->SelectRow(row, marked);
    // Removing the code before appending keeps it in the list at most once and in order of
    // marking: marking A, B, then A off and on again gives B, A. An empty code is never kept.
    m_marked.removeAll(code);
    if (marked && !code.isEmpty())
        m_marked.append(code);
}

QStringList goods_picker::wf_chosen() const
{
    // Marks win over the current row. Without any, a picker of several falls back to the current
    // row just as a picker of one does.
    if (m_multiple && !m_marked.isEmpty())
        return m_marked;
    const long row = dw_1->GetRow();
    if (row < 1 || row > dw_1->RowCount())
        return {};
    const QString code = dw_1->GetItemString(row, m_code);
    return code.isEmpty() ? QStringList() : QStringList{code};
}

int goods_picker::wf_choose()
{
    const QStringList codes = wf_chosen();
    // The window stays open after this message, and wf_answer() can rely on at least one code.
    if (codes.isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("没有选择%1!").arg(m_what));
        return 0;
    }
    return wf_answer(codes);
}

w_company_data_query::w_company_data_query()
    : goods_picker(QStringLiteral("w_company_data_query"), QStringLiteral("客户信息检索"),
                   QStringLiteral("dw_company_data_query"), QStringLiteral("purchase_No"), false, QStringLiteral("客户"),
                   QStringLiteral("没有客户资料：客户在“基础资料维护”的“提货单位”中登记（编号和名称）。"))
{
    m_codeTable = QStringLiteral("提货单位");
}

int w_company_data_query::wf_answer(const QStringList& codes)
{
    // This opener receives the bare code as a string, not a str_select. The result is 1 only if
    // the close succeeded.
    return rt::CloseWithReturn(this, rt::Parm(codes.first())) == 1 ? 1 : 0;
}

w_qxqp_gonghuoshang_select::w_qxqp_gonghuoshang_select()
    : goods_picker(QStringLiteral("w_qxqp_gonghuoshang_select"), QStringLiteral("供应商选择"),
                   QStringLiteral("dw_qxqp_gonghuoshang_select"), QStringLiteral("gys_type"), false, QStringLiteral("供应商"),
                   QString())
{
    // The repair shop keeps them; a site without it loads them itself.
    m_otherModule = base::OtherModuleRows{QStringLiteral("供应商"), QStringLiteral("维修厂模块"),
                                          QStringLiteral("BA_qxqp_repair_gonghuoshang_info")};
}

int w_qxqp_gonghuoshang_select::wf_answer(const QStringList& codes)
{
    str_select answer;
    // The single code still travels as a list, the same shape the parts picker answers with.
    answer.s_code = QStringList{codes.first()};
    return rt::CloseWithReturn(this, rt::Parm(answer)) == 1 ? 1 : 0;
}

w_car_boutique_part_select::w_car_boutique_part_select()
    : goods_picker(QStringLiteral("w_car_boutique_part_select"), QStringLiteral("配件选择"),
                   QStringLiteral("dw_car_boutique_part_select"), QStringLiteral("配件编码"), true, QStringLiteral("配件"),
                   QStringLiteral("没有配件资料：配件在“配件档案”中登记。"))
{
}

int w_car_boutique_part_select::wf_answer(const QStringList& codes)
{
    str_select answer;
    // All marked codes go back, in the order wf_chosen() gives them.
    answer.s_code = codes;
    return rt::CloseWithReturn(this, rt::Parm(answer)) == 1 ? 1 : 0;
}

} // namespace goods
