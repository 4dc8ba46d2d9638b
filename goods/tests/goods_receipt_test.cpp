// The goods receipt as a clerk works it: new document, save, audit into the
// movement ledger, revocation, and the refusals in between.
#include "goods/goods.h"
#include "goods/w_car_boutique_cg_storage.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "base/n_global.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/library.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
namespace {

class ReceiptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (rt::sqlca.isConnected())
            rt::sqlca.Disconnect();
        rt::sqlca.DBMS = QStringLiteral("SQLite");
        rt::sqlca.Database = dir.filePath(QStringLiteral("goods.db"));
        rt::sqlca.AutoCommit = false;
        ASSERT_EQ(rt::sqlca.Connect(), 0);
        goods::registerGoods();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("setting"), 1, QStringLiteral(KIVU_SETTING_SCHEMA)));
        ASSERT_TRUE(schema.add(QStringLiteral("vehicles"), 1, QStringLiteral(":/vehicles/schema/001_vehicles.sql")));
        ASSERT_TRUE(schema.add(QStringLiteral("goods"), 1, QStringLiteral(":/goods/schema/goods_001.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        rt::testing::closeAllWindows();
        rt::testing::reset();
        rt::dw::installMessageSink();
        savedFunc = gfunc;
        gfunc = &func;
        ::gs_opername = QStringLiteral("张三");
        ::gs_operid = QStringLiteral("01");
        exec(QStringLiteral("INSERT INTO ba_qxqp_cangku_info (bm, mc, tybz) VALUES ('01', 'A', '0')"));
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        gfunc = savedFunc;
        if (rt::sqlca.isConnected()) {
            rt::sqlca.Rollback();
            rt::sqlca.Disconnect();
        }
    }
    static void exec(const QString& sql)
    {
        ASSERT_EQ(rt::sqlca.Execute(sql, {}), 0) << rt::sqlca.SQLErrText.toStdString();
        ASSERT_EQ(rt::sqlca.Commit(), 0);
    }
    static long long count(const QString& sql)
    {
        long long n = -1;
        EXPECT_EQ(rt::sqlca.SelectInto(sql, {}, {rt::Into(n)}), 0) << rt::sqlca.SQLErrText.toStdString();
        return n;
    }
    static QString text(const QString& sql)
    {
        QString s;
        rt::sqlca.SelectInto(sql, {}, {rt::Into(s)});
        return s;
    }
    static void flush()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    goods::w_car_boutique_cg_storage* open()
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_car_boutique_cg_storage"), nullptr, &w), 1);
        flush();
        return qobject_cast<goods::w_car_boutique_cg_storage*>(w);
    }
    static void enter(rt::dw::DataWindow& dw, long row, const QString& column, const QString& value)
    {
        dw.SetRow(row);
        ASSERT_EQ(dw.SetColumn(column), 1) << column.toStdString();
        ASSERT_EQ(dw.SetText(value), 1) << column.toStdString();
        ASSERT_EQ(dw.AcceptText(), 1) << column.toStdString();
    }
    // The two-line receipt: 水泥 30 / 29.5 and 矿粉 10 without weight.
    void fill(goods::w_car_boutique_cg_storage& w)
    {
        enter(*w.dw_1, 1, QStringLiteral("supplier_code"), QStringLiteral("K01"));
        enter(*w.dw_1, 1, QStringLiteral("supplier_name"), QStringLiteral("华新建材"));
        for (auto [goods, batch, qty, weight] : {std::tuple{"水泥", "B1", "30", "29.5"}, std::tuple{"矿粉", "B2", "10", ""}}) {
            if (w.dw_2->store().GetItemStatus(w.dw_2->RowCount(), 0) != rt::dw::ItemStatus::New)
                w.ue_insertdw2();
            const long r = w.dw_2->RowCount();
            enter(*w.dw_2, r, QStringLiteral("pjmc"), QString::fromUtf8(goods));
            enter(*w.dw_2, r, QStringLiteral("gg"), QString::fromUtf8(batch));
            enter(*w.dw_2, r, QStringLiteral("dw"), QStringLiteral("顿"));
            enter(*w.dw_2, r, QStringLiteral("sl"), QString::fromUtf8(qty));
            if (*weight)
                enter(*w.dw_2, r, QStringLiteral("by_4"), QString::fromUtf8(weight));
            enter(*w.dw_2, r, QStringLiteral("stock"), QStringLiteral("A"));
        }
    }
    static QStringList messages()
    {
        QStringList out;
        for (const auto& m : rt::testing::shownMessages())
            out << m.text;
        return out;
    }
    QTemporaryDir dir;
    base::n_func func;
    base::n_func* savedFunc = nullptr;
};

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
    EXPECT_EQ(text(QStringLiteral("SELECT checkstates FROM kivu_boutique_storage_main")), QStringLiteral("N"));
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
    EXPECT_EQ(w->ue_sh(), -1);
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("审核失败")));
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
                             "dw_car_boutique_cg_kc_list", "d_jh_fb_ck"}) {
        QString error;
        EXPECT_TRUE(rt::dw::DefinitionLibrary::instance().load(QString::fromLatin1(name), &error).has_value())
            << name << ": " << error.toStdString();
    }
}
} // namespace
