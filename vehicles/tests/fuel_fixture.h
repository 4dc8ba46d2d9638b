/*
 * Gives the fuel tests a database with known cards and stations, and the steps they share for
 * working a slip form and reading back what it stored. SetUp builds on EntryTest: it applies the
 * fuel schema to rt::sqlca, adds the rows and then sets the user id to op01, so a fixture derived
 * from this one calls it before adding rows of its own. A test can go through fuelUp, fill and
 * save, then ask balance, payables and slips, which read the tables and not the form, so they show
 * what was really written.
 */
#pragma once
// The fuel forms over the small fleet of vehicle_db.h: the fuel tables, two
// filling stations, and three fuel cards (鄂A10001's card with 1000.00 on it,
// 鄂A10002's with 500.00, 鄂F20003 with two cards).
#include "entry_fixture.h"

#include "vehicles/fuel/fuel.h"
#include "vehicles/fuel/w_car_gas_register_add.h"

#include "base/globals.h"

class FuelTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("fuel"), 1, QStringLiteral(":/vehicles/schema/fuel_001.sql")));
        ASSERT_TRUE(schema.add(QStringLiteral("fuel"), 2, QStringLiteral(":/vehicles/schema/fuel_002_payable_main.sql")));
        ASSERT_TRUE(schema.add(QStringLiteral("fuel"), 3, QStringLiteral(":/vehicles/schema/fuel_003_card_unique.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        vehicles::registerFuel();
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ba_car_gasstation_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "Gas_station VARCHAR(50), Gas_address VARCHAR(100), beizhu VARCHAR(100), Gas_NO VARCHAR(20))"));
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ba_car_pay_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, pay VARCHAR(20))"));
        exec(QStringLiteral("INSERT INTO ba_car_gasstation_info (Gas_station) VALUES ('中石化东湖站'), ('中石油光谷站')"));
        // The sale dates run one a day from 5 to 8 January, which lets a date range cut between
        // cards. K001 and K002 hold money; K003 and K004 share a plate and hold none.
        exec(QStringLiteral("INSERT INTO ba_car_fuel_card_info (Fuel_card, oil_lb, sale_date, oil_car, yjprice, qcprice, price) "
                            "VALUES ('K001', '中石化', '2024-01-05 00:00:00', '鄂A10001', 100, 1000, 1000.00), "
                            "('K002', '中石化', '2024-01-06 00:00:00', '鄂A10002', 100, 500, 500.00), "
                            "('K003', '中石油', '2024-01-07 00:00:00', '鄂F20003', 100, 0, 0.00), "
                            "('K004', '中石油', '2024-01-08 00:00:00', '鄂F20003', 100, 0, 0.00)"));
        // gs_userid is a global that outlives the test, so TearDown puts the old value back.
        savedUser = gs_userid;
        gs_userid = QStringLiteral("op01");
    }

    void TearDown() override
    {
        gs_userid = savedUser;
        EntryTest::TearDown();
    }

    // The board opens the slip form for the plate; `clerk` works in it.
    template <class F>
    std::optional<base::s_open> fuelUp(const QString& plate, F&& clerk)
    {
        // The clerk's work is done while the form is open; the answer is picked up afterwards and
        // is empty when the form left none.
        testsupport::openResponse<vehicles::w_car_gas_register_add>(QStringLiteral("w_car_gas_register_add"), rt::Parm(plate),
                                                                     clerk);
        return testsupport::answered<base::s_open>();
    }

    // Fills in a slip: payment kind, station, volume and unit price.
    static void fill(rt::dw::DataWindow& dw, const QString& kind, const QString& price,
                     const QString& station = QStringLiteral("中石化东湖站"))
    {
        enter(dw, QStringLiteral("gas_station"), station);
        // An empty kind leaves settlekind as the form has it.
        if (!kind.isEmpty())
            enter(dw, QStringLiteral("settlekind"), kind);
        enter(dw, QStringLiteral("price"), price);
    }

    static void save(vehicles::w_car_gas_register_form& f)
    {
        // Messages from earlier steps go first, so lastMessage is about this save.
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
    }

    static QString balance(const QString& card)
    {
        return text(QStringLiteral("SELECT printf('%.2f', price) FROM ba_car_fuel_card_info WHERE Fuel_card = :c"), {card});
    }

    static long long payables(const QString& ywcode)
    {
        return count(QStringLiteral("SELECT count(*) FROM kivu_ysgl_payable_main WHERE yw_code = :c"), {ywcode});
    }

    static long long slips(const QString& ywcode)
    {
        return count(QStringLiteral("SELECT count(*) FROM kivu_car_gas_register WHERE yw_code = :c"), {ywcode});
    }

    QString savedUser;
};
