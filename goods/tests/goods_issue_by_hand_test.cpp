// The goods issue (销售出库) as a clerk works it with keyboard and mouse
// only, from the window the menu opens: 新单 clicked, the customer and the
// vehicle chosen in their pickers with a double-click, a fee typed, the
// goods and the warehouse picked in the line with the keys, the quantity
// typed, 保存 and 审核 clicked, the document found again with 查询单据, a
// refused save that keeps the line, and 退出 with changes that asks.
#include "goods_by_hand.h"

#include "vehicles/archive/vehicles.h"
#include "vehicles/archive/testing.h"
#include "base/toolbar/testing.h"

namespace {

class IssueByHandOnly : public GoodsByHand<GoodsDesk> {
protected:
    // "..." beside the plate opens the vehicle picker; a double-click on
    // the plate chooses it.
    static void pickPlate(goods::goods_document& w, const QString& plate)
    {
        bool shown = false;
        vehicles::testing::chooseOnNextPicker(plate, shown);
        realinput::click(w.cb_2->widget());
        ASSERT_TRUE(shown) << "the vehicle picker did not open";
        EXPECT_EQ(w.dw_1->GetItemString(1, QStringLiteral("carno")), plate);
    }
};

TEST_F(IssueByHandOnly, AnIssueTypedAndPickedIsSavedAuditedAndFoundAgain)
{
    rt::Window* opened = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_car_boutique_xs_storage"), nullptr, &opened), 1);
    realinput::settle();
    auto* w = qobject_cast<goods::w_car_boutique_xs_storage*>(opened);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->dw_1->editor(), nullptr);
    EXPECT_EQ(realinput::focused(), w->dw_1->editor()) << "the opened document does not take the keys";
    // 新单 asks even for the document the window opened with; 否 starts
    // another.
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);
    clickItem(*w, QStringLiteral("新单"));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("您已经修改或录入新的数据，请先保存单据!")}));
    auto& head = *w->dw_1;
    auto& lines = *w->dw_2;
    const QString number = code(*w);
    ASSERT_FALSE(number.isEmpty());
    // The keys go to the document at once, to the field with the cursor.
    ASSERT_NE(head.editor(), nullptr) << "no field of the header shows the cursor";
    QWidget* keys = realinput::focused();
    EXPECT_EQ(keys, head.editor()) << "the cursor's field does not take the keys, "
                                   << (keys ? keys->metaObject()->className() : "nothing") << " "
                                   << (keys ? keys->objectName().toStdString() : std::string()) << " does";

    pickCustomer(*w, QStringLiteral("海螺"), QStringLiteral("海螺水泥"));
    EXPECT_EQ(head.GetItemString(1, QStringLiteral("supplier_code")), QStringLiteral("K02"));
    pickPlate(*w, QStringLiteral("鄂A67890"));
    typeField(head, QStringLiteral("装卸费"), QStringLiteral("12.5"));
    EXPECT_EQ(head.GetItemDecimal(1, QStringLiteral("totalmoney")).toString(), QStringLiteral("12.5"));
    pickFromList(lines, QStringLiteral("pjmc"), QStringLiteral("水泥"), 1);
    typeCell(lines, 1, QStringLiteral("sl"), QStringLiteral("12"));
    pickFromList(lines, QStringLiteral("stock"), QStringLiteral("A"), 1);
    // 新明细 puts the cursor, and the keys, into a new line; left untouched
    // it is not stored.
    clickItem(*w, QStringLiteral("新明细"));
    ASSERT_EQ(lines.RowCount(), 2);
    EXPECT_EQ(lines.GetRow(), 2);
    ASSERT_NE(lines.editor(), nullptr);
    EXPECT_EQ(realinput::focused(), lines.editor()) << "the new line does not take the keys";

    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);   // not audited at once
    clickItem(*w, QStringLiteral("保存"));
    ASSERT_EQ(messageTexts().size(), 1) << messageTexts().join('|').toStdString();
    EXPECT_TRUE(messageTexts().first().startsWith(QStringLiteral("存盘成功!"))) << messageTexts().first().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main_xs WHERE yw_code = '%1' AND supplier_code = 'K02' "
                                   "AND supplier_name = '海螺水泥' AND carno = '鄂A67890' AND totalmoney = 12.5")
                        .arg(number)),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail_xs WHERE yw_code = '%1' AND pjmc = '水泥' "
                                   "AND sl = 12 AND stock = 'A'")
                        .arg(number)),
              1);
    EXPECT_EQ(balance("海螺水泥", "水泥").quantity, 30.0);   // not before the audit

    rt::testing::clearMessages();
    clickItem(*w, QStringLiteral("审核"));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("已审核成功!")}));
    EXPECT_EQ(balance("海螺水泥", "水泥").quantity, 18.0);
    EXPECT_TRUE(w->stampVisible());

    // A second document: a line without a warehouse is refused and kept.
    rt::testing::answerNextMessageBox(2);
    clickItem(*w, QStringLiteral("新单"));
    const QString second = code(*w);
    EXPECT_NE(second, number);
    pickCustomer(*w, QStringLiteral("华新"), QStringLiteral("华新建材"));
    pickFromList(lines, QStringLiteral("pjmc"), QStringLiteral("矿粉"), 1);
    typeCell(lines, 1, QStringLiteral("sl"), QStringLiteral("4"));
    rt::testing::clearMessages();
    clickItem(*w, QStringLiteral("保存"));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("第1行,'入库仓库' 字段不能为空!")}));
    EXPECT_EQ(lines.GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("矿粉"));
    EXPECT_EQ(lines.GetItemDecimal(1, QStringLiteral("sl")).toString(), QStringLiteral("4"));
    EXPECT_EQ(head.GetItemString(1, QStringLiteral("supplier_name")), QStringLiteral("华新建材"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main_xs WHERE yw_code = '%1'").arg(second)), 0);

    // 查询单据 with the unsaved document: 否 to the question opens the find
    // dialog; the number typed, 检索 and a double-click load the audited
    // document, locked.
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);
    bool found = false;
    findNextByNumber(number, found);
    clickItem(*w, QStringLiteral("查询单据"));
    ASSERT_TRUE(found) << "查询单据 opened no find dialog";
    EXPECT_EQ(messageTexts().value(0), QStringLiteral("您已经修改或录入新的数据，请先保存单据!"));
    EXPECT_EQ(code(*w), number);
    EXPECT_EQ(lines.GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("水泥"));
    EXPECT_TRUE(w->stampVisible());

    // A third, typed into and closed with 退出: the question's 否 closes the
    // window and stores nothing.
    rt::testing::answerNextMessageBox(2);
    clickItem(*w, QStringLiteral("新单"));
    const QString third = code(*w);
    pickCustomer(*w, QStringLiteral("华新"), QStringLiteral("华新建材"));
    const QPointer<goods::w_car_boutique_xs_storage> window(w);
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);
    clickItem(*w, QStringLiteral("退出"));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?")}));
    EXPECT_TRUE(window.isNull() || !window->isOpen()) << "退出 and 否 left the window open";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main_xs WHERE yw_code = '%1'").arg(third)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main_xs")), 1);
}

} // namespace
