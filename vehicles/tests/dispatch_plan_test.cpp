// The dispatch-from-plan form: a slip filled from a dispatch plan, its save
// that takes vehicle and plan, the modes of the request, the close question
// and the consignee notice.
#include "dispatch_fixture.h"

#include "vehicles/basedata/basedata.h"
#include "vehicles/dispatch/w_car_vehicle_add_update.h"
#include "vehicles/dispatch/w_sms_main_shf.h"

#include <QRegularExpression>
#include <QTest>

using vehicles::w_car_vehicle_add_update;

namespace {

const QString kForm = QStringLiteral("w_car_vehicle_add_update");

// Stands in for the plan look-up: answers the plan number a test chose.
class w_car_plan_find_probe : public rt::Window {
public:
    w_car_plan_find_probe() : rt::Window(QStringLiteral("w_car_plan_find"))
    {
        setWindowType(rt::WindowType::Response);
        // Notes the parameter it was opened with and answers at once with the chosen plan, so the
        // click on cb_1 returns with the slip already filled.
        on(QStringLiteral("open"), [this] {
            parm = rt::message().StringParm;
            rt::CloseWithReturn(this, rt::Parm(plan));
        });
    }
    // Static, because the runtime creates the window by name; a test sets the plan before there is
    // any instance.
    static inline QString plan;
    static inline QString parm;
};

// Stands in for the text-message window. The phone comes as the opening parameter, but the text
// comes through the shared variable is_调度短信内容, so the form has to fill that variable before it
// opens the window.
class w_sms_probe : public rt::Window {
public:
    w_sms_probe() : rt::Window(QStringLiteral("w_sms_main_shf"))
    {
        setWindowType(rt::WindowType::Response);
        on(QStringLiteral("open"), [this] {
            phone = rt::message().StringParm;
            // Copied at opening, so the test sees the text as it stood at that moment, whatever is
            // put into the shared variable later.
            text = vehicles::is_调度短信内容;
            rt::Close(this);
        });
    }
    static inline QString phone;
    static inline QString text;
};

class DispatchPlanTest : public DispatchTest {
protected:
    void SetUp() override
    {
        DispatchTest::SetUp();
        rt::WindowRegistry::registerClass<w_car_plan_find_probe>(QStringLiteral("w_car_plan_find"));
        rt::WindowRegistry::registerClass<w_sms_probe>(QStringLiteral("w_sms_main_shf"));
        // Set again for each test, since the static would keep a value that an earlier test put
        // there.
        w_car_plan_find_probe::plan = QStringLiteral("DD240305001");
        // The plan's two dates become the slip's cc_date and yj_date when it is saved. They carry
        // odd times of day so that a lost time would show.
        exec(QStringLiteral("INSERT INTO kivu_car_dispatch_main (yw_code, plan_ccdate, plan_hcdate, unit, cp, driver) VALUES "
                            "('DD240305001', '2024-03-06 07:30:00', '2024-03-08 18:00:00', '武汉运输公司', '鄂A10001', '李师傅')"));
        // L1 has 10 in advancenum but 9.5 in dispatchnum, so a test can tell which of the two the
        // form takes over. The freight amounts 100.5 and 200.25 add up to 300.75.
        exec(QStringLiteral("INSERT INTO kivu_car_dispatch_detail (yw_code, receipt_company, goodsname, advancenum, dispatchnum, "
                            "totalmemoy, emptymiles, loadmiles, Receipt_contacts, Receipt_phone) VALUES "
                            "('DD240305001', '孝感建材', 'L1', 10, 9.5, 100.5, 12.5, 80, '刘经理', '13900000001'), "
                            "('DD240305001', '孝感建材', 'L2', 5, 5, 200.25, 0, 0, '刘经理', '13900000001')"));
        // The plan holds no commission. The form finds this 150 through the driver's name and puts
        // it into drivercommission.
        exec(QStringLiteral("INSERT INTO table_工资项目设置表 (driver, 提成) VALUES ('李师傅', 150)"));
    }

    // Builds the opening request. ADD goes without a slip number, because the form draws its own;
    // MOD and SHOW name the slip to read.
    static base::s_open request(const QString& event, const QString& code = {})
    {
        base::s_open r;
        r.s_event = event;
        r.ywcode = code;
        return r;
    }

    // Opens the form with the request and lets clerk work on it in place of a user. When clerk
    // returns with the form still open, the form is closed from outside, so a test that leaves
    // unsaved changes queues an answer to the close question first. The result is what the form
    // answered, if it answered.
    template <class F> std::optional<base::s_open> runPlan(const base::s_open& req, F&& clerk)
    {
        return runForm<w_car_vehicle_add_update>(kForm, req, clerk);
    }
};

TEST_F(DispatchPlanTest, PlanFillsTheSlipAndTheSaveTakesVehicleAndPlan)
{
    // Kept outside the lambda because the form is gone when runPlan returns, while the database
    // checks still need the number.
    QString code;
    const auto answer = runPlan(request(QStringLiteral("ADD")), [&](w_car_vehicle_add_update& f) {
        code = item(*f.dw_master, QStringLiteral("yw_code"));
        // The slip number is there as soon as the form opens, before a plan or a save: CC followed
        // by 14 to 16 digits.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^CC\\d{14,16}$")).match(code).hasMatch()) << code.toStdString();
        EXPECT_EQ(f.dw_1->RowCount(), 0);

        f.cb_1->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(w_car_plan_find_probe::parm, QStringLiteral("S"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("plan_code")), QStringLiteral("DD240305001"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("cp")), QStringLiteral("鄂A10001"));
        // The state is set when the plan is taken over, so it shows before the save; the stored
        // vehicle changes with the save.
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("cc_state")), QStringLiteral("已出车"));
        EXPECT_EQ(f.dw_master->GetItemNumber(1, QStringLiteral("drivercommission")), 150);
        // The plan's driver shows through the drivers' drop-down, which the
        // shown-only field does not open.
        EXPECT_EQ(f.dw_master->Describe(QStringLiteral("driver.dddw.name")), QStringLiteral("ddw_car_driver"));
        EXPECT_EQ(f.dw_master->Describe(QStringLiteral("driver.tabsequence")), QStringLiteral("0"));
        // The checks below read what is drawn and not what the buffer holds, so pending work has
        // to be done first.
        flush();
        // Collects every text drawn for the driver in row 1. Comparing with a list of one entry
        // also fails if the name is drawn twice or not at all.
        QStringList drawn;
        for (const auto& it : f.dw_master->view().items())
            if (it.object == QLatin1String("driver") && it.row == 1)
                drawn << it.text;
        EXPECT_EQ(drawn, QStringList{item(*f.dw_master, QStringLiteral("driver"))});
        // Without this an empty driver would pass the check above, since one empty text equals
        // another.
        EXPECT_FALSE(item(*f.dw_master, QStringLiteral("driver")).isEmpty());
        // The line read last comes first.
        ASSERT_EQ(f.dw_1->RowCount(), 2);
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("goodsname"), 1), QStringLiteral("L2"));
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("goodsname"), 2), QStringLiteral("L1"));
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("comego"), 2), QStringLiteral("往"));
        // 9.5 is L1's dispatchnum, so the dispatched quantity is taken and not the 10 of
        // advancenum. Both 9.5 and 12.5 are exact in binary, which is why they can be compared for
        // equality.
        EXPECT_EQ(f.dw_1->GetItemNumber(2, QStringLiteral("receivedtonnum")), 9.5);
        EXPECT_EQ(f.dw_1->GetItemNumber(2, QStringLiteral("emptymiles")), 12.5);
        // The goods lines get the slip's number already here; the save needs it to tie them to the
        // slip.
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("yw_code"), 1), code);

        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    ASSERT_TRUE(answer.has_value());
    // The answer's unit field carries the plate and not the 武汉运输公司 of the plan.
    EXPECT_EQ(answer->unit, QStringLiteral("鄂A10001"));
    EXPECT_EQ(slips(code), 1);
    EXPECT_EQ(lines(code), 2);
    // The plan's dates survive the save; the freight total is summed.
    EXPECT_EQ(text(QStringLiteral("SELECT cc_date || '/' || yj_date || '/' || totalmoney FROM kivu_car_Vehicle_management "
                                  "WHERE yw_code = :c"),
                   {code}),
              QStringLiteral("2024-03-06 07:30:00/2024-03-08 18:00:00/300.75"));
    EXPECT_EQ(vehicleState(QStringLiteral("鄂A10001")), QStringLiteral("出车"));
    // Both lines of the plan are marked as taken, not just the first or the current one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_dispatch_detail WHERE outstate = 'Y'")), 2);
}

// 新增 on the plan's goods lines appends an empty line with the slip's
// number after the last, which becomes the current line.
TEST_F(DispatchPlanTest, TheLinesMenuAppendsALineThatBecomesCurrent)
{
    runPlan(request(QStringLiteral("ADD")), [&](w_car_vehicle_add_update& f) {
        const QString code = item(*f.dw_master, QStringLiteral("yw_code"));
        f.cb_1->TriggerEvent(QStringLiteral("clicked"));
        // Inside the lambda a failed ASSERT leaves the lambda and not the test; the code after
        // runPlan would still run.
        ASSERT_EQ(f.dw_1->RowCount(), 2);
        // The first row is made current on purpose. A line inserted at the current row would
        // become row 1 or 2, while an appended one becomes row 3.
        ASSERT_EQ(f.dw_1->SetRow(1), 1);
        // Queued ahead of the event, because the menu opens and is answered while rbuttondown
        // runs.
        rt::testing::pickNextPopupItem(QStringLiteral("m_新增"));
        f.dw_1->TriggerEvent(QStringLiteral("rbuttondown"));
        ASSERT_EQ(f.dw_1->RowCount(), 3);
        EXPECT_EQ(f.dw_1->GetRow(), 3);
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("goodsname"), 1), QStringLiteral("L2"));
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("yw_code"), 3), code);
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("goodsname"), 3), QString());
        rt::testing::answerNextMessageBox(2);   // closed without saving
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
}

TEST_F(DispatchPlanTest, PlanOfAVehicleNotAvailableIsRefused)
{
    // Moves the plan to 鄂F20003, which is in the workshop. The form still takes the plan over; the
    // vehicle's state is checked at the save.
    exec(QStringLiteral("UPDATE kivu_car_dispatch_main SET cp = '鄂F20003'"));   // 维修
    runPlan(request(QStringLiteral("ADD")), [&](w_car_vehicle_add_update& f) {
        const QString code = item(*f.dw_master, QStringLiteral("yw_code"));
        f.cb_1->TriggerEvent(QStringLiteral("clicked"));
        // Cleared after the plan is chosen, so the list compared below holds just what the save
        // said.
        rt::testing::clearMessages();
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("车辆鄂F20003当前状态为“维修”，只有“可用”的车辆才能出车!")});
        EXPECT_EQ(slips(code), 0);
        // The plan stays free: a refused save neither stores the slip nor marks the plan's lines.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_dispatch_detail WHERE outstate = 'Y'")), 0);
        // Closing asks; Cancel keeps the form, No lets it go.
        rt::testing::answerNextMessageBox(3);
        // Close gives 1 when the window has closed. Cancel, button 3, stops it, so the result must
        // differ from 1 and the form must still be open.
        EXPECT_NE(rt::Close(&f), 1);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("保存所做的改变吗?"));
        EXPECT_TRUE(f.isOpen());
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
    EXPECT_EQ(vehicleState(QStringLiteral("鄂F20003")), QStringLiteral("维修"));
}

TEST_F(DispatchPlanTest, ModifyAndShowModes)
{
    // Both modes open the same slip, MOD first. SHOW therefore reads it after the change has been
    // stored, and the check after the loop also covers that showing alters nothing.
    const struct {
        QString event;
        bool canSave;
    } cases[] = {{QStringLiteral("MOD"), true}, {QStringLiteral("SHOW"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event.toStdString());
        runPlan(request(c.event, QStringLiteral("CC2403010003")), [&](w_car_vehicle_add_update& f) {
            ASSERT_EQ(f.dw_master->RowCount(), 1);
            EXPECT_EQ(item(*f.dw_master, QStringLiteral("cp")), QStringLiteral("鄂A10001"));
            // A stored slip already has its dates, so the date fields are hidden in both modes.
            EXPECT_FALSE(f.uo_dates->visible());
            EXPECT_EQ(f.cb_update->enabled(), c.canSave);
            EXPECT_FALSE(f.cb_delete->enabled());
            // One comparison serves both modes: the sheet is read-only exactly when the slip
            // cannot be saved. The property is lowered first because its spelling may be yes or
            // Yes.
            EXPECT_EQ(f.dw_master->Describe(QStringLiteral("datawindow.readonly")).toLower() == QLatin1String("yes"),
                      !c.canSave);
            if (c.canSave) {
                enter(*f.dw_master, QStringLiteral("cc_memo"), QStringLiteral("改"));
                f.cb_update->TriggerEvent(QStringLiteral("clicked"));
                EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            }
            f.cb_close->TriggerEvent(QStringLiteral("clicked"));
        });
    }
    // A change keeps the slip's dispatch date.
    EXPECT_EQ(text(QStringLiteral("SELECT cc_date || '/' || cc_memo FROM kivu_car_Vehicle_management WHERE yw_code = 'CC2403010003'")),
              QStringLiteral("2024-03-01 09:00:00/改"));
}

TEST_F(DispatchPlanTest, NoticeNamesTheCurrentLine)
{
    runPlan(request(QStringLiteral("ADD")), [&](w_car_vehicle_add_update& f) {
        rt::testing::clearMessages();
        f.cb_3->TriggerEvent(QStringLiteral("clicked"));
        // Before a plan is chosen there are no goods lines, so there is no consignee to write to
        // and the click ends with this message.
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("无数据,不能发短信")});
        f.cb_1->TriggerEvent(QStringLiteral("clicked"));
        // Row 2 is L1, as the plan's lines arrive in reverse order. Row 1 would give L2 and the
        // quantity 5.
        f.dw_1->SetRow(2);
        f.cb_3->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(w_sms_probe::phone, QStringLiteral("13900000001"));
        // The notice is checked in two pieces, leaving out the departure time that stands between
        // them.
        EXPECT_TRUE(w_sms_probe::text.startsWith(QStringLiteral("孝感建材刘经理您好，您的货物已发车，发车时间:")))
            << w_sms_probe::text.toStdString();
        EXPECT_TRUE(w_sms_probe::text.contains(QStringLiteral(" 车牌号:鄂A10001 货名:L1 数量:9.5请注意收货")))
            << w_sms_probe::text.toStdString();
        // Answers the question that comes when the form is closed after the lambda with an unsaved
        // slip.
        rt::testing::answerNextMessageBox(2);
    });
}

// 短信通知收货方 opens the text-message window with the current line's
// consignee and notice; 发送 there queues the message.
TEST_F(DispatchPlanTest, NoticeGoesThroughTheTextMessageWindowIntoTheQueue)
{
    rt::sql::SchemaRegistry schema;
    ASSERT_TRUE(schema.add(QStringLiteral("dispatch"), 2, QStringLiteral(":/vehicles/schema/dispatch_002_sms.sql")));
    const auto applied = schema.apply(rt::sqlca);
    ASSERT_TRUE(applied.ok) << applied.message().toStdString();
    // Takes the place of w_sms_probe, which SetUp registered under this name, so this test runs
    // the real window.
    rt::WindowRegistry::registerClass<vehicles::w_sms_main_shf>(QStringLiteral("w_sms_main_shf"));
    QString phone, text;
    runPlan(request(QStringLiteral("ADD")), [&](w_car_vehicle_add_update& f) {
        f.cb_1->TriggerEvent(QStringLiteral("clicked"));
        // The line is chosen by a real click instead of SetRow. The rectangle must be valid, or
        // its centre would point at no cell.
        const QRect line = f.dw_1->itemRect(2, QStringLiteral("goodsname"));
        ASSERT_TRUE(line.isValid());
        QTest::mouseClick(f.dw_1->viewport(), Qt::LeftButton, {}, line.center());
        flush();
        ASSERT_EQ(f.dw_1->GetRow(), 2);
        // Has to be set up before the click on cb_3, as that click does not return until the
        // response window has closed.
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* sms = qobject_cast<vehicles::w_sms_main_shf*>(&w);
            ASSERT_NE(sms, nullptr);
            // Read before sending, because sending may close the window and its fields with it.
            phone = sms->sle_phone->text();
            text = sms->mle_text->text();
            QTest::mouseClick(sms->cb_send->widget(), Qt::LeftButton);
            flush();
        });
        QTest::mouseClick(f.cb_3->widget(), Qt::LeftButton);
        flush();
        rt::testing::answerNextMessageBox(2);
    });
    EXPECT_EQ(phone, QStringLiteral("13900000001"));
    EXPECT_TRUE(text.contains(QStringLiteral("货名:L1"))) << text.toStdString();
    // The text seen in the window is bound as a parameter, so the queued message must match it
    // exactly. The count of 1 also rules out a message queued twice.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_sms_outbox WHERE phone = '13900000001' AND state = '待发送' "
                                   "AND content = :t"),
                    {text}),
              1);
}

// The goods lines show their transport route through the route list; a
// route no longer in the code table still shows, and the shown-only column
// opens no list and takes no keys.
TEST_F(DispatchPlanTest, GoodsLinesShowTheirRoute)
{
    rt::sql::SchemaRegistry schema;
    ASSERT_TRUE(schema.add(QString::fromLatin1(vehicles::basedata::kModule), 1,
                           QStringLiteral(":/vehicles/schema/basedata_001.sql")));
    const auto applied = schema.apply(rt::sqlca);
    ASSERT_TRUE(applied.ok) << applied.message().toStdString();
    exec(QStringLiteral("INSERT INTO ba_car_transportline_info (driverline) VALUES ('武汉-孝感'), ('武汉-荆州')"));
    // L1 gets a route that is in the code table and L2 one that is not, so the two lines cover
    // both ways a route can be shown.
    exec(QStringLiteral("UPDATE kivu_car_dispatch_detail SET driver_line = CASE goodsname WHEN 'L1' THEN '武汉-孝感' "
                        "ELSE '旧线路' END"));
    runPlan(request(QStringLiteral("ADD")), [&](w_car_vehicle_add_update& f) {
        f.cb_1->TriggerEvent(QStringLiteral("clicked"));
        ASSERT_EQ(f.dw_1->RowCount(), 2);
        EXPECT_EQ(f.dw_1->Describe(QStringLiteral("transportline.dddw.name")), QStringLiteral("ddw_car_transportline"));
        // Gives the text drawn for the route in one row. The marker tells a cell that was not
        // drawn from one drawn empty.
        auto shown = [&](long row) {
            for (const auto& it : f.dw_1->view().items())
                if (it.object == QLatin1String("transportline") && it.row == row)
                    return it.text;
            return QStringLiteral("(not drawn)");
        };
        EXPECT_EQ(shown(1), QStringLiteral("旧线路"));      // L2, read last, comes first
        EXPECT_EQ(shown(2), QStringLiteral("武汉-孝感"));

        // The click and the keys try to do what a user would do to pick another route. If the
        // column did open its list, Down and Return could replace 武汉-孝感 by another entry.
        const QRect cell = f.dw_1->itemRect(2, QStringLiteral("transportline"));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(f.dw_1->viewport(), Qt::LeftButton, {}, cell.center());
        flush();
        // The column may have no editor at all, in which case there is nothing to send keys to;
        // the checks below hold either way.
        if (QWidget* e = f.dw_1->editor()) {
            QTest::keyClick(e, Qt::Key_F4);
            QTest::keyClick(e, Qt::Key_Down);
            QTest::keyClick(e, Qt::Key_Return);
            flush();
        }
        // The list would be a child widget with this name, so finding none shows that it did not
        // open.
        EXPECT_EQ(f.dw_1->widget()->findChild<QWidget*>(QStringLiteral("dw_dropdown")), nullptr);
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("transportline"), 2), QStringLiteral("武汉-孝感"));
        rt::testing::answerNextMessageBox(2);
    });
}

} // namespace
