#pragma once
// Dispatch and return of vehicles (module "dispatch"): the goods lines of the
// dispatch slips, the dispatch form opened from the status board, the return
// form, the goods-line menu and the slip print.
//
// A slip is one row of kivu_car_Vehicle_management with its goods lines in
// kivu_car_Vehicle_management_detail, tied by the slip number yw_code.
#include <QString>

namespace vehicles {

inline constexpr const char* kSlipTable = "kivu_car_Vehicle_management";
inline constexpr const char* kSlipLineTable = "kivu_car_Vehicle_management_detail";

// Adds the module "dispatch", version 1 (":/vehicles/schema/dispatch_001.sql")
// and version 2 (the text-message queue, dispatch_002_sms.sql), to
// rt::sql::SchemaRegistry::global(), and registers the windows
// w_car_vehicle_management_add, w_car_vehicle_management_return,
// w_car_vehicle_add_update, w_car_vehicle_return_update, the register
// list w_car_vehicle_management_list, the plan look-up w_car_plan_find and
// the text-message window w_sms_main_shf with rt::WindowRegistry. The data-window objects come with ":/vehicles/dw"
// (registerDataWindows). Calling it again changes nothing.
void registerDispatch();

// The consignee notice handed to the text-message window w_sms_main_shf.
extern QString is_调度短信内容;

namespace dispatch {

// Deletes the slip `code` whole (goods lines, then header) and gives its
// vehicle `plate` back (出车 to 可用) unless another slip of it is still on
// the road, and the lines of its plan `plan` count as not dispatched again
// (outstate "N"); one transaction, committed. 1, or -1 rolled back with the
// database's text in *why.
int deleteSlip(const QString& code, const QString& plate, const QString& plan, QString* why);

// How many slips of the plate are still out (no return time, not marked
// 已回车); -1 when the database does not answer.
long long openSlips(const QString& plate);

// A text field a save check treats as empty: null, or nothing once spaces
// are trimmed.
bool isBlank(const QString& text, bool isNull = false);

} // namespace dispatch
} // namespace vehicles
