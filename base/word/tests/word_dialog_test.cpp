// A clerk picks WORD文档 or PDF文档 in the export dialog of a list window:
// the progress bar stands over the grid while the document is written, the
// document opens in the desktop's program, and a real reader opens both.
#include "word_fixture.h"
#include "../../export/tests/office_reader.h"

#include "base/export/w_dw_export.h"
#include "base/uo_hprogressbar.h"
#include "base/word/nvo_dwtoword.h"

#include "runtime/dw/datawindow.h"

#include <QTimer>

using namespace exporttest;
using namespace wordtest;
using base::w_dw_export;

namespace {

class ExportDialogDocuments : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        base::registerExportWindows();
        base::registerWordExport();
        host.setTitle(QStringLiteral("车辆信息"));
        host.Resize(3000, 2000);
        dw = new rt::dw::DataWindow(&host, QStringLiteral("dw_report"));
        ASSERT_TRUE(dw->Create(gridSyntax()).isEmpty());
        dw->Move(20, 200);
        dw->Resize(2800, 1600);
        grid = makeGrid();
        ASSERT_EQ(grid->ShareData(dw->store()), 1);
    }
    void TearDown() override
    {
        base::w_dw_export::setWordExporter({});
        ExportTest::TearDown();
    }
    // Opens the dialog on the list's grid, picks `rb`, presses 导出 with
    // the file dialog answering `file`; whether the dialog closed.
    bool exportAs(rt::RadioButton* w_dw_export::*rb, const QString& file)
    {
        bool closed = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto& d = static_cast<w_dw_export&>(w);
            (d.*rb)->setChecked(true);
            (d.*rb)->TriggerEvent(QStringLiteral("clicked"));
            answerFileDialog(file);
            d.cb_1->TriggerEvent(QStringLiteral("clicked"));
            closed = !d.isOpen();
            if (!closed)
                d.cb_2->TriggerEvent(QStringLiteral("clicked"));
        });
        base::openExportDialog(*dw, &host);
        return closed;
    }
    rt::Window host;
    rt::dw::DataWindow* dw = nullptr;
    std::unique_ptr<rt::dw::DataStore> grid;
};

TEST_F(ExportDialogDocuments, WordShowsItsProgressOverTheGridAndOpensTheDocument)
{
    BarWatch watch(host);
    const QString file = path(QStringLiteral("车辆.docx"));
    EXPECT_TRUE(exportAs(&w_dw_export::rb_2, file));
    watch.stop();
    const std::vector<BarSeen>& seen = watch.seen;

    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.front().visible);
    // Centred over the grid: 20 + 2800 / 2 - 727, 200 + 1600 / 2 - 86.
    EXPECT_EQ(seen.front().x, 693);
    EXPECT_EQ(seen.front().y, 914);
    bool writing = false;
    for (const BarSeen& s : seen)
        writing = writing || s.info == QStringLiteral("正在生成WORD文档....");
    EXPECT_TRUE(writing);
    EXPECT_EQ(seen.back().figure, QStringLiteral("100%"));
    // Gone at the end.
    for (auto* bar : host.findChildren<base::uo_hprogressbar*>())
        EXPECT_TRUE(bar->isDestroyed() || !bar->visible());

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].name, QStringLiteral("车辆信息.docx"));
    EXPECT_EQ(opened, std::vector<QString>{file});
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
    const Content c = readDocx(file);
    QStringList texts;
    for (const Box& b : c.boxes)
        texts << b.text;
    for (const QString& h : expectedHeader())
        EXPECT_TRUE(texts.contains(h)) << h.toStdString();

    // LibreOffice lays the document out: the header and both rows the grid shows.
    REQUIRE_READER(!officetest::officeProgram().isEmpty(), "LibreOffice");
    REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
    const QString pdf = officetest::convert(file, QStringLiteral("pdf"), dir.path(),
                                            path(QStringLiteral("office-profile")));
    ASSERT_FALSE(pdf.isEmpty()) << "LibreOffice did not read the document";
    const QString body = officetest::pdfPages(pdf).join(QLatin1Char('\n'));
    for (const char* t : {"自编号", "状态", "007", "0123", "可用", "停运"})
        EXPECT_TRUE(body.contains(QString::fromUtf8(t))) << t << "\n" << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("008"))); // the row the filter hides
}

TEST_F(ExportDialogDocuments, WithoutADesktopProgramTheMessageSaysWhereTheDocumentIs)
{
    desktopHasProgram = false;
    const QString file = path(QStringLiteral("车辆.docx"));
    EXPECT_TRUE(exportAs(&w_dw_export::rb_2, file));
    EXPECT_EQ(messages(), QStringList({QStringLiteral("提示信息|保存为WORD文档成功！\r\n文件为：") + file}));
    EXPECT_TRUE(QFileInfo(file).size() > 0);
}

TEST_F(ExportDialogDocuments, PdfIsTheGridAsItPrints)
{
    const QString file = path(QStringLiteral("车辆.PDF"));
    EXPECT_TRUE(exportAs(&w_dw_export::rb_3, file));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].filter, QStringLiteral("PDF文件 (*.PDF),*.PDF"));
    EXPECT_EQ(messages(), QStringList({QStringLiteral("提示信息|保存为PDF文件成功！\r\n文件为：") + file}));
    REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
    const QStringList pages = officetest::pdfPages(file);
    ASSERT_FALSE(pages.isEmpty());
    // The columns are as narrow as on paper, and the file's text holds
    // what the page shows: the headings 车牌号码 and 车属单位, a little
    // wider than their cells, narrowed into them whole.
    const QString all = officetest::readLine(pages.join(QLatin1Char('\n')));
    for (const char* t : {"车牌号码", "车属单位", "007", "0123", "可用", "停运", "1,234.50", "2024-03-01"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << t << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("008"))); // the row the filter hides
}

TEST_F(ExportDialogDocuments, ACancelledWordExportBringsTheDialogBack)
{
    EXPECT_FALSE(exportAs(&w_dw_export::rb_2, QString()));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
