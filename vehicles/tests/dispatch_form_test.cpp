// The dispatch form as a clerk uses it from the status board: a new slip
// for the chosen vehicle, its checks, the save that takes the vehicle out,
// the goods-line menu, printing and the delete that gives the vehicle back.
#include "dispatch_fixture.h"

#include "runtime/dw/datastore.h"

#include <QRegularExpression>

using vehicles::w_car_vehicle_management_add;

namespace {

// The class name handed to runWithPlate beside the form type. The two name the same form, so a
// change to one needs the same change to the other.
const QString kForm = QStringLiteral("w_car_vehicle_management_add");
// The tests that save a slip count on this vehicle starting as 可用, because a first save is refused
// in any other state.
const QString kFree = QStringLiteral("鄂A10001");   // 可用

// Adds nothing of its own: it gives these tests their own suite name, while the schema, the form
// registration and the helpers come from DispatchTest.
class DispatchFormTest : public DispatchTest {};

// One long session in a single form. Each click depends on what the earlier ones left behind:
// refused, stored, nothing to store, changed and stored again. Steps can't be reordered or dropped
// on their own.
TEST_F(DispatchFormTest, NewSlipIsSavedAndTakesTheVehicleOut)
{
    // Kept outside the lambda because the stored rows are looked up by this number after the form
    // has closed.
    QString code;
    const QString answer = runWithPlate<w_car_vehicle_management_add>(kForm, kFree, [&](w_car_vehicle_management_add& f) {
        EXPECT_EQ(f.title(), QStringLiteral("派车登记"));
        // A failed ASSERT inside the lambda leaves only the lambda, not the test, so the checks
        // after the form has closed still run, possibly with an empty code.
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        ASSERT_EQ(f.dw_1->RowCount(), 1);
        code = item(*f.dw_master, QStringLiteral("yw_code"));
        const QDateTime when = f.dw_master->GetItemDateTime(1, QStringLiteral("yw_date"));
        ASSERT_TRUE(when.isValid());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^CC\\d{10}$")).match(code).hasMatch()) << code.toStdString();
        // The six characters after CC are the slip's own date: a slip of 1 March 2024 has 240301
        // there. The expected value comes from yw_date and not from the clock, so a test running
        // past midnight still agrees with itself. The last four digits are only checked to be
        // digits.
        EXPECT_EQ(code.mid(2, 6), when.toString(QStringLiteral("yyMMdd")));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("cp")), kFree);
        EXPECT_TRUE(f.dw_master->GetItemDateTime(1, QStringLiteral("cc_date")).isValid());
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("yw_code")), code);
        EXPECT_TRUE(f.dw_1->GetItemDateTime(1, QStringLiteral("yw_date")).isValid());

        // The checks, in their order: goods names first (spaces count as empty).
        rt::testing::clearMessages();
        // Three refused saves in a row: goods name never entered, goods name of three spaces, then
        // a goods name but no driver.
        click(f.cb_update);
        enter(*f.dw_1, QStringLiteral("goodsname"), QStringLiteral("   "));
        click(f.cb_update);
        enter(*f.dw_1, QStringLiteral("goodsname"), QStringLiteral("水泥"));
        enter(*f.dw_1, QStringLiteral("plantonnum"), QStringLiteral("12.5"));
        click(f.cb_update);
        const QString noName = QStringLiteral("列表中货物名称有为空的，无法保存，请填写好货物名称后再保存");
        // The whole list is compared, so each click must give exactly one message. The driver is
        // empty during the first two clicks as well, yet only the goods name is reported: the
        // checks stop at the first one that fails.
        EXPECT_EQ(messageTexts(), (QStringList{noName, noName, QStringLiteral("驾驶员'' 字段不能为空!")}));
        EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::StopSign);
        EXPECT_EQ(slips(code), 0);

        // The driver is what the last refusal asked for. The destination is not required, as other
        // tests save without it; it is entered here to be read back from the table at the end.
        enter(*f.dw_master, QStringLiteral("driver"), QStringLiteral("李师傅"));
        enter(*f.dw_master, QStringLiteral("md_place"), QStringLiteral("孝感"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(vehicleState(kFree), QStringLiteral("出车"));

        // Nothing was entered since the save, so this click shows that a successful save clears
        // the modified state of the rows.
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据没有修改，无法保存"));

        // A later change is stored on the same slip; the vehicle stays out.
        enter(*f.dw_master, QStringLiteral("cc_memo"), QStringLiteral("加急"));
        // The vehicle is 出车 by now, a state in which a new slip would be refused. Saving an
        // already stored slip must therefore not fail on the availability check.
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        click(f.cb_close);
    });
    // The form closes with the plate it was opened for.
    EXPECT_EQ(answer, kFree);
    // Two successful saves leave one header and one line, so the second save updated the stored
    // slip and did not insert another.
    EXPECT_EQ(slips(code), 1);
    EXPECT_EQ(lines(code), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT cc_memo FROM kivu_car_Vehicle_management WHERE yw_code = :c"), {code}),
              QStringLiteral("加急"));
    // Both columns are checked with one query. In SQL, || gives NULL when either side is NULL, so
    // a missing driver or destination fails the comparison too.
    EXPECT_EQ(text(QStringLiteral("SELECT driver || '/' || md_place FROM kivu_car_Vehicle_management WHERE yw_code = :c"),
                   {code}),
              QStringLiteral("李师傅/孝感"));
    EXPECT_EQ(text(QStringLiteral("SELECT goodsname FROM kivu_car_Vehicle_management_detail WHERE yw_code = :c"), {code}),
              QStringLiteral("水泥"));
    EXPECT_EQ(vehicleState(kFree), QStringLiteral("出车"));
}

// The slip headers' fields that take a name from a list: the driver from
// the drivers, 用车部门 from the departments, 用车人 and 随行人员 from the
// operators, each stored as the name shown.
TEST_F(DispatchFormTest, TheSlipHeadersTakeTheirNamesFromTheirLists)
{
    struct Case {
        const char* object;
        const char* column;
        const char* list;
        const char* shown;   // the list's column, shown and stored
    };
    // The two full headers are checked for the same four fields; the last object is checked for
    // the driver only.
    const Case cases[] = {
        {"dw_car_vehicle_management_add", "driver", "ddw_car_driver", "driver"},
        {"dw_car_vehicle_management_add", "depart", "ddw_car_department", "department"},
        {"dw_car_vehicle_management_add", "yc_human", "ddw_car_tuser", "username"},
        {"dw_car_vehicle_management_add", "sx_human", "ddw_car_tuser", "username"},
        {"dw_car_vehicle_add_update", "driver", "ddw_car_driver", "driver"},
        {"dw_car_vehicle_add_update", "depart", "ddw_car_department", "department"},
        {"dw_car_vehicle_add_update", "yc_human", "ddw_car_tuser", "username"},
        {"dw_car_vehicle_add_update", "sx_human", "ddw_car_tuser", "username"},
        {"dw_car_vehicle_management_list_add", "driver", "ddw_car_driver", "driver"},
    };
    for (const Case& c : cases) {
        // Names the failing pair in the test output, for example
        // dw_car_vehicle_management_add.driver, since all cases share the same checks.
        SCOPED_TRACE(std::string(c.object) + "." + c.column);
        // A fresh store for each case. Only the object's definition is read, so no transaction
        // object is set.
        rt::dw::DataStore ds;
        ASSERT_EQ(ds.DataObject(QString::fromLatin1(c.object)), 1);
        const QString col = QString::fromLatin1(c.column);
        // The property path is built from the column, such as driver.dddw.name. Display and data
        // column are then compared with the same value, because the name itself is stored and not
        // a key.
        EXPECT_EQ(ds.Describe(col + QStringLiteral(".dddw.name")), QString::fromLatin1(c.list));
        EXPECT_EQ(ds.Describe(col + QStringLiteral(".dddw.displaycolumn")), QString::fromLatin1(c.shown));
        EXPECT_EQ(ds.Describe(col + QStringLiteral(".dddw.datacolumn")), QString::fromLatin1(c.shown));
    }
}

// The slip header with its header-level goods fields reads a slip the
// dispatch form saved by its number and stores the goods category and name
// on it by its row identity; it holds no plan number.
TEST_F(DispatchFormTest, TheHeaderWithGoodsFieldsReadsAndStoresASlipByItsNumber)
{
    // The slip has to come from a real save in the form first, so that the second header object is
    // tried on a row it did not write itself.
    QString code;
    runWithPlate<w_car_vehicle_management_add>(kForm, kFree, [&](w_car_vehicle_management_add& f) {
        code = item(*f.dw_master, QStringLiteral("yw_code"));
        enter(*f.dw_1, QStringLiteral("goodsname"), QStringLiteral("水泥"));
        enter(*f.dw_master, QStringLiteral("driver"), QStringLiteral("李师傅"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        click(f.cb_close);
    });
    rt::dw::DataStore ds;
    ASSERT_EQ(ds.DataObject(QStringLiteral("dw_car_vehicle_add_update")), 1);
    // Needed before Retrieve and Update, which work through this transaction. Update does not
    // commit here, so the test commits itself further down.
    ds.SetTransObject(rt::sqlca);
    EXPECT_EQ(ds.Describe(QStringLiteral("datawindow.table.update")), QStringLiteral("kivu_car_Vehicle_management"));
    EXPECT_EQ(ds.Describe(QStringLiteral("xh.key")), QStringLiteral("yes"));
    // Column number 0 means that the object has no such column.
    EXPECT_EQ(ds.columnNumber(QStringLiteral("plan_code")), 0);
    EXPECT_EQ(ds.columnCountOf(), 30);
    EXPECT_EQ(ds.Describe(QStringLiteral("goodscategory_t.text")), QStringLiteral("货物类别:"));
    EXPECT_EQ(ds.Describe(QStringLiteral("goodsname_t.text")), QStringLiteral("货物名称:"));
    // An unknown number must find nothing. This shows that the argument really selects the slip,
    // and that the single row of the next Retrieve is not just whatever the table holds.
    ASSERT_EQ(ds.Retrieve(QStringLiteral("CC-none")), 0);
    ASSERT_EQ(ds.Retrieve(code), 1);
    EXPECT_EQ(ds.GetItemString(1, QStringLiteral("cp")), kFree);
    EXPECT_EQ(ds.GetItemString(1, QStringLiteral("driver")), QStringLiteral("李师傅"));
    ASSERT_EQ(ds.SetItem(1, QStringLiteral("goodscategory"), rt::Value(QStringLiteral("建材"))), 1);
    ASSERT_EQ(ds.SetItem(1, QStringLiteral("goodsname"), rt::Value(QStringLiteral("水泥"))), 1);
    ASSERT_EQ(ds.Update(), 1) << ds.lastDbError().text.toStdString();
    ASSERT_EQ(rt::sqlca.Commit(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT goodscategory || '/' || Goodsname FROM kivu_car_Vehicle_management WHERE yw_code = :c"),
                   {code}),
              QStringLiteral("建材/水泥"));
    // Still one row under the number: the goods fields were written into the existing slip and no
    // second one was inserted.
    EXPECT_EQ(slips(code), 1);
}

// A vehicle that is not in the yard cannot be sent out: nothing is stored
// and the form keeps what the clerk typed.
TEST_F(DispatchFormTest, ANumberStoredMeanwhileByAnotherWorkstationIsPassedOverAtTheSave)
{
    // `shown` is the number the form has when it opens, `stored` the one it has after the save.
    // The test is about the two being different.
    QString shown, stored;
    runWithPlate<w_car_vehicle_management_add>(kForm, kFree, [&](w_car_vehicle_management_add& f) {
        // Opening the form doesn't store the number, so another slip can still take it before the
        // save.
        shown = item(*f.dw_master, QStringLiteral("yw_code"));
        // Another clerk stores a slip under the number this form shows.
        exec(QStringLiteral("INSERT INTO kivu_car_Vehicle_management (yw_code, cp, driver) VALUES (:c, '鄂A99999', '王师傅')"),
             {shown});
        enter(*f.dw_1, QStringLiteral("goodsname"), QStringLiteral("水泥"));
        enter(*f.dw_master, QStringLiteral("driver"), QStringLiteral("李师傅"));
        enter(*f.dw_master, QStringLiteral("md_place"), QStringLiteral("孝感"));
        rt::testing::clearMessages();
        click(f.cb_update);
        // The success message is the only one: the clerk isn't asked or told about the changed
        // number.
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("存盘成功!")});
        // Read again after the save, because the header has been given another number. The goods
        // line must carry the same one, or it would no longer belong to its header.
        stored = item(*f.dw_master, QStringLiteral("yw_code"));
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("yw_code")), stored);
        click(f.cb_close);
    });
    EXPECT_NE(stored, shown);
    // The one slip under the old number is the other clerk's, neither overwritten nor doubled, and
    // none of this form's lines may end up under it.
    EXPECT_EQ(slips(shown), 1);
    EXPECT_EQ(slips(stored), 1);
    EXPECT_EQ(lines(stored), 1);
    EXPECT_EQ(lines(shown), 0);
    EXPECT_EQ(vehicleState(kFree), QStringLiteral("出车"));
}

// Tries a vehicle under repair and one already out. Both slips are complete, with goods name and
// driver, so the vehicle's state is the only thing left to refuse them for.
TEST_F(DispatchFormTest, VehicleNotAvailableIsRefused)
{
    const struct {
        QString plate;
        QString state;
    } cases[] = {{QStringLiteral("鄂F20003"), QStringLiteral("维修")}, {QStringLiteral("鄂A10002"), QStringLiteral("出车")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plate.toStdString());
        runWithPlate<w_car_vehicle_management_add>(kForm, c.plate, [&](w_car_vehicle_management_add& f) {
            const QString code = item(*f.dw_master, QStringLiteral("yw_code"));
            enter(*f.dw_1, QStringLiteral("goodsname"), QStringLiteral("钢材"));
            enter(*f.dw_master, QStringLiteral("driver"), QStringLiteral("李师傅"));
            rt::testing::clearMessages();
            click(f.cb_update);
            // The message names the plate and its current state: for the first case %1 becomes
            // 鄂F20003 and %2 becomes 维修.
            EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("车辆%1当前状态为“%2”，只有“可用”的车辆才能出车!")
                                                      .arg(c.plate, c.state)});
            EXPECT_EQ(slips(code), 0);
            EXPECT_EQ(lines(code), 0);
            EXPECT_EQ(item(*f.dw_1, QStringLiteral("goodsname")), QStringLiteral("钢材"));
            // The header still counts as modified, so the refused entries remain pending and are
            // not mistaken for saved ones.
            EXPECT_GT(f.dw_master->ModifiedCount(), 0);
        });
        EXPECT_EQ(vehicleState(c.plate), c.state);
    }
}

// The goods lines refused by the database roll the header and the vehicle's
// state back; the next save sends everything again.
TEST_F(DispatchFormTest, RefusedLinesRollTheWholeSaveBack)
{
    // The trigger makes only inserts of goods lines fail. Header and vehicle are not touched by
    // it, so the checks after the click show whether a failure in the lines keeps those two from
    // being stored as well.
    exec(QStringLiteral("CREATE TRIGGER refuse_lines BEFORE INSERT ON kivu_car_Vehicle_management_detail "
                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    QString code;
    runWithPlate<w_car_vehicle_management_add>(kForm, kFree, [&](w_car_vehicle_management_add& f) {
        code = item(*f.dw_master, QStringLiteral("yw_code"));
        enter(*f.dw_1, QStringLiteral("goodsname"), QStringLiteral("化肥"));
        enter(*f.dw_master, QStringLiteral("driver"), QStringLiteral("李师傅"));
        rt::testing::clearMessages();
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("请检查输入是否正确!"));
        EXPECT_EQ(slips(code), 0);
        EXPECT_EQ(vehicleState(kFree), QStringLiteral("可用"));

        // Removed while the form is still open, so that the next click meets the same entries with
        // the obstacle gone.
        exec(QStringLiteral("DROP TRIGGER refuse_lines"));
        // Nothing is typed again before this click. It can only succeed if the failed save left
        // the rows marked as modified; otherwise the form would answer that there is nothing to
        // save.
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    });
    EXPECT_EQ(slips(code), 1);
    EXPECT_EQ(lines(code), 1);
    EXPECT_EQ(vehicleState(kFree), QStringLiteral("出车"));
}

TEST_F(DispatchFormTest, GoodsLineMenuAddsAndRemovesLines)
{
    runWithPlate<w_car_vehicle_management_add>(kForm, kFree, [&](w_car_vehicle_management_add& f) {
        const QString code = item(*f.dw_master, QStringLiteral("yw_code"));
        // The text marks the first line, so that later checks can tell which line was kept and
        // which was deleted.
        enter(*f.dw_1, QStringLiteral("goodsname"), QStringLiteral("第一行"));
        for (int i = 0; i < 2; ++i) {
            // The choice has to be set before the event that opens the menu, and it is set anew
            // for each opening. Two passes on top of the preset line make three lines.
            rt::testing::pickNextPopupItem(QStringLiteral("m_新增"));
            f.dw_1->TriggerEvent(QStringLiteral("rbuttondown"));
        }
        ASSERT_EQ(f.dw_1->RowCount(), 3);
        EXPECT_EQ(f.dw_1->GetRow(), 3);   // the new line takes the keys
        EXPECT_EQ(f.dw_1->GetColumnName(), QStringLiteral("goodscategory"));
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("goodsname"), 1), QStringLiteral("第一行"));
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("yw_code"), 3), code);
        EXPECT_TRUE(f.dw_1->GetItemDateTime(3, QStringLiteral("yw_date")).isValid());
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("goodsname"), 3), QString());

        // Lines added past the bottom of the grid: it scrolls to each, the
        // line the keys are in.
        const QRect first = f.dw_1->itemRect(1, QStringLiteral("goodsname"));
        ASSERT_TRUE(first.isValid());
        // Enough lines to overflow the grid whatever its size: with a height of 200 and lines of
        // 20 this gives 200 / 20 + 2 = 12 more lines, where ten fit. The max keeps a zero line
        // height from dividing by zero.
        const int shown = f.dw_1->viewport()->height() / std::max(1, first.height()) + 2;
        for (int i = 0; i < shown; ++i)
            f.TriggerEvent(QStringLiteral("ue_vehicle_addrow"));
        flush();
        EXPECT_EQ(f.dw_1->GetRow(), f.dw_1->RowCount());
        EXPECT_FALSE(f.dw_1->itemRect(f.dw_1->RowCount(), QStringLiteral("goodscategory")).isEmpty())
            << "the grid did not scroll to the new line";
        // Back to three lines. The delete event takes the current line, so the last one is made
        // current before each call.
        while (f.dw_1->RowCount() > 3) {
            f.dw_1->SetRow(f.dw_1->RowCount());
            f.TriggerEvent(QStringLiteral("ue_vehicle_delrow"));
        }
        f.dw_1->SetRow(1);

        // 删除 takes the current line, not the one under the pointer.
        f.dw_1->SetRow(1);
        rt::testing::pickNextPopupItem(QStringLiteral("m_删除"));
        f.dw_1->TriggerEvent(QStringLiteral("rbuttondown"));
        ASSERT_EQ(f.dw_1->RowCount(), 2);
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("goodsname"), 1), QString());
        ASSERT_FALSE(rt::testing::shownPopups().empty());
        EXPECT_EQ(rt::testing::shownPopups().back().menuClass, QStringLiteral("m_vehicle_popmenu"));

        // Without lines the slip is stored alone.
        f.TriggerEvent(QStringLiteral("ue_vehicle_delrow"));
        f.TriggerEvent(QStringLiteral("ue_vehicle_delrow"));
        // Two lines were left, so this third delete runs on an empty grid and must do no harm.
        f.TriggerEvent(QStringLiteral("ue_vehicle_delrow"));
        EXPECT_EQ(f.dw_1->RowCount(), 0);
        // In the empty grid the new line is the current one.
        f.TriggerEvent(QStringLiteral("ue_vehicle_addrow"));
        ASSERT_EQ(f.dw_1->RowCount(), 1);
        EXPECT_EQ(f.dw_1->GetRow(), 1);
        f.TriggerEvent(QStringLiteral("ue_vehicle_delrow"));
        EXPECT_EQ(f.dw_1->RowCount(), 0);
        enter(*f.dw_master, QStringLiteral("driver"), QStringLiteral("李师傅"));
        // With no lines there is no goods name to complain about, but the driver is still
        // required.
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(slips(code), 1);
        EXPECT_EQ(lines(code), 0);
    });
}

// The print is filled from the database and not from the form's fields, which the test shows by
// printing before the first save and again with an unsaved change.
TEST_F(DispatchFormTest, PrintShowsTheStoredSlip)
{
    runWithPlate<w_car_vehicle_management_add>(kForm, kFree, [&](w_car_vehicle_management_add& f) {
        click(f.cb_2);   // not stored yet: no slip data
        EXPECT_TRUE(w_printview_probe::opened);
        EXPECT_EQ(w_printview_probe::dataObject, QStringLiteral("dw_car_vehicle_management_print"));
        EXPECT_EQ(f.dw_print->RowCount(), 0);

        enter(*f.dw_1, QStringLiteral("goodsname"), QStringLiteral("水泥"));
        f.TriggerEvent(QStringLiteral("ue_vehicle_addrow"));
        enter(*f.dw_1, QStringLiteral("goodsname"), QStringLiteral("水泥"));
        // The second line is made current so that 沙子 goes into it; the print is expected to show
        // it on row 2.
        f.dw_1->SetRow(2);
        enter(*f.dw_1, QStringLiteral("goodsname"), QStringLiteral("沙子"));
        enter(*f.dw_master, QStringLiteral("driver"), QStringLiteral("李师傅"));
        click(f.cb_update);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        enter(*f.dw_master, QStringLiteral("driver"), QStringLiteral("王师傅"));   // not saved
        click(f.cb_2);
        // Two goods lines give two print rows. The driver on row 1 is the stored 李师傅, although the
        // form already shows 王师傅.
        ASSERT_EQ(f.dw_print->RowCount(), 2);
        EXPECT_EQ(item(*f.dw_print, QStringLiteral("d_goodsname"), 2), QStringLiteral("沙子"));
        EXPECT_EQ(item(*f.dw_print, QStringLiteral("driver"), 1), QStringLiteral("李师傅"));
    });
}

// The delete removes the slip whole and gives the vehicle back; a new slip
// follows for the same vehicle.
TEST_F(DispatchFormTest, DeleteRemovesTheSlipAndReleasesTheVehicle)
{
    // The vehicle's earlier trip is back.
    exec(QStringLiteral("UPDATE kivu_car_Vehicle_management SET hc_date = '2024-03-01 17:00:00' WHERE cp = :p"), {kFree});
    runWithPlate<w_car_vehicle_management_add>(kForm, kFree, [&](w_car_vehicle_management_add& f) {
        rt::testing::clearMessages();
        // A slip that was never stored is refused at once: the single message shows that no
        // confirmation was asked.
        click(f.cb_delete);   // never stored
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("这张出车单还没有存盘，没有可删除的数据")});

        const QString code = item(*f.dw_master, QStringLiteral("yw_code"));
        enter(*f.dw_1, QStringLiteral("goodsname"), QStringLiteral("水泥"));
        enter(*f.dw_master, QStringLiteral("driver"), QStringLiteral("李师傅"));
        click(f.cb_update);
        ASSERT_EQ(vehicleState(kFree), QStringLiteral("出车"));

        // The answer must be queued before the click, because the question appears and is answered
        // while the click is still being handled.
        rt::testing::answerNextMessageBox(2);   // No
        click(f.cb_delete);
        // The expected text has a space between the number and the closing quote; the comparison
        // is exact, so it has to stay.
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("真的要删除这条 '") + code + QStringLiteral(" '吗?"));
        EXPECT_EQ(slips(code), 1);

        rt::testing::answerNextMessageBox(1);   // Yes
        click(f.cb_delete);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除成功"));
        EXPECT_EQ(slips(code), 0);
        EXPECT_EQ(lines(code), 0);
        EXPECT_EQ(vehicleState(kFree), QStringLiteral("可用"));
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        // After the delete the form goes straight on to a new slip. Its number differs from the
        // deleted one, although no slip is stored under that one any more.
        EXPECT_NE(item(*f.dw_master, QStringLiteral("yw_code")), code);
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("cp")), kFree);
        EXPECT_EQ(f.dw_1->RowCount(), 1);
        EXPECT_EQ(item(*f.dw_1, QStringLiteral("yw_code")), item(*f.dw_master, QStringLiteral("yw_code")));
    });
}

// Without a plate both grids stay empty. Save and print must then do nothing, without a message or
// a preview, unlike print on an unsaved slip with a plate, which does open the preview.
TEST_F(DispatchFormTest, OpenedWithoutPlatePresetsNothing)
{
    const QString answer = runWithPlate<w_car_vehicle_management_add>(kForm, QString(), [&](w_car_vehicle_management_add& f) {
        EXPECT_EQ(f.dw_master->RowCount(), 0);
        EXPECT_EQ(f.dw_1->RowCount(), 0);
        rt::testing::clearMessages();
        click(f.cb_update);
        click(f.cb_2);
        EXPECT_TRUE(rt::testing::shownMessages().empty());
        EXPECT_FALSE(w_printview_probe::opened);
        click(f.cb_close);
    });
    EXPECT_EQ(answer, QString());
}

// Rights are checked again at each save, audit and delete: once the
// operator's right to the dispatch register is gone, the form refuses to
// store, to send the vehicle out or to delete, says which right is
// missing, and keeps what the clerk typed.
TEST_F(DispatchFormTest, SaveAuditAndDeleteNeedTheDispatchRight)
{
    runWithPlate<w_car_vehicle_management_add>(kForm, kFree, [&](w_car_vehicle_management_add& f) {
        const QString code = item(*f.dw_master, QStringLiteral("yw_code"));
        enter(*f.dw_1, QStringLiteral("goodsname"), QStringLiteral("水泥"));
        enter(*f.dw_master, QStringLiteral("driver"), QStringLiteral("李师傅"));
        click(f.cb_update);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        ASSERT_EQ(slips(code), 1);

        // All grants go while the form is open, and one for another function is put back. The
        // operator still has a right, just not the one for dispatching.
        exec(QStringLiteral("DELETE FROM sys_t_oper_grant"));
        exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:o, 'w_sheet_pelk', '1')"),
             {gs_operid});
        const QString missing = QStringLiteral("您没有“车辆出车管理”的权限，不能");
        // A real change is needed here, because a save without one has its own message and would
        // not show the refusal for the missing right.
        enter(*f.dw_master, QStringLiteral("cc_memo"), QStringLiteral("加急"));
        rt::testing::clearMessages();
        click(f.cb_update);
        EXPECT_EQ(messageTexts(), QStringList{missing + QStringLiteral("保存!")});
        // isnull turns a NULL memo into an empty text, so the check holds whether the column was
        // stored as NULL or as empty.
        EXPECT_EQ(text(QStringLiteral("SELECT isnull(cc_memo, '') FROM kivu_car_Vehicle_management WHERE yw_code = :c"), {code}),
                  QString());
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("cc_memo")), QStringLiteral("加急"));   // kept on the form

        rt::testing::clearMessages();
        // The audit event is triggered directly; it reports the refusal by returning -1 as well as
        // by the message.
        EXPECT_EQ(f.TriggerEvent(QStringLiteral("ue_sh")), -1);
        EXPECT_EQ(messageTexts(), QStringList{missing + QStringLiteral("审核!")});

        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);   // Yes, delete
        click(f.cb_delete);
        // Only the last message is compared, since the confirmation answered above may be among
        // those shown.
        EXPECT_EQ(rt::testing::lastMessage().text, missing + QStringLiteral("删除!"));
        EXPECT_EQ(slips(code), 1);
        EXPECT_EQ(vehicleState(kFree), QStringLiteral("出车"));
        // The memo is still unsaved, so closing asks about it and needs an answer queued
        // beforehand.
        rt::testing::answerNextMessageBox(2);   // close without saving
        click(f.cb_close);
    });
}

} // namespace
