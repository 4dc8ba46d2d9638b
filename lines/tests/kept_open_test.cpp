// A new line saved and kept open while another workstation fills in its
// 排班人, which the first save left empty: the clerk's next save of the
// field is refused with the record's own message, the form keeps what the
// clerk typed and the other workstation's value stays.
#include "lines_fixture.h"

#include "by_hand.h"
#include "other_workstation.h"

#include "lines/w_transit_line_register.h"

namespace {

// The refusal, once, with the offer to read the record again (answered 否).
const QString kChanged = QStringLiteral("存盘失败.../该记录已被其他用户修改或删除，请刷新后再保存。\n"
                                        "是否重新读取该记录？您修改过的内容会保留在表单上，可以再次保存。");

class KeptOpen : public LinesTest {
protected:
    void SetUp() override
    {
        LinesTest::SetUp();
        ASSERT_TRUE(other.open(dir.filePath(QStringLiteral("lines.db")))) << other.tr.SQLErrText.toStdString();
    }
    static QStringList save(lines::w_transit_line_register& f)
    {
        rt::testing::clearMessages();
        realinput::click(f.cb_update->widget());
        realinput::settle();
        return messageTexts();
    }
    OtherWorkstation other;
};

TEST_F(KeptOpen, AFieldTheFirstSaveLeftEmptyIsNotOverwritten)
{
    base::s_open req;
    req.s_event = QStringLiteral("ADD");
    runForm<lines::w_transit_line_register>(QStringLiteral("w_transit_line_register"), req,
                                            [&](lines::w_transit_line_register& f) {
        auto& dw = *f.dw_master;
        lines_by_hand::typeCell(dw, 1, QStringLiteral("line_name"), QStringLiteral("武汉-襄阳"));
        lines_by_hand::typeCell(dw, 1, QStringLiteral("line"), QStringLiteral("L07"));
        ASSERT_EQ(save(f), QStringList{QStringLiteral("正在存盘.../存盘成功!")});
        const QString code = dw.GetItemString(1, QStringLiteral("yw_code"));
        ASSERT_FALSE(code.isEmpty());

        ASSERT_EQ(other.change(QStringLiteral("dw_transit_line_main"), {rt::Value(code)}, QStringLiteral("salesman"),
                               rt::Value(QStringLiteral("孙八"))),
                  1);
        lines_by_hand::typeCell(dw, 1, QStringLiteral("salesman"), QStringLiteral("周九"));
        rt::testing::answerNextMessageBox(2);
        const QStringList said = save(f);
        EXPECT_EQ(said, QStringList{kChanged});
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("salesman")), QStringLiteral("周九"));
        EXPECT_EQ(text(QStringLiteral("SELECT salesman FROM kivu_transit_line_main WHERE yw_code = :c"), {rt::Value(code)}),
                  QStringLiteral("孙八"));
        rt::testing::answerNextMessageBox(2);   // close without saving
        realinput::click(f.cb_close->widget());
    });
}

} // namespace
