// The goods documents' toolbar at the keys: every item has a key, named in
// its tip beside the unchanged caption, that works wherever the cursor
// stands in the document (a cell being typed in included, where a letter
// alone stays text) and does nothing while its item is off. A receipt and
// an issue are entered, saved, audited, revoked, printed, found and
// started again with those keys alone.
#include "goods_by_hand.h"
#include "../../base/export/tests/office_reader.h"

#include "base/print/w_printview.h"
#include "base/toolbar/n_toolbar_button.h"
#include "goods/goods_find.h"

#include <QKeySequence>
#include <QTemporaryDir>

namespace {

struct ItemKey {
    const char* item;
    QKeyCombination keys;
};

const ItemKey kItemKeys[] = {
    {"新单", Qt::CTRL | Qt::Key_N},        {"新明细", QKeyCombination(Qt::Key_Insert)},
    {"删除单", Qt::CTRL | Qt::Key_D},      {"删除行", Qt::CTRL | Qt::Key_Delete},
    {"保存", Qt::CTRL | Qt::Key_S},        {"查询单据", Qt::CTRL | Qt::Key_F},
    {"打印", Qt::CTRL | Qt::Key_P},        {"审核", Qt::CTRL | Qt::Key_K},
    {"反审核", Qt::CTRL | Qt::SHIFT | Qt::Key_K}, {"入账", Qt::CTRL | Qt::Key_J},
    {"退出", QKeyCombination(Qt::Key_Escape)},
};

class GoodsKeys : public GoodsByHand<GoodsDesk> {
protected:
    static goods::goods_document* openDocument(const QString& className)
    {
        rt::Window* opened = nullptr;
        EXPECT_EQ(rt::Open(className, nullptr, &opened), 1) << className.toStdString();
        realinput::settle();
        return qobject_cast<goods::goods_document*>(opened);
    }

    // The clerk presses the keys where the cursor stands; what the window said.
    static QStringList said(QKeyCombination keys, int answer = 0)
    {
        rt::testing::clearMessages();
        if (answer != 0)
            rt::testing::answerNextMessageBox(answer);
        EXPECT_TRUE(realinput::key(keys.key(), keys.keyboardModifiers()));
        realinput::settle();
        return messageTexts();
    }

    static base::n_toolbar_button* button(goods::goods_document& w, const char* caption)
    {
        return qobject_cast<base::n_toolbar_button*>(
            w.dw_button->item(w.dw_button->of_getindex(w.buttonNumber(QString::fromUtf8(caption)))));
    }
};

// Each item's tip names its key; the captions are those of the bar.
TEST_F(GoodsKeys, EachItemsTipNamesItsKey)
{
    for (const char* window : {"w_car_boutique_cg_storage", "w_car_boutique_xs_storage", "w_car_boutique_cg_return"}) {
        SCOPED_TRACE(window);
        goods::goods_document* w = openDocument(QString::fromLatin1(window));
        ASSERT_NE(w, nullptr);
        int named = 0;
        for (const ItemKey& k : kItemKeys) {
            base::n_toolbar_button* b = button(*w, k.item);
            if (!b) {
                EXPECT_STREQ(k.item, "入账") << "no item " << k.item;
                continue;
            }
            ++named;
            EXPECT_EQ(b->is_text.trimmed(), QString::fromUtf8(k.item));
            EXPECT_EQ(b->is_tips, QString::fromUtf8(k.item) + QStringLiteral(" (") + QKeySequence(k.keys).toString()
                                      + QLatin1Char(')'));
            EXPECT_EQ(w->dw_button->in_tooltip.of_gettext(w->dw_button->handle(), b->il_tipsid), b->is_tips) << k.item;
        }
        EXPECT_EQ(named, std::string(window) == "w_car_boutique_cg_return" ? 11 : 10);
        rt::testing::answerNextMessageBox(2);
        rt::Close(w);
        realinput::settle();
    }
}

// A receipt and an issue by the keys: Ctrl+S saves from the cell being typed
// in (whose letters stay text), Insert adds a line from the header as from
// the lines, Ctrl+Delete deletes one, Ctrl+K audits, then the keys of the
// items the audit turned off do nothing; Ctrl+Shift+K revokes, Ctrl+P
// previews, Ctrl+F finds and Ctrl+N starts the next document.
TEST_F(GoodsKeys, ADocumentIsEnteredSavedAuditedAndPrintedByTheItemsKeys)
{
    const struct {
        const char* window;
        const char* mainTable;
        const char* detailTable;
        double moved;   // by the audit, of the 30 水泥 in stock
        const char* title; // of the printed form
    } cases[] = {
        {"w_car_boutique_cg_storage", "kivu_boutique_storage_main", "kivu_boutique_storage_detail", 14, "采购入库单"},
        {"w_car_boutique_xs_storage", "kivu_boutique_storage_main_xs", "kivu_boutique_storage_detail_xs", -14, "出库单"},
    };
    QTemporaryDir pdfDir;
    ASSERT_TRUE(pdfDir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        goods::goods_document* w = openDocument(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        auto& head = *w->dw_1;
        auto& lines = *w->dw_2;
        const double before = balance("海螺水泥", "水泥").quantity;

        // Letters typed into a cell stay text there; Ctrl+S saves from it
        // with the typed text taken, and the refusal keeps it.
        clickCell(head, 1, QStringLiteral("memo"));
        ASSERT_TRUE(realinput::type(QStringLiteral("snkdp")));
        EXPECT_EQ(said(Qt::CTRL | Qt::Key_S), QStringList({QStringLiteral("'供应商' 字段不能为空!")}));
        EXPECT_EQ(head.GetItemString(1, QStringLiteral("memo")), QStringLiteral("snkdp"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.mainTable))), 0);

        // Insert in the header adds a line and gives it the keys; Ctrl+Delete
        // there deletes the untouched line without a question.
        clickCell(head, 1, QStringLiteral("memo"));
        EXPECT_TRUE(said(QKeyCombination(Qt::Key_Insert)).isEmpty());
        ASSERT_EQ(lines.RowCount(), 2);
        EXPECT_EQ(lines.GetRow(), 2);
        EXPECT_EQ(lines.GetColumnName(), QStringLiteral("pjmc"));
        ASSERT_NE(lines.editor(), nullptr);
        EXPECT_EQ(realinput::focused(), lines.editor()) << "the new line does not take the keys";
        EXPECT_TRUE(said(Qt::CTRL | Qt::Key_Delete).isEmpty());
        EXPECT_EQ(lines.RowCount(), 1);

        pickCustomer(*w, QStringLiteral("海螺"), QStringLiteral("海螺水泥"));
        pickFromList(lines, QStringLiteral("pjmc"), QStringLiteral("水泥"), 1);
        typeCell(lines, 1, QStringLiteral("sl"), QStringLiteral("10"));
        pickFromList(lines, QStringLiteral("stock"), QStringLiteral("A"), 1);
        // From a later field of a line, the new line's cursor is in its first.
        clickCell(lines, 1, QStringLiteral("by_4"));
        EXPECT_TRUE(said(QKeyCombination(Qt::Key_Insert)).isEmpty());
        ASSERT_EQ(lines.RowCount(), 2);
        EXPECT_EQ(lines.GetRow(), 2);
        EXPECT_EQ(lines.GetColumnName(), QStringLiteral("pjmc"));
        EXPECT_EQ(realinput::focused(), lines.editor());
        pickFromList(lines, QStringLiteral("pjmc"), QStringLiteral("水泥"), 2);
        typeCell(lines, 2, QStringLiteral("sl"), QStringLiteral("4"));
        pickFromList(lines, QStringLiteral("stock"), QStringLiteral("A"), 2);

        clickCell(lines, 2, QStringLiteral("sl"));
        const QStringList saved = said(Qt::CTRL | Qt::Key_S, 2);   // 否: not audited at once
        ASSERT_EQ(saved.size(), 1) << saved.join('|').toStdString();
        EXPECT_TRUE(saved.first().startsWith(QStringLiteral("存盘成功!"))) << saved.first().toStdString();
        const QString number = code(*w);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE yw_code = '%2' AND memo = 'snkdp'")
                            .arg(QLatin1String(c.mainTable), number)),
                  1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE yw_code = '%2'").arg(QLatin1String(c.detailTable), number)),
                  2);

        EXPECT_EQ(said(Qt::CTRL | Qt::Key_K), QStringList({QStringLiteral("已审核成功!")}));
        EXPECT_TRUE(w->stampVisible());
        EXPECT_EQ(balance("海螺水泥", "水泥").quantity, before + c.moved);

        // The audited document: the keys of the items now off do nothing.
        for (const QKeyCombination off : {QKeyCombination(Qt::Key_Insert), Qt::CTRL | Qt::Key_Delete,
                                          Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_D, Qt::CTRL | Qt::Key_K}) {
            EXPECT_TRUE(said(off).isEmpty()) << QKeySequence(off).toString().toStdString();
            EXPECT_EQ(lines.RowCount(), 2) << QKeySequence(off).toString().toStdString();
        }
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE yw_code = '%2' AND checkstates = 'Y'")
                            .arg(QLatin1String(c.mainTable), number)),
                  1);

        // Ctrl+P shows the printed form of the stored document on one page,
        // numbered and counted so in the preview and on paper.
        int previews = 0;
        long previewRows = -1;
        QStringList pdf;
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto& p = dynamic_cast<base::w_printview&>(win);
            ++previews;
            previewRows = p.dw_print->RowCount();
            realinput::settle();
            EXPECT_EQ(p.dw_print->view().renderer().pageCount(), 1);
            EXPECT_EQ(p.em_page->text(), QStringLiteral("1/1"));
            for (rt::CommandButton* b : {p.cb_last, p.cb_first}) {
                realinput::click(b->widget());
                realinput::settle();
                EXPECT_EQ(p.em_page->text(), QStringLiteral("1/1"));
            }
            const QString file = pdfDir.filePath(QLatin1String(c.window) + QStringLiteral(".pdf"));
            p.dw_print->Modify(QStringLiteral("datawindow.print.filename='") + file + QLatin1Char('\''));
            realinput::click(p.cb_print->widget());
            realinput::settle();
            pdf = officetest::pdfPages(file);
        });
        said(Qt::CTRL | Qt::Key_P);
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(previewRows, 2);
        if (!officetest::popplerTool("pdftotext").isEmpty()) {
            ASSERT_EQ(pdf.size(), 1) << pdf.join(QStringLiteral("\f")).toStdString();
            const QString page = pdf.first().simplified().remove(QLatin1Char(' '));
            EXPECT_TRUE(page.contains(QString::fromUtf8(c.title))) << page.toStdString();
            EXPECT_TRUE(page.contains(number)) << page.toStdString();
            EXPECT_EQ(page.count(QStringLiteral("水泥")), 3) << page.toStdString(); // the customer, two lines
            EXPECT_TRUE(page.contains(QStringLiteral("页号:1"))) << page.toStdString();
        } else {
            EXPECT_FALSE(officetest::inCi()) << "pdftotext is missing";
        }

        EXPECT_EQ(said(Qt::CTRL | Qt::SHIFT | Qt::Key_K), QStringList({QStringLiteral("已弃审！")}));
        EXPECT_FALSE(w->stampVisible());
        EXPECT_EQ(balance("海螺水泥", "水泥").quantity, before);

        // Ctrl+N starts the next document; Ctrl+F finds the first again.
        EXPECT_TRUE(said(Qt::CTRL | Qt::Key_N).isEmpty());
        EXPECT_NE(code(*w), number);
        ASSERT_EQ(lines.RowCount(), 1);
        bool found = false;
        findNextByNumber(number, found);
        EXPECT_EQ(said(Qt::CTRL | Qt::Key_F, 2), QStringList({QStringLiteral("您已经修改或录入新的数据，请先保存单据!")}));
        ASSERT_TRUE(found) << "Ctrl+F opened no find dialog";
        EXPECT_EQ(code(*w), number);
        EXPECT_EQ(lines.RowCount(), 2);

        rt::Close(w);
        realinput::settle();
    }
}

// F4 in the party's code or name opens the party's picker, in the plate the
// vehicle's, as the "..." beside them does; Return in the picker takes the
// row the cursor is on and the keys come back to the field. The buttons'
// tips say so. Elsewhere F4 is the field's own.
TEST_F(GoodsKeys, F4InThePartyOrPlateOpensItsPicker)
{
    const struct {
        const char* window;
        const char* column;
        const char* picker;   // class of the window F4 opens; none for ""
        const char* name;     // supplier_name after Return in it
    } cases[] = {
        {"w_car_boutique_cg_storage", "supplier_code", "w_company_data_query", "华新建材"},
        {"w_car_boutique_xs_storage", "supplier_name", "w_company_data_query", "华新建材"},
        {"w_car_boutique_cg_storage", "carno", "w_car_data_query", ""},
        {"w_car_boutique_cg_storage", "memo", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.column);
        goods::goods_document* w = openDocument(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        const QString column = QString::fromLatin1(c.column);
        if (column == QLatin1String("carno"))
            EXPECT_EQ(w->cb_2->widget()->toolTip(), QStringLiteral("选择车辆 (F4)"));
        else
            EXPECT_TRUE(w->cb_1->widget()->toolTip().endsWith(QStringLiteral(" (F4)"))) << w->cb_1->widget()->toolTip().toStdString();
        clickCell(*w->dw_1, 1, column);
        QString opened;
        const size_t shown = rt::testing::shownResponseWindows().size();
        if (*c.picker)
            rt::testing::onNextResponseWindow([&](rt::Window& win) {
                opened = win.className();
                realinput::settle();
                ASSERT_TRUE(realinput::key(column == QLatin1String("carno") ? Qt::Key_Escape : Qt::Key_Return));
                realinput::settle();
            });
        ASSERT_TRUE(realinput::key(Qt::Key_F4));
        realinput::settle();
        EXPECT_EQ(opened, QString::fromLatin1(c.picker));
        EXPECT_EQ(rt::testing::shownResponseWindows().size(), shown + (*c.picker ? 1 : 0));
        if (*c.name) {
            EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("supplier_name")), QString::fromUtf8(c.name));
            EXPECT_EQ(realinput::focused(), w->dw_1->editor()) << "the keys did not come back to the header";
        }
        rt::testing::answerNextMessageBox(2);
        rt::Close(w);
        realinput::settle();
    }
}

// The purchase return's part picker by the keys: F4 in a line's quantity
// opens it for the line, as a double-click on the part code does (the code
// takes no cursor); the warehouse keeps F4 for its own list.
TEST_F(GoodsKeys, F4InAReturnLineOpensThePartPicker)
{
    goods::goods_document* w = openDocument(QStringLiteral("w_car_boutique_cg_return"));
    ASSERT_NE(w, nullptr);
    pickFromList(*w->dw_1, QStringLiteral("stockcode"), QStringLiteral("A"));
    const struct {
        const char* column;
        const char* picker;
    } cases[] = {{"sl", "w_car_boutique_part_select"}, {"bz", "w_car_boutique_part_select"}, {"stock", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        clickCell(*w->dw_2, 1, QString::fromLatin1(c.column));
        if (!*c.picker)
            realinput::key(Qt::Key_Escape);   // the list the click opened
        QString opened;
        const size_t shown = rt::testing::shownResponseWindows().size();
        if (*c.picker)
            rt::testing::onNextResponseWindow([&](rt::Window& win) {
                opened = win.className();
                realinput::settle();
                pressEsc();
            });
        ASSERT_TRUE(realinput::key(Qt::Key_F4));
        realinput::settle();
        EXPECT_EQ(opened, QString::fromLatin1(c.picker));
        EXPECT_EQ(rt::testing::shownResponseWindows().size(), shown + (*c.picker ? 1 : 0));
        if (!*c.picker)
            realinput::key(Qt::Key_Escape);
        realinput::settle();
        ASSERT_TRUE(w->isOpen());
    }
    rt::testing::answerNextMessageBox(2);
    rt::Close(w);
    realinput::settle();
}

// Beside F4, Insert and Ctrl+Delete in a return's line add and delete lines
// as in the other documents, and only that: the keys go no further into
// the field, which keeps what was typed into the line that stays.
TEST_F(GoodsKeys, InsertAndCtrlDeleteInAReturnLineAddAndDeleteLinesOnly)
{
    goods::goods_document* w = openDocument(QStringLiteral("w_car_boutique_cg_return"));
    ASSERT_NE(w, nullptr);
    auto& lines = *w->dw_2;
    pickFromList(*w->dw_1, QStringLiteral("stockcode"), QStringLiteral("A"));
    ASSERT_EQ(lines.RowCount(), 1);
    typeCell(lines, 1, QStringLiteral("bz"), QStringLiteral("first line"));
    clickCell(lines, 1, QStringLiteral("bz"));
    EXPECT_TRUE(said(QKeyCombination(Qt::Key_Insert)).isEmpty());
    ASSERT_EQ(lines.RowCount(), 2);
    EXPECT_EQ(lines.GetRow(), 2);
    EXPECT_EQ(realinput::focused(), lines.editor()) << "the new line does not take the keys";
    typeCell(lines, 2, QStringLiteral("bz"), QStringLiteral("second line"));
    // Refused at the question, with the cursor before the typed words.
    clickCell(lines, 2, QStringLiteral("bz"));
    ASSERT_TRUE(realinput::key(Qt::Key_Home));
    EXPECT_EQ(said(Qt::CTRL | Qt::Key_Delete, 2), QStringList({QStringLiteral("真的要删除第2行吗?")}));
    ASSERT_EQ(lines.RowCount(), 2);
    clickCell(lines, 1, QStringLiteral("bz"));
    EXPECT_EQ(lines.GetItemString(2, QStringLiteral("bz")), QStringLiteral("second line"));
    clickCell(lines, 2, QStringLiteral("bz"));
    EXPECT_EQ(said(Qt::CTRL | Qt::Key_Delete, 1), QStringList({QStringLiteral("真的要删除第2行吗?")}));
    ASSERT_EQ(lines.RowCount(), 1);
    EXPECT_EQ(lines.GetItemString(1, QStringLiteral("bz")), QStringLiteral("first line"));
    clickCell(lines, 1, QStringLiteral("bz"));
    EXPECT_EQ(said(QKeyCombination(Qt::Key_Insert)), QStringList());
    EXPECT_EQ(lines.RowCount(), 2);
    EXPECT_EQ(lines.GetItemString(1, QStringLiteral("bz")), QStringLiteral("first line"));
    rt::testing::answerNextMessageBox(2);
    rt::Close(w);
    realinput::settle();
}

} // namespace
