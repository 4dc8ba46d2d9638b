#include "common.h"

#include <algorithm>

#include "vehicles/qor_vo_toolbar.h"
#include "vehicles/w_base_template_basic_list.h"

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

int saveHeaderAndRuns(rt::dw::DataWindow& header, rt::dw::DataWindow& runs)
{
    const int h = header.Update(true, false);
    const int r = runs.Update(true, false);
    if (h == 1 && r == 1 && rt::sqlca.Commit() == 0) {
        header.ResetUpdate();
        runs.ResetUpdate();
        rt::MessageBox(QStringLiteral("正在存盘..."), QStringLiteral("存盘成功!"));
        return 1;
    }
    rt::sqlca.Rollback();
    rt::MessageBox(QStringLiteral("存盘失败..."), QStringLiteral("请检查输入是否正确!"), rt::Icon::StopSign);
    return -1;
}

void layoutHeaderAndRuns(vehicles::w_base_template_basic_list& w, rt::Control& box, rt::dw::DataWindow& header,
                         rt::dw::DataWindow& runs, long newwidth, long newheight)
{
    if (newwidth < 0 || newheight < 0) {
        newwidth = w.WorkSpaceWidth();
        newheight = w.WorkSpaceHeight();
    }
    auto* toolbar = w.dw_toolbar;
    toolbar->Move(0, 0);
    toolbar->of_resize(int(newwidth) - toolbar->x(), toolbar->height());
    const int t = toolbar->y() + toolbar->height();
    box.Move(box.x(), t);
    box.Resize(int(newwidth) - box.x(), t + 36);
    const int gridHeight = std::max(0, int(newheight) - t - box.height());
    header.Move(header.x(), t + 220);
    header.Resize(header.width(), gridHeight);
    runs.Move(runs.x(), box.y() + 220);
    runs.Resize(std::max(0, int(newwidth) - header.width()), gridHeight);
}

} // namespace lines
