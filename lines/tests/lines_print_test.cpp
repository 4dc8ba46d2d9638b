// What 打印 puts on paper in the scheduling and the return-to-depot window:
// the toolbar's 打印 clicked, the preview's 打印 clicked onto a PDF file,
// and the file read back with poppler's pdftotext and pdftoppm. Every text
// reads as typed, none is cut, the screen's colours stay on the screen.
#include "lines_fixture.h"

#include "../../base/export/tests/office_reader.h"
#include "../../vehicles/tests/by_hand.h"

#include "lines/w_scheduling_every.h"
#include "lines/w_scheduling_every_account.h"

#include "base/print/print_functions.h"
#include "base/print/w_printview.h"
#include "base/uo_comctl_datetime.h"
#include "cut_texts.h"
#include "ruled_cells.h"
#include "runtime/dw/definition.h"
#include "runtime/dw/dwview.h"
#include "runtime/ui/controls.h"

#include <QDateTimeEdit>
#include <QFile>
#include <QTemporaryDir>

#include <climits>

namespace {

using lines::w_scheduling_every;
using lines::w_scheduling_every_account;

class LinesPrint : public ByHand<LinesTest> {
protected:
    void SetUp() override
    {
        LinesTest::SetUp();
        base::registerPrintWindows();
        // As the shell colours every grid's heading strip on the screen.
        global.gs_backcolor_list = QStringLiteral("16777215");
        global.gs_backcolor_hear = QStringLiteral("15780518");
        REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
        REQUIRE_READER(!officetest::popplerTool("pdftoppm").isEmpty(), "pdftoppm");
        ASSERT_TRUE(dir.isValid());
        exec(QStringLiteral("INSERT INTO kivu_transit_line_main (yw_code, line_name, line) VALUES "
                            "('000001', '武汉至襄阳', 'L01'), ('000002', '武汉至宜昌', 'L02')"));
        // 2027-01-02: two lines, three runs; the next day one more run of L01.
        exec(QStringLiteral("INSERT INTO kivu_scheduling_every_main (yw_code, line, line_name, line_code, everydate) VALUES "
                            "('000001', 'L01', '武汉至襄阳', '000001', '2027-01-02 00:00:00'), "
                            "('000001', 'L02', '武汉至宜昌', '000002', '2027-01-02 00:00:00'), "
                            "('000002', 'L01', '武汉至襄阳', '000001', '2027-01-03 00:00:00')"));
        exec(QStringLiteral(
            "INSERT INTO kivu_scheduling_every_detail (yw_code, line, everydate, flight, cp, driver, startdate, startorder, "
            "site, totalmoney, oilnum, kilmetre, revolution) VALUES "
            "('000001', 'L01', '2027-01-02 00:00:00', 'K101', '鄂A00001', '李一', '1900-01-01 07:30:00', '1', '武汉站', 250, 40.5, 320, 2), "
            "('000001', 'L01', '2027-01-02 00:00:00', 'K102', '鄂A00002', '李二', '1900-01-01 08:00:00', '2', '汉口站', 85.5, 12, 96.5, 1), "
            "('000001', 'L02', '2027-01-02 00:00:00', 'K201', '鄂A00005', '王五', '1900-01-01 06:45:00', '1', '宜昌站', 0, 0, 0, 0), "
            "('000002', 'L01', '2027-01-03 00:00:00', 'K301', '鄂A00003', '李三', '1900-01-01 07:30:00', '1', '武汉站', 0, 0, 0, 0)"));
    }

    // The condition area's day typed, 查询 clicked.
    template <class W> static void queryDay(W& w, const QDate& day)
    {
        typeDate(*w.uo_1, day);
        realinput::click(w.cb_1->widget());
        realinput::settle();
    }

    struct Printed {
        QString path;
        QStringList pages;
        bool opened = false;
    };

    // 打印 on the window's toolbar; in the preview 打印 prints every page
    // into a file. `look` sees the preview while it is open.
    template <class W>
    Printed print(W& w, const std::function<void(base::w_preview_base&)>& look = {})
    {
        Printed out;
        out.path = dir.filePath(QStringLiteral("print%1.pdf").arg(++m_prints));
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto* p = qobject_cast<base::w_preview_base*>(&win);
            ASSERT_NE(p, nullptr);
            out.opened = true;
            realinput::settle();
            if (look)
                look(*p);
            p->dw_print->Modify(QStringLiteral("datawindow.print.filename='%1'").arg(out.path));
            realinput::click(p->cb_print->widget());
            realinput::settle();
        });
        clickTool(*w.dw_toolbar, QStringLiteral("打印"));
        out.pages = officetest::pdfPages(out.path);
        return out;
    }

    // What every printed file must show: no radical in its text, no text
    // of the preview's pages cut, none of the screen's band colours.
    static void looksRight(base::w_preview_base& p, const Printed& printed)
    {
        const rt::dw::Renderer& r = p.dw_print->view().renderer();
        for (int page = 1; page <= r.pageCount(); ++page)
            for (const testsupport::CutText& c : testsupport::cutOnPage(p.dw_print->store(), r, page))
                ADD_FAILURE() << "page " << page << " cuts " << c.describe().toStdString();
        EXPECT_EQ(officetest::radicalsIn(printed.pages.join(QLatin1Char('\n'))), QString());
        for (int page = 1; page <= int(printed.pages.size()); ++page) {
            const QImage image = officetest::pdfPageImage(printed.path, page);
            EXPECT_EQ(officetest::pixelsOf(image, QColor(166, 202, 240)), 0) << "the heading strip's colour on page " << page;
            EXPECT_EQ(officetest::pixelsOf(image, QColor(102, 147, 251)), 0) << "the current row's colour on page " << page;
        }
    }

    static QString flat(QString text)
    {
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    }

    QTemporaryDir dir;
    int m_prints = 0;
};

// 排班管理: the day the condition area names, every line scheduled on it,
// each line on a page of its own under its own heading (line, weekday,
// day), the twelve headings and the runs' times whole.
TEST_F(LinesPrint, TheSchedulePrintsEveryLineOfTheChosenDayUnderItsOwnHeading)
{
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    queryDay(*w, QDate(2027, 1, 2));
    ASSERT_EQ(w->dw_report->RowCount(), 2);
    w->dw_report->SetRow(2);   // the current header names no line of the print
    Printed printed;
    int previewPages = 0;
    printed = print(*w, [&](base::w_preview_base& p) {
        previewPages = p.ii_pagecount;
        EXPECT_EQ(p.em_page->text(), QStringLiteral("1/2"));
    });
    ASSERT_TRUE(printed.opened);
    ASSERT_EQ(printed.pages.size(), 2);
    EXPECT_EQ(previewPages, 2);
    struct Case {
        int page;
        QStringList shows, notShown;
    };
    // The captions left to right; 出场时间 and 出场次序 take two lines of
    // their narrow columns, 出场 above 时间 and 次序.
    const QStringList headings = {QStringLiteral("出场出场"),
                                  QStringLiteral("班次车牌司机站点收入用油量公里数转数回场时间备注"),
                                  QStringLiteral("时间次序")};
    const Case cases[] = {
        {1,
         headings + QStringList{QStringLiteral("武汉至襄阳L01"), QStringLiteral("星期六"), QStringLiteral("2027年01月02日"),
                                QStringLiteral("K101鄂A00001李一07:301武汉站"), QStringLiteral("K102鄂A00002李二08:002汉口站")},
         {QStringLiteral("K201"), QStringLiteral("K301"), QStringLiteral("武汉至宜昌")}},
        {2,
         headings + QStringList{QStringLiteral("武汉至宜昌L02"), QStringLiteral("2027年01月02日"),
                                QStringLiteral("K201鄂A00005王五06:451宜昌站")},
         {QStringLiteral("K101"), QStringLiteral("K301"), QStringLiteral("武汉至襄阳")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const QString page = flat(printed.pages[c.page - 1]);
        for (const QString& s : c.shows)
            EXPECT_TRUE(page.contains(s)) << s.toStdString() << " in\n" << printed.pages[c.page - 1].toStdString();
        for (const QString& s : c.notShown)
            EXPECT_FALSE(page.contains(s)) << s.toStdString();
        EXPECT_TRUE(officetest::pdfPageIsLandscape(printed.path, c.page));
    }
    // The preview once more, to look it over.
    print(*w, [&](base::w_preview_base& p) { looksRight(p, printed); });
    rt::testing::answerNextMessageBox(2);
    rt::Close(w);
    realinput::settle();
}

// A run added to a line after another line's runs were stored prints with
// its own line's runs, not on a page of its own under a second heading.
TEST_F(LinesPrint, ARunAddedLaterPrintsWithTheRestOfItsLine)
{
    exec(QStringLiteral(
        "INSERT INTO kivu_scheduling_every_detail (yw_code, line, everydate, flight, cp, driver, startdate, startorder, "
        "site, totalmoney, oilnum, kilmetre, revolution) VALUES "
        "('000001', 'L01', '2027-01-02 00:00:00', 'K103', '鄂A00004', '李四', '1900-01-01 09:00:00', '3', '武昌站', 0, 0, 0, 0)"));
    auto* w = openWindow<w_scheduling_every>(QStringLiteral("w_scheduling_every"));
    ASSERT_NE(w, nullptr);
    queryDay(*w, QDate(2027, 1, 2));
    const Printed printed = print(*w);
    ASSERT_TRUE(printed.opened);
    ASSERT_EQ(printed.pages.size(), 2);
    const QString first = flat(printed.pages[0]);
    for (const char* run : {"K101", "K102", "K103"})
        EXPECT_TRUE(first.contains(QLatin1String(run))) << run << " in\n" << printed.pages[0].toStdString();
    EXPECT_LT(first.indexOf(QLatin1String("K102")), first.indexOf(QLatin1String("K103"))) << "not in the stored order";
    EXPECT_FALSE(first.contains(QLatin1String("K201")));
    EXPECT_TRUE(flat(printed.pages[1]).contains(QLatin1String("K201")));
    rt::testing::answerNextMessageBox(2);
    rt::Close(w);
    realinput::settle();
}

// The schedule sheet as it is drawn: the captions and the rules of its
// table at their places, the table ending at 3506, the weekday and the day
// below the line's name and code, and no order of its own.
TEST(ScheduleSheet, CaptionsRulesAndHeadingStandWhereTheSheetDrawsThem)
{
    QFile f(QStringLiteral(":/lines/dw/dw_scheduling_every_print.dw"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    rt::dw::DataStore ds;
    ASSERT_EQ(ds.Create(QString::fromUtf8(f.readAll())), QString());
    const rt::dw::Definition& def = *ds.definition();
    auto at = [&](const QString& name) -> const rt::dw::ObjectDef& {
        static const rt::dw::ObjectDef none;
        const int k = def.objectIndex(name);
        return k < 0 ? none : def.objectDef(k);
    };
    const char* columns[] = {"flight", "cp", "driver", "startdate", "startorder", "site",
                             "totalmoney", "oilnum", "kilmetre", "revolution", "enddate", "memo"};
    const char* captions[] = {"班次", "车牌", "司机", "出场时间", "出场次序", "站点",
                              "收入", "用油量", "公里数", "转数", "回场时间", "备注"};
    const int captionX[] = {18, 224, 521, 818, 987, 1157, 1710, 2007, 2304, 2601, 2898, 3195};
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("kivu_scheduling_every_detail_%1").arg(QLatin1String(columns[i]));
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ds.Describe(name + QStringLiteral("_t.text")), QString::fromUtf8(captions[i]));
        EXPECT_EQ(at(name + QStringLiteral("_t")).x, captionX[i]);
        EXPECT_EQ(ds.Describe(name + QStringLiteral("_t.font.face")), QStringLiteral("Arial"));
        EXPECT_EQ(ds.Describe(name + QStringLiteral("_t.font.height")), QStringLiteral("-9"));
        EXPECT_EQ(ds.Describe(name + QStringLiteral("_t.font.weight")), QStringLiteral("400"));
        EXPECT_EQ(at(name).x, captionX[i]) << "the value stands under its caption";
    }
    // Each caption and each value in a ruled cell of its own, the cells
    // ruled across the sheet from 9 to 3506 and between the columns.
    const int edges[] = {9, 215, 512, 809, 978, 1147, 1705, 1998, 2295, 2592, 2889, 3186, 3506};
    int top = INT_MAX;
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("kivu_scheduling_every_detail_%1").arg(QLatin1String(columns[i]));
        for (const QString& object : {name + QStringLiteral("_t"), name}) {
            SCOPED_TRACE(object.toStdString());
            const int k = def.objectIndex(object);
            ASSERT_GE(k, 0);
            EXPECT_EQ(testsupport::cellProblem(def, k), "");
            const std::optional<QRect> cell = testsupport::cellOf(def, k);
            ASSERT_TRUE(cell.has_value());
            EXPECT_EQ(cell->left(), edges[i]);
            EXPECT_EQ(cell->right(), edges[i + 1]);
            if (object.endsWith(QLatin1String("_t")))
                top = std::min(top, cell->top());
        }
    }
    // The heading: name and code side by side in 14-point bold Arial, the
    // weekday and the day below them, on the right.
    const rt::dw::ObjectDef& name = at(QStringLiteral("kivu_scheduling_every_main_line_name"));
    const rt::dw::ObjectDef& code = at(QStringLiteral("kivu_scheduling_every_main_line"));
    ASSERT_EQ(name.band, QStringLiteral("header"));
    ASSERT_EQ(code.band, QStringLiteral("header"));
    EXPECT_EQ(name.y, code.y);
    EXPECT_GE(code.x, name.x + name.width);
    for (const char* o : {"kivu_scheduling_every_main_line_name", "kivu_scheduling_every_main_line"}) {
        EXPECT_EQ(ds.Describe(QString::fromUtf8(o) + QStringLiteral(".font.face")), QStringLiteral("Arial")) << o;
        EXPECT_EQ(ds.Describe(QString::fromUtf8(o) + QStringLiteral(".font.height")), QStringLiteral("-14")) << o;
        EXPECT_EQ(ds.Describe(QString::fromUtf8(o) + QStringLiteral(".font.weight")), QStringLiteral("700")) << o;
    }
    for (const char* o : {"compute_week", "compute_day"}) {
        const rt::dw::ObjectDef& d = at(QString::fromUtf8(o));
        EXPECT_GE(d.y, name.y + name.height) << o << " is not below the line's name";
        EXPECT_LT(d.y + d.height, top) << o << " is not above the table";
        EXPECT_GT(d.x, 3506 / 2) << o << " is not on the right";
    }
    EXPECT_EQ(ds.Describe(QStringLiteral("compute_day.expression")),
              QStringLiteral("String (kivu_scheduling_every_main_everydate ,'yyyy年mm月dd日')"));
    // No order of its own: the rows come as the database returns them.
    EXPECT_EQ(ds.Describe(QStringLiteral("datawindow.table.sort")), QStringLiteral("?"));
    EXPECT_FALSE(ds.Describe(QStringLiteral("datawindow.table.select")).contains(QLatin1String("ORDER BY"), Qt::CaseInsensitive));
}

// 回场登记: the runs of the chosen line with the footer the grid shows (the
// count and the sums under their columns) on paper, on every page across.
TEST_F(LinesPrint, TheReturnsPrintTheirFooterOnEveryPageAcross)
{
    auto* w = openWindow<w_scheduling_every_account>(QStringLiteral("w_scheduling_every_account"));
    ASSERT_NE(w, nullptr);
    queryDay(*w, QDate(2027, 1, 2));
    ASSERT_EQ(w->dw_report->RowCount(), 2);
    realinput::click(w->dw_report->viewport(), w->dw_report->itemRect(1, QStringLiteral("line_name")).center());
    realinput::settle();
    ASSERT_EQ(w->dw_detail->RowCount(), 2);
    int across = 0;
    Printed printed = print(*w, [&](base::w_preview_base& p) { across = p.dw_print->view().renderer().pagesAcross(); });
    ASSERT_TRUE(printed.opened);
    ASSERT_GE(across, 1);
    ASSERT_EQ(printed.pages.size(), across);
    const QString all = flat(printed.pages.join(QString()));
    for (const QString& s : {QStringLiteral("共2条数据"), QStringLiteral("335.50"), QStringLiteral("52.50"),
                             QStringLiteral("416.50"), QStringLiteral("K101"), QStringLiteral("鄂A00002")})
        EXPECT_TRUE(all.contains(s)) << s.toStdString() << " in\n" << printed.pages.join(QStringLiteral("\n----\n")).toStdString();
    print(*w, [&](base::w_preview_base& p) { looksRight(p, printed); });
    rt::testing::answerNextMessageBox(2);
    rt::Close(w);
    realinput::settle();
}

} // namespace
