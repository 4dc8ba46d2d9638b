// The goods vehicle form: it goes on with a new record after every save,
// never deletes, and fills the driver's particulars from the driver archive.
#include "entry_fixture.h"

using vehicles::w_car_data_insert2;

namespace {

const QString kForm = QStringLiteral("w_car_data_insert2");

// Adds nothing to EntryTest; it only gives these tests a suite name of their own.
class GoodsFormTest : public EntryTest {};

TEST_F(GoodsFormTest, EachSaveStartsTheNextVehicle)
{
    // Takes the 登记编号 of the first record, then of the second, each read while its record is on the
    // form. After the form closes, index 0 must match the row stored for 鄂F30001 and index 1 the
    // row for 鄂F30002.
    QStringList numbers;
    const auto answer = runForm<w_car_data_insert2>(kForm, request(QStringLiteral("ADD"), {}, QStringLiteral("宜昌客运站")),
                                                    [&](w_car_data_insert2& f) {
        EXPECT_FALSE(f.cb_delete->enabled());
        EXPECT_TRUE(f.cb_update->enabled());
        // The request's unit is not the goods form's default.
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车属单位")), QString());
        numbers << item(*f.dw_master, QStringLiteral("登记编号"));

        // The next check compares the whole message list, so anything shown earlier would make it
        // fail.
        rt::testing::clearMessages();
        enter(*f.dw_master, QStringLiteral("车牌号码"), QStringLiteral("鄂F30001"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        // The plate is filled in but the unit is not, so the save is refused. The record stays on
        // the form: the two entries below complete it without typing the plate again.
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("车属单位'' 字段不能为空!")});
        enter(*f.dw_master, QStringLiteral("车属单位"), QStringLiteral("襄阳货运分公司"));
        enter(*f.dw_master, QStringLiteral("挂车车牌号"), QStringLiteral("鄂F3001挂"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));   // no line needed
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));

        // The next vehicle, with a number of its own and the initial state.
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车牌号码")), QString());
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车辆状态")), QStringLiteral("可用"));
        // Must be read before the second save, which replaces this record with a third one.
        numbers << item(*f.dw_master, QStringLiteral("登记编号"));
        EXPECT_FALSE(f.cb_delete->enabled());

        enter(*f.dw_master, QStringLiteral("车牌号码"), QStringLiteral("鄂F30002"));
        enter(*f.dw_master, QStringLiteral("车属单位"), QStringLiteral("襄阳货运分公司"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));

        // The next record is new: closing asks; No drops it.
        rt::testing::clearMessages();
        // The answer has to be queued before Close, because the question comes up while Close is
        // running. 2 stands for No.
        rt::testing::answerNextMessageBox(2);
        EXPECT_EQ(rt::Close(&f), 1);
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("保存所做的改变吗?")});
    });
    EXPECT_EQ(storedText(QStringLiteral("登记编号"), QStringLiteral("鄂F30001")), numbers[0]);
    EXPECT_EQ(storedText(QStringLiteral("挂车车牌号"), QStringLiteral("鄂F30001")), QStringLiteral("鄂F3001挂"));
    EXPECT_EQ(storedText(QStringLiteral("登记编号"), QStringLiteral("鄂F30002")), numbers[1]);
    EXPECT_NE(numbers[0], numbers[1]);
    // The answer names the unit of the record on the form: the new one's.
    ASSERT_TRUE(answer.has_value());
    // Two vehicles of 襄阳货运分公司 were saved and the request named 宜昌客运站, but the form closed on a
    // third, blank record, so the unit is empty.
    EXPECT_EQ(answer->unit, QString());
}

TEST_F(GoodsFormTest, AModifiedVehicleLeavesTheForm)
{
    runForm<w_car_data_insert2>(kForm, request(QStringLiteral("MOD"), QStringLiteral("鄂F20003")),
                                [&](w_car_data_insert2& f) {
        EXPECT_FALSE(f.cb_new->enabled());
        EXPECT_FALSE(f.cb_delete->enabled());
        // Shows that the stored vehicle was loaded before anything is changed.
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车主姓名")), QStringLiteral("王五"));
        enter(*f.dw_master, QStringLiteral("货箱内部尺寸"), QStringLiteral("6.8x2.4x2.2"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        // An empty plate beside a filled 登记编号 tells a freshly started record from a form that was
        // merely cleared.
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车牌号码")), QString());
        EXPECT_FALSE(item(*f.dw_master, QStringLiteral("登记编号")).isEmpty());
        // cb_new stays disabled although the form now holds a new record.
        EXPECT_FALSE(f.cb_new->enabled());
    });
    // One row for the plate means the save updated the vehicle in place and added no second one.
    EXPECT_EQ(storedCount(QStringLiteral("鄂F20003")), 1);
    EXPECT_EQ(storedText(QStringLiteral("货箱内部尺寸"), QStringLiteral("鄂F20003")), QStringLiteral("6.8x2.4x2.2"));
    EXPECT_EQ(storedText(QStringLiteral("车主姓名"), QStringLiteral("鄂F20003")), QStringLiteral("王五"));
}

// Choosing a driver copies his particulars; a name the archive does not
// know leaves what the clerk typed.
TEST_F(GoodsFormTest, TheDriverFillsHisParticulars)
{
    // The order matters: the expected lists below give their values in this same order.
    const QStringList fields = {QStringLiteral("驾驶员性别"), QStringLiteral("驾驶员电话"), QStringLiteral("准驾车型"),
                                QStringLiteral("司机身份证号"), QStringLiteral("驾驶员地址"), QStringLiteral("驾驶证号"),
                                QStringLiteral("资格证号")};
    runForm<w_car_data_insert2>(kForm, request(QStringLiteral("ADD")), [&](w_car_data_insert2& f) {
        // Reads the seven fields as one list and writes a null as <null>, so that a null and an
        // empty string can't be confused.
        auto shown = [&] {
            QStringList out;
            for (const QString& c : fields)
                out << (f.dw_master->store().IsItemNull(1, c) ? QStringLiteral("<null>") : item(*f.dw_master, c));
            return out;
        };
        enter(*f.dw_master, QStringLiteral("司机姓名"), QStringLiteral("李师傅"));
        EXPECT_EQ(shown(), (QStringList{QStringLiteral("男"), QStringLiteral("13800000001"), QStringLiteral("大型货车"),
                                        QStringLiteral("420100197001010011"), QStringLiteral("武汉市洪山区"),
                                        QStringLiteral("JSZ001"), QStringLiteral("CYZ001")}));

        // Differs from the archive's 13800000001, so a later overwrite or clearing of the phone
        // would show.
        enter(*f.dw_master, QStringLiteral("驾驶员电话"), QStringLiteral("13911112222"));
        enter(*f.dw_master, QStringLiteral("司机姓名"), QStringLiteral("张师傅"));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("司机姓名")), QStringLiteral("张师傅"));
        EXPECT_EQ(shown(), (QStringList{QStringLiteral("男"), QStringLiteral("13911112222"), QStringLiteral("大型货车"),
                                        QStringLiteral("420100197001010011"), QStringLiteral("武汉市洪山区"),
                                        QStringLiteral("JSZ001"), QStringLiteral("CYZ001")}));
        // Clearing the name is treated like an unknown one: the particulars stay.
        enter(*f.dw_master, QStringLiteral("司机姓名"), QString());
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("驾驶员电话")), QStringLiteral("13911112222"));

        // The archive's own blanks come with a driver it knows.
        enter(*f.dw_master, QStringLiteral("司机姓名"), QStringLiteral("王师傅"));
        // A known driver replaces all seven fields, nulls included. The typed phone gives way to
        // 13800000002, and 李师傅's 420100197001010011 does not linger under 王师傅's name.
        EXPECT_EQ(shown(), (QStringList{QStringLiteral("女"), QStringLiteral("13800000002"), QStringLiteral("中型客车"),
                                        QStringLiteral("<null>"), QStringLiteral("<null>"), QStringLiteral("<null>"),
                                        QStringLiteral("<null>")}));
        // Nothing was saved in this test, so No is queued for the question about unsaved changes.
        rt::testing::answerNextMessageBox(2);
    });
}

} // namespace
