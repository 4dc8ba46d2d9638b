// A new part card saved and kept open while another workstation fills in
// its 配件规格, which the first save left empty: the clerk's next save of
// the field is refused with the record's own message, the card keeps what
// the clerk typed and the other workstation's value stays. A field nobody
// else touched saves again.
#include "parts_db.h"

#include "other_workstation.h"
#include "realinput.h"
#include "typing.h"

using parts::w_car_partinfo_insert;

namespace {

// The refusal, once, with the offer to read the record again (answered 否).
const QString kChanged = QStringLiteral("该记录已被其他用户修改或删除，请刷新后再保存。\n"
                                        "是否重新读取该记录？您修改过的内容会保留在表单上，可以再次保存。");

class KeptOpen : public PartsTest {
protected:
    void SetUp() override
    {
        PartsTest::SetUp();
        fillParts();
        ASSERT_TRUE(other.open(dir.filePath(QStringLiteral("parts.db")))) << other.tr.SQLErrText.toStdString();
    }
    static QStringList save(w_car_partinfo_insert& w)
    {
        rt::testing::clearMessages();
        realinput::click(w.cb_update->widget());
        realinput::settle();
        return messageTexts();
    }
    static QString stored(const QString& col, const QString& code)
    {
        return text(QStringLiteral("SELECT %1 FROM ba_car_partinfo_list WHERE 配件编码 = :c").arg(col), {code});
    }
    OtherWorkstation other;
};

TEST_F(KeptOpen, AFieldTheFirstSaveLeftEmptyIsNotOverwritten)
{
    runCard(request(QStringLiteral("ADD")), [&](w_car_partinfo_insert& w) {
        realinput::settle();
        auto& dw = *w.dw_master;
        testsupport::typeCell(dw, 1, QStringLiteral("配件名称"), QStringLiteral("机油"));
        ASSERT_EQ(save(w), QStringList{QStringLiteral("存盘成功!")});
        const QString code = dw.GetItemString(1, QStringLiteral("配件编码"));
        ASSERT_FALSE(code.isEmpty());
        testsupport::typeCell(dw, 1, QStringLiteral("配件名称"), QStringLiteral("机油滤清器"));
        ASSERT_EQ(save(w), QStringList{QStringLiteral("存盘成功!")});

        ASSERT_EQ(other.change(QStringLiteral("dw_car_partinfo_insert"), {rt::Value(code)}, QStringLiteral("配件规格"),
                               rt::Value(QStringLiteral("10W"))),
                  1);
        testsupport::typeCell(dw, 1, QStringLiteral("配件规格"), QStringLiteral("20W"));
        rt::testing::answerNextMessageBox(2);   // 否: not read again
        const QStringList said = save(w);
        EXPECT_EQ(said, QStringList{kChanged});
        EXPECT_EQ(rt::testing::shownMessages().front().title, QStringLiteral("存盘失败..."));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("配件规格")), QStringLiteral("20W"));
        EXPECT_EQ(stored(QStringLiteral("配件规格"), code), QStringLiteral("10W"));
        EXPECT_EQ(stored(QStringLiteral("配件名称"), code), QStringLiteral("机油滤清器"));
        rt::testing::answerNextMessageBox(2);   // close without saving
        realinput::click(w.cb_close->widget());
    });
}

} // namespace
