#pragma once
// The registers worked by hand over a database that also holds the tyre
// register's tables, with its windows registered.
#include "by_hand.h"
#include "upkeep_fixture.h"

#include "runtime/sql/schema.h"
#include "vehicles/tyres/tyres.h"

class TyresByHand : public ByHand<UpkeepTest> {
protected:
    void SetUp() override
    {
        ByHand<UpkeepTest>::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("tyres"), 1, QStringLiteral(":/vehicles/schema/tyres_001.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        vehicles::registerTyres();
    }
};
