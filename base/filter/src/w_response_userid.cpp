// The find dialog w_response_userid.
#include "base/filter/w_response_userid.h"

#include "filter_internal.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <array>

namespace base {

namespace {

// Lets the user choose a column, a comparison and a value, and returns them as one expression over
// the opener's dw_list grid. takeOpener reads the grid at open and fills the column list,
// columnChosen adapts the comparison to the column's type, and wf_expression checks the input and
// writes the expression. OK closes only on a non-null expression, and cancel returns a null
// string, so null tells the opener that nothing was asked for. List positions count from 1, while
// m_columns and kConditions count from 0.
const QString kTitle = QStringLiteral("提示");

// The caption is what the user picks; oper is what goes into the expression.
struct Condition {
    const char* caption;
    const char* oper;
};
// The order matters: the captions fill ddlb_oper in this order and the chosen position leads back
// here. columnChosen also counts on LIKE being first and = second.
constexpr std::array<Condition, 7> kConditions{{{"包含", "LIKE"},
                                                {"等于", "="},
                                                {"不等于", "<>"},
                                                {"大于", ">"},
                                                {"大于等于", ">="},
                                                {"小于", "<"},
                                                {"小于等于", "<="}}};

// Edit styles that show a text in place of the stored value.
bool showsLookedUpText(const QString& style)
{
    const QString s = style.toLower();
    return s == QLatin1String("dddw") || s == QLatin1String("ddlb") || s == QLatin1String("radiobuttons");
}

} // namespace

w_response_userid::w_response_userid() : w_response(QStringLiteral("w_response_userid"))
{
    setTitle(QStringLiteral("查找"));
    setBackColor(67108864);
    Resize(1450, 640);

    auto label = [this](const char* name, const char* text, int y) {
        auto* st = new rt::StaticText(this, QString::fromLatin1(name));
        st->setText(QString::fromUtf8(text));
        st->Move(40, y);
        st->Resize(300, 64);
        st->setAlignment(rt::Alignment::Right);
        st->setBackColor(67108864);
        return st;
    };
    st_1 = label("st_1", "查找项目", 64);
    ddlb_col = new rt::DropDownListBox(this, QStringLiteral("ddlb_col"));
    ddlb_col->Move(370, 48);
    // The height takes in the opened list, which is why it reaches past the controls placed below.
    ddlb_col->Resize(960, 500);
    ddlb_col->setTabOrder(10);
    st_2 = label("st_2", "条件", 180);
    ddlb_oper = new rt::DropDownListBox(this, QStringLiteral("ddlb_oper"));
    ddlb_oper->Move(370, 164);
    ddlb_oper->Resize(960, 500);
    ddlb_oper->setTabOrder(20);
    QStringList captions;
    for (const Condition& c : kConditions)
        captions << QString::fromUtf8(c.caption);
    ddlb_oper->setItems(captions);
    ddlb_oper->SelectItem(1);
    st_3 = label("st_3", "查找内容", 296);
    sle_value = new rt::SingleLineEdit(this, QStringLiteral("sle_value"));
    sle_value->Move(370, 280);
    sle_value->Resize(960, 88);
    sle_value->setLimit(100);
    sle_value->setTabOrder(30);

    cb_ok = new u_command(this, QStringLiteral("cb_ok"));
    cb_ok->setText(QStringLiteral("确定(&O)"));
    cb_ok->Move(650, 420);
    cb_ok->Resize(320, 100);
    cb_ok->setDefault(true);
    cb_ok->setTabOrder(40);
    cb_cancel = new u_command(this, QStringLiteral("cb_cancel"));
    cb_cancel->setText(QStringLiteral("取消(&C)"));
    cb_cancel->Move(1010, 420);
    cb_cancel->Resize(320, 100);
    cb_cancel->setTabOrder(50);

    on(QStringLiteral("open"), [this] { takeOpener(); });
    ddlb_col->on(QStringLiteral("selectionchanged"), [this] { columnChosen(); });
    cb_ok->on(QStringLiteral("clicked"), [this] {
        const QString expression = wf_expression();
        if (!expression.isNull())
            rt::CloseWithReturn(this, rt::Parm(expression));
    });
    cb_cancel->on(QStringLiteral("clicked"), [this] { rt::CloseWithReturn(this, rt::Parm(QString())); });
}

// Offers the columns a user can recognise, leaving out excluded names, hidden columns and those
// without a usable heading. m_columns and the captions grow together, so list position n belongs
// to m_columns[n - 1]. Without an opener or a dw_list both stay empty, which wf_expression
// reports.
void w_response_userid::takeOpener()
{
    m_columns.clear();
    QStringList captions;
    rt::Window* opener = ParentWindow();
    m_target = opener ? opener->findChild<rt::dw::DataWindow*>(QStringLiteral("dw_list")) : nullptr;
    if (m_target) {
        const int count = m_target->Describe(QStringLiteral("DataWindow.Column.Count")).toInt();
        for (int n = 1; n <= count; ++n) {
            const QString name = m_target->Describe(QStringLiteral("#%1.name").arg(n));
            // Describe answers "!" for a property it cannot resolve.
            if (name.isEmpty() || name == QLatin1String("!") || filter::isExcludedColumn(name))
                continue;
            // Only a plain 0 counts as hidden; any other answer, an expression included, keeps the
            // column in the list.
            if (m_target->Describe(name + QStringLiteral(".visible")) == QLatin1String("0"))
                continue;
            const QString header = filter::columnHeader(*m_target, name).trimmed();
            if (!filter::qualifiesAsHeader(header))
                continue;
            m_columns << name;
            captions << header;
        }
    }
    ddlb_col->setItems(captions);
    if (!m_columns.isEmpty())
        ddlb_col->SelectItem(1);
}

// Without a grid the column is taken as text, the class that needs no check of the value.
filter::TypeClass w_response_userid::classOf(const QString& column) const
{
    if (!m_target)
        return filter::TypeClass::String;
    const QString full = m_target->Describe(column + QStringLiteral(".coltype"));
    return filter::typeClassOf(full.toLower().left(4), full);
}

// A number, date or time is not looked for by 包含: the condition moves to 等于.
void w_response_userid::columnChosen()
{
    // Position 0 means that nothing is selected, and m_columns has no entry for it.
    const int col = ddlb_col->selectedIndex();
    if (col < 1 || col > m_columns.size())
        return;
    // Position 1 is LIKE and 2 is =. Any other comparison the user has set is kept.
    if (classOf(m_columns.at(col - 1)) != filter::TypeClass::String && ddlb_oper->selectedIndex() == 1)
        ddlb_oper->SelectItem(2);
}

// The checks run from column to comparison to value, and the first that fails shows its message
// and returns null, which keeps the dialog open. Where a field is to blame it gets the focus.
QString w_response_userid::wf_expression()
{
    const int col = ddlb_col->selectedIndex();
    // Tested before the position: an empty list has no selection either, and the user would be
    // told to pick from nothing.
    if (m_columns.isEmpty()) {
        rt::MessageBox(kTitle, QStringLiteral("当前列表没有可以查找的项目!"), rt::Icon::Information);
        return QString();
    }
    if (col < 1 || col > m_columns.size()) {
        rt::MessageBox(kTitle, QStringLiteral("请选择查找项目!"), rt::Icon::Information);
        ddlb_col->SetFocus();
        return QString();
    }
    const int oper = ddlb_oper->selectedIndex();
    if (oper < 1 || oper > int(kConditions.size())) {
        rt::MessageBox(kTitle, QStringLiteral("请选择查找条件!"), rt::Icon::Information);
        ddlb_oper->SetFocus();
        return QString();
    }
    const QString value = sle_value->text().trimmed();
    if (value.isEmpty()) {
        rt::MessageBox(kTitle, QStringLiteral("请输入查找内容!"), rt::Icon::Information);
        sle_value->SetFocus();
        return QString();
    }
    const QString column = m_columns.at(col - 1);
    const QString caption = ddlb_col->Text(col);
    filter::Condition c;
    c.col = column;
    // Position 5, the caption 大于等于, leads to entry 4 and so to >=.
    c.oper = QString::fromLatin1(kConditions[std::size_t(oper - 1)].oper);
    c.text = value;
    c.value = value;
    filter::TypeClass cls = classOf(column);
    auto refuse = [&](const QString& text) {
        rt::MessageBox(kTitle, text, rt::Icon::Exclamation);
        sle_value->SetFocus();
        return QString();
    };
    // columnChosen has moved the comparison off LIKE, but the user can set it back afterwards, so
    // the pair is checked again here.
    if (cls != filter::TypeClass::String && filter::isMatching(c.oper)) {
        rt::MessageBox(kTitle, QStringLiteral("“%1”不能按“包含”查找，请选择其他条件!").arg(caption),
                       rt::Icon::Exclamation);
        ddlb_oper->SetFocus();
        return QString();
    }
    // The literals are only tested and their results dropped; c keeps the text as typed, and
    // conditionText receives it together with the class.
    switch (cls) {
    case filter::TypeClass::Number:
        if (!filter::numberLiteral(value))
            return refuse(QStringLiteral("“%1”须填数字，请重新输入!").arg(caption));
        break;
    case filter::TypeClass::Date:
        if (!filter::dateLiteral(value))
            return refuse(QStringLiteral("“%1”须填日期(如2026-01-31)，请重新输入!").arg(caption));
        break;
    case filter::TypeClass::Time:
        if (!filter::timeLiteral(value))
            return refuse(QStringLiteral("“%1”须填时间(如08:30)，请重新输入!").arg(caption));
        break;
    case filter::TypeClass::String:
        // The user types what the grid shows, so the comparison has to run on the displayed text:
        // with 01 stored and Sales shown, Sales is found.
        if (m_target && showsLookedUpText(m_target->Describe(column + QStringLiteral(".edit.style"))))
            c.col = QStringLiteral("LookUpDisplay(") + column + QLatin1Char(')');
        break;
    }
    return filter::conditionText(c, cls).trimmed();
}

} // namespace base
