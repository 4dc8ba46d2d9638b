/*
 * Shows the stored parts beside a tree of their categories and starts adding, changing, viewing,
 * deleting and printing them. Choosing a tree item stores its key in ls_deptid and reads the
 * report by it; the reads after a card or a delete use the same key, so the list stays in the
 * chosen category. Adding, changing and viewing go through a separate card window, whose answered
 * code is then sought in the list, while deleting is done here in its own transaction.
 */
#include "parts/w_car_partinfo_information_bak.h"

#include "parts/partinfo_list.h"

#include "base/register/lists.h"
#include "base/register/rights.h"
#include "base/register/s_open.h"

#include "base/u_command.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/treeview.h"

namespace parts {

namespace {
const QString kCard = QStringLiteral("w_car_partinfo_insert");
const QString kCode = QStringLiteral("配件编码");
} // namespace

w_car_partinfo_information_bak::w_car_partinfo_information_bak()
    : base::w_base_template_basic_list(QStringLiteral("w_car_partinfo_information_bak"))
{
    setTitle(QStringLiteral("配件管理"));
    Resize(3593, 2472);
    declare(QStringLiteral("ue_mod"));
    declare(QStringLiteral("ue_delete"));
    declare(QStringLiteral("ue_postopen"));
    dw_report->DataObject(QStringLiteral("dw_car_partinfo_list"));
    dw_report->Modify(QStringLiteral("datawindow.Readonly = yes"));
    gb_1 = new rt::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->Move(1042, 160);
    gb_1->Resize(2551, 2120);
    // The box is created after the report, so it is put at the bottom of the stacking order;
    // otherwise it could cover the report it frames.
    if (gb_1->widget())
        gb_1->widget()->lower();
    tv_list = new base::u_tv(this, QStringLiteral("tv_list"));
    wf_tree_keys(*tv_list);
    tv_list->Move(23, 192);
    tv_list->Resize(1015, 2092);
    tv_list->setTabOrder(20);
    tv_list->setLinesAtRoot(true);
    tv_list->AddPicture(QStringLiteral("bitmaps\\tree.ico"));
    tv_list->AddPicture(QStringLiteral("bitmaps\\folder_close.ico"));
    tv_list->AddPicture(QStringLiteral("bitmaps\\folder_open.ico"));
    sle_deptid = new rt::SingleLineEdit(this, QStringLiteral("sle_deptid"));
    sle_deptid->setVisible(false);

    dw_toolbar->of_setbkbmp(QStringLiteral("res\\back1.bmp"));
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_edit.bmp"), QStringLiteral("新增"), QStringLiteral("ue_add"), QStringLiteral("新增"));
    dw_toolbar->of_add(QStringLiteral("pics\\modify.bmp"), QStringLiteral("修改"), QStringLiteral("ue_mod"), QStringLiteral("修改"));
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_del.bmp"), QStringLiteral("删除"), QStringLiteral("ue_delete"), QStringLiteral("删除"));
    dw_toolbar->of_add();
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_find.bmp"), QStringLiteral("检索"), QStringLiteral("ue_query"), QStringLiteral("检索"));
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_refresh.bmp"), QStringLiteral("刷新"), QStringLiteral("ue_refresh"), QStringLiteral("刷新"));
    dw_toolbar->of_add();
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_print.bmp"), QStringLiteral("打印"), QStringLiteral("ue_print"), QStringLiteral("打印"));
    dw_toolbar->of_add(QStringLiteral("pics\\export.bmp"), QStringLiteral("导出"), QStringLiteral("ue_daochu"), QStringLiteral("导出"));
    dw_toolbar->of_add();
    dw_toolbar->of_add(QStringLiteral("pics\\wtb_close.bmp"), QStringLiteral("退出"), QStringLiteral("ue_close"), QStringLiteral("退出"));
    dw_toolbar->igo_event = this;

    // Filling the tree has its own event so that ue_refresh can run the same step again.
    on(QStringLiteral("open"), [this] { TriggerEvent(QStringLiteral("ue_postopen")); });
    on(QStringLiteral("ue_postopen"), [this] { partlist::fillCategoryTree(*tv_list); });
    tv_list->on(QStringLiteral("selectionchanged"), [this](rt::Event& e) {
        const long handle = e.argLong(1);
        rt::TreeViewItem item;
        // Handle 0 means that no item is selected; the category and the rows then stay as they
        // were.
        if (handle == 0 || tv_list->GetItem(handle, item) != 1)
            return;
        ls_deptid = item.Data.toString();
        sle_deptid->setText(ls_deptid);
        partlist::retrieve(*dw_report, ls_deptid);
    });
    on(QStringLiteral("ue_add"), [this] { wf_open_card(QStringLiteral("ADD"), ls_deptid); });
    on(QStringLiteral("ue_mod"), [this] {
        const long row = dw_report->GetRow();
        if (row >= 1 && row <= dw_report->RowCount())
            wf_open_card(QStringLiteral("MOD"), dw_report->GetItemString(row, kCode));
    });
    on(QStringLiteral("ue_delete"), [this] { wf_delete(); });
    on(QStringLiteral("ue_refresh"), [this] {
        dw_report->SetFilter(QString());
        dw_report->Filter();
        // The root is looked up again on each pass because a deleted handle is no longer valid.
        // The loop ends when no root item is left, as filling a tree that still had items could
        // double them.
        while (tv_list->FindItem(rt::TreeNavigation::RootTreeItem, 0) > 0)
            tv_list->DeleteItem(tv_list->FindItem(rt::TreeNavigation::RootTreeItem, 0));
        TriggerEvent(QStringLiteral("ue_postopen"));
    });
    on(QStringLiteral("ue_query"), [this] { wf_open_filter(); });
    on(QStringLiteral("ue_print"), [this] {
        rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(static_cast<rt::PowerObject*>(dw_report)), this);
    });
    dw_report->on(QStringLiteral("doubleclicked"), [this](rt::Event& e) -> long {
        const long row = e.argLong(2);
        if (row >= 1 && row <= dw_report->RowCount())
            wf_open_card(QStringLiteral("SHOW"), dw_report->GetItemString(row, kCode));
        return 0;
    });
    on(QStringLiteral("resize"), [this](rt::Event& e) { wf_layout(int(e.argLong(1)), int(e.argLong(2))); });
}

void w_car_partinfo_information_bak::wf_layout(int width, int height)
{
    if (width <= 0 || height <= 0) {
        width = WorkSpaceWidth();
        height = WorkSpaceHeight();
    }
    // All three controls end 4 units above the bottom edge while there is room. With top 200 and
    // height 2000 the tree runs from 204 for 1792, the box from 196 for 1800 and the report from
    // 230 for 1766, each ending at 1996.
    const int top = wf_toolbar_bottom();
    tv_list->Move(tv_list->x(), top + 4);
    tv_list->Resize(tv_list->width(), std::max(0, height - top - 8));
    gb_1->Move(gb_1->x(), top - 20 + 16);
    gb_1->Resize(std::max(0, width - gb_1->x()), std::max(0, height - top));
    dw_report->Move(tv_list->x() + 1020, top + 30);
    // x() is read after the Move above. With the tree at 23 the report starts at 1043, and a width
    // of 3593 leaves it 2530 wide, 20 short of the right edge.
    dw_report->Resize(std::max(0, width - dw_report->x() - 20), std::max(0, height - top - 34));
}

void w_car_partinfo_information_bak::wf_open_card(const QString& event, const QString& key)
{
    base::s_open str_open;
    str_open.s_event = event;
    // A new card takes the key as its category, the other modes as the code of the part to read.
    if (event == QLatin1String("ADD"))
        str_open.deptid = key;
    else
        str_open.userid = key;
    if (rt::OpenWithParm(kCard, rt::Parm(str_open), this) != 1 || event == QLatin1String("SHOW"))
        return;
    const base::s_open* str_close = rt::message().structure<base::s_open>();
    if (str_close)
        wf_refresh_cur(str_close->unit);
}

void w_car_partinfo_information_bak::wf_refresh_cur(const QString& as_unit)
{
    // The current category is read again whatever the card did; then the
    // part it answered is sought.
    partlist::retrieve(*dw_report, ls_deptid.isEmpty() ? partlist::kAll : ls_deptid);
    if (as_unit.isEmpty() || as_unit == partlist::kAll)
        return;
    // The answered code may be missing from the rows read, for example when the card proposed it
    // but never stored it; findPart then gives 0 and the current row is left alone.
    const long row = partlist::findPart(*dw_report, as_unit);
    if (row > 0) {
        dw_report->SetRow(row);
        dw_report->ScrollToRow(row);
    }
}

int w_car_partinfo_information_bak::wf_delete()
{
    const long row = dw_report->GetRow();
    if (row < 1 || row > dw_report->RowCount())
        return 0;
    if (!base::gf_has_right(className()))
        return 0;
    if (rt::MessageBox(base::gf_appname(), QStringLiteral("是否确定删除指定记录?"), rt::Icon::Question, rt::Buttons::YesNo, 1)
        != 1)
        return 0;
    const rt::Value xh = dw_report->GetItemValue(row, QStringLiteral("xh"));
    // The conditions run left to right, so Commit is reached only when exactly one row was
    // deleted; any other result goes to the Rollback below.
    const bool ok = rt::sqlca.Execute(QStringLiteral("DELETE FROM ba_car_partinfo_list WHERE xh = :al_xh"), {xh}) == 0
        && rt::sqlca.SQLCode == 0 && rt::sqlca.SQLNRows == 1 && rt::sqlca.Commit() == 0;
    if (!ok) {
        // The error text is taken before Rollback, which may replace the transaction's error
        // state. An empty text is read as the part having been gone already, as when SQLNRows is
        // 0.
        QString why = rt::sql::writeFailedText(rt::sqlca);
        const bool gone = why.isEmpty();
        if (gone)
            why = QStringLiteral("该配件已不存在");
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
        // A part deleted meanwhile leaves the list; a delete the database
        // did not take (rolled back) leaves the rows shown as they are, since
        // a read now may fail as the delete did.
        if (gone)
            partlist::retrieve(*dw_report, ls_deptid.isEmpty() ? partlist::kAll : ls_deptid);
        return -1;
    }
    partlist::retrieve(*dw_report, ls_deptid.isEmpty() ? partlist::kAll : ls_deptid);
    return 1;
}

} // namespace parts
