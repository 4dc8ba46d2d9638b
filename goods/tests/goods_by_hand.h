#pragma once
// The goods documents worked with keyboard and mouse only, on top of a
// document fixture (goods_document_db.h): the toolbar's items clicked, the
// customer chosen in its picker (a piece of the name typed, 检索 clicked,
// the row taken with a double-click, 确 定 or Return), and the stock the
// ledger holds.
#include "goods_document_db.h"

#include "../../vehicles/tests/by_hand.h"

#include "goods/goods.h"
#include "goods/goods_find.h"
#include "goods/goods_pickers.h"
#include "vehicles/archive/vehicles.h"

#include <QPointer>

// In the document fixture's unnamed namespace, as the fixture it builds on.
namespace {

// The desk of the by-hand tests: the customers K01 华新建材 and K02
// 海螺水泥, two vehicles, and 30 水泥 of 海螺水泥 in warehouse A.
class GoodsDesk : public ReceiptByHand {
protected:
    void SetUp() override
    {
        ReceiptByHand::SetUp();
        if (HasFatalFailure())
            return;
        vehicles::registerWindows();
        exec(QStringLiteral("INSERT INTO ba_car_purchase_info (purchase_No, purchase_company) VALUES "
                            "('K01', '华新建材'), ('K02', '海螺水泥')"));
        exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车属单位) VALUES "
                            "('CL1', '鄂A12345', '一车队'), ('CL2', '鄂A67890', '二车队')"));
        // 30 水泥 of 海螺水泥 lie in warehouse A.
        exec(QStringLiteral("INSERT INTO kivu_boutique_stock_info (仓库, 客户名称, 货物名称, 数量, 重量, 单据编号, 标志) "
                            "VALUES ('A', '海螺水泥', '水泥', 30, 29.5, 'JPC0001', '入库')"));
    }
    static QStringList messageTexts() { return messages(); }
};

// How the clerk takes the customer's row in the picker.
enum class Take { DoubleClick, Ok, Return };

template <class Desk> class GoodsByHand : public ByHand<Desk> {
protected:
    // A left click on the window's toolbar item with this caption.
    static void clickItem(goods::goods_document& w, const QString& caption)
    {
        ASSERT_NO_FATAL_FAILURE(base::testing::clickButton(*w.dw_button, w.buttonNumber(caption))) << caption.toStdString();
        realinput::settle();
    }

    // "..." beside the customer opens the customer picker; the clerk types
    // a piece of the name, clicks 检索 and takes the customer's row.
    static void pickCustomer(goods::goods_document& w, const QString& piece, const QString& company,
                             Take how = Take::DoubleClick)
    {
        bool shown = false;
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto* p = dynamic_cast<goods::goods_picker*>(&win);
            ASSERT_NE(p, nullptr);
            shown = true;
            realinput::settle();
            const QPointer<goods::goods_picker> picker(p);
            realinput::click(p->sle_1->widget());
            ASSERT_TRUE(realinput::type(piece));
            realinput::click(p->cb_1->widget());
            ASSERT_EQ(p->dw_1->RowCount(), 1) << "检索 did not narrow the customers to " << piece.toStdString();
            const QPoint cell = p->dw_1->itemRect(1, QStringLiteral("purchase_company")).center();
            switch (how) {
            case Take::DoubleClick: realinput::doubleClick(p->dw_1->viewport(), cell); break;
            case Take::Ok:
                realinput::click(p->dw_1->viewport(), cell);
                if (!picker.isNull())
                    realinput::click(p->cb_2->widget());
                break;
            case Take::Return:
                realinput::click(p->dw_1->viewport(), cell);
                realinput::key(Qt::Key_Return);
                break;
            }
            realinput::settle();
            EXPECT_TRUE(picker.isNull() || !picker->isOpen()) << "the picker chose no customer";
        });
        realinput::click(w.cb_1->widget());
        realinput::settle();
        ASSERT_TRUE(shown) << "the customer picker did not open";
        EXPECT_EQ(w.dw_1->GetItemString(1, QStringLiteral("supplier_name")), company);
    }

    // The next find dialog finds a document by its number: the last six
    // digits typed, 检索 clicked and its one row double-clicked, which loads
    // the document and closes the dialog. `found` says whether it opened.
    static void findNextByNumber(const QString& number, bool& found)
    {
        found = false;
        rt::testing::onNextResponseWindow([number, &found](rt::Window& win) {
            auto* d = dynamic_cast<goods::goods_find_dialog*>(&win);
            ASSERT_NE(d, nullptr);
            found = true;
            realinput::settle();
            realinput::click(d->sle_1->widget());
            ASSERT_TRUE(realinput::type(number.right(6)));
            realinput::click(d->cb_5->widget());
            ASSERT_EQ(d->dw_1->RowCount(), 1);
            const QPointer<goods::goods_find_dialog> dialog(d);
            realinput::doubleClick(d->dw_1->viewport(), d->dw_1->itemRect(1, QStringLiteral("yw_code")).center());
            EXPECT_TRUE(dialog.isNull() || !dialog->isOpen()) << "the double-click chose no document";
        });
    }

    static goods::StockBalance balance(const char* customer, const char* goodsName)
    {
        return goods::stockBalance(QStringLiteral("A"), QString::fromUtf8(customer), QString::fromUtf8(goodsName));
    }
};

} // namespace
