/*
 * Shows a tree of units beside a read-only grid of vehicles. The constructor builds the controls
 * and ties events to them, while m_tree holds the selected unit and the tree and grid logic behind
 * those events. Opening binds the grid to the database and then fills the tree through
 * ue_postopen. Adding, changing and viewing go through openForm to a separate form, and for the
 * first two the unit that form returns drives the refresh. Deleting is done here, after a refusal
 * check and a question.
 */
#include "vehicles/archive/w_car_main_information_bak.h"
#include "vehicles/archive/vehicle_state.h"

#include "unit_tree.h"
#include "base/register/s_open.h"
#include "vehicles/archive/vehicles.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace vehicles {

namespace {
const QString kGrid = QStringLiteral("dw_car_data_information");
const QString kPrint = QStringLiteral("dw_car_data_information_print");
const QString kForm = QStringLiteral("w_car_data_insert");
// Both wf_delete and ue_refresh read the grid again with this pattern, not with the unit selected
// in the tree.
const QString kAll = QStringLiteral("%");
} // namespace

w_car_main_information_bak::w_car_main_information_bak() : base::w_base_template_basic_list(QStringLiteral("w_car_main_information_bak"))
{
    setTitle(QStringLiteral("车辆信息设置"));
    Resize(3593, 2472);

    dw_report->Move(1051, 184);
    dw_report->Resize(2482, 2096);
    wf_set_dwobj(QStringLiteral("1"));

    tv_list = new base::u_tv(this, QStringLiteral("tv_list"));
    tv_list->Move(23, 192);
    tv_list->Resize(1015, 2092);
    tv_list->setLinesAtRoot(true);
    wf_tree_keys(*tv_list);

    gb_1 = new rt::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->Move(1042, 160);
    gb_1->Resize(2551, 2120);
    gb_1->setFont(QStringLiteral("宋体"), -9);

    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    dw_print->Move(809, 700);
    dw_print->Resize(686, 400);
    dw_print->setVisible(false);
    dw_print->DataObject(kPrint);

    sle_deptid = new rt::SingleLineEdit(this, QStringLiteral("sle_deptid"));
    sle_deptid->Move(763, 2100);
    sle_deptid->Resize(457, 128);
    sle_deptid->setVisible(false);

    dw_detail = new base::u_dw_free(this, QStringLiteral("dw_detail"));
    dw_detail->Move(233, 1888);
    dw_detail->Resize(457, 356);
    // It holds no record and stands behind the tree: Tab passes it by.
    dw_detail->setTabOrder(0);

    // The grid stands in front of its frame.
    dw_report->setBringToTop(true);

    // Takes pointers to three controls, so it must come after they are created. The event handlers
    // and accessors below use m_tree without a null check, so it must also exist before any of
    // them runs.
    m_tree = std::make_unique<detail::UnitTree>(tv_list, sle_deptid, dw_report);
    m_tree->judge = [this] { return wf_judge(); };
    m_tree->addPictures();

    for (const char* e : {"ue_mod", "ue_delete", "ue_postopen"})
        declare(QString::fromLatin1(e));

    // The third argument of a button is an event name, sent to this window through igo_event.
    // Names such as ue_mod must stay equal to those registered further down.
    dw_toolbar->on(QStringLiteral("constructor"), [this] {
        dw_toolbar->of_setbkbmp(QStringLiteral("res\\back1.bmp"));
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_edit.bmp"), QStringLiteral("新增"), QStringLiteral("ue_add"), QStringLiteral("新增"));
        dw_toolbar->of_add(QStringLiteral("pics\\modify.bmp"), QStringLiteral("修改"), QStringLiteral("ue_mod"), QStringLiteral("修改"));
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_del.bmp"), QStringLiteral("删除"), QStringLiteral("ue_delete"), QStringLiteral("删除"));
        dw_toolbar->of_add();
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_find.bmp"), QStringLiteral("过滤"), QStringLiteral("ue_query"), QStringLiteral("过滤"));
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_refresh.bmp"), QStringLiteral("刷新"), QStringLiteral("ue_reset"), QStringLiteral("刷新"));
        dw_toolbar->of_add();
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_print.bmp"), QStringLiteral("打印"), QStringLiteral("ue_print"), QStringLiteral("打印"));
        dw_toolbar->of_add(QStringLiteral("pics\\export.bmp"), QStringLiteral("导出"), QStringLiteral("ue_daochu"), QStringLiteral("导出"));
        dw_toolbar->of_add();
        dw_toolbar->of_add(QStringLiteral("pics\\wtb_close.bmp"), QStringLiteral("关闭"), QStringLiteral("ue_close"), QStringLiteral("关闭"));
        dw_toolbar->igo_event = this;
    });
    dw_print->on(QStringLiteral("constructor"), [this] {
        dw_print->SetTransObject(rt::sqlca);
        dw_print->Modify(QStringLiteral("flag.visible = 0"));
    });

    // The transaction is set before ue_postopen so that the grid can already retrieve when the
    // tree is filled. ib_rowfocuschanged is passed to selectRow on every rowfocuschanged, hence it
    // is set first too.
    overrideEvent(QStringLiteral("open"), [this] {
        dw_report->SetTransObject(rt::sqlca);
        ib_rowfocuschanged = true;
        TriggerEvent(QStringLiteral("ue_postopen"));
    });
    on(QStringLiteral("ue_postopen"), [this] { m_tree->fill(); });
    on(QStringLiteral("resize"), [this](rt::Event& e) { layout(e.argLong(1), e.argLong(2)); });

    on(QStringLiteral("ue_add"), [this] {
        if (wf_judge() == 0)
            return;
        // 全部 stands for every unit, not for a unit of the new vehicle.
        openForm(QStringLiteral("ADD"), QString(), m_tree->allUnits ? QString() : m_tree->ls_deptid, true);
    });
    // The form gets the plate of the current row and an empty unit. GetRow is below 1 when the
    // grid is empty, and then nothing opens.
    on(QStringLiteral("ue_mod"), [this] {
        if (wf_judge() == 0)
            return;
        const long row = dw_report->GetRow();
        if (row < 1)
            return;
        openForm(QStringLiteral("MOD"), dw_report->GetItemString(row, QString::fromUtf8(kPlateColumn)), QString(), true);
    });
    on(QStringLiteral("ue_delete"), [this] { wf_delete(); });
    // ib_modify is cleared first, so the wf_judge call inside ue_add no longer sees a pending
    // change. With a current row its selection is run again; on an empty grid the add form opens
    // instead.
    on(QStringLiteral("ue_cancel"), [this] {
        ib_modify = false;
        const long row = dw_report->GetRow();
        if (row > 0)
            dw_report->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{row});
        else
            TriggerEvent(QStringLiteral("ue_add"));
    });
    on(QStringLiteral("ue_query"), [this] { wf_open_filter(); });
    // Works on the rows already loaded, without a new retrieve. SetFilter only stores the empty
    // expression, Filter applies it, and GroupCalc then rebuilds the group breaks for the rows
    // that came back.
    on(QStringLiteral("ue_reset"), [this] {
        dw_report->SetFilter(QString());
        dw_report->Filter();
        dw_report->GroupCalc();
    });
    on(QStringLiteral("ue_print"), [this] {
        if (dw_print->DataObject().isEmpty())
            return;
        dw_print->SetTransObject(rt::sqlca);
        // Without this a second print would still hold the rows of the first. Only the primary
        // buffer is copied next, so rows hidden by a filter stay off the paper.
        dw_print->Reset();
        if (const long n = dw_report->RowCount(); n > 0)
            dw_report->store().RowsCopy(1, n, rt::dw::Buffer::Primary, dw_print->store(), 1, rt::dw::Buffer::Primary);
        rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(static_cast<rt::PowerObject*>(dw_print)), this);
    });
    on(QStringLiteral("ue_refresh"), [this] {
        wf_set_dwobj(QStringLiteral("1"));
        m_tree->clear();
        m_tree->retrieve(kAll);
        TriggerEvent(QStringLiteral("ue_postopen"));
    });

    tv_list->on(QStringLiteral("selectionchanging"), [this] { return m_tree->selectionChanging(); });
    tv_list->on(QStringLiteral("selectionchanged"), [this](rt::Event& e) { m_tree->selectionChanged(e.argLong(1)); });

    // Returns 1, which stops the click, for row 0 (no row hit), for a row already selected and
    // when wf_judge gives 0. Clicking row 5 while row 3 is selected passes all three tests and
    // triggers rowfocuschanged with 5.
    dw_report->on(QStringLiteral("clicked"), [this](rt::Event& e) -> long {
        const long row = e.argLong(2);
        if (row == 0 || dw_report->IsSelected(row) || wf_judge() == 0)
            return 1;
        dw_report->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{row});
        return 0;
    });
    dw_report->on(QStringLiteral("doubleclicked"), [this](rt::Event& e) {
        const long row = e.argLong(2);
        if (row > 0)
            openForm(QStringLiteral("SHOW"), dw_report->GetItemString(row, QString::fromUtf8(kPlateColumn)), QString(), false);
    });
    // Returning 1 keeps the focus on the old row.
    dw_report->on(QStringLiteral("rowfocuschanging"), [this] { return wf_judge() == 0 ? 1L : 0L; });
    dw_report->on(QStringLiteral("rowfocuschanged"),
                  [this](rt::Event& e) { return m_tree->selectRow(e.argLong(0), ib_rowfocuschanged); });
}

// Defined here because unique_ptr needs the complete UnitTree type, from unit_tree.h, to delete
// it.
w_car_main_information_bak::~w_car_main_information_bak() = default;

long w_car_main_information_bak::il_handle() const { return m_tree->il_handle; }
QString w_car_main_information_bak::ls_deptid() const { return m_tree->ls_deptid; }

// A result of 0 means stay: the callers here then drop the action they were about to start.
int w_car_main_information_bak::wf_judge()
{
    return wf_judge_changes(ib_modify, base::gf_appname());
}

// The argument is ignored, so every call loads the same grid. A new DataObject loses the
// transaction and the read-only setting, which is why both are applied again after it.
int w_car_main_information_bak::wf_set_dwobj(const QString&)
{
    dw_report->DataObject(kGrid);
    dw_report->SetTransObject(rt::sqlca);
    // The list only shows the vehicles: they are edited in the form.
    dw_report->Modify(QStringLiteral("datawindow.Readonly = yes"));
    return 0;
}

void w_car_main_information_bak::wf_list_refresh() { m_tree->listRefresh(); }

void w_car_main_information_bak::wf_refresh_cur(const QString& as_unit) { m_tree->refreshCur(as_unit); }

// Returns 0 when there is no row or the user declines, -1 when the vehicle may not be deleted, and
// otherwise the result of wf_delete_row. The refusal comes before the question, so nobody confirms
// a delete that is then turned down.
int w_car_main_information_bak::wf_delete()
{
    const long row = dw_report->GetRow();
    if (row < 1)
        return 0;
    if (const QString refusal = f_vehicle_delete_refusal(dw_report->GetItemString(row, QString::fromUtf8(kPlateColumn)));
        !refusal.isEmpty()) {
        rt::MessageBox(QStringLiteral("提示"), refusal, rt::Icon::Exclamation);
        return -1;
    }
    if (rt::MessageBox(base::gf_appname(), QStringLiteral("是否确定删除指定记录?"), rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return 0;
    ib_modify = false;
    return wf_delete_row(row, [this] { m_tree->retrieve(kAll); });
}

// With readAnswer false, as for SHOW, the list is left as it was. Otherwise the form's answer is
// expected as an s_open in the global message; if none is there, nothing is refreshed.
void w_car_main_information_bak::openForm(const QString& event, const QString& plate, const QString& unit,
                                          bool readAnswer)
{
    base::s_open str_open;
    str_open.s_event = event;
    str_open.userid = plate;
    str_open.deptid = unit;
    if (rt::OpenWithParm(kForm, rt::Parm(str_open), this) != 1 || !readAnswer)
        return;
    const base::s_open* str_close = rt::message().structure<base::s_open>();
    if (!str_close)
        return;
    // Copied out before the refresh runs, since str_close was obtained from the shared message
    // object.
    const QString answer = str_close->unit;
    wf_refresh_cur(answer);
}

// Each step uses positions set by the one before, so the order matters. With a toolbar bottom of
// 160 and a size of 3593 by 2300, the frame goes to y 140 with height 2156, and the grid to x 23 +
// 1020 = 1043, y 190, with width 2530 and height 2106.
void w_car_main_information_bak::layout(long newwidth, long newheight)
{
    const int y = wf_toolbar_bottom();
    const int w = int(newwidth), h = int(newheight);
    tv_list->Move(tv_list->x(), y + 4);
    tv_list->Resize(tv_list->width(), h - y - 8);
    gb_1->Move(gb_1->x(), y - 20);
    gb_1->Resize(w - gb_1->x(), h - y + 16);
    dw_report->Move(tv_list->x() + 1020, gb_1->y() + 50);
    dw_report->Resize(w - dw_report->x() - 20, gb_1->height() - 50);
    dw_detail->Move(dw_detail->x(), dw_report->y() + dw_report->height());
    // Zero height leaves dw_detail no area below the grid.
    dw_detail->Resize(w - dw_detail->x() - 20, 0);
}

} // namespace vehicles
