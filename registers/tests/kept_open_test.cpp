// A new item saved and kept open while another workstation changes its
// content: the clerk's next save of 项目内容 is refused with the record's
// own message, the form keeps what the clerk typed and the other
// workstation's text stays; a content nobody else touched saves again.
#include "registers_fixture.h"

#include "other_workstation.h"
#include "realinput.h"

#include "registers/text/w_text_register_form.h"

#include <QPlainTextEdit>

namespace {

// The refusal, once, with the offer to read the record again (answered 否).
const QString kChanged = QStringLiteral("该记录已被其他用户修改或删除，请刷新后再保存。\n"
                                        "是否重新读取该记录？您修改过的内容会保留在表单上，可以再次保存。");

class KeptOpen : public RegistersTest {
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        ASSERT_TRUE(other.open(dir.filePath(QStringLiteral("registers.db")))) << other.tr.SQLErrText.toStdString();
    }

    // The clerk clicks into the field, selects what it holds and types over it.
    static void typeOver(rt::dw::DataWindow& dw, const QString& column, const QString& text)
    {
        const QRect r = dw.itemRect(1, column);
        ASSERT_FALSE(r.isEmpty()) << column.toStdString();
        realinput::click(dw.viewport(), QPoint(r.center().x(), r.top() + 10));
        realinput::key(Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(realinput::type(text));
    }
    // 保存 clicked; the messages it showed.
    static QStringList save(registers::w_text_register_form& f)
    {
        rt::testing::clearMessages();
        realinput::click(f.cb_update->widget());
        realinput::settle();
        return messageTexts();
    }

    OtherWorkstation other;
};

TEST_F(KeptOpen, TheContentAnotherWorkstationChangedIsNotOverwritten)
{
    struct Case {
        const char* form;
        const char* dataObject;
        const char* table;
    };
    const Case cases[] = {
        {"w_standardization_manage_register", "dw_standardization_manage_register", "table_标准化管理表"},
        {"w_manage_manual_register", "dw_manage_manual_register", "table_管理手册表"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const QString table = QString::fromUtf8(c.table);
        auto memo = [&](const QString& code) {
            return text(QStringLiteral("SELECT memo FROM %1 WHERE yw_code = :c").arg(table), {code});
        };
        runFormOf<registers::w_text_register_form>(QString::fromUtf8(c.form), request(QStringLiteral("ADD")),
                                                   [&](registers::w_text_register_form& f) {
            realinput::settle();
            auto& dw = *f.dw_master;
            typeOver(dw, QStringLiteral("name"), QStringLiteral("消防演练"));
            typeOver(dw, QStringLiteral("memo"), QStringLiteral("安全出口"));
            ASSERT_EQ(save(f), QStringList{QStringLiteral("存盘成功!")});
            const QString code = dw.GetItemString(1, QStringLiteral("yw_code"));
            ASSERT_EQ(memo(code), QStringLiteral("安全出口"));

            // Nobody else touched it: the content saves again.
            typeOver(dw, QStringLiteral("memo"), QStringLiteral("安全出口和消防栓"));
            ASSERT_EQ(save(f), QStringList{QStringLiteral("存盘成功!")});

            // Meanwhile the other workstation rewrites the content.
            ASSERT_EQ(other.change(QString::fromUtf8(c.dataObject), {rt::Value(code)}, QStringLiteral("memo"),
                                   rt::Value(QStringLiteral("另一工位的内容"))),
                      1);
            typeOver(dw, QStringLiteral("memo"), QStringLiteral("报警器"));
            rt::testing::answerNextMessageBox(2);
            const QStringList said = save(f);
            EXPECT_EQ(said, QStringList{kChanged});
            EXPECT_EQ(rt::testing::shownMessages().front().title, QStringLiteral("存盘失败..."));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("memo")), QStringLiteral("报警器"));
            EXPECT_EQ(memo(code), QStringLiteral("另一工位的内容"));
            rt::testing::answerNextMessageBox(2);   // close without saving
            realinput::click(f.cb_close->widget());
        });
        rt::testing::closeAllWindows();
    }
}

} // namespace
