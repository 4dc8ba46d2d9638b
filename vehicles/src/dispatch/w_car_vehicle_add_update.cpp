/*
 * Registers a dispatch slip made of a header in dw_master and goods lines in dw_1. The mode in
 * istr_open decides whether an empty slip is started or a stored one retrieved. Picking a plan
 * fills header and lines on the screen and writes nothing; wf_save later numbers and totals the
 * slip and stores both parts in one transaction, for a new slip together with the vehicle's change
 * of state. Buttons, keys and the lines' menu lead to the wf_ methods or to named events, which
 * work on the current header row. Closing answers with the slip's plate.
 */
#include "base/register/rights.h"
#include "vehicles/dispatch/w_car_vehicle_add_update.h"

#include "dispatch/slip_print.h"
#include "vehicles/dispatch/dispatch.h"
#include "vehicles/dispatch/m_vehicle_popmenu.h"
#include "base/register/docno.h"
#include "base/register/line_search.h"
#include "base/register/s_open.h"
#include "vehicles/archive/vehicle_state.h"

#include "base/n_func.h"
#include "runtime/sql/failure.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <memory>

namespace vehicles {

namespace {

const QString kSaving = QStringLiteral("正在存盘...");
const QString kTip = QStringLiteral("提示");
// A blank plate is answered as "%". The trimming serves the test alone: a plate that has text is
// returned exactly as the header holds it.
base::s_open answerOf(const rt::dw::DataWindow& dw_master)
{
    base::s_open str_close;
    const QString plate = dispatch::currentPlate(dw_master);
    str_close.unit = plate.trimmed().isEmpty() ? QStringLiteral("%") : plate;
    return str_close;
}

} // namespace

w_car_vehicle_add_update::w_car_vehicle_add_update() : base::w_public_window(QStringLiteral("w_car_vehicle_add_update"))
{
    setTitle(QStringLiteral("派车登记"));
    ib_arrange = false;
    Resize(3342, 2076);
    dw_master->DataObject(QStringLiteral("dw_car_vehicle_management_list_add"));
    dw_master->Move(0, 0);
    dw_master->Resize(3328, 700);

    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("..."));
    cb_1->Move(3180, 120);
    cb_1->Resize(120, 80);
    dw_1 = new rt::dw::DataWindow(this, QStringLiteral("dw_1"));
    dw_1->DataObject(QStringLiteral("dw_car_vehicle_management_list_detail"));
    dw_1->Move(0, 712);
    dw_1->Resize(3328, 1088);
    dw_1->setVScrollBar(true);
    dw_1->setHScrollBar(true);
    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    dw_print->DataObject(QStringLiteral("dw_car_vehicle_management_print"));
    // Stays hidden: printSlip retrieves the stored slip into it, so the print doesn't disturb what
    // is being edited in dw_master.
    dw_print->setVisible(false);
    // The pickers lie over the fields they fill, 出车日期 and 预计回车.
    uo_dates = new base::uo_comctl_datetime(this, QStringLiteral("uo_dates"));
    uo_dates->Move(420, 208);
    uo_dates->Resize(640, 88);
    uo_datee = new base::uo_comctl_datetime(this, QStringLiteral("uo_datee"));
    uo_datee->Move(420, 304);
    uo_datee->Resize(640, 88);
    // They stand for those fields: the keys that reach a field reach its
    // picker, where the clerk sees the date.
    uo_dates->liesOver(*dw_master, QStringLiteral("cc_date"));
    uo_datee->liesOver(*dw_master, QStringLiteral("yj_date"));
    cb_3 = new base::uo_supperbutton(this, QStringLiteral("cb_3"));
    cb_3->setFace(QStringLiteral(" 短信通知收货方(&O)"), QString());
    cb_3->Move(200, 1856);
    cb_3->setWidth(640); // the caption whole

    // Tab goes through the header (the two dates in their pickers) to the
    // plan's picker and the goods lines, then to the buttons.
    cb_1->setTabOrder(11);
    uo_dates->setTabOrder(12);
    uo_datee->setTabOrder(13);
    dw_1->setTabOrder(14);

    cb_new->setVisible(false);
    cb_delete->Move(1646, 1856);
    cb_update->Move(2085, 1856);
    cb_2->Move(2523, 1856);
    cb_close->Move(2962, 1856);
    // These inherited buttons still exist but are parked at y 2400, below the window's height of
    // 2076, so the clerk doesn't see them.
    for (base::uo_supperbutton* b : {cb_add, cb_save, cb_del, cb_retrieve, cb_exit})
        b->Move(b->x(), 2400);

    // The events are reached by name: wf_save triggers ue_sum, and the line keys are bound to the
    // addrow and delrow names further down. Renaming one means changing its users too.
    declare(QStringLiteral("ue_sh"));
    declare(QStringLiteral("ue_sum"));
    declare(QStringLiteral("ue_vehicle_addrow"));
    declare(QStringLiteral("ue_vehicle_delrow"));

    on(QStringLiteral("open"), [this] {
        dw_master->SetTransObject(rt::sqlca);
        dw_1->SetTransObject(rt::sqlca);
        // Mode and slip number come from the opener. A mode other than ADD, SHOW or MOD loads
        // nothing and leaves the header without a row, which is why the handlers and methods below
        // test for a row first.
        is_event = istr_open.s_event;
        is_ywcode = istr_open.ywcode;
        if (is_event == QLatin1String("ADD")) {
            TriggerEvent(QStringLiteral("ue_add"));
        } else if (is_event == QLatin1String("SHOW") || is_event == QLatin1String("MOD")) {
            dw_master->Retrieve(is_ywcode);
            dw_1->Retrieve(is_ywcode);
            // Hiding the pickers is more than looks: wf_setdate takes a hidden uo_dates as the
            // sign of a stored slip and leaves its dates alone.
            uo_dates->setVisible(false);
            uo_datee->setVisible(false);
            cb_new->setEnabled(false);
            cb_delete->setEnabled(false);
            // A slip opened with MOD can be saved, one opened with SHOW can't. Creating and
            // deleting are off for both.
            cb_update->setEnabled(is_event == QLatin1String("MOD"));
            if (is_event == QLatin1String("SHOW")) {
                // The slip and its goods only show: no plan is taken into it.
                dw_master->Modify(QStringLiteral("datawindow.Readonly = yes"));
                dw_1->Modify(QStringLiteral("datawindow.Readonly = yes"));
                cb_1->setEnabled(false);
            }
        }
    });
    // Starts a fresh header, on opening with ADD and again after a delete. It resets dw_master
    // alone, so a caller that has goods lines on the screen must clear dw_1 itself.
    on(QStringLiteral("ue_add"), [this] {
        dw_master->Reset();
        const long row = dw_master->InsertRow(0);
        // The new row must be current before wf_get_code runs below, since that method looks up
        // the current row.
        dw_master->SetRow(row);
        dw_master->ScrollToRow(row);
        // Set before the number is drawn: wf_get_code passes this date to the numbering rule, and
        // without it the number would be asked for with no date.
        dw_master->SetItem(row, QStringLiteral("yw_date"), rt::Value(base::f_get_sysdatetime()));
        dw_master->SetItem(row, QStringLiteral("yw_code"), rt::Value(wf_get_code()));
        dw_master->SetItem(row, QStringLiteral("cc_date"),
                           rt::dw::asFieldKeepsIt(*dw_master, QStringLiteral("cc_date"), base::f_get_sysdatetime()));
    });
    // Writes the sum of the lines' freighttotalmoney into the header's totalmoney: lines of 1200
    // and 300 give 1500. wf_save triggers it just before storing.
    on(QStringLiteral("ue_sum"), [this] {
        const long row = dw_master->GetRow();
        if (row < 1)
            return;
        double total = 0;
        // Without a current line nothing is evaluated and the total stays 0, so a slip whose lines
        // were removed doesn't keep its old amount.
        if (dw_1->GetRow() > 0)
            total = dw_1->Describe(QStringLiteral("Evaluate('sum(freighttotalmoney for all)', 1)")).toDouble();
        dw_master->SetItem(row, QStringLiteral("totalmoney"), rt::Value(total));
    });
    // By name, on a saved slip: the vehicle out and the plan's lines taken,
    // as one committed step, the vehicle only from 可用.
    on(QStringLiteral("ue_sh"), [this]() -> long {
        // The handler answers 0 when the step was committed and -1 for each refusal or failure, so
        // whoever triggers it can tell the two apart.
        if (!base::gf_check_right(className(), QStringLiteral("审核")))
            return -1;
        dw_master->AcceptText();
        if (dw_master->RowCount() < 1) {
            rt::MessageBox(kTip, QStringLiteral("没有数据，不能审核"));
            return -1;
        }
        // The step below takes plate and plan from the screen. Refusing pending header edits makes
        // sure these are the values stored with the slip.
        if (dw_master->ModifiedCount() + dw_master->DeletedCount() > 0) {
            rt::MessageBox(kTip, QStringLiteral("请先保存数据"));
            return -1;
        }
        // The row count was tested above, so row 1 exists when no row is current and GetRow gives
        // less than 1.
        const long row = std::max(1L, dw_master->GetRow());
        const QString plate = dw_master->GetItemString(row, QStringLiteral("cp"));
        if (plate.isEmpty()) {
            rt::MessageBox(kTip, QStringLiteral("没有车牌信息，不能审核"));
            return -1;
        }
        if (dw_master->GetItemString(row, QStringLiteral("yw_code")).isEmpty()) {
            rt::MessageBox(kTip, QStringLiteral("没有单据信息，不能审核"));
            return -1;
        }
        QString why;
        // The chain stops at its first failure. If the vehicle isn't moved, neither the plan's
        // lines are marked nor anything committed; if the marking fails, the rollback below also
        // takes back the vehicle's move.
        const int moved = moveVehicle(plate, QString::fromUtf8(kStateAvailable), QString::fromUtf8(kStateOut), &why);
        const bool ok = moved == 1 &&
                        rt::sqlca.Execute(QStringLiteral("UPDATE kivu_car_dispatch_detail SET outstate = 'Y' WHERE yw_code = :as_plan"),
                                          {dw_master->GetItemValue(row, QStringLiteral("plan_code"))}) == 0 &&
                        rt::sqlca.Commit() == 0;
        if (!ok) {
            // moveVehicle may have left its own reason in why. If it is empty, the text is made
            // from the transaction, and that happens before the rollback uses the same object.
            if (why.isEmpty())
                why = rt::sql::writeFailedText(rt::sqlca);
            // The rollback comes before the message, so that no lock is held while the box waits
            // for the clerk.
            rt::sqlca.Rollback();
            rt::MessageBox(kTip, why);
            return -1;
        }
        return 0;
    });
    // Insert and Ctrl+Delete in the goods lines do what the lines' menu does;
    // a line is appended after the last and takes the keys at its first
    // field, so what is typed for it is its own.
    base::f_line_keys(*dw_1, *this, QStringLiteral("ue_vehicle_addrow"), QStringLiteral("ue_vehicle_delrow"));
    on(QStringLiteral("ue_vehicle_addrow"), [this] {
        // The header's read-only state governs the lines as well. The delete event, the lines'
        // menu and the plan button make the same test, so a slip opened with SHOW is closed to
        // changes on each of these ways.
        if (base::f_shown_readonly(*dw_master))
            return;
        const long head = dw_master->GetRow();
        // A result below 1 means that no line was added, and there is then nothing to fill.
        const long line = dw_1->insertRowForTyping(0);
        if (line < 1)
            return;
        // The line gets the slip's number at once. Should the number change when the slip is
        // saved, wf_save brings the lines into step again.
        if (head > 0)
            dw_1->SetItem(line, QStringLiteral("yw_code"), dw_master->GetItemValue(head, QStringLiteral("yw_code")));
        dw_1->SetItem(line, QStringLiteral("yw_date"), rt::Value(base::f_get_sysdatetime()));
    });
    on(QStringLiteral("ue_vehicle_delrow"), [this] {
        if (base::f_shown_readonly(*dw_master))
            return;
        // The current row can be 0 when there are no lines. Deleting takes the line off the screen
        // now; a stored one leaves the database with the next successful save.
        const long current = dw_1->GetRow();
        if (current >= 1 && current <= dw_1->RowCount())
            dw_1->DeleteRow(current);
    });
    dw_1->on(QStringLiteral("rbuttondown"), [this](rt::Event& e) {
        if (base::f_shown_readonly(*dw_master))
            return;
        auto menu = std::make_unique<m_vehicle_popmenu>();
        // The click is given relative to dw_1 while the menu is placed in the window, so the
        // control's position is added: with dw_1 at 0, 712 a click at 50, 100 opens the menu at
        // 50, 812.
        menu->PopMenu(dw_1->x() + int(e.argLong(0)), dw_1->y() + int(e.argLong(1)), this);
    });
    cb_1->on(QStringLiteral("clicked"), [this] {
        if (dw_master->GetRow() < 1 || base::f_shown_readonly(*dw_master))
            return;
        rt::OpenWithParm(QStringLiteral("w_car_plan_find"), rt::Parm(QStringLiteral("S")), this);
        // The answer is read right after the picker returns, before another window can leave its
        // own in the message object. After a cancel it is empty and wf_pick_plan does nothing.
        wf_pick_plan(rt::message().StringParm);
    });
    cb_3->on(QStringLiteral("clicked"), [this] { wf_notice(); });
    cb_update->on(QStringLiteral("clicked"), [this] { wf_save(); });
    cb_delete->on(QStringLiteral("clicked"), [this] { wf_delete(); });
    cb_2->on(QStringLiteral("clicked"), [this] { dispatch::printSlip(this, *dw_master, *dw_print); });
    // wf_ask_save gets both parts of the slip, so that a change in the goods lines alone counts
    // too, and wf_save as the way to store them.
    on(QStringLiteral("closequery"), [this] { return wf_ask_save({dw_master, dw_1}, [this] { return wf_save(); }); });
    cb_close->on(QStringLiteral("clicked"), [this] {
        // The test keeps a second click, arriving while the window is already going down, from
        // closing it again.
        if (isOpen() && !isClosing())
            wf_closewith(answerOf(*dw_master));
    });
    // Sets the same answer for a close that didn't come through cb_close, so the opener gets the
    // plate either way.
    on(QStringLiteral("close"), [this] { wf_setanswer(answerOf(*dw_master)); });
}

// Draws the next number from the rule registered under this window's name, dated by the current
// row's yw_date, or by an invalid date when there is no row. If there is no rule or no number
// comes back, the reason is shown here and the result is empty; callers test for that and needn't
// show a message of their own.
QString w_car_vehicle_add_update::wf_get_code()
{
    const base::DocNoRule* rule = base::docNoRule(QStringLiteral("w_car_vehicle_add_update"));
    const long row = dw_master->GetRow();
    QString why;
    const QString code =
        rule ? base::f_get_docno(*rule, row > 0 ? dw_master->GetItemDateTime(row, QStringLiteral("yw_date")) : QDateTime(), &why)
             : QString();
    if (code.isEmpty())
        rt::MessageBox(kTip, why.isEmpty() ? QStringLiteral("无法生成出车单号") : why);
    return code;
}

// Carries the two picked dates into the header. It answers 0 when the save may go on, also when
// there was nothing to take over, and -1 when a field refused its value or no row is current.
int w_car_vehicle_add_update::wf_setdate()
{
    if (dw_master->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1)
        return -1;
    // The pickers serve a new slip; a slip opened for change keeps its dates.
    if (!uo_dates->visible())
        return 0;
    const struct {
        const char* column;
        base::uo_comctl_datetime* picker;
    } pairs[] = {{"cc_date", uo_dates}, {"yj_date", uo_datee}};
    for (const auto& p : pairs) {
        // ib_save is raised just when a picked date was really taken into the record; it is not
        // cleared here, so an earlier change stays known.
        if (rt::dw::takePickedMoment(*dw_master, row, QString::fromLatin1(p.column), p.picker->of_getdatetime()))
            ib_save = true;
    }
    return 0;
}

// Fills the slip from a plan and answers 1, or 0 when no plan was taken. The check for an earlier
// use comes before the first change, so a refusal leaves header and lines untouched. All writing
// goes to the screen's rows; the database sees it when wf_save runs.
int w_car_vehicle_add_update::wf_pick_plan(const QString& plan)
{
    const long row = dw_master->GetRow();
    if (row < 1 || plan.isEmpty())
        return 0;
    // A plan goes out once: one that a saved slip (another than this one)
    // has taken is refused, and the form stays as it was.
    long long taken = 0;
    // Adds two counts: the plan's lines already marked out, and the other slips naming this plan.
    // Two marked lines and one other slip give 3, and anything above 0 refuses. A query that fails
    // refuses as well, since the plan can't then be shown to be free. as_plan stands in the text
    // more than once but is supplied once, followed by as_code.
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT (SELECT count(*) FROM kivu_car_dispatch_detail WHERE yw_code = :as_plan "
                                            "AND isnull(outstate, 'N') = 'Y') + (SELECT count(*) FROM kivu_car_Vehicle_management "
                                            "WHERE plan_code = :as_plan AND isnull(yw_code, '') <> :as_code)"),
                             {rt::Value(plan), dw_master->GetItemValue(row, QStringLiteral("yw_code"))},
                             {rt::Into(taken)}) != 0 ||
        taken > 0) {
        rt::MessageBox(kTip, QStringLiteral("调度计划") + plan + QStringLiteral("已经派车，不能再选"), rt::Icon::Exclamation);
        return 0;
    }
    QDateTime ccdate, hcdate;
    QString unit, plate, driver;
    bool n1 = false, n2 = false, n3 = false, n4 = false, n5 = false;
    rt::sqlca.SelectInto(QStringLiteral("SELECT plan_ccdate, plan_hcdate, unit, cp, driver FROM kivu_car_dispatch_main "
                                        "WHERE yw_code = :as_plan"),
                         {rt::Value(plan)},
                         {rt::Into(ccdate, &n1), rt::Into(hcdate, &n2), rt::Into(unit, &n3), rt::Into(plate, &n4),
                          rt::Into(driver, &n5)});
    double commission = 0;
    bool nc = false;
    // A driver without an entry, an entry holding NULL and a failed query are treated alike: the
    // commission becomes 0.
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT 提成 FROM table_工资项目设置表 WHERE driver = :as_driver"),
                             {rt::Value(driver)}, {rt::Into(commission, &nc)}) != 0 || nc)
        commission = 0;
    // The lines shown go; stored ones are deleted by the next save.
    while (dw_1->RowCount() > 0)
        dw_1->DeleteRow(1);
    dw_master->SetItem(row, QStringLiteral("plan_code"), rt::Value(plan));
    // A NULL in the plan is kept as an empty date, so a date from a plan picked earlier doesn't
    // remain in the header.
    dw_master->SetItem(row, QStringLiteral("cc_date"), rt::Value(n1 ? QDateTime() : ccdate));
    dw_master->SetItem(row, QStringLiteral("yj_date"), rt::Value(n2 ? QDateTime() : hcdate));
    dw_master->SetItem(row, QStringLiteral("unit"), rt::Value(unit));
    dw_master->SetItem(row, QStringLiteral("cp"), rt::Value(plate));
    dw_master->SetItem(row, QStringLiteral("cc_state"), rt::Value(QStringLiteral("已出车")));
    dw_master->SetItem(row, QStringLiteral("driver"), rt::Value(driver));
    dw_master->SetItem(row, QStringLiteral("drivercommission"), rt::Value(commission));
    // The pickers show the plan's dates, so that the save keeps them.
    if (!n1)
        uo_dates->of_setdatetime(ccdate);
    if (!n2)
        uo_datee->of_setdatetime(hcdate);

    // Read once here and given to each line below, so that the lines belong to this slip and not
    // to the plan, whose own number is also called yw_code.
    const rt::Value code = dw_master->GetItemValue(row, QStringLiteral("yw_code"));
    rt::Cursor c = rt::sqlca.DeclareCursor(QStringLiteral(
        "SELECT purchase_company, receipt_company, purchase_place, Receipt_place, driver_line, emptymiles, loadmiles, "
        "rate, billingmethods, goodscategory, goodsname, unit, advancenum, dispatchnum, price, totalmemoy, memo "
        "FROM kivu_car_dispatch_detail WHERE yw_code = :as_plan"));
    if (c.Open({rt::Value(plan)}) != 0)
        return 1;
    // Runs parallel to the SELECT list above: entry i receives column i, and a change to one needs
    // the same change to the other. Some names differ between the two tables; column 4,
    // driver_line, goes to transportline, column 13, dispatchnum, to actualtonnum.
    static const char* const targets[] = {"purchase_company", "receipt_company", "purchase_place", "receipt_place",
                                          "transportline", "emptymiles", "loadmiles", "rate", "billingmethods",
                                          "goodscategory", "goodsname", "unit", "plantonnum", "actualtonnum",
                                          "freightprice", "freighttotalmoney", "memo"};
    // The positions read as text. The remaining ones, 5 to 7 and 12 to 15, are read as numbers, so
    // a column inserted in the middle shifts this list too.
    constexpr int kText[] = {0, 1, 2, 3, 4, 8, 9, 10, 11, 16};
    for (;;) {
        // Fresh buffers for each line: a NULL can't leave the previous line's value behind. The
        // entries in the into list point at these arrays, which must therefore outlive the Fetch.
        QString texts[17];
        double numbers[17] = {};
        bool nulls[17] = {};
        std::vector<rt::Into> into;
        for (int i = 0; i < 17; ++i) {
            const bool isText = std::find(std::begin(kText), std::end(kText), i) != std::end(kText);
            into.push_back(isText ? rt::Into(texts[i], &nulls[i]) : rt::Into(numbers[i], &nulls[i]));
        }
        if (c.Fetch(into) != 0)
            break;
        // Each line is put in before the first one, so plan lines fetched as A, B, C stand in the
        // slip as C, B, A.
        const long line = dw_1->InsertRow(1);
        dw_1->SetItem(line, QStringLiteral("yw_code"), code);
        dw_1->SetItem(line, QStringLiteral("yw_date"), rt::Value(base::f_get_sysdatetime()));
        dw_1->SetItem(line, QStringLiteral("comego"), rt::Value(QStringLiteral("往")));
        for (int i = 0; i < 17; ++i) {
            // A NULL is skipped, which leaves the field as InsertRow made it instead of storing an
            // empty text or 0.
            if (nulls[i])
                continue;
            const bool isText = std::find(std::begin(kText), std::end(kText), i) != std::end(kText);
            dw_1->SetItem(line, QString::fromLatin1(targets[i]), isText ? rt::Value(texts[i]) : rt::Value(numbers[i]));
        }
        // The received quantity starts out equal to the dispatched one: 20.5 in column 13 goes
        // into actualtonnum and receivedtonnum alike.
        if (!nulls[13])
            dw_1->SetItem(line, QStringLiteral("receivedtonnum"), rt::Value(numbers[13]));
    }
    c.Close();
    // Gives the goods lines a current row, which ue_sum needs to compute a total and wf_notice
    // needs to know which line it writes about.
    if (dw_1->RowCount() > 0)
        dw_1->SetRow(1);
    return 1;
}

// Answers 1 when the slip was stored, 0 when there was nothing to store and -1 when a step failed;
// a missing plate or driver gives back the answer of wf_refuse_empty. The closing question uses
// this method too, so the results matter beyond the button.
int w_car_vehicle_add_update::wf_save()
{
    // A value the field refused (its message shown) stops the save there.
    if (dw_master->AcceptText() != 1 || dw_1->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    // The pickers' dates belong to the record before it is asked whether
    // anything changed: a date picked there is a change.
    if (wf_setdate() != 0)
        return -1;
    // Deleted rows are counted because taking a line away is a change of its own: with nothing
    // else touched the sum is 0 + 0 + 0 + 1, and the save goes on.
    if (dw_master->ModifiedCount() + dw_master->DeletedCount() + dw_1->ModifiedCount() + dw_1->DeletedCount() < 1) {
        rt::MessageBox(kTip, QStringLiteral("数据没有修改，无法保存"));
        return 0;
    }
    if (!base::gf_check_right(className(), QStringLiteral("保存")))
        return -1;
    if (!wf_save_start())
        return -1;
    const QString plate = dw_master->GetItemString(row, QStringLiteral("cp"));
    if (dispatch::isBlank(plate))
        return wf_refuse_empty(row, QStringLiteral("cp"), QStringLiteral("车牌"));
    if (dispatch::isBlank(dw_master->GetItemString(row, QStringLiteral("driver"))))
        return wf_refuse_empty(row, QStringLiteral("driver"), QStringLiteral("驾驶员"));
    // A new slip takes its number under the save's lock: one another
    // workstation stored meanwhile is passed over.
    QString taking;
    if (!base::f_take_number(*dw_master, row, QStringLiteral("yw_code"), QStringLiteral("w_car_vehicle_add_update"), {dw_1}, &taking)) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("存盘失败..."), taking, rt::Icon::StopSign);
        return -1;
    }
    // Covers a slip that still has no number, for instance because ue_add couldn't draw one.
    // wf_get_code has shown its reason by then, so the save just ends.
    if (dispatch::isBlank(dw_master->GetItemString(row, QStringLiteral("yw_code")))) {
        const QString code = wf_get_code();
        if (code.isEmpty())
            return -1;
        dw_master->SetItem(row, QStringLiteral("yw_code"), rt::Value(code));
    }
    // Read again here, as the steps above may have given the slip another number than the one its
    // lines were created with.
    const rt::Value code = dw_master->GetItemValue(row, QStringLiteral("yw_code"));
    // Lines that already carry the number are left alone; setting it regardless would mark them as
    // modified and write them again for nothing.
    for (long r = 1; r <= dw_1->RowCount(); ++r)
        if (!(dw_1->GetItemValue(r, QStringLiteral("yw_code")) == code))
            dw_1->SetItem(r, QStringLiteral("yw_code"), code);
    // Comes after the last change to the lines and before the header's Update, so the total is
    // stored in the same save.
    TriggerEvent(QStringLiteral("ue_sum"));

    QString why;
    // Must be asked before the updates and ResetUpdate below, after which the row no longer counts
    // as new. A slip saved a second time therefore doesn't try to take the vehicle out again.
    if (isNewRow(*dw_master, row)) {
        const int moved = moveVehicle(plate, QString::fromUtf8(kStateAvailable), QString::fromUtf8(kStateOut), &why);
        // Marking the plan's lines is what makes wf_pick_plan refuse this plan for a later slip.
        // It shares the transaction with the vehicle and the slip, so a failure in one undoes the
        // others.
        if (moved == 1 &&
            rt::sqlca.Execute(QStringLiteral("UPDATE kivu_car_dispatch_detail SET outstate = 'Y' WHERE yw_code = :as_plan"),
                              {dw_master->GetItemValue(row, QStringLiteral("plan_code"))}) != 0) {
            rt::sqlca.Rollback();
            wf_save_failed(QStringLiteral("存盘失败..."), rt::Icon::StopSign);
            return -1;
        }
        if (moved != 1) {
            rt::sqlca.Rollback();
            // 0 means that the vehicle couldn't leave its state, with the reason in why; another
            // result here is a failed write and is reported as a failed save.
            if (moved == 0)
                rt::MessageBox(kTip, why);
            else
                wf_save_failed(QStringLiteral("存盘失败..."), rt::Icon::StopSign);
            return -1;
        }
    }
    // The second argument keeps the rows' change flags. If the header is stored but the lines
    // fail, the rollback undoes the header in the database, and the flags still there let the next
    // save send both again.
    const int headStored = dw_master->Update(true, false);
    // The lines aren't tried when the header failed; -1 then leads to the rollback below.
    const int linesStored = headStored == 1 ? dw_1->Update(true, false) : -1;
    if (headStored == 1 && linesStored == 1 && rt::sqlca.Commit() == 0) {
        // The flags are cleared once the commit has succeeded. From here on the slip counts as
        // stored and unchanged.
        dw_master->ResetUpdate();
        dw_1->ResetUpdate();
        rt::MessageBox(kSaving, QStringLiteral("存盘成功!"));
        return 1;
    }
    rt::sqlca.Rollback();
    wf_save_failed(QStringLiteral("存盘失败..."), rt::Icon::StopSign);
    return -1;
}

// Deletes the stored slip after a confirmation. It answers 1 when deleted, 0 when there was
// nothing to delete or the clerk said no or lacks the right, and -1 when the delete failed.
int w_car_vehicle_add_update::wf_delete()
{
    if (dw_master->RowCount() < 1)
        return 0;
    const long row = std::max(1L, dw_master->GetRow());
    const QString code = dw_master->GetItemString(row, QStringLiteral("yw_code"));
    if (code.isEmpty()) {
        rt::MessageBox(kTip, QStringLiteral("单号为空不能删除"));
        return 0;
    }
    // A number alone doesn't prove that the slip is stored, as ue_add gives one to a new row; the
    // row's state decides.
    if (isNewRow(*dw_master, row)) {
        rt::MessageBox(kTip, QStringLiteral("这张出车单还没有存盘，没有可删除的数据"));
        return 0;
    }
    if (rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("真的要删除这条 '") + code + QStringLiteral(" '吗?"),
                       rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return 0;
    if (!base::gf_check_right(className(), QStringLiteral("删除")))
        return 0;
    const rt::dw::DataStore& ds = dw_master->store();
    QString why;
    // The last argument, true, asks for the values as they were loaded or last saved. If the slip
    // was stored with plate A and the field now shows an unsaved B, deleteSlip gets A, the vehicle
    // that the stored slip took.
    if (dispatch::deleteSlip(code, ds.GetItemString(row, QStringLiteral("cp"), rt::dw::Buffer::Primary, true),
                             ds.GetItemString(row, QStringLiteral("plan_code"), rt::dw::Buffer::Primary, true), &why) != 1) {
        rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
        return -1;
    }
    rt::MessageBox(kTip, QStringLiteral("数据删除成功"));
    // Reset drops the lines without marking them for deletion, unlike the DeleteRow loop in
    // wf_pick_plan. Their slip is gone, and ue_add clears no lines.
    dw_1->Reset();
    TriggerEvent(QStringLiteral("ue_add"));
    return 1;
}

// Prepares the message to the consignee of the current goods line and opens the sending window
// with the phone number. Nothing is sent in this method; 1 means that the window was opened.
int w_car_vehicle_add_update::wf_notice()
{
    if (dw_master->RowCount() < 1) {
        rt::MessageBox(kTip, QStringLiteral("无调度数据,不能发短信"));
        return 0;
    }
    const long line = dw_1->GetRow();
    if (line < 1 || line > dw_1->RowCount()) {
        rt::MessageBox(kTip, QStringLiteral("无数据,不能发短信"));
        return 0;
    }
    const long row = std::max(1L, dw_master->GetRow());
    const QString plate = dw_master->GetItemString(row, QStringLiteral("cp"));
    if (plate.trimmed().isEmpty()) {
        rt::MessageBox(kTip, QStringLiteral("车牌'' 字段不能为空!"));
        return 0;
    }
    QString contact, phone;
    bool n1 = false, n2 = false;
    // The plan line of the current goods line: same consignee and goods.
    rt::Cursor c = rt::sqlca.DeclareCursor(
        QStringLiteral("SELECT Receipt_contacts, Receipt_phone FROM kivu_car_dispatch_detail WHERE yw_code = :as_plan "
                       "AND isnull(receipt_company, '') = :as_company ORDER BY CASE WHEN isnull(goodsname, '') = :as_goods "
                       "THEN 0 ELSE 1 END, xh"));
    // Just the first row is fetched, and the sort puts a line with the same goods in front. If the
    // consignee has lines for coal and sand and the current one is sand, the sand line's contact
    // is used; with no such goods, the line with the lowest xh is.
    if (c.Open({dw_master->GetItemValue(row, QStringLiteral("plan_code")),
                rt::Value(dw_1->GetItemString(line, QStringLiteral("receipt_company"))),
                rt::Value(dw_1->GetItemString(line, QStringLiteral("goodsname")))}) == 0) {
        if (c.Fetch({rt::Into(contact, &n1), rt::Into(phone, &n2)}) != 0)
            contact.clear(), phone.clear();
        c.Close();
    }
    const rt::Value tons = dw_1->GetItemValue(line, QStringLiteral("actualtonnum"));
    const rt::Value departs = dw_master->GetItemValue(row, QStringLiteral("cc_date"));
    // The text is kept in the member because the window's parameter carries just the phone number,
    // so it is put together before the window opens. A NULL contact, date or quantity leaves its
    // place in the text empty.
    is_调度短信内容 = dw_1->GetItemString(line, QStringLiteral("receipt_company")) + (n1 ? QString() : contact) +
                     QStringLiteral("您好，您的货物已发车，发车时间:") + (departs.isNull() ? QString() : departs.toString()) +
                     QStringLiteral(" 车牌号:") + plate + QStringLiteral(" 货名:") +
                     dw_1->GetItemString(line, QStringLiteral("goodsname")) + QStringLiteral(" 数量:") +
                     (tons.isNull() ? QString() : tons.toString()) + QStringLiteral("请注意收货");
    rt::OpenWithParm(QStringLiteral("w_sms_main_shf"), rt::Parm(n2 ? QString() : phone), this);
    return 1;
}

} // namespace vehicles
