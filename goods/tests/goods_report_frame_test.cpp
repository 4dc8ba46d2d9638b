// The report frame as a clerk uses it: the toolbar's dialogs on the grid,
// the record count and the empty report's print.
#include "goods_reports_db.h"

#include "goods/reports/w_report_class.h"

#include "base/u_dw_grid.h"

#include <QTest>

using goods::w_report_class;

namespace {

class ReportFrame : public GoodsReportsTest {
protected:
    void SetUp() override
    {
        GoodsReportsTest::SetUp();
        rt::WindowRegistry::registerClass(QStringLiteral("w_report_class"), [] { return new w_report_class(); });
    }
    // The frame over the balances' grid, retrieved with the given pattern.
    w_report_class* open(const QString& goodsPattern)
    {
        auto* w = openWindow<w_report_class>(QStringLiteral("w_report_class"));
        if (!w)
            return nullptr;
        // The order matters: the connection is set on the layout just loaded, and Retrieve needs
        // both.
        w->dw_report->DataObject(QStringLiteral("dw_car_boutique_kc_case_search"));
        w->dw_report->SetTransObject(rt::sqlca);
        w->dw_report->Retrieve(QStringLiteral("%"), goodsPattern, QStringLiteral("%"));
        return w;
    }
    static QString goodsColumn(rt::dw::DataWindow& dw)
    {
        // Reads the rows in their present order and without those filtered out, which makes the
        // joined text a check of the sort.
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QStringLiteral("货物名称"));
        return out.join(QLatin1Char(','));
    }
};

TEST_F(ReportFrame, AnEmptyReportHasNothingToPrintAndCountsZero)
{
    // No ledger row is written in this test, so even the widest pattern retrieves nothing.
    auto* w = open(QStringLiteral("%"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowState(), rt::WindowState::Maximized);
    clickToolbar(*w->dw_button, 4);   // 打印
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("提示"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("无打印数据"));
    EXPECT_FALSE(dialog_probe::opened.contains(QStringLiteral("w_printview")));
    w->TriggerEvent(QStringLiteral("ue_totalcount"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("统计"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("记录总数：  0 条"));
}

TEST_F(ReportFrame, ToolbarOpensTheDialogsOnTheGridAndCountsTheShownRows)
{
    // The quantities 10, 3 and 7 all differ: "数量 > 5" keeps two of three rows, and an ascending
    // sort has a single right answer, 3, 7, 10.
    ledger("一号库", "华新建材", "水泥", 10, 10, "CG1", "2026-12-01 08:00:00");
    ledger("一号库", "华新建材", "矿粉", 3, 3, "CG1", "2026-12-01 08:00:00");
    ledger("一号库", "华新建材", "白灰粉", 7, 7, "CG1", "2026-12-01 08:00:00");
    auto* w = open(QStringLiteral("%"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_report->RowCount(), 3);

    // 检索 filters the listed rows; it does not query again.
    dialog_probe::condition = QStringLiteral("数量 > 5");
    clickToolbar(*w->dw_button, 1);
    EXPECT_EQ(dialog_probe::opened, QStringList{QStringLiteral("w_set_dwfilter")});
    EXPECT_EQ(dialog_probe::target, w->dw_report);
    w->TriggerEvent(QStringLiteral("ue_totalcount"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("记录总数：  2 条"));
    // The new filter takes effect with Filter(); it brings 矿粉 back so that the sorts below work on
    // all three rows.
    w->dw_report->SetFilter(QString());
    w->dw_report->Filter();

    // 排序: a blank answer leaves the order; an expression sorts.
    const QString before = goodsColumn(*w->dw_report);
    // Drops the record count's message, so that the check after the loop sees messages from
    // sorting alone.
    rt::testing::clearMessages();
    for (const auto& [answer, expected] : {std::pair{QStringLiteral("   "), before},
                                           std::pair{QStringLiteral("数量 A"), QStringLiteral("矿粉,白灰粉,水泥")},
                                           std::pair{QStringLiteral("数量 D"), QStringLiteral("水泥,白灰粉,矿粉")}}) {
        // The sort dialog answers with its expression as it closes.
        const QString text = answer;
        // Set before the click, and anew in each round, since it serves just the next dialog. The
        // lambda takes the copy because a structured binding cannot be captured before C++20.
        rt::testing::onNextResponseWindow([text](rt::Window& dlg) { rt::CloseWithReturn(&dlg, rt::Parm(text)); });
        clickToolbar(*w->dw_button, 2);
        EXPECT_EQ(goodsColumn(*w->dw_report), expected) << answer.toStdString();
    }
    EXPECT_TRUE(rt::testing::shownMessages().empty());

    clickToolbar(*w->dw_button, 3);   // 导出
    EXPECT_EQ(dialog_probe::opened.last(), QStringLiteral("w_dw_export"));
    clickToolbar(*w->dw_button, 4);   // 打印
    EXPECT_EQ(dialog_probe::opened.last(), QStringLiteral("w_printview"));
    EXPECT_EQ(dialog_probe::target, w->dw_report);

    // The QPointer turns null if closing deletes the window. Either that or its absence from the
    // open windows counts as closed.
    QPointer<rt::Window> alive(w);
    clickToolbar(*w->dw_button, 5);   // 关闭
    flush();
    EXPECT_TRUE(alive.isNull() || !rt::WindowRegistry::openWindows().contains(alive.data()));
}

} // namespace
