/*
 * Gives a test an open window whose grid already holds four known vehicles, plus helpers to work
 * dialogs on it and read back the result. SetUp() puts the syntax strings into the definition
 * library once, then opens w_list, assigns the definition and imports kRows. The table list in
 * vehicleSyntax(), the column ids and the fields of kRows share one order and must change
 * together. connectDatabase() is separate, called by tests that need the type table, while
 * TearDown() closes windows before the database.
 */
#pragma once
// A small vehicle grid with Chinese column names and a clean runtime per
// test: text, code-table, radio-button, drop-down, decimal, integer,
// date-time and time columns, a hidden column, a column without a header,
// one of the fixed names the builder never offers, and two computed fields
// (one with a header). Plates hold a quote; one driver is missing.
#include "test_database.h"
#include "base/filter/w_set_dwfilter.h"
#include "runtime/sql/testdb.h"
#include "base/globals.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/library.h"
#include "runtime/profile.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// GoogleTest finds this through the argument's namespace, so it has to stay in the global one,
// beside QString. Failures then show readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace filtertest {

inline QString vehicleSyntax(bool grouped = false)
{
    const QString font = QStringLiteral(" font.face=\"宋体\" font.height=\"-9\" font.charset=\"134\" ");
    // Ties a heading to its column by name plus _t: 性别 with text 性 becomes 性别_t showing 性. The
    // final two-value arg() fills %3 and %4 in one go.
    auto header = [&](const char* name, const char* text, int x) {
        return QStringLiteral("text(band=header text=\"%1\" x=\"%2\" y=\"8\" height=\"60\" width=\"200\" name=%3_t%4)\n")
            .arg(QString::fromUtf8(text))
            .arg(x)
            .arg(QString::fromUtf8(name), font);
    };
    // The id is the column's place in the table list, counted from 1, and the tab order follows
    // from it: id 4 gets 40.
    auto column = [&](int id, const char* name, int x, const char* extra = "") {
        return QStringLiteral("column(band=detail id=%1 x=\"%2\" y=\"4\" height=\"60\" width=\"200\" tabsequence=%3 "
                              "name=%4 %5%6)\n")
            .arg(id)
            .arg(x)
            .arg(id * 10)
            .arg(QString::fromUtf8(name), QString::fromUtf8(extra), font);
    };
    // In a values list the shown text stands before ~t and the stored one after it, so 性别 holds 1
    // where the grid shows 男.
    QString s = QStringLiteral(
        "release 9;\n"
        "datawindow(units=0 processing=0 )\n"
        "header(height=80 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=80 )\n"
        "table(column=(type=char(20) name=车牌号码 dbname=\"table_车辆登记表.车牌号码\" )\n"
        " column=(type=char(20) name=车辆类型 dbname=\"table_车辆登记表.车辆类型\" )\n"
        " column=(type=decimal(2) name=核定吨数 dbname=\"table_车辆登记表.核定吨数\" )\n"
        " column=(type=int name=座位数 dbname=\"table_车辆登记表.座位数\" )\n"
        " column=(type=datetime name=年审到期时间 dbname=\"table_车辆登记表.年审到期时间\" )\n"
        " column=(type=time name=发车时间 dbname=\"table_车辆登记表.发车时间\" )\n"
        " column=(type=char(10) name=车辆状态 dbname=\"table_车辆登记表.车辆状态\" values=\"可用~t可用/停运~t停运/\" )\n"
        " column=(type=char(4) name=性别 dbname=\"table_车辆登记表.性别\" values=\"男~t1/女~t2/\" )\n"
        " column=(type=char(20) name=司机姓名 dbname=\"table_车辆登记表.司机姓名\" )\n"
        " column=(type=char(20) name=Name dbname=\"table_车辆登记表.name\" )\n"
        " column=(type=char(20) name=memo dbname=\"table_车辆登记表.memo\" )\n"
        " column=(type=long name=id dbname=\"table_车辆登记表.id\" ) )\n");
    // Two nested groups, type outside and status inside; the rest of the definition is the same in
    // both variants.
    if (grouped)
        s += QStringLiteral(
            "group(level=1 header.height=60 trailer.height=60 by=(\"车辆类型\" ) )\n"
            "group(level=2 header.height=40 trailer.height=40 by=(\"车辆状态\" ) )\n");
    // id and c_nohead get no heading here. Some headings differ from the column name, such as 驾驶员
    // for 司机姓名, so a test can tell which of the two a dialog uses.
    s += header("车牌号码", "车牌号码", 10) + header("车辆类型", "车辆类型", 220) + header("核定吨数", "核定吨数", 430) +
         header("座位数", "座位数", 640) + header("年审到期时间", "年审到期", 850) + header("发车时间", "发车时间", 1060) +
         header("车辆状态", "车辆状态", 1270) + header("性别", "性", 1480) + header("司机姓名", "驾驶员", 1690) +
         header("Name", "名称", 1900) + header("memo", "备注", 2110) + header("c_label", "标签", 2320);
    // Three columns each differ in one way from an ordinary one: memo has a heading but is hidden,
    // id is visible but has no heading, and Name has both but bears a fixed name. Giving id a
    // heading would remove that case. 车辆类型 stores type_code and shows type_name.
    s += column(1, "车牌号码", 10) +
         column(2, "车辆类型", 220,
                "dddw.name=ddw_filter_type dddw.displaycolumn=type_name dddw.datacolumn=type_code dddw.allowedit=no ") +
         column(3, "核定吨数", 430) + column(4, "座位数", 640) + column(5, "年审到期时间", 850) +
         column(6, "发车时间", 1060) + column(7, "车辆状态", 1270, "ddlb.limit=0 ddlb.allowedit=no ") +
         column(8, "性别", 1480, "radiobuttons.columns=2 ") + column(9, "司机姓名", 1690) + column(10, "Name", 1900) +
         column(11, "memo", 2110, "visible=\"0\" ") + column(12, "id", 2320);
    s += QStringLiteral("compute(band=detail expression=\"车牌号码 + '/' + 车辆状态\" x=\"2320\" y=\"4\" height=\"60\" "
                        "width=\"200\" name=c_label )\n"
                        "compute(band=detail expression=\"'x'\" x=\"2530\" y=\"4\" height=\"60\" width=\"100\" "
                        "name=c_nohead )\n");
    return s;
}

// Definition behind the 车辆类型 drop-down. It selects both fields but places just type_name, the
// second, hence id=2. The table it reads is made by connectDatabase().
inline const char* kTypeSyntax =
    "release 9;\n"
    "datawindow(units=0 processing=0 )\n"
    "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=72 )\n"
    "table(column=(type=char(10) name=type_code dbname=\"ba_car_type.type_code\" )\n"
    " column=(type=char(20) name=type_name dbname=\"ba_car_type.type_name\" )\n"
    " retrieve=\"SELECT type_code, type_name FROM ba_car_type ORDER BY type_code\" )\n"
    "column(band=detail id=2 x=\"9\" y=\"4\" height=\"60\" width=\"300\" name=type_name )\n";

// 车牌号码, 车辆类型, 核定吨数, 座位数, 年审到期时间, 发车时间, 车辆状态, 性别, 司机姓名, Name, memo, id
inline const char* kRows =
    "鄂A12345\tK\t10.5\t45\t2019-01-05 08:00:00\t08:30:00\t可用\t1\t张三\tn1\t甲\t1\n"
    "鄂A67890\tH\t5\t2\t2019-12-24 17:30:00\t14:00:00\t停运\t2\t\tn2\t乙\t2\n"
    "鄂B'001\tH\t20\t3\t2020-03-01 00:00:00\t09:15:00\t可用\t1\t李四\tn3\t丙\t3\n"
    "湘C100\tK\t100\t50\t\t\t可用\t2\tO'Brien\tn4\t丁\t4\n";

// A plain window that holds the list's grid.
class w_list : public rt::Window {
public:
    w_list() : rt::Window(QStringLiteral("w_list"))
    {
        Resize(3000, 1600);
        // Starts without definition or rows; SetUp() adds them for the first window, and a test
        // that opens another w_list must do so itself.
        dw_report = new rt::dw::DataWindow(this, QStringLiteral("dw_report"));
        dw_report->Resize(2900, 1500);
    }
    rt::dw::DataWindow* dw_report = nullptr;
};

// A derived fixture that overrides SetUp() has to call this one first, as it registers the
// definitions and windows that later steps look up by name.
class FilterTest : public TestDatabase {
protected:
    void SetUp() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        base::registerFilterWindows();
        auto& lib = rt::dw::DefinitionLibrary::instance();
        // The library outlives a single test. This one name stands for all three definitions, so
        // they have to be added together.
        if (!lib.contains(QStringLiteral("d_filter_vehicles"))) {
            lib.addSyntax(QStringLiteral("ddw_filter_type"), QString::fromUtf8(kTypeSyntax));
            lib.addSyntax(QStringLiteral("d_filter_vehicles"), vehicleSyntax());
            lib.addSyntax(QStringLiteral("d_filter_vehicles_grouped"), vehicleSyntax(true));
        }
        if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_list")))
            rt::WindowRegistry::registerClass<w_list>(QStringLiteral("w_list"));
        ASSERT_TRUE(dir.isValid());
        // A process-wide global, pointed at a file in the temporary directory here and emptied
        // again in TearDown().
        gs_searchfile = dir.filePath(QStringLiteral("search.ini"));
        rt::Window* opened = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_list"), nullptr, &opened), 1);
        list = static_cast<w_list*>(opened);
        grid = list->dw_report;
        ASSERT_EQ(grid->DataObject(QStringLiteral("d_filter_vehicles")), 1);
        // The count equals the lines in kRows; adding a vehicle changes this number and the row
        // counts expected by the tests.
        ASSERT_EQ(grid->store().ImportString(QString::fromUtf8(kRows)), 4);
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        // Finishes the deletions that closing the windows left pending, before the database goes.
        flush();
        gs_searchfile.clear();
        closeDatabase();
    }
    static void flush()
    {
        // Handling one event may post another, so several passes let such follow-up work run.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // processEvents() leaves deferred deletions pending when no event loop is running, so they
        // are sent explicitly; a null receiver means every object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The plates the grid shows, in order.
    QStringList plates() const
    {
        QStringList out;
        // Rows count from 1, and those filtered out are not in RowCount(), so a filter on 鄂 gives
        // three plates.
        for (long r = 1; r <= grid->RowCount(); ++r)
            out << grid->GetItemString(r, QStringLiteral("车牌号码"));
        return out;
    }
    // The same in plate order (a filter gives rows back after the others).
    QStringList shownPlates() const { return sorted(plates()); }
    // Works on a copy. Expected and shown lists both pass through it, so the sort order itself
    // does not matter to a comparison.
    static QStringList sorted(QStringList l)
    {
        l.sort();
        return l;
    }

    // Opens the filter builder on the grid; `script` works the dialog as a
    // clerk would before it closes. The dialog's answer.
    QString runBuilder(const std::function<void(base::w_set_dwfilter&)>& script)
    {
        // Set before the window opens, because OpenWithParm() below comes back after the dialog
        // has closed. That is also why the script may be captured by reference.
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = qobject_cast<base::w_set_dwfilter*>(&w);
            ASSERT_NE(f, nullptr);
            builderFilter.clear();
            script(*f);
            // Read after the script and inside the handler, while the dialog is there to ask;
            // tests look at the copy later.
            builderFilter = f->lastFilter();
        });
        rt::OpenWithParm(QStringLiteral("w_set_dwfilter"), rt::Parm(grid));
        // The dialog's answer lies in the shared message object, so it is read at once, before
        // another window can replace it.
        return rt::message().StringParm;
    }

    // rt::sqlca on a scratch database with the vehicle types.
    void connectDatabase()
    {
        ASSERT_NO_FATAL_FAILURE(openDatabase(QStringLiteral("filter.db"), {}));
        // H and K occur in kRows, while X has no vehicle, so the look-up offers a code that
        // matches no row.
        for (const char* sql : {"CREATE TABLE ba_car_type (type_code varchar(10), type_name varchar(20))",
                                "INSERT INTO ba_car_type VALUES ('H', '货车')",
                                "INSERT INTO ba_car_type VALUES ('K', '客车')",
                                "INSERT INTO ba_car_type VALUES ('X', '校车')"})
            exec(QString::fromUtf8(sql));
    }

    // Plain pointers into the open window. A test that closes it or destroys the grid must set
    // grid anew before using plates() or other helpers that read it.
    w_list* list = nullptr;
    rt::dw::DataWindow* grid = nullptr;
    QString builderFilter;
};

// Edits one cell of a condition row as the clerk does: the item changes
// through the edit and the grid's itemchanged runs.
inline int edit(rt::dw::DataWindow& dw, long row, const QString& column, const QString& text)
{
    // Row and column come first because SetText() fills the edit of the current cell, and
    // AcceptText() then commits it. If the column cannot be made current the result is -1 and no
    // text is entered, so it cannot land in the cell that was current before.
    dw.SetRow(row);
    if (dw.SetColumn(column) != 1)
        return -1;
    dw.SetText(text);
    return dw.AcceptText();
}

} // namespace filtertest
