// The dates of the three document reports (采购入库报表, 销售出库报表,
// 精品采购退货报表) as a clerk sets them: a to-date cleared with its check
// box is one open end in each of them, in both layouts, as a to-date set
// to the last day lists that day's last second.
#include "goods_reports_db.h"

#include "goods/reports/w_car_boutique_cg_return_report.h"
#include "goods/reports/w_car_boutique_cg_storage_report.h"
#include "goods/reports/w_car_boutique_xs_storage_report.h"

#include "base/u_dw_grid.h"

#include <QCheckBox>
#include <QDateTimeEdit>

namespace {

class ReportDates : public GoodsReportsTest {
protected:
    // Clears the to-date by a click on its check box.
    static void clearDate(base::uo_comctl_datetime& picker)
    {
        auto* box = picker.widget()->findChild<QCheckBox*>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() / 2, box->height() / 2));
        flush();
        ASSERT_FALSE(picker.of_getdatetime().isValid());
    }
    // In each document table a document on the from-date's eve, one on the
    // last second of the year and one years on, each with one line.
    static void threeDocumentsEach()
    {
        const char* const when[] = {"2027-01-01 23:59:59", "2027-12-31 23:59:59", "2031-06-30 08:00:00"};
        for (int i = 0; i < 3; ++i) {
            const QByteArray n = QByteArray::number(i), cg = "CG" + n, xs = "XS" + n, jpc = "JPC" + n;
            storageHeader("", cg.constData(), when[i], "鄂A12345", 10);
            storageLine("", cg.constData(), "水泥", 1, 1);
            storageHeader("_xs", xs.constData(), when[i], "鄂A12345", 10);
            storageLine("_xs", xs.constData(), "水泥", 1, 1);
            returnHeader(jpc.constData(), when[i]);
            returnLine(jpc.constData(), "P001", "刹车片", 1, 10, 8);
        }
    }
    // The three reports and the first letters of their document numbers.
    struct Report {
        const char* window;
        const char* prefix;
    };
    static constexpr Report kReports[] = {
        {"w_car_boutique_cg_storage_report", "CG"},
        {"w_car_boutique_xs_storage_report", "XS"},
        {"w_car_boutique_cg_return_report", "JPC"},
    };
};

TEST_F(ReportDates, AClearedToDateIsOneOpenEndInEveryDocumentReport)
{
    threeDocumentsEach();
    for (const auto& r : kReports) {
        SCOPED_TRACE(r.window);
        auto* w = openWindow<goods::w_document_report>(QString::fromLatin1(r.window));
        ASSERT_NE(w, nullptr);
        const QString p = QString::fromLatin1(r.prefix);
        typeDate(*w->uo_1, QDate(2027, 1, 2));
        typeDate(*w->uo_2, QDate(2027, 12, 31));
        for (rt::RadioButton* layout : {w->rb_1, w->rb_2}) {
            pick(*layout);
            click(*w->cb_1);
            EXPECT_EQ(column(*w->dw_report, "yw_code"), p + QStringLiteral("1")) << "to 2027-12-31";
        }
        clearDate(*w->uo_2);
        for (rt::RadioButton* layout : {w->rb_1, w->rb_2}) {
            pick(*layout);
            click(*w->cb_1);
            EXPECT_EQ(column(*w->dw_report, "yw_code"), p + QStringLiteral("1,") + p + QStringLiteral("2"))
                << "to-date cleared";
        }
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
        rt::Close(w);
        flush();
    }
}

// The clerk erases 至's text with the keys and then clicks the check box in
// front of it: the date is gone, and 查询 lists everything from 从 on, in
// each document report and both its layouts (the click once put back the
// date the picker held before, and the search stopped there).
TEST_F(ReportDates, AToDateErasedThenUncheckedByTheMouseIsOneOpenEnd)
{
    threeDocumentsEach();
    for (const Qt::Key erase : {Qt::Key_Delete, Qt::Key_Backspace}) {
        for (const auto& r : kReports) {
            SCOPED_TRACE(std::string(r.window) + (erase == Qt::Key_Delete ? " Delete" : " BackSpace"));
            auto* w = openWindow<goods::w_document_report>(QString::fromLatin1(r.window));
            ASSERT_NE(w, nullptr);
            const QString p = QString::fromLatin1(r.prefix);
            typeDate(*w->uo_1, QDate(2027, 1, 2));
            // A first search up to the year's last day but one.
            typeDate(*w->uo_2, QDate(2027, 12, 30));
            click(*w->cb_1);
            EXPECT_EQ(w->dw_report->RowCount(), 0);
            // The text selected and erased, then a click on the box.
            auto* edit = w->uo_2->widget()->findChild<QDateTimeEdit*>();
            auto* box = w->uo_2->widget()->findChild<QCheckBox*>();
            ASSERT_NE(edit, nullptr);
            ASSERT_NE(box, nullptr);
            focusByClick(edit, QPoint(4, edit->height() / 2));
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(realinput::key(erase));
            realinput::click(box, QPoint(box->width() / 2, box->height() / 2));
            realinput::settle();
            EXPECT_FALSE(box->isChecked());
            EXPECT_FALSE(w->uo_2->of_getdatetime().isValid());
            for (rt::RadioButton* layout : {w->rb_2, w->rb_1}) {
                pick(*layout);
                click(*w->cb_1);
                EXPECT_EQ(column(*w->dw_report, "yw_code"),
                          p + QStringLiteral("1,") + p + QStringLiteral("2"))
                    << "to-date erased and unchecked";
            }
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
            rt::Close(w);
            flush();
        }
    }
}

} // namespace
