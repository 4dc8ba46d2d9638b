#include "vehicles/violations/violation_forms.h"

namespace vehicles {

namespace {

base::RegisterProfile illegalProfile()
{
    base::RegisterProfile p;
    p.dataObject = QStringLiteral("dw_car_illegal_register_add");
    p.printObject = QStringLiteral("dw_car_illegal_register_print");
    p.table = QStringLiteral("kivu_car_Illegal_register");
    p.storedKey = QStringLiteral("xh");
    p.keyColumn = QStringLiteral("yw_code");
    p.keyInUserid = false;
    p.emptyKeyText = QStringLiteral("单号为空不能删除");
    p.checkRights = true;
    p.numberColumn = QStringLiteral("yw_code");
    p.numberForm = QStringLiteral("w_car_illegal_register_add");
    p.answerColumn = QStringLiteral("cp");
    return p;
}

base::RegisterProfile accidentProfile()
{
    base::RegisterProfile p = illegalProfile();
    p.dataObject = QStringLiteral("dw_car_accident_register_add");
    p.printObject = QStringLiteral("dw_car_accident_register_print");
    p.table = QStringLiteral("kivu_car_accident_register");
    p.numberForm = QStringLiteral("w_car_accident_register_add");
    return p;
}

} // namespace

w_car_accident_register_add::w_car_accident_register_add()
    : w_car_event_register_form(QStringLiteral("w_car_accident_register_add"), QStringLiteral("事故记录"),
                                accidentProfile(),
                                {{QStringLiteral("accident_place"), QStringLiteral("事故地点")},
                                 {QStringLiteral("cp"), QStringLiteral("车牌号码")}})
{
    is_eventdate = QStringLiteral("accident_date");
    ib_reread = true;
    // The driver held responsible, the degree of responsibility, the insurer
    // and the claims clerk are chosen from their lists.
    wf_listed_only({QStringLiteral("ddw_car_driver"), QStringLiteral("ddw_car_accident"),
                    QStringLiteral("ddw_car_insurance_company"), QStringLiteral("ddw_car_tuser")});
    uo_date = addDatePicker(QStringLiteral("uo_date"), QStringLiteral("accident_date"), false);
    // Large enough for the whole record: it shows without scroll bars.
    Resize(3300, 1920);
}

w_car_illegal_register_add::w_car_illegal_register_add()
    : w_car_event_register_form(QStringLiteral("w_car_illegal_register_add"), QStringLiteral("违章记录"),
                                illegalProfile(),
                                {{QStringLiteral("illegalproject"), QStringLiteral("违章项目")},
                                 {QStringLiteral("cp"), QStringLiteral("车牌号码")}})
{
    is_eventdate = QStringLiteral("illegal_date");
    // The clerk in charge (经办人) is one of the users.
    wf_listed_only({QStringLiteral("ddw_car_tuser")});
    uo_dates = addDatePicker(QStringLiteral("uo_dates"), QStringLiteral("illegal_date"), false);
    uo_datee = addDatePicker(QStringLiteral("uo_datee"), QStringLiteral("takedate"), true);
    // Wide enough for the record's right-hand column (自编号, 违章项目, 取车日期)
    // with the grid's scroll bar.
    Resize(3420, 1216);
}

} // namespace vehicles
