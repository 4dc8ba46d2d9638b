// The dispatch-plan picker over the plans of the dispatch-plan module: with
// no plan at all it says where plans come from instead of showing an empty
// list; with plans it says nothing. Esc closes it and chooses nothing.
#include "dispatch_fixture.h"
#include "realinput.h"

#include "base/other_module.h"

#include <QPointer>

namespace {

QStringList openedPickerSaid()
{
    QStringList said;
    bool shown = false;
    rt::testing::clearMessages();
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        shown = true;
        realinput::settle();
        for (const auto& m : rt::testing::shownMessages())
            said << m.text;
        const QPointer<rt::Window> picker(&w);
        realinput::key(Qt::Key_Escape);
        realinput::settle();
        EXPECT_TRUE(picker.isNull() || !picker->isOpen()) << "Esc left the plan picker open";
    });
    EXPECT_EQ(rt::OpenWithParm(QStringLiteral("w_car_plan_find"), rt::Parm(QStringLiteral("S"))), 1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(rt::message().StringParm, QString());
    return said;
}

TEST_F(DispatchTest, AnEmptyPlanPickerSaysWhereThePlansComeFrom)
{
    const QString where = base::f_other_module_text(
        {QStringLiteral("调度计划"), QStringLiteral("调度计划模块"), QStringLiteral("kivu_car_dispatch_main、kivu_car_dispatch_detail")});
    EXPECT_TRUE(where.startsWith(QStringLiteral("没有调度计划资料：调度计划由调度计划模块登记"))) << where.toStdString();
    EXPECT_EQ(openedPickerSaid(), QStringList({where}));

    exec(QStringLiteral("INSERT INTO kivu_car_dispatch_main (yw_code, cp, driver) VALUES ('DD1', '鄂A10001', '李师傅')"));
    EXPECT_EQ(openedPickerSaid(), QStringList());
}

} // namespace
