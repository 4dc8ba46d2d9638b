// A date or a date and time typed into a cell over what it holds is the
// value stored: with or without separators, with its time of day, an
// impossible one refused with the field's message, an empty field emptied
// by the keys.
#include "demo_window.h"
#include "realinput.h"

#include "runtime/datetime.h"

#include <QLineEdit>

using namespace dwtest;

namespace {

QString datesSyntax()
{
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=80 )
summary(height=0 )
footer(height=0 )
detail(height=100 )
table(column=(type=date name=buy dbname="t.buy" )
 column=(type=datetime name=seen dbname="t.seen" )
 column=(type=datetime name=gas dbname="t.gas" )
 column=(type=date name=due dbname="t.due" )
 column=(type=datetime name=plain dbname="t.plain" )
 column=(type=datetime name=ends dbname="t.ends" )
 retrieve="SELECT buy, seen, gas, due, plain, ends FROM t" )
text(band=header x="9" y="4" height="64" width="400" text="购买日期" name=buy_t )
text(band=header x="418" y="4" height="64" width="600" text="发现时间" name=seen_t )
text(band=header x="1027" y="4" height="64" width="600" text="加油日期:" name=gas_t )
text(band=header x="1636" y="4" height="64" width="400" text="到期日" name=due_t )
text(band=header x="2045" y="4" height="64" width="600" text="登记时间" name=plain_t )
column(band=detail id=1 x="9" y="4" height="64" width="400" format="yyyy-mm-dd" name=buy tabsequence=10 editmask.mask="yyyy-mm-dd" )
column(band=detail id=2 x="418" y="4" height="64" width="600" format="yyyy-mm-dd hh:mm:ss" name=seen tabsequence=20 editmask.mask="yyyy-mm-dd hh:mm:ss" )
column(band=detail id=3 x="1027" y="4" height="64" width="600" format="[shortdate] [time]" name=gas tabsequence=30 editmask.mask="YYYY-MM-DD" )
column(band=detail id=4 x="1636" y="4" height="64" width="400" format="yyyy-mm-dd" name=due tabsequence=40 editmask.mask="yyyy-mm-dd" editmask.ddcalendar=yes )
column(band=detail id=5 x="2045" y="4" height="64" width="600" format="yyyy-mm-dd hh:mm:ss" name=plain tabsequence=50 edit.limit=0 edit.autoselect=yes )
text(band=header x="2654" y="4" height="64" width="400" text="到期日期:" name=ends_t )
column(band=detail id=6 x="2654" y="4" height="64" width="400" format="[shortdate]" name=ends tabsequence=60 editmask.mask="YYYY-MM-DD" )
)dw");
}

class TypedDates : public DwTest {
protected:
    void SetUp() override
    {
        DwTest::SetUp();
        dw = place(datesSyntax(),
                   QStringLiteral("2027-12-31\t2027-12-31 13:52:17\t2027-12-31 13:52:17\t2027-12-31\t2027-12-31 13:52:17\t"
                                  "2027-12-31 23:59:00\n"),
                   3200, 600);
        EXPECT_EQ(dw->SetRow(1), 1);
        dw->SetFocus();
        flush();
    }
    // Clicks into the cell, selects what it holds and types over it.
    void typeInto(const QString& column, const QString& text)
    {
        const QRect r = dw->itemRect(1, column);
        ASSERT_FALSE(r.isEmpty()) << column.toStdString();
        realinput::click(dw->viewport(), r.center());
        ASSERT_EQ(dw->GetColumnName(), column);
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(text));
    }
    static QString caption(const QString& column)
    {
        return column == QLatin1String("buy")   ? QStringLiteral("购买日期")
               : column == QLatin1String("gas") ? QStringLiteral("加油日期")
                                                : column;
    }
    QString shown() const
    {
        auto* line = qobject_cast<QLineEdit*>(dw->editor());
        return line ? line->text() : QString();
    }
    DataWindow* dw = nullptr;
};

} // namespace

TEST_F(TypedDates, ADateTypedOverTheCellIsTheDateStored)
{
    struct Case {
        const char* column;
        const char* typed;
        const char* stored; // nullptr: refused, the value before stays
    };
    const Case cases[] = {
        {"buy", "2023-12-31", "2023-12-31"},
        {"buy", "20231231", "2023-12-31"},
        {"buy", "2024-02-29", "2024-02-29"},
        {"buy", "2023-02-29", nullptr},
        {"buy", "20230229", nullptr},
        {"seen", "2025-01-01 08:30", "2025-01-01 08:30:00"},
        {"seen", "2025-01-01 08:30:15", "2025-01-01 08:30:15"},
        {"seen", "20250101", "2025-01-01 13:52:17"},
        // A date mask takes the day alone, however the column shows it: a
        // time typed after it finds no room and is refused; the day alone
        // keeps the time of day held.
        {"gas", "2025-01-01 08:30", nullptr},
        {"gas", "2025-01-01", "2025-01-01 13:52:17"},
        {"gas", "20250102", "2025-01-02 13:52:17"},
        {"due", "2023-12-31", "2023-12-31"},
        {"due", "20231231", "2023-12-31"},
        {"plain", "2025-01-01 08:30", "2025-01-01 08:30:00"},
        // A field that shows the date alone keeps no time of day of its own.
        {"ends", "2027-06-30", "2027-06-30 00:00:00"},
        {"ends", "20270630", "2027-06-30 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        const QString column = QString::fromLatin1(c.column);
        const QString before = dw->GetItemString(1, column);
        rt::testing::clearMessages();
        typeInto(column, QString::fromLatin1(c.typed));
        const QString typedShown = shown();
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        flush();
        if (c.stored) {
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
            EXPECT_EQ(dw->GetItemString(1, column).left(19), QString::fromLatin1(c.stored)) << typedShown.toStdString();
        } else {
            EXPECT_TRUE(awaitRefusal());
            EXPECT_EQ(dw->GetItemString(1, column), before);
            EXPECT_EQ(rt::testing::lastMessage().text,
                      QStringLiteral("“%1”输入的值“%2”不符合要求").arg(caption(column), typedShown))
                << typedShown.toStdString();
            // The refused text stays in the cell for the clerk to mend.
            EXPECT_EQ(dw->GetColumnName(), column);
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(realinput::type(column == QLatin1String("gas") ? before.left(10) : before));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            flush();
        }
        rt::testing::clearMessages();
        const bool date = column == QLatin1String("buy") || column == QLatin1String("due");
        ASSERT_EQ(dw->SetItem(1, column, date ? Value(rt::Date(before)) : Value(rt::DateTime(before))), 1);
        flush();
    }
}

// The keys empty a date cell: its text selected and erased, the cell holds
// no date.
TEST_F(TypedDates, ADateCellIsEmptiedByTheKeys)
{
    for (const char* name : {"buy", "gas", "due"}) {
        SCOPED_TRACE(name);
        const QString column = QString::fromLatin1(name);
        rt::testing::clearMessages();
        ASSERT_NO_FATAL_FAILURE(typeInto(column, QString()));
        ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        flush();
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
        EXPECT_TRUE(dw->GetItemValue(1, column).isNull()) << dw->GetItemString(1, column).toStdString();
    }
}
