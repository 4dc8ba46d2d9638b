/*
 * Extends the entry fixture with what the violation and accident forms need: their schema, their
 * data windows, drop-down rows and a known operator. A test usually stores a row, opens the form
 * with a request, acts as the clerk inside a callback, and then reads the table back to see what
 * was written.
 */
#pragma once
// The violation and accident registers over the small fleet of vehicle_db.h,
// with the code tables their drop-downs read and operator "op01".
#include "entry_fixture.h"

#include "vehicles/violations/violations.h"
#include "vehicles/violations/violation_forms.h"

#include "base/globals.h"
#include "runtime/sql/schema.h"

#include <QRegularExpression>

class ViolationsTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // The base SetUp has to come first, since apply works on the connection rt::sqlca.
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("violations"), 1, QStringLiteral(":/vehicles/schema/violations_001.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        vehicles::registerViolations();
        // IF NOT EXISTS lets this stand beside a schema that already creates the table.
        // ba_car_pay_info gets no rows here, so its list is empty.
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ba_car_Illegalitem_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, illegal_item VARCHAR(50))"));
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ba_car_pay_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, pay VARCHAR(20))"));
        exec(QStringLiteral("INSERT INTO ba_car_Illegalitem_info (illegal_item) VALUES ('闯红灯'), ('超速')"));
        savedUser = gs_userid;
        gs_userid = QStringLiteral("op01");
    }

    void TearDown() override
    {
        gs_userid = savedUser;
        EntryTest::TearDown();
    }

    static base::s_open requestNo(const QString& event, const QString& ywcode = {})
    {
        base::s_open r;
        r.s_event = event;
        r.ywcode = ywcode;
        return r;
    }

    // Runs the clerk's steps on the open form and hands back the request structure the form
    // answers with, or nothing if there is no answer.
    template <class F>
    std::optional<base::s_open> violation(const base::s_open& req, F&& clerk)
    {
        return runForm<vehicles::w_car_illegal_register_add>(QStringLiteral("w_car_illegal_register_add"), req,
                                                            std::forward<F>(clerk));
    }

    static void save(vehicles::w_car_event_register_form& f)
    {
        // Old messages are dropped before the click, so lastMessage and the message count
        // afterwards belong to this save.
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
    }

    // A stored violation of 鄂A10001 on 2024-03-01 10:30, collected 2024-03-05.
    static void storeViolation(const QString& ywcode = QStringLiteral("WZ24030110300012"))
    {
        // The operator is op02 while the tests run as op01, so a save that overwrote human would
        // be noticed. illegal_date has a time of day, which shows whether a save cuts it off.
        exec(QStringLiteral("INSERT INTO kivu_car_Illegal_register (yw_code, yw_date, cp, illegal_date, takedate, "
                            "illegalproject, human) VALUES (:c, '2024-03-01 10:30:00', '鄂A10001', "
                            "'2024-03-01 10:30:00', '2024-03-05 00:00:00', '超速', 'op02')"),
             {ywcode});
    }

    static QString stored(const QString& column, const QString& ywcode = QStringLiteral("WZ24030110300012"))
    {
        // A column name cannot be bound as a parameter, so it is put into the text and has to be a
        // plain name written in the test; the key is bound.
        return text(QStringLiteral("SELECT %1 FROM kivu_car_Illegal_register WHERE yw_code = :c").arg(column), {ywcode});
    }

    QString savedUser;
};
