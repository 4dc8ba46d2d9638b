/*
 * Second vehicle entry form, with three photo labels and a driver lookup. Editing the driver's
 * name copies that driver's particulars from the driver archive into the current row. After a
 * successful save the form moves straight on to a new record, so a series of vehicles can be
 * entered without reopening it.
 */
#include "vehicles/archive/w_car_data_insert2.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"

#include <array>

namespace vehicles {

// Differs from the w_car_data_insert profile in its DataWindow objects and number form. It also
// sets no deptColumn and does not require a line.
base::RegisterProfile w_car_data_insert2::vehicleProfile()
{
    base::RegisterProfile p;
    p.dataObject = QStringLiteral("dw_car_data_insert2");
    p.printObject = QStringLiteral("dw_car_data_print2");
    p.table = QStringLiteral("table_车辆登记表");
    p.storedKey = QStringLiteral("id");
    p.keyColumn = QStringLiteral("车牌号码");
    p.keyInUserid = true;
    p.emptyKeyText = QStringLiteral("车牌号码为空不能删除");
    p.numberColumn = QStringLiteral("登记编号");
    p.numberForm = QStringLiteral("w_car_data_insert2");
    p.required = {QStringLiteral("车牌号码"), QStringLiteral("车属单位")};
    p.answerColumn = QStringLiteral("车属单位");
    p.uniqueColumn = QStringLiteral("车牌号码");
    p.uniqueLabel = QStringLiteral("车牌号码");
    return p;
}

w_car_data_insert2::w_car_data_insert2()
    : w_car_data_form(QStringLiteral("w_car_data_insert2"), vehicleProfile(),
                      {{QStringLiteral("t_16"), QStringLiteral("车辆照片")},
                       {QStringLiteral("t_20"), QStringLiteral("行驶证电子照片")},
                       {QStringLiteral("t_21"), QStringLiteral("运营证电子照片")}})
{
    on(QStringLiteral("open"), [this] {
        if (is_event == QLatin1String("ADD"))
            cb_delete->setEnabled(false);
    });
    // After each stored vehicle the form goes on with the next one.
    cb_update->on(QStringLiteral("clicked"), [this] {
        // Relies on the save having set ii_save_result before this handler runs. Any value but 1
        // keeps the form on the current record, so the user can correct it.
        if (ii_save_result != 1)
            return;
        cb_delete->setEnabled(false);
        TriggerEvent(QStringLiteral("ue_add"));
    });
    dw_master->on(QStringLiteral("itemchanged"), [this](rt::Event& e) {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (dwo && dwo->name == QStringLiteral("司机姓名"))
            wf_driver_changed(e.argString(2));
    });
}

// When several drivers share the name, the first by xh is taken. An unknown name or a failed query
// leaves the particulars already entered untouched.
void w_car_data_insert2::wf_driver_changed(const QString& driver)
{
    const long row = dw_master->GetRow();
    if (row < 1)
        return;
    // Order matters: each entry receives the SELECT column at the same position, so sex goes to
    // 驾驶员性别 and cyz_code to 资格证号. A new column needs a change in both lists and in the three array
    // sizes.
    static const std::array<const char*, 7> targets = {"驾驶员性别", "驾驶员电话", "准驾车型", "司机身份证号",
                                                       "驾驶员地址", "驾驶证号", "资格证号"};
    rt::Cursor c = rt::sqlca.DeclareCursor(
        QStringLiteral("SELECT sex, telephone, driver_car, id_card, place, jsz_code, cyz_code "
                       "FROM ba_car_driver_info WHERE driver = :as_driver ORDER BY xh"));
    if (c.Open({rt::Value(driver)}) != 0)
        return;
    std::array<QString, 7> values;
    std::array<bool, 7> nulls{};
    rt::Intos into;
    // The targets refer to values and nulls, so both arrays must stay alive and in place until
    // Fetch has run.
    for (std::size_t i = 0; i < values.size(); ++i)
        into.emplace_back(values[i], &nulls[i]);
    const int rc = c.Fetch(into);
    c.Close();
    // Only a driver the archive knows changes the particulars on the form.
    if (rc != 0)
        return;
    // A null in the archive is written as null, so it replaces a value left over from the previous
    // driver.
    for (std::size_t i = 0; i < targets.size(); ++i)
        dw_master->SetItem(row, QString::fromUtf8(targets[i]),
                           nulls[i] ? rt::Value::null(rt::Type::String) : rt::Value(values[i]));
}

} // namespace vehicles
