// Jobs a clerk starts in the goods receipt and issue and finishes with the
// keyboard and mouse alone: a line holding only a weight is booked by the
// audit and taken back by the revocation; a line on which only the unit was
// picked is dropped by the save, one with figures and no goods refused by
// its row; a customer registered by hand in 基础资料维护 is picked into a
// receipt with 确 定, Return or a double-click; an empty warehouse or
// payment-kind list is filled in 基础资料维护 over the document, from F4 or
// from the save's refusal, and offers the new entry; Esc closes the
// documents and their find dialog as their close box does.
#include "goods_by_hand.h"

#include "base/globals.h"
#include "base/n_global.h"
#include "goods/goods_find.h"
#include "runtime/datetime.h"
#include "vehicles/basedata/basedata.h"
#include "vehicles/basedata/w_basic_car_info_wh.h"

#include <QComboBox>

#include <functional>

namespace {

class GoodsJobs : public GoodsByHand<GoodsDesk> {
protected:
    static goods::goods_document* openDocument(const QString& className)
    {
        rt::Window* opened = nullptr;
        EXPECT_EQ(rt::Open(className, nullptr, &opened), 1) << className.toStdString();
        realinput::settle();
        return qobject_cast<goods::goods_document*>(opened);
    }
    // The customer 华新建材 and two lines: 水泥 with only a weight (29.5),
    // 矿粉 with only a quantity (10), both in warehouse A.
    static void weightAndQuantityLines(goods::goods_document& w)
    {
        auto& lines = *w.dw_2;
        pickCustomer(w, QStringLiteral("华新"), QStringLiteral("华新建材"));
        pickFromList(lines, QStringLiteral("pjmc"), QStringLiteral("水泥"), 1);
        typeCell(lines, 1, QStringLiteral("by_4"), QStringLiteral("29.5"));
        pickFromList(lines, QStringLiteral("stock"), QStringLiteral("A"), 1);
        clickItem(w, QStringLiteral("新明细"));
        pickFromList(lines, QStringLiteral("pjmc"), QStringLiteral("矿粉"), 2);
        typeCell(lines, 2, QStringLiteral("sl"), QStringLiteral("10"));
        pickFromList(lines, QStringLiteral("stock"), QStringLiteral("A"), 2);
    }
    // The first column of a query's rows, in the order it answers them.
    static QStringList values(const QString& sql, const rt::Values& in = {})
    {
        QStringList out;
        rt::Cursor cur = rt::sqlca.DeclareCursor(sql);
        EXPECT_EQ(cur.Open(in), 0) << rt::sqlca.SQLErrText.toStdString();
        for (;;) {
            rt::Value v = rt::Value::null(rt::Type::String);
            if (cur.Fetch({rt::Into(v)}) != 0)
                break;
            out << (v.isNull() ? QString() : v.toString());
        }
        cur.Close();
        return out;
    }
    // The ledger's rows that a document's audit (or revocation) booked, as
    // "goods|quantity|weight|flag" with the figures as numbers ("-" for
    // none), sorted.
    static QStringList booked(const QString& number, const QString& memo)
    {
        QStringList out;
        rt::Cursor cur = rt::sqlca.DeclareCursor(QStringLiteral(
            "SELECT 货物名称, 数量, 重量, 标志 FROM kivu_boutique_stock_info WHERE 单据编号 = :c AND 备注 = :m"));
        EXPECT_EQ(cur.Open({rt::Value(number), rt::Value(memo)}), 0) << rt::sqlca.SQLErrText.toStdString();
        for (;;) {
            rt::Value name, qty = rt::Value::null(rt::Type::Decimal), weight = rt::Value::null(rt::Type::Decimal), flag;
            if (cur.Fetch({rt::Into(name), rt::Into(qty), rt::Into(weight), rt::Into(flag)}) != 0)
                break;
            auto figure = [](const rt::Value& v) { return v.isNull() ? QStringLiteral("-") : v.toDecimal().toString(); };
            out << name.toString() + QLatin1Char('|') + figure(qty) + QLatin1Char('|') + figure(weight) + QLatin1Char('|')
                       + flag.toString();
        }
        cur.Close();
        out.sort();
        return out;
    }

    // 基础资料维护 opened over a document on the table of `dataObject`: on
    // its new row the clerk types `fields`, Tab between them, saves with
    // Ctrl+S and leaves with Esc.
    static void registerOnNewRow(rt::Window& win, const QString& dataObject, const QStringList& fields)
    {
        auto* wh = dynamic_cast<vehicles::basedata::w_basic_car_info_wh*>(&win);
        ASSERT_NE(wh, nullptr) << "not 基础资料维护 but " << win.className().toStdString();
        realinput::settle();
        ASSERT_EQ(wh->dw_2->DataObject(), dataObject);
        ASSERT_EQ(wh->dw_2->RowCount(), 1) << "no new row to type in";
        ASSERT_EQ(keysAt(*wh).section(QLatin1Char('.'), 0, 0), QStringLiteral("dw_2"));
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0) {
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            }
            ASSERT_TRUE(realinput::type(fields[i]));
        }
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("数据保存成功!")}));
        pressEsc();
        EXPECT_FALSE(rt::IsValid(wh) && wh->isOpen()) << "Esc left 基础资料维护 open";
    }
    // What an empty drop-down says of the code table `table` that keeps
    // its `entries`, with the offer to open it now.
    static QString offerOf(const QString& entries, const QString& table)
    {
        return QStringLiteral("下拉列表中还没有可选的%1，请先在“基础资料维护”的“%2”中登记。"
                              "\n\n现在打开“基础资料维护”登记“%2”吗?")
            .arg(entries, table);
    }
    // A new document of `className` on a database without warehouses: the
    // customer picked and one line of `goods` with quantity `quantity`.
    goods::goods_document* startWithoutWarehouses(const QString& className, const QString& piece, const QString& company,
                                                  const QString& goods, const QString& quantity)
    {
        exec(QStringLiteral("DELETE FROM ba_qxqp_cangku_info"));
        codeTablesAtHand(true);
        goods::goods_document* w = openDocument(className);
        if (HasFatalFailure() || !w)
            return nullptr;
        pickCustomer(*w, piece, company);
        pickFromList(*w->dw_2, QStringLiteral("pjmc"), goods, 1);
        typeCell(*w->dw_2, 1, QStringLiteral("sl"), quantity);
        return HasFatalFailure() ? nullptr : w;
    }
    // A drop-down met while its list is empty: the keys that meet it, what
    // is said then, the entry registered in 基础资料维护 (the table's data
    // window and the fields typed on its new row) and where it is taken.
    struct EmptyList {
        const char* what;
        std::function<void()> ask;
        QString said;
        QString dataObject;
        QStringList typed;
        rt::dw::DataWindow* grid;
        QString column;
        bool opensAtOnce;   // the list opens with the entry (else F4 there)
        QString entry;
    };
    // 是 to the offer; the entry registered over the document; then the
    // keys in the list that opened with it, or back in the field, where F4
    // opens it; Down and Return take the entry.
    static void fillOverTheDocument(goods::goods_document& w, const EmptyList& step)
    {
        SCOPED_TRACE(step.what);
        QStringList offered;
        bool registered = false;
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            offered = messageTexts();
            registerOnNewRow(win, step.dataObject, step.typed);
            registered = true;
        });
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);   // 是: register one now
        step.ask();
        realinput::settle();
        ASSERT_TRUE(registered) << "no code table was offered: " << messageTexts().join('|').toStdString();
        EXPECT_EQ(offered, QStringList({step.said}));
        if (!step.opensAtOnce) {
            ASSERT_EQ(keysAt(w), step.grid->objectName() + QLatin1Char('.') + step.column);
            ASSERT_TRUE(realinput::key(Qt::Key_F4));
            realinput::settle();
        }
        QWidget* list = openList(*step.grid);
        ASSERT_NE(list, nullptr) << "no list offers the new entry";
        EXPECT_EQ(realinput::focused(), list);
        realinput::key(Qt::Key_Down);
        realinput::key(Qt::Key_Return);
        realinput::settle();
        EXPECT_EQ(step.grid->GetItemString(1, step.column), step.entry);
    }
    // Ctrl+S, not audited at once; answers the number saved.
    static QString saveUnaudited(goods::goods_document& w)
    {
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);
        EXPECT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
        realinput::settle();
        EXPECT_TRUE(!messageTexts().isEmpty() && messageTexts().first().startsWith(QStringLiteral("存盘成功!")))
            << messageTexts().join('|').toStdString();
        return code(w);
    }
};

// Each stored line with goods moves the stock by what it holds: a weight
// without a quantity as much as a quantity without a weight; a line with
// neither moves nothing. The revocation books the exact counter-rows.
TEST_F(GoodsJobs, LinesWithOnlyAWeightOrOnlyAQuantityAreBookedAndTakenBack)
{
    struct Case {
        const char* window;
        const char* in;    // the audit's flag
        const char* out;   // the revocation's
        int sign;          // of the audit's rows
    };
    for (const Case& c : {Case{"w_car_boutique_cg_storage", "入库", "出库", 1}, Case{"w_car_boutique_xs_storage", "出库", "入库", -1}}) {
        SCOPED_TRACE(c.window);
        exec(QStringLiteral("DELETE FROM kivu_boutique_stock_info"));
        goods::goods_document* w = openDocument(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        const QPointer<goods::goods_document> window(w);
        auto& lines = *w->dw_2;
        weightAndQuantityLines(*w);
        clickItem(*w, QStringLiteral("新明细"));
        pickFromList(lines, QStringLiteral("pjmc"), QStringLiteral("白灰粉"), 3);
        pickFromList(lines, QStringLiteral("stock"), QStringLiteral("A"), 3);
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);   // not audited at once
        clickItem(*w, QStringLiteral("保存"));
        ASSERT_EQ(messageTexts().size(), 1) << messageTexts().join('|').toStdString();
        ASSERT_TRUE(messageTexts().first().startsWith(QStringLiteral("存盘成功!"))) << messageTexts().first().toStdString();
        const QString number = code(*w);

        rt::testing::clearMessages();
        clickItem(*w, QStringLiteral("审核"));
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("已审核成功!")}));
        const QString in = QString::fromUtf8(c.in), out = QString::fromUtf8(c.out);
        const QString sign = c.sign < 0 ? QStringLiteral("-") : QString();
        EXPECT_EQ(booked(number, w->kind().auditMemo),
                  QStringList({QStringLiteral("水泥|-|") + sign + QStringLiteral("29.5|") + in,
                               QStringLiteral("矿粉|") + sign + QStringLiteral("10|-|") + in}));
        EXPECT_DOUBLE_EQ(balance("华新建材", "水泥").weight, 29.5 * c.sign);
        EXPECT_DOUBLE_EQ(balance("华新建材", "矿粉").quantity, 10.0 * c.sign);

        rt::testing::clearMessages();
        clickItem(*w, QStringLiteral("反审核"));
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("已弃审！")}));
        const QString back = c.sign < 0 ? QString() : QStringLiteral("-");
        EXPECT_EQ(booked(number, w->kind().revokeMemo),
                  QStringList({QStringLiteral("水泥|-|") + back + QStringLiteral("29.5|") + out,
                               QStringLiteral("矿粉|") + back + QStringLiteral("10|-|") + out}));
        for (const char* name : {"水泥", "矿粉", "白灰粉"}) {
            EXPECT_DOUBLE_EQ(balance("华新建材", name).quantity, 0) << name;
            EXPECT_DOUBLE_EQ(balance("华新建材", name).weight, 0) << name;
        }
        rt::testing::answerNextMessageBox(2);
        clickItem(*w, QStringLiteral("退出"));
        EXPECT_TRUE(window.isNull() || !window->isOpen());
    }
}

// The revocation takes back what the audit booked, not what the lines say
// now: a receipt audited by an older version, which booked no row for its
// weight-only line, gets no counter-row for it either.
TEST_F(GoodsJobs, TheRevocationTakesBackExactlyWhatTheAuditBooked)
{
    goods::goods_document* w = openDocument(QStringLiteral("w_car_boutique_cg_storage"));
    ASSERT_NE(w, nullptr);
    weightAndQuantityLines(*w);
    rt::testing::answerNextMessageBox(1);   // audited at once
    clickItem(*w, QStringLiteral("保存"));
    const QString number = code(*w);
    ASSERT_EQ(booked(number, w->kind().auditMemo).size(), 2);
    exec(QStringLiteral("DELETE FROM kivu_boutique_stock_info WHERE 货物名称 = '水泥' AND 单据编号 = '%1'").arg(number));

    rt::testing::clearMessages();
    clickItem(*w, QStringLiteral("反审核"));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("已弃审！")}));
    EXPECT_EQ(booked(number, w->kind().revokeMemo), QStringList({QStringLiteral("矿粉|-10|-|出库")}));
    EXPECT_DOUBLE_EQ(balance("华新建材", "水泥").weight, 0);
    EXPECT_DOUBLE_EQ(balance("华新建材", "矿粉").quantity, 0);
    // Audited and revoked again, it books and takes back both lines.
    clickItem(*w, QStringLiteral("审核"));
    clickItem(*w, QStringLiteral("反审核"));
    EXPECT_EQ(booked(number, w->kind().revokeMemo).size(), 3);
    EXPECT_DOUBLE_EQ(balance("华新建材", "水泥").weight, 0);
    EXPECT_DOUBLE_EQ(balance("华新建材", "矿粉").quantity, 0);
}

// The save drops a changed line without goods that holds no figures (only
// its unit, batch, warehouse or remark picked) and goes on; a line with a
// quantity or a weight and no goods is refused by the row the clerk sees,
// and kept as typed.
TEST_F(GoodsJobs, ALineWithOnlyItsUnitIsDroppedAndOneWithFiguresRefusedByItsRow)
{
    for (const char* window : {"w_car_boutique_cg_storage", "w_car_boutique_xs_storage"}) {
        SCOPED_TRACE(window);
        goods::goods_document* w = openDocument(QString::fromLatin1(window));
        ASSERT_NE(w, nullptr);
        auto& lines = *w->dw_2;
        pickCustomer(*w, QStringLiteral("华新"), QStringLiteral("华新建材"));
        pickFromList(lines, QStringLiteral("pjmc"), QStringLiteral("水泥"), 1);
        typeCell(lines, 1, QStringLiteral("sl"), QStringLiteral("5"));
        pickFromList(lines, QStringLiteral("stock"), QStringLiteral("A"), 1);
        clickItem(*w, QStringLiteral("新明细"));
        pickFromList(lines, QStringLiteral("dw"), QStringLiteral("顿"), 2);   // only the unit
        clickItem(*w, QStringLiteral("新明细"));
        typeCell(lines, 3, QStringLiteral("by_4"), QStringLiteral("3"));       // a weight, no goods
        ASSERT_EQ(lines.RowCount(), 3);

        rt::testing::clearMessages();
        clickItem(*w, QStringLiteral("保存"));
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("第3行,'货物名称' 字段不能为空!")}));
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
        ASSERT_EQ(lines.RowCount(), 3);
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("dw")), QStringLiteral("顿"));
        EXPECT_EQ(lines.GetItemDecimal(3, QStringLiteral("by_4")).toString(), QStringLiteral("3"));
        const QString number = code(*w);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE yw_code = '%2'").arg(w->kind().mainTable, number)), 0);

        // The goods named, the save goes through; the unit-only line is gone.
        pickFromList(lines, QStringLiteral("pjmc"), QStringLiteral("矿粉"), 3);
        pickFromList(lines, QStringLiteral("stock"), QStringLiteral("A"), 3);
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);
        clickItem(*w, QStringLiteral("保存"));
        ASSERT_EQ(messageTexts().size(), 1) << messageTexts().join('|').toStdString();
        EXPECT_TRUE(messageTexts().first().startsWith(QStringLiteral("存盘成功!"))) << messageTexts().first().toStdString();
        const QString saved = code(*w);
        EXPECT_EQ(values(QStringLiteral("SELECT pjmc FROM %1 WHERE yw_code = :c ORDER BY xh").arg(w->kind().detailTable),
                         {rt::Value(saved)}),
                  QStringList({QStringLiteral("水泥"), QStringLiteral("矿粉")}));
        ASSERT_EQ(lines.RowCount(), 2);
        EXPECT_EQ(lines.GetItemString(2, QStringLiteral("pjmc")), QStringLiteral("矿粉"));
        rt::Close(w);
        realinput::settle();
    }
}

// Esc closes the documents as their close box does, with the close
// question after input (否 closes and stores nothing, 取消 stays); in the
// find dialog it chooses nothing.
TEST_F(GoodsJobs, EscClosesTheDocumentsAndTheirFindDialogAsTheCloseBoxDoes)
{
    for (const char* window : {"w_car_boutique_cg_storage", "w_car_boutique_xs_storage"}) {
        SCOPED_TRACE(window);
        goods::goods_document* w = openDocument(QString::fromLatin1(window));
        ASSERT_NE(w, nullptr);
        const QPointer<goods::goods_document> alive(w);
        pickCustomer(*w, QStringLiteral("华新"), QStringLiteral("华新建材"));
        clickCell(*w->dw_1, 1, QStringLiteral("memo"));
        EXPECT_EQ(saidOnEsc(3), QStringList({QStringLiteral("保存所做的改变吗?")}));
        ASSERT_FALSE(alive.isNull());
        EXPECT_TRUE(w->isOpen()) << "取消 closed the document";
        EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_name")), QStringLiteral("华新建材"));

        // 查询单据 and Esc in the dialog: nothing chosen, the document stays.
        bool found = false;
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);   // go on without saving
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto* d = dynamic_cast<goods::goods_find_dialog*>(&win);
            ASSERT_NE(d, nullptr);
            found = true;
            realinput::settle();
            const QPointer<goods::goods_find_dialog> dialog(d);
            pressEsc();
            EXPECT_TRUE(dialog.isNull() || !dialog->isOpen()) << "Esc left the find dialog open";
        });
        clickItem(*w, QStringLiteral("查询单据"));
        EXPECT_TRUE(found);
        EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_name")), QStringLiteral("华新建材"));

        clickCell(*w->dw_1, 1, QStringLiteral("memo"));
        EXPECT_EQ(saidOnEsc(2), QStringList({QStringLiteral("保存所做的改变吗?")}));
        EXPECT_TRUE(alive.isNull() || !w->isOpen()) << "Esc and 否 left the document open";
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main")) +
                      count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main_xs")),
                  0);

        // A new document: the close box and Esc say the same.
        w = openDocument(QString::fromLatin1(window));
        ASSERT_NE(w, nullptr);
        const QPointer<goods::goods_document> another(w);
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(3);
        w->widget()->window()->close();
        realinput::settle();
        const QStringList byCloseBox = messageTexts();
        ASSERT_FALSE(another.isNull());
        ASSERT_TRUE(w->isOpen());
        clickCell(*w->dw_1, 1, QStringLiteral("memo"));
        EXPECT_EQ(saidOnEsc(2), byCloseBox);
        EXPECT_TRUE(another.isNull() || !w->isOpen()) << "Esc left the new document open";
    }
}

// From a fresh database: the clerk registers a customer in 基础资料维护
// (提货单位, its number first and required, no number twice) and picks it
// into a receipt with 确 定, Return or a double-click; Esc in the picker
// chooses nothing.
TEST_F(GoodsJobs, ACustomerRegisteredByHandIsPickedIntoAReceipt)
{
    exec(QStringLiteral("DELETE FROM ba_car_purchase_info"));
    rt::sql::SchemaRegistry schema;
    vehicles::basedata::registerSchema();
    for (const auto& s : rt::sql::SchemaRegistry::global().scripts())
        if (s.module == QLatin1String(vehicles::basedata::kModule) && s.version > 1) {
            ASSERT_TRUE(schema.add(s.module, s.version, s.source));
        }
    const auto applied = schema.apply(rt::sqlca);
    ASSERT_TRUE(applied.ok) << applied.message().toStdString();
    exec(QStringLiteral("INSERT INTO kivu_car_data_csh (event_no, event_name, dw) VALUES ('0125', '提货单位', 'dw_car_purchase_info')"));
    vehicles::basedata::registerWindows();

    rt::Window* opened = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_basic_car_info_wh"), nullptr, &opened), 1);
    realinput::settle();
    auto* wh = qobject_cast<vehicles::basedata::w_basic_car_info_wh*>(opened);
    ASSERT_NE(wh, nullptr);
    const long item = wh->dw_1->Find(QStringLiteral("event_name = '提货单位'"), 1, wh->dw_1->RowCount());
    ASSERT_GT(item, 0);
    clickCell(*wh->dw_1, item, QStringLiteral("event_name"));
    ASSERT_EQ(wh->dw_2->DataObject(), QStringLiteral("dw_car_purchase_info"));
    auto& table = *wh->dw_2;
    // 新增 puts the cursor on the number.
    realinput::click(wh->cb_1->widget());
    realinput::settle();
    EXPECT_EQ(table.GetColumnName(), QStringLiteral("purchase_No"));
    typeCell(table, 1, QStringLiteral("purchase_company"), QStringLiteral("华新建材"));
    EXPECT_EQ(saidOnClick(wh->cb_3->widget()), QStringList({QStringLiteral("第1行,'编号' 字段不能为空!")}));
    EXPECT_EQ(table.GetColumnName(), QStringLiteral("purchase_No"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_purchase_info")), 0);
    typeCell(table, 1, QStringLiteral("purchase_No"), QStringLiteral("K07"));
    realinput::click(wh->cb_1->widget());
    realinput::settle();
    typeCell(table, 2, QStringLiteral("purchase_No"), QStringLiteral("K07"));
    typeCell(table, 2, QStringLiteral("purchase_company"), QStringLiteral("海螺水泥"));
    EXPECT_EQ(saidOnClick(wh->cb_3->widget()), QStringList({QStringLiteral("第2行,'编号'“K07”与第1行重复，编号必须唯一!")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_purchase_info")), 0);
    typeCell(table, 2, QStringLiteral("purchase_No"), QStringLiteral("K08"));
    EXPECT_EQ(saidOnClick(wh->cb_3->widget()), QStringList({QStringLiteral("数据保存成功!")}));
    EXPECT_EQ(values(QStringLiteral("SELECT purchase_No || '=' || purchase_company FROM ba_car_purchase_info ORDER BY purchase_No")),
              QStringList({QStringLiteral("K07=华新建材"), QStringLiteral("K08=海螺水泥")}));
    // The database keeps the numbers apart too, whatever writes the table.
    EXPECT_NE(rt::sqlca.Execute(QStringLiteral("INSERT INTO ba_car_purchase_info (purchase_No, purchase_company) VALUES ('K07', 'x')")), 0);
    rt::sqlca.Rollback();
    const QPointer<vehicles::basedata::w_basic_car_info_wh> codeTables(wh);
    EXPECT_EQ(saidOnEsc(), QStringList());
    EXPECT_TRUE(codeTables.isNull() || !wh->isOpen()) << "Esc left the code tables open";

    goods::goods_document* w = openDocument(QStringLiteral("w_car_boutique_cg_storage"));
    ASSERT_NE(w, nullptr);
    for (Take how : {Take::Ok, Take::Return, Take::DoubleClick}) {
        SCOPED_TRACE(int(how));
        w->dw_1->SetItem(1, QStringLiteral("supplier_code"), rt::Value(QString()));
        w->dw_1->SetItem(1, QStringLiteral("supplier_name"), rt::Value(QString()));
        pickCustomer(*w, QStringLiteral("华新"), QStringLiteral("华新建材"), how);
        EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_code")), QStringLiteral("K07"));
    }
    // Esc in the picker: nothing chosen, the receipt keeps its customer;
    // 确 定 without a row says so.
    bool shown = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* p = dynamic_cast<goods::goods_picker*>(&win);
        ASSERT_NE(p, nullptr);
        shown = true;
        realinput::settle();
        realinput::click(p->sle_1->widget());
        ASSERT_TRUE(realinput::type(QStringLiteral("没有这家")));
        realinput::click(p->cb_1->widget());
        EXPECT_EQ(p->dw_1->RowCount(), 0);
        EXPECT_EQ(saidOnClick(p->cb_2->widget()), QStringList({QStringLiteral("没有选择客户!")}));
        const QPointer<goods::goods_picker> picker(p);
        pressEsc();
        EXPECT_TRUE(picker.isNull() || !picker->isOpen()) << "Esc left the picker open";
    });
    realinput::click(w->cb_1->widget());
    realinput::settle();
    EXPECT_TRUE(shown);
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_code")), QStringLiteral("K07"));
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_name")), QStringLiteral("华新建材"));

    // The receipt is saved and audited with that customer.
    pickFromList(*w->dw_2, QStringLiteral("pjmc"), QStringLiteral("水泥"), 1);
    typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("3"));
    pickFromList(*w->dw_2, QStringLiteral("stock"), QStringLiteral("A"), 1);
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(1);   // audited at once
    clickItem(*w, QStringLiteral("保存"));
    EXPECT_EQ(messageTexts().value(1), QStringLiteral("已审核成功!")) << messageTexts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(balance("华新建材", "水泥").quantity, 3.0);
}

// A customer table that opens empty says where customers are registered
// and offers 基础资料维护 there; 否 leaves the picker empty.
TEST_F(GoodsJobs, AnEmptyCustomerPickerSaysWhereCustomersAreRegistered)
{
    exec(QStringLiteral("DELETE FROM ba_car_purchase_info"));
    vehicles::basedata::registerWindows();
    goods::goods_document* w = openDocument(QStringLiteral("w_car_boutique_xs_storage"));
    ASSERT_NE(w, nullptr);
    QStringList said;
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);   // not registered now
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        realinput::settle();
        said = messageTexts();
        EXPECT_EQ(dynamic_cast<goods::goods_picker&>(win).dw_1->RowCount(), 0);
        pressEsc();
    });
    realinput::click(w->cb_1->widget());
    realinput::settle();
    EXPECT_EQ(said, QStringList({QStringLiteral("没有客户资料：客户在“基础资料维护”的“提货单位”中登记（编号和名称）。"
                                                "\n\n现在打开“基础资料维护”登记“提货单位”吗?")}));
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_code")), QString());
}

// From an empty customer table, by the keys: F4 in 提货单位 of 销售出库
// opens the picker, which offers 基础资料维护 over the document. A clerk
// without its right is told so at 是 and the picker stays empty; one with
// it types the customer there on a new row, saves it with Ctrl+S and
// leaves with Esc; the picker then lists it, Return takes it, and the
// document saved with Ctrl+S is found again with Ctrl+F holding it.
TEST_F(GoodsJobs, ACustomerRegisteredFromTheEmptyPickerIsPickedIntoAnIssue)
{
    exec(QStringLiteral("DELETE FROM ba_car_purchase_info"));
    ASSERT_NO_FATAL_FAILURE(codeTablesAtHand(false));
    const QString offer = QStringLiteral("没有客户资料：客户在“基础资料维护”的“提货单位”中登记（编号和名称）。"
                                         "\n\n现在打开“基础资料维护”登记“提货单位”吗?");

    goods::goods_document* w = openDocument(QStringLiteral("w_car_boutique_xs_storage"));
    ASSERT_NE(w, nullptr);
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted ? "with the right to 基础资料维护" : "without it");
        if (granted)
            grantCodeTables();
        QStringList offered, refused;
        bool registered = false, picked = false;
        // The picker and, with the right, the code tables' window over it.
        auto handle = [&](rt::Window& win) {
            realinput::settle();
            if (auto* wh = dynamic_cast<vehicles::basedata::w_basic_car_info_wh*>(&win)) {
                offered = messageTexts();
                ASSERT_EQ(wh->dw_2->DataObject(), QStringLiteral("dw_car_purchase_info"));
                // A new row with the keys in its number.
                ASSERT_EQ(wh->dw_2->RowCount(), 1);
                ASSERT_EQ(wh->dw_2->GetColumnName(), QStringLiteral("purchase_No"));
                ASSERT_TRUE(realinput::type(QStringLiteral("K21")));
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                ASSERT_TRUE(realinput::type(QStringLiteral("长江建材")));
                rt::testing::clearMessages();
                ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
                realinput::settle();
                EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("数据保存成功!")}));
                registered = true;
                pressEsc();
                return;
            }
            auto& p = dynamic_cast<goods::goods_picker&>(win);
            if (!granted) {
                refused = messageTexts();
                EXPECT_EQ(p.dw_1->RowCount(), 0);
                pressEsc();
                return;
            }
            ASSERT_TRUE(registered) << "the empty picker offered no code table: " << messageTexts().join('|').toStdString();
            ASSERT_EQ(p.dw_1->RowCount(), 1);
            EXPECT_EQ(p.dw_1->GetItemString(1, QStringLiteral("purchase_company")), QStringLiteral("长江建材"));
            QWidget* keys = realinput::focused();
            EXPECT_TRUE(keys && (keys == p.dw_1->widget() || p.dw_1->widget()->isAncestorOf(keys)))
                << "the keys are not in the picker's list";
            ASSERT_TRUE(realinput::key(Qt::Key_Return));
            realinput::settle();
            picked = true;
        };
        rt::testing::onNextResponseWindow(handle);
        if (granted)
            rt::testing::onNextResponseWindow(handle);
        clickCell(*w->dw_1, 1, QStringLiteral("supplier_name"));
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);   // 是: register one now
        ASSERT_TRUE(realinput::key(Qt::Key_F4));
        realinput::settle();
        if (!granted) {
            EXPECT_EQ(refused, QStringList({offer, QStringLiteral("您没有“基础资料维护”的权限，不能打开!")}));
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_purchase_info")), 0);
            EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_name")), QString());
            continue;
        }
        ASSERT_TRUE(picked) << messageTexts().join('|').toStdString();
        EXPECT_EQ(offered, QStringList({offer}));
    }
    EXPECT_EQ(values(QStringLiteral("SELECT purchase_No || '=' || purchase_company FROM ba_car_purchase_info")),
              QStringList({QStringLiteral("K21=长江建材")}));
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_code")), QStringLiteral("K21"));
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_name")), QStringLiteral("长江建材"));
    EXPECT_EQ(realinput::focused(), w->dw_1->editor()) << "the keys did not come back to the header";

    pickFromList(*w->dw_2, QStringLiteral("pjmc"), QStringLiteral("水泥"), 1);
    typeCell(*w->dw_2, 1, QStringLiteral("sl"), QStringLiteral("4"));
    pickFromList(*w->dw_2, QStringLiteral("stock"), QStringLiteral("A"), 1);
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);   // not audited at once
    ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
    realinput::settle();
    ASSERT_FALSE(messageTexts().isEmpty());
    EXPECT_TRUE(messageTexts().first().startsWith(QStringLiteral("存盘成功!"))) << messageTexts().join('|').toStdString();
    const QString number = code(*w);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_main_xs WHERE yw_code = '%1' "
                                   "AND supplier_code = 'K21' AND supplier_name = '长江建材'").arg(number)), 1);

    // Read back: Ctrl+N starts the next one, Ctrl+F finds this one again.
    rt::testing::clearMessages();
    ASSERT_TRUE(realinput::key(Qt::Key_N, Qt::ControlModifier));
    realinput::settle();
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_name")), QString());
    bool found = false;
    findNextByNumber(number, found);
    rt::testing::answerNextMessageBox(2);   // the new document is dropped
    ASSERT_TRUE(realinput::key(Qt::Key_F, Qt::ControlModifier));
    realinput::settle();
    ASSERT_TRUE(found) << "Ctrl+F opened no find dialog";
    EXPECT_EQ(code(*w), number);
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_code")), QStringLiteral("K21"));
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_name")), QStringLiteral("长江建材"));
    ASSERT_EQ(w->dw_2->RowCount(), 1);
    EXPECT_EQ(w->dw_2->GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("水泥"));
}

// On a fresh database no warehouse is registered yet. F4 in 仓库 of a
// receipt says where warehouses are registered and offers 基础资料维护
// over the receipt on 仓库; the clerk registers one there with the keys and
// the list opens with it, Return takes it; the line's 仓库 offers it as
// well, and the receipt is saved with everything typed before.
TEST_F(GoodsJobs, AnEmptyWarehouseListIsFilledOverTheReceiptAndTheReceiptKeepsItsWork)
{
    goods::goods_document* w = startWithoutWarehouses(QStringLiteral("w_car_boutique_cg_storage"), QStringLiteral("华新"),
                                                      QStringLiteral("华新建材"), QStringLiteral("水泥"), QStringLiteral("5"));
    ASSERT_NE(w, nullptr);
    auto& head = *w->dw_1;
    auto& lines = *w->dw_2;
    // 自编号, then Tab on to 仓库 and F4 there.
    typeField(head, QStringLiteral("selfno"), QStringLiteral("ZB-7"));
    ASSERT_EQ(keysAt(*w), QStringLiteral("dw_1.stockcode"));
    ASSERT_NO_FATAL_FAILURE(fillOverTheDocument(
        *w, {"F4 in 仓库", [] { ASSERT_TRUE(realinput::key(Qt::Key_F4)); }, offerOf(QStringLiteral("仓库"), QStringLiteral("仓库")),
             QStringLiteral("dw_car_cangku_info"), {QStringLiteral("01"), QStringLiteral("东区仓库")}, &head,
             QStringLiteral("stockcode"), true, QStringLiteral("东区仓库")}));
    EXPECT_EQ(head.GetItemString(1, QStringLiteral("selfno")), QStringLiteral("ZB-7")) << "the typed 自编号 was lost";
    EXPECT_EQ(head.GetItemString(1, QStringLiteral("supplier_name")), QStringLiteral("华新建材"));

    // The line's 仓库 offers it too, without a second question.
    rt::testing::clearMessages();
    pickFromList(lines, QStringLiteral("stock"), QStringLiteral("东区仓库"), 1);
    EXPECT_EQ(messageTexts(), QStringList());
    const QString number = saveUnaudited(*w);

    EXPECT_EQ(values(QStringLiteral("SELECT bm || '|' || mc || '|' || tybz FROM ba_qxqp_cangku_info")),
              QStringList({QStringLiteral("01|东区仓库|0")}));
    EXPECT_EQ(values(QStringLiteral("SELECT supplier_code || '|' || supplier_name || '|' || selfno || '|' || stockcode "
                                    "FROM kivu_boutique_storage_main WHERE yw_code = :c"),
                     {rt::Value(number)}),
              QStringList({QStringLiteral("K01|华新建材|ZB-7|东区仓库")}));
    EXPECT_EQ(values(QStringLiteral("SELECT pjmc || '|' || stock FROM kivu_boutique_storage_detail WHERE yw_code = :c"),
                     {rt::Value(number)}),
              QStringList({QStringLiteral("水泥|东区仓库")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_boutique_storage_detail WHERE yw_code = '%1' AND sl = 5")
                        .arg(number)),
              1);
    rt::Close(w);
    realinput::settle();
}

// 销售出库 on empty code tables: 付款方式 drops down the payment kinds of
// 基础资料维护, and F4 there, finding none, offers that table over the issue
// and opens with the kind registered; a save refused for a line without
// 仓库 says where warehouses are registered and offers 仓库, the cursor
// then in the line's 仓库, whose list offers the new warehouse. The issue
// is saved with everything typed.
TEST_F(GoodsJobs, AnIssuesEmptyDropDownsAreFilledOverItByF4AndByTheSavesRefusal)
{
    exec(QStringLiteral("DELETE FROM ba_car_pay_info"));
    goods::goods_document* w = startWithoutWarehouses(QStringLiteral("w_car_boutique_xs_storage"), QStringLiteral("海螺"),
                                                      QStringLiteral("海螺水泥"), QStringLiteral("矿粉"), QStringLiteral("3"));
    ASSERT_NE(w, nullptr);
    auto& head = *w->dw_1;
    auto& lines = *w->dw_2;
    // 业务员, then Tab on to 付款方式 and F4 there.
    typeField(head, QStringLiteral("salesman"), QStringLiteral("李四"));
    ASSERT_EQ(keysAt(*w), QStringLiteral("dw_1.settlekind"));
    const EmptyList steps[] = {
        {"F4 in 付款方式", [] { ASSERT_TRUE(realinput::key(Qt::Key_F4)); },
         offerOf(QStringLiteral("付款方式"), QStringLiteral("付款方式")), QStringLiteral("dw_car_pay_info"),
         {QStringLiteral("月结")}, &head, QStringLiteral("settlekind"), true, QStringLiteral("月结")},
        {"Ctrl+S with a line without 仓库", [] { ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier)); },
         QStringLiteral("第1行,'入库仓库' 字段不能为空!\n") + offerOf(QStringLiteral("仓库"), QStringLiteral("仓库")),
         QStringLiteral("dw_car_cangku_info"), {QStringLiteral("02"), QStringLiteral("西区仓库")}, &lines,
         QStringLiteral("stock"), false, QStringLiteral("西区仓库")},
    };
    for (const EmptyList& step : steps)
        ASSERT_NO_FATAL_FAILURE(fillOverTheDocument(*w, step));
    EXPECT_EQ(head.GetItemString(1, QStringLiteral("salesman")), QStringLiteral("李四")) << "the typed 业务员 was lost";
    EXPECT_EQ(lines.GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("矿粉"));

    const QString number = saveUnaudited(*w);
    EXPECT_EQ(values(QStringLiteral("SELECT supplier_name || '|' || salesman || '|' || settlekind "
                                    "FROM kivu_boutique_storage_main_xs WHERE yw_code = :c"),
                     {rt::Value(number)}),
              QStringList({QStringLiteral("海螺水泥|李四|月结")}));
    EXPECT_EQ(values(QStringLiteral("SELECT pjmc || '|' || stock FROM kivu_boutique_storage_detail_xs WHERE yw_code = :c"),
                     {rt::Value(number)}),
              QStringList({QStringLiteral("矿粉|西区仓库")}));
    EXPECT_EQ(values(QStringLiteral("SELECT pay FROM ba_car_pay_info")), QStringList({QStringLiteral("月结")}));
    rt::Close(w);
    realinput::settle();
}

// 采购入库: the drop-downs the clerk cannot type into open at the first
// click anywhere in them: 仓库 of the header (also once the cursor stands in
// it already) and 货物名称 and 仓库 of a line; Return takes the entry.
TEST_F(GoodsJobs, ReceiptDropDownsOpenAtTheFirstClick)
{
    auto* w = openDocument(QStringLiteral("w_car_boutique_cg_storage"));
    ASSERT_NE(w, nullptr);
    auto& head = *w->dw_1;
    const auto clickAt = [](rt::dw::DataWindow& dw, long row, const QString& column, bool nearLeft) {
        const QRect r = shownCell(dw, row, column);
        ASSERT_FALSE(r.isEmpty()) << column.toStdString();
        realinput::click(dw.viewport(), nearLeft ? QPoint(r.left() + 6, r.center().y()) : r.center());
    };
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "the cursor in 仓库 already" : "a click from another field");
        clickAt(head, 1, QStringLiteral("stockcode"), again);
        ASSERT_EQ(head.GetColumnName(), QStringLiteral("stockcode"));
        QWidget* list = openList(head);
        ASSERT_NE(list, nullptr) << "仓库 did not open at the click";
        realinput::key(Qt::Key_Escape);
        realinput::settle();
        EXPECT_EQ(openList(head), nullptr);
    }
    clickAt(head, 1, QStringLiteral("stockcode"), true);
    ASSERT_NE(openList(head), nullptr);
    realinput::key(Qt::Key_Down);
    realinput::key(Qt::Key_Return);
    realinput::settle();
    EXPECT_EQ(head.GetItemString(1, QStringLiteral("stockcode")), QStringLiteral("A"));

    auto& lines = *w->dw_2;
    clickAt(lines, 1, QStringLiteral("pjmc"), false);
    auto* goodsBox = qobject_cast<QComboBox*>(lines.editor());
    ASSERT_NE(goodsBox, nullptr);
    EXPECT_TRUE(goodsBox->view()->isVisible()) << "货物名称 did not open at the first click";
    realinput::key(Qt::Key_Escape);
    realinput::settle();
    clickAt(lines, 1, QStringLiteral("stock"), false);
    EXPECT_NE(openList(lines), nullptr) << "the line's 仓库 did not open at the first click";
    realinput::key(Qt::Key_Escape);
    rt::Close(w);
    realinput::settle();
}

// A receipt started while the server time cannot be read is refused at
// 保存 while the server is away, and once it is back stored with its number
// and its date (the moment of the save), so the find dialog's date range
// finds it.
TEST_F(GoodsJobs, AReceiptStartedWithoutTheServerTimeTakesItsDateAtTheSave)
{
    exec(QStringLiteral("ALTER TABLE sys_table RENAME TO sys_table_away"));
    goods::goods_document* w = openDocument(QStringLiteral("w_car_boutique_cg_storage"));
    ASSERT_NE(w, nullptr);
    auto& lines = *w->dw_2;
    EXPECT_FALSE(w->dw_1->GetItemDateTime(1, QStringLiteral("yw_date")).isValid());
    pickCustomer(*w, QStringLiteral("华新"), QStringLiteral("华新建材"));
    pickFromList(lines, QStringLiteral("pjmc"), QStringLiteral("水泥"), 1);
    typeCell(lines, 1, QStringLiteral("sl"), QStringLiteral("5"));
    pickFromList(lines, QStringLiteral("stock"), QStringLiteral("A"), 1);
    const QString shown = code(*w);
    rt::testing::clearMessages();
    clickItem(*w, QStringLiteral("保存"));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("无法读取服务器时间，不能存盘!")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(w->kind().mainTable)), 0);
    EXPECT_EQ(code(*w), shown);
    EXPECT_FALSE(w->dw_1->GetItemDateTime(1, QStringLiteral("yw_date")).isValid());

    exec(QStringLiteral("ALTER TABLE sys_table_away RENAME TO sys_table"));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);
    clickItem(*w, QStringLiteral("保存"));
    ASSERT_EQ(messageTexts().size(), 1) << messageTexts().join('|').toStdString();
    EXPECT_TRUE(messageTexts().first().startsWith(QStringLiteral("存盘成功!"))) << messageTexts().first().toStdString();
    const QString saved = code(*w);
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE yw_code = '%2' AND yw_date IS NOT NULL")
                        .arg(w->kind().mainTable, saved)),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE yw_code = '%2'").arg(w->kind().detailTable, saved)), 1);
    rt::Close(w);
    realinput::settle();
}

// A document started while the server time cannot be read gets at its
// save, once the server answers, every default its start gives (its date,
// its number drawn for that date, the operator), shows them and stores them
// as shown; what the clerk typed stays, the lines take the document's
// number. The server's clock is a day other than the workstation's.
TEST_F(GoodsJobs, ADocumentStartedWhileTheServerIsAwayShowsAndStoresItsDefaultsAtTheSave)
{
    struct ServerClock {
        ServerClock() { rt::setClockForTesting(rt::makeDateTime(QDate(2026, 3, 15), QTime(10, 20, 30))); }
        ~ServerClock() { rt::setClockForTesting(std::nullopt); }
    } clock;
    for (const char* window : {"w_car_boutique_cg_storage", "w_car_boutique_xs_storage"}) {
        SCOPED_TRACE(window);
        exec(QStringLiteral("ALTER TABLE sys_table RENAME TO sys_table_away"));
        goods::goods_document* w = openDocument(QString::fromLatin1(window));
        ASSERT_NE(w, nullptr);
        auto& head = *w->dw_1;
        auto& lines = *w->dw_2;
        EXPECT_FALSE(head.GetItemDateTime(1, QStringLiteral("yw_date")).isValid());
        pickCustomer(*w, QStringLiteral("华新"), QStringLiteral("华新建材"));
        pickFromList(lines, QStringLiteral("pjmc"), QStringLiteral("水泥"), 1);
        typeCell(lines, 1, QStringLiteral("sl"), QStringLiteral("5"));
        pickFromList(lines, QStringLiteral("stock"), QStringLiteral("A"), 1);
        exec(QStringLiteral("ALTER TABLE sys_table_away RENAME TO sys_table"));

        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);
        clickItem(*w, QStringLiteral("保存"));
        ASSERT_EQ(messageTexts().size(), 1) << messageTexts().join('|').toStdString();
        EXPECT_TRUE(messageTexts().first().startsWith(QStringLiteral("存盘成功!"))) << messageTexts().first().toStdString();
        const QString number = code(*w);
        const QDateTime shownDate = head.GetItemDateTime(1, QStringLiteral("yw_date"));
        EXPECT_FALSE(number.isEmpty());
        ASSERT_TRUE(shownDate.isValid()) << "the form shows no date";
        EXPECT_EQ(head.GetItemString(1, QStringLiteral("human")), ::gs_opername);
        EXPECT_EQ(head.GetItemString(1, QStringLiteral("supplier_name")), QStringLiteral("华新建材"));
        QDateTime storedDate;
        QString human, supplier;
        ASSERT_EQ(rt::sqlca.SelectInto(QStringLiteral("SELECT yw_date, human, supplier_name FROM %1 WHERE yw_code = :c")
                                           .arg(w->kind().mainTable),
                                       {rt::Value(number)}, {rt::Into(storedDate), rt::Into(human), rt::Into(supplier)}),
                  0)
            << rt::sqlca.SQLErrText.toStdString();
        EXPECT_EQ(storedDate, shownDate);
        EXPECT_EQ(shownDate.date(), QDate(2026, 3, 15));
        EXPECT_EQ(number.mid(3, 6), shownDate.toString(QStringLiteral("yyMMdd"))) << number.toStdString();
        EXPECT_EQ(human, ::gs_opername);
        EXPECT_EQ(supplier, QStringLiteral("华新建材"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE yw_code = '%2'").arg(w->kind().detailTable, number)), 1);
        rt::Close(w);
        realinput::settle();
    }
}

} // namespace
