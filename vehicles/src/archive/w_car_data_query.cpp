/*
 * Picker window for choosing a vehicle by unit and plate, and the helpers other forms use to call
 * it. Opening it lists the whole register, and the search button narrows the list by the two
 * inputs. Choosing a row closes the window with its plate as the return value, which
 * f_pick_vehicle reads from the runtime's message object. f_pick_vehicle_into goes one step
 * further and writes the plate into a column of the caller's DataWindow.
 */
#include "vehicles/archive/w_car_data_query.h"
#include "base/register/w_public_window.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"

#include <tuple>

namespace vehicles {

namespace {

// Serves both as list entry and as the value wf_unit_pattern compares with, so both uses must keep
// the same text.
const QString kEvery = QStringLiteral("全部");

} // namespace

w_car_data_query::w_car_data_query() : base::w_response(QStringLiteral("w_car_data_query"))
{
    setTitle(QStringLiteral("车辆信息检索"));
    setIcon(QStringLiteral("AppIcon!"));
    setBackColor(67108864);   // button face
    Resize(1970, 1800);

    gb_1 = new rt::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setText(QStringLiteral("条件检索区（注意：选择框为车属单位、输入框为车牌）"));
    gb_1->setTextColor(128);   // RGB(128, 0, 0)
    gb_1->setFont(QStringLiteral("宋体"), -9, 400);
    gb_1->Move(27, 16);
    gb_1->Resize(1902, 216);
    gb_1->setTabOrder(0);

    ddlb_1 = new rt::DropDownListBox(this, QStringLiteral("ddlb_1"));
    ddlb_1->Move(73, 96);
    ddlb_1->Resize(750, 84);   // the list drops below it
    ddlb_1->setAllowEdit(false);
    // Sorting stays off so that 全部 remains first and the units keep the order of the query.
    ddlb_1->setSorted(false);
    ddlb_1->setFont(QStringLiteral("宋体"), -9, 400);
    ddlb_1->setTabOrder(10);

    sle_1 = new rt::SingleLineEdit(this, QStringLiteral("sle_1"));
    sle_1->Move(859, 96);
    sle_1->Resize(640, 84);
    sle_1->setFont(QStringLiteral("宋体"), -9, 700);
    sle_1->setLimit(30);
    sle_1->setTabOrder(20);

    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("检索"));
    cb_1->Move(1554, 88);
    cb_1->Resize(320, 100);
    cb_1->setFont(QStringLiteral("宋体"), -9, 400);
    cb_1->setDefault(true);
    cb_1->setTabOrder(30);

    dw_1 = new rt::dw::DataWindow(this, QStringLiteral("dw_1"));
    dw_1->Move(27, 256);
    dw_1->Resize(1902, 1220);
    dw_1->setVScrollBar(true);
    dw_1->setLiveScroll(true);
    dw_1->setTabOrder(40);
    dw_1->DataObject(QStringLiteral("dw_car_data_query"));
    // A list to choose from: a click selects the row; a double-click,
    // Return or 确定 chooses it; no cell is ever edited.
    dw_1->Modify(QStringLiteral("datawindow.readonly=yes"));

    // 确定 and 取消 below the list, at its right edge.
    for (auto [slot, name, text, x, tab] : {std::tuple{&cb_ok, "cb_ok", "确定", 1234, 50},
                                            std::tuple{&cb_cancel, "cb_cancel", "取消", 1609, 60}}) {
        // The right button ends at 1609 + 320 = 1929, the same edge as the list at 27 + 1902. The
        // slot pointer stores each button in its member.
        auto* b = new rt::CommandButton(this, QString::fromUtf8(name));
        b->setText(QString::fromUtf8(text));
        b->Move(x, 1500);
        b->Resize(320, 100);
        b->setFont(QStringLiteral("宋体"), -9, 400);
        b->setTabOrder(tab);
        *slot = b;
    }

    ddlb_1->on(QStringLiteral("constructor"), [this] {
        ddlb_1->Reset();
        ddlb_1->AddItem(kEvery);
        // Ordering by min(id) lists units by their earliest vehicle: if unit B owns id 1 and unit
        // A owns id 2, B comes first. If the query fails, 全部 is still there to search with.
        rt::Cursor cur_ssgs = rt::sqlca.DeclareCursor(QStringLiteral("select 车属单位 from table_车辆登记表 group by 车属单位 order by min(id)"));
        if (cur_ssgs.Open() != 0)
            return;
        QString unit;
        bool isNull = false;
        while (cur_ssgs.Fetch({rt::Into(unit, &isNull)}) == 0)
            if (!isNull)   // a vehicle without unit is never listed
                ddlb_1->AddItem(unit);
        cur_ssgs.Close();
    });
    on(QStringLiteral("open"), [this] {
        dw_1->SetTransObject(rt::sqlca);
        // The arguments are the unit pattern and then the plate pattern, in the same order as in
        // wf_search.
        dw_1->Retrieve(QStringLiteral("%"), QStringLiteral("%"));
    });
    cb_1->on(QStringLiteral("clicked"), [this] { wf_search(); });
    wf_choose_by(dw_1, cb_ok, [this](long row) { wf_choose(row); });
    cb_cancel->on(QStringLiteral("clicked"), [this] { rt::Close(this); });
}

// Text is wrapped in percent signs to match anywhere in the unit name; an empty box or 全部 gives
// the pattern that fits any text.
QString w_car_data_query::wf_unit_pattern() const
{
    const QString unit = ddlb_1->text().trimmed();
    return unit.isEmpty() || unit == kEvery ? QStringLiteral("%%") : QLatin1Char('%') + unit + QLatin1Char('%');
}

QString w_car_data_query::wf_plate_pattern() const
{
    const QString plate = sle_1->text().trimmed();
    return plate.isEmpty() ? QStringLiteral("%%") : QLatin1Char('%') + plate + QLatin1Char('%');
}

long w_car_data_query::wf_search()
{
    return dw_1->Retrieve(wf_unit_pattern(), wf_plate_pattern());
}

// Returns 1 when the window closed with a plate and 0 when nothing was chosen. Both the grid and
// the 确定 button come through here.
int w_car_data_query::wf_choose(long row)
{
    // Only a row under the pointer is a choice: a double-click on the
    // headings or below the last row picks nothing.
    if (dw_1->RowCount() < 1 || row < 1 || row > dw_1->RowCount())
        return 0;
    return rt::CloseWithReturn(this, rt::Parm(dw_1->GetItemString(row, QStringLiteral("车牌号码")))) == 1 ? 1 : 0;
}

// An empty result means that no vehicle was taken. The message object is shared by all windows, so
// it is read right after the picker closes.
QString f_pick_vehicle(rt::Window* parent)
{
    if (rt::Open(QStringLiteral("w_car_data_query"), parent) != 1)
        return QString();
    return rt::message().StringParm;
}

// Returns 1 when the plate was stored, 0 when the record is read-only or nothing was picked, and
// -1 for a missing row or column or a refused value. Row and column are checked first, so the user
// is not asked for a choice that has no place to go.
int f_pick_vehicle_into(rt::dw::DataWindow& dw, const QString& column, rt::Window* parent)
{
    const long row = dw.GetRow();
    if (row < 1 || row > dw.RowCount() || dw.store().columnNumber(column) < 1)
        return -1;
    // A record shown read-only takes no vehicle: the picker does not open.
    if (base::f_shown_readonly(dw))
        return 0;
    const QString plate = f_pick_vehicle(parent ? parent : dw.parentWindow());
    if (plate.isEmpty())
        return 0;
    return dw.SetItem(row, column, rt::Value(plate)) == 1 ? 1 : -1;
}

void f_place_vehicle_button(rt::dw::DataWindow& dw, const QString& column, rt::Control& button)
{
    // A column whose position is not a number, for instance one absent from the object, leaves the
    // button where it is.
    bool ok = false;
    const int x = dw.Describe(column + QStringLiteral(".x")).toInt(&ok);
    if (!ok)
        return;
    const int width = dw.Describe(column + QStringLiteral(".width")).toInt();
    const int y = dw.Describe(column + QStringLiteral(".y")).toInt();
    const int height = dw.Describe(column + QStringLiteral(".height")).toInt();
    // Sets the button 9 units right of the column and centres it on the column's height. With the
    // DataWindow at y 10, a column at 200 of height 84 and a button of height 100, y is 10 + 200 -
    // 8 = 202.
    button.Move(dw.x() + x + width + 9, dw.y() + y + (height - button.height()) / 2);
}

} // namespace vehicles
