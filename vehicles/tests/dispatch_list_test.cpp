// The dispatch register: the slips of a date range, the search, the request
// to the plan form, and the delete that removes a slip whole and gives its
// vehicle back.
#include "dispatch_fixture.h"
#include "list_fixture.h"

#include "vehicles/dispatch/w_car_vehicle_management_list.h"

using vehicles::w_car_vehicle_management_list;

#include <QTest>

namespace {

// Stands in for the dispatch-from-plan form: notes the request and answers
// when told to.
class w_car_vehicle_add_update_probe : public rt::Window {
public:
    // The type is Response because the opener waits for an answer; this window gives it from
    // inside its own open event, so no test has to close it.
    w_car_vehicle_add_update_probe() : rt::Window(QStringLiteral("w_car_vehicle_add_update"))
    {
        setWindowType(rt::WindowType::Response);
        on(QStringLiteral("open"), [this] {
            // The structure is copied before the window closes. If the message holds no s_open, an
            // empty request is noted, so the one from an earlier opening cannot pass for it.
            const auto* r = rt::message().structure<base::s_open>();
            request = r ? *r : base::s_open();
            ++opened;
            if (answer) {
                base::s_open str_close;
                str_close.unit = QStringLiteral("%");
                rt::CloseWithReturn(this, rt::Parm(str_close));
            } else {
                rt::Close(this);
            }
        });
    }
    // These are static because the runtime creates the window by its registered name and it is
    // closed again before the test can look. The notes have to outlive the instance.
    static inline base::s_open request;
    static inline int opened = 0;
    static inline bool answer = true;
};

class DispatchListTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("dispatch"), 1, QStringLiteral(":/vehicles/schema/dispatch_001.sql")));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // half-built database.
        ASSERT_TRUE(schema.apply(rt::sqlca).ok);
        vehicles::registerDispatch();
        // The probe goes in under the plan form's own name, after registerDispatch(), so the list
        // gets the probe when it opens that name.
        rt::WindowRegistry::registerClass<w_car_vehicle_add_update_probe>(QStringLiteral("w_car_vehicle_add_update"));
        // Statics carry over from test to test. Without the reset the count of openings would
        // depend on which tests ran before.
        w_car_vehicle_add_update_probe::opened = 0;
        w_car_vehicle_add_update_probe::answer = true;
        // Two goods lines for CC2403010001 and one for CC2403010003: deleting the first slip must
        // bring the total from 3 down to 1.
        exec(QStringLiteral("INSERT INTO kivu_car_Vehicle_management_detail (yw_code, goodsname) VALUES "
                            "('CC2403010001', '水泥'), ('CC2403010001', '钢材'), ('CC2403010003', '化肥')"));
        // CC2403010001 is given a unit here so that the search by unit can tell it from
        // CC2403010003.
        exec(QStringLiteral("UPDATE kivu_car_Vehicle_management SET unit = '武汉运输公司' WHERE yw_code = 'CC2403010001'"));
    }

    // Opens the list, sets both date fields and reads again, since the rows wanted are those of
    // the new range. Returns nullptr when the window does not open, so callers assert on the
    // result before using it.
    w_car_vehicle_management_list* openList(const QDate& from, const QDate& to)
    {
        auto* w = openWindow<w_car_vehicle_management_list>(QStringLiteral("w_car_vehicle_management_list"));
        if (!w)
            return nullptr;
        // Both ends are passed as midnight. Taking in the rest of the last day is the list's own
        // work, which the tests below check.
        w->uo_1->of_setdatetime(QDateTime(from, QTime(0, 0)));
        w->uo_2->of_setdatetime(QDateTime(to, QTime(0, 0)));
        // A negative result means the read failed. The database error is printed then, but the
        // window is still returned.
        EXPECT_GE(w->wf_reread(), 0) << w->dw_report->store().lastDbError().text.toStdString();
        return w;
    }

    // Asks for the stored state of the vehicle by its plate, so the tests judge a delete by its
    // effect outside the list.
    static QString vehicleState(const QString& plate) { return storedText(QStringLiteral("车辆状态"), plate); }
};

TEST_F(DispatchListTest, ListsTheRangeAndSearches)
{
    auto* w = openList(QDate(2024, 3, 1), QDate(2024, 3, 1));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("车辆出车管理"));
    // The whole end day is in; slips without a unit are listed too.
    EXPECT_EQ(column(*w->dw_report, "yw_code"), (QStringList{QStringLiteral("CC2403010001"), QStringLiteral("CC2403010003")}));

    // Empty fields do not narrow the list. The unit is matched in part and without its outer
    // blanks: " 武汉 " finds 武汉运输公司. The plate is matched in part too: A10001 finds 鄂A10001.
    const struct {
        QString unit, plate, driver;
        QStringList codes;
    } cases[] = {
        {{}, {}, {}, {QStringLiteral("CC2403010001"), QStringLiteral("CC2403010003")}},
        {QStringLiteral(" 武汉 "), {}, {}, {QStringLiteral("CC2403010001")}},
        {{}, QStringLiteral("A10001"), {}, {QStringLiteral("CC2403010003")}},
        {{}, {}, QStringLiteral("王"), {QStringLiteral("CC2403010001")}},
        {{}, QStringLiteral("鄂X"), {}, {}},
    };
    for (const auto& c : cases) {
        // All three fields are set in each round, empty ones included, so no criterion is left
        // over from the case before.
        w->sle_1->setText(c.unit);
        w->sle_2->setText(c.plate);
        w->sle_3->setText(c.driver);
        w->cb_1->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(column(*w->dw_report, "yw_code"), c.codes) << c.unit.toStdString() << c.plate.toStdString();
    }
    // A start after the end lists nothing.
    w->uo_1->of_setdatetime(QDateTime(QDate(2024, 3, 2), QTime(0, 0)));
    w->wf_reread();
    EXPECT_EQ(w->dw_report->RowCount(), 0);
}

// A slip dispatched at 00:00:00 of the day after the last day is listed;
// the state choice narrows the search.
TEST_F(DispatchListTest, TheMidnightAfterTheLastDayAndTheStateChoice)
{
    // The two slips lie one second apart around the upper bound. With 1 March as the last day the
    // bound is 2 March 00:00:00 and belongs to the range, so CC2403020001 is listed and
    // CC2403020002, at 00:00:01, is not.
    exec(QStringLiteral("INSERT INTO kivu_car_Vehicle_management (yw_code, cp, cc_date, cc_state) VALUES "
                        "('CC2403020001', '鄂F20003', '2024-03-02 00:00:00', '已出车'), "
                        "('CC2403020002', '鄂F20003', '2024-03-02 00:00:01', '已出车')"));
    // The range starts in February to bring in the returned slip CC2402200002, without which 已回车
    // would have nothing to find.
    auto* w = openList(QDate(2024, 2, 1), QDate(2024, 3, 1));
    ASSERT_NE(w, nullptr);
    const QString returned = QStringLiteral("CC2402200002"), out = QStringLiteral("CC2403010001"),
                  unmarked = QStringLiteral("CC2403010003"), midnight = QStringLiteral("CC2403020001");
    // QStringList compares in order, so the sequence of the rows is checked as well. The list does
    // not go by slip number: CC2403010001 stands before the older CC2402200002.
    const struct {
        const char* state;
        QStringList codes;
    } cases[] = {
        {"全部", {out, returned, unmarked, midnight}},
        {"已回车", {returned}},
        // A slip without state is out on the road.
        {"已出车", {out, unmarked, midnight}},
        {"未出车", {}},
    };
    for (const auto& c : cases) {
        w->ddlb_1->SelectItem(QString::fromUtf8(c.state), 0);
        // A real mouse click goes through the widget, so unlike TriggerEvent it also needs the
        // button to be enabled.
        QTest::mouseClick(w->cb_1->widget(), Qt::LeftButton);
        EXPECT_EQ(column(*w->dw_report, "yw_code"), c.codes) << c.state;
    }
}

TEST_F(DispatchListTest, AddAndModifyAskThePlanForm)
{
    auto* w = openList(QDate(2024, 2, 1), QDate(2024, 3, 31));
    ASSERT_NE(w, nullptr);
    // The three slips in this range are the upper limit given to Find below, so the count has to
    // hold before the search is used.
    ASSERT_EQ(w->dw_report->RowCount(), 3);
    w->TriggerEvent(QStringLiteral("ue_add"));
    EXPECT_EQ(w_car_vehicle_add_update_probe::request.s_event, QStringLiteral("ADD"));
    EXPECT_EQ(w_car_vehicle_add_update_probe::request.ywcode, QString());

    // The request names the slip of the current row. The row is looked up by number because its
    // position depends on the list's sort order.
    const long mine = w->dw_report->Find(QStringLiteral("yw_code = 'CC2403010003'"), 1, 3);
    w->dw_report->SetRow(mine);
    w->TriggerEvent(QStringLiteral("ue_modify"));
    EXPECT_EQ(w_car_vehicle_add_update_probe::request.s_event, QStringLiteral("MOD"));
    EXPECT_EQ(w_car_vehicle_add_update_probe::request.ywcode, QStringLiteral("CC2403010003"));

    // A returned slip is closed.
    rt::testing::clearMessages();
    w->dw_report->SetRow(w->dw_report->Find(QStringLiteral("yw_code = 'CC2402200002'"), 1, 3));
    w->TriggerEvent(QStringLiteral("ue_modify"));
    w->TriggerEvent(QStringLiteral("ue_del"));
    // The comparison is with the whole list of messages, so it also shows that the delete was
    // refused before it asked for confirmation.
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("出车单已回车报账，不允许再修改！"),
                                           QStringLiteral("出车单已回车报账，不允许再删除！")}));
    // One opening for ue_add and one for the open slip; the refused change did not get as far as
    // the form.
    EXPECT_EQ(w_car_vehicle_add_update_probe::opened, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management WHERE yw_code = 'CC2402200002'")), 1);
}

TEST_F(DispatchListTest, DeleteRemovesTheSlipWholeAndReleasesTheVehicle)
{
    auto* w = openList(QDate(2024, 2, 1), QDate(2024, 3, 31));
    ASSERT_NE(w, nullptr);
    w->dw_report->SetRow(w->dw_report->Find(QStringLiteral("yw_code = 'CC2403010001'"), 1, 3));

    // The answer has to be queued before the event, as the question is asked and answered while
    // ue_del runs. The buttons count from 1: 1 is Yes, 2 is No.
    rt::testing::answerNextMessageBox(2);   // No
    w->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("车辆管理系统"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("是否确定删除单号为CC2403010001的记录?"));
    EXPECT_EQ(w->dw_report->RowCount(), 3);

    rt::testing::answerNextMessageBox(1);
    w->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management WHERE yw_code = 'CC2403010001'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management_detail WHERE yw_code = 'CC2403010001'")), 0);
    // The line left over belongs to CC2403010003, which shows that the delete of the goods lines
    // is bound to the slip number.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management_detail")), 1);
    EXPECT_EQ(vehicleState(QStringLiteral("鄂A10002")), QStringLiteral("可用"));
    EXPECT_EQ(w->dw_report->RowCount(), 2);
}

// A slip of a vehicle that is out on another slip leaves it out; a failed
// delete leaves everything as it was.
TEST_F(DispatchListTest, DeleteKeepsAVehicleStillOnTheRoad)
{
    // A second slip for 鄂A10002, also out. Deleting CC2403010001 must then not make the vehicle
    // 可用, because this one still holds it.
    exec(QStringLiteral("INSERT INTO kivu_car_Vehicle_management (yw_code, cp, cc_date, driver, cc_state) VALUES "
                        "('CC2403050005', '鄂A10002', '2024-03-05 08:00:00', '王师傅', '已出车')"));
    auto* w = openList(QDate(2024, 2, 1), QDate(2024, 3, 31));
    ASSERT_NE(w, nullptr);
    w->dw_report->SetRow(w->dw_report->Find(QStringLiteral("yw_code = 'CC2403010001'"), 1, w->dw_report->RowCount()));
    rt::testing::answerNextMessageBox(1);
    w->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
    EXPECT_EQ(vehicleState(QStringLiteral("鄂A10002")), QStringLiteral("出车"));

    // In SQLite RAISE(ABORT) undoes the failing statement but leaves the transaction and its
    // earlier changes standing. A delete that had already removed goods lines or released the
    // vehicle would have to roll that back itself.
    exec(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON kivu_car_Vehicle_management "
                        "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    w->dw_report->SetRow(w->dw_report->Find(QStringLiteral("yw_code = 'CC2403050005'"), 1, w->dw_report->RowCount()));
    rt::testing::answerNextMessageBox(1);
    w->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    // The start of the text is compared, so what follows it, such as the database's own error, is
    // free to vary.
    EXPECT_TRUE(rt::testing::lastMessage().text.startsWith(QStringLiteral("数据删除失败")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management WHERE yw_code = 'CC2403050005'")), 1);
    // This was the slip that still held the vehicle, so a successful delete would have released
    // it. 出车 here shows that the failure left the vehicle alone.
    EXPECT_EQ(vehicleState(QStringLiteral("鄂A10002")), QStringLiteral("出车"));
}

} // namespace
