#include "common.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/controls.h"

namespace lines {

void fillLineNames(rt::DropDownListBox& box)
{
    rt::Cursor cur_line = rt::sqlca.DeclareCursor(QStringLiteral("SELECT DISTINCT line_name FROM kivu_transit_line_main"));
    cur_line.Open();
    QString name;
    while (cur_line.Fetch({rt::Into(name)}) == 0)
        box.AddItem(name);
    cur_line.Close();
}

QString trimmedText(const rt::DropDownListBox& box) { return box.text().trimmed(); }

long wf_closequery(rt::PowerObject&, rt::dw::DataWindow& header, rt::dw::DataWindow& runs, const std::function<int()>& save)
{
    header.AcceptText();
    runs.AcceptText();
    if (header.ModifiedCount() + header.DeletedCount() + runs.ModifiedCount() + runs.DeletedCount() == 0)
        return 0;
    const int answer = rt::MessageBox(QStringLiteral("正在关闭..."), QStringLiteral("保存所做的改变吗?"), rt::Icon::Question,
                                      rt::Buttons::YesNoCancel, 3);
    if (answer == 2)
        return 0;
    if (answer == 3)
        return 1;
    return save() == 1 ? 0 : 1;
}

} // namespace lines
