#pragma once
// The vehicle archive's data: the tables of the vehicle register and of the
// code tables, lines and dispatch slips its forms and status board read
// (module "vehicles" of the schema registry), and its data-window objects
// (the folder ":/vehicles/dw" of the definition library).
//
// The shell calls both once before it connects and applies the schema;
// calling them again changes nothing.
#include "base/register/docno.h"

#include <QString>
#include <QStringList>

namespace vehicles {

// The vehicle register and the column every register names a vehicle by.
inline constexpr const char* kVehicleTable = "table_车辆登记表";
inline constexpr const char* kPlateColumn = "车牌号码";

// Adds the module "vehicles", version 1 (":/vehicles/schema/001_vehicles.sql"),
// to rt::sql::SchemaRegistry::global().
void registerSchema();

// Adds ":/vehicles/dw" to rt::dw::DefinitionLibrary::instance().
void registerDataWindows();

// The data-window objects of this library, sorted by name.
QStringList dataWindowNames();

// Registers the archive's windows with rt::WindowRegistry: the vehicle
// forms w_car_data_insert and w_car_data_insert2 and the vehicle picker
// w_car_data_query. The shell calls it once at start-up, after
// registerDataWindows; calling it again changes nothing.
void registerWindows();

// The registration number of the vehicle forms: "CL" + the server time as
// "yymmddhhmmss" + the random part, free in table_车辆登记表.登记编号.
QString f_get_vehicle_docno(QString* as_why = nullptr, const base::DocNoSources& sources = {});

} // namespace vehicles
