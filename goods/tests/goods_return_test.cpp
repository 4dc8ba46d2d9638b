// The goods purchase return (精品采购退货) as a clerk works it: the supplier
// and parts pickers, the line amounts and the total, the save's refusals,
// the audit that lowers the repair shop's part stock and leaves its posting,
// the revocation, two desks, find and print.
#include "goods_document_db.h"
#include "runtime/datetime.h"

#include "goods/goods_pickers.h"
#include "base/other_module.h"
#include "realinput.h"
#include "goods/w_car_boutique_cg_return.h"

#include "vehicles/archive/vehicles.h"
#include "vehicles/archive/w_car_data_query.h"
#include "base/globals.h"
#include "base/n_global.h"
#include "vehicles/basedata/basedata.h"
#include "vehicles/basedata/w_basic_car_info_wh.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// What the empty supplier picker says: who keeps the suppliers.
const QString kNoSupplier = QStringLiteral("没有供应商资料：供应商由维修厂模块登记，不能在此录入。\n"
                                           "请先在维修厂模块中登记供应商；没有维修厂模块时，请与系统管理员联系。");

class ReturnByHand : public ReceiptByHand {
protected:
    void SetUp() override
    {
        ReceiptByHand::SetUp();
        rt::sql::SchemaRegistry parts;
        ASSERT_TRUE(parts.add(QStringLiteral("parts"), 1, QStringLiteral(":/parts/schema/parts_001.sql")));
        const auto r = parts.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        vehicles::registerWindows();
        base::registerExpressionFunctions();   // f_amount_upper of the printed form
        exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES "
                            "('01', 'w_car_boutique_cg_return', '1')"));
        exec(QStringLiteral("INSERT INTO ba_car_partinfo_list (配件编码, 配件名称, 配件规格, 所属车型, 单位, 进价) VALUES "
                            "('A001', '刹车片', 'P-1', '宇通', '套', 2.5), ('B002', '机油滤芯', 'F-2', NULL, '个', 12.5), "
                            "('C003', NULL, NULL, NULL, NULL, NULL)"));
        exec(QStringLiteral("INSERT INTO BA_qxqp_repair_gonghuoshang_info (gys_type, gys_name) VALUES "
                            "('G01', '华通配件'), ('G02', '永安汽配')"));
        exec(QStringLiteral("INSERT INTO kivu_qxqp_qipei_KC_kucun_main (pjbm, ck, kcl) VALUES ('A001', 'A', 10), ('B002', 'A', 2)"));
        // The operators, whom 业务员 offers.
        exec(QStringLiteral("INSERT INTO t_bt_operator (vch_operID, vch_operator) VALUES ('01', '张三'), ('02', '李四')"));
    }
    goods::w_car_boutique_cg_return* openReturn()
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_car_boutique_cg_return"), nullptr, &w), 1);
        flush();
        return qobject_cast<goods::w_car_boutique_cg_return*>(w);
    }
    // Opens the drop-down of an empty cell with a click and F4 and takes its
    // entry number `entry` (1 the first) with the arrow keys and Return.
    static void pickList(rt::dw::DataWindow& dw, long row, const QString& column, int entry)
    {
        QWidget* e = clickCell(dw, row, column);
        ASSERT_NE(e, nullptr) << column.toStdString();
        QTest::keyClick(e, Qt::Key_F4);
        flush();
        QWidget* list = openList(dw);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < entry; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        flush();
    }
    static void clickRow(rt::dw::DataWindow& dw, long row, const QString& column)
    {
        QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, dw.itemRect(row, column).center());
        flush();
    }
    static long rowOf(rt::dw::DataWindow& dw, const QString& column, const QString& value)
    {
        for (long r = 1; r <= dw.RowCount(); ++r)
            if (dw.GetItemString(r, column) == value)
                return r;
        return 0;
    }
    // The supplier button: the picker narrowed by the typed code, the row
    // double-clicked.
    void pickSupplier(goods::w_car_boutique_cg_return& w, const QString& code)
    {
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto& p = dynamic_cast<goods::goods_picker&>(win);
            QTest::keyClicks(p.sle_1->widget(), code);
            QTest::mouseClick(p.cb_1->widget(), Qt::LeftButton);
            flush();
            ASSERT_EQ(p.dw_1->RowCount(), 1);
            QTest::mouseDClick(p.dw_1->viewport(), Qt::LeftButton, {}, p.dw_1->itemRect(1, QStringLiteral("gys_name")).center());
            flush();
        });
        QTest::mouseClick(w.cb_1->widget(), Qt::LeftButton);
        flush();
    }
    // A double-click on the part code of `row`; in the picker the clerk
    // clicks the parts in this order and confirms. `meanwhile` runs before
    // the confirmation (another desk changing the archive).
    void pickParts(goods::w_car_boutique_cg_return& w, long row, const QStringList& codes,
                   const std::function<void()>& meanwhile = {})
    {
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto& p = dynamic_cast<goods::goods_picker&>(win);
            EXPECT_EQ(p.title(), QStringLiteral("配件选择"));
            for (const QString& c : codes) {
                const long r = rowOf(*p.dw_1, QStringLiteral("配件编码"), c);
                ASSERT_GT(r, 0) << c.toStdString();
                clickRow(*p.dw_1, r, QStringLiteral("配件名称"));
            }
            if (meanwhile)
                meanwhile();
            QTest::mouseClick(p.cb_2->widget(), Qt::LeftButton);
            flush();
        });
        // As the clerk's mouse does it: the first click opens the cell's
        // editor, the double click lands on whatever lies under the pointer.
        const QPoint at = w.dw_2->itemRect(row, QStringLiteral("pjbm")).center();
        QTest::mouseClick(w.dw_2->viewport(), Qt::LeftButton, {}, at);
        flush();
        QWidget* under = w.dw_2->viewport()->childAt(at);
        if (!under)
            under = w.dw_2->viewport();
        QTest::mouseDClick(under, Qt::LeftButton, {}, under->mapFrom(w.dw_2->viewport(), at));
        flush();
    }
    // Supplier G01, warehouse A, salesman 02 (李四).
    void header(goods::w_car_boutique_cg_return& w)
    {
        pickSupplier(w, QStringLiteral("G01"));
        pickList(*w.dw_1, 1, QStringLiteral("stockcode"), 1);
        pickList(*w.dw_1, 1, QStringLiteral("salesman"), 2);
    }
    // A stored return of these parts and quantities, not audited.
    QString storedReturn(goods::w_car_boutique_cg_return& w, const std::vector<std::pair<QString, QString>>& lines)
    {
        header(w);
        for (long r = 1; r <= long(lines.size()); ++r) {
            if (r > 1)
                clickButton(w, QStringLiteral("新明细"));
            pickParts(w, r, {lines[size_t(r - 1)].first});
            typeCell(*w.dw_2, r, QStringLiteral("sl"), lines[size_t(r - 1)].second);
        }
        rt::testing::answerNextMessageBox(2);   // not audited at once
        clickButton(w, QStringLiteral("保存"));
        EXPECT_EQ(w.dw_1->ModifiedCount() + w.dw_2->ModifiedCount(), 0) << messages().join("|").toStdString();
        return code(w);
    }
    static QString kcl(const char* part)
    {
        return text(QStringLiteral("SELECT kcl FROM kivu_qxqp_qipei_KC_kucun_main WHERE pjbm = '%1' AND ck = 'A'")
                        .arg(QString::fromLatin1(part)));
    }
    static QString stocks()
    {
        QStringList out;
        rt::Cursor cur = rt::sqlca.DeclareCursor(
            QStringLiteral("SELECT pjbm, kcl FROM kivu_qxqp_qipei_KC_kucun_main WHERE ck = 'A' ORDER BY pjbm"));
        cur.Open();
        QString part;
        rt::Value q;
        while (cur.Fetch({rt::Into(part), rt::Into(q)}) == 0)
            out << part + QLatin1Char('=') + rt::Decimal(q.toDecimal()).toString();
        cur.Close();
        return out.join(QLatin1Char(' '));
    }
};

// A new return: its number, the supplier and the parts picked, amounts
// that follow the typing, unknown codes skipped and named.
TEST_F(ReturnByHand, NewReturnTakesSupplierAndPartsFromThePickers)
{
    auto* w = openReturn();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("精品采购退货"));
    const QString number = code(*w);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    EXPECT_TRUE(number.startsWith(QStringLiteral("JPC") + today + QStringLiteral("01"))) << number.toStdString();
    EXPECT_EQ(number.size(), 15);
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("human")), QStringLiteral("张三"));
    EXPECT_EQ(w->dw_2->RowCount(), 1);
    EXPECT_FALSE(w->stampVisible());
    EXPECT_GT(w->buttonNumber(QStringLiteral("入账")), 0);

    // Without a warehouse the part look-up opens nothing.
    const size_t shown = rt::testing::shownResponseWindows().size();
    QTest::mouseDClick(w->dw_2->viewport(), Qt::LeftButton, {}, w->dw_2->itemRect(1, QStringLiteral("pjbm")).center());
    flush();
    EXPECT_EQ(rt::testing::shownResponseWindows().size(), shown);
    EXPECT_EQ(messages().last(), QStringLiteral("请先选择订货仓库"));

    header(*w);
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_code")), QStringLiteral("G01"));
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_name")), QStringLiteral("华通配件"));
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("stockcode")), QStringLiteral("A"));

    // A cancelled supplier picker changes nothing.
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto& p = dynamic_cast<goods::goods_picker&>(win);
        clickRow(*p.dw_1, 2, QStringLiteral("gys_name"));
        QTest::mouseClick(p.cb_3->widget(), Qt::LeftButton);
    });
    QTest::mouseClick(w->cb_1->widget(), Qt::LeftButton);
    flush();
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_code")), QStringLiteral("G01"));

    // Four parts marked in this order; one leaves the archive before the
    // clerk confirms: three lines replace the double-clicked one.
    exec(QStringLiteral("INSERT INTO ba_car_partinfo_list (配件编码, 配件名称, 进价) VALUES ('D404', '雨刮', 9)"));
    rt::testing::clearMessages();
    pickParts(*w, 1, {QStringLiteral("B002"), QStringLiteral("D404"), QStringLiteral("C003"), QStringLiteral("A001")}, [] {
        exec(QStringLiteral("DELETE FROM ba_car_partinfo_list WHERE 配件编码 = 'D404'"));
    });
    ASSERT_EQ(w->dw_2->RowCount(), 3);
    EXPECT_EQ(messages().join("|"), QStringLiteral("配件档案中没有以下配件编码，未加入明细：\nD404"));
    struct Line {
        const char *pjbm, *pjmc, *dj, *cx;
    };
    const Line expected[] = {{"B002", "机油滤芯", "12.5", ""}, {"C003", "", "0", ""}, {"A001", "刹车片", "2.5", "宇通"}};
    for (long r = 1; r <= 3; ++r) {
        const Line& e = expected[r - 1];
        SCOPED_TRACE(e.pjbm);
        EXPECT_EQ(w->dw_2->GetItemString(r, QStringLiteral("pjbm")), QString::fromUtf8(e.pjbm));
        EXPECT_EQ(w->dw_2->GetItemString(r, QStringLiteral("pjmc")), QString::fromUtf8(e.pjmc));
        EXPECT_EQ(w->dw_2->GetItemValue(r, QStringLiteral("dj")).toDecimal().toString(), QString::fromUtf8(e.dj));
        EXPECT_EQ(w->dw_2->GetItemString(r, QStringLiteral("cx")), QString::fromUtf8(e.cx));
        EXPECT_EQ(w->dw_2->GetItemValue(r, QStringLiteral("je")).toDecimal().toString(), QStringLiteral("0"));
        EXPECT_EQ(w->dw_2->GetItemString(r, QStringLiteral("stock")), QStringLiteral("A"));
        EXPECT_EQ(w->dw_2->GetItemString(r, QStringLiteral("yw_code")), number);
    }
    EXPECT_EQ(w->dw_2->GetColumnName(), QStringLiteral("sl"));
    EXPECT_EQ(w->dw_2->GetRow(), 1);

    // 金额 = 数量 × 单价 while the digits are typed, before the cell is left.
    QWidget* e = clickCell(*w->dw_2, 3, QStringLiteral("sl"));
    ASSERT_NE(e, nullptr);
    type(e, QStringLiteral("3"));
    EXPECT_EQ(w->dw_2->GetItemValue(3, QStringLiteral("je")).toDecimal().toString(), QStringLiteral("7.5"));
    type(e, QStringLiteral("0"));
    EXPECT_EQ(w->dw_2->GetItemValue(3, QStringLiteral("je")).toDecimal().toString(), QStringLiteral("75"));
    QTest::keyClick(e, Qt::Key_Tab);
    flush();
    typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("2"));
    typeCell(*w->dw_2, 1, QStringLiteral("dj"), QStringLiteral("4"));
    EXPECT_EQ(w->dw_2->GetItemValue(1, QStringLiteral("je")).toDecimal().toString(), QStringLiteral("8"));
    typeCell(*w->dw_2, 1, QStringLiteral("bz"), QStringLiteral("退回"));
    EXPECT_EQ(w->dw_2->GetItemValue(1, QStringLiteral("je")).toDecimal().toString(), QStringLiteral("8"));
}

// The save refuses in order, keeps what was typed, and stores the lines
// with their 车型; the total follows a line deletion; no stock moves.
TEST_F(ReturnByHand, SaveRefusesInOrderAndStoresTheLines)
{
    auto* w = openReturn();
    ASSERT_NE(w, nullptr);
    typeCell(*w->dw_1, 1, QStringLiteral("memo"), QStringLiteral("质量问题"));
    struct Step {
        std::function<void()> fill;
        const char* refusal;
    };
    const Step steps[] = {
        {[] {}, "'供应商' 字段不能为空!"},
        {[&] { pickSupplier(*w, QStringLiteral("G02")); }, "'仓库' 字段不能为空!"},
        {[&] { pickList(*w->dw_1, 1, QStringLiteral("stockcode"), 1); }, "'业务员' 字段不能为空!"},
        {[&] {
             pickList(*w->dw_1, 1, QStringLiteral("salesman"), 2);
             pickParts(*w, 1, {QStringLiteral("A001"), QStringLiteral("B002")});
             typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("0"));
         },
         "第1行,'数量'不能为0!"},
        {[&] {
             typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("12"));
             typeCell(*w->dw_2, 2, QStringLiteral("sl"), QStringLiteral("1"));
             clickButton(*w, QStringLiteral("新明细"));
             typeCell(*w->dw_2, 3, QStringLiteral("sl"), QStringLiteral("5"));
         },
         "第3行,'配件编码' 字段不能为空!"},
    };
    const QString before = stocks();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.refusal);
        s.fill();
        clickButton(*w, QStringLiteral("保存"));
        EXPECT_EQ(messages().last(), QString::fromUtf8(s.refusal));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_main")), 0);
    }
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("memo")), QStringLiteral("质量问题"));
    // The line made with 新明细 goes without a question once emptied.
    clickCell(*w->dw_2, 3, QStringLiteral("bz"));
    rt::testing::answerNextMessageBox(1);
    clickButton(*w, QStringLiteral("删除行"));
    EXPECT_EQ(messages().last(), QStringLiteral("真的要删除第3行吗?"));
    ASSERT_EQ(w->dw_2->RowCount(), 2);

    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("存盘成功!是否立即审核精品采购退货?\n"))) << messages().last().toStdString();
    const QString number = code(*w);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_main WHERE yw_code = '%1' AND supplier_code = 'G02' "
                                   "AND supplier_name = '永安汽配' AND stockcode = 'A' AND salesman = '02' "
                                   "AND memo = '质量问题' AND checkstates = 'N' AND totalmoney = 42.5").arg(number)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_detail WHERE yw_code = '%1'").arg(number)), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT cx FROM kivu_boutique_return_detail WHERE pjbm = 'A001'")), QStringLiteral("宇通"));
    EXPECT_EQ(stocks(), before);
    for (const char* item : {"删除单", "删除行", "审核", "保存", "新明细"})
        EXPECT_TRUE(w->itemEnabled(QString::fromUtf8(item))) << item;
    EXPECT_FALSE(w->itemEnabled(QStringLiteral("反审核")));

    // Deleting the first line asks by its part code; the total follows.
    clickCell(*w->dw_2, 1, QStringLiteral("sl"));
    rt::testing::answerNextMessageBox(1);
    clickButton(*w, QStringLiteral("删除行"));
    EXPECT_EQ(messages().last(), QStringLiteral("真的要删除，配件编码为A001这一行吗?"));
    EXPECT_EQ(w->dw_1->GetItemValue(1, QStringLiteral("totalmoney")).toDecimal().toString(), QStringLiteral("12.5"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_detail")), 2);   // only marked
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_detail")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT totalmoney FROM kivu_boutique_return_main")), QStringLiteral("12.5"));
}

// The audit lowers kcl per part in the header's warehouse; where the stock
// is short it asks first: Yes takes it below zero, No changes nothing.
// Declining to post leaves one pending posting row; the revocation gives
// the stock back and removes that row.
TEST_F(ReturnByHand, AuditLowersThePartStockAndRevocationGivesItBack)
{
    auto* w = openReturn();
    ASSERT_NE(w, nullptr);
    const QString number = storedReturn(*w, {{QStringLiteral("A001"), QStringLiteral("3")}, {QStringLiteral("B002"), QStringLiteral("5")}});
    const QString question = QStringLiteral("配件编码为B002的物料库存为0或小于出库数量,是否继续反审核？\n"
                                            "选择<是>--库存会0出库，出现负数;\n"
                                            "选择<否>--只保存当前单据但不生效，只到审核后，该物料才会出库！");
    // No: nothing moves, the mark stays, the window stays editable.
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("审核"));
    EXPECT_EQ(messages().last(), question);
    EXPECT_EQ(stocks(), QStringLiteral("A001=10 B002=2"));
    EXPECT_EQ(text(QStringLiteral("SELECT checkstates FROM kivu_boutique_return_main")), QStringLiteral("N"));
    EXPECT_FALSE(w->stampVisible());
    EXPECT_TRUE(w->itemEnabled(QStringLiteral("审核")));

    // Yes, then no posting at once: stock 7 and -3, one pending row.
    rt::testing::answerNextMessageBox(1);
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("审核"));
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("已审核成功!是否立即入账精品采购退货?\n"))) << messages().last().toStdString();
    EXPECT_EQ(stocks(), QStringLiteral("A001=7 B002=-3"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_main WHERE checkstates = 'Y' AND checkman = '张三' "
                                   "AND checkdate IS NOT NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_qxqp_repair_ruzhang_main r, kivu_boutique_return_main m "
                                   "WHERE r.yw_code = '%1' AND m.yw_code = r.yw_code AND r.yw_date = m.yw_date "
                                   "AND r.js_date = m.yw_date AND r.gys_code = 'G01' AND r.gys_name = '华通配件' "
                                   "AND r.zje = 70 AND r.bcje = 70 AND r.yhje = 0 AND r.yfyh = 0 AND r.yfje = 0 "
                                   "AND r.bcye = 0 AND r.rzfs = '现金' AND r.bz IS NULL AND r.zt = '挂账' "
                                   "AND r.by_1 = '收车单' AND r.by_2 IS NULL AND r.lrr = '张三' AND r.ywy = '张三'").arg(number)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info")), 0);
    EXPECT_TRUE(w->stampVisible());
    EXPECT_EQ(w->stampText(), QStringLiteral("审    核"));   // the layout's own text
    EXPECT_FALSE(w->cb_1->enabled());
    for (const char* item : {"新明细", "删除单", "删除行", "保存", "审核"})
        EXPECT_FALSE(w->itemEnabled(QString::fromUtf8(item))) << item;
    EXPECT_TRUE(w->itemEnabled(QStringLiteral("反审核")));
    clickButton(*w, QStringLiteral("审核"));   // disabled: nothing happens
    EXPECT_EQ(stocks(), QStringLiteral("A001=7 B002=-3"));

    // The revocation: the stock as before, the pending row gone.
    clickButton(*w, QStringLiteral("反审核"));
    EXPECT_EQ(messages().last(), QStringLiteral("已弃审！"));
    EXPECT_EQ(stocks(), QStringLiteral("A001=10 B002=2"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_qxqp_repair_ruzhang_main")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_main WHERE checkstates = 'N' AND checkman = '' "
                                   "AND checkdate IS NULL")), 1);
    EXPECT_TRUE(w->cb_1->enabled());
    clickButton(*w, QStringLiteral("反审核"));   // disabled now
    w->ue_fsh();
    EXPECT_EQ(messages().last(), QStringLiteral("单据未审核，不能反审核"));
    EXPECT_EQ(stocks(), QStringLiteral("A001=10 B002=2"));

    // Audited again and posted at once: 入账 has nothing of its own in the
    // return, so nothing more is said, no posting row is written and the
    // return is not marked.
    rt::testing::answerNextMessageBox(1);
    rt::testing::answerNextMessageBox(1);
    clickButton(*w, QStringLiteral("审核"));
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("已审核成功!是否立即入账精品采购退货?\n"))) << messages().last().toStdString();
    EXPECT_EQ(stocks(), QStringLiteral("A001=7 B002=-3"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_qxqp_repair_ruzhang_main")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_main WHERE havechalk = 'Y'")), 0);
    const qsizetype said = messages().size();
    clickButton(*w, QStringLiteral("入账"));
    EXPECT_EQ(messages().size(), said) << "入账 said " << messages().last().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_qxqp_repair_ruzhang_main")), 0);
    clickButton(*w, QStringLiteral("反审核"));
    EXPECT_EQ(messages().last(), QStringLiteral("已弃审！"));
    EXPECT_EQ(stocks(), QStringLiteral("A001=10 B002=2"));

    // Left pending, then posted by the receivables: a posted return keeps
    // its stock decrement.
    rt::testing::answerNextMessageBox(1);
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("审核"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_qxqp_repair_ruzhang_main WHERE zt = '挂账'")), 1);
    exec(QStringLiteral("UPDATE kivu_qxqp_repair_ruzhang_main SET zt = '已入账'"));
    clickButton(*w, QStringLiteral("反审核"));
    EXPECT_EQ(messages().last(), QStringLiteral("单据已入账，不能反审核"));
    EXPECT_EQ(stocks(), QStringLiteral("A001=7 B002=-3"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_qxqp_repair_ruzhang_main")), 1);
}

// The stock question follows the falling stock of the lines; a part the
// warehouse has no row for counts 0 and is asked about, and neither the
// audit nor its revocation makes a row for it.
TEST_F(ReturnByHand, StockQuestionFollowsTheFallingStock)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QString>> lines;
        const char* asked;   // parts asked about, in order
        const char* after;   // the stock after Yes to each question
    };
    const Case cases[] = {
        {"enough", {{QStringLiteral("A001"), QStringLiteral("10")}}, "", "A001=0 B002=2"},
        {"twice the same part", {{QStringLiteral("A001"), QStringLiteral("6")}, {QStringLiteral("A001"), QStringLiteral("6")}},
         "A001", "A001=-2 B002=2"},
        {"no stock row", {{QStringLiteral("C003"), QStringLiteral("4")}}, "C003", "A001=10 B002=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM kivu_qxqp_qipei_KC_kucun_main"));
        exec(QStringLiteral("INSERT INTO kivu_qxqp_qipei_KC_kucun_main (pjbm, ck, kcl) VALUES ('A001', 'A', 10), ('B002', 'A', 2)"));
        auto* w = openReturn();
        ASSERT_NE(w, nullptr);
        storedReturn(*w, c.lines);
        rt::testing::clearMessages();
        for (int i = 0; i < int(QString::fromUtf8(c.asked).size() / 4); ++i)
            rt::testing::answerNextMessageBox(1);
        rt::testing::answerNextMessageBox(2);   // no posting at once
        clickButton(*w, QStringLiteral("审核"));
        EXPECT_EQ(rt::testing::pendingMessageBoxAnswers(), 0);
        QStringList asked;
        for (const QString& m : messages())
            if (m.startsWith(QStringLiteral("配件编码为")))
                asked << m.mid(5, 4);
        EXPECT_EQ(asked.join(QString()), QString::fromUtf8(c.asked));
        EXPECT_EQ(stocks(), QString::fromUtf8(c.after));
        clickButton(*w, QStringLiteral("反审核"));
        EXPECT_EQ(stocks(), QStringLiteral("A001=10 B002=2"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_qxqp_qipei_KC_kucun_main")), 2);
        rt::Close(w);
        flush();
    }
}

// A stock statement that fails leaves mark, stock and postings as they
// were and says so; two desks auditing one return book it once.
TEST_F(ReturnByHand, AFailedStockChangeOrASecondDeskBooksNothing)
{
    shortWaits();
    auto* w = openReturn();
    ASSERT_NE(w, nullptr);
    const QString number = storedReturn(*w, {{QStringLiteral("A001"), QStringLiteral("3")}, {QStringLiteral("B002"), QStringLiteral("1")}});
    exec(QStringLiteral("CREATE TRIGGER refuse_b002 BEFORE UPDATE ON kivu_qxqp_qipei_KC_kucun_main WHEN NEW.pjbm = 'B002' "
                        "BEGIN SELECT RAISE(ABORT, '库存被锁定'); END"));
    clickButton(*w, QStringLiteral("审核"));
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("审核失败"))) << messages().last().toStdString();
    EXPECT_FALSE(messages().contains(QStringLiteral("入账成功!")));
    EXPECT_EQ(stocks(), QStringLiteral("A001=10 B002=2"));
    EXPECT_EQ(text(QStringLiteral("SELECT checkstates FROM kivu_boutique_return_main")), QStringLiteral("N"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_qxqp_repair_ruzhang_main")), 0);
    EXPECT_FALSE(w->stampVisible());
    exec(QStringLiteral("DROP TRIGGER refuse_b002"));

    {
        // The other desk audits first and holds the lock.
        Desk other(rt::sqlca.Database);
        other.run(QStringLiteral("UPDATE kivu_boutique_return_main SET checkstates = 'Y' WHERE yw_code = :c "
                                 "AND isnull(checkstates, 'N') <> 'Y'"),
                  {number});
        clickButton(*w, QStringLiteral("审核"));
        EXPECT_TRUE(messages().last().startsWith(QStringLiteral("审核失败：其他用户正在存盘，数据库暂时忙"))) << messages().last().toStdString();
        other.run(QStringLiteral("UPDATE kivu_qxqp_qipei_KC_kucun_main SET kcl = kcl - 3 WHERE pjbm = 'A001'"));
        // Its audit takes one B002, and the workshop took the other one.
        other.run(QStringLiteral("UPDATE kivu_qxqp_qipei_KC_kucun_main SET kcl = kcl - 2 WHERE pjbm = 'B002'"));
        ASSERT_EQ(other.tr.Commit(), 0);
    }
    // B002 is out of stock now, but an audited return asks nothing.
    rt::testing::clearMessages();
    clickButton(*w, QStringLiteral("审核"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("单据已审核，不能审核")});
    EXPECT_EQ(stocks(), QStringLiteral("A001=7 B002=0"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_qxqp_repair_ruzhang_main")), 0);
}

// A return started while the server time cannot be read takes at its save
// the server's date and the number drawn for it, shows them and stores
// them as shown, with the supplier and the line as typed. The server's
// clock is a day other than the workstation's.
TEST_F(ReturnByHand, AReturnStartedWhileTheServerIsAwayTakesItsDateAndNumberAtTheSave)
{
    struct ServerClock {
        ServerClock() { rt::setClockForTesting(rt::makeDateTime(QDate(2026, 3, 15), QTime(10, 20, 30))); }
        ~ServerClock() { rt::setClockForTesting(std::nullopt); }
    } clock;
    exec(QStringLiteral("ALTER TABLE sys_table RENAME TO sys_table_away"));
    auto* w = openReturn();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->dw_1->GetItemDateTime(1, QStringLiteral("yw_date")).isValid());
    header(*w);
    pickParts(*w, 1, {QStringLiteral("A001")});
    typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("1"));
    exec(QStringLiteral("ALTER TABLE sys_table_away RENAME TO sys_table"));
    rt::testing::answerNextMessageBox(2);   // not audited at once
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_EQ(w->dw_1->ModifiedCount() + w->dw_2->ModifiedCount(), 0) << messages().join("|").toStdString();
    const QString number = code(*w);
    const QDateTime shown = w->dw_1->GetItemDateTime(1, QStringLiteral("yw_date"));
    EXPECT_EQ(shown.date(), QDate(2026, 3, 15));
    EXPECT_EQ(number.mid(3, 6), QStringLiteral("260315")) << number.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_main WHERE yw_code = '%1' AND supplier_code = 'G01' "
                                   "AND date(yw_date) = '2026-03-15'")
                        .arg(number)),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_detail WHERE yw_code = '%1'").arg(number)), 1);
}

// Numbers: a return never takes a number a receipt holds (nor the other
// way round), and an audited return cannot be deleted.
TEST_F(ReturnByHand, NumbersAreUniqueAcrossReceiptsAndReturns)
{
    auto* w = openReturn();
    ASSERT_NE(w, nullptr);
    header(*w);
    pickParts(*w, 1, {QStringLiteral("A001")});
    typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("1"));
    const QString shown = code(*w);
    exec(QStringLiteral("INSERT INTO kivu_boutique_storage_main (yw_code, checkstates) VALUES ('%1', 'N')").arg(shown));
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("保存"));
    const QString stored = code(*w);
    EXPECT_NE(stored, shown);
    EXPECT_TRUE(stored.startsWith(shown.left(11))) << stored.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_main WHERE yw_code = '%1'").arg(stored)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_detail WHERE yw_code = '%1'").arg(stored)), 1);

    // A receipt started with that number is renumbered at its save.
    auto* receipt = open();
    ASSERT_NE(receipt, nullptr);
    receipt->dw_1->SetItem(1, QStringLiteral("yw_code"), rt::Value(stored));
    receipt->dw_2->SetItem(1, QStringLiteral("yw_code"), rt::Value(stored));
    byHand(*receipt, QStringLiteral("水泥"), QStringLiteral("5"));
    rt::testing::answerNextMessageBox(2);
    clickButton(*receipt, QStringLiteral("保存"));
    EXPECT_NE(code(*receipt), stored);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main WHERE yw_code = '%1'").arg(stored)), 0);
    rt::Close(receipt);
    flush();

    rt::testing::answerNextMessageBox(2);   // enough stock: only the posting question
    clickButton(*w, QStringLiteral("审核"));
    clickButton(*w, QStringLiteral("删除单"));   // disabled
    w->ue_delete();
    EXPECT_EQ(messages().last(), QStringLiteral("单据已审核，不能删除"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_main")), 1);
}

// 查询单据 lists the returns in 记录定位 and loads the chosen one as its
// stored mark allows; 打印 previews "采购退货单" with the total in words.
TEST_F(ReturnByHand, FindLoadsByTheStoredMarkAndPrintShowsTheTotalInWords)
{
    auto* w = openReturn();
    ASSERT_NE(w, nullptr);
    const QString open1 = storedReturn(*w, {{QStringLiteral("A001"), QStringLiteral("2")}});
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("新单"));
    const QString audited = storedReturn(*w, {{QStringLiteral("A001"), QStringLiteral("3")}, {QStringLiteral("B002"), QStringLiteral("1")}});
    rt::testing::answerNextMessageBox(2);   // no posting at once
    clickButton(*w, QStringLiteral("审核"));
    ASSERT_EQ(text(QStringLiteral("SELECT checkstates FROM kivu_boutique_return_main WHERE yw_code = '%1'").arg(audited)),
              QStringLiteral("Y"));
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("新单"));

    std::vector<std::pair<QString, long>> found;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto& d = dynamic_cast<goods::goods_find_dialog&>(win);
        EXPECT_EQ(d.className(), QStringLiteral("w_car_boutique_cg_return_query"));
        EXPECT_EQ(d.title(), QStringLiteral("记录定位"));
        found.emplace_back(QStringLiteral("opened"), d.dw_1->RowCount());
        expectFindAsOpened(d);
        // GOODS_SHOTS=folder keeps a picture of the dialog.
        if (const QString folder = qEnvironmentVariable("GOODS_SHOTS"); !folder.isEmpty())
            d.widget()->window()->grab().save(folder + QStringLiteral("/goods_return_find.png"));
        auto* edit = qobject_cast<QLineEdit*>(d.sle_1->widget());
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QStringLiteral("'"));
        QTest::mouseClick(d.cb_5->widget(), Qt::LeftButton);
        found.emplace_back(QStringLiteral("apostrophe"), d.dw_1->RowCount());
        edit->clear();
        QTest::keyClicks(edit, audited.right(4));
        QTest::mouseClick(d.cb_5->widget(), Qt::LeftButton);
        found.emplace_back(QStringLiteral("number"), d.dw_1->RowCount());
        QTest::mouseDClick(d.dw_1->viewport(), Qt::LeftButton, {}, d.dw_1->itemRect(1, QStringLiteral("yw_code")).center());
    });
    clickButton(*w, QStringLiteral("查询单据"));
    const std::vector<std::pair<QString, long>> expected = {
        {QStringLiteral("opened"), 2}, {QStringLiteral("apostrophe"), 0}, {QStringLiteral("number"), 1}};
    EXPECT_EQ(found, expected);
    ASSERT_EQ(code(*w), audited);
    EXPECT_EQ(w->dw_2->RowCount(), 2);
    EXPECT_TRUE(w->stampVisible());
    for (const char* item : {"新明细", "删除单", "删除行", "保存", "审核"})
        EXPECT_FALSE(w->itemEnabled(QString::fromUtf8(item))) << item;
    EXPECT_TRUE(w->itemEnabled(QStringLiteral("反审核")));
    EXPECT_FALSE(w->cb_1->enabled());
    // The part look-up of an audited return opens nothing.
    const size_t shown = rt::testing::shownResponseWindows().size();
    QTest::mouseDClick(w->dw_2->viewport(), Qt::LeftButton, {}, w->dw_2->itemRect(1, QStringLiteral("pjbm")).center());
    flush();
    EXPECT_EQ(rt::testing::shownResponseWindows().size(), shown);
    EXPECT_EQ(w->dw_2->RowCount(), 2);

    int previews = 0;
    QString title, words, lines;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto& p = dynamic_cast<base::w_printview&>(win);
        ++previews;
        title = p.dw_print->Describe(QStringLiteral("title_t.text"));
        words = p.dw_print->Describe(QStringLiteral("Evaluate('f_amount_upper(kivu_boutique_return_main_totalmoney)',1)"));
        lines = QString::number(p.dw_print->RowCount());
    });
    clickButton(*w, QStringLiteral("打印"));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(title, QStringLiteral("采购退货单"));
    EXPECT_EQ(lines, QStringLiteral("2"));
    EXPECT_EQ(words, QStringLiteral("贰拾元整"));   // 3 × 2.5 + 1 × 12.5
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_main WHERE isprint = 'Y' AND printman = '张三'")), 1);

    // The unaudited one loads editable.
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto& d = dynamic_cast<goods::goods_find_dialog&>(win);
        const long r = rowOf(*d.dw_1, QStringLiteral("yw_code"), open1);
        ASSERT_GT(r, 0);
        clickRow(*d.dw_1, r, QStringLiteral("yw_code"));
        QTest::mouseClick(d.cb_2->widget(), Qt::LeftButton);
    });
    clickButton(*w, QStringLiteral("查询单据"));
    ASSERT_EQ(code(*w), open1);
    EXPECT_FALSE(w->stampVisible());
    for (const char* item : {"新明细", "删除单", "删除行", "保存", "审核"})
        EXPECT_TRUE(w->itemEnabled(QString::fromUtf8(item))) << item;
    EXPECT_FALSE(w->itemEnabled(QStringLiteral("反审核")));
    EXPECT_TRUE(w->cb_1->enabled());
}

// The receipt's and the issue's header buttons: cb_1 the customer picker,
// cb_2 the vehicle picker; a cancelled picker changes nothing, and an
// audited document's buttons open nothing.
TEST_F(ReturnByHand, ReceiptAndIssueTakeCustomerAndVehicleFromThePickers)
{
    exec(QStringLiteral("INSERT INTO ba_car_purchase_info (purchase_No, purchase_company) VALUES "
                        "('K01', '华新建材'), ('K02', '海螺水泥')"));
    exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车属单位) VALUES ('CL1', '鄂A12345', '一车队')"));
    for (const char* cls : {"w_car_boutique_cg_storage", "w_car_boutique_xs_storage"}) {
        SCOPED_TRACE(cls);
        rt::Window* opened = nullptr;
        ASSERT_EQ(rt::Open(QString::fromLatin1(cls), nullptr, &opened), 1);
        flush();
        auto* w = qobject_cast<goods::goods_document*>(opened);
        ASSERT_NE(w, nullptr);
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto& p = dynamic_cast<goods::goods_picker&>(win);
            EXPECT_EQ(p.className(), QStringLiteral("w_company_data_query"));
            EXPECT_EQ(p.dw_1->RowCount(), 2);
            type(p.sle_1->widget(), QStringLiteral("海螺"));
            QTest::mouseClick(p.cb_1->widget(), Qt::LeftButton);
            ASSERT_EQ(p.dw_1->RowCount(), 1);
            QTest::mouseDClick(p.dw_1->viewport(), Qt::LeftButton, {}, p.dw_1->itemRect(1, QStringLiteral("purchase_company")).center());
        });
        QTest::mouseClick(w->cb_1->widget(), Qt::LeftButton);
        flush();
        EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_code")), QStringLiteral("K02"));
        EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_name")), QStringLiteral("海螺水泥"));
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto& p = dynamic_cast<goods::goods_picker&>(win);
            clickRow(*p.dw_1, 1, QStringLiteral("purchase_company"));
            QTest::mouseClick(p.cb_3->widget(), Qt::LeftButton);
        });
        QTest::mouseClick(w->cb_1->widget(), Qt::LeftButton);
        flush();
        EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_code")), QStringLiteral("K02"));
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto& p = dynamic_cast<vehicles::w_car_data_query&>(win);
            ASSERT_EQ(p.dw_1->RowCount(), 1);
            QTest::mouseDClick(p.dw_1->viewport(), Qt::LeftButton, {}, p.dw_1->itemRect(1, QStringLiteral("车牌号码")).center());
        });
        QTest::mouseClick(w->cb_2->widget(), Qt::LeftButton);
        flush();
        EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("carno")), QStringLiteral("鄂A12345"));

        // Audited: the buttons are off and open nothing.
        if (QString::fromLatin1(cls) == QStringLiteral("w_car_boutique_xs_storage"))
            exec(QStringLiteral("INSERT INTO kivu_boutique_stock_info (仓库, 客户名称, 货物名称, 数量, 标志) "
                                "VALUES ('A', '海螺水泥', '水泥', 30, '入库')"));
        pickGoods(*w->dw_2, 1, QStringLiteral("水泥"));
        typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("5"));
        pickWarehouse(*w->dw_2, 1, 1);
        rt::testing::answerNextMessageBox(1);   // audit at once
        clickButton(*w, QStringLiteral("保存"));
        ASSERT_TRUE(w->stampVisible()) << messages().join("|").toStdString();
        EXPECT_FALSE(w->cb_1->enabled());
        EXPECT_FALSE(w->cb_2->enabled());
        const size_t shown = rt::testing::shownResponseWindows().size();
        EXPECT_EQ(w->wf_pick_party(), 0);
        EXPECT_EQ(w->wf_pick_vehicle(), 0);
        EXPECT_EQ(rt::testing::shownResponseWindows().size(), shown);
        EXPECT_EQ(text(QStringLiteral("SELECT carno FROM %1 WHERE supplier_code = 'K02'")
                           .arg(w->kind().mainTable)), QStringLiteral("鄂A12345"));
        rt::Close(w);
        flush();
    }
}

// 业务员 offers the operators: F4, the arrow keys and Return choose one.
// The return's dates are plain fields: no drop-down button, no calendar on
// F4; its lists open as lists.
TEST_F(ReturnByHand, SalesmanIsChosenFromTheOperatorsAndTheDatesHaveNoCalendar)
{
    auto* w = openReturn();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(offeredBy(*w->dw_1, QStringLiteral("salesman"), QStringLiteral("salesman")),
              (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    pickList(*w->dw_1, 1, QStringLiteral("salesman"), 1);
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("salesman")), QStringLiteral("01"));
    pickList(*w->dw_1, 1, QStringLiteral("salesman"), 2);
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("salesman")), QStringLiteral("02"));

    QWidget* date = clickCell(*w->dw_1, 1, QStringLiteral("yw_date"));
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(date->findChildren<QToolButton*>().isEmpty()) << "采购日期 shows a drop-down button";
    QTest::keyClick(date, Qt::Key_F4);
    flush();
    EXPECT_EQ(goods::goods_document::openCalendar(), nullptr);
    EXPECT_TRUE(w->findChildren<base::uo_comctl_month_fordw*>().isEmpty());
    // 付款方式 opens its list of the payment kinds, no calendar.
    exec(QStringLiteral("INSERT INTO ba_car_pay_info (pay) VALUES ('现金')"));
    pickList(*w->dw_1, 1, QStringLiteral("settlekind"), 1);
    EXPECT_EQ(goods::goods_document::openCalendar(), nullptr);
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("settlekind")), QStringLiteral("现金"));
}

// GOODS_SHOTS=folder keeps pictures of the issue with three lines and of
// the return with its lines, as a clerk sees them.
TEST_F(ReturnByHand, IssueAndReturnWindowsWithTheirLines)
{
    // Without GOODS_SHOTS the pictures go to a scratch folder: the windows
    // are worked and drawn all the same.
    QTemporaryDir scratch;
    QString folder = qEnvironmentVariable("GOODS_SHOTS");
    if (folder.isEmpty())
        folder = scratch.path();
    exec(QStringLiteral("INSERT INTO ba_qxqp_cangku_info (bm, mc, tybz) VALUES ('02', '东区仓库', '0')"));
    rt::Window* opened = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_car_boutique_xs_storage"), nullptr, &opened), 1);
    flush();
    auto* issue = qobject_cast<goods::goods_document*>(opened);
    ASSERT_NE(issue, nullptr);
    typeCell(*issue->dw_1, 1, QStringLiteral("supplier_code"), QStringLiteral("K01"));
    typeCell(*issue->dw_1, 1, QStringLiteral("supplier_name"), QStringLiteral("华新建材"));
    typeCell(*issue->dw_1, 1, QStringLiteral("其他费用"), QStringLiteral("120"));
    const std::pair<const char*, const char*> goodsLines[] = {{"水泥", "30"}, {"矿粉", "12"}, {"粉煤灰", "8"}};
    long r = 1;
    for (const auto& line : goodsLines) {
        if (r > 1)
            clickButton(*issue, QStringLiteral("新明细"));
        pickGoods(*issue->dw_2, r, QString::fromUtf8(line.first));
        typeCell(*issue->dw_2, r, QStringLiteral("sl"), QString::fromUtf8(line.second));
        pickWarehouse(*issue->dw_2, r, int(r % 2) + 1);
        ++r;
    }
    EXPECT_TRUE(issue->widget()->window()->grab().save(folder + QStringLiteral("/goods_issue_three_lines.png")));
    rt::testing::answerNextMessageBox(2);   // close without saving
    rt::Close(issue);
    flush();

    auto* w = openReturn();
    ASSERT_NE(w, nullptr);
    header(*w);
    pickParts(*w, 1, {QStringLiteral("A001"), QStringLiteral("B002"), QStringLiteral("C003")}, [&] {
        // The parts picker with the three marked, before 确 定.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle() == QStringLiteral("配件选择"))
                top->grab().save(folder + QStringLiteral("/goods_part_select.png"));
    });
    typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("3"));
    typeCell(*w->dw_2, 2, QStringLiteral("sl"), QStringLiteral("1"));
    EXPECT_TRUE(w->widget()->window()->grab().save(folder + QStringLiteral("/goods_return.png")));
    typeCell(*w->dw_2, 3, QStringLiteral("sl"), QStringLiteral("1"));
    rt::testing::answerNextMessageBox(1);   // audit at once
    rt::testing::answerNextMessageBox(1);   // C003 has no stock: go on
    rt::testing::answerNextMessageBox(2);   // post later
    clickButton(*w, QStringLiteral("保存"));
    EXPECT_TRUE(w->stampVisible()) << messages().join("|").toStdString();
    EXPECT_TRUE(w->widget()->window()->grab().save(folder + QStringLiteral("/goods_return_audited.png")));
}

// Audit, revocation and delete need the operator's right; the delete
// removes the return's header and lines and nothing of a receipt that
// carries the same number. 入账 says and writes nothing.
TEST_F(ReturnByHand, DeleteRemovesTheReturnOnlyAndEveryStepNeedsTheRight)
{
    auto* w = openReturn();
    ASSERT_NE(w, nullptr);
    const QString number = storedReturn(*w, {{QStringLiteral("A001"), QStringLiteral("2")}});
    const qsizetype said = messages().size();
    clickButton(*w, QStringLiteral("入账"));
    EXPECT_EQ(messages().size(), said);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_qxqp_repair_ruzhang_main")), 0);

    exec(QStringLiteral("UPDATE sys_t_oper_grant SET grant0 = '0' WHERE func_id = 'w_car_boutique_cg_return'"));
    const QString refused = QStringLiteral("您没有使用该功能的权限!");
    clickButton(*w, QStringLiteral("审核"));
    EXPECT_EQ(messages().last(), refused);
    EXPECT_EQ(text(QStringLiteral("SELECT checkstates FROM kivu_boutique_return_main")), QStringLiteral("N"));
    EXPECT_EQ(stocks(), QStringLiteral("A001=10 B002=2"));
    clickButton(*w, QStringLiteral("删除单"));
    EXPECT_EQ(messages().last(), refused);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_main")), 1);
    exec(QStringLiteral("UPDATE sys_t_oper_grant SET grant0 = '1' WHERE func_id = 'w_car_boutique_cg_return'"));

    // A receipt of an older database with the same number stays.
    exec(QStringLiteral("INSERT INTO kivu_boutique_storage_main (yw_code, checkstates) VALUES ('%1', 'N')").arg(number));
    exec(QStringLiteral("INSERT INTO kivu_boutique_storage_detail (yw_code, pjmc) VALUES ('%1', '水泥')").arg(number));
    rt::testing::answerNextMessageBox(1);
    clickButton(*w, QStringLiteral("删除单"));
    EXPECT_EQ(messages().last(), QStringLiteral("数据删除成功"));
    flush();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_main")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_detail")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main WHERE yw_code = '%1'").arg(number)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail WHERE yw_code = '%1'").arg(number)), 1);
    EXPECT_EQ(stocks(), QStringLiteral("A001=10 B002=2"));
    // A new return follows.
    EXPECT_NE(code(*w), number);
    EXPECT_EQ(w->dw_2->RowCount(), 1);
}

// The suppliers are the repair shop's: with none, the picker says where
// they come from. A line with only a remark and no part is dropped by the
// save, which goes on. Esc closes the return as its close box does.
TEST_F(ReturnByHand, EmptySupplierPickerRemarkOnlyLineAndEsc)
{
    auto* w = openReturn();
    ASSERT_NE(w, nullptr);
    const QPointer<goods::w_car_boutique_cg_return> alive(w);
    exec(QStringLiteral("DELETE FROM BA_qxqp_repair_gonghuoshang_info"));
    QStringList said;
    rt::testing::clearMessages();
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        flush();
        said = messages();
        const QPointer<rt::Window> picker(&win);
        realinput::key(Qt::Key_Escape);
        flush();
        EXPECT_TRUE(picker.isNull() || !picker->isOpen()) << "Esc left the supplier picker open";
    });
    QTest::mouseClick(w->cb_1->widget(), Qt::LeftButton);
    flush();
    // In the clerk's words: no table, tool or file names.
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said.first(), kNoSupplier);
    EXPECT_FALSE(said.value(0).contains(QRegularExpression(QStringLiteral("[A-Za-z_]")))) << said.value(0).toStdString();
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_code")), QString());

    exec(QStringLiteral("INSERT INTO BA_qxqp_repair_gonghuoshang_info (gys_type, gys_name) VALUES ('G01', '华通配件')"));
    header(*w);
    pickParts(*w, 1, {QStringLiteral("A001")});
    typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("2"));
    clickButton(*w, QStringLiteral("新明细"));
    typeCell(*w->dw_2, 2, QStringLiteral("bz"), QStringLiteral("备用"));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);
    clickButton(*w, QStringLiteral("保存"));
    ASSERT_EQ(messages().size(), 1) << messages().join("|").toStdString();
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("存盘成功!"))) << messages().first().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_detail WHERE yw_code = '%1'").arg(code(*w))), 1);
    EXPECT_EQ(w->dw_2->RowCount(), 1);

    // Typed again, Esc asks; 否 closes without storing the change.
    typeCell(*w->dw_1, 1, QStringLiteral("memo"), QStringLiteral("改过"));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);
    realinput::key(Qt::Key_Escape);
    flush();
    EXPECT_EQ(messages(), QStringList({QStringLiteral("保存所做的改变吗?")}));
    EXPECT_TRUE(alive.isNull() || !w->isOpen()) << "Esc and 否 left the return open";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_main WHERE memo = '改过'")), 0);
}

// From a fresh database: the supplier picker finds no supplier and says
// the repair shop keeps them; 基础资料维护, even for a clerk with its right,
// neither opens nor offers an item for them. A supplier the site loads into
// the repair shop's table is offered at once, and the return with it is
// saved and audited with Ctrl+S and Ctrl+K.
TEST_F(ReturnByHand, TheSuppliersAreTheRepairShopsAndALoadedOneIsPicked)
{
    exec(QStringLiteral("DELETE FROM BA_qxqp_repair_gonghuoshang_info"));
    ASSERT_NO_FATAL_FAILURE(codeTablesAtHand(true));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_data_csh WHERE event_name = '供货商' "
                                   "OR dw = 'dw_car_gonghuoshang_info'")),
              0);

    auto* w = openReturn();
    ASSERT_NE(w, nullptr);
    QStringList said;
    QString opened;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        flush();
        said = messages();
        opened = win.className();
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        flush();
    });
    rt::testing::clearMessages();
    const size_t shown = rt::testing::shownResponseWindows().size();
    QTest::mouseClick(w->cb_1->widget(), Qt::LeftButton);
    flush();
    EXPECT_EQ(opened, QStringLiteral("w_qxqp_gonghuoshang_select"));
    EXPECT_EQ(said, QStringList{kNoSupplier});
    EXPECT_EQ(rt::testing::shownResponseWindows().size(), shown + 1) << "the empty picker opened another window";
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_code")), QString());

    // The site loads one, as the README says; the picker lists it.
    exec(QStringLiteral("INSERT INTO BA_qxqp_repair_gonghuoshang_info (gys_type, gys_name) VALUES ('G09', '鑫达汽配')"));
    bool picked = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        flush();
        auto& p = dynamic_cast<goods::goods_picker&>(win);
        ASSERT_EQ(p.dw_1->RowCount(), 1);
        EXPECT_EQ(p.dw_1->GetItemString(1, QStringLiteral("gys_name")), QStringLiteral("鑫达汽配"));
        QTest::mouseDClick(p.dw_1->viewport(), Qt::LeftButton, {}, p.dw_1->itemRect(1, QStringLiteral("gys_name")).center());
        flush();
        picked = true;
    });
    rt::testing::clearMessages();
    QTest::mouseClick(w->cb_1->widget(), Qt::LeftButton);
    flush();
    ASSERT_TRUE(picked) << messages().join("|").toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_code")), QStringLiteral("G09"));
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_name")), QStringLiteral("鑫达汽配"));

    pickList(*w->dw_1, 1, QStringLiteral("stockcode"), 1);
    pickList(*w->dw_1, 1, QStringLiteral("salesman"), 2);
    pickParts(*w, 1, {QStringLiteral("A001")});
    typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("2"));
    clickCell(*w->dw_2, 1, QStringLiteral("sl"));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);   // not audited at once
    ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
    flush();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("存盘成功!"))) << messages().join("|").toStdString();
    const QString number = code(*w);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_main WHERE yw_code = '%1' "
                                   "AND supplier_code = 'G09' AND supplier_name = '鑫达汽配' AND checkstates = 'N'").arg(number)), 1);
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);   // posted later
    ASSERT_TRUE(realinput::key(Qt::Key_K, Qt::ControlModifier));
    flush();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("已审核成功!"))) << messages().join("|").toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_return_main WHERE yw_code = '%1' "
                                   "AND checkstates = 'Y'").arg(number)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_qxqp_repair_ruzhang_main WHERE yw_code = '%1' "
                                   "AND gys_code = 'G09' AND gys_name = '鑫达汽配'").arg(number)), 1);
    EXPECT_EQ(kcl("A001"), QStringLiteral("8"));
}

} // namespace
