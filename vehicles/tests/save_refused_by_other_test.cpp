// A value that must be unique stored meanwhile by another workstation: the
// clerk's save is refused with the cause in Chinese, not the database's own
// English text and not the hint that the input is wrong, and nothing of the
// clerk's slip is stored.
#include "fuel_fixture.h"

#include "other_workstation.h"
#include "vehicles/dispatch/dispatch.h"

#include <functional>

namespace {

const QString kPlate = QStringLiteral("鄂A10001");
const QString kDuplicate = QStringLiteral("要保存的编号或数据已经存在（可能刚被其他用户保存），不能重复保存。");

struct Case {
    const char* name;
    QString form;
    QString table;
    // Fills in the form as the clerk does; answers its save button.
    std::function<base::uo_supperbutton*(rt::Window&)> fill;
};

class SaveRefusedByOther : public FuelTest {
protected:
    void SetUp() override
    {
        FuelTest::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("dispatch"), 1, QStringLiteral(":/vehicles/schema/dispatch_001.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        vehicles::registerDispatch();
        ASSERT_TRUE(other.open(dir.filePath(QStringLiteral("vehicles.db")))) << other.tr.SQLErrText.toStdString();
    }
    OtherWorkstation other;
};

TEST_F(SaveRefusedByOther, TheClerkReadsTheCause)
{
    const std::vector<Case> cases = {
        {"fuel-up", QStringLiteral("w_car_gas_register_add"), QStringLiteral("kivu_car_gas_register"),
         [](rt::Window& w) {
             auto& f = dynamic_cast<vehicles::w_car_gas_register_add&>(w);
             fill(*f.dw_master, QStringLiteral("现金"), QStringLiteral("300"));
             return f.cb_update;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One record of the vehicle a day, say, kept by a unique key.
        exec(QStringLiteral("CREATE UNIQUE INDEX one_per_vehicle_%1 ON %1 (cp)").arg(c.table));
        const long long before = count(QStringLiteral("SELECT count(*) FROM %1").arg(c.table));
        bool ran = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            ran = true;
            auto* save = c.fill(w);
            // Meanwhile the other workstation stores one for the vehicle.
            ASSERT_EQ(other.tr.Execute(QStringLiteral("INSERT INTO %1 (yw_code, cp) VALUES ('OTHER01', :p)").arg(c.table),
                                       {rt::Value(kPlate)}),
                      0)
                << other.tr.SQLErrText.toStdString();
            ASSERT_EQ(other.tr.Commit(), 0);
            rt::testing::clearMessages();
            save->TriggerEvent(QStringLiteral("clicked"));
            const auto said = rt::testing::lastMessage();
            EXPECT_EQ(said.title, QStringLiteral("存盘失败..."));
            EXPECT_EQ(said.text, kDuplicate);
            EXPECT_FALSE(said.text.contains(QStringLiteral("请检查输入是否正确!")));
            EXPECT_FALSE(said.text.contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive));
            EXPECT_FALSE(said.text.contains(QStringLiteral("duplicate"), Qt::CaseInsensitive));
            rt::testing::answerNextMessageBox(2);
            rt::Close(&w);
        });
        EXPECT_EQ(rt::OpenWithParm(c.form, rt::Parm(kPlate)), 1);
        EXPECT_TRUE(ran);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(c.table)), before + 1);
    }
}

} // namespace
