// The goods receipt as a clerk works it: new document, save, audit into the
// movement ledger, revocation, and the refusals in between.
#include "goods_document_db.h"
#include "busy_desk.h"

namespace {

TEST_F(ReceiptTest, NewDocumentHasNumberClerkAndOneUntouchedLine)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_1->RowCount(), 1) << messages().join("/").toStdString();
    const QString code = w->dw_1->GetItemString(1, QStringLiteral("yw_code"));
    EXPECT_TRUE(code.startsWith(QStringLiteral("JPC"))) << code.toStdString();
    EXPECT_EQ(code.size(), 3 + 6 + 2 + 4);
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("human")), QStringLiteral("张三"));
    ASSERT_EQ(w->dw_2->RowCount(), 1);
    EXPECT_EQ(w->dw_2->GetItemString(1, QStringLiteral("yw_code")), code);
    EXPECT_EQ(w->dw_2->ModifiedCount(), 0);
    EXPECT_FALSE(w->itemEnabled(QStringLiteral("审核")));
}

TEST_F(ReceiptTest, SaveRefusals)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    enter(*w->dw_2, 1, QStringLiteral("pjmc"), QStringLiteral("水泥"));
    EXPECT_EQ(w->ue_save(), -1);
    EXPECT_EQ(messages().last(), QStringLiteral("'供应商' 字段不能为空!"));
    enter(*w->dw_1, 1, QStringLiteral("supplier_code"), QStringLiteral("K01"));
    EXPECT_EQ(w->ue_save(), -1);
    EXPECT_EQ(messages().last(), QStringLiteral("第1行,'入库仓库' 字段不能为空!"));
    enter(*w->dw_2, 1, QStringLiteral("stock"), QStringLiteral("A"));
    enter(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("0"));
    EXPECT_EQ(w->ue_save(), -1);
    EXPECT_EQ(messages().last(), QStringLiteral("第1行,'数量'不能为0!"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main")), 0);
}

TEST_F(ReceiptTest, SaveAuditRevokeKeepsStockRight)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    fill(*w);
    rt::testing::answerNextMessageBox(2);   // do not audit at once
    ASSERT_EQ(w->ue_save(), 1);
    const QString code = w->dw_1->GetItemString(1, QStringLiteral("yw_code"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail WHERE yw_code = '%1'").arg(code)), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info")), 0);

    ASSERT_EQ(w->ue_sh(), 1);
    EXPECT_EQ(messages().last(), QStringLiteral("已审核成功!"));
    EXPECT_EQ(text(QStringLiteral("SELECT checkstates FROM kivu_boutique_storage_main")), QStringLiteral("Y"));
    EXPECT_EQ(text(QStringLiteral("SELECT checkman FROM kivu_boutique_storage_main")), QStringLiteral("张三"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 标志 = '入库' AND 备注 = '采购入库审核'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 重量 IS NULL")), 1);
    auto b = goods::stockBalance(QStringLiteral("A"), QStringLiteral("华新建材"), QStringLiteral("水泥"));
    EXPECT_DOUBLE_EQ(b.quantity, 30);
    EXPECT_DOUBLE_EQ(b.weight, 29.5);
    EXPECT_TRUE(w->stampVisible());
    EXPECT_EQ(w->stampText(), QStringLiteral("已   审   核"));
    EXPECT_FALSE(w->itemEnabled(QStringLiteral("保存")));
    EXPECT_TRUE(w->itemEnabled(QStringLiteral("反审核")));

    // A second audit of the same receipt is refused and writes nothing.
    EXPECT_EQ(w->ue_sh(), -1);
    EXPECT_EQ(messages().last(), QStringLiteral("单据已审核，不能审核"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info")), 2);

    ASSERT_EQ(w->ue_fsh(), 1);
    EXPECT_EQ(messages().last(), QStringLiteral("已弃审！"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main WHERE checkstates = 'Y'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main WHERE checkdate IS NULL AND checkman = ''")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 标志 = '出库' AND 数量 = -30 AND 重量 = -29.5")), 1);
    b = goods::stockBalance(QStringLiteral("A"), QStringLiteral("华新建材"), QStringLiteral("水泥"));
    EXPECT_DOUBLE_EQ(b.quantity, 0);
    EXPECT_DOUBLE_EQ(b.weight, 0);
    EXPECT_FALSE(w->stampVisible());

    // Revoking again is refused: the stock is not taken out twice.
    EXPECT_EQ(w->ue_fsh(), -1);
    EXPECT_EQ(messages().last(), QStringLiteral("单据未审核，不能反审核"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info")), 4);

    ASSERT_EQ(w->ue_sh(), 1);
    b = goods::stockBalance(QStringLiteral("A"), QStringLiteral("华新建材"), QStringLiteral("水泥"));
    EXPECT_DOUBLE_EQ(b.quantity, 30);
}

TEST_F(ReceiptTest, FailedAuditRollsBackMarkAndRows)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    fill(*w);
    rt::testing::answerNextMessageBox(2);
    ASSERT_EQ(w->ue_save(), 1);
    // The ledger refuses its second row: nothing of the audit may stay.
    exec(QStringLiteral("CREATE TRIGGER refuse_kf BEFORE INSERT ON kivu_boutique_stock_info WHEN NEW.货物名称 = '矿粉' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    rt::testing::clearMessages();
    EXPECT_EQ(w->ue_sh(), -1);
    // One box, naming the audit, never the save.
    ASSERT_EQ(messages().size(), 1) << messages().join('|').toStdString();
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("审核失败："))) << messages().last().toStdString();
    EXPECT_FALSE(messages().last().contains(QStringLiteral("存盘")) || messages().last().contains(QStringLiteral("保存")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info")), 0);
    EXPECT_NE(text(QStringLiteral("SELECT checkstates FROM kivu_boutique_storage_main")), QStringLiteral("Y"));
    EXPECT_NE(w->dw_1->GetItemString(1, QStringLiteral("checkstates")), QStringLiteral("Y"));
    EXPECT_EQ(w->dw_1->ModifiedCount(), 0);
    EXPECT_EQ(w->dw_3->RowCount(), 0);
    exec(QStringLiteral("DROP TRIGGER refuse_kf"));
    ASSERT_EQ(w->ue_sh(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info")), 2);
}

TEST_F(ReceiptTest, UnsavedWorkIsNotLostOrOrphaned)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    fill(*w);
    // Deleting a line of a receipt whose header is not stored stores nothing.
    w->dw_2->SetRow(2);
    w->ue_deletedw2();
    EXPECT_EQ(w->dw_2->RowCount(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail")), 0);
    // Closing with Yes while the save refuses keeps the window and its work.
    w->dw_1->SetItem(1, QStringLiteral("supplier_code"), rt::Value(QString()));
    rt::testing::answerNextMessageBox(1);
    rt::Close(w);
    flush();
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(messages().last(), QStringLiteral("'供应商' 字段不能为空!"));
    EXPECT_EQ(w->dw_2->GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("水泥"));
}

TEST_F(ReceiptTest, FeeTotalFollowsTyping)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    enter(*w->dw_1, 1, QStringLiteral("装卸费"), QStringLiteral("10"));
    enter(*w->dw_1, 1, QStringLiteral("运输费"), QStringLiteral("5"));
    enter(*w->dw_1, 1, QStringLiteral("其他费用"), QStringLiteral("2.5"));
    rt::dw::DwObject dwo;
    dwo.name = QStringLiteral("仓储费");
    dwo.type = QStringLiteral("column");
    w->dw_1->TriggerEvent(QStringLiteral("editchanged"), rt::Args{1L, dwo, QStringLiteral("3")});
    EXPECT_EQ(w->dw_1->GetItemDecimal(1, QStringLiteral("totalmoney")).toString(), QStringLiteral("20.5"));
}

TEST_F(ReceiptTest, AuditedReceiptCannotBeDeleted)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    fill(*w);
    rt::testing::answerNextMessageBox(1);   // audit at once
    ASSERT_EQ(w->ue_save(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT checkstates FROM kivu_boutique_storage_main")), QStringLiteral("Y"));
    w->ue_delete();
    EXPECT_EQ(messages().last(), QStringLiteral("单据已审核，不能删除"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main")), 1);
}

} // namespace

namespace {
TEST(GoodsDataWindows, AllDefinitionsLoad)
{
    goods::registerGoods();
    for (const char* name : {"dw_car_boutique_cg_storage_main", "dw_car_boutique_cg_storage_detail",
                             "dw_car_boutique_cg_kc_list", "d_jh_fb_ck", "dw_car_boutique_xs_storage_main",
                             "dw_car_boutique_xs_storage_detail"}) {
        QString error;
        EXPECT_TRUE(rt::dw::DefinitionLibrary::instance().load(QString::fromLatin1(name), &error).has_value())
            << name << ": " << error.toStdString();
    }
}
} // namespace


namespace {


TEST_F(ReceiptByHand, ClerkTypesAndPicksALineAndSavesIt)
{
    exec(QStringLiteral("INSERT INTO ba_qxqp_cangku_info (bm, mc, tybz) VALUES ('02', 'B', '0'), ('03', '停用', '1')"));
    auto* w = open();
    ASSERT_NE(w, nullptr);
    typeCell(*w->dw_1, 1, QStringLiteral("supplier_code"), QStringLiteral("K01"));
    typeCell(*w->dw_1, 1, QStringLiteral("supplier_name"), QStringLiteral("华新建材"));
    pickGoods(*w->dw_2, 1, QStringLiteral("粉煤灰"));
    EXPECT_EQ(w->dw_2->GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("粉煤灰"));
    // Typing the name chooses it as well.
    QWidget* e = clickCell(*w->dw_2, 1, QStringLiteral("pjmc"));
    type(e, QStringLiteral("水"));
    QTest::keyClick(e, Qt::Key_Tab);
    flush();
    EXPECT_EQ(w->dw_2->GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("水泥"));
    typeCell(*w->dw_2, 1, QStringLiteral("gg"), QStringLiteral("B7"));
    typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("12"));
    // The warehouse list offers the warehouses in use.
    EXPECT_EQ(pickWarehouse(*w->dw_2, 1, 2), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(w->dw_2->GetItemString(1, QStringLiteral("stock")), QStringLiteral("B"));

    rt::testing::answerNextMessageBox(2);   // no audit now
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("存盘成功!"))) << messages().join("|").toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT pjmc || '|' || gg || '|' || sl || '|' || stock FROM kivu_boutique_storage_detail "
                                  "WHERE yw_code = '%1'").arg(code(*w))),
              QStringLiteral("水泥|B7|12|B"));
}

TEST_F(ReceiptByHand, ALineWithoutGoodsNameIsRefusedAndKept)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    typeCell(*w->dw_1, 1, QStringLiteral("supplier_code"), QStringLiteral("K01"));
    typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("8"));
    pickWarehouse(*w->dw_2, 1, 1);
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
    EXPECT_EQ(messages().last(), QStringLiteral("第1行,'货物名称' 字段不能为空!"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail")), 0);
    // What was typed is still there for the clerk to complete.
    ASSERT_EQ(w->dw_2->RowCount(), 1);
    EXPECT_EQ(w->dw_2->GetItemString(1, QStringLiteral("sl")), QStringLiteral("8"));
    EXPECT_EQ(w->dw_2->GetItemString(1, QStringLiteral("stock")), QStringLiteral("A"));
    pickGoods(*w->dw_2, 1, QStringLiteral("矿粉"));
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail WHERE pjmc = '矿粉' AND sl = 8")), 1);
}

TEST_F(ReceiptByHand, DeletingALineAsksByItsGoodsAndTheSaveStoresIt)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    fill(*w);
    rt::testing::answerNextMessageBox(2);
    ASSERT_EQ(w->ue_save(), 1);
    clickCell(*w->dw_2, 2, QStringLiteral("gg"));
    rt::testing::answerNextMessageBox(2);   // No: nothing changes
    clickButton(*w, QStringLiteral("删除行"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("删除确认..."));
    EXPECT_EQ(messages().last(), QStringLiteral("真的要删除，货物名称为矿粉这一行吗?"));
    EXPECT_EQ(w->dw_2->RowCount(), 2);
    rt::testing::answerNextMessageBox(1);
    clickButton(*w, QStringLiteral("删除行"));
    EXPECT_EQ(w->dw_2->RowCount(), 1);
    // Only marked: the stored lines change with the save.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail")), 2);
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT pjmc FROM kivu_boutique_storage_detail")), QStringLiteral("水泥"));
}

// The toolbar's own state, read from the bar, in each state of a receipt.
TEST_F(ReceiptByHand, ToolbarFollowsTheDocumentState)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    const QStringList items = {QStringLiteral("新明细"), QStringLiteral("删除行"), QStringLiteral("删除单"),
                               QStringLiteral("保存"),   QStringLiteral("打印"),   QStringLiteral("审核"),
                               QStringLiteral("反审核")};
    auto states = [&] {
        QString s;
        for (const QString& c : items)
            s += w->dw_button->of_isenabled(w->buttonNumber(c)) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    for (const QString& c : items)
        EXPECT_GT(w->buttonNumber(c), 0) << c.toStdString();
    EXPECT_EQ(states(), QStringLiteral("1101100"));          // new
    // A disabled button does nothing when clicked.
    rt::testing::clearMessages();
    clickButton(*w, QStringLiteral("审核"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    fill(*w);
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_EQ(states(), QStringLiteral("1111110"));          // stored, not audited: nothing to revoke
    rt::testing::clearMessages();
    clickButton(*w, QStringLiteral("反审核"));                 // disabled: does nothing
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main WHERE checkstates = 'Y'")), 0);
    clickButton(*w, QStringLiteral("审核"));
    EXPECT_EQ(messages().last(), QStringLiteral("已审核成功!"));
    EXPECT_EQ(states(), QStringLiteral("0000101"));          // audited
    clickButton(*w, QStringLiteral("反审核"));
    EXPECT_EQ(messages().last(), QStringLiteral("已弃审！"));
    EXPECT_EQ(states(), QStringLiteral("1111110"));          // revoked
    rt::testing::answerNextMessageBox(2);   // the question of 新单 (nothing pending: none)
    clickButton(*w, QStringLiteral("新单"));
    EXPECT_EQ(states(), QStringLiteral("1101100"));
}

// Two desks on one database file: neither the audit nor its revocation is
// booked twice, and a desk holding the lock makes the other wait, not fail
// half-way.
TEST_F(ReceiptByHand, SecondDeskCannotAuditOrRevokeTwice)
{
    shortWaits();
    auto* w = open();
    ASSERT_NE(w, nullptr);
    fill(*w);
    rt::testing::answerNextMessageBox(2);
    ASSERT_EQ(w->ue_save(), 1);
    const QString number = code(*w);
    {
        // The other desk audits the receipt first.
        Desk other(rt::sqlca.Database);
        other.run(QStringLiteral("UPDATE kivu_boutique_storage_main SET checkstates = 'Y' WHERE yw_code = :c"), {number});
        other.run(QStringLiteral("INSERT INTO kivu_boutique_stock_info (仓库, 客户名称, 货物名称, 数量, 单据编号, 标志) "
                                 "VALUES ('A', '华新建材', '水泥', 30, :c, '入库')"),
                  {number});
        ASSERT_EQ(other.tr.Commit(), 0);
    }
    EXPECT_EQ(w->ue_sh(), -1);
    EXPECT_EQ(messages().last(), QStringLiteral("单据已审核，不能审核"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info")), 1);
    EXPECT_FALSE(rt::sqlca.hasPendingWork());

    // The other desk revokes it: the revocation here is refused.
    {
        Desk other(rt::sqlca.Database);
        other.run(QStringLiteral("UPDATE kivu_boutique_storage_main SET checkstates = 'N' WHERE yw_code = :c"), {number});
        ASSERT_EQ(other.tr.Commit(), 0);
    }
    EXPECT_EQ(w->ue_fsh(), -1);
    EXPECT_EQ(messages().last(), QStringLiteral("单据未审核，不能反审核"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 标志 = '出库'")), 0);

    // While the other desk holds the write lock the audit is refused whole.
    {
        Desk other(rt::sqlca.Database);
        ASSERT_EQ(other.tr.ExecuteImmediate(QStringLiteral("BEGIN TRANSACTION")), 0);
        EXPECT_EQ(w->ue_sh(), -1);
        EXPECT_TRUE(messages().last().startsWith(QStringLiteral("审核失败：其他用户正在存盘，数据库暂时忙"))) << messages().last().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main WHERE checkstates = 'Y'")), 0);
    }
    // Free again: audited once, its rows booked once.
    EXPECT_EQ(w->ue_sh(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 备注 = '采购入库审核'")), 2);
}

// The number drawn when the receipt was started is saved by another desk
// meanwhile: the save draws another, and the clerk sees no refusal.
TEST_F(ReceiptByHand, ANumberTakenMeanwhileIsDrawnAgainAtTheSave)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    const QString shown = code(*w);
    {
        Desk other(rt::sqlca.Database);
        other.run(QStringLiteral("INSERT INTO kivu_boutique_storage_main (yw_code, supplier_code) VALUES (:c, 'K99')"), {shown});
        ASSERT_EQ(other.tr.Commit(), 0);
    }
    byHand(*w, QStringLiteral("水泥"), QStringLiteral("5"));
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("存盘成功!"))) << messages().join("|").toStdString();
    const QString saved = code(*w);
    EXPECT_NE(saved, shown);
    EXPECT_TRUE(saved.startsWith(shown.left(11))) << saved.toStdString();
    EXPECT_EQ(saved.size(), shown.size());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail WHERE yw_code = '%1'").arg(saved)), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT supplier_code FROM kivu_boutique_storage_main WHERE yw_code = '%1'").arg(shown)),
              QStringLiteral("K99"));
    EXPECT_EQ(w->dw_2->GetItemString(1, QStringLiteral("yw_code")), saved);
}

// The audit books the stored lines that have goods and a quantity, and is
// refused without a server time.
TEST_F(ReceiptByHand, AuditBooksStoredLinesAndNeedsTheServerTime)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    fill(*w);
    w->ue_insertdw2();
    pickGoods(*w->dw_2, 3, QStringLiteral("白灰粉"));   // no quantity
    pickWarehouse(*w->dw_2, 3, 1);
    rt::testing::answerNextMessageBox(2);
    ASSERT_EQ(w->ue_save(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail")), 3);

    exec(QStringLiteral("ALTER TABLE sys_table RENAME TO sys_table_away"));
    EXPECT_EQ(w->ue_sh(), -1);
    EXPECT_EQ(messages().last(), QStringLiteral("无法读取服务器时间，不能审核"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main WHERE checkstates = 'Y'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info")), 0);
    exec(QStringLiteral("ALTER TABLE sys_table_away RENAME TO sys_table"));

    ASSERT_EQ(w->ue_sh(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 标志 = '入库'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main WHERE checkdate LIKE '1900%'")), 0);
    ASSERT_EQ(w->ue_fsh(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 标志 = '出库'")), 2);
    const auto b = goods::stockBalance(QStringLiteral("A"), QStringLiteral("华新建材"), QStringLiteral("矿粉"));
    EXPECT_DOUBLE_EQ(b.quantity, 0);
}

} // namespace

#include "vehicles/basedata/basedata.h"
#include "vehicles/basedata/w_basic_car_info_wh.h"

#include <QInputMethodEvent>

namespace {

// The warehouses are kept in the code-table maintenance window; what is
// kept there in use is offered by the receipt's warehouse list.
TEST_F(ReceiptByHand, WarehousesAreKeptInTheCodeTablesAndOfferedByTheReceipt)
{
    rt::sql::SchemaRegistry schema;
    ASSERT_TRUE(schema.add(QString::fromLatin1(vehicles::basedata::kModule), 1,
                           QStringLiteral(":/vehicles/schema/basedata_001.sql")));
    ASSERT_TRUE(schema.add(QStringLiteral("goods"), 1, QStringLiteral(":/goods/schema/goods_001.sql")));
    ASSERT_TRUE(schema.add(QStringLiteral("goods"), 2, QStringLiteral(":/goods/schema/goods_002.sql")));
    // The goods' latest step, which the database holds already: a schema
    // that knew less would refuse it as a newer program's.
    ASSERT_TRUE(schema.add(QStringLiteral("goods"), 10, QStringLiteral(":/goods/schema/goods_010.sql")));
    const auto applied = schema.apply(rt::sqlca);
    ASSERT_TRUE(applied.ok) << applied.message().toStdString();
    vehicles::basedata::registerWindows();

    rt::Window* opened = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_basic_car_info_wh"), nullptr, &opened), 1);
    flush();
    auto* wh = qobject_cast<vehicles::basedata::w_basic_car_info_wh*>(opened);
    ASSERT_NE(wh, nullptr);
    const long item = wh->dw_1->Find(QStringLiteral("event_name = '仓库'"), 1, wh->dw_1->RowCount());
    ASSERT_GT(item, 0);
    wh->dw_1->ScrollToRow(item);
    flush();
    clickCell(*wh->dw_1, item, QStringLiteral("event_name"));
    ASSERT_EQ(wh->dw_2->DataObject(), QStringLiteral("dw_car_cangku_info"));
    EXPECT_EQ(wh->dw_2->RowCount(), 1);   // 'A' of the fixture
    QTest::mouseClick(wh->cb_1->widget(), Qt::LeftButton);
    flush();
    const long row = wh->dw_2->RowCount();
    ASSERT_EQ(row, 2);
    typeCell(*wh->dw_2, row, QStringLiteral("bm"), QStringLiteral("07"));
    {
        QWidget* e = clickCell(*wh->dw_2, row, QStringLiteral("mc"));
        ASSERT_NE(e, nullptr);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("东区仓库"));
        QCoreApplication::sendEvent(e, &commit);
        QTest::keyClick(e, Qt::Key_Tab);
        flush();
    }
    // A third one, marked 停用.
    QTest::mouseClick(wh->cb_1->widget(), Qt::LeftButton);
    flush();
    typeCell(*wh->dw_2, 3, QStringLiteral("mc"), QStringLiteral("OLD"));
    auto* state = qobject_cast<QComboBox*>(clickCell(*wh->dw_2, 3, QStringLiteral("tybz")));
    ASSERT_NE(state, nullptr);
    QTest::mouseClick(state, Qt::LeftButton, {}, state->rect().center());
    flush();
    QTest::keyClick(state->view(), Qt::Key_Home);
    QTest::keyClick(state->view(), Qt::Key_Return);
    flush();
    QTest::mouseClick(wh->cb_3->widget(), Qt::LeftButton);
    flush();
    EXPECT_EQ(messages().last(), QStringLiteral("数据保存成功!"));
    EXPECT_EQ(text(QStringLiteral("SELECT bm || '|' || tybz FROM ba_qxqp_cangku_info WHERE mc = '东区仓库'")), QStringLiteral("07|0"));
    EXPECT_EQ(text(QStringLiteral("SELECT tybz FROM ba_qxqp_cangku_info WHERE mc = 'OLD'")), QStringLiteral("1"));
    rt::Close(wh);
    flush();

    auto* w = open();
    ASSERT_NE(w, nullptr);
    // GOODS_SHOTS=folder keeps a picture of the receipt with the goods list open.
    if (const QString folder = qEnvironmentVariable("GOODS_SHOTS"); !folder.isEmpty()) {
        auto* combo = qobject_cast<QComboBox*>(clickCell(*w->dw_2, 1, QStringLiteral("pjmc")));
        QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
        flush();
        w->widget()->window()->grab().save(folder + QStringLiteral("/goods_receipt.png"));
        combo->view()->window()->grab().save(folder + QStringLiteral("/goods_list.png"));
        combo->hidePopup();
    }
    EXPECT_EQ(pickWarehouse(*w->dw_2, 1, 2), (QStringList{QStringLiteral("A"), QStringLiteral("东区仓库")}));
    EXPECT_EQ(w->dw_2->GetItemString(1, QStringLiteral("stock")), QStringLiteral("东区仓库"));
}

// The payment kind comes from the code table 付款方式: F4 and the arrow keys
// or a click on the list choose it, the save stores the kind chosen.
TEST_F(ReceiptByHand, PaymentKindIsChosenFromTheCodeTable)
{
    rt::sql::SchemaRegistry schema;
    ASSERT_TRUE(schema.add(QString::fromLatin1(vehicles::basedata::kModule), 1,
                           QStringLiteral(":/vehicles/schema/basedata_001.sql")));
    const auto applied = schema.apply(rt::sqlca);
    ASSERT_TRUE(applied.ok) << applied.message().toStdString();
    exec(QStringLiteral("DELETE FROM ba_car_pay_info"));
    exec(QStringLiteral("INSERT INTO ba_car_pay_info (pay) VALUES ('现金'), (''), ('转账'), ('月结')"));

    auto* w = open();
    ASSERT_NE(w, nullptr);
    QWidget* e = clickCell(*w->dw_1, 1, QStringLiteral("settlekind"));
    ASSERT_NE(e, nullptr);
    // Nothing but the list's kinds can go in.
    type(e, QStringLiteral("支票"));
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("settlekind")), QString());
    QTest::keyClick(e, Qt::Key_F4);
    flush();
    QWidget* list = w->dw_1->widget()->findChild<QWidget*>(QStringLiteral("dw_dropdown"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(offeredBy(*w->dw_1, QStringLiteral("settlekind"), QStringLiteral("name")),
              (QStringList{QStringLiteral("现金"), QStringLiteral("转账"), QStringLiteral("月结")}));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    flush();
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("settlekind")), QStringLiteral("转账"));

    // The clerk changes his mind with the mouse: the last kind, at the
    // bottom of the list.
    e = clickCell(*w->dw_1, 1, QStringLiteral("settlekind"));
    ASSERT_NE(e, nullptr);
    QTest::keyClick(e, Qt::Key_F4);
    flush();
    list = w->dw_1->widget()->findChild<QWidget*>(QStringLiteral("dw_dropdown"));
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(20, list->height() - 5));
    flush();
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("settlekind")), QStringLiteral("月结"));

    byHand(*w, QStringLiteral("水泥"), QStringLiteral("5"));
    rt::testing::answerNextMessageBox(2);   // no audit now
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("存盘成功!"))) << messages().join("|").toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT settlekind FROM kivu_boutique_storage_main WHERE yw_code = '%1'").arg(code(*w))),
              QStringLiteral("月结"));
}

} // namespace

namespace {

// The goods issue (销售出库), as a clerk works it at one or two desks. It
// shares the receipt's window and ledger, so it uses the receipt's fixture.
class IssueByHand : public ReceiptByHand {
protected:
    // The clerk's issue to 华新建材: lines typed and picked with mouse and keys.
    void issueByHand(goods::goods_document& w, const std::vector<std::pair<QString, QString>>& lines)
    {
        typeCell(*w.dw_1, 1, QStringLiteral("supplier_code"), QStringLiteral("K01"));
        typeCell(*w.dw_1, 1, QStringLiteral("supplier_name"), QStringLiteral("华新建材"));
        for (const auto& [goodsName, qty] : lines) {
            long r = w.dw_2->RowCount();
            if (w.dw_2->store().GetItemStatus(r, 0) != rt::dw::ItemStatus::New) {
                clickButton(w, QStringLiteral("新明细"));
                r = w.dw_2->RowCount();
            }
            pickGoods(*w.dw_2, r, goodsName);
            typeCell(*w.dw_2, r, QStringLiteral("sl"), qty);
            pickWarehouse(*w.dw_2, r, 1);
        }
    }
    // A stored, audited receipt of 30 水泥 into warehouse A, so the issue
    // has goods to take out.
    void receiptOf30()
    {
        exec(QStringLiteral("INSERT INTO kivu_boutique_stock_info (仓库, 客户名称, 货物名称, 数量, 重量, 单据编号, 标志) "
                            "VALUES ('A', '华新建材', '水泥', 30, 29.5, 'JPC0001', '入库')"));
    }
    static double balance(const char* goodsName)
    {
        return goods::stockBalance(QStringLiteral("A"), QStringLiteral("华新建材"), QString::fromUtf8(goodsName)).quantity;
    }
};

TEST_F(IssueByHand, NewIssueIsNumberedXscAndRefusesInOrder)
{
    auto* w = openIssue();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("销售出库"));
    const QString number = code(*w);
    EXPECT_TRUE(number.startsWith(QStringLiteral("XSC") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("01")))
        << number.toStdString();
    EXPECT_EQ(number.size(), 3 + 6 + 2 + 4);
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("human")), QStringLiteral("张三"));

    // The four fees add up while the clerk types.
    typeCell(*w->dw_1, 1, QStringLiteral("装卸费"), QStringLiteral("10"));
    typeCell(*w->dw_1, 1, QStringLiteral("仓储费"), QStringLiteral("3"));
    typeCell(*w->dw_1, 1, QStringLiteral("运输费"), QStringLiteral("5"));
    typeCell(*w->dw_1, 1, QStringLiteral("其他费用"), QStringLiteral("2.5"));
    EXPECT_EQ(w->dw_1->GetItemDecimal(1, QStringLiteral("totalmoney")).toString(), QStringLiteral("20.5"));

    // The save's refusals, in their order, each leaving nothing stored.
    struct Step {
        std::function<void()> input;
        QString refusal;
    };
    const std::vector<Step> steps = {
        {[&] { pickGoods(*w->dw_2, 1, QStringLiteral("水泥")); }, QStringLiteral("'供应商' 字段不能为空!")},
        {[&] { typeCell(*w->dw_1, 1, QStringLiteral("supplier_code"), QStringLiteral("K01")); },
         QStringLiteral("第1行,'入库仓库' 字段不能为空!")},
        {[&] {
             pickWarehouse(*w->dw_2, 1, 1);
             typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("0"));
         },
         QStringLiteral("第1行,'数量'不能为0!")},
    };
    for (const Step& step : steps) {
        step.input();
        clickButton(*w, QStringLiteral("保存"));
        EXPECT_EQ(messages().last(), step.refusal);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main_xs")), 0);
    }
    EXPECT_EQ(w->dw_2->GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("水泥"));   // nothing typed is lost

    // Saved: header and line under the same number, then the audit question.
    typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("10"));
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_EQ(messages().last(), QStringLiteral("存盘成功!是否立即审核销售出库?\n选择<是>--该单据将会立即生效;\n"
                                                "选择<否>--只保存当前单据但不生效，只到审核后，该单据才会生效！\n"
                                                "在下次打开未审核的单据时，您可以进行审核！"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main_xs WHERE yw_code = '%1' AND totalmoney = 20.5").arg(code(*w))), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail_xs WHERE yw_code = '%1' AND sl = 10").arg(code(*w))), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main")), 0);   // not a receipt
}

// After a save the issue's toolbar follows the stored state: an unaudited
// issue offers 审核 and not 反审核; an issue audited at once the reverse.
TEST_F(IssueByHand, ToolbarAfterASaveFollowsTheStoredState)
{
    receiptOf30();
    auto* w = openIssue();
    ASSERT_NE(w, nullptr);
    issueByHand(*w, {{QStringLiteral("水泥"), QStringLiteral("10")}});
    rt::testing::answerNextMessageBox(2);   // no audit now
    clickButton(*w, QStringLiteral("保存"));
    ASSERT_TRUE(messages().last().startsWith(QStringLiteral("存盘成功!"))) << messages().join("|").toStdString();
    EXPECT_TRUE(w->dw_button->of_isenabled(w->buttonNumber(QStringLiteral("审核"))));
    EXPECT_FALSE(w->dw_button->of_isenabled(w->buttonNumber(QStringLiteral("反审核"))));
    rt::testing::answerNextMessageBox(1);   // this time audit at once
    typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("12"));
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_EQ(messages().last(), QStringLiteral("已审核成功!"));
    EXPECT_EQ(text(QStringLiteral("SELECT checkstates FROM kivu_boutique_storage_main_xs")), QStringLiteral("Y"));
    EXPECT_FALSE(w->dw_button->of_isenabled(w->buttonNumber(QStringLiteral("审核"))));
    EXPECT_TRUE(w->dw_button->of_isenabled(w->buttonNumber(QStringLiteral("反审核"))));
}

// The ledger column holds 20 characters: an operator number that makes the
// issue's number longer is refused at the save, never cut.
TEST_F(IssueByHand, ANumberTooLongForItsColumnIsRefused)
{
    ::gs_operid = QStringLiteral("OP123456");   // 3 + 6 + 8 + 4 = 21
    auto* w = openIssue();
    ASSERT_NE(w, nullptr);
    issueByHand(*w, {{QStringLiteral("水泥"), QStringLiteral("10")}});
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_TRUE(messages().last().contains(QStringLiteral("超过20位"))) << messages().last().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main_xs")), 0);
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
    EXPECT_EQ(w->dw_2->GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("水泥"));
}

// The audit books each stored line out of the stock, the revocation books it
// back; the balance counts the issue once however often it is audited.
TEST_F(IssueByHand, AuditBooksOutAndRevocationBooksBack)
{
    receiptOf30();
    auto* w = openIssue();
    ASSERT_NE(w, nullptr);
    issueByHand(*w, {{QStringLiteral("水泥"), QStringLiteral("10")}, {QStringLiteral("矿粉"), QStringLiteral("4")}});
    typeCell(*w->dw_2, 1, QStringLiteral("by_4"), QStringLiteral("9.5"));
    clickButton(*w, QStringLiteral("新明细"));   // an untouched new line is neither stored nor booked
    rt::testing::answerNextMessageBox(1);      // audit at once
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_EQ(messages().last(), QStringLiteral("已审核成功!"));
    const QString number = code(*w);
    EXPECT_EQ(text(QStringLiteral("SELECT checkstates FROM kivu_boutique_storage_main_xs")), QStringLiteral("Y"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 单据编号 = '%1'").arg(number)), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 单据编号 = '%1' AND 标志 = '出库' "
                                   "AND 备注 = '销售出库审核' AND 货物名称 = '水泥' AND 数量 = -10 AND 重量 = -9.5 "
                                   "AND 客户名称 = '华新建材' AND 操作人 = '张三'").arg(number)), 1);
    EXPECT_DOUBLE_EQ(balance("水泥"), 20);
    EXPECT_DOUBLE_EQ(balance("矿粉"), -4);
    EXPECT_TRUE(w->stampVisible());
    EXPECT_EQ(w->stampText(), QStringLiteral("已   审   核"));

    // A second audit is refused; revocation books the counter-rows.
    clickButton(*w, QStringLiteral("审核"));   // disabled: nothing happens
    EXPECT_EQ(w->ue_sh(), -1);
    EXPECT_EQ(messages().last(), QStringLiteral("单据已审核，不能审核"));
    clickButton(*w, QStringLiteral("反审核"));
    EXPECT_EQ(messages().last(), QStringLiteral("已弃审！"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 单据编号 = '%1' AND 标志 = '入库' "
                                   "AND 备注 = '销售出库反审核' AND 货物名称 = '水泥' AND 数量 = 10 AND 重量 = 9.5").arg(number)), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT checkstates FROM kivu_boutique_storage_main_xs")), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(balance("水泥"), 30);
    EXPECT_DOUBLE_EQ(balance("矿粉"), 0);
    EXPECT_EQ(w->ue_fsh(), -1);
    EXPECT_EQ(messages().last(), QStringLiteral("单据未审核，不能反审核"));

    clickButton(*w, QStringLiteral("审核"));
    EXPECT_EQ(messages().last(), QStringLiteral("已审核成功!"));
    EXPECT_DOUBLE_EQ(balance("水泥"), 20);   // booked once, not twice
    // Nothing is ever deleted from the ledger: 出库, 入库, 出库 per line.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 单据编号 = '%1'").arg(number)), 6);
    // The receipt's tables are not touched by the issue.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main")), 0);
}

// A ledger row the database refuses: the mark, the ledger and the stock
// stay as they were, and the clerk sees the failure, not "已审核成功!".
TEST_F(IssueByHand, AFailedLedgerRowLeavesMarkAndStockUnchanged)
{
    receiptOf30();
    auto* w = openIssue();
    ASSERT_NE(w, nullptr);
    issueByHand(*w, {{QStringLiteral("水泥"), QStringLiteral("10")}, {QStringLiteral("矿粉"), QStringLiteral("4")}});
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("保存"));
    exec(QStringLiteral("CREATE TRIGGER refuse_kf BEFORE INSERT ON kivu_boutique_stock_info WHEN NEW.货物名称 = '矿粉' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    rt::testing::clearMessages();
    clickButton(*w, QStringLiteral("审核"));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("审核失败"))) << messages().last().toStdString();
    EXPECT_FALSE(messages().contains(QStringLiteral("已审核成功!")));
    EXPECT_NE(text(QStringLiteral("SELECT checkstates FROM kivu_boutique_storage_main_xs")), QStringLiteral("Y"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info")), 1);
    EXPECT_DOUBLE_EQ(balance("水泥"), 30);
    EXPECT_FALSE(w->stampVisible());
    EXPECT_TRUE(w->itemEnabled(QStringLiteral("审核")));
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
}

// Two desks audit the same issue: the stock is taken out once, the second
// desk is refused with the audit's own message.
TEST_F(IssueByHand, TwoDesksAuditingOneIssueBookItOnce)
{
    shortWaits();
    receiptOf30();
    auto* w = openIssue();
    ASSERT_NE(w, nullptr);
    issueByHand(*w, {{QStringLiteral("水泥"), QStringLiteral("10")}});
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("保存"));
    const QString number = code(*w);
    {
        // The other desk's audit: the same conditional mark, then its row.
        Desk other(rt::sqlca.Database);
        other.run(QStringLiteral("UPDATE kivu_boutique_storage_main_xs SET checkstates = 'Y' WHERE yw_code = :c "
                                 "AND isnull(checkstates, 'N') <> 'Y'"),
                  {number});
        EXPECT_EQ(other.tr.SQLNRows, 1);
        // While it holds the lock this desk's audit fails whole.
        clickButton(*w, QStringLiteral("审核"));
        EXPECT_TRUE(messages().last().startsWith(QStringLiteral("审核失败：其他用户正在存盘，数据库暂时忙"))) << messages().last().toStdString();
        other.run(QStringLiteral("INSERT INTO kivu_boutique_stock_info (仓库, 客户名称, 货物名称, 数量, 单据编号, 标志) "
                                 "VALUES ('A', '华新建材', '水泥', -10, :c, '出库')"),
                  {number});
        ASSERT_EQ(other.tr.Commit(), 0);
    }
    clickButton(*w, QStringLiteral("审核"));
    EXPECT_EQ(messages().last(), QStringLiteral("单据已审核，不能审核"));
    EXPECT_DOUBLE_EQ(balance("水泥"), 20);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 单据编号 = '%1'").arg(number)), 1);
}

// A receipt or an issue deleted while another desk saves: the clerk reads
// "数据删除失败" and that the database is busy, in Chinese, never the
// database's own text; the document stays whole, and once the other save
// is over the same 删除单 takes it.
TEST_F(IssueByHand, ADeleteWhileAnotherDeskSavesSaysTheDatabaseIsBusy)
{
    receiptOf30();
    const struct {
        const char* name;
        const char* mainTable;
    } cases[] = {
        {"receipt", "kivu_boutique_storage_main"},
        {"issue", "kivu_boutique_storage_main_xs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool receipt = QLatin1String(c.name) == QLatin1String("receipt");
        goods::goods_document* w = receipt ? static_cast<goods::goods_document*>(open()) : openIssue();
        ASSERT_NE(w, nullptr);
        if (receipt)
            byHand(*w, QStringLiteral("水泥"), QStringLiteral("5"));
        else
            issueByHand(*w, {{QStringLiteral("水泥"), QStringLiteral("10")}});
        rt::testing::answerNextMessageBox(2);   // not audited yet
        clickButton(*w, QStringLiteral("保存"));
        const QString number = code(*w);
        const QString stored = QStringLiteral("SELECT count(*) FROM %1 WHERE yw_code = '%2'").arg(QString::fromUtf8(c.mainTable), number);
        ASSERT_EQ(count(stored), 1) << messages().join(u'|').toStdString();
        {
            BusyDesk other;
            ASSERT_TRUE(other.holding()) << other.why().toStdString();
            rt::testing::clearMessages();
            rt::testing::answerNextMessageBox(1);   // 真的要删除这条 ...
            clickButton(*w, QStringLiteral("删除单"));
            const auto said = rt::testing::lastMessage();
            EXPECT_TRUE(saysDeleteRefusedAsBusy(said.title, said.text));
            EXPECT_EQ(count(stored), 1);
            EXPECT_EQ(code(*w), number);   // the document stays on screen

            other.release();
            rt::testing::answerNextMessageBox(1);
            clickButton(*w, QStringLiteral("删除单"));
            EXPECT_EQ(messages().last(), QStringLiteral("数据删除成功"));
            EXPECT_EQ(count(stored), 0);
        }
        rt::Close(w);
        flush();
    }
}

// Deleting an issue removes its header and lines, nothing of other
// documents and nothing of the ledger; an audited issue is not deleted.
TEST_F(IssueByHand, DeleteRemovesHeaderAndLinesOnly)
{
    exec(QStringLiteral("INSERT INTO kivu_boutique_storage_main_xs (yw_code, supplier_code) VALUES ('XSC-OTHER', 'K02')"));
    exec(QStringLiteral("INSERT INTO kivu_boutique_storage_detail_xs (yw_code, pjmc, sl, stock) VALUES ('XSC-OTHER', '水泥', 1, 'A')"));
    receiptOf30();
    auto* w = openIssue();
    ASSERT_NE(w, nullptr);
    issueByHand(*w, {{QStringLiteral("水泥"), QStringLiteral("10")}, {QStringLiteral("矿粉"), QStringLiteral("4")}});
    rt::testing::answerNextMessageBox(1);   // audit at once
    clickButton(*w, QStringLiteral("保存"));
    w->ue_delete();
    EXPECT_EQ(messages().last(), QStringLiteral("单据已审核，不能删除"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail_xs")), 3);
    clickButton(*w, QStringLiteral("反审核"));
    const QString number = code(*w);
    rt::testing::answerNextMessageBox(1);   // 真的要删除这条 ...
    clickButton(*w, QStringLiteral("删除单"));
    EXPECT_EQ(messages().last(), QStringLiteral("数据删除成功"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main_xs WHERE yw_code = '%1'").arg(number)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail_xs WHERE yw_code = '%1'").arg(number)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail_xs WHERE yw_code = 'XSC-OTHER'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 单据编号 = '%1'").arg(number)), 4);
    flush();
    EXPECT_NE(code(*w), number);   // a new issue stands on screen

    // GOODS_SHOTS=folder keeps a picture of an issue with three lines.
    if (const QString folder = qEnvironmentVariable("GOODS_SHOTS"); !folder.isEmpty()) {
        exec(QStringLiteral("INSERT INTO ba_qxqp_cangku_info (bm, mc, tybz) VALUES ('02', '东区仓库', '0')"));
        issueByHand(*w, {{QStringLiteral("水泥"), QStringLiteral("10")}, {QStringLiteral("矿粉"), QStringLiteral("4")},
                         {QStringLiteral("粉煤灰"), QStringLiteral("7")}});
        typeCell(*w->dw_1, 1, QStringLiteral("装卸费"), QStringLiteral("10"));
        w->widget()->window()->grab().save(folder + QStringLiteral("/goods_issue.png"));
    }
}

} // namespace

namespace {

// Audit, revocation and delete need the operator's right to the document's
// function; without it nothing is booked or deleted.
TEST_F(IssueByHand, AuditRevocationAndDeleteNeedTheRight)
{
    receiptOf30();
    auto* w = openIssue();
    ASSERT_NE(w, nullptr);
    issueByHand(*w, {{QStringLiteral("水泥"), QStringLiteral("10")}});
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("保存"));
    exec(QStringLiteral("UPDATE sys_t_oper_grant SET grant0 = '0' WHERE func_id = 'w_car_boutique_xs_storage'"));
    for (const QString& item : {QStringLiteral("审核"), QStringLiteral("删除单")}) {
        rt::testing::clearMessages();
        clickButton(*w, item);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("您没有使用该功能的权限!")}) << item.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main_xs WHERE checkstates = 'Y'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main_xs")), 1);
    EXPECT_DOUBLE_EQ(balance("水泥"), 30);
    // Granted every function ('*'): the audit goes through.
    exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES ('01', '*', '1')"));
    clickButton(*w, QStringLiteral("审核"));
    EXPECT_EQ(messages().last(), QStringLiteral("已审核成功!"));
    EXPECT_DOUBLE_EQ(balance("水泥"), 20);
    exec(QStringLiteral("DELETE FROM sys_t_oper_grant WHERE func_id = '*'"));
    rt::testing::clearMessages();
    clickButton(*w, QStringLiteral("反审核"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("您没有使用该功能的权限!")});
    EXPECT_DOUBLE_EQ(balance("水泥"), 20);
}

} // namespace

namespace {

// 打印 prints stored documents only: it refuses an unsaved or an empty one,
// writes nothing but the print marks, and opens the preview of the form.
TEST_F(IssueByHand, PrintRefusesUnsavedOrEmptyAndMarksTheStoredDocument)
{
    struct Case {
        const char* windowClass;
        const char* table;
        const char* form;
    };
    for (const Case& c : {Case{"w_car_boutique_cg_storage", "kivu_boutique_storage_main", "采购入库单"},
                          Case{"w_car_boutique_xs_storage", "kivu_boutique_storage_main_xs", "出库单"}}) {
        SCOPED_TRACE(c.windowClass);
        const QString table = QString::fromLatin1(c.table);
        rt::Window* opened = nullptr;
        ASSERT_EQ(rt::Open(QString::fromLatin1(c.windowClass), nullptr, &opened), 1);
        flush();
        auto* w = qobject_cast<goods::goods_document*>(opened);
        ASSERT_NE(w, nullptr);
        int previews = 0;
        long previewRows = -1;
        QString previewTitle;
        auto expectPreview = [&] {
            rt::testing::onNextResponseWindow([&](rt::Window& win) {
                auto& p = dynamic_cast<base::w_printview&>(win);
                ++previews;
                previewRows = p.dw_print->RowCount();
                previewTitle = p.dw_print->Describe(QStringLiteral("title_t.text"));
            });
        };

        // A header alone is stored, but there is nothing to print.
        typeCell(*w->dw_1, 1, QStringLiteral("supplier_code"), QStringLiteral("K01"));
        rt::testing::answerNextMessageBox(2);
        clickButton(*w, QStringLiteral("保存"));
        ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 1);
        clickButton(*w, QStringLiteral("打印"));
        EXPECT_EQ(messages().last(), QStringLiteral("单据没有存盘的明细，不能打印"));

        // Lines typed and not saved: refused, and nothing typed is stored.
        issueByHand(*w, {{QStringLiteral("水泥"), QStringLiteral("10")}, {QStringLiteral("矿粉"), QStringLiteral("4")}});
        clickButton(*w, QStringLiteral("打印"));
        EXPECT_EQ(messages().last(), QStringLiteral("请先保存单据，再打印"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE supplier_name = '华新建材'").arg(table)), 0);
        EXPECT_EQ(previews, 0);

        // Saved: the preview shows the form with its two lines, and the
        // marks are stored by themselves.
        rt::testing::answerNextMessageBox(2);
        clickButton(*w, QStringLiteral("保存"));
        typeCell(*w->dw_1, 1, QStringLiteral("memo"), QStringLiteral("未存的备注"));
        clickButton(*w, QStringLiteral("打印"));
        EXPECT_EQ(messages().last(), QStringLiteral("请先保存单据，再打印"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE memo = '未存的备注'").arg(table)), 0);
        w->dw_1->SetItem(1, QStringLiteral("memo"), rt::Value::null(rt::Type::String));
        w->dw_1->ResetUpdate();
        expectPreview();
        clickButton(*w, QStringLiteral("打印"));
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(previewRows, 2);
        EXPECT_EQ(previewTitle, QString::fromUtf8(c.form));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE isprint = 'Y' AND printman = '张三' "
                                       "AND printdate IS NOT NULL AND memo IS NULL").arg(table)), 1);
        EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("isprint")), QStringLiteral("Y"));
        EXPECT_EQ(w->dw_1->ModifiedCount(), 0);
        EXPECT_FALSE(rt::sqlca.hasPendingWork());
        rt::Close(w);
        flush();
    }
}

} // namespace

namespace {

// 查询单据 lists the stored documents in 记录定位, narrows them by number,
// state and dates as the clerk types and picks, and loads the chosen one
// as its audit mark allows; cancelling keeps the document on screen.
TEST_F(IssueByHand, FindListsFiltersAndLoadsByTheAuditMark)
{
    struct Case {
        const char* windowClass;
        const char* table;
    };
    for (const Case& c : {Case{"w_car_boutique_cg_storage", "kivu_boutique_storage_main"},
                          Case{"w_car_boutique_xs_storage", "kivu_boutique_storage_main_xs"}}) {
        SCOPED_TRACE(c.windowClass);
        const QString table = QString::fromLatin1(c.table);
        rt::Window* opened = nullptr;
        ASSERT_EQ(rt::Open(QString::fromLatin1(c.windowClass), nullptr, &opened), 1);
        flush();
        auto* w = qobject_cast<goods::goods_document*>(opened);
        ASSERT_NE(w, nullptr);
        // Three stored documents: audited, not audited, and an old one.
        QStringList numbers;
        for (int i = 0; i < 3; ++i) {
            issueByHand(*w, {{QStringLiteral("水泥"), QStringLiteral("%1").arg(i + 1)}});
            rt::testing::answerNextMessageBox(i == 0 ? 1 : 2);   // the first audited at once
            clickButton(*w, QStringLiteral("保存"));
            numbers << code(*w);
            rt::testing::answerNextMessageBox(2);
            clickButton(*w, QStringLiteral("新单"));
        }
        exec(QStringLiteral("UPDATE %1 SET yw_date = '2020-01-15 10:00:00' WHERE yw_code = '%2'").arg(table, numbers[2]));
        typeCell(*w->dw_1, 1, QStringLiteral("memo"), QStringLiteral("未存"));
        const QString unsaved = code(*w);

        // Unsaved input: Yes keeps it and opens nothing.
        rt::testing::answerNextMessageBox(1);
        clickButton(*w, QStringLiteral("查询单据"));
        EXPECT_EQ(messages().last(), QStringLiteral("您已经修改或录入新的数据，请先保存单据!"));
        EXPECT_EQ(code(*w), unsaved);

        // No: the dialog opens; cancelled, the document stays as it was.
        rt::testing::answerNextMessageBox(2);
        long listed = -1;
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto& d = dynamic_cast<goods::goods_find_dialog&>(win);
            EXPECT_EQ(d.title(), QStringLiteral("记录定位"));
            listed = d.dw_1->RowCount();
            expectFindAsOpened(d);
            // GOODS_SHOTS=folder keeps a picture of the find dialog.
            if (const QString folder = qEnvironmentVariable("GOODS_SHOTS"); !folder.isEmpty())
                d.widget()->window()->grab().save(folder + QStringLiteral("/goods_find_%1.png").arg(QString::fromLatin1(c.windowClass)));
            QTest::mouseClick(d.cb_3->widget(), Qt::LeftButton);
        });
        clickButton(*w, QStringLiteral("查询单据"));
        EXPECT_EQ(listed, 3);
        EXPECT_EQ(code(*w), unsaved);
        EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("memo")), QStringLiteral("未存"));

        // The conditions, each typed or picked as the clerk does.
        std::vector<std::pair<QString, long>> found;
        rt::testing::answerNextMessageBox(2);
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto& d = dynamic_cast<goods::goods_find_dialog&>(win);
            auto search = [&](const QString& label) {
                QTest::mouseClick(d.cb_5->widget(), Qt::LeftButton);
                found.emplace_back(label, d.dw_1->RowCount());
            };
            search(QStringLiteral("dates"));   // today: not the old one
            auto* edit = qobject_cast<QLineEdit*>(d.sle_1->widget());
            ASSERT_NE(edit, nullptr);
            QTest::keyClicks(edit, numbers[1].right(6));
            search(QStringLiteral("number"));
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("' or '1'='1"));
            search(QStringLiteral("apostrophe"));
            edit->clear();
            auto* states = qobject_cast<QComboBox*>(d.ddlb_1->widget());
            ASSERT_NE(states, nullptr);
            // Opens the state list with a click and walks to the entry.
            auto pickState = [&](const QString& entry) {
                QTest::mouseClick(states, Qt::LeftButton, {}, states->rect().center());
                flush();
                QAbstractItemView* list = states->view();
                QTest::keyClick(list, Qt::Key_Home);
                for (int i = 0; i < states->findText(entry); ++i)
                    QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Return);
                flush();
            };
            pickState(QStringLiteral("审核"));
            search(QStringLiteral("audited"));
            pickState(QStringLiteral("未审核"));
            search(QStringLiteral("not audited"));
            pickState(QStringLiteral("审核"));
            search(QStringLiteral("audited again"));
            QTest::mouseClick(d.cb_2->widget(), Qt::LeftButton);
        });
        clickButton(*w, QStringLiteral("查询单据"));
        const std::vector<std::pair<QString, long>> expected = {
            {QStringLiteral("dates"), 2}, {QStringLiteral("number"), 1}, {QStringLiteral("apostrophe"), 0},
            {QStringLiteral("audited"), 1}, {QStringLiteral("not audited"), 1}, {QStringLiteral("audited again"), 1}};
        EXPECT_EQ(found, expected);
        // The audited one is loaded locked, with its stamp.
        EXPECT_EQ(code(*w), numbers[0]);
        EXPECT_EQ(w->dw_2->RowCount(), 1);
        EXPECT_TRUE(w->stampVisible());
        EXPECT_FALSE(w->itemEnabled(QStringLiteral("保存")));
        EXPECT_FALSE(w->itemEnabled(QStringLiteral("删除行")));
        EXPECT_TRUE(w->itemEnabled(QStringLiteral("反审核")));
        EXPECT_EQ(w->dw_1->ModifiedCount() + w->dw_2->ModifiedCount(), 0);
        rt::Close(w);
        flush();
    }
}

} // namespace

#include "realinput.h"
#include "base/uo_comctl_datetime.h"

namespace {

// 记录定位 at the keys alone: Return in the list takes the row under the
// cursor, Tab reaches 确 定 and 取  消 with the focus shown, Return on 确 定
// takes the row as well; the document window stays open whatever the
// clerk does in the dialog, and Esc or 取  消 leave it as it was.
TEST_F(IssueByHand, FindAtTheKeysLoadsTheRowUnderTheCursorAndKeepsTheWindow)
{
    receiptOf30();   // stock for the issue to audit
    for (const char* windowClass : {"w_car_boutique_cg_storage", "w_car_boutique_xs_storage"}) {
        SCOPED_TRACE(windowClass);
        rt::Window* opened = nullptr;
        ASSERT_EQ(rt::Open(QString::fromLatin1(windowClass), nullptr, &opened), 1);
        realinput::settle();
        QPointer<goods::goods_document> w = qobject_cast<goods::goods_document*>(opened);
        ASSERT_NE(w, nullptr);
        // Two stored documents, the first audited; the window shows the second.
        QStringList numbers;
        for (int i = 0; i < 2; ++i) {
            if (i > 0) {
                rt::testing::answerNextMessageBox(2);
                clickButton(*w, QStringLiteral("新单"));
            }
            issueByHand(*w, {{QStringLiteral("水泥"), QStringLiteral("%1").arg(i + 1)}});
            rt::testing::answerNextMessageBox(i == 0 ? 1 : 2);
            clickButton(*w, QStringLiteral("保存"));
            numbers << code(*w);
        }
        ASSERT_NE(numbers[0], numbers[1]);

        struct Case {
            const char* how;
            std::vector<QKeyCombination> keys;   // after the cursor is on the first document
            bool loads;
        };
        const Case cases[] = {
            {"Return in the list", {QKeyCombination(Qt::Key_Return)}, true},
            {"Tab to 确 定, Return", {QKeyCombination(Qt::Key_Tab), QKeyCombination(Qt::Key_Return)}, true},
            {"Tab to 确 定, Enter", {QKeyCombination(Qt::Key_Tab), QKeyCombination(Qt::Key_Enter)}, true},
            {"Tab to 取  消, Return",
             {QKeyCombination(Qt::Key_Tab), QKeyCombination(Qt::Key_Tab), QKeyCombination(Qt::Key_Return)}, false},
            {"Esc", {QKeyCombination(Qt::Key_Escape)}, false},
            {"Esc after Tab to 确 定", {QKeyCombination(Qt::Key_Tab), QKeyCombination(Qt::Key_Escape)}, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.how);
            ASSERT_TRUE(w && w->isOpen());
            ASSERT_TRUE(w->wf_load(numbers[1]));
            realinput::settle();
            bool shown = false, stayed = false;
            rt::testing::onNextResponseWindow([&](rt::Window& win) {
                auto* d = dynamic_cast<goods::goods_find_dialog*>(&win);
                ASSERT_NE(d, nullptr);
                shown = true;
                realinput::settle();
                const QPointer<goods::goods_find_dialog> alive(d);
                ASSERT_EQ(d->dw_1->RowCount(), 2);
                EXPECT_TRUE(d->dw_1->hasFocus()) << "the list does not have the keys";
                // The cursor to the first document with the arrows.
                realinput::key(Qt::Key_Home, Qt::ControlModifier);
                const long first = d->dw_1->GetItemString(1, QStringLiteral("yw_code")) == numbers[0] ? 1 : 2;
                if (first == 2)
                    realinput::key(Qt::Key_Down);
                realinput::settle();
                EXPECT_EQ(d->dw_1->GetRow(), first);
                for (const QKeyCombination k : c.keys) {
                    ASSERT_TRUE(alive && alive->isOpen()) << "the dialog closed before " << QKeySequence(k).toString().toStdString();
                    realinput::key(k.key(), k.keyboardModifiers());
                    realinput::settle();
                }
                stayed = alive && alive->isOpen();
            });
            realinput::key(Qt::Key_F, Qt::ControlModifier);
            realinput::settle();
            ASSERT_TRUE(shown) << "Ctrl+F opened no find dialog";
            EXPECT_FALSE(stayed) << "the keys left the dialog open";
            ASSERT_TRUE(w && w->isOpen()) << "the document window closed";
            EXPECT_EQ(rt::WindowRegistry::findOpen(QString::fromLatin1(windowClass)), w.data());
            EXPECT_EQ(code(*w), c.loads ? numbers[0] : numbers[1]);
            EXPECT_EQ(w->stampVisible(), c.loads);
            EXPECT_EQ(w->itemEnabled(QStringLiteral("保存")), !c.loads);
            EXPECT_EQ(w->dw_2->RowCount(), 1);
            EXPECT_EQ(w->dw_1->ModifiedCount() + w->dw_2->ModifiedCount(), 0);
            // The keys are the window's again: Ctrl+N starts a new document.
            realinput::key(Qt::Key_N, Qt::ControlModifier);
            realinput::settle();
            EXPECT_TRUE(w && w->isOpen());
            EXPECT_NE(code(*w), c.loads ? numbers[0] : numbers[1]);
            rt::testing::clearMessages();
        }
        // The untouched new document is let go without saving.
        rt::testing::answerNextMessageBox(2);
        rt::Close(w);
        realinput::settle();
        rt::testing::reset();
    }
}

// Tab in 记录定位 goes from the list to 确 定, 取  消 and 检索, then through the
// conditions and back to the list, Shift+Tab the other way; whatever has
// the keys is shown and can take them.
TEST_F(IssueByHand, FindTabOrderReachesTheButtonsWithTheFocusShown)
{
    rt::Window* opened = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_car_boutique_cg_storage"), nullptr, &opened), 1);
    realinput::settle();
    auto* w = qobject_cast<goods::goods_document*>(opened);
    ASSERT_NE(w, nullptr);
    QStringList walked, expected;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* d = dynamic_cast<goods::goods_find_dialog*>(&win);
        ASSERT_NE(d, nullptr);
        realinput::settle();
        const std::vector<std::pair<QString, QWidget*>> chain = {
            {QStringLiteral("list"), d->dw_1->widget()},   {QStringLiteral("确 定"), d->cb_2->widget()},
            {QStringLiteral("取  消"), d->cb_3->widget()},  {QStringLiteral("检索"), d->cb_5->widget()},
            {QStringLiteral("单号"), d->sle_1->widget()},   {QStringLiteral("单据状况"), d->ddlb_1->widget()},
            {QStringLiteral("日期从"), d->uo_1->widget()},  {QStringLiteral("至"), d->uo_2->widget()},
            {QStringLiteral("list"), d->dw_1->widget()}};
        auto where = [&]() -> QString {
            QWidget* f = realinput::focused();
            if (!f)
                return QStringLiteral("nothing");
            if (!f->isVisible() || !f->isEnabled() || f->window() != d->widget()->window())
                return QStringLiteral("hidden");
            for (const auto& [label, widget] : chain)
                if (widget == f || widget->isAncestorOf(f))
                    return label;
            return QStringLiteral("elsewhere");
        };
        walked << where();
        for (std::size_t i = 1; i < chain.size(); ++i) {
            realinput::key(Qt::Key_Tab);
            realinput::settle();
            walked << where();
        }
        realinput::key(Qt::Key_Tab, Qt::ShiftModifier);
        realinput::settle();
        walked << where();
        for (const auto& step : chain)
            expected << step.first;
        expected << QStringLiteral("至");
        QTest::mouseClick(d->cb_3->widget(), Qt::LeftButton);
    });
    realinput::key(Qt::Key_F, Qt::ControlModifier);
    realinput::settle();
    EXPECT_EQ(walked, expected);
    EXPECT_TRUE(w->isOpen());
}

} // namespace
