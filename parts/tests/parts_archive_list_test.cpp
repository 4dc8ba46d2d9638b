// The parts archive list "配件管理" as a clerk uses it: the category tree
// over the part list, parts added, changed and deleted through the part
// card with the list read again, and a failed delete.
#include "partsdocs_fixture.h"

#include "parts/partinfo_list.h"
#include "parts/w_car_partinfo_information_bak.h"

#include "base/register/lists.h"

#include "runtime/ui/treeview.h"

namespace {

using parts::w_car_partinfo_information_bak;
using parts::w_car_partinfo_insert;

class PartsArchiveListTest : public PartsDocWindowTest {
protected:
    w_car_partinfo_information_bak* open()
    {
        return openWindow<w_car_partinfo_information_bak>(QStringLiteral("w_car_partinfo_information_bak"));
    }
    static QStringList labels(const rt::TreeView& tv)
    {
        QStringList out;
        for (long h : tv.childHandles(0)) {
            out << tv.label(h);
            for (long c : tv.childHandles(h))
                out << tv.label(c);
        }
        return out;
    }
    static void select(w_car_partinfo_information_bak& w, const QString& category)
    {
        const long h = base::gf_findtreeitem(*w.tv_list, true, category);
        ASSERT_GT(h, 0) << category.toStdString();
        ASSERT_EQ(w.tv_list->SelectItem(h), 1);
        flush();
    }
    static void chooseRow(w_car_partinfo_information_bak& w, const QString& code)
    {
        const long row = parts::partlist::findPart(*w.dw_report, code);
        ASSERT_GT(row, 0) << code.toStdString();
        QTest::mouseClick(w.dw_report->viewport(), Qt::LeftButton, {},
                          w.dw_report->itemRect(row, QStringLiteral("配件名称")).center());
        ASSERT_EQ(w.dw_report->GetRow(), row);
    }
    static QString currentCode(const w_car_partinfo_information_bak& w)
    {
        const long row = w.dw_report->GetRow();
        return row > 0 ? w.dw_report->GetItemString(row, QStringLiteral("配件编码")) : QString();
    }
};

TEST_F(PartsArchiveListTest, TheTreeAndTheCategoriesParts)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("配件管理"));
    EXPECT_EQ(toolbarCaptions(*w->dw_toolbar),
              QStringList({"新增", "修改", "删除", "|", "检索", "刷新", "|", "打印", "导出", "|", "退出"}));
    EXPECT_EQ(labels(*w->tv_list),
              QStringList({QStringLiteral("全部"), QStringLiteral("发动机"), QStringLiteral("轮胎"), QStringLiteral("电_器")}));
    EXPECT_EQ(w->dw_report->RowCount(), 4);
    select(*w, QStringLiteral("轮胎"));
    EXPECT_EQ(column(*w->dw_report, "配件名称"), QStringList({QStringLiteral("子午线轮胎")}));
    // The underscore is no wildcard: 电器 is another category.
    select(*w, QStringLiteral("电_器"));
    EXPECT_EQ(w->dw_report->RowCount(), 0);
    // 刷新 builds the tree anew from the categories stored now.
    exec(QStringLiteral("INSERT INTO sys_sp_type (spname) VALUES ('电器')"));
    clickToolbar(*w->dw_toolbar, QStringLiteral("刷新"));
    EXPECT_EQ(labels(*w->tv_list).size(), 5);
    EXPECT_EQ(w->dw_report->RowCount(), 4);
    rt::Close(w);
}

// 新增 under a category and 修改 of a row: the card saves, the list reads
// the category again and the part is the current row.
TEST_F(PartsArchiveListTest, AddAndModifyThroughTheCard)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    select(*w, QStringLiteral("发动机"));
    QString category;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* card = dynamic_cast<w_car_partinfo_insert*>(&win);
        ASSERT_NE(card, nullptr);
        category = card->dw_master->GetItemString(1, QStringLiteral("商品类别"));
        enter(*card->dw_master, QStringLiteral("配件名称"), QStringLiteral("火花塞"));
        click(card->cb_update);
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        click(card->cb_close);
    });
    clickToolbar(*w->dw_toolbar, QStringLiteral("新增"));
    EXPECT_EQ(category, QStringLiteral("发动机"));
    EXPECT_EQ(column(*w->dw_report, "配件名称"), QStringList({QStringLiteral("机油滤清器"), QStringLiteral("火花塞")}));
    EXPECT_EQ(currentCode(*w), QStringLiteral("00000005"));

    chooseRow(*w, QStringLiteral("00000001"));
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* card = dynamic_cast<w_car_partinfo_insert*>(&win);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->is_event, QStringLiteral("MOD"));
        enter(*card->dw_master, QStringLiteral("配件名称"), QStringLiteral("机油滤清器(新)"));
        click(card->cb_update);
        click(card->cb_close);
    });
    clickToolbar(*w->dw_toolbar, QStringLiteral("修改"));
    EXPECT_EQ(currentCode(*w), QStringLiteral("00000001"));
    EXPECT_EQ(w->dw_report->GetItemString(w->dw_report->GetRow(), QStringLiteral("配件名称")), QStringLiteral("机油滤清器(新)"));
    rt::Close(w);
}

// 删除 asks first; a delete the database refuses is rolled back and said,
// and the part stays listed; then it goes.
TEST_F(PartsArchiveListTest, DeleteAndAFailedDelete)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    exec(QStringLiteral("CREATE TRIGGER keep_part BEFORE DELETE ON ba_car_partinfo_list BEGIN SELECT RAISE(ABORT, '配件已被单据使用'); END"));
    chooseRow(*w, QStringLiteral("00000002"));
    rt::testing::answerNextMessageBox(2);
    clickToolbar(*w->dw_toolbar, QStringLiteral("删除"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("是否确定删除指定记录?"));
    EXPECT_EQ(w->dw_report->RowCount(), 4);
    rt::testing::answerNextMessageBox(1);
    clickToolbar(*w->dw_toolbar, QStringLiteral("删除"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    // The clerk reads the cause in Chinese, not the database's own text.
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据删除失败\n数据库操作失败，请与系统管理员联系。"));
    EXPECT_EQ(w->dw_report->RowCount(), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list")), 4);

    exec(QStringLiteral("DROP TRIGGER keep_part"));
    chooseRow(*w, QStringLiteral("00000002"));
    rt::testing::answerNextMessageBox(1);
    clickToolbar(*w->dw_toolbar, QStringLiteral("删除"));
    EXPECT_EQ(w->dw_report->RowCount(), 3);
    EXPECT_EQ(parts::partlist::findPart(*w->dw_report, QStringLiteral("00000002")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list WHERE 配件编码 = '00000002'")), 0);
    rt::Close(w);
}

} // namespace
