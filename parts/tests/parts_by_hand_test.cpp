// The parts registers as a clerk works them with keyboard and mouse only,
// from the windows the menu opens: the part card from 配件管理, a purchase
// from 配件采购 audited into stock, a return from 配件退货 that takes its
// stock out with the save. Fields and cells are clicked and typed into, the
// parts and code values picked from their drop-downs with the keys, the
// buttons clicked, Esc pressed; what counts is what is stored, what the
// lists show and what the windows say.
#include "partsdocs_fixture.h"

#include "../../vehicles/tests/by_hand.h"
#include "own_server.h"

#include "parts/w_car_partinfo_information_bak.h"
#include "parts/purchase/w_car_part_doc_lists.h"

#include "runtime/ui/treeview.h"

#include <QTreeWidget>

namespace {

using parts::w_car_part_doc;
using parts::w_car_partinfo_information_bak;
using parts::w_car_partinfo_insert;

class PartsByHand : public ByHand<PartsDocWindowTest> {
protected:
    // A click on the category's item in the tree.
    static void clickCategory(w_car_partinfo_information_bak& w, const QString& category)
    {
        QTreeWidget* tree = w.tv_list->tree();
        const auto found = tree->findItems(category, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << category.toStdString();
        tree->scrollToItem(found.first());
        realinput::click(tree->viewport(), tree->visualItemRect(found.first()).center());
        ASSERT_EQ(tree->currentItem(), found.first()) << "the click did not choose " << category.toStdString();
    }

    // In the part code of the line the clerk types a piece of the part's
    // name, opens the narrowed parts list with F4 and walks to the part
    // with the arrow keys; Return takes it.
    static void pickPart(rt::dw::DataWindow& dw, long row, const QString& namePiece, const QString& code)
    {
        clickCell(dw, row, QStringLiteral("pjbm"));
        ASSERT_TRUE(realinput::type(namePiece));
        realinput::settle();
        rt::dw::DataStore* parts = dw.GetChild(QStringLiteral("pjbm"));
        ASSERT_NE(parts, nullptr);
        long at = 0;
        for (long r = 1; r <= parts->RowCount() && at == 0; ++r)
            if (parts->GetItemString(r, QStringLiteral("配件编码")) == code)
                at = r;
        ASSERT_GT(at, 0) << code.toStdString() << " is not offered for " << namePiece.toStdString();
        EXPECT_EQ(parts->RowCount(), 1) << "the list is not narrowed to " << namePiece.toStdString();
        ASSERT_TRUE(realinput::key(Qt::Key_F4));
        realinput::settle();
        QWidget* list = dw.widget()->findChild<QWidget*>(QStringLiteral("dw_dropdown"));
        ASSERT_TRUE(list && list->isVisible()) << "F4 did not open the parts list";
        for (long i = 0; i < at; ++i)
            realinput::key(Qt::Key_Down);
        realinput::key(Qt::Key_Return);
        realinput::settle();
        ASSERT_EQ(dw.GetItemString(row, QStringLiteral("pjbm")), code);
    }

    // A right click on the lines grid below its lines and the menu's 新增.
    static void newLine(w_car_part_doc& f, const QString& item)
    {
        const long before = f.dw_1->RowCount();
        rt::testing::pickNextPopupItem(item);
        realinput::settle();
        QWidget* grid = f.dw_1->viewport();
        const QPoint at(grid->width() / 2, grid->height() - 5);
        QPoint inWindow = at;
        QWindow* win = realinput::windowOf(grid, inWindow);
        QTest::mouseClick(win, Qt::RightButton, Qt::NoModifier, inWindow);
        realinput::settle();
        ASSERT_EQ(f.dw_1->RowCount(), before + 1) << "the lines' menu added no line";
    }

    // The document window that 新增 (or 增加) of the list opens, worked
    // by `clerk`.
    template <class F> void onTheDocument(F&& clerk, bool* opened)
    {
        rt::testing::onNextResponseWindow([&, opened, clerk](rt::Window& w) mutable {
            auto* f = dynamic_cast<w_car_part_doc*>(&w);
            ASSERT_NE(f, nullptr);
            *opened = true;
            realinput::settle();
            ASSERT_EQ(QGuiApplication::focusWindow(), f->widget()->window()->windowHandle()) << "the document does not take the keys";
            ASSERT_NE(f->dw_master->editor(), nullptr) << "no field of the header shows the cursor";
            ASSERT_EQ(realinput::focused(), f->dw_master->editor()) << "the cursor's field does not take the keys";
            clerk(*f);
        });
    }

    // The document list as the menu opens it, over yesterday to tomorrow.
    static parts::w_car_part_doc_list* openDocList(const QString& className)
    {
        const QDate today = QDate::currentDate();
        return qobject_cast<parts::w_car_part_doc_list*>(openList(className, today.addDays(-1), today.addDays(1)));
    }

    // The purchase's supplier, 武汉配件厂, and its settlement, 挂账, picked
    // from their lists in the document's head.
    static void pickSupplierOnAccount(rt::dw::DataWindow& head)
    {
        pickFromList(head, QStringLiteral("supplier"), QStringLiteral("武汉配件厂"));
        pickFromList(head, QStringLiteral("settlekind"), QStringLiteral("挂账"));
    }

    // 保存 clicked: what the window then says.
    static QStringList clickSave(w_car_part_doc& f)
    {
        rt::testing::clearMessages();
        realinput::click(f.cb_update->widget());
        return messageTexts();
    }

    // Esc on a document without changes closes it without a question.
    static void escUnasked(w_car_part_doc& f)
    {
        rt::testing::clearMessages();
        pressEsc();
        EXPECT_FALSE(rt::IsValid(&f) && f.isOpen()) << "Esc left the stored document open";
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << "asked about a document without changes";
    }

    // Esc on a document with changes asks; 否 closes it.
    static void escAnsweredNo(w_car_part_doc& f)
    {
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);
        pressEsc();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?")}));
        EXPECT_FALSE(rt::IsValid(&f) && f.isOpen());
    }

    // The list's condition: the number typed into 单据编号, then 检索.
    static void findByNumber(parts::w_car_part_doc_list& list, const QString& number)
    {
        realinput::click(list.sle_1->widget());
        ASSERT_TRUE(realinput::type(number));
        realinput::click(list.cb_1->widget());
    }
};

// 配件管理: 新增 under a category opens the card with that category and the
// keys in the name; the part typed and picked is saved, found under its
// category and made the current row. A card the save refuses keeps what was
// typed; closing a card with changes asks, and 否 stores nothing.
TEST_F(PartsByHand, ANewPartTypedIntoTheCardIsListedUnderItsCategory)
{
    auto* w = openWindow<w_car_partinfo_information_bak>(QStringLiteral("w_car_partinfo_information_bak"));
    ASSERT_NE(w, nullptr);
    clickCategory(*w, QStringLiteral("轮胎"));
    ASSERT_EQ(column(*w->dw_report, "配件名称"), QStringList({QStringLiteral("子午线轮胎")}));

    QString code;
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* card = dynamic_cast<w_car_partinfo_insert*>(&win);
        ASSERT_NE(card, nullptr);
        opened = true;
        realinput::settle();
        auto& dw = *card->dw_master;
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("商品类别")), QStringLiteral("轮胎"));
        code = dw.GetItemString(1, QStringLiteral("配件编码"));
        EXPECT_EQ(code, QStringLiteral("00000005"));
        // The keys go to the name at once.
        ASSERT_EQ(dw.GetColumnName(), QStringLiteral("配件名称"));
        ASSERT_EQ(realinput::focused(), dw.editor()) << "the card does not take the keys in the name";
        ASSERT_TRUE(realinput::type(QStringLiteral("内胎")));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("拼音码")), QStringLiteral("nt"));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("配件名称")), QStringLiteral("内胎"));
        typeField(dw, QStringLiteral("配件规格"), QStringLiteral("9.00-20"));
        pickFromList(dw, QStringLiteral("单位"), QStringLiteral("条"));
        pickFromList(dw, QStringLiteral("所属车型"), QStringLiteral("中型客车"));
        pickFromList(dw, QStringLiteral("供应商"), QStringLiteral("武汉配件厂"));
        typeField(dw, QStringLiteral("进货单价"), QStringLiteral("120"));
        typeField(dw, QStringLiteral("当前数量"), QStringLiteral("6"));
        rt::testing::clearMessages();
        realinput::click(card->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        rt::testing::clearMessages();
        pressEsc();
        EXPECT_FALSE(rt::IsValid(card) && card->isOpen()) << "Esc left the stored card open";
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << "asked about a card without changes";
    });
    clickTool(*w->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no card";
    EXPECT_EQ(stored(QStringLiteral("ba_car_partinfo_list"),
                     QStringLiteral("配件编码 = :c AND 配件名称 = '内胎' AND 商品类别 = '轮胎' AND 配件规格 = '9.00-20' AND 单位 = '条' "
                                    "AND 所属车型 = '中型客车' AND 供应商 = '武汉配件厂' AND 进货单价 = 120 AND 当前数量 = 6 "
                                    "AND 拼音码 = 'nt'"),
                     {rt::Value(code)}),
              1);
    // The list shows the category with the new part as the current row.
    EXPECT_EQ(column(*w->dw_report, "配件名称"), QStringList({QStringLiteral("子午线轮胎"), QStringLiteral("内胎")}));
    ASSERT_GT(w->dw_report->GetRow(), 0);
    EXPECT_EQ(w->dw_report->GetItemString(w->dw_report->GetRow(), QStringLiteral("配件编码")), code);
    // Under 全部 and again under its own category.
    clickCategory(*w, QStringLiteral("全部"));
    EXPECT_EQ(w->dw_report->RowCount(), 5);
    clickCategory(*w, QStringLiteral("发动机"));
    EXPECT_FALSE(column(*w->dw_report, "配件编码").contains(code));
    clickCategory(*w, QStringLiteral("轮胎"));
    EXPECT_TRUE(column(*w->dw_report, "配件编码").contains(code));

    // A card without a name is refused with the reason and keeps what was
    // typed; Esc then asks, and 否 closes it without storing anything.
    opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* card = dynamic_cast<w_car_partinfo_insert*>(&win);
        ASSERT_NE(card, nullptr);
        opened = true;
        realinput::settle();
        auto& dw = *card->dw_master;
        typeField(dw, QStringLiteral("配件规格"), QStringLiteral("7.50-16"));
        pickFromList(dw, QStringLiteral("单位"), QStringLiteral("条"));
        rt::testing::clearMessages();
        realinput::click(card->cb_update->widget());
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("配件名称'' 字段不能为空!")}));
        ASSERT_TRUE(rt::IsValid(card) && card->isOpen());
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("配件规格")), QStringLiteral("7.50-16"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("单位")), QStringLiteral("条"));
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);
        pressEsc();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?")}));
        EXPECT_FALSE(rt::IsValid(card) && card->isOpen());
    });
    clickTool(*w->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(stored(QStringLiteral("ba_car_partinfo_list"), QStringLiteral("1 = 1")), 5);
    rt::Close(w);
}

// 配件采购: 新增 on the list, the header picked from its drop-downs, two
// lines whose parts are picked from the narrowed parts list and whose
// quantities are typed, 保存 and 审核 clicked: the stock rises, the list
// and 检索 by the number find the document. A line without a quantity is
// refused by the save and stays as typed; Esc on a changed document asks.
TEST_F(PartsByHand, APurchaseIsTypedSavedAuditedAndFoundInTheList)
{
    auto* list = openDocList(QStringLiteral("w_car_part_sale_list"));
    ASSERT_NE(list, nullptr);

    QString number;
    bool opened = false;
    onTheDocument(
        [&](w_car_part_doc& f) {
            auto& head = *f.dw_master;
            auto& lines = *f.dw_1;
            number = head.GetItemString(1, QStringLiteral("yw_code"));
            typeField(head, QStringLiteral("selfno"), QStringLiteral("ZD-7"));
            pickSupplierOnAccount(head);
            pickFromList(head, QStringLiteral("salesman"), QStringLiteral("u02"));
            pickPart(lines, 1, QStringLiteral("轮胎"), QStringLiteral("00000002"));
            EXPECT_EQ(lines.GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("子午线轮胎"));
            EXPECT_EQ(lines.GetItemDecimal(1, QStringLiteral("price")).toString(2), QStringLiteral("980.00"));
            typeCell(lines, 1, QStringLiteral("num"), QStringLiteral("2"));
            EXPECT_EQ(lines.GetItemDecimal(1, QStringLiteral("amount")).toString(2), QStringLiteral("1960.00"));
            newLine(f, QStringLiteral("m_sale_add"));
            pickPart(lines, 2, QStringLiteral("滤清"), QStringLiteral("00000001"));
            typeCell(lines, 2, QStringLiteral("price"), QStringLiteral("26"));
            typeCell(lines, 2, QStringLiteral("num"), QStringLiteral("3"));
            EXPECT_EQ(head.GetItemDecimal(1, QStringLiteral("totalmoney")).toString(2), QStringLiteral("2038.00"));

            EXPECT_EQ(clickSave(f), QStringList({QStringLiteral("存盘成功!")}));
            EXPECT_EQ(stock(QStringLiteral("00000002")), QStringLiteral("4.00"));   // not before the audit
            rt::testing::clearMessages();
            realinput::click(f.cb_1->widget());
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("单据审核成功")}));
            EXPECT_FALSE(f.cb_1->enabled());
            EXPECT_FALSE(f.cb_update->enabled());
            escUnasked(f);
        },
        &opened);
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no document";
    EXPECT_EQ(stored(QStringLiteral("kivu_car_part_sale_main"),
                     QStringLiteral("yw_code = :c AND selfno = 'ZD-7' AND supplier = '武汉配件厂' AND settlekind = '挂账' "
                                    "AND salesman = 'u02' AND checkstate = 'Y' AND totalmoney = 2038"),
                     {rt::Value(number)}),
              1);
    EXPECT_EQ(stored(QStringLiteral("kivu_car_part_sale_detail"),
                     QStringLiteral("yw_code = :c AND ((pjbm = '00000002' AND num = 2 AND price = 980) "
                                    "OR (pjbm = '00000001' AND num = 3 AND price = 26))"),
                     {rt::Value(number)}),
              2);
    EXPECT_EQ(stock(QStringLiteral("00000002")), QStringLiteral("6.00"));
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("13.00"));
    EXPECT_EQ(numbers(*list->dw_report, QStringLiteral("yw_code")), QStringList({number}));

    // The second document: a line without a quantity is refused and kept;
    // Esc asks, and 否 stores nothing.
    opened = false;
    QString second;
    onTheDocument(
        [&](w_car_part_doc& f) {
            auto& head = *f.dw_master;
            auto& lines = *f.dw_1;
            second = head.GetItemString(1, QStringLiteral("yw_code"));
            pickFromList(head, QStringLiteral("supplier"), QStringLiteral("武汉配件厂"));
            pickFromList(head, QStringLiteral("salesman"), QStringLiteral("u01"));
            pickPart(lines, 1, QStringLiteral("蓄电"), QStringLiteral("00000003"));
            EXPECT_EQ(clickSave(f), QStringList({QStringLiteral("第1行 '数量' 必须大于0!")}));
            ASSERT_TRUE(rt::IsValid(&f) && f.isOpen());
            EXPECT_EQ(lines.GetItemString(1, QStringLiteral("pjbm")), QStringLiteral("00000003"));
            EXPECT_EQ(lines.GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("蓄电池"));
            EXPECT_EQ(head.GetItemString(1, QStringLiteral("supplier")), QStringLiteral("武汉配件厂"));
            escAnsweredNo(f);
        },
        &opened);
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(stored(QStringLiteral("kivu_car_part_sale_main"), QStringLiteral("yw_code = :c"), {rt::Value(second)}), 0);

    // 检索 by the number finds the audited document.
    findByNumber(*list, number);
    ASSERT_EQ(numbers(*list->dw_report, QStringLiteral("yw_code")), QStringList({number}));
    rt::Close(list);
}

// 新增 while the server time cannot be read starts no purchase: the clerk is
// told, no empty document window is left open and nothing is stored
// (never one without its number and its date).
TEST_F(PartsByHand, NoPurchaseStartsWithoutTheServerTime)
{
    auto* list = openDocList(QStringLiteral("w_car_part_sale_list"));
    ASSERT_NE(list, nullptr);
    exec(QStringLiteral("ALTER TABLE sys_table RENAME TO sys_table_away"));
    rt::testing::clearMessages();
    const std::size_t before = rt::testing::shownResponseWindows().size();
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("读取服务器时间失败，不能新建单据!")}));
    const auto& shown = rt::testing::shownResponseWindows();
    for (std::size_t i = before; i < shown.size(); ++i)
        EXPECT_FALSE(shown[i].cancelled) << "an empty document was left open";
    EXPECT_EQ(rt::testing::pendingResponseCallbacks(), 0);
    exec(QStringLiteral("ALTER TABLE sys_table_away RENAME TO sys_table"));
    EXPECT_EQ(stored(QStringLiteral("kivu_car_part_sale_main"), QStringLiteral("1 = 1")), 0);
    rt::Close(list);
}

// 配件退货: 增加 on the list, the header picked, a line picked and typed,
// 保存 clicked: the stock goes out with the save and the list shows the
// return; the refusal of a line without quantity keeps the line.
TEST_F(PartsByHand, AReturnTakesItsStockOutWithTheSave)
{
    auto* list = openDocList(QStringLiteral("w_car_part_return_list"));
    ASSERT_NE(list, nullptr);

    QString number;
    bool opened = false;
    onTheDocument(
        [&](w_car_part_doc& f) {
            auto& head = *f.dw_master;
            auto& lines = *f.dw_1;
            number = head.GetItemString(1, QStringLiteral("yw_code"));
            pickFromList(head, QStringLiteral("supplier"), QStringLiteral("武汉配件厂"));
            pickFromList(head, QStringLiteral("salesman"), QStringLiteral("u02"));
            pickPart(lines, 1, QStringLiteral("滤清"), QStringLiteral("00000001"));
            EXPECT_EQ(clickSave(f), QStringList({QStringLiteral("第1行 '数量' 不能为空或负数!")}));
            EXPECT_EQ(lines.GetItemString(1, QStringLiteral("pjmc")), QStringLiteral("机油滤清器"));
            EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("10.00"));
            typeCell(lines, 1, QStringLiteral("num"), QStringLiteral("4"));
            EXPECT_EQ(lines.GetItemDecimal(1, QStringLiteral("amount")).toString(2), QStringLiteral("102.00"));
            typeField(head, QStringLiteral("memo"), QStringLiteral("质量问题"));
            // A second line with a quantity but no part is refused by its
            // row and kept; an empty third one would go.
            newLine(f, QStringLiteral("m_return_add"));
            typeCell(lines, 2, QStringLiteral("num"), QStringLiteral("3"));
            newLine(f, QStringLiteral("m_return_add"));
            EXPECT_EQ(clickSave(f), QStringList({QStringLiteral("第2行,'配件编码' 字段不能为空!")}));
            ASSERT_EQ(lines.RowCount(), 3);
            EXPECT_EQ(lines.GetItemString(2, QStringLiteral("num")), QStringLiteral("3"));
            EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("10.00"));
            pickPart(lines, 2, QStringLiteral("滤清"), QStringLiteral("00000001"));
            EXPECT_EQ(clickSave(f), QStringList({QStringLiteral("存盘成功!")}));
            escUnasked(f);
        },
        &opened);
    clickTool(*list->dw_toolbar, QStringLiteral("增加"));
    ASSERT_TRUE(opened) << "增加 opened no document";
    EXPECT_EQ(stock(QStringLiteral("00000001")), QStringLiteral("3.00"));
    EXPECT_EQ(stored(QStringLiteral("kivu_car_part_return_main"),
                     QStringLiteral("yw_code = :c AND supplier = '武汉配件厂' AND salesman = 'u02' AND memo = '质量问题' "
                                    "AND totalmoney = 178.5"),
                     {rt::Value(number)}),
              1);
    EXPECT_EQ(numbers(*list->dw_report, QStringLiteral("yw_code")), QStringList({number}));
    findByNumber(*list, number.left(8));
    EXPECT_EQ(numbers(*list->dw_report, QStringLiteral("yw_code")), QStringList({number}));
    rt::Close(list);
}

// 配件采购 by the keys alone: Tab walks the header from 备注 on into the
// lines, the part is typed, listed with F4 and taken with Return; Insert
// adds a line whose part list offers every part again, the menu key opens
// the lines' menu, Ctrl+Delete drops an empty line; Tab from the last line
// reaches the buttons, Shift+Tab comes back, and Alt+U saves.
TEST_F(PartsByHand, APurchaseIsEnteredWithTheKeysAlone)
{
    auto* list = openDocList(QStringLiteral("w_car_part_sale_list"));
    ASSERT_NE(list, nullptr);
    const long long allParts = count(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list"));
    ASSERT_GE(allParts, 2);
    QString number;
    bool opened = false;
    onTheDocument(
        [&](w_car_part_doc& f) {
            auto& lines = *f.dw_1;
            number = f.dw_master->GetItemString(1, QStringLiteral("yw_code"));
            const auto tab = [&](bool back = false) {
                realinput::key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
                realinput::settle();
                return keysAt(f);
            };
            // The header, field by field (the supplier typed), then the lines.
            QString at = keysAt(f);
            QString last;
            for (int i = 0; i < 20 && at.startsWith(QLatin1String("dw_master.")); ++i) {
                last = at;
                if (at == QLatin1String("dw_master.supplier")) {
                    ASSERT_TRUE(realinput::type(QStringLiteral("武汉配件厂")));
                }
                if (at == QLatin1String("dw_master.salesman")) {
                    ASSERT_TRUE(realinput::key(Qt::Key_F4));
                    realinput::settle();
                    ASSERT_NE(openList(*f.dw_master), nullptr) << "F4 opened no list of 业务员";
                    realinput::key(Qt::Key_Down);
                    realinput::key(Qt::Key_Return);
                    realinput::settle();
                    EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("salesman")), QStringLiteral("u01"));
                }
                at = tab();
            }
            EXPECT_EQ(f.dw_master->GetItemString(1, QStringLiteral("supplier")), QStringLiteral("武汉配件厂"));
            EXPECT_EQ(last, QStringLiteral("dw_master.memo"));
            ASSERT_EQ(at, QStringLiteral("dw_1.pjbm")) << "Tab from 备注 did not reach the lines";
            ASSERT_EQ(lines.GetRow(), 1);
            const auto takePart = [&](long row, const QString& piece, const QString& code) {
                ASSERT_TRUE(realinput::type(piece));
                realinput::settle();
                ASSERT_TRUE(realinput::key(Qt::Key_F4));
                realinput::settle();
                ASSERT_NE(openList(lines), nullptr) << "F4 opened no parts list";
                realinput::key(Qt::Key_Down);
                realinput::key(Qt::Key_Return);
                realinput::settle();
                EXPECT_EQ(lines.GetItemString(row, QStringLiteral("pjbm")), code);
            };
            takePart(1, QStringLiteral("轮胎"), QStringLiteral("00000002"));
            while (keysAt(f) != QStringLiteral("dw_1.num") && keysAt(f).startsWith(QLatin1String("dw_1.")))
                tab();
            ASSERT_EQ(keysAt(f), QStringLiteral("dw_1.num"));
            ASSERT_TRUE(realinput::type(QStringLiteral("2")));

            // Insert: a new line, the keys in its part code, every part listed.
            ASSERT_TRUE(realinput::key(Qt::Key_Insert));
            realinput::settle();
            ASSERT_EQ(lines.RowCount(), 2) << "Insert added no line";
            EXPECT_EQ(lines.GetItemDecimal(1, QStringLiteral("num")).toString(0), QStringLiteral("2"));
            EXPECT_EQ(lines.GetRow(), 2);
            ASSERT_EQ(keysAt(f), QStringLiteral("dw_1.pjbm"));
            ASSERT_TRUE(realinput::key(Qt::Key_F4));
            realinput::settle();
            ASSERT_NE(openList(lines), nullptr);
            EXPECT_EQ(lines.GetChild(QStringLiteral("pjbm"))->RowCount(), allParts)
                << "the second line's list is still narrowed by the first line's text";
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            ASSERT_TRUE(rt::IsValid(&f) && f.isOpen()) << "Esc in the open list closed the document";
            takePart(2, QStringLiteral("滤清"), QStringLiteral("00000001"));
            tab();
            tab();
            ASSERT_EQ(keysAt(f), QStringLiteral("dw_1.price"));
            ASSERT_TRUE(realinput::type(QStringLiteral("26")));
            ASSERT_EQ(tab(), QStringLiteral("dw_1.num"));
            ASSERT_TRUE(realinput::type(QStringLiteral("3")));

            // The menu key: the lines' menu at the cursor, its 新增; an
            // empty line goes with Ctrl+Delete.
            rt::testing::pickNextPopupItem(QStringLiteral("m_sale_add"));
            ASSERT_TRUE(realinput::key(Qt::Key_Menu));
            realinput::settle();
            ASSERT_EQ(lines.RowCount(), 3) << "the menu key opened no menu";
            EXPECT_EQ(lines.GetItemString(2, QStringLiteral("num")), QStringLiteral("3"));
            ASSERT_EQ(lines.GetRow(), 3);
            ASSERT_TRUE(realinput::key(Qt::Key_Delete, Qt::ControlModifier));
            realinput::settle();
            ASSERT_EQ(lines.RowCount(), 2) << "Ctrl+Delete left the empty line";

            // Out of the last line to the buttons and back.
            at = keysAt(f);
            for (int i = 0; i < 12 && at.startsWith(QLatin1String("dw_1.")); ++i)
                at = tab();
            EXPECT_EQ(at, f.cb_new->text()) << "Tab from the last line did not reach the buttons";
            EXPECT_EQ(tab(true), QStringLiteral("dw_1.memo"));
            EXPECT_EQ(lines.GetRow(), 2);

            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
            realinput::settle();
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
            escUnasked(f);
        },
        &opened);
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(stored(QStringLiteral("kivu_car_part_sale_detail"),
                     QStringLiteral("yw_code = :c AND ((pjbm = '00000002' AND num = 2) "
                                    "OR (pjbm = '00000001' AND num = 3 AND price = 26))"),
                     {rt::Value(number)}),
              2);
    rt::Close(list);
}

// The purchase list takes the keys as it opens: Insert there starts a
// purchase. In the document Ctrl+S saves and Ctrl+K audits from the cell
// being typed in, as the buttons' tips say; once audited, both keys do
// nothing, as their buttons are off.
TEST_F(PartsByHand, CtrlSSavesAndCtrlKAuditsAPurchaseFromTheCells)
{
    auto* list = openDocList(QStringLiteral("w_car_part_sale_list"));
    ASSERT_NE(list, nullptr);
    realinput::settle();
    ASSERT_EQ(realinput::focused(), list->dw_report->widget()->focusProxy() ? list->dw_report->widget()->focusProxy()
                                                                            : list->dw_report->widget())
        << "the opened list does not take the keys";
    QString number;
    bool opened = false;
    onTheDocument(
        [&](w_car_part_doc& f) {
            auto& head = *f.dw_master;
            auto& lines = *f.dw_1;
            number = head.GetItemString(1, QStringLiteral("yw_code"));
            EXPECT_EQ(f.cb_update->widget()->toolTip(), QStringLiteral("保存(U) (Ctrl+S)"));
            EXPECT_EQ(f.cb_1->widget()->toolTip(), QStringLiteral("审核 (Ctrl+K)"));
            const auto said = [&](Qt::Key key) {
                rt::testing::clearMessages();
                EXPECT_TRUE(realinput::key(key, Qt::ControlModifier));
                realinput::settle();
                return messageTexts();
            };
            pickFromList(head, QStringLiteral("supplier"), QStringLiteral("武汉配件厂"));
            pickFromList(head, QStringLiteral("salesman"), QStringLiteral("u02"));
            pickPart(lines, 1, QStringLiteral("轮胎"), QStringLiteral("00000002"));
            // Unsaved: the audit refuses; the quantity typed and not yet
            // left is taken by the save.
            clickCell(lines, 1, QStringLiteral("num"));
            ASSERT_TRUE(realinput::type(QStringLiteral("2")));
            EXPECT_EQ(said(Qt::Key_K), QStringList({QStringLiteral("请先保存数据再审核！")}));
            EXPECT_EQ(said(Qt::Key_S), QStringList({QStringLiteral("存盘成功!")}));
            EXPECT_EQ(stored(QStringLiteral("kivu_car_part_sale_detail"),
                             QStringLiteral("yw_code = :c AND pjbm = '00000002' AND num = 2"), {rt::Value(number)}),
                      1);
            EXPECT_EQ(said(Qt::Key_K), QStringList({QStringLiteral("单据审核成功")}));
            EXPECT_EQ(stock(QStringLiteral("00000002")), QStringLiteral("6.00"));
            EXPECT_TRUE(said(Qt::Key_K).isEmpty());
            EXPECT_TRUE(said(Qt::Key_S).isEmpty());
            EXPECT_EQ(stock(QStringLiteral("00000002")), QStringLiteral("6.00"));
            escUnasked(f);
        },
        &opened);
    ASSERT_TRUE(realinput::key(Qt::Key_Insert));
    realinput::settle();
    ASSERT_TRUE(opened) << "Insert in the list opened no document";
    EXPECT_EQ(stored(QStringLiteral("kivu_car_part_sale_main"), QStringLiteral("yw_code = :c AND checkstate = 'Y'"),
                     {rt::Value(number)}),
              1);
    rt::Close(list);
}

// 配件采购 as the testers met it: a price or a quantity with more places than
// its column keeps is refused in the field's words and the line keeps its
// figures; typed within the places, the line's 小计 and the document's total
// are what is stored. The buyer is chosen from the users: a name the list
// does not offer is refused; a return's clerk takes any name typed.
TEST_F(PartsByHand, APurchaseShowsTheFiguresItStores)
{
    auto* list = openDocList(QStringLiteral("w_car_part_sale_list"));
    ASSERT_NE(list, nullptr);
    QString number;
    bool opened = false;
    auto retype = [](const QString& text) {
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(text));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
    };
    onTheDocument(
        [&](w_car_part_doc& f) {
            auto& head = *f.dw_master;
            auto& lines = *f.dw_1;
            number = head.GetItemString(1, QStringLiteral("yw_code"));
            pickSupplierOnAccount(head);
            rt::testing::clearMessages();
            typeField(head, QStringLiteral("salesman"), QStringLiteral("XX"));
            EXPECT_EQ(awaitMessages(), QStringList({QStringLiteral("“业务员”输入的值“XX”不符合要求")}));
            EXPECT_NE(head.GetItemString(1, QStringLiteral("salesman")), QStringLiteral("XX"));
            retype(QString());
            pickFromList(head, QStringLiteral("salesman"), QStringLiteral("u02"));
            pickPart(lines, 1, QStringLiteral("轮胎"), QStringLiteral("00000002"));
            struct Typed {
                const char* column;
                const char* caption;
                const char* refused;
                const char* kept;
            } const typed[] = {{"price", "单价", "12.345", "12.35"}, {"num", "数量", "9999.999", "9999.99"}};
            for (const Typed& t : typed) {
                SCOPED_TRACE(t.column);
                const QString column = QString::fromLatin1(t.column);
                const QString before = lines.GetItemString(1, column);
                rt::testing::clearMessages();
                typeCell(lines, 1, column, QString::fromLatin1(t.refused));
                EXPECT_EQ(awaitMessages(), QStringList({QStringLiteral("“%1”输入的值“%2”不符合要求")
                                                            .arg(QString::fromUtf8(t.caption), QString::fromLatin1(t.refused))}));
                EXPECT_EQ(lines.GetItemString(1, column), before);
                retype(QString::fromLatin1(t.kept));
                EXPECT_EQ(lines.GetItemString(1, column), QString::fromLatin1(t.kept));
            }
            EXPECT_EQ(lines.GetItemDecimal(1, QStringLiteral("amount")).toString(2), QStringLiteral("123499.88"));
            EXPECT_EQ(head.GetItemDecimal(1, QStringLiteral("totalmoney")).toString(2), QStringLiteral("123499.88"));
            EXPECT_EQ(clickSave(f), QStringList({QStringLiteral("存盘成功!")}));
            escUnasked(f);
        },
        &opened);
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no document";
    EXPECT_EQ(stored(QStringLiteral("kivu_car_part_sale_detail"),
                     QStringLiteral("yw_code = :c AND price = 12.35 AND num = 9999.99 AND amount = 123499.88"), {rt::Value(number)}),
              1);
    EXPECT_EQ(stored(QStringLiteral("kivu_car_part_sale_main"), QStringLiteral("yw_code = :c AND totalmoney = 123499.88"),
                     {rt::Value(number)}),
              1);
    rt::Close(list);

    // A return's clerk is any name typed.
    auto* returns = openDocList(QStringLiteral("w_car_part_return_list"));
    ASSERT_NE(returns, nullptr);
    opened = false;
    onTheDocument(
        [&](w_car_part_doc& f) {
            auto& head = *f.dw_master;
            rt::testing::clearMessages();
            typeField(head, QStringLiteral("salesman"), QStringLiteral("XX"));
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();
            EXPECT_EQ(head.GetItemString(1, QStringLiteral("salesman")), QStringLiteral("XX"));
            rt::testing::answerNextMessageBox(2);
            rt::Close(&f);
            realinput::settle();
        },
        &opened);
    clickTool(*returns->dw_toolbar, QStringLiteral("增加"));
    ASSERT_TRUE(opened) << "增加 opened no return";
    rt::Close(returns);
}

// 配件采购's server goes away while the clerk types a purchase: 保存 says
// that the server cannot be reached and that what was typed is kept, in the
// words of the other forms' saves, and keeps it; once the server is back the
// same 保存 stores the purchase.
using PurchaseServerAway = OnOwnServer<PartsByHand>;

TEST_F(PurchaseServerAway, ASaveSaysWhatWasTypedIsKeptAndStoresItOnceTheServerIsBack)
{
    auto* list = openDocList(QStringLiteral("w_car_part_sale_list"));
    ASSERT_NE(list, nullptr);
    ConnectionClock clock;
    QString number;
    bool opened = false;
    onTheDocument(
        [&](w_car_part_doc& f) {
            auto& head = *f.dw_master;
            auto& lines = *f.dw_1;
            number = head.GetItemString(1, QStringLiteral("yw_code"));
            pickSupplierOnAccount(head);
            pickFromList(head, QStringLiteral("salesman"), QStringLiteral("u02"));
            pickPart(lines, 1, QStringLiteral("轮胎"), QStringLiteral("00000002"));
            typeCell(lines, 1, QStringLiteral("num"), QStringLiteral("2"));

            ASSERT_TRUE(server.stop());
            clock.idle();   // the clerk looks the purchase over
            EXPECT_EQ(clickSave(f), QStringList({QStringLiteral(
                                        "无法连接数据库服务器，请检查网络或稍后再试。输入的内容仍保留，可以稍后再保存。")}));
            ASSERT_TRUE(rt::IsValid(&f) && f.isOpen());
            EXPECT_EQ(head.GetItemString(1, QStringLiteral("yw_code")), number);
            EXPECT_EQ(head.GetItemString(1, QStringLiteral("supplier")), QStringLiteral("武汉配件厂"));
            EXPECT_EQ(lines.GetItemString(1, QStringLiteral("pjbm")), QStringLiteral("00000002"));
            EXPECT_EQ(lines.GetItemDecimal(1, QStringLiteral("num")).toString(2), QStringLiteral("2.00"));

            ASSERT_TRUE(server.resume());
            EXPECT_EQ(clickSave(f), QStringList({QStringLiteral("存盘成功!")}));
            escUnasked(f);
        },
        &opened);
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no document";
    EXPECT_EQ(stored(QStringLiteral("kivu_car_part_sale_main"),
                     QStringLiteral("yw_code = :c AND supplier = '武汉配件厂' AND salesman = 'u02'"), {rt::Value(number)}),
              1);
    EXPECT_EQ(stored(QStringLiteral("kivu_car_part_sale_detail"), QStringLiteral("yw_code = :c AND pjbm = '00000002' AND num = 2"),
                     {rt::Value(number)}),
              1);
    rt::Close(list);
}

} // namespace
