/*
 * Takes in, changes and prints fuel-up slips. A common form holds the events, dates, amount and
 * printing, and two windows build on it: w_car_gas_register_add serves the one vehicle whose plate
 * arrives with the open message, while w_car_gas_register_list_add opens with a mode and a slip
 * number and lets the clerk pick the vehicle. Both start slips through wf_new_slip, which needs
 * is_cp filled beforehand. The fuel-up date is held twice, in gas_date and in the picker, so code
 * that changes one must bring the other along. The payment kind decides whether the card field can
 * be filled.
 */
#include "vehicles/fuel/w_car_gas_register_add.h"

#include "fuel_common.h"

#include "base/register/docno.h"
#include "vehicles/archive/w_car_data_query.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/registry.h"

namespace vehicles {

w_car_gas_register_form::w_car_gas_register_form(const QString& className, const QString& dataObject)
    : base::w_public_window(className)
{
    setTitle(QStringLiteral("加油记录"));
    dw_master->DataObject(dataObject);
    // The card, the filling station, the fuel grade and the clerk who
    // handled the fuel-up (经办人) are chosen from their lists.
    wf_listed_only({QStringLiteral("ddw_car_fuel_card"), QStringLiteral("ddw_car_gasstation"),
                    QStringLiteral("ddw_car_oilno"), QStringLiteral("ddw_car_tuser")});
    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    dw_print->setVisible(false);
    dw_print->setTabOrder(0);
    dw_print->DataObject(QStringLiteral("dw_car_gas_register_print"));
    dw_print->SetTransObject(rt::sqlca);
    uo_date = new uo_comctl_datetime_nodefault(this, QStringLiteral("uo_date"));
    uo_date->setTabOrder(0);
    st_date = new rt::StaticText(this, QStringLiteral("st_date"));
    st_date->setText(QStringLiteral("加油日期:"));
    Resize(3500, 1160);
    // The date picker stands at the left of the button row; the list form's
    // vehicle button beside the plate it fills.
    on(QStringLiteral("resize"), [this] {
        fuel::placeDatePicker(*st_date, *uo_date, *cb_update, kMargin, kButtonGap);
        // The board's window has no such button, so the cast gives null there. cb_1 is tested too
        // because it is made in the derived constructor, after this one has run.
        if (auto* self = dynamic_cast<w_car_gas_register_list_add*>(this); self && self->cb_1)
            f_place_vehicle_button(*dw_master, QStringLiteral("cp"), *self->cb_1);
    });

    // Closing a slip with changes asks first, whether the board or the list
    // opened it: closing never drops what the clerk typed unasked.
    on(QStringLiteral("closequery"), [this] {
        return wf_ask_save({dw_master}, [this] {
            // Cleared first, so an old result is not read as the outcome of this save.
            ii_save_result = 0;
            cb_update->TriggerEvent(QStringLiteral("clicked"));
            return ii_save_result;
        });
    });

    dw_master->on(QStringLiteral("itemchanged"), [this](rt::Event& e) -> long {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (!ib_readonly && dwo && dwo->name == QLatin1String("settlekind"))
            wf_settlekind_changed(e.argString(2));
        // A date typed into the record moves the picker with it, so the
        // save does not put the picker's older date back.
        if (dwo && dwo->name == QLatin1String("gas_date")) {
            const QDate typed = QDate::fromString(e.argString(2).trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
            if (typed.isValid())
                uo_date->of_setvalue(QDateTime(typed, QTime(0, 0)));
        }
        return 0;
    });
    // Runs while the clerk is still typing, before the field holds the new value, so the text
    // itself is passed to wf_amount_typed.
    dw_master->on(QStringLiteral("editchanged"), [this](rt::Event& e) -> long {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (!ib_readonly && dwo)
            wf_amount_typed(dwo->name, e.argString(2));
        return 0;
    });
    on(QStringLiteral("ue_update"), [this]() -> long { return wf_post(); });
    cb_update->on(QStringLiteral("clicked"), [this]() -> long {
        ii_save_result = wf_save();
        return ii_save_result;
    });
    cb_delete->on(QStringLiteral("clicked"), [this]() -> long { return wf_delete(); });
    cb_2->on(QStringLiteral("clicked"), [this]() -> long { return wf_print(); });
    cb_close->on(QStringLiteral("clicked"), [this] { wf_closewith(wf_answer()); });
    on(QStringLiteral("close"), [this] { wf_setanswer(wf_answer()); });
}

// Makes the slip number from the rule and the slip's yw_date, which must be in the row by then.
// Answers an empty string after telling the clerk why, be it a missing rule or a number that could
// not be had.
QString w_car_gas_register_form::wf_get_code()
{
    // Both windows number their slips by this one rule, whatever their own class name.
    const base::DocNoRule* rule = base::docNoRule(QStringLiteral("w_car_gas_register_add"));
    const long row = dw_master->GetRow();
    QDateTime ywDate;
    if (row > 0)
        ywDate = dw_master->GetItemDateTime(row, QStringLiteral("yw_date"));
    QString why;
    const QString code = rule ? base::f_get_docno(*rule, ywDate, &why) : QString();
    if (code.isEmpty())
        rt::MessageBox(QStringLiteral("提示"), why.isEmpty() ? QStringLiteral("不能生成单号!") : why,
                       rt::Icon::Exclamation);
    return code;
}

// Replaces whatever the form shows by one fresh slip for is_cp. Does nothing while is_cp is empty,
// so a caller must set it first.
void w_car_gas_register_form::wf_new_slip()
{
    if (is_cp.isEmpty())
        return;
    dw_master->Reset();
    const long row = dw_master->InsertRow(0);
    if (row < 1)
        return;
    dw_master->SetRow(row);
    dw_master->ScrollToRow(row);
    const QDateTime now = gfunc ? gfunc->f_get_sysdatetime() : QDateTime();
    // Set before wf_get_code is called, which reads yw_date back from this row. Without a valid
    // system time the field becomes null.
    dw_master->SetItem(row, QStringLiteral("yw_date"), now.isValid() ? rt::Value(now) : rt::Value::null(rt::Type::DateTime));
    const QDateTime gasDate = gfunc ? gfunc->f_get_sysdatetime() : QDateTime();
    dw_master->SetItem(row, QStringLiteral("gas_date"),
                       gasDate.isValid() ? rt::Value(gasDate) : rt::Value::null(rt::Type::DateTime));
    const QString code = wf_get_code();
    // Without a number the slip stays open with yw_code unset; wf_get_code has already told the
    // clerk.
    if (!code.isEmpty())
        dw_master->SetItem(row, QStringLiteral("yw_code"), rt::Value(code));
    dw_master->SetItem(row, QStringLiteral("cp"), rt::Value(is_cp));
    dw_master->SetItem(row, QStringLiteral("human"), rt::Value(gs_userid));
    uo_date->of_setvalue(gasDate);
}

// Opens the card field for card payment and fills in the vehicle's card. For any other kind it
// hides, protects and empties the field, so a slip changed from card to on account keeps no card
// number.
void w_car_gas_register_form::wf_settlekind_changed(const QString& kind)
{
    const long row = dw_master->GetRow();
    if (row < 1)
        return;
    if (kind == fuel::kCardPayment) {
        dw_master->Modify(QStringLiteral("gas_code.Protect = '0'"));
        dw_master->Modify(QStringLiteral("gas_code_t.visible = '1'"));
        dw_master->Modify(QStringLiteral("gas_code.visible = '1'"));
        const QString plate = dw_master->GetItemString(row, QStringLiteral("cp"));
        // Empty when the vehicle has no card or several, which leaves the choice to the clerk.
        dw_master->SetItem(row, QStringLiteral("gas_code"), rt::Value(fuel::cardOfVehicle(plate)));
    } else {
        dw_master->Modify(QStringLiteral("gas_code.Protect = '1'"));
        dw_master->Modify(QStringLiteral("gas_code_t.visible = '0'"));
        dw_master->Modify(QStringLiteral("gas_code.visible = '0'"));
        dw_master->SetItem(row, QStringLiteral("gas_code"), rt::Value(QString()));
    }
}

// Reckons price as gas_volume times beforeprice while either is being typed. Typing 40 into
// gas_volume with beforeprice at 7.5 gives 300. Other columns are ignored.
void w_car_gas_register_form::wf_amount_typed(const QString& column, const QString& text)
{
    const bool volume = column == QLatin1String("gas_volume");
    if (!volume && column != QLatin1String("beforeprice"))
        return;
    const long row = dw_master->GetRow();
    if (row < 1)
        return;
    const rt::Value other = dw_master->GetItemValue(row, volume ? QStringLiteral("beforeprice") : QStringLiteral("gas_volume"));
    // With one factor missing the amount is unknown, so price becomes null and not 0.
    if (other.isNull()) {
        dw_master->SetItem(row, QStringLiteral("price"), rt::Value::null(rt::Type::Decimal));
        return;
    }
    // A text the field cannot take (refused as it is left) reckons nothing:
    // the amount follows the figure the field still holds.
    rt::Decimal typed;
    if (dw_master->store().holdsTypedText(column, text)) {
        // Text that the field takes but that does not parse as a number counts as 0, so price
        // becomes 0.
        typed = rt::Decimal::parse(text.trimmed()).value_or(rt::Decimal(0));
    } else {
        const rt::Value held = dw_master->GetItemValue(row, column);
        if (held.isNull()) {
            dw_master->SetItem(row, QStringLiteral("price"), rt::Value::null(rt::Type::Decimal));
            return;
        }
        typed = held.toDecimal();
    }
    dw_master->SetItem(row, QStringLiteral("price"), rt::Value(typed * other.toDecimal()));
}

// Puts the picker's day into gas_date. Answers -1 when a typed value is refused or no row is
// current, otherwise 0, changed or not.
int w_car_gas_register_form::wf_setdate()
{
    if (dw_master->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1)
        return -1;
    const QDateTime none(QDate(1900, 1, 1), QTime(0, 0));
    QDateTime dCol = dw_master->GetItemDateTime(row, QStringLiteral("gas_date"));
    QDateTime dPick = uo_date->of_getdatetime();
    // A picker without a date leaves the record's date as it is (it never
    // wipes a date the clerk typed).
    if (!dPick.isValid())
        return 0;
    // An empty gas_date compares as 1900-01-01, so a present-day pick differs from it and is
    // written.
    if (!dCol.isValid())
        dCol = none;
    // Days are compared, not times: gas_date 2024-05-03 14:20 with the picker on 2024-05-03 keeps
    // its 14:20, while a pick of 2024-05-04 stores midnight of that day.
    if (dCol.date() != dPick.date()) {
        dw_master->SetItem(row, QStringLiteral("gas_date"), rt::Value(QDateTime(dPick.date(), QTime(0, 0))));
        dw_master->SetItemStatus(row, QStringLiteral("gas_date"), rt::dw::Buffer::Primary, rt::dw::ItemStatus::DataModified);
        ib_save = true;
    }
    return 0;
}

// Hands the opener the plate of the current slip, or % when no row is current or the plate is
// blank.
base::s_open w_car_gas_register_form::wf_answer() const
{
    base::s_open str_close;
    const long row = dw_master->GetRow();
    QString v;
    if (row >= 1 && row <= dw_master->RowCount())
        v = dw_master->GetItemString(row, QStringLiteral("cp"));
    str_close.unit = v.trimmed().isEmpty() ? QStringLiteral("%") : v;
    return str_close;
}

int w_car_gas_register_form::wf_print()
{
    if (dw_print->DataObject().isEmpty() || dw_master->RowCount() < 1)
        return 0;
    // A value refused as the clerk left it is told before anything prints.
    if (dw_master->AcceptText() != 1)
        return 0;
    const long row = dw_master->GetRow();
    const QString key = row > 0 ? dw_master->GetItemString(row, QStringLiteral("yw_code")) : QString();
    dw_print->SetTransObject(rt::sqlca);
    // Prints the stored slip: the data is fetched anew by slip number, so unsaved edits do not
    // show.
    dw_print->Retrieve(key);
    rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(static_cast<rt::PowerObject*>(dw_print)), this);
    return 1;
}

// Loads the slip by its number and moves the picker to its date. With the picker left on the
// former slip's day, wf_setdate would write that day into this one.
void w_car_gas_register_form::wf_refresh(const QString& ywcode)
{
    dw_master->Retrieve(ywcode);
    const long row = dw_master->GetRow();
    if (row > 0)
        uo_date->of_setvalue(dw_master->GetItemDateTime(row, QStringLiteral("gas_date")));
}

// ---------------------------------------------------------------------------

w_car_gas_register_add::w_car_gas_register_add()
    : w_car_gas_register_form(QStringLiteral("w_car_gas_register_add"), QStringLiteral("dw_car_gas_register_add"))
{
    on(QStringLiteral("open"), [this]() -> long {
        dw_master->SetTransObject(rt::sqlca);
        // The board's vehicle: every slip of the form is for it, the ones
        // started with 新增 too.
        is_cp = rt::message().StringParm;
        // Comes after is_cp is set, because wf_new_slip starts nothing for an empty plate.
        TriggerEvent(QStringLiteral("ue_add"));
        return 0;
    });
    on(QStringLiteral("ue_add"), [this] { wf_new_slip(); });
}

void w_car_gas_register_add::wf_refresh(const QString& ywcode)
{
    // The form's data window lists the vehicle's slips: show them with the
    // saved one current.
    const QString plate = is_cp;
    dw_master->Retrieve(plate);
    // Rows count from 1. If no row carries the number, the current row stays as Retrieve left it
    // and the picker takes that row's date.
    for (long r = 1; r <= dw_master->RowCount(); ++r)
        if (dw_master->GetItemString(r, QStringLiteral("yw_code")) == ywcode) {
            dw_master->SetRow(r);
            dw_master->ScrollToRow(r);
            break;
        }
    const long row = dw_master->GetRow();
    if (row > 0)
        uo_date->of_setvalue(dw_master->GetItemDateTime(row, QStringLiteral("gas_date")));
}

// ---------------------------------------------------------------------------

w_car_gas_register_list_add::w_car_gas_register_list_add()
    : w_car_gas_register_form(QStringLiteral("w_car_gas_register_list_add"),
                              QStringLiteral("dw_car_gas_register_list_add"))
{
    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("..."));
    cb_1->Resize(123, 96);
    // The plate takes no typing: the vehicle comes from this picker, which
    // the keys reach with Tab and open with Space.
    cb_1->on(QStringLiteral("clicked"), [this] { f_pick_vehicle_into(*dw_master, QStringLiteral("cp"), this); });
    on(QStringLiteral("open"), [this]() -> long {
        dw_master->SetTransObject(rt::sqlca);
        is_event = istr_open.s_event;
        is_ywcode = istr_open.ywcode;
        if (is_event == QLatin1String("ADD")) {
            cb_delete->setEnabled(false);
            TriggerEvent(QStringLiteral("ue_add"));
        }
        if (is_event == QLatin1String("SHOW") || is_event == QLatin1String("MOD")) {
            dw_master->Retrieve(is_ywcode);
            // The hidden picker holds the slip's own date, so a save keeps it.
            const long row = dw_master->GetRow();
            uo_date->of_setvalue(row > 0 ? dw_master->GetItemDateTime(row, QStringLiteral("gas_date")) : QDateTime());
            uo_date->setVisible(false);
            st_date->setVisible(false);
            if (row > 0) {
                // Sets the protection directly. Calling wf_settlekind_changed here would replace
                // the stored card number by the one now bound to the vehicle.
                const bool card = dw_master->GetItemString(row, QStringLiteral("settlekind")) == fuel::kCardPayment;
                dw_master->Modify(card ? QStringLiteral("gas_code.Protect = '0'") : QStringLiteral("gas_code.Protect = '1'"));
            }
            cb_update->setEnabled(is_event == QLatin1String("MOD"));
            cb_new->setEnabled(false);
            cb_delete->setEnabled(false);
            if (is_event == QLatin1String("SHOW")) {
                // Keeps the handlers for payment kind, typed amounts and plate from writing into a
                // slip that is only shown.
                ib_readonly = true;
                dw_master->Modify(QStringLiteral("datawindow.Readonly = yes"));
                cb_1->setEnabled(false);   // the vehicle picker writes into the slip
            }
        }
        return 0;
    });
    on(QStringLiteral("ue_add"), [this] {
        // The plate starts empty: the clerk picks the vehicle with cb_1.
        is_cp = QStringLiteral(" ");
        // The single blank gets past the empty test in wf_new_slip, so the slip is made with its
        // number and dates. is_cp and the plate field are then emptied, so the blank stays in
        // neither.
        wf_new_slip();
        is_cp.clear();
        if (dw_master->GetRow() > 0)
            dw_master->SetItem(dw_master->GetRow(), QStringLiteral("cp"), rt::Value(QString()));
    });
    dw_master->on(QStringLiteral("itemchanged"), [this](rt::Event& e) -> long {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        const long row = dw_master->GetRow();
        // A plate changed in the grid itself brings the vehicle's card along
        // (the picker sets the plate without this event).
        if (!ib_readonly && dwo && dwo->name == QLatin1String("cp") && row > 0)
            dw_master->SetItem(row, QStringLiteral("gas_code"), rt::Value(fuel::cardOfVehicle(e.argString(2))));
        return 0;
    });
}

// Lays out caption and picker and answers the next free x. With margin 50, a picker 600 wide and
// gap 20, the picker stands at 50 + 330 + 16 = 396 and the answer is 1016. With the picker hidden
// the answer is 50, so the next control takes its place.
int fuel::placeDatePicker(rt::StaticText& caption, rt::Control& picker, const rt::Control& button, int margin, int gap)
{
    // Centres the picker on the button: a button at y 600 and 100 high with a picker 80 high gives
    // 610. The caption, 72 high, is centred on the picker in turn, at 614.
    const int y = button.y() + (button.height() - picker.height()) / 2;
    caption.setAlignment(rt::Alignment::Right);
    caption.Resize(330, 72);
    caption.Move(margin, y + (picker.height() - caption.height()) / 2);
    picker.Move(margin + caption.width() + 16, y);
    return picker.visible() ? picker.x() + picker.width() + gap : margin;
}

} // namespace vehicles
