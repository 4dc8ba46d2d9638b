/*
 * Builds two filled data stores for the export tests, keeps the texts expected from them close by,
 * and supplies a fixture that stands in for the file dialog and the desktop. The two grid makers
 * parse a syntax string, append rows and hand ownership to the caller. The expected headers and
 * cells repeat by hand what those strings and rows lead to, so a change on one side needs the same
 * change on the other. A test on the fixture queues its dialog answers first, runs the export,
 * then looks at the recorded requests, opened files and messages.
 */
#pragma once
// A vehicle grid with everything an export must get right: a code-table
// column, a drop-down data-window column, a computed field whose expression
// holds quotes, a hidden column, objects listed out of screen order, a
// detail text, a summary field, an object named "asd", a character column
// holding "007", and a row that the filter hides. Plus the scripted file
// dialog and a clean runtime per test.
#include "base/export/file_services.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/library.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// googletest finds a PrintTo through the namespace of its argument, and QString lives in the
// global one, so this stands outside exporttest. The quotes make leading and trailing blanks
// visible in a failure message.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace exporttest {

// The two column names are tied to dddw.datacolumn and dddw.displaycolumn of the unit column in
// gridSyntax(). Renaming one here alone breaks the step from stored code to shown name.
inline const char* kUnitSyntax =
    "release 9;\n"
    "datawindow(units=0 processing=1 )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=80 )\n"
    "table(column=(type=char(10) name=unit_code dbname=\"unit_code\" )\n"
    " column=(type=char(40) name=unit_name dbname=\"unit_name\" ) )\n"
    "column(band=detail id=1 x=\"10\" y=\"4\" height=\"60\" width=\"200\" name=unit_code )\n"
    "column(band=detail id=2 x=\"220\" y=\"4\" height=\"60\" width=\"300\" name=unit_name )\n";

inline QString gridSyntax()
{
    // The id of a column object counts the table's column entries from 1, so id=3 is selfno and
    // id=2 is cp, in whatever order the objects are listed. Screen order comes from x: cp at 120
    // stands before selfno at 330 though it is listed after it. In the values list of zt a ~t
    // parts the shown text from the stored code and a slash ends the pair, so a stored 1 shows as
    // 可用.
    return QStringLiteral(
        "release 9;\n"
        "datawindow(units=0 processing=1 print.preview=no )\n"
        "header(height=80 )\nsummary(height=80 )\nfooter(height=0 )\ndetail(height=80 )\n"
        "table(column=(type=long update=yes key=yes name=id dbname=\"t_car.id\" )\n"
        " column=(type=char(20) update=yes name=cp dbname=\"t_car.cp\" )\n"
        " column=(type=char(10) update=yes name=selfno dbname=\"t_car.selfno\" )\n"
        " column=(type=char(10) update=yes name=zt dbname=\"t_car.zt\" values=\"可用~t1/停运~t2/\" )\n"
        " column=(type=char(10) update=yes name=unit dbname=\"t_car.unit\" )\n"
        " column=(type=decimal(2) update=yes name=je dbname=\"t_car.je\" )\n"
        " column=(type=char(50) update=yes name=memo dbname=\"t_car.memo\" )\n"
        " column=(type=datetime update=yes name=rq dbname=\"t_car.rq\" )\n"
        " retrieve=\"SELECT id, cp, selfno, zt, unit, je, memo, rq FROM t_car\" update=\"t_car\" updatewhere=0 )\n"
        "text(band=header text=\"编号\" x=\"10\" y=\"8\" height=\"60\" width=\"100\" name=id_t )\n"
        "text(band=header text=\"车牌号码\" x=\"120\" y=\"8\" height=\"60\" width=\"200\" name=cp_t )\n"
        "text(band=header text=\"自编号\" x=\"330\" y=\"8\" height=\"60\" width=\"200\" name=selfno_t )\n"
        "text(band=header text=\"状态\" x=\"540\" y=\"8\" height=\"60\" width=\"200\" name=zt_t )\n"
        "text(band=header text=\"车属单位\" x=\"750\" y=\"8\" height=\"60\" width=\"200\" name=unit_t )\n"
        "text(band=header text=\"金额\" x=\"960\" y=\"8\" height=\"60\" width=\"350\" name=je_t )\n"
        "text(band=header text=\"备注\" x=\"1320\" y=\"8\" height=\"60\" width=\"200\" name=memo_t )\n"
        "text(band=header text=\"标签\" x=\"1530\" y=\"8\" height=\"60\" width=\"300\" name=c_label_t )\n"
        "text(band=header text=\"日期\" x=\"1840\" y=\"8\" height=\"60\" width=\"400\" name=rq_t )\n"
        // Listed before the columns that stand left of it.
        "compute(band=detail expression=\"cp + '/' + zt\" x=\"1530\" y=\"4\" height=\"60\" width=\"300\" name=c_label )\n"
        "column(band=detail id=1 x=\"10\" y=\"4\" height=\"60\" width=\"100\" name=id )\n"
        "column(band=detail id=3 x=\"330\" y=\"4\" height=\"60\" width=\"200\" name=selfno )\n"
        "column(band=detail id=2 x=\"120\" y=\"4\" height=\"60\" width=\"200\" name=cp )\n"
        "column(band=detail id=4 x=\"540\" y=\"4\" height=\"60\" width=\"200\" name=zt ddlb.limit=0 )\n"
        "column(band=detail id=5 x=\"750\" y=\"4\" height=\"60\" width=\"200\" name=unit dddw.name=ddw_export_unit "
        "dddw.displaycolumn=unit_name dddw.datacolumn=unit_code )\n"
        "column(band=detail id=6 x=\"960\" y=\"4\" height=\"60\" width=\"350\" name=je format=\"#,##0.00\" )\n"
        "column(band=detail id=7 x=\"1320\" y=\"4\" height=\"60\" width=\"200\" name=memo visible=\"0\" )\n"
        "column(band=detail id=8 x=\"1840\" y=\"4\" height=\"60\" width=\"400\" name=rq format=\"yyyy-mm-dd\" )\n"
        "text(band=detail text=\"说明\" x=\"2300\" y=\"4\" height=\"60\" width=\"100\" name=t_note )\n"
        "compute(band=detail expression=\"'x'\" x=\"2450\" y=\"4\" height=\"60\" width=\"100\" name=asd )\n"
        "compute(band=summary expression=\"count(id for all)\" x=\"10\" y=\"4\" height=\"60\" width=\"100\" name=c_count )\n");
}

// The header texts and the cells a clerk expects, in screen order.
inline QStringList expectedHeader()
{
    // gridSyntax() has nine header texts and eight are expected, since memo carries visible="0".
    // The label of c_label (x 1530) falls between je (960) and rq (1840). The detail objects
    // t_note and asd have no header text and so add nothing here.
    return {"编号", "车牌号码", "自编号", "状态", "车属单位", "金额", "标签", "日期"};
}

// Rows 1 and 3 (row 2 is filtered out); memo is hidden.
inline std::unique_ptr<rt::dw::DataStore> makeGrid(int rows = 3)
{
    // The library is shared by the whole process, so a second call finds the entry from the first
    // and skips it. The entry goes in before Create(), because the grid's syntax refers to it by
    // name.
    auto& lib = rt::dw::DefinitionLibrary::instance();
    if (!lib.contains(QStringLiteral("ddw_export_unit")))
        lib.addSyntax(QStringLiteral("ddw_export_unit"), QString::fromUtf8(kUnitSyntax));
    auto ds = std::make_unique<rt::dw::DataStore>();
    const QString err = ds->Create(gridSyntax());
    // An ASSERT macro returns without a value and so cannot stand in a function that returns the
    // store. A syntax error is therefore reported with its text and the code runs on.
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    // The drop-down's child store starts without a retrieve, so its rows are put in by hand. They
    // turn U1 into 第一车队 and U2 into 第二车队, the codes used by the rows below.
    if (rt::dw::DataStore* units = ds->GetChild(QStringLiteral("unit"))) {
        const char* u[][2] = {{"U1", "第一车队"}, {"U2", "第二车队"}};
        for (auto& p : u) {
            const long r = units->InsertRow(0);
            units->SetItem(r, "unit_code", rt::Value(p[0]));
            units->SetItem(r, "unit_name", rt::Value(p[1]));
        }
    }
    // Two members have a form that means "no value": a null je and an invalid rq both become typed
    // nulls in the store.
    struct Row {
        long long id;
        const char* cp;
        const char* selfno;
        const char* zt;
        const char* unit;
        const char* je;
        const char* memo;
        QDateTime rq;
    };
    // The leading zeros of 007 and 0123 are lost if a cell is written as a number, which is what
    // the character column is there to show. Row 3 carries the null amount and the null date, and
    // it stays visible, so empty cells reach the export too.
    const Row data[] = {
        {1, "鄂A10001", "007", "1", "U1", "1234.5", "内部备注", QDateTime(QDate(2024, 3, 1), QTime(8, 30))},
        {2, "鄂A10002", "008", "1", "U2", "80", "过滤掉", QDateTime(QDate(2024, 3, 2), QTime(9, 0))},
        {3, "鄂B20003", "0123", "2", "U2", nullptr, "另一条", QDateTime()},
    };
    for (int i = 0; i < rows; ++i) {
        // The three rows repeat for larger grids while the ids run on: i = 4 takes data[1] and
        // gets id 2 + 3 * 1 = 5. Ids stay unique, so the filter below still hides one row, and
        // makeGrid(6) shows five.
        const Row& d = data[i % 3];
        const long r = ds->InsertRow(0);
        ds->SetItem(r, "id", rt::Value(d.id + 3 * (i / 3)));
        ds->SetItem(r, "cp", rt::Value(d.cp));
        ds->SetItem(r, "selfno", rt::Value(d.selfno));
        ds->SetItem(r, "zt", rt::Value(d.zt));
        ds->SetItem(r, "unit", rt::Value(d.unit));
        // Both branches have to be an rt::Value for the conditional to compile. The null keeps its
        // Decimal type, so an empty amount is still an amount and not a zero.
        ds->SetItem(r, "je", d.je ? rt::Value(rt::Decimal::parse(QString::fromLatin1(d.je)).value())
                                  : rt::Value::null(rt::Type::Decimal));
        ds->SetItem(r, "memo", rt::Value(d.memo));
        ds->SetItem(r, "rq", d.rq.isValid() ? rt::Value(d.rq) : rt::Value::null(rt::Type::DateTime));
    }
    // SetFilter() sets the expression and Filter() applies it to the rows present, so both come
    // after the inserts.
    ds->SetFilter(QStringLiteral("id <> 2"));
    ds->Filter();
    return ds;
}

// A grid of the formats the registers show: money in "#,##0.00", a date, a
// date-time shown as its date, a time of day shown as "hh:mm", a date in
// Chinese words, plain numbers, a computed amount; and a text column. The
// cells are what the grid shows (formatCells()).
inline const char* kFormatsSyntax =
    "release 9;\n"
    "datawindow(units=1 processing=1 print.margin.top=20 print.margin.left=20 )\n"
    "header(height=24 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=24 )\n"
    "table(column=(type=char(20) name=cp dbname=\"cp\" ) column=(type=decimal(2) name=je dbname=\"je\" )\n"
    " column=(type=date name=rq dbname=\"rq\" ) column=(type=datetime name=djrq dbname=\"djrq\" )\n"
    " column=(type=time name=ccsj dbname=\"ccsj\" ) column=(type=datetime name=cn dbname=\"cn\" )\n"
    " column=(type=long name=cs dbname=\"cs\" ) column=(type=decimal(1) name=dj dbname=\"dj\" ) )\n"
    "text(band=header text=\"车牌号码\" x=\"2\" y=\"2\" height=\"20\" width=\"100\" name=cp_t )\n"
    "text(band=header text=\"金额\" x=\"104\" y=\"2\" height=\"20\" width=\"90\" name=je_t )\n"
    "text(band=header text=\"日期\" x=\"196\" y=\"2\" height=\"20\" width=\"100\" name=rq_t )\n"
    "text(band=header text=\"登记日期\" x=\"298\" y=\"2\" height=\"20\" width=\"100\" name=djrq_t )\n"
    "text(band=header text=\"出场时间\" x=\"400\" y=\"2\" height=\"20\" width=\"80\" name=ccsj_t )\n"
    "text(band=header text=\"年月日\" x=\"482\" y=\"2\" height=\"20\" width=\"130\" name=cn_t )\n"
    "text(band=header text=\"次数\" x=\"614\" y=\"2\" height=\"20\" width=\"50\" name=cs_t )\n"
    "text(band=header text=\"单价\" x=\"666\" y=\"2\" height=\"20\" width=\"60\" name=dj_t )\n"
    "text(band=header text=\"双倍\" x=\"728\" y=\"2\" height=\"20\" width=\"90\" name=c_double_t )\n"
    "column(band=detail id=1 x=\"2\" y=\"2\" height=\"20\" width=\"100\" name=cp )\n"
    "column(band=detail id=2 x=\"104\" y=\"2\" height=\"20\" width=\"90\" format=\"#,##0.00\" name=je )\n"
    "column(band=detail id=3 x=\"196\" y=\"2\" height=\"20\" width=\"100\" format=\"yyyy-mm-dd\" name=rq )\n"
    "column(band=detail id=4 x=\"298\" y=\"2\" height=\"20\" width=\"100\" format=\"yyyy-mm-dd\" name=djrq )\n"
    "column(band=detail id=5 x=\"400\" y=\"2\" height=\"20\" width=\"80\" format=\"hh:mm\" name=ccsj )\n"
    "column(band=detail id=6 x=\"482\" y=\"2\" height=\"20\" width=\"130\" format=\"yyyy年mm月dd日\" name=cn )\n"
    "column(band=detail id=7 x=\"614\" y=\"2\" height=\"20\" width=\"50\" name=cs )\n"
    "column(band=detail id=8 x=\"666\" y=\"2\" height=\"20\" width=\"60\" name=dj )\n"
    "compute(band=detail expression=\"je * 2\" x=\"728\" y=\"2\" height=\"20\" width=\"90\" format=\"#,##0.00\" "
    "name=c_double )\n";

// One text per cell of a formatCells() row, in the same left-to-right order; inserting a column
// means touching both lists, the syntax and the row data.
inline QStringList formatHeader()
{
    return {"车牌号码", "金额", "日期", "登记日期", "出场时间", "年月日", "次数", "单价", "双倍"};
}

// The rows, as the grid shows them.
inline std::vector<QStringList> formatCells()
{
    // Worked from the rows in makeFormatsGrid(): 85.5 under "#,##0.00" gives 85.50 and doubled
    // gives 171.00, while 1314 gains a thousands separator. The time 23:59:59 shows as 23:59, cut
    // and not rounded. The dj column has no format and keeps 12.5 as it is.
    return {
        {"鄂A10001", "250.00", "2027-01-01", "2027-01-01", "08:05", "2027年01月02日", "7", "12.5", "500.00"},
        {"鄂A10002", "85.50", "2027-01-03", "2027-01-03", "17:45", "2027年02月03日", "12", "3.5", "171.00"},
        {"鄂A10003", "1,314.00", "2027-12-31", "2027-12-31", "23:59", "2027年12月31日", "0", "0.5", "2,628.00"},
    };
}

// Unlike makeGrid() this sets no filter, so rows and formatCells() match one to one.
inline std::unique_ptr<rt::dw::DataStore> makeFormatsGrid()
{
    auto ds = std::make_unique<rt::dw::DataStore>();
    const QString err = ds->Create(QString::fromUtf8(kFormatsSyntax));
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    // Amounts are held as text and parsed as decimals, so no binary floating-point value comes
    // between the digits written here and the store.
    struct Row {
        const char* cp;
        const char* je;
        QDate rq;
        QDateTime djrq;
        QTime ccsj;
        QDateTime cn;
        long long cs;
        const char* dj;
    };
    // djrq has the same day as rq but differing times of day, which its format must drop. In the
    // first two rows cn lies on another day than rq, so a mix-up of those columns shows.
    const Row rows[] = {
        {"鄂A10001", "250", QDate(2027, 1, 1), QDateTime(QDate(2027, 1, 1), QTime(0, 0)), QTime(8, 5),
         QDateTime(QDate(2027, 1, 2), QTime(10, 0)), 7, "12.5"},
        {"鄂A10002", "85.5", QDate(2027, 1, 3), QDateTime(QDate(2027, 1, 3), QTime(9, 30)), QTime(17, 45),
         QDateTime(QDate(2027, 2, 3), QTime(0, 0)), 12, "3.5"},
        {"鄂A10003", "1314", QDate(2027, 12, 31), QDateTime(QDate(2027, 12, 31), QTime(23, 0)), QTime(23, 59, 59),
         QDateTime(QDate(2027, 12, 31), QTime(0, 0)), 0, "0.5"},
    };
    for (const Row& d : rows) {
        const long r = ds->InsertRow(0);
        ds->SetItem(r, "cp", rt::Value(QString::fromUtf8(d.cp)));
        ds->SetItem(r, "je", rt::Value(rt::Decimal::parse(QString::fromLatin1(d.je)).value()));
        ds->SetItem(r, "rq", rt::Value(d.rq));
        ds->SetItem(r, "djrq", rt::Value(rt::makeDateTime(d.djrq.date(), d.djrq.time())));
        ds->SetItem(r, "ccsj", rt::Value(d.ccsj));
        ds->SetItem(r, "cn", rt::Value(rt::makeDateTime(d.cn.date(), d.cn.time())));
        ds->SetItem(r, "cs", rt::Value(d.cs));
        ds->SetItem(r, "dj", rt::Value(rt::Decimal::parse(QString::fromLatin1(d.dj)).value()));
    }
    return ds;
}

// An unreadable file and an empty one both give an empty array; a test that must tell them apart
// has to check for the file itself.
inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs that. A failed open leaves this function but not the
// calling test, which goes on. The file is closed when f goes out of scope, so the bytes are
// handed over before the caller reads them.
inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A clean runtime, a scratch folder, and a file dialog that answers with
// the next queued path (or cancels) and records what it was asked.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        // A fatal failure here skips the test body, yet googletest still runs TearDown(), which
        // must therefore cope with hooks that were not set.
        ASSERT_TRUE(dir.isValid());
        base::setFileSaveChooser([this](const base::FileSaveRequest& r) {
            // Recorded before the answer is chosen, so a cancelled dialog counts as asked as well.
            // With two queued paths a third request gets the null string, which stands for cancel.
            asked.push_back(r);
            if (answers.empty())
                return QString();
            const QString a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
        base::forgetExportFolder();
        // The desktop "opens" a finished document: the test sees which.
        base::setDesktopOpener([this](const QString& p) {
            // The flag is read at the time of the call, so a test may change it between two
            // exports.
            opened.push_back(p);
            return desktopHasProgram;
        });
    }
    void TearDown() override
    {
        // Both hooks captured this; left in place they would point at a destroyed fixture once the
        // next test runs.
        base::setFileSaveChooser({});
        base::setDesktopOpener({});
        base::forgetExportFolder();
        rt::testing::closeAllWindows();
        rt::testing::reset();
        QCoreApplication::processEvents();
        // processEvents() does not by itself carry out deleteLater() requests made outside a
        // running event loop, so they are sent explicitly. It runs second to catch objects that
        // the pending events have just released.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Must be called before the action that opens the dialog; an answer is used up by one request.
    void answerFileDialog(const QString& p) { answers.push_back(p); }
    QStringList messages() const
    {
        QStringList out;
        for (const auto& m : rt::testing::shownMessages())
            out << m.title + QLatin1Char('|') + m.text;
        return out;
    }
    // Files in the scratch folder (the scratch files of a write included).
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // googletest makes a new fixture object for each test, so each gets its own folder, removed
    // with its contents when the object dies.
    QTemporaryDir dir;
    std::vector<QString> answers;
    std::vector<base::FileSaveRequest> asked;
    std::vector<QString> opened;     // files handed to the desktop's program
    bool desktopHasProgram = true;   // whether the desktop has one for them
};

} // namespace exporttest
