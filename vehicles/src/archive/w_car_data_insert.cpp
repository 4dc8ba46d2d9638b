/*
 * Entry form for a vehicle that belongs to a transit line. The profile tells the shared register
 * window which table, key, number and required columns to work with, and the constructor maps the
 * one photo label. When the line code is edited, the form looks up the line's name and fills it in
 * beside the code.
 */
#include "vehicles/archive/w_car_data_insert.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"

namespace vehicles {

// Static data handed to the base constructor. The row is stored by id, while the plate is the key
// shown to the user and has to be unique. The answer column 车属单位 matters to the main window, which
// refreshes its tree by the unit this form returns.
base::RegisterProfile w_car_data_insert::vehicleProfile()
{
    base::RegisterProfile p;
    p.dataObject = QStringLiteral("dw_car_data_insert");
    p.printObject = QStringLiteral("dw_car_data_print");
    p.table = QStringLiteral("table_车辆登记表");
    p.storedKey = QStringLiteral("id");
    p.keyColumn = QStringLiteral("车牌号码");
    p.keyInUserid = true;
    p.emptyKeyText = QStringLiteral("车牌号码为空不能删除");
    p.numberColumn = QStringLiteral("登记编号");
    p.numberForm = QStringLiteral("w_car_data_insert");
    p.required = {QStringLiteral("车牌号码"), QStringLiteral("所属路线"), QStringLiteral("车属单位")};
    p.deptColumn = QStringLiteral("车属单位");
    p.answerColumn = QStringLiteral("车属单位");
    p.uniqueColumn = QStringLiteral("车牌号码");
    p.uniqueLabel = QStringLiteral("车牌号码");
    return p;
}

w_car_data_insert::w_car_data_insert()
    : w_car_data_form(QStringLiteral("w_car_data_insert"), vehicleProfile(),
                      {{QStringLiteral("t_16"), QStringLiteral("车辆照片")}})
{
    dw_master->on(QStringLiteral("itemchanged"), [this](rt::Event& e) {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (dwo && dwo->name == QStringLiteral("所属路线"))
            wf_line_changed(e.argString(2));
    });
}

// Takes the first match by xh when a code stands on several lines. A failed query leaves the old
// name in place, while an unknown code clears it.
void w_car_data_insert::wf_line_changed(const QString& line)
{
    const long row = dw_master->GetRow();
    if (row < 1)
        return;
    rt::Cursor c = rt::sqlca.DeclareCursor(
        QStringLiteral("SELECT line_name FROM kivu_transit_line_main WHERE line = :as_line ORDER BY xh"));
    if (c.Open({rt::Value(line)}) != 0)
        return;
    QString name;
    bool isNull = false;
    const int rc = c.Fetch({rt::Into(name, &isNull)});
    c.Close();
    if (rc == 0)
        dw_master->SetItem(row, QStringLiteral("路线名称"), isNull ? rt::Value::null(rt::Type::String) : rt::Value(name));
    else if (rc == 100)   // a line code the lines do not know has no name
        dw_master->SetItem(row, QStringLiteral("路线名称"), rt::Value(QString()));
}

} // namespace vehicles
