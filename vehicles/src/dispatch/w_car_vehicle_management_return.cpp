#include "vehicles/dispatch/w_car_vehicle_management_return.h"

#include "dispatch/slip_print.h"
#include "vehicles/dispatch/dispatch.h"
#include "vehicles/s_open.h"
#include "vehicles/vehicle_state.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace vehicles {

namespace {
const QString kTip = QStringLiteral("提示");
} // namespace

w_car_vehicle_management_return::w_car_vehicle_management_return()
    : w_car_vehicle_management_return(QStringLiteral("w_car_vehicle_management_return"),
                                      QStringLiteral("dw_car_vehicle_management_return"), false)
{
}

w_car_vehicle_management_return::w_car_vehicle_management_return(const QString& className, const QString& dataObject,
                                                                 bool byNumber)
    : w_public_window(className), m_byNumber(byNumber)
{
    setTitle(QStringLiteral("回车登记"));
    Resize(3520, 1400);
    dw_master->DataObject(dataObject);
    cb_new->setVisible(false);
    cb_delete->setVisible(false);   // a return deletes no slip
    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    dw_print->DataObject(QStringLiteral("dw_car_vehicle_management_print"));
    dw_print->setVisible(false);
    wf_arrange();

    on(QStringLiteral("open"), [this] {
        dw_master->SetTransObject(rt::sqlca);
        if (!m_byNumber)
            TriggerEvent(QStringLiteral("ue_add"));
    });
    on(QStringLiteral("ue_add"), [this] {
        const QString plate = rt::message().StringParm;
        if (plate.isEmpty())
            return;
        dw_master->Reset();
        dw_master->Retrieve(plate);
    });
    dw_master->on(QStringLiteral("editchanged"), [this](rt::Event& e) {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (!dwo || dwo->name.compare(QLatin1String("hc_mileage"), Qt::CaseInsensitive) != 0)
            return;
        const long row = e.argLong(0);
        const rt::Value start = dw_master->GetItemValue(row, QStringLiteral("qs_mileage"));
        if (start.isNull())
            return;
        bool ok = false;
        const double typed = e.argString(2).trimmed().toDouble(&ok);
        if (dw_master->GetItemNumber(row, QStringLiteral("qs_mileage")) > (ok ? typed : 0.0))
            rt::MessageBox(kTip, QStringLiteral("起始里程不能大于回车里程"));
    });
    // Release of the vehicle by name: the checks, then 出车 to 可用 as one
    // committed step. The save gives the vehicle back itself, in its own
    // transaction.
    on(QStringLiteral("ue_after_add"), [this]() -> long {
        dw_master->AcceptText();
        if (dw_master->RowCount() < 1) {
            rt::MessageBox(kTip, QStringLiteral("没有数据，不能审核"));
            return -1;
        }
        if (dw_master->ModifiedCount() + dw_master->DeletedCount() > 0) {
            rt::MessageBox(kTip, QStringLiteral("请先保存数据"));
            return -1;
        }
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
        if (dispatch::releaseVehicle(plate, QString::fromUtf8(kStateOut), QString::fromUtf8(kStateAvailable), &why) != 0 ||
            rt::sqlca.Commit() != 0) {
            if (why.isEmpty())
                why = rt::sqlca.SQLErrText;
            rt::sqlca.Rollback();
            rt::MessageBox(QStringLiteral("错误"), QStringLiteral("车辆%1回车失败!\n%2").arg(plate, why), rt::Icon::StopSign);
            return -1;
        }
        return 0;
    });
    cb_update->on(QStringLiteral("clicked"), [this] { wf_save(); });
    cb_2->on(QStringLiteral("clicked"), [this] { dispatch::printSlip(this, *dw_master, *dw_print); });
    if (m_byNumber)
        return;
    cb_close->on(QStringLiteral("clicked"), [this] {
        if (isOpen() && !isClosing())
            rt::CloseWithReturn(this, rt::Parm(dispatch::currentPlate(*dw_master)));
    });
    on(QStringLiteral("close"), [this] { rt::SetCloseReturn(this, rt::Parm(dispatch::currentPlate(*dw_master))); });
}

namespace {
s_open answerOf(const rt::dw::DataWindow& dw_master)
{
    s_open str_close;
    const QString plate = dispatch::currentPlate(dw_master);
    str_close.unit = plate.trimmed().isEmpty() ? QStringLiteral("%") : plate;
    return str_close;
}
} // namespace

w_car_vehicle_return_update::w_car_vehicle_return_update()
    : w_car_vehicle_management_return(QStringLiteral("w_car_vehicle_return_update"),
                                      QStringLiteral("dw_car_vehicle_return_update"), true)
{
    on(QStringLiteral("open"), [this] {
        is_event = istr_open.s_event;
        is_ywcode = istr_open.ywcode;
        if (is_event == QLatin1String("ADD")) {
            cb_delete->setEnabled(false);
            TriggerEvent(QStringLiteral("ue_add"));
        } else if (is_event == QLatin1String("SHOW") || is_event == QLatin1String("MOD")) {
            dw_master->Retrieve(is_ywcode);
            cb_update->setEnabled(is_event == QLatin1String("MOD"));
            cb_new->setEnabled(false);
            cb_delete->setEnabled(false);
            if (is_event == QLatin1String("SHOW"))
                dw_master->Modify(QStringLiteral("datawindow.Readonly = yes"));
        }
    });
    cb_close->on(QStringLiteral("clicked"), [this] {
        if (isOpen() && !isClosing())
            wf_closewith(answerOf(*dw_master));
    });
    on(QStringLiteral("close"), [this] { wf_setanswer(answerOf(*dw_master)); });
}

int w_car_vehicle_management_return::wf_save()
{
    dw_master->AcceptText();
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    if (dw_master->ModifiedCount() + dw_master->DeletedCount() < 1) {
        rt::MessageBox(kTip, QStringLiteral("数据没有修改，无法保存"));
        return 0;
    }
    // The form holds the slips of one plate: a vehicle out on the road comes
    // back with the save; one in another state keeps it.
    const QString plate = dw_master->GetItemString(row, QStringLiteral("cp"));
    QString why;
    if (dw_master->Update(true, false) == 1 &&
        dispatch::releaseVehicle(plate, QString::fromUtf8(kStateOut), QString::fromUtf8(kStateAvailable), &why) == 0 &&
        rt::sqlca.Commit() == 0) {
        dw_master->ResetUpdate();
        rt::MessageBox(QStringLiteral("正在存盘..."), QStringLiteral("存盘成功!"));
        return 1;
    }
    rt::sqlca.Rollback();
    rt::MessageBox(QStringLiteral("存盘失败..."), QStringLiteral("请检查输入是否正确!"), rt::Icon::StopSign);
    return -1;
}

} // namespace vehicles
