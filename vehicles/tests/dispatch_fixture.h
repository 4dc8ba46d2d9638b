#pragma once
// The dispatch and return forms over the fleet of vehicle_db.h, opened as
// the status board opens them: modally, with the plate as text.
#include "entry_fixture.h"

#include "vehicles/dispatch/dispatch.h"
#include "vehicles/dispatch/w_car_vehicle_management_add.h"
#include "vehicles/dispatch/w_car_vehicle_management_return.h"

class DispatchTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("dispatch"), 1, QStringLiteral(":/vehicles/schema/dispatch_001.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        vehicles::registerDispatch();
    }

    // Opens a form for the plate; `clerk` works in it while it is open.
    // Answers the text the form closed with.
    template <class Form, class F>
    QString runWithPlate(const QString& className, const QString& plate, F&& clerk)
    {
        testsupport::openResponse<Form>(className, rt::Parm(plate), clerk);
        return rt::message().StringParm;
    }

    static QString vehicleState(const QString& plate) { return storedText(QStringLiteral("车辆状态"), plate); }

    static long long slips(const QString& code)
    {
        return count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management WHERE yw_code = :c"), {code});
    }
    static long long lines(const QString& code)
    {
        return count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management_detail WHERE yw_code = :c"),
                     {code});
    }
    static void click(base::uo_supperbutton* b) { b->TriggerEvent(QStringLiteral("clicked")); }
};
