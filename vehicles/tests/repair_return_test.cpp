// The repair pick-up: the open slip of the vehicle, the vehicle back to
// 可用 and the slip's one payable, all in one unit of work.
#include "repair_fixture.h"
#include "runtime/sql/testdb.h"

using vehicles::w_car_repair_list_return;
using vehicles::w_car_repair_return;

namespace {

class RepairReturnTest : public RepairTest {
protected:
    void SetUp() override
    {
        RepairTest::SetUp();
        // 鄂F20003 is in the shop: an older slip picked up long ago, and the
        // open one.
        storeSlip(QStringLiteral("WX2401050800001"), QStringLiteral("鄂F20003"), QStringLiteral("2024-01-05 08:00:00"),
                  QStringLiteral("光谷汽修厂"), QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("300.00"));
        exec(QStringLiteral("UPDATE kivu_car_repair_main SET qc_date = '2024-01-09 10:00:00' WHERE yw_code = 'WX2401050800001'"));
        storeSlip(kOpen, QStringLiteral("鄂F20003"), QStringLiteral("2024-03-02 09:00:00"), QStringLiteral("东风特约维修站"),
                  QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("260.00"));
    }
    static QString payable(const QString& column)
    {
        return text(QStringLiteral("SELECT COALESCE(CAST(%1 AS TEXT), '<null>') FROM kivu_ysgl_payable_main WHERE yw_code = :c")
                        .arg(column),
                    {kOpen});
    }
    static inline const QString kOpen = QStringLiteral("WX2403020900002");
};

TEST_F(RepairReturnTest, ThePickUpMarksTheOpenSlipAndBooksOnePayable)
{
    const auto answer = pickUp(QStringLiteral("鄂F20003"), [&](w_car_repair_return& f) {
        auto& dw = *f.dw_master;
        EXPECT_EQ(f.title(), QStringLiteral("维修取车"));
        ASSERT_EQ(dw.RowCount(), 1);
        EXPECT_EQ(item(dw, QStringLiteral("yw_code")), kOpen);
        EXPECT_EQ(item(dw, QStringLiteral("take")), QStringLiteral("Y"));
        // 取车日期 shows a day: today's, without a time of day.
        const QDateTime qc = dw.GetItemDateTime(1, QStringLiteral("qc_date"));
        EXPECT_EQ(qc.time(), QTime(0, 0));
        EXPECT_LE(std::abs(qc.date().daysTo(QDate::currentDate())), 1);
        EXPECT_FALSE(f.cb_new->visible());

        enter(dw, QStringLiteral("qcmemo"), QStringLiteral("已试车"));
        click(f.cb_update);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(slipText(kOpen, QStringLiteral("take")), QStringLiteral("Y"));
        EXPECT_EQ(slipText(kOpen, QStringLiteral("qcmemo")), QStringLiteral("已试车"));
        EXPECT_EQ(state(QStringLiteral("鄂F20003")), QStringLiteral("可用"));
        EXPECT_EQ(repairPayables(kOpen), 1);
        EXPECT_EQ(payable(QStringLiteral("company")), QStringLiteral("东风特约维修站"));
        EXPECT_EQ(payable(QStringLiteral("cp")), QStringLiteral("鄂F20003"));
        EXPECT_EQ(payable(QStringLiteral("printf('%.2f', 应付金额)")), QStringLiteral("260.00"));
        EXPECT_EQ(payable(QStringLiteral("printf('%.2f', 未付金额)")), QStringLiteral("260.00"));
        EXPECT_EQ(payable(QStringLiteral("printf('%.2f', 已付金额)")), QStringLiteral("0.00"));
        EXPECT_EQ(payable(QStringLiteral("settlementtype")), QStringLiteral("挂账"));
        EXPECT_EQ(payable(QStringLiteral("salesman")), QStringLiteral("op01"));
        EXPECT_EQ(payable(QStringLiteral("yw_date")), QStringLiteral("2024-03-02 09:00:00"));

        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据没有修改，无法保存"));
        EXPECT_EQ(repairPayables(kOpen), 1);

        // A corrected cost replaces the payable; it is never booked twice.
        enter(dw, QStringLiteral("totalmoney"), QStringLiteral("280"));
        click(f.cb_update);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(repairPayables(kOpen), 1);
        EXPECT_EQ(payable(QStringLiteral("printf('%.2f', 应付金额)")), QStringLiteral("280.00"));
        rt::testing::clearMessages();
        click(f.cb_close);
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("鄂F20003"));
    // The older slip is as it was.
    EXPECT_EQ(slipText(QStringLiteral("WX2401050800001"), QStringLiteral("qc_date")), QStringLiteral("2024-01-09 10:00:00"));
    EXPECT_EQ(repairPayables(QStringLiteral("WX2401050800001")), 0);
}

// A vehicle without a repair slip, or whose slip was picked up already:
// the clerk is told why, and no empty pick-up window is left on the
// screen; nothing is written.
TEST_F(RepairReturnTest, APickUpWithoutASlipToPickUpIsSaidAndLeavesNoWindow)
{
    const struct {
        const char* window;
        const char* key;
        const char* said;
    } cases[] = {
        {"w_car_repair_return", "鄂A10001", "没有找到“鄂A10001”的维修单，不能维修取车!"},
        {"w_car_repair_list_return", "WX2401050800001", "该车已回车不允许反复操作！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        rt::testing::clearMessages();
        const std::size_t before = rt::testing::shownResponseWindows().size();
        rt::OpenWithParm(QString::fromUtf8(c.window), rt::Parm(QString::fromUtf8(c.key)));
        flush();
        EXPECT_EQ(messageTexts(), QStringList({QString::fromUtf8(c.said)}));
        // The window closed itself: nothing was left for the clerk to close.
        const auto& shown = rt::testing::shownResponseWindows();
        for (std::size_t i = before; i < shown.size(); ++i)
            EXPECT_FALSE(shown[i].cancelled) << "an empty pick-up was left open: " << shown[i].className.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_ysgl_payable_main")), 0);
}

// The payable cannot be written: slip, state and payables stay as they
// were, the clerk reads why, and nothing claims success.
TEST_F(RepairReturnTest, AFailedPayableUndoesThePickUp)
{
    exec(QStringLiteral("CREATE TRIGGER no_payable BEFORE INSERT ON kivu_ysgl_payable_main "
                        "BEGIN SELECT RAISE(ABORT, '应付账款已封账'); END"));
    pickUp(QStringLiteral("鄂F20003"), [&](w_car_repair_return& f) {
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_TRUE(rt::testing::lastMessage().text.contains(QStringLiteral("请检查输入是否正确!")));
        for (const QString& t : messageTexts())
            EXPECT_NE(t, QStringLiteral("存盘成功!"));
        EXPECT_EQ(slipText(kOpen, QStringLiteral("take")), QStringLiteral("N"));
        EXPECT_EQ(slipText(kOpen, QStringLiteral("qc_date")), QStringLiteral("<null>"));
        EXPECT_EQ(state(QStringLiteral("鄂F20003")), QStringLiteral("维修"));
        EXPECT_EQ(repairPayables(kOpen), 0);
        // Put right, the same window books it.
        exec(QStringLiteral("DROP TRIGGER no_payable"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(repairPayables(kOpen), 1);
        click(f.cb_close);
    });
}

// Two workstations pick up the same slip: the second is refused and one
// payable is booked.
TEST_F(RepairReturnTest, ASlipIsPickedUpOnce)
{
    pickUpFromList(kOpen, [&](w_car_repair_list_return& first) {
        pickUpFromList(kOpen, [&](w_car_repair_list_return& second) {
            click(second.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            click(second.cb_close);
        });
        click(first.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("该车已回车不允许反复操作！"));
        EXPECT_EQ(repairPayables(kOpen), 1);
        rt::Close(&first);
    });
    EXPECT_EQ(repairPayables(kOpen), 1);
    EXPECT_EQ(state(QStringLiteral("鄂F20003")), QStringLiteral("可用"));
}

// A payable the accounts have settled is not replaced.
TEST_F(RepairReturnTest, ASettledPayableIsNotChanged)
{
    pickUpFromList(kOpen, [&](w_car_repair_list_return& f) {
        click(f.cb_update);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        exec(QStringLiteral("UPDATE kivu_ysgl_payable_main SET settlementtype = '已结' WHERE yw_code = :c"), {kOpen});
        enter(*f.dw_master, QStringLiteral("totalmoney"), QStringLiteral("999"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("已结账不允许修改,如须修改，请先更改账务信息！"));
        EXPECT_EQ(slipText(kOpen, QStringLiteral("printf('%.2f', totalmoney)")), QStringLiteral("260.00"));
        EXPECT_EQ(repairPayables(kOpen), 1);
        rt::Close(&f);
    });
}

// 打印 shows the stored slip, one row per line.
TEST_F(RepairReturnTest, PrintShowsTheStoredSlip)
{
    for (const char* item : {"维修", "维修", "保养"})
        exec(QStringLiteral("INSERT INTO kivu_car_repair_detail (yw_code, wxxm, wx_price) VALUES (:c, :i, 10)"),
             {kOpen, QString::fromUtf8(item)});
    pickUpFromList(kOpen, [&](w_car_repair_list_return& f) {
        click(f.cb_2);
        EXPECT_TRUE(w_printview_probe::opened);
        EXPECT_EQ(w_printview_probe::dataObject, QStringLiteral("dw_car_repair_print"));
        EXPECT_EQ(f.dw_print->RowCount(), 3);
        EXPECT_EQ(item(*f.dw_print, QStringLiteral("kivu_car_repair_main_repair_name"), 2), QStringLiteral("东风特约维修站"));
        rt::Close(&f);
    });
}

// Another workstation (a second connection to the same database) picks the
// slip up while this window shows it: this save is refused, one payable.
TEST_F(RepairReturnTest, APickUpAtAnotherWorkstationIsSeen)
{
    pickUp(QStringLiteral("鄂F20003"), [&](w_car_repair_return& f) {
        rt::Transaction other;
        rt::sql::testing::sameDatabase(other, rt::sqlca);
        ASSERT_EQ(other.Connect(), 0) << other.SQLErrText.toStdString();
        ASSERT_EQ(other.Execute(QStringLiteral("UPDATE kivu_car_repair_main SET take = 'Y' WHERE yw_code = :c"), {kOpen}), 0);
        ASSERT_EQ(other.Execute(QStringLiteral("INSERT INTO kivu_ysgl_payable_main (yw_code, billtype, settlementtype, 应付金额) "
                                               "VALUES (:c, '应付维修', '挂账', 260)"),
                                {kOpen}),
                  0);
        ASSERT_EQ(other.Commit(), 0);
        other.Disconnect();
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("该车已回车不允许反复操作！"));
        EXPECT_EQ(repairPayables(kOpen), 1);
        EXPECT_EQ(state(QStringLiteral("鄂F20003")), QStringLiteral("维修"));
        click(f.cb_close);
    });
}

// While another workstation holds the database's write lock the save
// cannot start: it says so, writes nothing and keeps the clerk's entries;
// once the lock is gone the same save goes through.
TEST_F(RepairReturnTest, ASaveWaitsForAnotherWorkstationsLock)
{
    rt::sqlca.Disconnect();
    rt::sqlca.DBParm += QStringLiteral(",BusyTimeout=200");
    ASSERT_EQ(rt::sqlca.Connect(), 0);
    rt::Transaction other;
    rt::sql::testing::sameDatabase(other, rt::sqlca);
    ASSERT_EQ(other.Connect(), 0);
    pickUp(QStringLiteral("鄂F20003"), [&](w_car_repair_return& f) {
        ASSERT_EQ(other.Execute(QStringLiteral("UPDATE ba_car_partinfo_list SET 备注 = '盘点中'")), 0);
        enter(*f.dw_master, QStringLiteral("qcmemo"), QStringLiteral("已试车"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        other.Rollback();
        EXPECT_EQ(slipText(kOpen, QStringLiteral("take")), QStringLiteral("N"));
        EXPECT_EQ(repairPayables(kOpen), 0);
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("qcmemo")), QStringLiteral("已试车"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(repairPayables(kOpen), 1);
        click(f.cb_close);
    });
    other.Disconnect();
    rt::sqlca.DBParm.clear();
}

} // namespace
