// Two workstations on one record. A save that the other workstation's
// change refused asks whether to read the record again: 是 shows the
// stored record with what the clerk changed typed over it again, ready to
// save; a record deleted meanwhile is said so and the form keeps the
// typing. After its own save a form shows the record as stored, a field
// the other workstation changed meanwhile included. The vehicle form and
// the violation form save through different paths of the entry ancestor.
#include "violations_fixture.h"

#include "other_workstation.h"
#include "realinput.h"

#include "base/register/w_public_window.h"

#include <functional>

namespace {

const QString kChanged = QStringLiteral("该记录已被其他用户修改或删除，请刷新后再保存。\n"
                                        "是否重新读取该记录？您修改过的内容会保留在表单上，可以再次保存。");
const QString kDeleted = QStringLiteral("该记录已被其他用户删除，不能重新读取。表单上保留您输入的内容。");

struct Case {
    const char* name;
    QString form;
    QString dataObject;   // the form's record, read by its key
    QString table, keyColumn, key;
    QString clerks;       // the field the clerk types into
    QString others;       // a field only the other workstation changes
    QString first, then;  // what it writes there, twice
};

class Reread : public ViolationsTest {
protected:
    void SetUp() override
    {
        ViolationsTest::SetUp();
        storeViolation();
        // The vehicle is complete: its form saves it.
        exec(QStringLiteral("UPDATE table_车辆登记表 SET 所属路线 = 'L01' WHERE 车牌号码 = '鄂A10002'"));
        ASSERT_TRUE(other.open(dir.filePath(QStringLiteral("vehicles.db")))) << other.tr.SQLErrText.toStdString();
    }

    // The clerk clicks into the field, types the text over what it holds
    // and leaves it with Tab.
    static void typeField(rt::dw::DataWindow& dw, const QString& column, const QString& text)
    {
        const QRect r = dw.itemRect(1, column);
        ASSERT_FALSE(r.isEmpty()) << column.toStdString();
        realinput::click(dw.viewport(), r.center());
        realinput::key(Qt::Key_A, Qt::ControlModifier);
        realinput::type(text);
        realinput::key(Qt::Key_Tab);
        ASSERT_EQ(dw.GetItemString(1, column), text) << column.toStdString();
    }
    // 保存 clicked; the messages it showed (the boxes answered as queued).
    static QStringList save(base::w_public_window& f)
    {
        rt::testing::clearMessages();
        realinput::click(f.cb_update->widget());
        realinput::settle();
        return messageTexts();
    }
    QString stored(const Case& c, const QString& column)
    {
        return text(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM %2 WHERE %3 = :k").arg(column, c.table, c.keyColumn),
                    {c.key});
    }
    int otherSaves(const Case& c, const QString& column, const QString& value)
    {
        return other.change(c.dataObject, {rt::Value(c.key)}, column, rt::Value(value));
    }

    OtherWorkstation other;
};

TEST_F(Reread, TheRefusedClerkReadsTheRecordAgainKeepingWhatWasTyped)
{
    const std::vector<Case> cases = {
        {"vehicle", QStringLiteral("w_car_data_insert"), QStringLiteral("dw_car_data_insert"),
         QStringLiteral("table_车辆登记表"), QStringLiteral("车牌号码"), QStringLiteral("鄂A10002"),
         QStringLiteral("车主姓名"), QStringLiteral("厂牌类型"), QStringLiteral("宇通"), QStringLiteral("金龙")},
        {"violation", QStringLiteral("w_car_illegal_register_add"), QStringLiteral("dw_car_illegal_register_add"),
         QStringLiteral("kivu_car_Illegal_register"), QStringLiteral("yw_code"), QStringLiteral("WZ24030110300012"),
         QStringLiteral("memo"), QStringLiteral("illegalplace"), QStringLiteral("东湖路"), QStringLiteral("光谷大道")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base::s_open req;
        req.s_event = QStringLiteral("MOD");
        req.userid = c.key;
        req.ywcode = c.key;
        runForm<base::w_public_window>(c.form, req, [&](base::w_public_window& f) {
            realinput::settle();
            auto& dw = *f.dw_master;
            ASSERT_EQ(dw.RowCount(), 1);
            // Meanwhile the other workstation changes the clerk's field and another one.
            ASSERT_EQ(otherSaves(c, c.clerks, QStringLiteral("其他工作站")), 1);
            ASSERT_EQ(otherSaves(c, c.others, c.first), 1);

            typeField(dw, c.clerks, QStringLiteral("王小明"));
            rt::testing::answerNextMessageBox(1);   // 是: read it again
            EXPECT_EQ(save(f), QStringList{kChanged});
            EXPECT_EQ(rt::testing::shownMessages().front().title, QStringLiteral("存盘失败..."));
            // The stored record with the typing over it again.
            EXPECT_EQ(item(dw, c.clerks), QStringLiteral("王小明"));
            EXPECT_EQ(item(dw, c.others), c.first);
            EXPECT_EQ(stored(c, c.clerks), QStringLiteral("其他工作站"));
            EXPECT_EQ(save(f), QStringList{QStringLiteral("存盘成功!")});
            EXPECT_EQ(stored(c, c.clerks), QStringLiteral("王小明"));
            EXPECT_EQ(stored(c, c.others), c.first);

            // After its own save the form shows what is stored, a field
            // the other workstation changed meanwhile included.
            ASSERT_EQ(otherSaves(c, c.others, c.then), 1);
            typeField(dw, c.clerks, QStringLiteral("李小红"));
            EXPECT_EQ(save(f), QStringList{QStringLiteral("存盘成功!")});
            EXPECT_EQ(item(dw, c.others), c.then);
            EXPECT_EQ(stored(c, c.clerks), QStringLiteral("李小红"));
            // ... and saves again on it.
            typeField(dw, c.clerks, QStringLiteral("赵大海"));
            EXPECT_EQ(save(f), QStringList{QStringLiteral("存盘成功!")});

            // 否 leaves the form as typed.
            ASSERT_EQ(otherSaves(c, c.clerks, QStringLiteral("其他工作站")), 1);
            typeField(dw, c.clerks, QStringLiteral("孙悟"));
            rt::testing::answerNextMessageBox(2);
            EXPECT_EQ(save(f), QStringList{kChanged});
            EXPECT_EQ(item(dw, c.clerks), QStringLiteral("孙悟"));
            EXPECT_EQ(item(dw, c.others), c.then);
            EXPECT_EQ(stored(c, c.clerks), QStringLiteral("其他工作站"));

            // Deleted meanwhile: said so, and the form keeps the typing.
            ASSERT_EQ(other.tr.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :k").arg(c.table, c.keyColumn), {rt::Value(c.key)}),
                      0);
            ASSERT_EQ(other.tr.Commit(), 0);
            rt::testing::answerNextMessageBox(1);
            EXPECT_EQ(save(f), (QStringList{kChanged, kDeleted}));
            EXPECT_EQ(item(dw, c.clerks), QStringLiteral("孙悟"));
            EXPECT_EQ(item(dw, c.others), c.then);
            rt::testing::answerNextMessageBox(2);   // close without saving
            realinput::click(f.cb_close->widget());
        });
        rt::testing::closeAllWindows();
    }
}

} // namespace
