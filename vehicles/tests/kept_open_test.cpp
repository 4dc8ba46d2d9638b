// A new record saved and kept open while another workstation fills in a
// field the first save left empty (车身颜色 of a vehicle, 备注 of a
// violation): the clerk's next save of the field is refused with the
// record's own message, the form keeps what the clerk typed and the other
// workstation's value stays. A field nobody else touched saves again.
#include "by_hand.h"
#include "violations_fixture.h"

#include "other_workstation.h"

#include "vehicles/archive/w_car_data_insert.h"
#include "vehicles/records/w_car_event_register_form.h"

#include <functional>

namespace {

// The refusal, once, with the offer to read the record again (answered 否).
const QString kChanged = QStringLiteral("该记录已被其他用户修改或删除，请刷新后再保存。\n"
                                        "是否重新读取该记录？您修改过的内容会保留在表单上，可以再次保存。");

class KeptOpen : public ByHand<ViolationsTest> {
protected:
    void SetUp() override
    {
        ByHand<ViolationsTest>::SetUp();
        ASSERT_TRUE(other.open(dir.filePath(QStringLiteral("vehicles.db")))) << other.tr.SQLErrText.toStdString();
    }
    OtherWorkstation other;
};

TEST_F(KeptOpen, AFieldTheFirstSaveLeftEmptyIsNotOverwritten)
{
    struct Case {
        const char* name;
        QString form, dataObject, table, keyColumn;
        // Fills in what the first save needs, as the clerk does.
        std::function<void(base::w_public_window&)> fill;
        QString field;   // left empty by the first save
        QString alone;   // a field only the clerk changes
    };
    const std::vector<Case> cases = {
        {"vehicle", QStringLiteral("w_car_data_insert"), QStringLiteral("dw_car_data_insert"),
         QStringLiteral("table_车辆登记表"), QStringLiteral("车牌号码"),
         [](base::w_public_window& f) {
             auto& dw = *f.dw_master;
             typeField(dw, QStringLiteral("车牌号码"), QStringLiteral("鄂C70003"));
             pickFromList(dw, QStringLiteral("车属单位"), QStringLiteral("宜昌客运站"));
             pickFromList(dw, QStringLiteral("车辆类型"), QStringLiteral("中型客车"));
             pickFromList(dw, QStringLiteral("所属路线"), QStringLiteral("L01"));
         },
         QStringLiteral("车身颜色"), QStringLiteral("车主姓名")},
        {"violation", QStringLiteral("w_car_illegal_register_add"), QStringLiteral("dw_car_illegal_register_add"),
         QStringLiteral("kivu_car_Illegal_register"), QStringLiteral("yw_code"),
         [](base::w_public_window& f) {
             pickFromList(*f.dw_master, QStringLiteral("illegalproject"), QStringLiteral("超速"));
             pickVehicle(dynamic_cast<vehicles::w_car_event_register_form&>(f), QStringLiteral("鄂A10001"));
         },
         QStringLiteral("memo"), QStringLiteral("illegalplace")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stored = [&](const QString& key, const QString& column) {
            return text(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :k").arg(column, c.table, c.keyColumn), {key});
        };
        bool ran = false;
        runForm<base::w_public_window>(c.form, requestNo(QStringLiteral("ADD")), [&](base::w_public_window& f) {
            ran = true;
            realinput::settle();
            auto& dw = *f.dw_master;
            c.fill(f);
            ASSERT_EQ(saidOnClick(f.cb_update->widget()), QStringList{QStringLiteral("存盘成功!")});
            const QString key = dw.GetItemString(1, c.keyColumn);
            ASSERT_FALSE(key.isEmpty());

            // Nobody else touched it: a field saves again.
            typeField(dw, c.alone, QStringLiteral("东湖路"));
            ASSERT_EQ(saidOnClick(f.cb_update->widget()), QStringList{QStringLiteral("存盘成功!")});

            // Meanwhile the other workstation fills in the empty field.
            ASSERT_EQ(other.change(c.dataObject, {rt::Value(key)}, c.field, rt::Value(QStringLiteral("白色"))), 1);
            typeField(dw, c.field, QStringLiteral("蓝色"));
            rt::testing::answerNextMessageBox(2);   // 否: not read again
            const QStringList said = saidOnClick(f.cb_update->widget());
            EXPECT_EQ(said, QStringList{kChanged});
            EXPECT_EQ(rt::testing::shownMessages().front().title, QStringLiteral("存盘失败..."));
            EXPECT_EQ(dw.GetItemString(1, c.field), QStringLiteral("蓝色"));
            EXPECT_EQ(stored(key, c.field), QStringLiteral("白色"));
            EXPECT_EQ(stored(key, c.alone), QStringLiteral("东湖路"));
            rt::testing::answerNextMessageBox(2);   // close without saving
            realinput::click(f.cb_close->widget());
        });
        EXPECT_TRUE(ran);
        rt::testing::closeAllWindows();
    }
}

} // namespace
