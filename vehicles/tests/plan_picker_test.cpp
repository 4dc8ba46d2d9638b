// The dispatch-plan picker over the plans of the dispatch-plan module: with
// no plan at all it says where plans come from instead of showing an empty
// list; with plans it says nothing. Esc closes it and chooses nothing.
#include "dispatch_fixture.h"
#include "realinput.h"

#include "base/other_module.h"

#include <QPointer>
#include <QRegularExpression>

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
    // In the clerk's words: no table, tool or file names.
    const QString where = QStringLiteral("没有调度计划资料：调度计划由调度计划模块登记，不能在此录入。\n"
                                         "请先在调度计划模块中登记调度计划；没有调度计划模块时，请与系统管理员联系。");
    const QStringList said = openedPickerSaid();
    EXPECT_EQ(said, QStringList({where}));
    EXPECT_FALSE(said.value(0).contains(QRegularExpression(QStringLiteral("[A-Za-z_]")))) << said.value(0).toStdString();

    exec(QStringLiteral("INSERT INTO kivu_car_dispatch_main (yw_code, cp, driver) VALUES ('DD1', '鄂A10001', '李师傅')"));
    EXPECT_EQ(openedPickerSaid(), QStringList());
}

} // namespace
