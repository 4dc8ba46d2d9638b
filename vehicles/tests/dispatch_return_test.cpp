// The return form: the slips of one plate, the return fields, the save that
// gives a dispatched vehicle back, and the odometer warning.
#include "dispatch_fixture.h"
#include "runtime/sql/testdb.h"

using vehicles::w_car_vehicle_management_return;

namespace {

const QString kForm = QStringLiteral("w_car_vehicle_management_return");
const QString kOut = QStringLiteral("鄂A10002");   // 出车, two slips

// Adds nothing to the shared set-up; it gives these tests a suite name of their own.
class DispatchReturnTest : public DispatchTest {};

TEST_F(DispatchReturnTest, SaveStoresTheReturnAndReleasesTheVehicle)
{
    const QString answer = runWithPlate<w_car_vehicle_management_return>(kForm, kOut, [&](w_car_vehicle_management_return& f) {
        EXPECT_EQ(f.title(), QStringLiteral("回车登记"));
        ASSERT_EQ(f.dw_master->RowCount(), 2);
        EXPECT_EQ(f.dw_master->GetRow(), 1);
        rt::testing::clearMessages();
        // A save without any edit is turned down and must not release the vehicle, or opening the
        // form and clicking would be enough to bring it back.
        click(f.cb_update);
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("数据没有修改，无法保存")});
        EXPECT_EQ(vehicleState(kOut), QStringLiteral("出车"));

        // Find gives the row number, or 0 when nothing matches. The check has to come before
        // SetRow, because 0 is not a row.
        const long row = f.dw_master->Find(QStringLiteral("yw_code = 'CC2403010001'"), 1, 2);
        ASSERT_GT(row, 0);
        // enter() takes no row, so the slip is made current first; otherwise the figures could
        // land on the plate's other slip.
        f.dw_master->SetRow(row);
        enter(*f.dw_master, QStringLiteral("hc_mileage"), QStringLiteral("12500"));
        enter(*f.dw_master, QStringLiteral("toll_price"), QStringLiteral("85.5"));
        enter(*f.dw_master, QStringLiteral("hc_memo"), QStringLiteral("按时回车"));
        // One click does three things: it stores the figures, marks the slip 已回车 and makes the
        // vehicle 可用. The state was not typed by the clerk.
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(vehicleState(kOut), QStringLiteral("可用"));
        click(f.cb_close);
    });
    // The form answers with the plate it was opened for.
    EXPECT_EQ(answer, kOut);
    // Joined with ||, one missing value would turn the whole text into NULL, so all four columns
    // are covered by one comparison.
    EXPECT_EQ(text(QStringLiteral("SELECT hc_mileage || '/' || toll_price || '/' || hc_memo || '/' || cc_state "
                                  "FROM kivu_car_Vehicle_management WHERE yw_code = 'CC2403010001'")),
              QStringLiteral("12500/85.5/按时回车/已回车"));
}

// Only a vehicle out on the road comes back: one in the workshop keeps its
// state, while its slip's return costs are stored.
TEST_F(DispatchReturnTest, VehicleInAnotherStateKeepsIt)
{
    const QString plate = QStringLiteral("鄂F20003");   // 维修
    // The slip has a start mileage of 100, but no state and no dispatch date; the form must list
    // it all the same.
    exec(QStringLiteral("INSERT INTO kivu_car_Vehicle_management (yw_code, cp, qs_mileage) VALUES ('CC2403020009', :p, 100)"),
         {plate});
    runWithPlate<w_car_vehicle_management_return>(kForm, plate, [&](w_car_vehicle_management_return& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        // The return mileage is left empty. The save goes through although the start is 100, so an
        // empty figure does not count as one below the start.
        enter(*f.dw_master, QStringLiteral("car_wash"), QStringLiteral("20"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    });
    // The save releases a vehicle that is 出车. With 维修 it stores the costs and leaves the state
    // alone.
    EXPECT_EQ(vehicleState(plate), QStringLiteral("维修"));
    EXPECT_EQ(text(QStringLiteral("SELECT car_wash FROM kivu_car_Vehicle_management WHERE yw_code = 'CC2403020009'")),
              QStringLiteral("20"));
}

TEST_F(DispatchReturnTest, RefusedStoreKeepsTheEditsAndTheVehicle)
{
    // The trigger refuses updates of the slips but not of the vehicles. A form that released the
    // vehicle in spite of the failed slip would show up in the state checked below.
    exec(QStringLiteral("CREATE TRIGGER refuse_return BEFORE UPDATE ON kivu_car_Vehicle_management "
                        "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    runWithPlate<w_car_vehicle_management_return>(kForm, kOut, [&](w_car_vehicle_management_return& f) {
        // No SetRow is needed here, since the form already stands on a slip when it opens.
        enter(*f.dw_master, QStringLiteral("park_price"), QStringLiteral("15"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::StopSign);
        EXPECT_EQ(vehicleState(kOut), QStringLiteral("出车"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("park_price")), QStringLiteral("15"));
        // With the trigger gone the second click saves without anything being typed again. The
        // failed save must therefore have kept the row marked as changed; otherwise the form would
        // say there is nothing to save.
        exec(QStringLiteral("DROP TRIGGER refuse_return"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    });
    EXPECT_EQ(vehicleState(kOut), QStringLiteral("可用"));
}

// The odometer check runs at save, once: typing the figure key by key
// shows nothing; a save below the start mileage is refused with one
// message, stores nothing and keeps the figure; the corrected figure saves.
TEST_F(DispatchReturnTest, ReturnOdometerBelowStartWarns)
{
    // Every slip of the plate starts at 12000, so it does not matter which one the form stands on.
    exec(QStringLiteral("UPDATE kivu_car_Vehicle_management SET qs_mileage = 12000 WHERE cp = :p"), {kOut});
    runWithPlate<w_car_vehicle_management_return>(kForm, kOut, [&](w_car_vehicle_management_return& f) {
        ASSERT_EQ(f.dw_master->SetColumn(QStringLiteral("hc_mileage")), 1);
        rt::testing::clearMessages();
        // These are the texts the field holds as 1300 is typed. Each is below 12000, so a check at
        // every key would report four times, even on the way to a valid 13000.
        for (const QString& typed : {QStringLiteral("1"), QStringLiteral("13"), QStringLiteral("130"),
                                     QStringLiteral("1300")}) {
            // The event is raised directly with its arguments: the row, the column and the text so
            // far. It does not put the figure into the row, which is why enter() follows.
            rt::dw::DwObject column;
            column.name = QStringLiteral("hc_mileage");
            f.dw_master->TriggerEvent(QStringLiteral("editchanged"), rt::Args{1L, column, typed});
        }
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << "no message while typing";
        enter(*f.dw_master, QStringLiteral("hc_mileage"), QStringLiteral("1300"));
        click(f.cb_update);
        // One message for the whole path, as none had been shown since the list was cleared before
        // typing.
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("起始里程不能大于回车里程")});
        EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::StopSign);
        // An empty text here stands for a column still NULL: 1300 is less than 12000, so nothing
        // was written.
        EXPECT_EQ(text(QStringLiteral("SELECT hc_mileage FROM kivu_car_Vehicle_management WHERE yw_code = 'CC2403010001'")),
                  QString());
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("hc_mileage")), QStringLiteral("1300"));
        EXPECT_EQ(vehicleState(kOut), QStringLiteral("出车"));

        // 13000 is not below 12000, so the same form, still holding its row, now saves.
        enter(*f.dw_master, QStringLiteral("hc_mileage"), QStringLiteral("13000"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    });
    EXPECT_EQ(vehicleState(kOut), QStringLiteral("可用"));
}

// The form starts on the slip still out, not on one returned earlier; a
// vehicle with two slips out comes back only with the second return, and a
// returned slip is closed for the list's delete.
TEST_F(DispatchReturnTest, StartsOnTheOpenSlipAndReleasesWithTheLastOne)
{
    // The roles are swapped: CC2403010001 becomes the returned slip and CC2402200002 is opened
    // again by clearing its state and return date. A form that always took the first or the newest
    // slip would not pass by chance.
    exec(QStringLiteral("UPDATE kivu_car_Vehicle_management SET cc_state = '已回车', hc_date = '2024-03-02 17:00:00' "
                        "WHERE yw_code = 'CC2403010001'"));
    exec(QStringLiteral("UPDATE kivu_car_Vehicle_management SET cc_state = '', hc_date = NULL WHERE yw_code = 'CC2402200002'"));
    // A third slip, also without a state, so that two are out at the same time.
    exec(QStringLiteral("INSERT INTO kivu_car_Vehicle_management (yw_code, cp, cc_date, cc_state) "
                        "VALUES ('CC2403050007', :p, '2024-03-05 08:00:00', '')"),
         {kOut});
    // Opens the form afresh for each return, so the choice of the starting slip is tested twice.
    // Returned slips stay in the list, which is why there are three rows in both rounds.
    const auto returnOf = [&](const QString& code) {
        runWithPlate<w_car_vehicle_management_return>(kForm, kOut, [&](w_car_vehicle_management_return& f) {
            ASSERT_EQ(f.dw_master->RowCount(), 3);
            const long current = f.dw_master->GetRow();
            ASSERT_GT(current, 0);
            EXPECT_NE(item(*f.dw_master, QStringLiteral("yw_code"), current), QStringLiteral("CC2403010001"))
                << "never on the returned slip";
            // This covers the second round, when CC2403050007 is returned as well: an empty state
            // leaves CC2402200002 as the one possible start.
            EXPECT_EQ(item(*f.dw_master, QStringLiteral("cc_state"), current), QString());
            const long row = f.dw_master->Find(QStringLiteral("yw_code = '") + code + QLatin1Char('\''), 1, 3);
            ASSERT_GT(row, 0);
            f.dw_master->SetRow(row);
            // A save needs an edit, because an unchanged slip is refused. The toll is just a value
            // to have something to store.
            enter(*f.dw_master, QStringLiteral("toll_price"), QStringLiteral("10"));
            click(f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        });
    };
    // The newer slip comes back first. The vehicle must stay out, so the release has to look at
    // the plate's other slips and not only at the one being saved.
    returnOf(QStringLiteral("CC2403050007"));
    EXPECT_EQ(vehicleState(kOut), QStringLiteral("出车")) << "CC2402200002 is still out";
    EXPECT_EQ(text(QStringLiteral("SELECT cc_state FROM kivu_car_Vehicle_management WHERE yw_code = 'CC2403050007'")),
              QStringLiteral("已回车"));
    returnOf(QStringLiteral("CC2402200002"));
    EXPECT_EQ(vehicleState(kOut), QStringLiteral("可用"));
}

} // namespace

namespace {

using vehicles::w_car_vehicle_return_update;

class DispatchReturnEditTest : public DispatchTest {
protected:
    // Builds the request for the edit form: the mode, and the number of the slip to read.
    static base::s_open ask(const QString& event, const QString& code)
    {
        base::s_open r;
        r.s_event = event;
        r.ywcode = code;
        return r;
    }
};

TEST_F(DispatchReturnEditTest, ModifyStoresAndReleasesShowOnlyShows)
{
    const QString form = QStringLiteral("w_car_vehicle_return_update");
    // SHOW comes first because it stores nothing, so the slip is still unreturned when MOD opens
    // it below.
    auto answer = runForm<w_car_vehicle_return_update>(form, ask(QStringLiteral("SHOW"), QStringLiteral("CC2403010001")),
                                                      [&](w_car_vehicle_return_update& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        EXPECT_FALSE(f.cb_update->enabled());
        EXPECT_FALSE(f.cb_delete->enabled());
        EXPECT_EQ(f.dw_master->Describe(QStringLiteral("datawindow.readonly")).toLower(), QStringLiteral("yes"));
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    ASSERT_TRUE(answer.has_value());
    // As in the plan form, the answer's unit field holds the slip's plate.
    EXPECT_EQ(answer->unit, QStringLiteral("鄂A10002"));

    answer = runForm<w_car_vehicle_return_update>(form, ask(QStringLiteral("MOD"), QStringLiteral("CC2403010001")),
                                                 [&](w_car_vehicle_return_update& f) {
        EXPECT_TRUE(f.cb_update->enabled());
        // One cost figure is enough: the save also releases the vehicle, as it does in the return
        // form.
        enter(*f.dw_master, QStringLiteral("qt_price"), QStringLiteral("30"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        // The second click shows that a successful save resets the marks of change; without that
        // it would store the same row again.
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据没有修改，无法保存"));
    });
    EXPECT_EQ(vehicleState(QStringLiteral("鄂A10002")), QStringLiteral("可用"));
    EXPECT_EQ(text(QStringLiteral("SELECT qt_price FROM kivu_car_Vehicle_management WHERE yw_code = 'CC2403010001'")),
              QStringLiteral("30"));

    // A number that names no slip: empty form, the answer matches every plate.
    answer = runForm<w_car_vehicle_return_update>(form, ask(QStringLiteral("MOD"), QStringLiteral("CC0000")),
                                                 [&](w_car_vehicle_return_update& f) {
        EXPECT_EQ(f.dw_master->RowCount(), 0);
        rt::testing::clearMessages();
        // With no row there is nothing to save and nothing to complain about. Even the message
        // about unchanged data stays away, so the empty case is settled before that check.
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_TRUE(rt::testing::shownMessages().empty());
    });
    ASSERT_TRUE(answer.has_value());
    // There is no plate to give back without a slip, so the form falls back to the SQL wildcard.
    EXPECT_EQ(answer->unit, QStringLiteral("%"));
}

} // namespace

namespace {

using vehicles::w_car_vehicle_return_update;

// 回车时间 shows and takes only the day: another day typed over a stored
// return is that day at 00:00:00, never the time of day the clerk cannot
// see, in the return form and in its edit from the list; another
// workstation reads it back.
TEST_F(DispatchReturnEditTest, ADayTypedOverAReturnIsThatDayAtMidnight)
{
    struct Case {
        const char* form;
        const char* typed;
        const char* stored;
    };
    // The two forms share the rule, and each is given a different way of typing a day: eight
    // digits without separators, and year, month and day with dashes.
    const Case cases[] = {
        {"w_car_vehicle_management_return", "20240303", "2024-03-03 00:00:00"},
        {"w_car_vehicle_return_update", "2024-03-04", "2024-03-04 00:00:00"},
    };
    const QString slip = QStringLiteral("CC2403010001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Each round starts from 17:45:00. If the old time survived, the first case would read
        // 2024-03-03 17:45:00 instead of midnight.
        exec(QStringLiteral("UPDATE kivu_car_Vehicle_management SET hc_date = '2024-03-02 17:45:00' WHERE yw_code = :c"), {slip});
        // A generic lambda, because the two forms are unrelated types here and share only the
        // names of the controls used.
        auto work = [&](auto& f) {
            auto& dw = *f.dw_master;
            // RowCount() is the upper limit because the forms differ: one lists the plate's slips,
            // the other holds the slip asked for.
            const long row = dw.Find(QStringLiteral("yw_code = '") + slip + QLatin1Char('\''), 1, dw.RowCount());
            ASSERT_GT(row, 0);
            typeCell(dw, row, QStringLiteral("hc_date"), QString::fromUtf8(c.typed));
            rt::testing::clearMessages();
            click(f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            // The first ten characters are the day, which is all the row is asked for here; the
            // time is checked on the stored value below.
            EXPECT_EQ(dw.GetItemString(row, QStringLiteral("hc_date")).left(10), QString::fromUtf8(c.stored).left(10));
            click(f.cb_close);
        };
        // Both sides are wrapped because == on two char pointers would compare addresses and not
        // text. The branch is needed as one form is opened with a plate and the other with a
        // request.
        if (QLatin1String(c.form) == QLatin1String("w_car_vehicle_management_return"))
            runWithPlate<w_car_vehicle_management_return>(QString::fromLatin1(c.form), QStringLiteral("鄂A10002"),
                                                          [&](w_car_vehicle_management_return& f) { work(f); });
        else
            runForm<w_car_vehicle_return_update>(QString::fromLatin1(c.form), ask(QStringLiteral("MOD"), slip),
                                                 [&](w_car_vehicle_return_update& f) { work(f); });
        // A second connection does not see uncommitted changes of the first, so the value read
        // here also shows that the save was committed.
        rt::Transaction other;
        rt::sql::testing::sameDatabase(other, rt::sqlca);
        ASSERT_EQ(other.Connect(), 0) << other.SQLErrText.toStdString();
        QDateTime stored;
        ASSERT_EQ(other.SelectInto(QStringLiteral("SELECT hc_date FROM kivu_car_Vehicle_management WHERE yw_code = :c"), {slip},
                                   {rt::Into(stored)}),
                  0);
        // Closed before the next round, so that no second connection is in the way when the form
        // writes again.
        other.Disconnect();
        // Compared down to the second, because the day alone would not show a time of day left
        // over from the old return.
        EXPECT_EQ(stored.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QString::fromUtf8(c.stored));
    }
}

} // namespace
