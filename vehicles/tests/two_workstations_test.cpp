// Two workstations on one database change the same vehicle: the later save
// of a field that the other one changed since the form read it is refused
// with the record's own message, the form keeps what the clerk typed and
// the other workstation's value stays; read anew, the clerk's save goes
// through. A field the other one did not touch saves as before, and keeps
// the other's change.
#include "entry_fixture.h"

#include "other_workstation.h"
#include "realinput.h"

using vehicles::w_car_data_insert;

namespace {

const QString kForm = QStringLiteral("w_car_data_insert");
const QString kPlate = QStringLiteral("鄂A10002");
// The refusal asks whether to read the record again (reread_test.cpp); here
// the clerk answers 否.
const QString kChanged = QStringLiteral("该记录已被其他用户修改或删除，请刷新后再保存。\n"
                                        "是否重新读取该记录？您修改过的内容会保留在表单上，可以再次保存。");

class TwoWorkstations : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        exec(QStringLiteral("UPDATE table_车辆登记表 SET 所属路线 = 'L01' WHERE 车牌号码 = :p"), {rt::Value(kPlate)});
        ASSERT_TRUE(other.open(dir.filePath(QStringLiteral("vehicles.db")))) << other.tr.SQLErrText.toStdString();
    }

    // The clerk types the value into the field and clicks 保存; the messages
    // the save shows.
    static QStringList typeAndSave(w_car_data_insert& f, const QString& column, const QString& value)
    {
        enter(*f.dw_master, column, value);
        rt::testing::clearMessages();
        realinput::click(f.cb_update->widget());
        realinput::settle();
        QStringList said;
        for (const auto& m : rt::testing::shownMessages())
            said << m.text;
        return said;
    }

    OtherWorkstation other;
};

TEST_F(TwoWorkstations, SameFieldIsRefusedOtherFieldSaves)
{
    runForm<w_car_data_insert>(kForm, request(QStringLiteral("MOD"), kPlate), [&](w_car_data_insert& f) {
        ASSERT_EQ(f.dw_master->RowCount(), 1);
        // Meanwhile the other workstation paints the vehicle red and saves.
        ASSERT_EQ(other.change(QStringLiteral("dw_car_data_insert"), {rt::Value(kPlate)}, QStringLiteral("车身颜色"),
                               rt::Value(QStringLiteral("红"))),
                  1);

        rt::testing::answerNextMessageBox(2);
        EXPECT_EQ(typeAndSave(f, QStringLiteral("车身颜色"), QStringLiteral("蓝")), QStringList({kChanged}));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车身颜色")), QStringLiteral("蓝"));
        EXPECT_EQ(storedText(QStringLiteral("车身颜色"), kPlate), QStringLiteral("红"));
    });

    // Read anew, the clerk's colour saves; a field the other workstation
    // changes meanwhile that the clerk leaves alone keeps its change.
    runForm<w_car_data_insert>(kForm, request(QStringLiteral("MOD"), kPlate), [&](w_car_data_insert& f) {
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车身颜色")), QStringLiteral("红"));
        ASSERT_EQ(other.change(QStringLiteral("dw_car_data_insert"), {rt::Value(kPlate)}, QStringLiteral("厂牌类型"),
                               rt::Value(QStringLiteral("宇通"))),
                  1);
        EXPECT_EQ(typeAndSave(f, QStringLiteral("车身颜色"), QStringLiteral("蓝")), QStringList({QStringLiteral("存盘成功!")}));
        // Saved once, the form saves again on what it stored.
        EXPECT_EQ(typeAndSave(f, QStringLiteral("车身颜色"), QStringLiteral("白")), QStringList({QStringLiteral("存盘成功!")}));
    });
    EXPECT_EQ(storedText(QStringLiteral("车身颜色"), kPlate), QStringLiteral("白"));
    EXPECT_EQ(storedText(QStringLiteral("厂牌类型"), kPlate), QStringLiteral("宇通"));
}

TEST_F(TwoWorkstations, RecordDeletedMeanwhileIsSaidSo)
{
    runForm<w_car_data_insert>(kForm, request(QStringLiteral("MOD"), kPlate), [&](w_car_data_insert& f) {
        ASSERT_EQ(other.tr.Execute(QStringLiteral("DELETE FROM table_车辆登记表 WHERE 车牌号码 = :p"), {rt::Value(kPlate)}), 0);
        ASSERT_EQ(other.tr.Commit(), 0);
        rt::testing::answerNextMessageBox(2);
        EXPECT_EQ(typeAndSave(f, QStringLiteral("车身颜色"), QStringLiteral("蓝")), QStringList({kChanged}));
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车身颜色")), QStringLiteral("蓝"));
    });
    EXPECT_EQ(storedCount(kPlate), 0);
}

} // namespace
