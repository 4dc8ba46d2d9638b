// Refusals typed into a receipt at a fast typist's pace, then Ctrl+S, the
// boxes real ones answered with Return: each refusal is told once with its
// own text, the save waits for them, and the cursor is in the first field
// refused with what was typed there.
#include "goods_document_db.h"
#include "goods_by_hand.h"

#include "dialog_probe.h"
#include "typing.h"

namespace {

class GoodsRefusals : public GoodsByHand<GoodsDesk> {
protected:
    static goods::goods_document* openReceipt()
    {
        rt::Window* opened = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_car_boutique_cg_storage"), nullptr, &opened), 1);
        realinput::settle();
        return qobject_cast<goods::goods_document*>(opened);
    }
    // What the head shows in the field: the edit's text where the cursor
    // is, else what the grid draws.
    static QString shownIn(rt::dw::DataWindow& dw, const QString& column)
    {
        realinput::settle();
        if (dw.GetColumnName() == column && dw.editor() && realinput::focused() == dw.editor())
            return dw.GetText();
        for (const auto& it : dw.view().items())
            if (it.row == 1 && it.object == column)
                return it.text;
        return QStringLiteral("<not drawn>");
    }
};

// 仓库 `xyz` Tab, Tab over 业务员, 付款方式 `zz` Tab 装卸费 `-1.234` at 20 ms a
// key, then Ctrl+S at once: three boxes, each with the field's own text,
// no save and no check of the save after them; the cursor is in 仓库, and
// the fields after it show what was typed into them.
TEST_F(GoodsRefusals, ThreeRefusedThenCtrlSAreEachToldOnceAndTheSaveWaits)
{
    goods::goods_document* w = openReceipt();
    ASSERT_NE(w, nullptr);
    auto& head = *w->dw_1;
    clickCell(head, 1, QStringLiteral("stockcode"));
    {
        const box_answers boxes;
        ASSERT_TRUE(testsupport::typeAtPace(QStringLiteral("xyz\t\tzz\t-1.234")));
        ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
        EXPECT_EQ(box_answers::awaitTold(), QStringList({QStringLiteral("“仓库”输入的值“xyz”不符合要求"),
                                                         QStringLiteral("“付款方式”输入的值“zz”不符合要求"),
                                                         QStringLiteral("“装卸费”输入的值“-1.234”不符合要求")}));
    }
    EXPECT_EQ(head.GetColumnName(), QStringLiteral("stockcode"));
    EXPECT_EQ(realinput::focused(), head.editor());
    // The list takes no typing: with the cursor in it, it shows what it holds.
    EXPECT_EQ(shownIn(head, QStringLiteral("stockcode")), QString());
    EXPECT_EQ(shownIn(head, QStringLiteral("settlekind")), QStringLiteral("zz"));
    EXPECT_EQ(shownIn(head, QStringLiteral("装卸费")), QStringLiteral("-1.234"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main")), 0);
    rt::testing::answerNextMessageBox(2);
    rt::Close(w);
    realinput::settle();
}

} // namespace
