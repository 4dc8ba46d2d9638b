// The purchase document window as a clerk works in it: a new document with
// its number, lines filled from the parts archive, the save's refusals, the
// audit into stock and payables, and the read-only audited document.
#include "partsdocs_fixture.h"

#include "base/globals.h"
#include "base/n_global.h"
#include "vehicles/basedata/basedata.h"
#include "vehicles/basedata/w_basic_car_info_wh.h"

#include <QRegularExpression>

namespace {

class PurchaseWindowTest : public PartsDocWindowTest {
protected:
    // A stored purchase of 3 × 00000001 at 25.50 and 2 × 00000002 at 980.
    QString storedPurchase()
    {
        QString code;
        purchase(QStringLiteral("ADD"), {}, [&](parts::w_car_part_doc& f) {
            code = f.dw_master->GetItemString(1, QStringLiteral("yw_code"));
            fillHeader(f);
            fillLine(f, 1, QStringLiteral("00000001"), QStringLiteral("3"));
            lineMenu(f, QStringLiteral("m_sale_add"));
            fillLine(f, 2, QStringLiteral("00000002"), QStringLiteral("2"));
            click(f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            rt::Close(&f);
        });
        return code;
    }
};

TEST_F(PurchaseWindowTest, ANewPurchaseWithLinesFromTheArchive)
{
    QString code;
    const auto answer = purchase(QStringLiteral("ADD"), {}, [&](parts::w_car_part_doc& f) {
        EXPECT_EQ(f.title(), QStringLiteral("配件采购"));
        auto& head = *f.dw_master;
        ASSERT_EQ(head.RowCount(), 1);
        code = head.GetItemString(1, QStringLiteral("yw_code"));
        const QDateTime when = head.GetItemDateTime(1, QStringLiteral("yw_date"));
        ASSERT_TRUE(when.isValid());
        EXPECT_LT(std::abs(when.secsTo(QDateTime::currentDateTime())), 120);
        const auto m = QRegularExpression(QStringLiteral("^CG(\\d{12})(\\d{2,4})$")).match(code);
        ASSERT_TRUE(m.hasMatch()) << code.toStdString();
        EXPECT_EQ(m.captured(1), when.toString(QStringLiteral("yyMMddHHmmss")));
        EXPECT_EQ(head.GetItemString(1, QStringLiteral("human")), QStringLiteral("u01"));
        EXPECT_EQ(f.dw_1->RowCount(), 1);
        EXPECT_TRUE(f.cb_1->enabled());
        EXPECT_FALSE(f.cb_delete->enabled());

        fillHeader(f);
        // The quantity first, then the part: the amount follows the price
        // the look-up brings.
        fillLine(f, 1, QStringLiteral("00000001"), QStringLiteral("3"));
        auto& lines = *f.dw_1;
        EXPECT_EQ(lines.GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("机油滤清器"));
        EXPECT_EQ(lines.GetItemString(1, QStringLiteral("gg")), QStringLiteral("JX0810"));
        EXPECT_EQ(lines.GetItemString(1, QStringLiteral("unit")), QStringLiteral("个"));
        EXPECT_EQ(lines.GetItemString(1, QStringLiteral("cx")), QStringLiteral("大型货车"));
        EXPECT_EQ(lines.GetItemDecimal(1, QStringLiteral("price")).toString(2), QStringLiteral("25.50"));
        EXPECT_EQ(lines.GetItemDecimal(1, QStringLiteral("amount")).toString(2), QStringLiteral("76.50"));
        // A typed price changes the amount at once.
        typeCell(lines, 1, QStringLiteral("price"), QStringLiteral("26"));
        EXPECT_EQ(lines.GetItemDecimal(1, QStringLiteral("amount")).toString(2), QStringLiteral("78.00"));
        lineMenu(f, QStringLiteral("m_sale_add"));
        ASSERT_EQ(lines.RowCount(), 2);
        fillLine(f, 2, QStringLiteral("00000002"), QStringLiteral("2"));
        // A third line left blank is dropped by the save.
        lineMenu(f, QStringLiteral("m_sale_add"));
        EXPECT_EQ(head.GetItemDecimal(1, QStringLiteral("totalmoney")).toString(2), QStringLiteral("2038.00"));
        EXPECT_EQ(lines.Describe(QStringLiteral("evaluate('sum', 1)")), QStringLiteral("2038"));
        // The foot counts the lines as they are typed, before any save.
        EXPECT_EQ(lines.Describe(QStringLiteral("evaluate('compute_2', 1)")), QStringLiteral("共3行数据"));

        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_EQ(lines.RowCount(), 2);
        EXPECT_EQ(lines.Describe(QStringLiteral("evaluate('compute_2', 1)")), QStringLiteral("共2行数据"));
        // Saved and unchanged: closing asks nothing.
        rt::testing::clearMessages();
        EXPECT_EQ(rt::Close(&f), 1);
        EXPECT_TRUE(rt::testing::shownMessages().empty());
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->ywcode, code);
    EXPECT_EQ(text(QStringLiteral("SELECT printf('%.2f', totalmoney) || '|' || supplier || '|' || salesman || '|' || human "
                                  "FROM kivu_car_part_sale_main WHERE yw_code = :c"),
                   {rt::Value(code)}),
              QStringLiteral("2038.00|武汉配件厂|u02|u01"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_detail d JOIN kivu_car_part_sale_main m "
                                   "ON m.yw_code = d.yw_code WHERE d.yw_code = :c AND d.yw_date = m.yw_date"),
                    {rt::Value(code)}),
              2);
    // Nothing is in stock before the audit.
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("10.00"));
}

// The refusals come in order; each leaves the form as it was, stores
// nothing, and the close question's Yes keeps the window open.
TEST_F(PurchaseWindowTest, TheSaveRefusesAndKeepsTheForm)
{
    purchase(QStringLiteral("ADD"), {}, [&](parts::w_car_part_doc& f) {
        auto& head = *f.dw_master;
        auto& lines = *f.dw_1;
        fillLine(f, 1, QStringLiteral("00000001"), {});
        struct Step {
            const char* column;   // what the clerk fills before saving again
            const char* value;
            const char* message;  // what the save then says
        };
        const Step steps[] = {
            {"", "", "供应商'' 字段不能为空!"},
            {"supplier", "武汉配件厂", "业务员'' 字段不能为空!"},
            {"salesman", "u02", "第1行 '数量' 必须大于0!"},
            {"num", "-2", "第1行 '数量' 必须大于0!"},
            {"num", "2", "存盘成功!"},
        };
        for (const Step& s : steps) {
            const QString column = QString::fromUtf8(s.column);
            if (column == QLatin1String("num"))
                typeCell(lines, 1, column, QString::fromUtf8(s.value));
            else if (!column.isEmpty())
                typeCell(head, 1, column, QString::fromUtf8(s.value));
            const QString shown = head.GetItemString(1, QStringLiteral("yw_code"));
            click(f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QString::fromUtf8(s.message)) << s.column;
            if (QString::fromUtf8(s.message) == QStringLiteral("存盘成功!"))
                break;
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_main")), 0) << s.column << s.value;
            EXPECT_EQ(head.GetItemString(1, QStringLiteral("yw_code")), shown);
            EXPECT_EQ(lines.RowCount(), 1);
            EXPECT_EQ(lines.GetItemString(1, QStringLiteral("pjbm")), QStringLiteral("00000001"));
            if (column == QLatin1String("salesman")) {
                // Yes to the close question: the save is refused, the window stays.
                rt::testing::answerNextMessageBox(1);
                EXPECT_EQ(rt::Close(&f), -1);
                EXPECT_TRUE(f.isOpen());
            }
        }
        rt::Close(&f);
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_detail")), 1);
}

TEST_F(PurchaseWindowTest, TheAuditBooksStockAndOnePayableAndLocksTheDocument)
{
    const QString code = storedPurchase();
    ASSERT_FALSE(code.isEmpty());
    purchase(QStringLiteral("MOD"), code, [&](parts::w_car_part_doc& f) {
        ASSERT_EQ(f.dw_1->RowCount(), 2);
        // A new part typed by hand joins the archive with the audit.
        lineMenu(f, QStringLiteral("m_sale_add"));
        typeCell(*f.dw_1, 3, QStringLiteral("pjbm"), QStringLiteral("NEW01"));
        typeCell(*f.dw_1, 3, QStringLiteral("pjmc"), QStringLiteral("刹车蹄片"));
        typeCell(*f.dw_1, 3, QStringLiteral("price"), QStringLiteral("60"));
        // Typed but not saved: the audit refuses.
        typeCell(*f.dw_1, 3, QStringLiteral("num"), QStringLiteral("4"), false);
        click(f.cb_1);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("请先保存数据再审核！"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_ysgl_payable_main")), 0);
        click(f.cb_update);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        click(f.cb_1);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("单据审核成功"));
        EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("checkstate")), QStringLiteral("Y"));
        EXPECT_FALSE(f.cb_1->enabled());
        EXPECT_FALSE(f.cb_update->enabled());
        // Locked: no line menu, the lines cannot be typed over.
        const auto popups = rt::testing::shownPopups().size();
        lineMenu(f, QStringLiteral("m_sale_add"));
        EXPECT_EQ(rt::testing::shownPopups().size(), popups);
        EXPECT_EQ(f.dw_1->RowCount(), 3);
        QTest::mouseClick(f.dw_1->viewport(), Qt::LeftButton, {}, f.dw_1->itemRect(1, QStringLiteral("num")).center());
        EXPECT_EQ(f.dw_1->editor(), nullptr);
        rt::testing::clearMessages();
        EXPECT_EQ(rt::Close(&f), 1);
        EXPECT_TRUE(rt::testing::shownMessages().empty());
    });
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("13.00"));
    EXPECT_EQ(stock(QStringLiteral("00000002")), QStringLiteral("6.00"));
    EXPECT_EQ(stock(QStringLiteral("NEW01")), QStringLiteral("4.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT coalesce(商品类别, 'null') || '|' || 配件名称 || '|' || printf('%.2f', 进货单价) "
                                  "FROM ba_car_partinfo_list WHERE 配件编码 = 'NEW01'")),
              QStringLiteral("|刹车蹄片|60.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT company || '|' || printf('%.2f', 应付金额) || '|' || printf('%.2f', 未付金额) || '|' || "
                                  "billtype || '|' || salesman FROM kivu_ysgl_payable_main WHERE yw_code = :c"),
                   {rt::Value(code)}),
              QStringLiteral("武汉配件厂|2276.50|2276.50|应付配件采购|u01"));
    // Shown again: 审核 is off, so the stock cannot be raised twice.
    purchase(QStringLiteral("SHOW"), code, [&](parts::w_car_part_doc& f) {
        EXPECT_FALSE(f.cb_1->enabled());
        EXPECT_FALSE(f.cb_update->enabled());
        EXPECT_FALSE(f.cb_new->enabled());
        f.TriggerEvent(QStringLiteral("ue_sh"));
        rt::Close(&f);
    });
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("13.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_ysgl_payable_main")), 1);
}

// A part code typed while the parts archive cannot be read leaves the line
// without name, unit and price (never 0.00); the save refuses that line by
// its row with the cursor on its code, and once the part is read the
// document saves and audits with the card's price, which the audit keeps.
TEST_F(PurchaseWindowTest, ALineWhosePartWasNotReadIsRefusedByItsRowAndTheCardKeepsItsPrice)
{
    QString code;
    purchase(QStringLiteral("ADD"), {}, [&](parts::w_car_part_doc& f) {
        code = f.dw_master->GetItemString(1, QStringLiteral("yw_code"));
        fillHeader(f);
        fillLine(f, 1, QStringLiteral("00000002"), QStringLiteral("1"));
        lineMenu(f, QStringLiteral("m_sale_add"));
        exec(QStringLiteral("ALTER TABLE ba_car_partinfo_list RENAME TO ba_car_partinfo_list_gone"));
        fillLine(f, 2, QStringLiteral("00000001"), QStringLiteral("3"));
        exec(QStringLiteral("ALTER TABLE ba_car_partinfo_list_gone RENAME TO ba_car_partinfo_list"));
        auto& lines = *f.dw_1;
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("pjmc")), QString());
        EXPECT_TRUE(lines.GetItemValue(2, QStringLiteral("price")).isNull()) << "a price nobody read is on the line";

        rt::testing::clearMessages();
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text,
                  QStringLiteral("第2行 配件编码 '00000001' 的配件资料没有读到，请重新输入配件编码!"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_main")), 0);
        EXPECT_EQ(lines.GetRow(), 2);
        EXPECT_EQ(lines.GetColumnName(), QStringLiteral("pjbm"));

        // The code typed again reads the part: the document saves and audits.
        typeCell(lines, 2, QStringLiteral("pjbm"), QStringLiteral("00000001"));
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("pjmc")), QStringLiteral("机油滤清器"));
        EXPECT_EQ(lines.GetItemDecimal(2, QStringLiteral("price")).toString(2), QStringLiteral("25.50"));
        click(f.cb_update);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        click(f.cb_1);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("单据审核成功"));
        rt::Close(&f);
    });
    EXPECT_EQ(text(QStringLiteral("SELECT printf('%.2f', 进货单价) FROM ba_car_partinfo_list WHERE 配件编码 = '00000001'")),
              QStringLiteral("25.50"));
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("13.00"));
}

// A booking that fails at any statement leaves everything as it was and
// says why; the document can be audited once the fault is gone.
TEST_F(PurchaseWindowTest, AFailedAuditBooksNothing)
{
    const QString code = storedPurchase();
    const char* faults[] = {
        "CREATE TRIGGER no_payable BEFORE INSERT ON kivu_ysgl_payable_main BEGIN SELECT RAISE(ABORT, '应付账款已锁定'); END",
        "CREATE TRIGGER no_stock BEFORE UPDATE OF 当前数量 ON ba_car_partinfo_list BEGIN SELECT RAISE(ABORT, '配件档案已锁定'); END",
    };
    for (const char* fault : faults) {
        exec(QString::fromUtf8(fault));
        purchase(QStringLiteral("MOD"), code, [&](parts::w_car_part_doc& f) {
            click(f.cb_1);
            const auto m = rt::testing::lastMessage();
            EXPECT_EQ(m.title, QStringLiteral("错误"));
            EXPECT_TRUE(m.text.startsWith(QStringLiteral("单据审核失败"))) << m.text.toStdString();
            EXPECT_EQ(m.text, QStringLiteral("单据审核失败数据库操作失败，请与系统管理员联系。"));
            EXPECT_TRUE(f.cb_1->enabled());
            EXPECT_TRUE(f.cb_update->enabled());
            rt::Close(&f);
        });
        EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("10.00"));
        EXPECT_EQ(stock(QStringLiteral("00000002")), QStringLiteral("4.00"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_ysgl_payable_main")), 0);
        EXPECT_EQ(text(QStringLiteral("SELECT coalesce(checkstate, '') FROM kivu_car_part_sale_main")), QString());
        exec(QStringLiteral("DROP TRIGGER ") + QString::fromUtf8(fault).section(QLatin1Char(' '), 2, 2));
    }
    purchase(QStringLiteral("MOD"), code, [&](parts::w_car_part_doc& f) {
        click(f.cb_1);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("单据审核成功"));
        rt::Close(&f);
    });
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("13.00"));
}

// Without the server's time no document starts; the clerk is told, and no
// empty document window is left open.
TEST_F(PurchaseWindowTest, WithoutServerTimeNoDocumentStarts)
{
    exec(QStringLiteral("DROP TABLE sys_table"));
    rt::testing::clearMessages();
    const std::size_t before = rt::testing::shownResponseWindows().size();
    base::s_open request;
    request.s_event = QStringLiteral("ADD");
    rt::OpenWithParm(QStringLiteral("w_car_part_sale"), rt::Parm(request));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("读取服务器时间失败，不能新建单据!")}));
    const auto& shown = rt::testing::shownResponseWindows();
    for (std::size_t i = before; i < shown.size(); ++i)
        EXPECT_FALSE(shown[i].cancelled) << "an empty document was left open";
    const auto* answer = rt::message().structure<base::s_open>();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->ywcode, QStringLiteral("%"));
}

// Deleting a line asks first when it names a part; 新增 after a save
// starts a document with fresh lines.
TEST_F(PurchaseWindowTest, LineDeleteAndTheNextDocument)
{
    purchase(QStringLiteral("ADD"), {}, [&](parts::w_car_part_doc& f) {
        fillHeader(f);
        fillLine(f, 1, QStringLiteral("00000001"), QStringLiteral("1"));
        lineMenu(f, QStringLiteral("m_sale_add"));
        fillLine(f, 2, QStringLiteral("00000002"), QStringLiteral("1"));
        rt::testing::answerNextMessageBox(2);
        lineMenu(f, QStringLiteral("m_sale_del"), 2);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("真的要删除，配件编码为00000002这一行吗?"));
        EXPECT_EQ(f.dw_1->RowCount(), 2);
        rt::testing::answerNextMessageBox(1);
        lineMenu(f, QStringLiteral("m_sale_del"), 2);
        EXPECT_EQ(f.dw_1->RowCount(), 1);
        EXPECT_EQ(f.dw_master->GetItemDecimal(1, QStringLiteral("totalmoney")).toString(2), QStringLiteral("25.50"));
        click(f.cb_update);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        const QString first = f.dw_master->GetItemString(1, QStringLiteral("yw_code"));
        click(f.cb_new);
        EXPECT_NE(f.dw_master->GetItemString(1, QStringLiteral("yw_code")), first);
        ASSERT_EQ(f.dw_1->RowCount(), 1);
        EXPECT_EQ(f.dw_1->GetItemString(1, QStringLiteral("pjbm")), QString());
        rt::Close(&f);
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_main")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_detail")), 1);
}

} // namespace

namespace {

// 新增 after an audit: the new document takes the clerk's keys and clicks
// in its header and its lines, and saves.
TEST_F(PurchaseWindowTest, ANewDocumentAfterAnAuditIsEditable)
{
    purchase(QStringLiteral("ADD"), {}, [&](parts::w_car_part_doc& f) {
        fillHeader(f);
        fillLine(f, 1, QStringLiteral("00000001"), QStringLiteral("1"));
        click(f.cb_update);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        click(f.cb_1);
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("单据审核成功"));
        ASSERT_FALSE(f.cb_update->enabled());

        click(f.cb_new);
        EXPECT_TRUE(f.cb_update->enabled());
        QTest::mouseClick(f.dw_1->viewport(), Qt::LeftButton, {}, f.dw_1->itemRect(1, QStringLiteral("num")).center());
        EXPECT_NE(f.dw_1->editor(), nullptr) << "the new document's line takes no click";
        fillHeader(f);
        fillLine(f, 1, QStringLiteral("00000002"), QStringLiteral("2"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        rt::Close(&f);
    });
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_main")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_main WHERE checkstate = 'Y'")), 1);
}

// Without any supplier, the save's refusal says where suppliers are
// registered and offers 基础资料维护 over the purchase: the supplier
// registered there is in the drop-down at once, and the save goes on to the
// next refusal with the lines kept.
TEST_F(PurchaseWindowTest, NoSupplierYetOffersTheCodeTableOverTheForm)
{
    exec(QStringLiteral("DELETE FROM ba_car_supplier_info"));
    vehicles::basedata::registerWindows();
    base::n_global program;
    base::n_global* const saved = gvar;
    gvar = &program;
    const std::unique_ptr<void, std::function<void(void*)>> restore(&program, [saved](void*) { gvar = saved; });
    purchase(QStringLiteral("ADD"), {}, [&](parts::w_car_part_doc& f) {
        auto& head = *f.dw_master;
        fillLine(f, 1, QStringLiteral("00000001"), QStringLiteral("2"));
        bool registered = false;
        QStringList refusal;
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto* wh = dynamic_cast<vehicles::basedata::w_basic_car_info_wh*>(&win);
            ASSERT_NE(wh, nullptr);
            flush();
            for (const auto& m : rt::testing::shownMessages())
                refusal << m.text;
            ASSERT_EQ(wh->dw_2->DataObject(), QStringLiteral("dw_car_supplier_info"));
            ASSERT_EQ(wh->dw_2->RowCount(), 1);
            typeCell(*wh->dw_2, 1, QStringLiteral("ID"), QStringLiteral("S01"));
            typeCell(*wh->dw_2, 1, QStringLiteral("supplier"), QStringLiteral("襄阳配件厂"));
            click(wh->cb_3);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据保存成功!"));
            registered = true;
            rt::Close(wh);
            flush();
        });
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);   // 是: register one now
        click(f.cb_update);
        ASSERT_TRUE(registered);
        EXPECT_EQ(refusal, QStringList({QStringLiteral("供应商'' 字段不能为空!\n下拉列表中还没有可选的供应商，请先在“基础资料维护”的“供应商”中登记。"
                                                       "\n\n现在打开“基础资料维护”登记“供应商”吗?")}));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_main")), 0);
        rt::dw::DataStore* list = head.GetChild(QStringLiteral("supplier"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->RowCount(), 1);
        EXPECT_EQ(head.GetColumnName(), QStringLiteral("supplier"));
        typeCell(head, 1, QStringLiteral("supplier"), QStringLiteral("襄阳配件厂"));
        click(f.cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("业务员'' 字段不能为空!"));
        EXPECT_EQ(f.dw_1->GetItemString(1, QStringLiteral("pjbm")), QStringLiteral("00000001"));
        rt::testing::answerNextMessageBox(2);
        rt::Close(&f);
    });
}

} // namespace
