// The stock balances as a clerk uses them: the sums per warehouse, customer
// and goods, the conditions, the totals, the filter and the workbook.
#include "goods_reports_db.h"

#include "goods/reports/w_car_boutique_kucun_case_search.h"

#include "../../base/export/tests/office_reader.h"

#include "base/toolbar/n_toolbar_button.h"
#include "runtime/ui/controls.h"

#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using goods::w_car_boutique_kucun_case_search;

namespace {

// The key the window is opened by; it is spelled the same as the window's class.
const QString kBalances = QStringLiteral("w_car_boutique_kucun_case_search");

// Helpers shared by the tests below: opening the window, reading its grid and totals, and driving
// its boxes and query button through widget events.
class StockBalances : public GoodsReportsTest {
protected:
    w_car_boutique_kucun_case_search* open() { return openWindow<w_car_boutique_kucun_case_search>(kBalances); }

    // Flattens the grid to one string a row, warehouse/customer/goods=quantity/weight, so a single
    // list comparison checks the grouping, both sums and the row order together.
    static QStringList rows(rt::dw::DataWindow& dw)
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r) {
            // A null becomes "-", which keeps a missing customer apart from an empty name:
            // "A库/-/粉煤灰=3/2".
            auto s = [&](const char* c) {
                const rt::Value v = dw.GetItemValue(r, QString::fromUtf8(c));
                return v.isNull() ? QStringLiteral("-") : v.toString();
            };
            out << s("仓库") + QLatin1Char('/') + s("客户名称") + QLatin1Char('/') + s("货物名称") + QLatin1Char('=') +
                       QString::number(dw.GetItemNumber(r, QStringLiteral("数量"))) + QLatin1Char('/') +
                       QString::number(dw.GetItemNumber(r, QStringLiteral("重量")));
        }
        return out;
    }
    // Takes the compute's own expression from the DataWindow and evaluates it at row 1, so the
    // figure checked follows the definition the report uses. Callers have at least one row in the
    // grid.
    static double total(rt::dw::DataWindow& dw, const char* compute)
    {
        const QString expr = dw.Describe(QString::fromUtf8(compute) + QStringLiteral(".expression"));
        return dw.store().Evaluate(expr, 1).toDouble();
    }
    // Types into a box as the clerk does: click, select all, type.
    static void type(rt::Control& box, const QString& text)
    {
        QWidget* w = box.widget();
        // The control's widget may be the line edit itself or only contain one; both kinds are
        // accepted, since the tests type into ddlb_2 as well as the sle boxes.
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (!edit)
            edit = w->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton);
        // The old text has to go first. With an empty text the commit inserts nothing, so this
        // deletion alone is what clears the box.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Chinese text arrives from the input method as one commit.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        // sendEvent delivers before it returns, so the event can live on the stack.
        QApplication::sendEvent(edit, &commit);
        flush();
    }
    static void query(w_car_boutique_kucun_case_search& w)
    {
        QTest::mouseClick(w.cb_1->widget(), Qt::LeftButton);
        flush();
    }
};

// Each case fills an emptied ledger and opens a new window. The rows are compared without a click
// on the query button, so the window must list the balances on opening.
TEST_F(StockBalances, SumsTheLedgerPerWarehouseCustomerAndGoods)
{
    // The expected lists are in grid order; what is printed with a failure to tell which case it
    // was.
    const struct {
        const char* what;
        std::function<void()> fill;
        QStringList expected;
    } cases[] = {
        {"received 10, issued 4 under one customer",
         [] {
             // Quantity 10 - 4 = 6 and weight 9.5 - 3.5 = 6, summed apart and shown as one row.
             ledger("一号库", "华新建材", "水泥", 10, 9.5, "CG1", "2026-12-01 08:00:00");
             ledger("一号库", "华新建材", "水泥", -4, -3.5, "XS1", "2026-12-02 08:00:00");
         },
         {QStringLiteral("一号库/华新建材/水泥=6/6")}},
        {"received from one customer, issued to another",
         [] {
             // The customer is part of the grouping: the issue is not set off against the other
             // customer's receipt, and the negative balance stays listed.
             ledger("一号库", "华新建材", "水泥", 10, 10, "CG1", "2026-12-01 08:00:00");
             ledger("一号库", "江城商贸", "水泥", -4, -4, "XS1", "2026-12-02 08:00:00");
         },
         {QStringLiteral("一号库/华新建材/水泥=10/10"), QStringLiteral("一号库/江城商贸/水泥=-4/-4")}},
        {"a receipt audited and revoked",
         [] {
             // A balance of zero still keeps its row; it is not dropped from the grid.
             ledger("一号库", "华新建材", "矿粉", 5, 5, "CG2", "2026-12-01 08:00:00");
             ledger("一号库", "华新建材", "矿粉", -5, -5, "CG2", "2026-12-01 09:00:00");
         },
         {QStringLiteral("一号库/华新建材/矿粉=0/0")}},
        {"a ledger row without a customer, warehouses descending",
         [] {
             // A库 is entered first but expected last, so the order must come from the report and
             // not from the order of entry.
             ledger("A库", nullptr, "粉煤灰", 3, 2, "CG3", "2026-12-01 08:00:00");
             ledger("B库", "华新建材", "粉煤灰", 1, 1, "CG4", "2026-12-01 08:00:00");
         },
         {QStringLiteral("B库/华新建材/粉煤灰=1/1"), QStringLiteral("A库/-/粉煤灰=3/2")}},
    };
    for (const auto& c : cases) {
        // Balances are sums over the whole table. Without this the 6 left by the first case would
        // turn the second case's 10 into 16.
        exec(QStringLiteral("DELETE FROM kivu_boutique_stock_info"));
        c.fill();
        auto* w = open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(rows(*w->dw_report), c.expected) << c.what;
        // The grid agrees with the stock the documents check.
        for (long r = 1; r <= w->dw_report->RowCount(); ++r) {
            const rt::Value customer = w->dw_report->GetItemValue(r, QStringLiteral("客户名称"));
            // stockBalance is asked by customer name, and a row with a null customer has none to
            // give.
            if (customer.isNull())
                continue;
            const auto b = goods::stockBalance(w->dw_report->GetItemString(r, QStringLiteral("仓库")), customer.toString(),
                                               w->dw_report->GetItemString(r, QStringLiteral("货物名称")));
            EXPECT_EQ(b.quantity, w->dw_report->GetItemNumber(r, QStringLiteral("数量"))) << c.what;
        }
        rt::Close(w);
        flush();
    }
}

// One ledger serves all the cases. Its rows with a null customer and a null warehouse show whether
// a condition leaves nulls out while an empty box keeps them.
TEST_F(StockBalances, ConditionsNarrowAndAnEmptyBoxIsNoCondition)
{
    exec(QStringLiteral("INSERT INTO ba_qxqp_cangku_info (bm, mc, tybz) VALUES ('01', '一号库', '0'), ('02', '二号库', '0')"));
    ledger("一号库", "华新建材", "水泥", 10, 10, "CG1", "2026-12-01 08:00:00");
    ledger("二号库", "江城商贸", "水泥", 7, 7, "CG2", "2026-12-01 08:00:00");
    ledger("二号库", nullptr, "矿粉", 2, 2, "CG3", "2026-12-01 08:00:00");
    ledger(nullptr, "江城商贸", "白灰粉", 1, 1, "CG4", "2026-12-01 08:00:00");
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("配件库存管理"));
    // The two warehouses inserted above plus the leading entry 全部.
    ASSERT_EQ(w->ddlb_2->TotalItems(), 3);
    EXPECT_EQ(w->ddlb_2->Text(1), QStringLiteral("全部"));
    EXPECT_EQ(w->dw_report->RowCount(), 4);

    // Blanks and 全部 count as no condition, and outer spaces are trimmed. A condition matches part
    // of a name, and all must hold at once: "华新" with "二号库" gives 0 because that customer's only
    // row is in 一号库. "号" gives 3, as the row without a warehouse cannot match.
    const struct {
        const char* customer;
        const char* goodsName;
        const char* warehouse;
        int rows;
    } cases[] = {
        {"", "", "", 4},        {"  ", " ", "全部", 4}, {"江城", "", "", 2},     {" 华新建材 ", "水泥", "", 1},
        {"", "", "二号", 2},    {"", "矿粉", "全部", 1}, {"华新", "", "二号库", 0}, {"", "", "号", 3},
    };
    for (const auto& c : cases) {
        // All three boxes are typed anew, the empty ones too, so no condition carries over from
        // the case before.
        type(*w->sle_1, QString::fromUtf8(c.customer));
        type(*w->sle_2, QString::fromUtf8(c.goodsName));
        type(*w->ddlb_2, QString::fromUtf8(c.warehouse));
        query(*w);
        EXPECT_EQ(w->dw_report->RowCount(), c.rows) << c.customer << "/" << c.goodsName << "/" << c.warehouse;
    }
}

TEST_F(StockBalances, TotalsFollowTheFilterAndRefreshBringsTheRowsBack)
{
    ledger("一号库", "华新建材", "水泥", 10, 9, "CG1", "2026-12-01 08:00:00");
    ledger("一号库", "江城商贸", "水泥", 6, 5, "CG2", "2026-12-01 08:00:00");
    ledger("二号库", "江城商贸", "矿粉", -1, -1, "XS1", "2026-12-01 08:00:00");
    auto* w = open();
    ASSERT_NE(w, nullptr);
    // 10 + 6 - 1 = 15 here, and 9 + 5 - 1 = 13 for the weight below.
    EXPECT_DOUBLE_EQ(total(*w->dw_report, "compute_sl"), 15);
    EXPECT_DOUBLE_EQ(total(*w->dw_report, "compute_zl"), 13);
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("t_total.text")), QStringLiteral("合计："));

    // Set before the click, for the filter dialog to use. Of 10, 6 and -1 only 10 passes; 6 is the
    // edge, as the comparison is strict.
    dialog_probe::condition = QStringLiteral("数量 > 6");
    clickToolbar(*w->dw_toolbar, 1);   // 检索
    EXPECT_EQ(dialog_probe::target, w->dw_report);
    EXPECT_EQ(w->dw_report->RowCount(), 1);
    EXPECT_DOUBLE_EQ(total(*w->dw_report, "compute_sl"), 10);

    // Entered after the query, this row tells a re-read from a refresh: reading the table again
    // would give 4 rows and a total of 16, not 3 and 15.
    ledger("三号库", "华新建材", "水泥", 1, 1, "CG9", "2026-12-03 08:00:00");
    clickToolbar(*w->dw_toolbar, 2);   // 刷新: the rows of the last query, not re-read
    EXPECT_EQ(w->dw_report->RowCount(), 3);
    EXPECT_DOUBLE_EQ(total(*w->dw_report, "compute_sl"), 15);

    clickToolbar(*w->dw_toolbar, 4);   // 打印
    // Only the last entry is compared, since the filter dialog came earlier in this test.
    EXPECT_EQ(dialog_probe::opened.last(), QStringLiteral("w_printview"));
}

TEST_F(StockBalances, ExportWritesAWorkbookUnderTheChosenFullPath)
{
    ledger("一号库", "华新建材", "水泥", 10, 9.5, "CG1", "2026-12-01 08:00:00");
    ledger("一号库", "江城商贸", "矿粉", 4, 4, "CG2", "2026-12-01 08:00:00");
    auto* w = open();
    ASSERT_NE(w, nullptr);

    // Cancelled: nothing written, nothing said.
    base::setFileSaveChooser([](const base::FileSaveRequest&) { return QString(); });
    clickToolbar(*w->dw_toolbar, 5);
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();

    // A folder other than the current one; without an extension the
    // workbook is .xlsx.
    QDir().mkpath(dir.filePath(QStringLiteral("导出")));
    // The folder differs from the current one, so a workbook saved under its bare name would turn
    // up elsewhere and be caught below.
    const QString chosen = dir.filePath(QStringLiteral("导出/库存"));
    QString extension;
    // extension also serves as the sign that the chooser was asked; the last step of the test
    // relies on that.
    base::setFileSaveChooser([&](const base::FileSaveRequest& r) {
        extension = r.extension;
        return chosen;
    });
    clickToolbar(*w->dw_toolbar, 5);
    const QString path = chosen + QStringLiteral(".xlsx");
    EXPECT_EQ(extension, QStringLiteral("xlsx"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("库存.xlsx"))));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("导出成功在") + path + QStringLiteral("目录下!"));

    // Placed after the checks on the file's path and message, which need no office program; only
    // reading the contents back does.
    REQUIRE_READER(!officetest::officeProgram().isEmpty(), "LibreOffice");
    const QString csv = officetest::convert(path, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                                            dir.filePath(QStringLiteral("csv")), dir.filePath(QStringLiteral("profile")));
    ASSERT_FALSE(csv.isEmpty());
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("华新建材"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("江城商贸"))) << text.toStdString();

    // Nothing listed: no dialog at all.
    extension.clear();
    type(*w->sle_1, QStringLiteral("无此客户"));
    query(*w);
    ASSERT_EQ(w->dw_report->RowCount(), 0);
    clickToolbar(*w->dw_toolbar, 5);
    EXPECT_TRUE(extension.isEmpty());
}

// 货物库存查询 by the keys alone, the cursor in a condition box: the
// toolbar's items are at the keys their tips name (the toolbar takes no
// focus): Ctrl+F the filter, F5 every row again, Ctrl+O the sort, Ctrl+P the
// preview, Ctrl+E the workbook; Return in a box queries; Esc closes.
TEST_F(StockBalances, TheToolbarIsAtTheKeysItsTipsName)
{
    ledger("一号库", "华新建材", "水泥", 10, 9, "CG1", "2026-12-01 08:00:00");
    ledger("一号库", "江城商贸", "矿粉", 6, 5, "CG2", "2026-12-01 08:00:00");
    auto* w = open();
    ASSERT_NE(w, nullptr);
    type(*w->sle_2, QStringLiteral("水"));
    // The key press is asserted by itself, so a key that could not be sent is not mistaken for a
    // query that found nothing.
    ASSERT_TRUE(realinput::key(Qt::Key_Return));
    flush();
    ASSERT_EQ(rows(*w->dw_report), QStringList{QStringLiteral("一号库/华新建材/水泥=10/9")});
    type(*w->sle_2, QString());
    ASSERT_TRUE(realinput::key(Qt::Key_Return));
    flush();
    ASSERT_EQ(w->dw_report->RowCount(), 2);
    // The shortcuts below are only a fair trial while the cursor is in a condition box. Focus may
    // sit on an edit inside the control's widget, hence the ancestor check.
    QWidget* box = realinput::focused();
    ASSERT_TRUE(box && (box == w->sle_2->widget() || w->sle_2->widget()->isAncestorOf(box)));

    QStringList tips;
    // Items count from 1; the cast passes over any that are not buttons.
    for (long i = 1; i <= w->dw_toolbar->il_max; ++i)
        if (auto* b = dynamic_cast<base::n_toolbar_button*>(w->dw_toolbar->item(i)))
            tips << b->is_tips;
    EXPECT_EQ(tips, (QStringList{QStringLiteral("检索 (Ctrl+F)"), QStringLiteral("刷新 (F5)"), QStringLiteral("排序 (Ctrl+O)"),
                                 QStringLiteral("打印 (Ctrl+P)"), QStringLiteral("导出 (Ctrl+E)"), QStringLiteral("关闭 (Esc)")}));

    dialog_probe::condition = QStringLiteral("数量 > 6");
    ASSERT_TRUE(realinput::key(Qt::Key_F, Qt::ControlModifier));
    flush();
    EXPECT_EQ(dialog_probe::opened, QStringList{QStringLiteral("w_set_dwfilter")});
    EXPECT_EQ(w->dw_report->RowCount(), 1);
    ASSERT_TRUE(realinput::key(Qt::Key_F5));
    flush();
    EXPECT_EQ(w->dw_report->RowCount(), 2);
    // Each pair joins a key combination to the window it must open; the combination is split into
    // key and modifiers for the press.
    for (const auto& [keys, dialog] : {std::pair{Qt::CTRL | Qt::Key_O, "w_set_dwsort"}, std::pair{Qt::CTRL | Qt::Key_P, "w_printview"}}) {
        // The filter dialog, or the pass before, is still recorded; clearing lets the comparison
        // demand exactly one window.
        dialog_probe::opened.clear();
        // Registered before the key press and again in each pass, because it serves just the next
        // response window; it closes the dialog so the test can go on.
        rt::testing::onNextResponseWindow([](rt::Window& dlg) { rt::Close(&dlg); });
        ASSERT_TRUE(realinput::key(keys.key(), keys.keyboardModifiers()));
        flush();
        EXPECT_EQ(dialog_probe::opened, QStringList{QString::fromLatin1(dialog)});
    }
    bool asked = false;
    // An empty path cancels the export, so this shows that the key reaches it without writing a
    // file.
    base::setFileSaveChooser([&](const base::FileSaveRequest&) {
        asked = true;
        return QString();
    });
    ASSERT_TRUE(realinput::key(Qt::Key_E, Qt::ControlModifier));
    flush();
    EXPECT_TRUE(asked) << "Ctrl+E asked for no file";

    // Esc may destroy the window, so w is not touched afterwards. The QPointer turns null in that
    // case; if the object still exists, it must be gone from the open windows.
    const QPointer<rt::Window> alive(w);
    ASSERT_TRUE(realinput::key(Qt::Key_Escape));
    flush();
    EXPECT_TRUE(alive.isNull() || !rt::WindowRegistry::openWindows().contains(alive.data())) << "Esc left the query open";
}

} // namespace
