// A message box on a sheet of the frame, answered with the keys: the sheet
// that asked is the active one again, with the keys where they were.
#include "shell_fixture.h"
#include "m_main.h"

#include "base/toolbar/testing.h"
#include "dialog_probe.h"
#include "goods/goods_document.h"
#include "realinput.h"
#include "runtime/dw/datawindow.h"
#include "runtime/interaction.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class BoxFocus : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        useTestServer();
        ASSERT_NO_FATAL_FAILURE(openFrameLoggedIn());
    }
    void TearDown() override
    {
        rt::setInteractive(false);
        ShellFixture::TearDown();
    }
};

// 采购入库 over the status board: 保存 refused with "'供应商' 字段不能为空!",
// the box answered with Return: the document is the active sheet again, in
// front of the board, and the cursor stands in the field the box names, so
// the keys typed next go there.
TEST_F(BoxFocus, ARefusedSaveOfAReceiptLeavesTheKeysInTheFieldTheBoxNames)
{
    ASSERT_EQ(app::openRegister(QStringLiteral("w_car_boutique_cg_storage")), 1);
    realinput::settle();
    auto* doc = qobject_cast<goods::goods_document*>(rt::WindowRegistry::findOpen(QStringLiteral("w_car_boutique_cg_storage")));
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(rt::WindowRegistry::findOpen(QStringLiteral("w_sheet_pelk")), nullptr) << "the status board is not open";
    QString seen;
    std::function<void()> answer = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, answer);
            return;
        }
        seen = box->text();
        realinput::settle();
        realinput::key(Qt::Key_Return);
    };
    QTimer::singleShot(0, answer);
    rt::setInteractive(true);
    base::testing::clickTool(*doc->dw_button, QStringLiteral("保存"));
    rt::setInteractive(false);
    realinput::settle();
    EXPECT_EQ(seen, QStringLiteral("'供应商' 字段不能为空!"));
    EXPECT_EQ(rt::WindowRegistry::activeWindow(), doc);
    QMdiSubWindow* front = rt::currentFrame()->mdiArea()->activeSubWindow();
    EXPECT_TRUE(front && doc->widget() && front->isAncestorOf(doc->widget())) << "the board came to the front";
    auto& head = *doc->dw_1;
    EXPECT_EQ(head.GetColumnName(), QStringLiteral("supplier_code"));
    QWidget* keys = QApplication::focusWidget();
    EXPECT_TRUE(keys && keys == head.editor()) << "the keys are in "
                                               << (keys ? keys->metaObject()->className() : "nothing");
    ASSERT_TRUE(realinput::type(QStringLiteral("S01")));
    EXPECT_EQ(head.GetText(), QStringLiteral("S01"));
}

} // namespace

namespace {

// Esc on 采购入库 over the status board asks "保存所做的改变吗?" while the
// receipt is asking whether it may close; 取消 keeps it open, and it is
// the sheet in front again with the keys in its field, not the board.
TEST_F(BoxFocus, AReceiptKeptOpenByItsCloseQuestionStaysInFront)
{
    ASSERT_EQ(app::openRegister(QStringLiteral("w_car_boutique_cg_storage")), 1);
    realinput::settle();
    auto* doc = qobject_cast<goods::goods_document*>(rt::WindowRegistry::findOpen(QStringLiteral("w_car_boutique_cg_storage")));
    ASSERT_NE(doc, nullptr);
    QWidget* keysBefore = QApplication::focusWidget();
    ASSERT_TRUE(keysBefore && doc->widget()->isAncestorOf(keysBefore));
    {
        // Return takes the box's default, 取消.
        const box_answers boxes;
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        EXPECT_EQ(box_answers::awaitTold(), QStringList({QStringLiteral("保存所做的改变吗?")}));
    }
    ASSERT_TRUE(rt::IsValid(doc) && doc->isOpen());
    EXPECT_EQ(rt::WindowRegistry::activeWindow(), doc);
    QMdiSubWindow* front = rt::currentFrame()->mdiArea()->activeSubWindow();
    EXPECT_TRUE(front && front->isAncestorOf(doc->widget())) << "the board came to the front";
    EXPECT_EQ(QApplication::focusWidget(), keysBefore);
}

} // namespace
