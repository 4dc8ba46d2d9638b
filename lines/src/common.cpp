/*
 * Does the database, condition and layout work behind windows that show scheduling headers beside
 * their runs. The picker and the line box are turned into a day and a LIKE pattern, which the
 * wired handlers remember and hand to the window's own read callback; nothing here fills a grid.
 * Saving goes through the grids' update buffers, deleting goes straight to the tables by number,
 * and both use the shared connection rt::sqlca. A write ends in Commit or Rollback before its
 * outcome is shown. After a delete the grids still hold the old rows, so reading them anew is left
 * to the caller.
 */
#include "common.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <QDate>
#include <QStringList>

#include "base/register/qor_vo_toolbar.h"
#include "base/register/w_base_template_basic_list.h"
#include "base/register/w_public_window.h"

#include "base/global_functions.h"
#include "base/string_utils.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/sql/failure.h"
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

void refillLineNames(rt::DropDownListBox& box)
{
    // Taken before Reset so that the clerk's entry can be put back once the list is rebuilt.
    const QString typed = box.text();
    box.Reset();
    box.AddItem(QStringLiteral("全部"));
    fillLineNames(box);
    box.setText(typed);
}

QString trimmedText(const rt::DropDownListBox& box) { return box.text().trimmed(); }

DayQuery conditionQuery(base::uo_comctl_datetime& picker, const rt::DropDownListBox& box)
{
    const QString t = trimmedText(box);
    // 全部 becomes an empty text before the pattern is built, so it is not searched for as a line
    // name. A date text that does not parse as yyyy-MM-dd gives an invalid QDate.
    return {QDate::fromString(base::gf_getdate(&picker), QStringLiteral("yyyy-MM-dd")),
            base::likeContaining(t == QStringLiteral("全部") ? QString() : t)};
}

void wireDayQuery(base::w_base_template_basic_list& w, rt::CommandButton& button, base::uo_comctl_datetime& picker,
                  rt::DropDownListBox& box, const std::function<long()>& askSave,
                  const std::function<void(const QDate&, const QString&)>& read)
{
    // Shared by the handlers, which outlive this call. The picker, box and button are captured by
    // reference, so they must live as long as the handlers can fire.
    auto last = std::make_shared<std::optional<DayQuery>>();
    auto readAsked = [last, &picker, &box, read] {
        *last = conditionQuery(picker, box);
        read((*last)->day, (*last)->pattern);
    };
    button.on(QStringLiteral("clicked"), [askSave, readAsked] {
        if (askSave() == 0)
            readAsked();
    });
    // Goes through the button's own event, so unsaved work is asked about once and on the same
    // path.
    w.on(QStringLiteral("ue_query"), [&button] { button.TriggerEvent(QStringLiteral("clicked")); });
    w.on(QStringLiteral("ue_reset"), [last, &box, askSave, read, readAsked] {
        if (askSave() != 0)
            return;
        refillLineNames(box);
        // Nothing read yet: what the condition area asks for.
        if (!last->has_value())
            readAsked();
        else
            read((*last)->day, (*last)->pattern);
    });
}

long wf_closequery(rt::PowerObject&, rt::dw::DataWindow& header, rt::dw::DataWindow& runs, const std::function<int()>& save)
{
    // Moves a value still being typed into the buffer; otherwise the counts below would miss it.
    header.AcceptText();
    runs.AcceptText();
    if (header.ModifiedCount() + header.DeletedCount() + runs.ModifiedCount() + runs.DeletedCount() == 0)
        return 0;
    return base::f_close_question(save);
}

int saveHeaderAndRuns(rt::dw::DataWindow& header, rt::dw::DataWindow& runs)
{
    // The false keeps the modified flags. They are cleared only after the commit, so after a
    // failure the rows still count as changed and the next save sends them again.
    const int h = header.Update(true, false);
    const int r = runs.Update(true, false);
    if (h == 1 && r == 1 && rt::sqlca.Commit() == 0) {
        header.ResetUpdate();
        runs.ResetUpdate();
        rt::MessageBox(QStringLiteral("正在存盘..."), QStringLiteral("存盘成功!"));
        return 1;
    }
    rt::sqlca.Rollback();
    base::f_save_failed(&header, QStringLiteral("存盘失败..."));
    return -1;
}

int deleteScheduling(rt::dw::DataWindow& header)
{
    if (header.RowCount() < 1)
        return 0;
    // The row is forced into 1..RowCount: with no current row (0) and 5 rows it becomes 1. The
    // empty-grid return above keeps the range valid.
    const long row = std::clamp(header.GetRow(), 1L, header.RowCount());
    const QString n = header.GetItemString(row, QStringLiteral("yw_code"));
    if (n.trimmed().isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("单号为空不能删除"));
        return 0;
    }
    // Counted in the tables, not in the grid, which may show only the lines matching the last
    // pattern while the delete takes the whole number.
    long long lines = 0, runs = 0;
    QString names;
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_main WHERE yw_code = :n"),
                             {rt::Value(n)}, {rt::Into(lines)}) != 0 ||
        rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_scheduling_every_detail WHERE yw_code = :n"),
                             {rt::Value(n)}, {rt::Into(runs)}) != 0) {
        // Read before the rollback, which is itself a command on sqlca and could replace the
        // error.
        const QString why = rt::sql::writeFailedText(rt::sqlca);
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
        return -1;
    }
    rt::Cursor c = rt::sqlca.DeclareCursor(
        QStringLiteral("SELECT line_name FROM kivu_scheduling_every_main WHERE yw_code = :n ORDER BY xh"));
    c.Open({rt::Value(n)});
    QString name;
    QStringList all;
    while (c.Fetch({rt::Into(name)}) == 0)
        all << name;
    c.Close();
    names = all.join(QStringLiteral("、"));
    const QDate day = header.GetItemDateTime(row, QStringLiteral("everydate")).date();
    // The arg calls bind to the second literal only, so the number is never scanned for markers.
    // Two lines A and B with 8 runs read "2条线路(A、B)及其8个车次".
    const QString question = QStringLiteral("真的要删除这条 '") + n + QStringLiteral(" '吗?\n") +
                             QStringLiteral("将删除%1的排班: %2条线路(%3)及其%4个车次。")
                                 .arg(day.toString(QStringLiteral("yyyy-MM-dd")))
                                 .arg(lines)
                                 .arg(names)
                                 .arg(runs);
    if (rt::MessageBox(QStringLiteral("删除确认..."), question, rt::Icon::Question, rt::Buttons::YesNo) != 1)
        return 0;
    bool ok = rt::sqlca.Execute(QStringLiteral("DELETE FROM kivu_scheduling_every_main WHERE yw_code = :n"), {rt::Value(n)}) == 0;
    // Skipped when the first delete failed, so sqlca still holds that failure for the message
    // below.
    ok = ok && rt::sqlca.Execute(QStringLiteral("DELETE FROM kivu_scheduling_every_detail WHERE yw_code = :n"), {rt::Value(n)}) == 0;
    if (ok && rt::sqlca.Commit() == 0) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据删除成功"));
        return 1;
    }
    // The failed statement, or the failed commit.
    const QString reason = rt::sql::writeFailedText(rt::sqlca);
    rt::sqlca.Rollback();
    rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(reason), rt::Icon::StopSign);
    return -1;
}

void layoutHeaderAndRuns(base::w_base_template_basic_list& w, rt::Control& box, rt::dw::DataWindow& header,
                         rt::dw::DataWindow& runs, long newwidth, long newheight)
{
    // A negative size stands for the window's present work space.
    if (newwidth < 0 || newheight < 0) {
        newwidth = w.WorkSpaceWidth();
        newheight = w.WorkSpaceHeight();
    }
    auto* toolbar = w.dw_toolbar;
    toolbar->Move(0, 0);
    toolbar->of_resize(int(newwidth) - toolbar->x(), toolbar->height());
    const int t = toolbar->y() + toolbar->height();
    box.Move(box.x(), t);
    // With a toolbar 180 high, t is 180: the box spans 180 to 396 and the grids start at 400. A
    // work space 2000 high then leaves them 1600.
    box.Resize(int(newwidth) - box.x(), t + 36);
    // Both grids run down to the bottom edge of the work space whatever the
    // toolbar's height: below a low toolbar they would reach past it and
    // hide their last rows and the scroll bar that brings the figures on
    // the right into sight.
    const int gridHeight = std::max(0, int(newheight) - (t + 220));
    header.Move(header.x(), t + 220);
    header.Resize(header.width(), gridHeight);
    runs.Move(runs.x(), box.y() + 220);
    // The header grid keeps its width; the runs grid takes what remains to its right, and 0 when
    // the window is narrower than that.
    runs.Resize(std::max(0, int(newwidth) - runs.x()), gridHeight);
}

} // namespace lines
