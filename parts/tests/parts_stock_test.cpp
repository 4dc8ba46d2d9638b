// The stock query as a clerk uses it: the drop-downs, the search by the
// four conditions, the filter and its removal, the preview and the export.
#include "parts_db.h"

#include "realinput.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>

using parts::w_car_part_stock_main;

namespace {

const QString kStock = QStringLiteral("w_car_part_stock_main");

class StockQuery : public PartsTest {
protected:
    void SetUp() override
    {
        PartsTest::SetUp();
        fillParts();
    }
    w_car_part_stock_main* open() { return openWindow<w_car_part_stock_main>(kStock); }

    static QStringList items(const rt::DropDownListBox& d)
    {
        QStringList out;
        for (int i = 1; i <= d.TotalItems(); ++i)
            out << d.Text(i);
        return out;
    }
};

TEST_F(StockQuery, OpensWithEveryPartAndTheChoices)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("配件库存管理"));
    // Parts without a category or a vehicle type are stock too.
    EXPECT_EQ(w->dw_report->RowCount(), 4);
    EXPECT_EQ(items(*w->ddlb_3).first(), QStringLiteral("全部"));
    EXPECT_EQ(items(*w->ddlb_3).size(), 4);
    EXPECT_EQ(items(*w->ddlb_2).size(), 3);
    EXPECT_EQ(w->ddlb_3->text(), QString());
    const QString summary = w->dw_report->Describe(QStringLiteral("compute_count.expression"));
    EXPECT_EQ(w->dw_report->store().Evaluate(summary, 1).toString(), QStringLiteral("共4条数据"));
}

TEST_F(StockQuery, SearchNarrowsByTheTrimmedConditions)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    const struct {
        const char* category;
        const char* code;
        const char* name;
        const char* type;
        int rows;
    } cases[] = {
        {"", "", "", "", 4},
        {" 全部 ", "", "", "全部", 4},
        {"发动机", "", "", "", 1},
        {"", "  003 ", "", "", 1},
        {"", "00", "", "大型货车", 2},
        {"", "", "轮胎", "", 1},
        {"轮胎", "", "", "大型货车", 0},
    };
    for (const auto& c : cases) {
        w->ddlb_3->setText(QString::fromUtf8(c.category));
        w->sle_1->setText(QString::fromUtf8(c.code));
        w->sle_2->setText(QString::fromUtf8(c.name));
        w->ddlb_2->setText(QString::fromUtf8(c.type));
        w->cb_1->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(w->dw_report->RowCount(), c.rows) << c.category << "/" << c.code << "/" << c.name << "/" << c.type;
    }
}

TEST_F(StockQuery, FilterThenRefreshShowsTheSearchAgain)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    dialog_probe::condition = QStringLiteral("当前数量 > 5");
    w->TriggerEvent(QStringLiteral("ue_query"));
    EXPECT_EQ(dialog_probe::target, w->dw_report);
    EXPECT_EQ(w->dw_report->RowCount(), 2);
    w->TriggerEvent(QStringLiteral("ue_reset"));
    EXPECT_EQ(w->dw_report->RowCount(), 4);
    dialog_probe::condition.clear();
    w->TriggerEvent(QStringLiteral("ue_print"));
    EXPECT_EQ(dialog_probe::target, w->dw_report);
    EXPECT_EQ(w->dw_report->RowCount(), 4);
}

TEST_F(StockQuery, ExportWritesTheWorkbookWhereTheClerkChose)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    // Cancelled: nothing, no message.
    base::setFileSaveChooser([](const base::FileSaveRequest&) { return QString(); });
    EXPECT_EQ(w->wf_export(), 0);
    EXPECT_TRUE(rt::testing::shownMessages().empty());

    // The workbook is a .xlsx one, also when the clerk names it .xls; a
    // workbook stored under the .xlsx name is replaced only after 是.
    const QString path = dir.filePath(QStringLiteral("库存.xlsx"));
    QString title, extension;
    base::setFileSaveChooser([&](const base::FileSaveRequest& r) {
        title = r.title;
        extension = r.extension;
        return dir.filePath(QStringLiteral("库存.xls"));
    });
    w->TriggerEvent(QStringLiteral("ue_daochu"));
    EXPECT_EQ(title, QStringLiteral("选择保存文件"));
    EXPECT_EQ(extension, QStringLiteral("xlsx"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("库存.xls"))));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("导出成功在") + path + QStringLiteral("目录下!"));
    QFile::resize(path, 0);
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);
    w->TriggerEvent(QStringLiteral("ue_daochu"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("保存文件已存在，是否覆盖存在文件!"));
    EXPECT_EQ(QFileInfo(path).size(), 0) << "否 replaced the workbook";
    rt::testing::answerNextMessageBox(1);
    w->TriggerEvent(QStringLiteral("ue_daochu"));
    EXPECT_GT(QFileInfo(path).size(), 0);
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示!"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("导出成功在") + path + QStringLiteral("目录下!"));

    // Nothing listed: nothing to export, no dialog.
    title.clear();
    w->sle_1->setText(QStringLiteral("no such part"));
    w->cb_1->TriggerEvent(QStringLiteral("clicked"));
    EXPECT_EQ(w->wf_export(), 0);
    EXPECT_TRUE(title.isEmpty());
}

TEST_F(StockQuery, ResizeKeepsTheGrid250ShortOfTheSpaceBelowTheToolbar)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    w->TriggerEvent(QStringLiteral("resize"), rt::Args{0L, 4000L, 2000L});
    const int bottom = w->dw_toolbar->y() + w->dw_toolbar->height();
    // The condition area stands under the toolbar, its caption clear of
    // it, and the grid under the area; the grid ends where the design puts
    // its foot (the grid at 440 under a toolbar ending at `bottom`).
    EXPECT_GT(w->gb_1->y(), bottom);
    EXPECT_GT(w->st_5->y(), w->gb_1->y());
    EXPECT_EQ(w->dw_report->y(), w->gb_1->y() + w->gb_1->height() + 20);
    EXPECT_EQ(w->dw_report->y() + w->dw_report->height(), 440 + 2000 - bottom - 250);
    EXPECT_EQ(w->dw_report->width(), 4000);
    EXPECT_EQ(w->gb_1->width(), 4000 - 23);
}

// The keys walk the window as it reads: Tab from the first condition
// through the others, 检索 and the grid, and Shift+Tab back the same way.
TEST_F(StockQuery, ShiftTabWalksBackTheWayTabWalks)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    realinput::settle();
    // The control that has the keys.
    auto at = [w]() -> QString {
        QWidget* keys = realinput::focused();
        if (!keys)
            return QStringLiteral("(none)");
        QString best;
        int depth = 1 << 30;
        for (rt::Control* c : w->findChildren<rt::Control*>()) {
            QWidget* own = c->widget();
            if (!own || !(own == keys || own->isAncestorOf(keys)))
                continue;
            int d = 0;
            for (QWidget* p = keys; p && p != own; p = p->parentWidget())
                ++d;
            if (d < depth) {
                depth = d;
                best = c->name();
            }
        }
        return best.isEmpty() ? QString::fromLatin1(keys->metaObject()->className()) : best;
    };
    // Into the category's field, left of its arrow.
    realinput::click(w->ddlb_3->widget(), QPoint(8, w->ddlb_3->widget()->height() / 2));
    ASSERT_EQ(at(), QStringLiteral("ddlb_3"));
    QStringList forth{at()};
    for (int i = 0; i < 6; ++i) {
        realinput::key(Qt::Key_Tab);
        realinput::settle();
        forth << at();
    }
    EXPECT_EQ(forth, (QStringList{QStringLiteral("ddlb_3"), QStringLiteral("sle_1"), QStringLiteral("sle_2"),
                                  QStringLiteral("ddlb_2"), QStringLiteral("cb_1"), QStringLiteral("dw_report"),
                                  QStringLiteral("ddlb_3")}));
    QStringList back{forth.last()};
    for (int i = 0; i < 6; ++i) {
        realinput::key(Qt::Key_Backtab, Qt::ShiftModifier);
        realinput::settle();
        back << at();
    }
    QStringList reversed = forth;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(back, reversed);
}

} // namespace

namespace {

// 刷新 (F5) lifts a filter set over the rows and shows every row of the
// last search again, as they were read: it does not read the database, so
// a stock another workstation moved meanwhile shows at the next 检索, and
// the condition of the search keeps narrowing the list.
TEST_F(StockQuery, RefreshShowsTheLastSearchsRowsAgainWithoutReadingTheStock)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    realinput::settle();
    const auto stockOf = [&](const QString& code) {
        for (long r = 1; r <= w->dw_report->RowCount(); ++r) {
            if (w->dw_report->GetItemString(r, QStringLiteral("配件编码")) == code)
                return w->dw_report->GetItemString(r, QStringLiteral("当前数量"));
        }
        return QStringLiteral("(not listed)");
    };
    // The clerk searches the parts of 大型货车 by the keys.
    realinput::click(w->ddlb_2->widget(), QPoint(8, w->ddlb_2->widget()->height() / 2));
    if (QApplication::activePopupWidget()) {
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
    }
    ASSERT_TRUE(realinput::type(QStringLiteral("大型货车")));
    ASSERT_TRUE(realinput::key(Qt::Key_Return));
    realinput::settle();
    ASSERT_EQ(w->dw_report->RowCount(), 2);
    ASSERT_EQ(stockOf(QStringLiteral("00000001")), QStringLiteral("10"));

    // A filter over the rows; meanwhile another workstation's purchase
    // moves the stock.
    w->dw_report->SetFilter(QStringLiteral("配件编码 = '00000001'"));
    w->dw_report->Filter();
    ASSERT_EQ(w->dw_report->RowCount(), 1);
    exec(QStringLiteral("UPDATE ba_car_partinfo_list SET 当前数量 = 16 WHERE 配件编码 = '00000001'"));
    ASSERT_TRUE(realinput::key(Qt::Key_F5));
    realinput::settle();
    EXPECT_EQ(w->dw_report->RowCount(), 2) << "刷新 left the filter, or dropped the search's condition";
    EXPECT_EQ(stockOf(QStringLiteral("00000001")), QStringLiteral("10")) << "刷新 read the stock again";

    // The button 检索 reads it, under the same conditions.
    realinput::click(w->cb_1->widget());
    realinput::settle();
    EXPECT_EQ(w->dw_report->RowCount(), 2);
    EXPECT_EQ(stockOf(QStringLiteral("00000001")), QStringLiteral("16"));
}

} // namespace
