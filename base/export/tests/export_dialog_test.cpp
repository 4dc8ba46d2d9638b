// The export dialog as a clerk uses it: pick a type, press 导出, answer the
// file dialog and the questions, read the file that was written.
#include "export_fixture.h"
#include "xlsx_reader.h"

#include "base/export/w_dw_export.h"

#include "runtime/dw/datawindow.h"

#include "runtime/gbk.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/keys.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

using namespace exporttest;
using base::w_dw_export;

namespace {

// Two titles occur in the dialog's messages, and the expected strings join title and text with a
// bar. The workbook messages, the missing type and the missing Word exporter use this one; the
// messages of the other file types use the next.
const QString kTip = QStringLiteral("提示");
const QString kInfo = QStringLiteral("提示信息");

// Files may grow to `bytes` while it lives: a write past that fails as on
// a full disk.
class FileSizeLimit {
public:
    // The size limit and the signal handler belong to the whole process, so every file written
    // during this object's life is limited, not just the export's.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // By default SIGXFSZ ends the process. With the signal ignored, the oversized write
        // returns an error that the exporter can report, so this must come before the limit is
        // lowered.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = m_old;
        // Only the soft limit goes down. The hard limit is copied unchanged from the old values,
        // which lets the destructor raise the soft limit again without privileges.
        l.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler, the reverse of the constructor, so the low limit
        // is never in force while the signal could still end the process.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

class ExportDialog : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        base::registerExportWindows();
    }
    // Opens the dialog on the grid and hands it to `use`; the dialog is then
    // closed with 退出.
    void withDialog(rt::dw::DataStore& grid, std::function<void(w_dw_export&)> use)
    {
        bool ran = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* d = qobject_cast<w_dw_export*>(&w);
            ASSERT_NE(d, nullptr);
            // Set only once the window has proved to be the export dialog, so a missing or
            // different window fails the check at the end.
            ran = true;
            use(*d);
            d->cb_2->TriggerEvent(QStringLiteral("clicked"));
        });
        EXPECT_EQ(base::openExportDialog(grid), 1);
        EXPECT_TRUE(ran);
    }
    static void pick(w_dw_export& d, rt::RadioButton* rb)
    {
        // The button is checked before its event is sent, so the handler finds the state it would
        // have after a real click.
        rb->setChecked(true);
        rb->TriggerEvent(QStringLiteral("clicked"));
    }
    static void press(w_dw_export& d) { d.cb_1->TriggerEvent(QStringLiteral("clicked")); }
};

TEST_F(ExportDialog, ShowsTheSevenTypesInChineseAndAsksForOne)
{
    auto grid = makeGrid();
    withDialog(*grid, [&](w_dw_export& d) {
        EXPECT_EQ(d.title(), QStringLiteral("数据导出"));
        EXPECT_EQ(d.gb_1->text(), QStringLiteral("导出类型选择"));
        EXPECT_EQ(d.idw_data, grid.get());
        const std::pair<rt::RadioButton*, const char*> shown[] = {
            {d.rb_1, "EXCEL文档"}, {d.rb_4, "文本文档"}, {d.rb_5, "PSR报表"},  {d.rb_11, "WKS(Lotus 1-2-3格式)"},
            {d.rb_6, "HTM文档"},   {d.rb_2, "WORD文档"}, {d.rb_3, "PDF文档"},
        };
        for (const auto& [rb, text] : shown) {
            EXPECT_TRUE(rb->visible()) << text;
            EXPECT_EQ(rb->text(), QString::fromUtf8(text));
        }
        pick(d, d.rb_2);
        EXPECT_EQ(d.is_type, QStringLiteral("word"));
        pick(d, d.rb_3);
        EXPECT_EQ(d.is_type, QStringLiteral("pdf1"));
        // The picks above left "pdf1" behind. Emptying the code brings back the state of nothing
        // chosen, although rb_3 is still checked, so the question below depends on is_type and not
        // on the buttons.
        d.is_type.clear();
        EXPECT_FALSE(d.rb_7->visible());
        EXPECT_FALSE(d.rb_10->visible());
        EXPECT_TRUE(d.cb_1->isDefault());
        press(d);
        EXPECT_EQ(messages(), QStringList({kTip + "|请选择要导出的数据类型！"}));
        // The missing type is noticed before any file dialog is shown, and the dialog stays open
        // for a choice.
        EXPECT_TRUE(asked.empty());
        EXPECT_TRUE(d.isOpen());
    });
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ExportDialog, WorkbookOfTheGridAsTheClerkSeesIt)
{
    auto grid = makeGrid();
    // Starts the grid in print preview, so that the check at the end can tell whether the export
    // put the mode back.
    grid->Modify(QStringLiteral("DataWindow.Print.Preview=yes"));
    const QString target = path(QStringLiteral("车辆.xlsx"));
    // The clerk answers with the old .xls suffix, but the workbook is read from the .xlsx path:
    // the export has to correct the suffix.
    answerFileDialog(path(QStringLiteral("车辆.xls")));
    withDialog(*grid, [&](w_dw_export& d) {
        pick(d, d.rb_1);
        EXPECT_EQ(d.is_type, QStringLiteral("excel"));
        press(d);
        // Done: the dialog is gone, so the next Return starts nothing.
        EXPECT_FALSE(d.isOpen());
    });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, QStringLiteral("请输入要保存的文件名称"));
    EXPECT_EQ(asked[0].filter, QStringLiteral("EXCEL文件 (*.XLSX),*.XLSX"));
    EXPECT_EQ(messages(), QStringList({kTip + "|文件导出成功！"}));
    const xlsx::Book b = xlsx::read(target);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.row(1, 8), expectedHeader());
    EXPECT_EQ(b.row(2, 7), QStringList({"1", "鄂A10001", "007", "可用", "第一车队", "1234.5", "鄂A10001/1"}));
    // The shown row with id 3 follows id 1 directly because one row is filtered out. Its last cell
    // ends in /2, the row's place in the shown grid and not its id. An empty amount stays an empty
    // cell and does not become 0.
    EXPECT_EQ(b.row(3, 7), QStringList({"3", "鄂B20003", "0123", "停运", "第二车队", "", "鄂B20003/2"}));
    // One heading row plus the two shown rows; a third data row would mean that the filtered row
    // had been written.
    EXPECT_EQ(b.maxRow, 3);
    // C2 holds 007, which would lose its zeros as a number.
    EXPECT_TRUE(b.isText("C2"));
    EXPECT_FALSE(b.has("I2"));
    EXPECT_EQ(b.style("D3").fontName, QStringLiteral("宋体"));
    // The grid is back in preview; its rows and filter are untouched.
    EXPECT_EQ(grid->Describe(QStringLiteral("DataWindow.Print.Preview")), QStringLiteral("yes"));
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->FilteredCount(), 1);
}

TEST_F(ExportDialog, ExistingWorkbookIsReplacedOnlyOnYes)
{
    auto grid = makeGrid();
    const QString target = path(QStringLiteral("车辆.xlsx"));
    writeAll(target, "old workbook");
    withDialog(*grid, [&](w_dw_export& d) {
        pick(d, d.rb_1);
        // No (the default button) keeps the file.
        answerFileDialog(target);
        press(d);
        ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
        const auto q = rt::testing::shownMessages()[0];
        EXPECT_EQ(q.title + "|" + q.text, kTip + "|文件已存在是否覆盖？");
        EXPECT_EQ(q.icon, rt::Icon::Information);
        EXPECT_EQ(q.buttons, rt::Buttons::YesNo);
        // Buttons count from 1, so 2 is No: pressing Return by habit cannot destroy a file.
        EXPECT_EQ(q.defaultButton, 2);
        EXPECT_EQ(readAll(target), QByteArray("old workbook"));
        // Yes replaces it with the new workbook.
        rt::testing::clearMessages();
        answerFileDialog(target);
        // The answer is for the next box only, which is the overwrite question; the success
        // message after it needs none.
        rt::testing::answerNextMessageBox(1);
        press(d);
        EXPECT_EQ(messages(), QStringList({kTip + "|文件已存在是否覆盖？", kTip + "|文件导出成功！"}));
    });
    EXPECT_EQ(xlsx::read(target).text("B2"), QStringLiteral("鄂A10001"));
    // One name in the folder also shows that no temporary file stays behind after the replacement.
    EXPECT_EQ(files(), QStringList({"车辆.xlsx"}));
}

TEST_F(ExportDialog, WorkbookHeldByAnotherProgramIsLeftAlone)
{
    auto grid = makeGrid();
    const QString target = path(QStringLiteral("打开的.xlsx"));
    writeAll(target, "in use");
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // An flock lock belongs to the open file description, so the exporter's own open of the file
    // conflicts with this one even within the same process. The descriptor must stay open until
    // the dialog is done, since closing it frees the lock.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    answerFileDialog(target);
    withDialog(*grid, [&](w_dw_export& d) {
        pick(d, d.rb_1);
        press(d);
        EXPECT_TRUE(d.isOpen()); // not written: the clerk may try again
    });
    ::close(fd);
    // This is the only message: a held file is reported without the overwrite question being asked
    // first.
    EXPECT_EQ(messages(), QStringList({kTip + "|文件被打开，请先关闭此文件！"}));
    EXPECT_EQ(readAll(target), QByteArray("in use"));
}

TEST_F(ExportDialog, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    // Sixty rows make both the workbook and the text file outgrow the 256 bytes allowed below.
    auto grid = makeGrid(60);
    const QString book = path(QStringLiteral("车辆.xlsx"));
    const QString text = path(QStringLiteral("车辆.TXT"));
    writeAll(book, "old workbook");
    writeAll(text, "old text");
    withDialog(*grid, [&](w_dw_export& d) {
        // The old files are written before the limit starts, and it ends with this lambda, before
        // the dialog is closed and the files are read back.
        FileSizeLimit limit(256);
        pick(d, d.rb_1);
        answerFileDialog(book);
        rt::testing::answerNextMessageBox(1); // overwrite: yes
        press(d);
        pick(d, d.rb_4);
        answerFileDialog(text);
        press(d);
    });
    const QStringList shown = messages();
    // The three are the overwrite question for the workbook, its failure, and the failure of the
    // text file. The text export shows no overwrite question of its own here, so only one answer
    // is given above.
    ASSERT_EQ(shown.size(), 3);
    // The cause in the clerk's words, the system's own text in the log.
    EXPECT_EQ(shown[1], kTip + "|文件导出失败！\r\n文件超过了允许的大小");
    EXPECT_EQ(shown[2], kInfo + "|保存为TXT文件失败！\r\n文件超过了允许的大小");
    EXPECT_EQ(readAll(book), QByteArray("old workbook"));
    EXPECT_EQ(readAll(text), QByteArray("old text"));
    // The half-written output must be gone too, not just the old files kept.
    EXPECT_EQ(files(), QStringList({"车辆.TXT", "车辆.xlsx"}));
}

// WKS labels as (row, text), read from the worksheet's records.
std::vector<std::pair<int, QString>> wksLabels(const QByteArray& b, bool* wellFormed)
{
    std::vector<std::pair<int, QString>> out;
    int at = 0, first = -1, last = -1;
    while (at + 4 <= b.size()) {
        // Each record starts with a two-byte type and a two-byte length, low byte first: 0F 00
        // gives 15. The uchar casts keep bytes from 0x80 up from turning negative where char is
        // signed.
        const int type = uchar(b[at]) | uchar(b[at + 1]) << 8;
        const int len = uchar(b[at + 2]) | uchar(b[at + 3]) << 8;
        if (first < 0)
            first = type;
        last = type;
        const QByteArray data = b.mid(at + 4, len);
        // A label's data has its row in bytes 3 and 4 and its text from byte 6 up to a NUL, in
        // GBK. Shorter data has no text to read.
        if (type == 0x000F && data.size() > 6) {
            const int row = uchar(data[3]) | uchar(data[4]) << 8;
            QByteArray t = data.mid(6);
            t.truncate(t.indexOf('\0'));
            out.emplace_back(row, rt::fromGbk(t));
        }
        // The length leaves out the four header bytes. A record with 10 bytes of data therefore
        // moves `at` by 14.
        at += 4 + len;
    }
    *wellFormed = at == b.size() && first == 0x0000 && last == 0x0001;
    // A record cut short leaves `at` beyond the size, and one to three stray bytes leave it below,
    // so either counts as malformed. Empty input does too, since no first record was seen. The
    // labels found so far are returned in any case, so the caller has to check the flag.
    return out;
}

TEST_F(ExportDialog, EveryTypeWritesAFileThatReadsBack)
{
    auto grid = makeGrid();
    const QString cwd = QDir::currentPath();
    const QStringList plates{"鄂A10001", "鄂B20003"};
    struct Case {
        const char* code;       // what the dialog's is_type holds
        const char* file;
    };
    // The order matters: the checks below find a type's file dialog and message by its index here,
    // such as 7 for DB1 and 9 for pdf1.
    const Case cases[] = {
        {"excel", "e.xlsx"}, {"TXT", "t.TXT"}, {"PSR", "p.PSR"}, {"HTM", "h.HTM"}, {"WKS", "w.WKS"},
        {"XML", "x.XML"}, {"SQL", "s.SQL"}, {"DB1", "d.DB"}, {"pdf2", "b.PDF"}, {"pdf1", "a.PDF"},
    };
    for (const Case& c : cases)
        withDialog(*grid, [&](w_dw_export& d) {
            // The code is set directly because XML, SQL, DB1 and pdf2 are not reached through the
            // visible buttons.
            d.is_type = QString::fromLatin1(c.code);
            answerFileDialog(path(QString::fromLatin1(c.file)));
            press(d);
            EXPECT_FALSE(d.isOpen()) << c.code; // written: the dialog has closed
        });
    ASSERT_EQ(asked.size(), std::size(cases));
    EXPECT_EQ(QDir::currentPath(), cwd); // the exports never move the current directory
    EXPECT_EQ(asked[1].title, QStringLiteral("选择保存文件"));
    EXPECT_EQ(asked[1].filter, QStringLiteral("TXT文件 (*.TXT),*.TXT"));
    EXPECT_EQ(asked[7].filter, QStringLiteral("DB文件 (*.DB),*.DB"));
    EXPECT_EQ(asked[8].filter, QStringLiteral("PDF文件 (*.PDF),*.PDF"));
    const QStringList shown = messages();
    // Exactly one message for each export, so `shown` and `cases` share their indexes.
    ASSERT_EQ(shown.size(), int(std::size(cases)));
    EXPECT_EQ(shown[0], kTip + "|文件导出成功！");
    EXPECT_EQ(shown[1], kInfo + "|保存为TXT文件成功！\r\n文件为：" + path("t.TXT"));
    // The code DB1 appears to the clerk as DB, and pdf1 as PDF: the messages and filters use the
    // file type, not the internal code.
    EXPECT_EQ(shown[7], kInfo + "|保存为DB文件成功！\r\n文件为：" + path("d.DB"));
    EXPECT_EQ(shown[9], kInfo + "|保存为PDF文件成功！\r\n文件为：" + path("a.PDF"));

    // Workbook.
    EXPECT_EQ(xlsx::read(path("e.xlsx")).row(3, 2), QStringList({"3", "鄂B20003"}));
    // Text: a heading line, then the two rows the grid shows.
    {
        auto back = makeGrid(0);
        EXPECT_EQ(back->ImportFile(path("t.TXT"), 2), 2);
        EXPECT_EQ(back->GetItemString(2, "cp"), plates[1]);
        EXPECT_EQ(back->GetItemString(1, "selfno"), QStringLiteral("007"));
    }
    // The report file loads as a data object with its rows and filter.
    {
        rt::dw::DataStore back;
        ASSERT_EQ(back.DataObject(path("p.PSR")), 1);
        EXPECT_EQ(back.RowCount(), 2);
        // The report file keeps the filtered row as well, unlike the other formats checked here,
        // which hold only what the grid shows.
        EXPECT_EQ(back.FilteredCount(), 1);
        EXPECT_EQ(back.GetItemString(1, "cp"), plates[0]);
    }
    // HTML and XML: well formed, the shown rows and not the filtered one.
    for (const char* f : {"h.HTM", "x.XML"}) {
        const QString doc = QString::fromUtf8(readAll(path(QString::fromLatin1(f))));
        EXPECT_TRUE(doc.contains(plates[0]) && doc.contains(plates[1])) << f;
        EXPECT_FALSE(doc.contains(QStringLiteral("鄂A10002"))) << f;
    }
    EXPECT_TRUE(QString::fromUtf8(readAll(path("h.HTM"))).contains(QStringLiteral("<table"), Qt::CaseInsensitive));
    {
        QXmlStreamReader x(readAll(path("x.XML")));
        // atEnd() also becomes true at the first error, so the loop ends on malformed XML and
        // hasError() tells the two cases apart.
        while (!x.atEnd())
            x.readNext();
        EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    }
    // SQL: the statements run against an empty table and give the rows.
    {
        rt::Transaction t;
        t.Database = path("check.db");
        ASSERT_EQ(t.Connect(), 0);
        // The table needs the name and columns that the exported statements insert into, or they
        // fail when run.
        ASSERT_EQ(t.ExecuteImmediate(QStringLiteral(
                      "CREATE TABLE t_car (id INTEGER, cp VARCHAR(20), selfno VARCHAR(10), zt VARCHAR(10), "
                      "unit VARCHAR(10), je DECIMAL(12,2), memo VARCHAR(50), rq DATETIME)")),
                  0);
        const QString sql = QString::fromUtf8(readAll(path("s.SQL")));
        int statements = 0;
        // Relies on one statement per line. A text value with a line break in it would be split in
        // two and fail to run.
        for (const QString& st : sql.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (st.trimmed().isEmpty())
                continue;
            EXPECT_EQ(t.ExecuteImmediate(st), 0) << st.toStdString() << " " << t.SQLErrText.toStdString();
            ++statements;
        }
        // Two shown rows give two statements; the filtered row gets none.
        EXPECT_EQ(statements, 2);
        QString cp;
        t.SelectInto(QStringLiteral("SELECT cp FROM t_car WHERE id = 3"), {}, {cp});
        EXPECT_EQ(cp, plates[1]);
        t.Disconnect();
    }
    // WKS: a worksheet from BOF to EOF whose labels hold the plates.
    {
        bool wellFormed = false;
        const auto labels = wksLabels(readAll(path("w.WKS")), &wellFormed);
        EXPECT_TRUE(wellFormed);
        // Worksheet rows count from 0 and the headings take row 0, so the first plate is at row 1
        // and the second at row 2.
        EXPECT_NE(std::find(labels.begin(), labels.end(), std::make_pair(1, plates[0])), labels.end());
        EXPECT_NE(std::find(labels.begin(), labels.end(), std::make_pair(2, plates[1])), labels.end());
    }
    // dBASE: imports back as the two rows.
    {
        // The import gets the file under the usual dBASE suffix. QFile::copy never overwrites, so
        // d.dbf must not exist yet.
        ASSERT_TRUE(QFile::copy(path("d.DB"), path("d.dbf")));
        auto back = makeGrid(0);
        // No start line is given, unlike for the text file: dBASE keeps its field names in the
        // file header, not in a record.
        EXPECT_EQ(back->ImportFile(path("d.dbf")), 2);
        EXPECT_EQ(back->GetItemString(2, "cp"), plates[1]);
    }
    // PDF, both ways: a document with a page.
    for (const char* f : {"a.PDF", "b.PDF"}) {
        const QByteArray pdf = readAll(path(QString::fromLatin1(f)));
        EXPECT_TRUE(pdf.startsWith("%PDF-")) << f;
        // PDF allows a space between the two names but does not require it, so both spellings
        // count.
        EXPECT_TRUE(pdf.contains("/Type /Page") || pdf.contains("/Type/Page")) << f;
    }
}

TEST_F(ExportDialog, CancelledOrUnknownTypes)
{
    auto grid = makeGrid();
    withDialog(*grid, [&](w_dw_export& d) {
        // A cancelled file dialog writes and says nothing, for every type.
        for (rt::RadioButton* rb : {d.rb_1, d.rb_4, d.rb_5, d.rb_11, d.rb_6}) {
            pick(d, rb);
            press(d);
        }
        EXPECT_TRUE(rt::testing::shownMessages().empty());
        // A code outside the table fails after the file dialog.
        d.is_type = QStringLiteral("ABC");
        answerFileDialog(path("x.ABC"));
        press(d);
        // No reason follows the failure here, and the unknown code itself is named as the file
        // type.
        EXPECT_EQ(messages(), QStringList({kInfo + "|保存为ABC文件失败！"}));
        // Word without a Word exporter says so plainly; with one it gets the
        // grid while the dialog is hidden, and the dialog comes back when
        // nothing was saved.
        d.is_type = QStringLiteral("word");
        press(d);
        // The message about ABC is still in the list, so only the last one is looked at.
        EXPECT_EQ(rt::testing::lastMessage().title, kTip);
        EXPECT_TRUE(rt::testing::lastMessage().text.contains(QStringLiteral("WORD")));
        bool hiddenDuring = false;
        rt::dw::DataStore* got = nullptr;
        // The exporter notes the visibility while it runs, since the dialog is shown again by the
        // time press() returns. Its return value of 0 stands for nothing saved.
        w_dw_export::setWordExporter([&](rt::dw::DataStore& ds, rt::dw::DataWindow*) {
            got = &ds;
            hiddenDuring = !d.visible();
            return 0;
        });
        press(d);
        // The exporter is set on the class, not on this dialog, and refers to local variables of
        // this lambda. Left in place, it would be called by a later test after those are gone.
        w_dw_export::setWordExporter({});
        EXPECT_EQ(got, grid.get());
        EXPECT_TRUE(hiddenDuring);
        EXPECT_TRUE(d.visible());
        EXPECT_TRUE(d.isOpen());
    });
    EXPECT_EQ(files(), QStringList());
}

TEST_F(ExportDialog, EscapeClosesTheDialog)
{
    auto grid = makeGrid();
    // Starts as true so that the test also fails if the hook never runs. withDialog() is not used
    // because its own 退出 click would close the dialog whatever Escape did.
    bool open = true;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        rt::testing::pressKey(w, rt::Key::Escape);
        open = w.isOpen();
    });
    base::openExportDialog(*grid);
    EXPECT_FALSE(open);
}

} // namespace

namespace {

TEST_F(ExportDialog, OpensOnTheDataWindowControl)
{
    auto grid = makeGrid();
    rt::Window host;
    rt::dw::DataWindow dw(&host, QStringLiteral("dw_report"));
    ASSERT_TRUE(dw.Create(gridSyntax()).isEmpty());
    // The control shows the grid's rows through sharing and has none of its own, so the export has
    // to work on shared data.
    ASSERT_EQ(grid->ShareData(dw.store()), 1);
    answerFileDialog(path(QStringLiteral("控件.xlsx")));
    bool ran = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto& d = static_cast<w_dw_export&>(w);
        ran = true;
        // For a control, the dialog works on the store inside it, not on the grid that shares its
        // rows.
        EXPECT_EQ(d.idw_data, &dw.store());
        d.is_type = QStringLiteral("excel");
        d.cb_1->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_EQ(base::openExportDialog(dw), 1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(messages(), QStringList({"提示|文件导出成功！"}));
    EXPECT_EQ(xlsx::read(path(QStringLiteral("控件.xlsx"))).text("B2"), QStringLiteral("鄂A10001"));
    EXPECT_TRUE(dw.redraw());
}

} // namespace

namespace {

TEST(FileDialogFilter, RuntimeFilterBecomesQtFilter)
{
    // The input is a list of description and pattern pairs split by commas. The brackets in the
    // description are filled again with the pattern in both letter cases.
    EXPECT_EQ(base::qtFileFilter(QStringLiteral("Excel file (*.XLSX),*.XLSX")),
              QStringLiteral("Excel file (*.XLSX *.xlsx)"));
    // 所有文件 has no brackets, so they are added. *.* has no letters and stays single. Qt separates
    // the entries with two semicolons.
    EXPECT_EQ(base::qtFileFilter(QStringLiteral("TXT文件 (*.TXT),*.TXT,所有文件,*.*")),
              QStringLiteral("TXT文件 (*.TXT *.txt);;所有文件 (*.*)"));
}

TEST_F(ExportDialog, FileDialogOpensInTheLastFolderWithTheWindowsTitle)
{
    auto grid = makeGrid();
    rt::Window report;
    report.setTitle(QStringLiteral("采购入库报表"));
    rt::dw::DataWindow dw(&report, QStringLiteral("dw_report"));
    ASSERT_TRUE(dw.Create(gridSyntax()).isEmpty());
    ASSERT_EQ(grid->ShareData(dw.store()), 1);
    // The button is passed as a pointer to member because each call opens a new dialog, whose
    // buttons do not exist yet when the call is made.
    const auto exportFrom = [&](rt::RadioButton* w_dw_export::*button, const QString& answer) {
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto& d = static_cast<w_dw_export&>(w);
            pick(d, d.*button);
            answerFileDialog(answer);
            press(d);
            // A cancelled export leaves the dialog open, and it must be closed before
            // openExportDialog() can return.
            if (d.isOpen())
                d.cb_2->TriggerEvent(QStringLiteral("clicked"));
        });
        base::openExportDialog(dw, &report);
    };
    // The folder has to exist before the first export, which saves into it.
    QDir(dir.path()).mkdir(QStringLiteral("报表"));
    exportFrom(&w_dw_export::rb_1, path(QStringLiteral("报表/一月.xlsx")));
    exportFrom(&w_dw_export::rb_4, path(QStringLiteral("二月.TXT")));
    exportFrom(&w_dw_export::rb_6, QString()); // cancelled
    ASSERT_EQ(asked.size(), 3u);
    // First the documents folder, then wherever the clerk last saved.
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A machine without a documents folder skips this check, but the next one still rules out the
    // current directory.
    if (QFileInfo(docs).isDir()) {
        EXPECT_EQ(asked[0].folder, docs);
    }
    EXPECT_NE(asked[0].folder, QDir::currentPath());
    // The folder is remembered from one dialog to the next: the second opens in 报表, where the
    // first saved, and the third in the test folder, where the second saved.
    EXPECT_EQ(asked[1].folder, path(QStringLiteral("报表")));
    EXPECT_EQ(asked[2].folder, dir.path());
    // The report window's title is the proposed name, with the type's extension.
    EXPECT_EQ(asked[0].name, QStringLiteral("采购入库报表.xlsx"));
    // The proposed suffix is in small letters although the type's filter is written *.TXT.
    EXPECT_EQ(asked[1].name, QStringLiteral("采购入库报表.txt"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("报表/一月.xlsx"))));
}

TEST_F(ExportDialog, FileFiltersAreChineseAndOfferBothLetterCases)
{
    EXPECT_EQ(base::qtFileFilter(QStringLiteral("EXCEL文件 (*.XLSX),*.XLSX")), QStringLiteral("EXCEL文件 (*.XLSX *.xlsx)"));
    EXPECT_EQ(base::qtFileFilter(QStringLiteral("TXT文件 (*.TXT),*.TXT")), QStringLiteral("TXT文件 (*.TXT *.txt)"));
}

TEST_F(ExportDialog, AWorksheetThatWouldLoseRowsOrTextIsNotWritten)
{
    // More rows than a Lotus worksheet holds; a text its code page lacks;
    // a text longer than a label.
    auto many = makeGrid(12400);
    // The grid's filter hides some of the 12400 rows made, so this makes sure that enough are
    // still shown to pass the limit. With the heading row, 8191 data rows fill 8192 worksheet
    // rows.
    ASSERT_GT(many->RowCount(), 8191);
    auto emoji = makeGrid();
    emoji->SetItem(1, "memo", rt::Value(QStringLiteral("笑脸😀")));
    auto longText = makeGrid();
    // This character exists in GBK and takes two bytes there, so 130 of them make 260 bytes: the
    // text fails for its length, not for its code page.
    longText->SetItem(2, "memo", rt::Value(QString(130, QChar(0x5907))));
    // The pointers only borrow the grids, which the variables above own until the test ends.
    const std::pair<rt::dw::DataStore*, QString> cases[] = {
        {many.get(), QStringLiteral("WKS工作表最多容纳8191行数据")},
        {emoji.get(), QStringLiteral("第1行的“笑脸😀”WKS工作表容纳不下")},
        {longText.get(), QStringLiteral("第2行")},
    };
    for (const auto& [grid, why] : cases) {
        // Without this, the messages of the earlier cases would still be counted below.
        rt::testing::clearMessages();
        const QString target = path(QStringLiteral("w.WKS"));
        withDialog(*grid, [&](w_dw_export& d) {
            pick(d, d.rb_11);
            answerFileDialog(target);
            press(d);
            EXPECT_TRUE(d.isOpen());
        });
        ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
        // Only the beginning is compared, so a case may give just the start of its reason, as the
        // third does with the row number.
        EXPECT_TRUE(rt::testing::lastMessage().text.startsWith(QStringLiteral("保存为WKS文件失败！\r\n") + why))
            << rt::testing::lastMessage().text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    EXPECT_EQ(files(), QStringList());
}

} // namespace
