/*
 * Gives vehicle tests a database of their own and puts the program's global state back afterwards.
 * SetUp opens the database with two schemas, registers the data windows and grants the operator
 * all rights. The tables of the archive stay empty until a test calls fillFleet, so a test can
 * also work without vehicles. A test that needs gvar calls useProgramGlobals, and TearDown undoes
 * that before the object behind it is destroyed.
 */
#pragma once
// rt::sqlca on a fresh SQLite file holding the tables of the setting and of
// the vehicle archive, with a small fleet: three owning units, four
// vehicles (one without a state), code tables, drivers, a line and three
// dispatch slips.
#include "test_database.h"
#include "vehicles/archive/vehicles.h"
#include "runtime/sql/testdb.h"

#include "base/globals.h"
#include "base/n_global.h"

#include "runtime/sql/schema.h"
#include "runtime/sql/transaction.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class VehicleDb : public TestDatabase {
protected:
    static constexpr const char* kSchema = ":/vehicles/schema/001_vehicles.sql";

    void SetUp() override
    {
        // The schemas come first because the grant below needs its table. The macro ends SetUp
        // when opening fails, so nothing after it runs on a database that is not there.
        ASSERT_NO_FATAL_FAILURE(openDatabase(QStringLiteral("vehicles.db"), {
            {QStringLiteral("setting"), 1, QStringLiteral(KIVU_SETTING_SCHEMA)},
            {QStringLiteral("vehicles"), 1, QString::fromUtf8(kSchema)},
        }));
        savedGvar = gvar;
        vehicles::registerDataWindows();
        // The clerk of the tests holds every right; a test that takes one
        // away deletes this row.
        exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:o, '*', '1')"), {gs_operid});
    }

    // gvar is restored here and not in a destructor: programGlobals is destroyed with the fixture,
    // after TearDown, so gvar does not point at a freed object.
    void TearDown() override
    {
        gvar = savedGvar;
        TestDatabase::TearDown();
    }

    // The program's globals (gvar) for this test, under the application's
    // name the questions show as their title.
    void useProgramGlobals(const QString& appName)
    {
        // The fixture owns the object and gvar only borrows it. A second call in one test frees
        // the first object and points gvar at the new one; savedGvar is taken in SetUp and stays
        // as it was.
        programGlobals = std::make_unique<base::n_global>();
        programGlobals->gs_appname = appName;
        gvar = programGlobals.get();
    }

    void fillFleet()
    {
        // The vehicles below name their unit by its text and not by its number. The third unit
        // owns no vehicle.
        exec(QStringLiteral("INSERT INTO ba_car_unit_info (单位编号, 车属单位, 所属区域) VALUES "
                            "('0001', '武汉运输公司', '武昌'), ('0002', '襄阳货运分公司', '樊城'), "
                            "('0003', '宜昌客运站', '西陵')"));
        exec(QStringLiteral("INSERT INTO ba_car_type_info (type) VALUES ('大型货车'), ('中型客车')"));
        exec(QStringLiteral("INSERT INTO ba_car_Oilno_info (oil_no) VALUES ('0号柴油'), ('93号汽油')"));
        exec(QStringLiteral("INSERT INTO ba_car_insurance_info (insurance) VALUES ('交强险'), ('商业险')"));
        exec(QStringLiteral("INSERT INTO ba_car_insurance_company_info (insurance_company) VALUES "
                            "('中国人保'), ('太平洋保险')"));
        exec(QStringLiteral("INSERT INTO ba_car_driver_info (code, driver, sex, telephone, driver_car, id_card, place, "
                            "jsz_code, cyz_code) VALUES "
                            "('D01', '李师傅', '男', '13800000001', '大型货车', '420100197001010011', '武汉市洪山区', "
                            "'JSZ001', 'CYZ001'), ('D02', '王师傅', '女', '13800000002', '中型客车', NULL, NULL, NULL, NULL)"));
        exec(QStringLiteral("INSERT INTO kivu_transit_line_main (yw_code, line_name, line, starts, ends) VALUES "
                            "('000001', '武汉至襄阳', 'L01', '武汉', '襄阳')"));
        // The four states are 可用, 出车, 维修 and NULL. The last vehicle has nothing beyond number,
        // plate, owner and unit, so it shows how code copes with empty columns.
        exec(QStringLiteral(
            "INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车主姓名, 车属单位, 车辆状态, 司机姓名, 核定吨数, "
            "厂牌类型, 所属路线, 年审到期时间, 车主地址, 身份证号) VALUES "
            "('CL24030108300101', '鄂A10001', '张三', '武汉运输公司', '可用', '李师傅', 10.5, '东风', 'L01', "
            "'2025-03-01 00:00:00', '武汉市武昌区', '420100198001010011'), "
            "('CL24030108300202', '鄂A10002', '李四', '武汉运输公司', '出车', '王师傅', 8, '解放', NULL, NULL, NULL, NULL), "
            "('CL24030108300303', '鄂F20003', '王五', '襄阳货运分公司', '维修', NULL, NULL, '重汽', NULL, NULL, NULL, NULL), "
            "('CL24030108300404', '鄂F20004', '赵六', '襄阳货运分公司', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
        // 鄂A10002 has one trip under way and one finished, which agrees with its state 出车. The
        // slip of 鄂A10001 has an empty cc_state, not NULL, and no yj_date. The rows are not in
        // date order.
        exec(QStringLiteral(
            "INSERT INTO kivu_car_Vehicle_management (yw_code, cp, cc_date, yj_date, driver, qs_place, md_place, cc_state) "
            "VALUES ('CC2403010001', '鄂A10002', '2024-03-01 08:00:00', '2024-03-02 18:00:00', '王师傅', '武汉', '襄阳', "
            "'已出车'), ('CC2402200002', '鄂A10002', '2024-02-20 08:00:00', '2024-02-21 18:00:00', '王师傅', '武汉', "
            "'宜昌', '已回车'), ('CC2403010003', '鄂A10001', '2024-03-01 09:00:00', NULL, '李师傅', '武汉', '孝感', '')"));
    }

private:
    std::unique_ptr<base::n_global> programGlobals;
    base::n_global* savedGvar = nullptr;
};
