// The vehicle archive's tables on a fresh database.
#include "vehicle_db.h"

#include "runtime/dw/definition.h"
#include "runtime/dw/library.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace {

using SchemaTest = VehicleDb;

// Two separate guards are covered: the process-wide registry keeps one entry for the module
// however often it is registered, and the database itself remembers which version it has taken.
TEST_F(SchemaTest, RegistersOnceAndAppliesOnce)
{
    // Called twice on purpose: if the second call appended another entry, the count below would be
    // 2.
    vehicles::registerSchema();
    vehicles::registerSchema();
    const auto& scripts = rt::sql::SchemaRegistry::global().scripts();
    EXPECT_EQ(std::count_if(scripts.begin(), scripts.end(),
                            [](const auto& s) { return s.module == QLatin1String("vehicles"); }),
              1);

    // The fixture applied the script; a second run finds it recorded.
    rt::sql::SchemaRegistry again;
    // This local registry starts empty and is given the script anew, so applied = 0 can only come
    // from the version recorded in the database, not from the registry's memory.
    again.add(QStringLiteral("vehicles"), 1, QString::fromUtf8(kSchema));
    const auto r = again.apply(rt::sqlca);
    ASSERT_TRUE(r.ok) << r.message().toStdString();
    EXPECT_EQ(r.applied, 0);
    EXPECT_EQ(rt::sql::SchemaRegistry::appliedVersion(*rt::sqlca.connection(), QStringLiteral("vehicles")), 1);
}

TEST_F(SchemaTest, TablesHoldTheColumnsTheFormsRead)
{
    struct Case {
        const char* table;
        int columns;
    };
    // The counts are exact, so a column added to or dropped from the script fails here until its
    // number is changed too.
    const Case cases[] = {
        {"table_车辆登记表", 137},        {"ba_car_unit_info", 14},          {"ba_car_type_info", 2},
        {"ba_car_Oilno_info", 2},         {"ba_car_insurance_info", 2},      {"ba_car_insurance_company_info", 2},
        {"ba_car_driver_info", 18},       {"kivu_transit_line_main", 18},    {"kivu_car_Vehicle_management", 39},
    };
    for (const Case& c : cases)
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pragma_table_info(:t)"), {QString::fromUtf8(c.table)}),
                  c.columns)
            << c.table;

    // Every column that a form of the library reads from one of these
    // tables is there: each one is selected from its table.
    for (const Case& c : cases) {
        const QString table = QString::fromUtf8(c.table);
        // A set, because several definitions may read the same column and one query for it is
        // enough.
        QSet<QString> read;
        const auto& library = rt::dw::DefinitionLibrary::instance();
        for (const QString& name : library.names()) {
            const std::optional<rt::dw::Definition> def = library.load(name);
            if (!def)
                continue;
            for (const rt::dw::ColumnDef& column : def->columnDefs()) {
                // Splits at the last dot: "ba_car_unit_info.单位编号" has it at 16, and left(16) is
                // the table. A name without a dot gives -1 and is passed over. Case is ignored, as
                // SQLite ignores it in table names.
                const qsizetype dot = column.dbName.lastIndexOf(QLatin1Char('.'));
                if (dot > 0 && column.dbName.left(dot).compare(table, Qt::CaseInsensitive) == 0)
                    read.insert(column.dbColumn());
            }
        }
        // Without this check an empty set would skip the loop below and the table would pass
        // untested.
        EXPECT_FALSE(read.isEmpty()) << "no form reads " << c.table;
        for (const QString& column : read) {
            // WHERE 1 = 0 reads no rows, yet the statement must still compile, so an unknown
            // column fails. count() answers one row even then, which gives n something to receive.
            long long n = -1;
            EXPECT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(%1) FROM %2 WHERE 1 = 0").arg(column, table), {},
                                           {rt::Into(n)}),
                      0)
                << c.table << "." << column.toStdString() << ": " << rt::sqlca.SQLErrText.toStdString();
        }
    }
}

TEST_F(SchemaTest, NewVehicleGetsItsIdentityAndState)
{
    exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码) VALUES ('CL2403010830001', '鄂A00001')"));
    exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码) VALUES ('CL2403010830002', '鄂A00002')"));
    // Compared with the first row's id rather than with a fixed number, so vehicles already in the
    // table do not matter.
    EXPECT_EQ(count(QStringLiteral("SELECT id FROM table_车辆登记表 WHERE 车牌号码 = '鄂A00002'")),
              count(QStringLiteral("SELECT id FROM table_车辆登记表 WHERE 车牌号码 = '鄂A00001'")) + 1);
    EXPECT_EQ(text(QStringLiteral("SELECT 车辆状态 FROM table_车辆登记表 WHERE 车牌号码 = '鄂A00001'")),
              QStringLiteral("可用"));
}

// Each unique column refuses a second row with the same value; the refused
// statement leaves the first row alone.
TEST_F(SchemaTest, NumbersAndPlatesAreUnique)
{
    struct Case {
        const char* first;
        const char* second;
        const char* table;
    };
    // The third case is no duplicate: its plates differ and its number is NULL. A unique key alone
    // lets NULL through in SQLite, so that refusal needs the column to reject NULL itself. First
    // rows stay in the tables, hence a fresh number in each vehicle case.
    const Case cases[] = {
        {"INSERT INTO table_车辆登记表 (登记编号, 车牌号码) VALUES ('CL1', '鄂A12345')",
         "INSERT INTO table_车辆登记表 (登记编号, 车牌号码) VALUES ('CL2', '鄂A12345')", "table_车辆登记表"},
        {"INSERT INTO table_车辆登记表 (登记编号, 车牌号码) VALUES ('CL3', '鄂A11111')",
         "INSERT INTO table_车辆登记表 (登记编号, 车牌号码) VALUES ('CL3', '鄂A22222')", "table_车辆登记表"},
        {"INSERT INTO table_车辆登记表 (登记编号, 车牌号码) VALUES ('CL4', '鄂A33333')",
         "INSERT INTO table_车辆登记表 (登记编号, 车牌号码) VALUES (NULL, '鄂A44444')", "table_车辆登记表"},
        {"INSERT INTO ba_car_unit_info (单位编号, 车属单位) VALUES ('0001', '武汉运输公司')",
         "INSERT INTO ba_car_unit_info (单位编号, 车属单位) VALUES ('0001', '襄阳货运分公司')", "ba_car_unit_info"},
        {"INSERT INTO kivu_transit_line_main (yw_code, line) VALUES ('000001', 'L01')",
         "INSERT INTO kivu_transit_line_main (yw_code, line) VALUES ('000001', 'L02')", "kivu_transit_line_main"},
        {"INSERT INTO kivu_car_Vehicle_management (yw_code, cp) VALUES ('CC2403010001', '鄂A1')",
         "INSERT INTO kivu_car_Vehicle_management (yw_code, cp) VALUES ('CC2403010001', '鄂A2')",
         "kivu_car_Vehicle_management"},
    };
    for (const Case& c : cases) {
        const QString table = QString::fromUtf8(c.table);
        const long long before = count(QStringLiteral("SELECT count(*) FROM ") + table);
        exec(QString::fromUtf8(c.first));
        EXPECT_EQ(rt::sqlca.Execute(QString::fromUtf8(c.second)), -1) << c.second;
        EXPECT_FALSE(rt::sqlca.SQLErrText.isEmpty());
        // Ends the transaction of the refused statement. The first row must have been committed by
        // then, or the rollback would take it away and the count would be before, not before + 1.
        ASSERT_EQ(rt::sqlca.Rollback(), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + table), before + 1) << c.second;
    }
}

} // namespace
