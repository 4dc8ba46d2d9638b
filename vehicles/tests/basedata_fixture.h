#pragma once
// The basic data over the small fleet of vehicle_db.h: the code tables and
// their catalogue applied on top of the archive, the three windows
// registered, the list fixture's dialog stand-ins and application name.
#include "list_fixture.h"

#include "vehicles/basedata/basedata.h"
#include "vehicles/basedata/w_basic_car_info_wh.h"
#include "vehicles/basedata/w_car_unit_register.h"
#include "vehicles/basedata/w_car_unit_register_list.h"

#include "base/globals.h"

class BasedataTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("basedata"), 1, QStringLiteral(":/vehicles/schema/basedata_001.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        vehicles::basedata::registerWindows();
        savedUserid = gs_userid;
        gs_userid = QStringLiteral("op01");
        rt::testing::clearMessages();
    }

    void TearDown() override
    {
        gs_userid = savedUserid;
        ListTest::TearDown();
    }

    static base::s_open unitRequest(const QString& event, const QString& code = {})
    {
        base::s_open r;
        r.s_event = event;
        r.ywcode = code;
        return r;
    }

    static QString unitText(const QString& column, const QString& code)
    {
        return text(QStringLiteral("SELECT %1 FROM ba_car_unit_info WHERE 单位编号 = :c").arg(column), {code});
    }

    static long long unitCount(const QString& code)
    {
        return count(QStringLiteral("SELECT count(*) FROM ba_car_unit_info WHERE 单位编号 = :c"), {code});
    }

    QString savedUserid;
};
