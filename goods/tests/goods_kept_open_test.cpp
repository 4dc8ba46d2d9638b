// A new receipt saved, not yet audited and kept open while another
// workstation fills in its 备注, which the first save left empty: the
// clerk's next save of the field is refused with the record's own
// message, the receipt keeps what the clerk typed and the other
// workstation's text stays. A field nobody else touched saves again.
#include "goods_document_db.h"

#include "other_workstation.h"

namespace {

// The refusal, once, with the offer to read the record again (answered 否).
const QString kChanged = QStringLiteral("该记录已被其他用户修改或删除，请刷新后再保存。\n"
                                        "是否重新读取该记录？您修改过的内容会保留在表单上，可以再次保存。");

class ReceiptKeptOpen : public ReceiptByHand {
protected:
    void SetUp() override
    {
        ReceiptByHand::SetUp();
        ASSERT_TRUE(other.open(dir.filePath(QStringLiteral("goods.db")))) << other.tr.SQLErrText.toStdString();
    }
    OtherWorkstation other;
};

TEST_F(ReceiptKeptOpen, AFieldTheFirstSaveLeftEmptyIsNotOverwritten)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    byHand(*w, QStringLiteral("水泥"), QStringLiteral("12"));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);   // no audit now
    clickButton(*w, QStringLiteral("保存"));
    ASSERT_TRUE(messages().last().startsWith(QStringLiteral("存盘成功!"))) << messages().join("|").toStdString();
    const QString yw = code(*w);
    ASSERT_FALSE(yw.isEmpty());
    auto stored = [&](const char* column) {
        return TestDatabase::text(QStringLiteral("SELECT %1 FROM kivu_boutique_storage_main WHERE yw_code = :c").arg(QLatin1String(column)), {yw});
    };

    // Nobody else touched it: a field saves again.
    typeCell(*w->dw_1, 1, QStringLiteral("selfno"), QStringLiteral("Z-9"));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("保存"));
    ASSERT_TRUE(messages().last().startsWith(QStringLiteral("存盘成功!"))) << messages().join("|").toStdString();

    ASSERT_EQ(other.change(QStringLiteral("dw_car_boutique_cg_storage_main"), {rt::Value(yw)}, QStringLiteral("memo"),
                           rt::Value(QStringLiteral("另一工位的备注"))),
              1);
    typeCell(*w->dw_1, 1, QStringLiteral("memo"), QStringLiteral("本工位的备注"));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);   // 否: not read again
    clickButton(*w, QStringLiteral("保存"));
    const QStringList said = messages();
    EXPECT_EQ(said, QStringList{kChanged});
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("memo")), QStringLiteral("本工位的备注"));
    EXPECT_EQ(stored("memo"), QStringLiteral("另一工位的备注"));
    EXPECT_EQ(stored("selfno"), QStringLiteral("Z-9"));
}

} // namespace
