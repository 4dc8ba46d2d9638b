// What the grid shows of its values: a time picked from a drop-down in the
// column's format, and the figures at its foot as the rows change.
#include "demo_window.h"
#include "realinput.h"

#include <QLineEdit>

using namespace dwtest;

namespace {

class ShownValues : public DwTest {
protected:
    void SetUp() override
    {
        DwTest::SetUp();
        DefinitionLibrary::instance().addSyntax(QStringLiteral("d_demo_times"), QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=64 )
table(column=(type=datetime name=outdate dbname="d.outdate" )
 column=(type=char(10) name=site dbname="d.site" )
 retrieve="SELECT outdate, site FROM d" )
column(band=detail id=1 x="9" y="4" height="56" width="300" format="hh:mm" name=outdate )
column(band=detail id=2 x="320" y="4" height="56" width="300" name=site )
)dw"));
    }
    // The text drawn for an object on a row (any row: -1).
    static QString shown(DataWindow* dw, const QString& object, long row)
    {
        for (const DrawnItem& it : dw->view().items())
            if (it.object == object && (row < 0 || it.row == row))
                return it.text;
        return QStringLiteral("<not drawn>");
    }
};

} // namespace

// A run's departure time picked from the timetable shows as the column's
// "hh:mm", not as the date and time it is kept as.
TEST_F(ShownValues, ATimePickedFromADropDownShowsInTheColumnsFormat)
{
    DataWindow* dw = place(QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=76 )
table(column=(type=datetime name=startdate dbname="t.startdate" )
 column=(type=char(20) name=site dbname="t.site" )
 retrieve="SELECT startdate, site FROM t" )
column(band=detail id=1 x="9" y="4" height="64" width="600" format="hh:mm" name=startdate tabsequence=10 dddw.name=d_demo_times dddw.displaycolumn=outdate dddw.datacolumn=outdate dddw.percentwidth=200 dddw.lines=6 dddw.allowedit=no )
column(band=detail id=2 x="620" y="4" height="64" width="400" name=site tabsequence=20 )
)dw"),
                           QStringLiteral("1900-01-01 07:30:00\t汉口\n\t武昌\n"));
    if (DataStore* times = dw->GetChild(QStringLiteral("startdate")))
        times->ImportString(QStringLiteral("1900-01-01 07:30:00\t汉口\n1900-01-01 08:15:00\t武昌\n"));
    ASSERT_EQ(dw->SetRow(1), 1);
    ASSERT_EQ(dw->SetColumn(QStringLiteral("site")), 1);
    dw->SetFocus();
    flush();
    EXPECT_EQ(shown(dw, QStringLiteral("startdate"), 1), QStringLiteral("07:30"));
    EXPECT_EQ(shown(dw, QStringLiteral("startdate"), 2), QString());

    // Picked for the second run with the keys: its time, in the edit and after.
    realinput::click(dw->viewport(), dw->itemRect(2, QStringLiteral("site")).center());
    ASSERT_TRUE(realinput::key(Qt::Key_Tab, Qt::ShiftModifier));
    ASSERT_TRUE(realinput::key(Qt::Key_F4));
    ASSERT_TRUE(realinput::key(Qt::Key_Down));
    ASSERT_TRUE(realinput::key(Qt::Key_Down));
    ASSERT_TRUE(realinput::key(Qt::Key_Return));
    flush();
    EXPECT_EQ(dw->GetItemDateTime(2, QStringLiteral("startdate")), QDateTime(QDate(1900, 1, 1), QTime(8, 15)));
    realinput::click(dw->viewport(), dw->itemRect(1, QStringLiteral("site")).center());
    EXPECT_EQ(shown(dw, QStringLiteral("startdate"), 2), QStringLiteral("08:15"));
}

// The figures at the foot of the lines follow the lines: a line added,
// typed into or deleted changes the count and the total at once.
TEST_F(ShownValues, FooterFiguresFollowTheLinesAsTheyChange)
{
    DataWindow* dw = place(QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=80 )
summary(height=80 )
footer(height=0 )
detail(height=76 )
table(column=(type=char(20) name=yw_code dbname="t.yw_code" )
 column=(type=char(20) name=pjmc dbname="t.pjmc" )
 column=(type=decimal(2) name=sl dbname="t.sl" )
 retrieve="SELECT yw_code, pjmc, sl FROM t" )
column(band=detail id=2 x="9" y="4" height="64" width="400" name=pjmc tabsequence=10 )
column(band=detail id=3 alignment="1" x="418" y="4" height="64" width="300" format="0.00" name=sl tabsequence=20 )
compute(band=summary alignment="0" expression="'共'+rowcount()+'行数据'" x="9" y="8" height="64" width="400" format="[general]" name=compute_1 )
compute(band=summary alignment="1" expression="sum(sl for all)" x="418" y="8" height="64" width="300" format="0.00" name=compute_2 )
)dw"));
    dw->SetFocus();
    flush();
    auto foot = [&] {
        return shown(dw, QStringLiteral("compute_1"), -1) + QLatin1Char('|') + shown(dw, QStringLiteral("compute_2"), -1);
    };
    EXPECT_EQ(foot(), QStringLiteral("共0行数据|0.00"));
    for (int i = 1; i <= 2; ++i) {
        const long row = dw->InsertRow(0);
        ASSERT_EQ(dw->ScrollToRow(row), 1);
        ASSERT_EQ(dw->SetRow(row), 1);
        flush();
        realinput::click(dw->viewport(), dw->itemRect(row, QStringLiteral("sl")).center());
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(QString::number(i * 10)));
        realinput::click(dw->viewport(), dw->itemRect(row, QStringLiteral("pjmc")).center());
        ASSERT_TRUE(realinput::type(QStringLiteral("配件")));
        flush();
    }
    EXPECT_EQ(foot(), QStringLiteral("共2行数据|30.00"));
    ASSERT_EQ(dw->DeleteRow(1), 1);
    flush();
    EXPECT_EQ(foot(), QStringLiteral("共1行数据|20.00"));
}
