// A clerk exports a list with the mouse (a type in the export dialog, then
// 导出) and opens the file in the program a user has: numbers and dates in
// the grid's formats, text the file format cannot hold, a file that cannot
// be written and why, the web page's title.
#include "export_fixture.h"
#include "office_reader.h"
#include "xlsx_reader.h"

#include "base/export/excel_automation.h"
#include "base/export/w_dw_export.h"

#include "runtime/dw/datawindow.h"
#include "runtime/ui/window.h"

#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

using namespace exporttest;
using namespace officetest;
using base::w_dw_export;

namespace {

const QString kTip = QStringLiteral("提示");
const QString kInfo = QStringLiteral("提示信息");

std::vector<QStringList> csvRows(const QString& text)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                field += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty())
        rows.push_back(row << field);
    return rows;
}

class ExportFiles : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        base::registerExportWindows();
        host.setTitle(QStringLiteral("车属单位"));
        profile = path(QStringLiteral("office-profile"));
    }
    // The list window's grid (of that layout) shows `rows`.
    void show(const QString& syntax, std::unique_ptr<rt::dw::DataStore> rows)
    {
        delete dw;
        dw = new rt::dw::DataWindow(&host, QStringLiteral("dw_report"));
        ASSERT_TRUE(dw->Create(syntax).isEmpty());
        if (rt::dw::DataStore* units = dw->store().GetChild(QStringLiteral("unit")))
            for (const char* u : {"U1", "U2"}) {
                const long r = units->InsertRow(0);
                units->SetItem(r, "unit_code", rt::Value(u));
                units->SetItem(r, "unit_name", rt::Value(u[1] == '1' ? QStringLiteral("第一车队") : QStringLiteral("第二车队")));
            }
        data = std::move(rows);
        ASSERT_EQ(data->ShareData(dw->store()), 1);
    }
    // Opens the export dialog of the list's grid, clicks the type and then
    // 导出 with the mouse, the file dialog answering `file`, and closes the
    // dialog with 退出 when it stays; the messages shown.
    QStringList exportByMouse(rt::RadioButton* w_dw_export::*type, const QString& file)
    {
        const qsizetype before = messages().size();
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto& d = static_cast<w_dw_export&>(w);
            QTest::mouseClick((d.*type)->widget(), Qt::LeftButton);
            answerFileDialog(file);
            QTest::mouseClick(d.cb_1->widget(), Qt::LeftButton);
            if (d.isOpen())
                QTest::mouseClick(d.cb_2->widget(), Qt::LeftButton);
        });
        base::openExportDialog(*dw, &host);
        return messages().mid(before);
    }
    // The first sheet of a workbook as LibreOffice shows it, as CSV rows.
    std::vector<QStringList> officeRows(const QString& book)
    {
        const QString csv = convert(book, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), dir.path(), profile);
        EXPECT_FALSE(csv.isEmpty()) << "LibreOffice did not read the workbook";
        return csvRows(QString::fromUtf8(readAll(csv)));
    }
    rt::Window host;
    rt::dw::DataWindow* dw = nullptr;
    std::unique_ptr<rt::dw::DataStore> data;
    QString profile;
};

double serialDay(int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); }

TEST_F(ExportFiles, WorkbookCellsAreNumbersAndDatesInTheFormatsTheGridShows)
{
    show(QString::fromUtf8(kFormatsSyntax), makeFormatsGrid());
    const QString book = path(QStringLiteral("格式.xlsx"));
    EXPECT_EQ(exportByMouse(&w_dw_export::rb_1, book), QStringList{kTip + QStringLiteral("|文件导出成功！")});
    const xlsx::Book b = xlsx::read(book);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.row(1, 9), formatHeader());
    // Each column: a number stays a number, a date a date, each with the
    // format equivalent to the grid's display format.
    struct Column {
        char letter;
        const char* numFmt;
        bool text;
    } columns[] = {
        {'A', "@", true},           {'B', "#,##0.00", false}, {'C', "yyyy-mm-dd", false},
        {'D', "yyyy-mm-dd", false}, {'E', "hh:mm", false},    {'F', "yyyy\"年\"mm\"月\"dd\"日\"", false},
        {'G', "", false},           {'H', "", false},         {'I', "#,##0.00", false},
    };
    for (int r = 2; r <= 4; ++r)
        for (const Column& c : columns) {
            const QString ref = QString(QLatin1Char(c.letter)) + QString::number(r);
            EXPECT_EQ(b.isText(ref), c.text) << ref.toStdString();
            EXPECT_EQ(b.style(ref).numFmt, QString::fromUtf8(c.numFmt)) << ref.toStdString();
        }
    // The values behind the formats: the amount, the day, the stored time
    // of a date-time, a time of day with no date of 1900.
    EXPECT_DOUBLE_EQ(b.text(QStringLiteral("B3")).toDouble(), 85.5);
    EXPECT_DOUBLE_EQ(b.text(QStringLiteral("C2")).toDouble(), serialDay(2027, 1, 1));
    EXPECT_NEAR(b.text(QStringLiteral("D3")).toDouble(), serialDay(2027, 1, 3) + 9.5 / 24, 1e-6);
    EXPECT_NEAR(b.text(QStringLiteral("E2")).toDouble(), (8 * 60 + 5) / 1440.0, 1e-6);
    EXPECT_DOUBLE_EQ(b.text(QStringLiteral("G3")).toDouble(), 12);

    // LibreOffice shows every cell as the grid does.
    REQUIRE_READER(!officeProgram().isEmpty(), "LibreOffice");
    const std::vector<QStringList> rows = officeRows(book);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], formatHeader());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(rows[i + 1], formatCells()[i]);
}

TEST_F(ExportFiles, CharactersTheFileCannotHoldLeaveTheRowWhole)
{
    // A plate stored by an older program with characters XML cannot hold
    // (U+FFFF, U+FFFE, controls), a text that reads like the workbook's own
    // escape, and a character beyond the basic plane.
    show(gridSyntax(), makeGrid());
    rt::dw::DataStore* grid = data.get();
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString stored = QStringLiteral("鄂A") + QChar(0xFFFF) + QStringLiteral("1") + QChar(0xFFFE) +
                           QChar(0x01) + QStringLiteral("_x0041_") + smile + QChar(0x0B) +
                           QStringLiteral("号");
    grid->SetItem(1, "cp", rt::Value(stored));
    const QString book = path(QStringLiteral("车辆.xlsx"));
    EXPECT_EQ(exportByMouse(&w_dw_export::rb_1, book), QStringList{kTip + QStringLiteral("|文件导出成功！")});

    // The sheet is well-formed XML and holds the row whole.
    QXmlStreamReader x(xlsx::zipEntry(book, "xl/worksheets/sheet1.xml"));
    while (!x.atEnd())
        x.readNext();
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    // The controls go as the workbook's escapes, the text that reads like
    // one keeps its underscore escaped; U+FFFE and U+FFFF are left out.
    const xlsx::Book b = xlsx::read(book);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.text(QStringLiteral("B2")),
              QStringLiteral("鄂A1_x0001__x005F_x0041_") + smile + QStringLiteral("_x000B_号"));
    // LibreOffice reads the whole row (it shows the controls in its own way).
    REQUIRE_READER(!officeProgram().isEmpty(), "LibreOffice");
    const std::vector<QStringList> rows = officeRows(book);
    ASSERT_EQ(rows.size(), 3u);
    QStringList first = rows[1];
    ASSERT_EQ(first.size(), 8) << first.join(QLatin1Char('|')).toStdString();
    static const QRegularExpression controls(QStringLiteral("[\\x{0}-\\x{1f}?]"));
    for (QString& cell : first)
        cell.remove(controls);
    const QString kept = QStringLiteral("鄂A1_x0041_") + smile + QStringLiteral("号");
    EXPECT_EQ(first, QStringList({"1", kept, "007", "可用", "第一车队", "1,234.50", kept + QStringLiteral("/1"),
                                  "2024-03-01"}));

    // The web page and the XML file leave out what they cannot hold.
    const QString page = path(QStringLiteral("车辆.HTM"));
    EXPECT_EQ(exportByMouse(&w_dw_export::rb_6, page),
              QStringList{kInfo + QStringLiteral("|保存为HTM文件成功！\r\n文件为：") + page});
    const QString html = QString::fromUtf8(readAll(page));
    EXPECT_TRUE(html.contains(QStringLiteral("鄂A1_x0041_") + smile + QStringLiteral("号"))) << html.toStdString();
    for (const QChar bad : {QChar(0xFFFF), QChar(0xFFFE), QChar(0x01), QChar(0x0B)})
        EXPECT_FALSE(html.contains(bad)) << int(bad.unicode());
}

TEST_F(ExportFiles, TheWebPageIsTitledWithTheWindowsTitle)
{
    show(gridSyntax(), makeGrid());
    host.setTitle(QStringLiteral("车属单位 <一览>"));
    const QString page = path(QStringLiteral("单位.HTM"));
    exportByMouse(&w_dw_export::rb_6, page);
    const QString html = QString::fromUtf8(readAll(page));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>车属单位 &lt;一览&gt;</title>"))) << html.left(400).toStdString();
}

// Each writer that cannot write its file says why in Chinese and writes
// nothing; none of these causes is stopped by the permissions of root.
TEST_F(ExportFiles, AFileThatCannotBeWrittenIsSaidInTheClerksWords)
{
    show(gridSyntax(), makeGrid());
    writeAll(path(QStringLiteral("a-file")), "x");
    const QString noFolder = QStringLiteral("保存的文件夹不存在，请选择其他文件夹");
    const QString noRight = QStringLiteral("没有在这个位置写文件的权限，请选择其他文件夹");
    struct Case {
        QString where;  // the folder the clerk names
        QString why;
    } cases[] = {
        {path(QStringLiteral("没有这个文件夹")), noFolder},
        {path(QStringLiteral("a-file")), noFolder}, // a file where the folder should be
        {QStringLiteral("/sys"), noRight},
    };
    struct Type {
        rt::RadioButton* w_dw_export::*button;
        const char* suffix;
        QString failed; // the message before the reason
    } types[] = {
        {&w_dw_export::rb_1, "xlsx", kTip + QStringLiteral("|文件导出失败！\r\n")},
        {&w_dw_export::rb_3, "PDF", kInfo + QStringLiteral("|保存为PDF文件失败！\r\n")},
        {&w_dw_export::rb_6, "HTM", kInfo + QStringLiteral("|保存为HTM文件失败！\r\n")},
        {&w_dw_export::rb_4, "TXT", kInfo + QStringLiteral("|保存为TXT文件失败！\r\n")},
    };
    for (const Type& t : types) // a folder of the file's name
        QDir(dir.path()).mkpath(QStringLiteral("folder/车辆.") + QLatin1String(t.suffix));
    for (const Type& t : types) {
        const QString file = path(QStringLiteral("folder/车辆.")) + QLatin1String(t.suffix);
        EXPECT_EQ(exportByMouse(t.button, file), QStringList{t.failed + QStringLiteral("已有同名的文件夹，请换一个文件名")});
        EXPECT_TRUE(QFileInfo(file).isDir());
    }
    for (const Case& c : cases)
        for (const Type& t : types) {
            const QString file = c.where + QStringLiteral("/车辆.") + QLatin1String(t.suffix);
            const QStringList shown = exportByMouse(t.button, file);
            ASSERT_EQ(shown.size(), 1) << file.toStdString();
            const QString why = shown[0].mid(t.failed.size());
            EXPECT_TRUE(shown[0].startsWith(t.failed)) << shown[0].toStdString();
            // A read-only mount of /sys says so instead of the permission.
            if (!(c.where == QLatin1String("/sys") && why == QStringLiteral("这个磁盘是只读的，不能写入文件"))) {
                EXPECT_EQ(why, c.why) << file.toStdString();
            }
            EXPECT_FALSE(QFileInfo::exists(file));
        }
    EXPECT_EQ(files(), QStringList{QStringLiteral("a-file")});
}

TEST_F(ExportFiles, AWorkbookAnotherProgramHoldsIsSaidToBeOpen)
{
    show(gridSyntax(), makeGrid());
    const QString book = path(QStringLiteral("车辆.xlsx"));
    writeAll(book, "old");
    const int fd = ::open(QFile::encodeName(book).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(exportByMouse(&w_dw_export::rb_1, book),
              QStringList{kTip + QStringLiteral("|文件被打开，请先关闭此文件！")});
    ::close(fd);
    EXPECT_EQ(readAll(book), QByteArray("old"));
}

// Run again as an unprivileged user by .ci/run: root writes any file.
TEST_F(ExportFiles, AReadOnlyFileIsLeftAsItWasAndSaidToBeReadOnly)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write a read-only file";
    show(gridSyntax(), makeGrid());
    const QString book = path(QStringLiteral("车辆.xlsx"));
    const QString page = path(QStringLiteral("车辆.HTM"));
    for (const QString& f : {book, page}) {
        writeAll(f, "old");
        QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    const QString why = QStringLiteral("\r\n文件是只读的，不能覆盖，请换一个文件名");
    EXPECT_EQ(exportByMouse(&w_dw_export::rb_1, book), QStringList{kTip + QStringLiteral("|文件导出失败！") + why});
    EXPECT_EQ(exportByMouse(&w_dw_export::rb_6, page),
              QStringList{kInfo + QStringLiteral("|保存为HTM文件失败！") + why});
    EXPECT_EQ(readAll(book), QByteArray("old"));
    EXPECT_EQ(readAll(page), QByteArray("old"));
}

} // namespace

namespace {

// The workbook's number format for each kind of display mask a grid uses.
TEST_F(ExportFiles, EachDisplayMaskBecomesTheWorkbooksEquivalentFormat)
{
    struct Case {
        const char* type;   // the column's type
        const char* mask;   // its display format
        const char* numFmt; // the cell's number format
    } cases[] = {
        {"decimal(2)", "0.00", "0.00"},
        {"decimal(2)", "0.00元", "0.00\"元\""},
        {"decimal(2)", "#,##0.00;[red](#,##0.00)", "#,##0.00;(#,##0.00)"},
        {"decimal(2)", "#,##0.00;-#,##0.00;0;\"无\"", "#,##0.00;-#,##0.00;0"},
        {"decimal(4)", "0%", "0%"},
        {"long", "[general]", ""},
        {"date", "[shortdate]", "yyyy-mm-dd"},
        {"date", "yyyy年m月d日", "yyyy\"年\"m\"月\"d\"日\""},
        {"datetime", "yyyy/mm/dd hh:mm am/pm", "yyyy/mm/dd hh:mm AM/PM"},
        {"datetime", "[general]", "yyyy-mm-dd hh:mm:ss"},
        {"datetime", "mm-dd hh:mm:ss.fff", "mm-dd hh:mm:ss.000"},
        {"time", "hh:mm", "hh:mm"},
        {"time", "[time]", "hh:mm:ss"},
    };
    QString table, objects;
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i) {
        const QString name = QStringLiteral("c%1").arg(i);
        table += QStringLiteral(" column=(type=%1 name=%2 dbname=\"%2\" )").arg(QLatin1String(cases[i].type), name);
        QString mask = QString::fromUtf8(cases[i].mask);
        mask.replace(QLatin1Char('"'), QStringLiteral("~\""));
        objects += QStringLiteral("column(band=detail id=%1 x=\"%2\" y=\"2\" height=\"20\" width=\"60\" format=\"%3\" name=%4 )\n")
                       .arg(i + 1)
                       .arg(i * 62)
                       .arg(mask, name);
    }
    auto rows = std::make_unique<rt::dw::DataStore>();
    const QString syntax = QStringLiteral("release 9;\ndatawindow(units=1 processing=1 )\n"
                                          "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=24 )\n"
                                          "table(") +
                           table + QStringLiteral(" )\n") + objects;
    ASSERT_TRUE(rows->Create(syntax).isEmpty()) << rows->Create(syntax).toStdString();
    const long r = rows->InsertRow(0);
    for (int i = 0; i < n; ++i) {
        const QString t = QLatin1String(cases[i].type);
        const int c = i + 1;
        if (t.startsWith(QLatin1String("decimal")))
            rows->SetItem(r, c, rt::Value(rt::Decimal::parse(QStringLiteral("-1234.5")).value()));
        else if (t == QLatin1String("long"))
            rows->SetItem(r, c, rt::Value(7LL));
        else if (t == QLatin1String("date"))
            rows->SetItem(r, c, rt::Value(QDate(2027, 1, 2)));
        else if (t == QLatin1String("datetime"))
            rows->SetItem(r, c, rt::Value(rt::makeDateTime(QDate(2027, 1, 2), QTime(13, 5, 6, 250))));
        else
            rows->SetItem(r, c, rt::Value(QTime(13, 5, 6)));
    }
    show(syntax, std::move(rows));
    const QString book = path(QStringLiteral("格式.xlsx"));
    EXPECT_EQ(exportByMouse(&w_dw_export::rb_1, book), QStringList{kTip + QStringLiteral("|文件导出成功！")});
    const xlsx::Book b = xlsx::read(book);
    ASSERT_TRUE(b.ok);
    for (int i = 0; i < n; ++i) {
        const QString ref = base::excel::columnLetters(i + 1) + QStringLiteral("2");
        EXPECT_FALSE(b.isText(ref)) << cases[i].mask;
        EXPECT_EQ(b.style(ref).numFmt, QString::fromUtf8(cases[i].numFmt)) << cases[i].mask;
    }
}

} // namespace
