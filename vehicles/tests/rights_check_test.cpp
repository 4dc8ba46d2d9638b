// The one rights check every register goes through: a refusal names the
// window by its title, and a look-up the database does not answer (the
// server away) is said as such, never as a missing right, and the form
// keeps what was typed.
#include "fuel_fixture.h"
#include "repair_fixture.h"
#include "upkeep_fixture.h"
#include "violations_fixture.h"

#include "other_workstation.h"
#include "own_server.h"
#include "realinput.h"
#include "base/toolbar/testing.h"
#include "runtime/sql/failure.h"
#include "vehicles/archive/board.h"
#include "vehicles/archive/w_sheet_pelk.h"

#include <QDateTime>

namespace {

using vehicles::w_car_illegal_register_add;

QStringList shownTexts()
{
    QStringList said;
    for (const auto& m : rt::testing::shownMessages())
        said << m.text;
    return said;
}

// The violation register, whose server goes away while the clerk types.
class ServerAway : public OnOwnServer<ViolationsTest> {
protected:
    static void clickSave(w_car_illegal_register_add& f)
    {
        rt::testing::clearMessages();
        realinput::click(f.cb_update->widget());
        realinput::settle();
    }
};

TEST_F(ServerAway, ASaveSaysTheServerCannotBeReachedAndKeepsTheSlip)
{
    ConnectionClock clock;
    violation(requestNo(QStringLiteral("ADD")), [&](w_car_illegal_register_add& f) {
        const QString code = item(*f.dw_master, QStringLiteral("yw_code"));
        enter(*f.dw_master, QStringLiteral("illegalproject"), QStringLiteral("超速"));
        enter(*f.dw_master, QStringLiteral("cp"), QStringLiteral("鄂A10001"));
        enter(*f.dw_master, QStringLiteral("memo"), QStringLiteral("高速路段"));

        ASSERT_TRUE(server.stop());
        clock.idle();   // the clerk looks the slip over
        clickSave(f);
        const QStringList said = shownTexts();
        EXPECT_EQ(said, QStringList{rt::sql::failureText(rt::sql::Failure::Unreachable)});
        EXPECT_EQ(said.value(0), QStringLiteral("无法连接数据库服务器，请检查网络或稍后再试。输入的内容仍保留，可以稍后再保存。"));
        EXPECT_FALSE(said.join(QString()).contains(QStringLiteral("权限")));
        // What was typed is all there.
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("yw_code")), code);
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("illegalproject")), QStringLiteral("超速"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("cp")), QStringLiteral("鄂A10001"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("memo")), QStringLiteral("高速路段"));

        // Back: the same 保存 stores the slip, which another workstation sees.
        ASSERT_TRUE(server.resume());
        clickSave(f);
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("存盘成功!")});
        OtherWorkstation other;
        ASSERT_TRUE(other.open(dir.filePath(QStringLiteral("vehicles.db")))) << other.tr.SQLErrText.toStdString();
        QString memo;
        EXPECT_EQ(other.tr.SelectInto(QStringLiteral("SELECT memo FROM kivu_car_Illegal_register WHERE yw_code = :c"),
                                      {code}, {rt::Into(memo)}),
                  0)
            << other.tr.SQLErrText.toStdString();
        EXPECT_EQ(memo, QStringLiteral("高速路段"));
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
}

// A slip started while the server is away: the clerk is told the number
// cannot be made, types the slip, and once the server is back its 保存
// stores it with its number, dates and event date, which the form shows.
TEST_F(ServerAway, ASlipStartedWhileTheServerIsAwayTakesItsDefaultsAtTheSave)
{
    ConnectionClock clock;
    ASSERT_TRUE(server.stop());
    clock.idle();
    rt::testing::clearMessages();
    violation(requestNo(QStringLiteral("ADD")), [&](w_car_illegal_register_add& f) {
        EXPECT_TRUE(shownTexts().contains(QStringLiteral("无法读取服务器时间，不能生成单号!"))) << shownTexts().join('|').toStdString();
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("yw_code")), QString());
        enter(*f.dw_master, QStringLiteral("illegalproject"), QStringLiteral("超速"));
        enter(*f.dw_master, QStringLiteral("cp"), QStringLiteral("鄂A10001"));

        ASSERT_TRUE(server.resume());
        clock.idle();
        clickSave(f);
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("存盘成功!")});
        const QString code = item(*f.dw_master, QStringLiteral("yw_code"));
        EXPECT_TRUE(code.startsWith(QStringLiteral("WZ"))) << code.toStdString();
        EXPECT_TRUE(f.dw_master->GetItemDateTime(1, QStringLiteral("illegal_date")).isValid());
        long long stored = 0;
        EXPECT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM kivu_car_Illegal_register WHERE yw_code = :c "
                                                      "AND yw_date IS NOT NULL AND illegal_date IS NOT NULL"),
                                       {code}, {rt::Into(stored)}),
                  0)
            << rt::sqlca.SQLErrText.toStdString();
        EXPECT_EQ(stored, 1);
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
}

// The board opens the registers' forms: an operator who holds the board
// alone reads the refused window by its title, never by its class.
using RefusalNamesTheWindow = RepairBoardTest;

TEST_F(RefusalNamesTheWindow, TheBoardsRefusalReadsTheWindowsTitle)
{
    exec(QStringLiteral("DELETE FROM sys_t_oper_grant"));
    exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:o, 'w_sheet_pelk', '1')"),
         {gs_operid});
    const QString plate = QStringLiteral("鄂A10001");
    const struct {
        const char* item;
        const char* said;
    } cases[] = {
        {"m_维修登记", "您没有“车辆维修登记”的权限，不能打开!"},
        {"m_加油登记", "您没有“加油登记”的权限，不能打开!"},
    };
    for (const auto& c : cases) {
        board->wf_read(QStringLiteral("%"));
        rt::testing::clearMessages();
        rightClick(plate, QString::fromUtf8(c.item));
        const QStringList said = shownTexts();
        EXPECT_EQ(said, QStringList{QString::fromUtf8(c.said)}) << c.item;
        EXPECT_FALSE(said.join(QString()).contains(QStringLiteral("w_"))) << c.item;
        EXPECT_EQ(rt::WindowRegistry::openWindows().size(), 1) << c.item;   // the board alone
    }
}

// The board's server goes away: a form the board opens is not opened, and
// the clerk reads that the rights could not be read and to open it again
// when the server answers, never the failed save's words nor a missing
// right. Back, the same item opens the form.
using BoardServerAway = OnOwnServer<RepairBoardTest>;

TEST_F(BoardServerAway, AFormTheBoardOpensSaysItCouldNotOpenUntilTheServerAnswers)
{
    const QString plate = QStringLiteral("鄂A10001");
    const struct {
        const char* item;
        const char* form;
        const char* said;
    } cases[] = {
        {"m_维修登记", "w_car_repair_register_add",
         "无法连接数据库服务器，读不到操作权限，不能打开“车辆维修登记”。请检查网络，待服务器恢复后再打开。"},
        {"m_加油登记", "w_car_gas_register_add",
         "无法连接数据库服务器，读不到操作权限，不能打开“加油登记”。请检查网络，待服务器恢复后再打开。"},
    };
    for (const auto& c : cases) {
        board->wf_read(QStringLiteral("%"));
        ASSERT_TRUE(server.stop());
        rt::testing::clearMessages();
        rightClick(plate, QString::fromUtf8(c.item));
        const QStringList said = shownTexts();
        EXPECT_EQ(said, QStringList{QString::fromUtf8(c.said)}) << c.item;
        EXPECT_FALSE(said.join(QString()).contains(QStringLiteral("保存"))) << c.item;
        EXPECT_EQ(rt::WindowRegistry::openWindows().size(), 1) << c.item;   // the board alone

        ASSERT_TRUE(server.resume());
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            opened = w.className() == QLatin1String(c.form);
            EXPECT_EQ(rt::message().StringParm, plate);
        });
        rt::testing::clearMessages();
        rightClick(plate, QString::fromUtf8(c.item));
        EXPECT_TRUE(opened) << c.item;
        EXPECT_EQ(shownTexts(), QStringList()) << c.item;
    }
}

// A list's server goes away: 删除 by a logged-in operator deletes nothing
// and says that the rights could not be read, to delete again when the
// server answers; back, the same 删除 asks and deletes.
class ListServerAway : public OnOwnServer<UpkeepTest> {
protected:
    void SetUp() override
    {
        OnOwnServer<UpkeepTest>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gs_operid = QStringLiteral("0001");
        exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:o, '*', '1')"), {gs_operid});
    }
    void TearDown() override
    {
        gs_operid = savedOperator;
        OnOwnServer<UpkeepTest>::TearDown();
    }
    QString savedOperator = gs_operid;
};

TEST_F(ListServerAway, ADeleteSaysItWasNotDoneUntilTheServerAnswers)
{
    exec(QStringLiteral("INSERT INTO kivu_car_cost_register (yw_code, yw_date, cp, price_xm, pay_price) VALUES "
                        "('JY1', '2024-03-01 08:00:00', '鄂A10001', '行驶证年审', 300)"));
    auto* list = openList<vehicles::w_car_record_list>(QStringLiteral("w_car_cost_register_list"), QDate(2024, 3, 1),
                                                       QDate(2024, 3, 1));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->dw_report->RowCount(), 1);
    list->dw_report->SetRow(1);

    ASSERT_TRUE(server.stop());
    rt::testing::clearMessages();
    base::testing::clickTool(*list->dw_toolbar, QStringLiteral("删除"));
    EXPECT_EQ(shownTexts(),
              QStringList{QStringLiteral("无法连接数据库服务器，读不到操作权限，不能删除。请检查网络，待服务器恢复后再删除。")});
    EXPECT_EQ(list->dw_report->RowCount(), 1);

    ASSERT_TRUE(server.resume());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_cost_register WHERE yw_code = 'JY1'")), 1);
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(1);
    base::testing::clickTool(*list->dw_toolbar, QStringLiteral("删除"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("是否确定删除指定记录?")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_cost_register WHERE yw_code = 'JY1'")), 0);
}

// 加油登记 over a server stopped and started again and again: a 保存 while
// it is away fails, saying so, and the first 保存 once it is back stores
// the slip, restart after restart, whether the clerk waited or not.
class FuelServerAway : public OnOwnServer<FuelTest> {};

TEST_F(FuelServerAway, TheFirstSaveAfterEachRestartStoresTheSlip)
{
    ConnectionClock clock;
    fuelUp(QStringLiteral("鄂A10001"), [&](vehicles::w_car_gas_register_add& f) {
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(round);
            // Typed before the server goes, or while it is away.
            const bool typedAway = round % 4 >= 2;
            if (!typedAway)
                fill(*f.dw_master, QStringLiteral("现金加油"), QStringLiteral("%1").arg(50 + round));
            ASSERT_TRUE(server.stop());
            if (round % 2 == 0)
                clock.idle();
            if (typedAway)
                fill(*f.dw_master, QStringLiteral("现金加油"), QStringLiteral("%1").arg(50 + round));
            rt::testing::clearMessages();
            realinput::click(f.cb_update->widget());
            realinput::settle();
            EXPECT_EQ(shownTexts(), QStringList{rt::sql::failureText(rt::sql::Failure::Unreachable)});
            ASSERT_TRUE(server.resume());
            if (round % 3 == 0)
                clock.idle();
            rt::testing::clearMessages();
            realinput::click(f.cb_update->widget());
            realinput::settle();
            EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("存盘成功!")});
            const QString code = item(*f.dw_master, QStringLiteral("yw_code"));
            EXPECT_EQ(slips(code), 1) << code.toStdString();
            rt::testing::clearMessages();
            realinput::click(f.cb_new->widget());
            realinput::settle();
        }
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_gas_register")), 8);
}

} // namespace
