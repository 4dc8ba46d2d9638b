// The receipt report 采购入库报表 as a clerk uses it: the summary and detail
// layouts with their titles, the conditions, the whole to-date, the
// documents kept together, the totals and the caption table.
#include "goods_reports_db.h"

#include "goods/reports/w_car_boutique_cg_storage_report.h"

#include "base/toolbar/n_toolbar_button.h"
#include "base/u_dw_grid.h"
#include "base/uo_comctl_datetime.h"

#include "runtime/ui/controls.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <string>
#include <vector>

using goods::w_car_boutique_cg_storage_report;

namespace {

class ReceiptReport : public GoodsReportsTest {
protected:
    void SetUp() override
    {
        GoodsReportsTest::SetUp();
        // Lines are stored interleaved: CG2's line comes between CG1's.
        receipt("CG1", "2026-12-01 00:00:00", "鄂A12345", 100);
        receipt("CG2", "2026-12-03 23:59:59", "鄂A54321", 50);
        receipt("CG3", "2026-12-04 00:00:00", "鄂A00000", 10);   // the day after the range
        receipt("CG0", "2026-11-30 23:59:59", "鄂A99999", 10);   // the day before
        line("CG1", "水泥", 30, 29.5);
        line("CG2", "矿粉", 10, 10);
        line("CG1", nullptr, 5, 5);
        line("CG3", "水泥", 1, 1);
        line("CG0", "水泥", 1, 1);
    }
    static void receipt(const char* code, const char* when, const char* carno, double fee)
    {
        storageHeader("", code, when, carno, fee);
    }
    static void line(const char* code, const char* goodsName, double qty, double weight)
    {
        storageLine("", code, goodsName, qty, weight);
    }
    w_car_boutique_cg_storage_report* open()
    {
        auto* w = openWindow<w_car_boutique_cg_storage_report>(QStringLiteral("w_car_boutique_cg_storage_report"));
        if (w) {
            typeDate(*w->uo_1, QDate(2026, 12, 1));
            typeDate(*w->uo_2, QDate(2026, 12, 3));
        }
        return w;
    }
    static void query(w_car_boutique_cg_storage_report& w)
    {
        QTest::mouseClick(w.cb_1->widget(), Qt::LeftButton);
        flush();
    }
    static QString codes(rt::dw::DataWindow& dw)
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QStringLiteral("yw_code"));
        return out.join(QLatin1Char(','));
    }
    static QString computed(rt::dw::DataWindow& dw, const char* compute)
    {
        const QString expr = dw.Describe(QString::fromUtf8(compute) + QStringLiteral(".expression"));
        return dw.store().Evaluate(expr, 1).toString();
    }
};

TEST_F(ReceiptReport, SummaryKeepsEachDocumentTogetherOverTheWholeToDate)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("采购入库报表"));
    EXPECT_TRUE(w->rb_1->checked());
    EXPECT_EQ(w->dw_report->DataObject(), QStringLiteral("dw_car_boutique_cg_storage_hz_report"));
    EXPECT_EQ(w->dw_report->RowCount(), 0);
    query(*w);
    // From 00:00 of the from-date to the last second of the to-date; the
    // line without a goods name is listed too.
    EXPECT_EQ(codes(*w->dw_report), QStringLiteral("CG1,CG1,CG2"));
    EXPECT_EQ(computed(*w->dw_report, "compute_count"), QStringLiteral("共3条数据"));
    EXPECT_EQ(computed(*w->dw_report, "compute_sl").toDouble(), 45);
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("t_2.text")), QStringLiteral("采购入库汇总报表"));
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("kivu_boutique_storage_detail_gg_t.text")), QStringLiteral("规格"));
}

TEST_F(ReceiptReport, BoxesNarrowTheQueryButNotTheSwitch)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    const struct {
        const char* goodsName;
        const char* code;
        const char* expected;
    } cases[] = {
        {"", "", "CG1,CG1,CG2"}, {"  ", " ", "CG1,CG1,CG2"}, {" 水泥 ", "", "CG1"},
        {"", "G2", "CG2"},       {"水泥", "CG2", ""},         {"泥", "CG", "CG1"},
    };
    for (const auto& c : cases) {
        typeInto(*w->sle_2, QString::fromUtf8(c.goodsName));
        typeInto(*w->sle_3, QString::fromUtf8(c.code));
        query(*w);
        EXPECT_EQ(codes(*w->dw_report), QString::fromUtf8(c.expected)) << c.goodsName << "/" << c.code;
    }

    // The switch lists the whole range; the boxes keep their text.
    typeInto(*w->sle_2, QStringLiteral("水泥"));
    pick(*w->rb_2);
    EXPECT_TRUE(w->rb_2->checked());
    EXPECT_EQ(w->title(), QStringLiteral("采购入库明细表"));
    EXPECT_EQ(w->dw_report->DataObject(), QStringLiteral("dw_car_boutique_cg_storage_mx_report"));
    EXPECT_EQ(codes(*w->dw_report), QStringLiteral("CG1,CG1,CG2"));
    EXPECT_EQ(w->dw_report->GetItemString(1, QStringLiteral("supplier_name")), QStringLiteral("华新建材"));
    EXPECT_EQ(computed(*w->dw_report, "compute_zl").toDouble(), 44.5);
    EXPECT_EQ(w->sle_2->text(), QStringLiteral("水泥"));
    query(*w);
    EXPECT_EQ(codes(*w->dw_report), QStringLiteral("CG1"));

    pick(*w->rb_1);
    EXPECT_EQ(w->title(), QStringLiteral("精品采购入库汇总表"));
    EXPECT_EQ(w->dw_report->DataObject(), QStringLiteral("dw_car_boutique_cg_storage_hz_report"));
    EXPECT_EQ(w->dw_report->RowCount(), 3);
}

TEST_F(ReceiptReport, CaptionTableRenamesHeadersByObjectName)
{
    // Empty: the painted texts stay.
    {
        auto* w = open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->dw_report->Describe(QStringLiteral("t_3.text")), QStringLiteral("其他费用"));
        rt::Close(w);
        flush();
    }
    const QString quoted = QStringLiteral("杂费 'A' \"B\" ~");
    exec(QStringLiteral("INSERT INTO dw_sys_column (column_c, newname) VALUES ('t_3', :a), ('no_such_object', 'X'), "
                        "('kivu_boutique_storage_main_carno_t', '车号')"),
         {rt::Value(quoted)});
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("t_3.text")), quoted);
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("kivu_boutique_storage_main_carno_t.text")), QStringLiteral("车号"));
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("t_4.text")), QStringLiteral("备注"));
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
    // The same object name in the detail layout is its weight header.
    pick(*w->rb_2);
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("t_3.text")), quoted);
    EXPECT_EQ(w->dw_report->Describe(QStringLiteral("t_4.text")), QStringLiteral("备注"));
}

TEST_F(ReceiptReport, DatePickersShowLongDatesAndAClearedToDateSetsNoEnd)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    for (base::uo_comctl_datetime* picker : {w->uo_1, w->uo_2}) {
        auto* box = picker->widget()->findChild<QCheckBox*>();
        ASSERT_NE(box, nullptr) << picker->name().toStdString();
        EXPECT_TRUE(box->isVisibleTo(w->widget()));
        EXPECT_TRUE(box->isChecked());
        auto* edit = picker->widget()->findChild<QDateTimeEdit*>();
        ASSERT_NE(edit, nullptr);
        // Both shown whole within the picker.
        EXPECT_LE(box->geometry().right(), edit->geometry().left());
        EXPECT_LE(edit->geometry().right(), picker->widget()->width());
        // The long date is not cut: its text fits in the editor's text field.
        auto* field = edit->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        const int room = field->contentsRect().width() - field->textMargins().left() - field->textMargins().right();
        EXPECT_GE(room, field->fontMetrics().horizontalAdvance(QStringLiteral("2026年12月31日")) + 4)
            << picker->name().toStdString();
    }
    auto* edit = w->uo_1->widget()->findChild<QDateTimeEdit*>();
    EXPECT_EQ(edit->text(), QStringLiteral("2026年12月1日"));
    // The clerk clears the to-date: from 12-01 on, without an end.
    auto* box = w->uo_2->widget()->findChild<QCheckBox*>();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() / 2, box->height() / 2));
    EXPECT_FALSE(w->uo_2->of_getdatetime().isValid());
    query(*w);
    EXPECT_EQ(codes(*w->dw_report), QStringLiteral("CG1,CG1,CG2,CG3"));
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

// 采购入库报表 by the keys alone: Tab walks the conditions as they stand
// (入库汇总表, the dates, 货物名称, 单号), then 查询 and the grid, and comes
// round again, the focus always in one of them; Return in a box queries as
// 查询 does; Ctrl+F, Ctrl+O, Ctrl+E and Ctrl+P open the filter, the sort,
// the export and the preview on the grid, as the items' tips say; Esc
// closes the report.
TEST_F(ReceiptReport, TheKeysAloneWalkTheConditionsQueryAndReachTheToolbar)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    const std::pair<rt::Control*, const char*> controls[] = {
        {w->rb_1, "rb_1"}, {w->rb_2, "rb_2"}, {w->uo_1, "uo_1"}, {w->uo_2, "uo_2"},         {w->sle_2, "sle_2"},
        {w->sle_3, "sle_3"}, {w->cb_1, "cb_1"}, {w->dw_report, "dw_report"}, {w->dw_button, "dw_button"},
    };
    const auto owner = [&controls]() -> std::string {
        QWidget* f = realinput::focused();
        for (const auto& c : controls)
            if (f && (f == c.first->widget() || c.first->widget()->isAncestorOf(f)))
                return std::string(c.second) + (qobject_cast<QCheckBox*>(f) ? " box" : "");
        return f ? "elsewhere: " + std::string(f->metaObject()->className()) : "nothing";
    };
    focusByClick(w->rb_1->widget(), QPoint(8, w->rb_1->widget()->height() / 2));
    ASSERT_EQ(owner(), "rb_1");
    std::vector<std::string> walked;
    for (int i = 0; i < 12 && (walked.empty() || walked.back() != "rb_1"); ++i) {
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        if (walked.empty() || walked.back() != owner())
            walked.push_back(owner());
    }
    // A date, then its check box, which clears it.
    EXPECT_EQ(walked, (std::vector<std::string>{"uo_1", "uo_1 box", "uo_2", "uo_2 box", "sle_2", "sle_3", "cb_1",
                                                "dw_report", "rb_1"}));

    // The arrows switch the layout in the pair 入库汇总表 / 入库明细表.
    ASSERT_TRUE(realinput::key(Qt::Key_Down));
    flush();
    EXPECT_TRUE(w->rb_2->checked());
    EXPECT_EQ(w->title(), QStringLiteral("采购入库明细表"));
    ASSERT_TRUE(realinput::key(Qt::Key_Up));
    flush();
    EXPECT_TRUE(w->rb_1->checked());
    ASSERT_EQ(owner(), "rb_1");

    // Return in a box queries.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    ASSERT_EQ(owner(), "sle_2");
    ASSERT_TRUE(realinput::type(QStringLiteral("水泥")));
    ASSERT_TRUE(realinput::key(Qt::Key_Return));
    flush();
    EXPECT_EQ(codes(*w->dw_report), QStringLiteral("CG1"));

    const struct {
        QKeyCombination keys;
        const char* dialog;
        const char* tip;
    } items[] = {
        {Qt::CTRL | Qt::Key_F, "w_set_dwfilter", "检索 (Ctrl+F)"},
        {Qt::CTRL | Qt::Key_O, "w_set_dwsort", "排序 (Ctrl+O)"},
        {Qt::CTRL | Qt::Key_E, "w_dw_export", "导出 (Ctrl+E)"},
        {Qt::CTRL | Qt::Key_P, "w_printview", "打印 (Ctrl+P)"},
    };
    QStringList tips;
    for (long i = 1; i <= w->dw_button->il_max; ++i)
        if (auto* b = dynamic_cast<base::n_toolbar_button*>(w->dw_button->item(i)))
            tips << b->is_tips;
    for (const auto& item : items) {
        SCOPED_TRACE(item.dialog);
        EXPECT_TRUE(tips.contains(QString::fromUtf8(item.tip))) << tips.join('|').toStdString();
        dialog_probe::opened.clear();
        rt::testing::onNextResponseWindow([](rt::Window& dlg) { rt::Close(&dlg); });
        ASSERT_TRUE(realinput::key(item.keys.key(), item.keys.keyboardModifiers()));
        flush();
        EXPECT_EQ(dialog_probe::opened, QStringList{QString::fromUtf8(item.dialog)});
        EXPECT_EQ(dialog_probe::target, w->dw_report);
    }
    EXPECT_TRUE(tips.contains(QStringLiteral("关闭 (Esc)"))) << tips.join('|').toStdString();
    const QPointer<rt::Window> alive(w);
    ASSERT_TRUE(realinput::key(Qt::Key_Escape));
    flush();
    EXPECT_TRUE(alive.isNull() || !rt::WindowRegistry::openWindows().contains(alive.data())) << "Esc left the report open";
}

// The filter and the sort dialogs offer the columns of the layout shown,
// whose headers are named after the table and the column: 单据编号 set
// descending with the keys alone orders the grid, and a filter on the
// goods name narrows it.
TEST_F(ReceiptReport, TheFilterAndTheSortOfferTheColumnsOfEitherLayout)
{
    rt::WindowRegistry::registerClass<base::w_set_dwfilter>(QStringLiteral("w_set_dwfilter"));
    rt::WindowRegistry::registerClass<base::w_set_dwsort>(QStringLiteral("w_set_dwsort"));
    const struct {
        bool detail;
        QStringList headers;
        const char* header;   // the filter's column
        const char* value;
        const char* left;     // the documents the filter leaves
    } layouts[] = {
        {false,
         {"单据编号", "货物名称", "数量", "单位", "仓库", "规格", "备注", "重量（吨）", "车牌号", "驾驶员姓名", "装卸费", "仓储费",
          "运输费", "其他费用", "合计金额"},
         "货物名称", "矿粉", "CG2"},
        {true,
         {"单据编号", "单据日期", "客户编号", "客户名称", "操作人", "备注", "审核", "自编号", "打印", "配件名称", "规格", "数量",
          "单位", "仓库", "重量（吨）", "备注"},
         "配件名称", "水泥", "CG1"},
    };
    auto* w = open();
    ASSERT_NE(w, nullptr);
    query(*w);
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.detail ? "入库明细表" : "入库汇总表");
        rt::RadioButton& rb = layout.detail ? *w->rb_2 : *w->rb_1;
        pick(rb);
        ASSERT_EQ(w->dw_report->RowCount(), 3);

        QStringList offered;
        rt::testing::onNextResponseWindow([&](rt::Window& dlg) {
            auto* d = dynamic_cast<base::w_set_dwsort*>(&dlg);
            ASSERT_NE(d, nullptr);
            realinput::settle();
            offered = column(*d->dw_all, "coltext").split(QLatin1Char(','));
            for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}) {
                ASSERT_TRUE(realinput::key(k));
                realinput::settle();
            }
        });
        focusByClick(rb.widget(), QPoint(8, rb.widget()->height() / 2));
        ASSERT_TRUE(realinput::key(Qt::Key_O, Qt::ControlModifier));
        flush();
        EXPECT_EQ(offered, layout.headers);
        EXPECT_EQ(codes(*w->dw_report), QStringLiteral("CG2,CG1,CG1"));

        offered.clear();
        rt::testing::onNextResponseWindow([&](rt::Window& dlg) {
            auto* d = dynamic_cast<base::w_set_dwfilter*>(&dlg);
            ASSERT_NE(d, nullptr);
            realinput::settle();
            rt::dw::DataStore* columns = d->dw_set->GetChild(QStringLiteral("col"));
            ASSERT_NE(columns, nullptr);
            long at = 0;
            for (long r = 1; r <= columns->RowCount(); ++r) {
                offered << columns->GetItemString(r, QStringLiteral("coltext"));
                if (offered.back() == QString::fromUtf8(layout.header) && at == 0)
                    at = r;
            }
            ASSERT_GT(at, 0);
            // F4 drops the columns in the first condition; the arrows and
            // Return take one; Tab goes on to the operator and the value.
            ASSERT_TRUE(realinput::key(Qt::Key_F4));
            realinput::settle();
            for (long i = 0; i < columns->RowCount(); ++i)
                realinput::key(Qt::Key_Up);
            for (long i = 1; i < at; ++i)
                realinput::key(Qt::Key_Down);
            realinput::key(Qt::Key_Return);
            realinput::settle();
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            ASSERT_TRUE(realinput::type(QString::fromUtf8(layout.value)));
            realinput::settle();
            realinput::click(d->uob_ok->widget());
            realinput::settle();
        });
        ASSERT_TRUE(realinput::key(Qt::Key_F, Qt::ControlModifier));
        flush();
        EXPECT_EQ(offered, layout.headers);
        EXPECT_EQ(codes(*w->dw_report), QString::fromUtf8(layout.left));
    }
}

} // namespace
