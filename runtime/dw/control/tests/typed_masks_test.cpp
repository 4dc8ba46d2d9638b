// What a masked field takes from the keys: a number mask as many digits as
// it shows, whole and after the point; a date mask the day and nothing
// after it; a key the mask has no room for changes nothing.
#include "demo_window.h"
#include "realinput.h"

#include <QLineEdit>

using namespace dwtest;

namespace {

class TypedMasks : public DwTest {
protected:
    void SetUp() override
    {
        DwTest::SetUp();
        dw = place(QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=0 color=16777215 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=300 )
table(column=(type=decimal(2) name=fine dbname="t.fine" )
 column=(type=decimal(2) name=fee dbname="t.fee" )
 column=(type=decimal(0) name=num dbname="t.num" )
 column=(type=datetime name=due dbname="t.due" )
 retrieve="SELECT fine, fee, num, due FROM t" )
column(band=detail id=1 x="9" y="4" height="64" width="500" name=fine tabsequence=10 editmask.mask="###,###.00" )
column(band=detail id=2 x="518" y="4" height="64" width="500" name=fee tabsequence=20 editmask.mask="###,##0.00" )
column(band=detail id=3 x="1027" y="4" height="64" width="500" name=num tabsequence=30 editmask.mask="###,###" )
column(band=detail id=4 x="9" y="104" height="64" width="500" format="[shortdate] [time]" name=due tabsequence=40 editmask.mask="YYYY-MM-DD" )
)dw"),
                   QStringLiteral("1\t2\t3\t2024-03-09 10:15:00\n"), 2000, 600);
        EXPECT_EQ(dw->SetRow(1), 1);
        dw->SetFocus();
        flush();
    }
    // Clicks into the field, selects what it holds and types over it.
    QString typeOver(const char* column, const QString& text)
    {
        realinput::click(dw->viewport(), dw->itemRect(1, QString::fromLatin1(column)).center());
        EXPECT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        EXPECT_TRUE(realinput::type(text));
        auto* edit = qobject_cast<QLineEdit*>(realinput::focused());
        return edit && edit == dw->editor() ? edit->text() : QStringLiteral("<no edit>");
    }
    DataWindow* dw = nullptr;
};

} // namespace

TEST_F(TypedMasks, ANumberMaskTakesAsManyDigitsAsItShows)
{
    const struct {
        const char* column;
        const char* typed;
        const char* shown;
        const char* stored;
    } cases[] = {
        {"fine", "99999999.99", "999999.99", "999999.99"},
        {"fine", "12.345", "12.34", "12.34"},
        {"fine", "999,999.99", "999,999.99", "999999.99"},
        {"fine", "-1234567.5", "-123456.5", "-123456.5"},
        {"fee", "12345678", "123456", "123456"},
        {"fee", "0.125", "0.12", "0.12"},
        {"num", "1234567", "123456", "123456"},
        {"num", "99,999", "99,999", "99999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        rt::testing::clearMessages();
        EXPECT_EQ(typeOver(c.column, QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        flush();
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
        EXPECT_EQ(dw->GetItemDecimal(1, QString::fromLatin1(c.column)).toString(), QString::fromLatin1(c.stored));
    }
}

// A date mask shown with the time of day still takes the day alone: a time
// typed after it finds no room, and the time of day held stays. Letters
// typed over the selected date change nothing.
TEST_F(TypedMasks, ADateMaskTakesTheDayAloneAndNoLetters)
{
    EXPECT_EQ(typeOver("due", QStringLiteral("2025-01-01 08:30")), QStringLiteral("2025-01-01"));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    flush();
    EXPECT_EQ(dw->GetItemDateTime(1, QStringLiteral("due")), QDateTime(QDate(2025, 1, 1), QTime(10, 15)));

    EXPECT_EQ(typeOver("due", QStringLiteral("abc")), QStringLiteral("2025-01-01"));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    flush();
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
    EXPECT_EQ(dw->GetItemDateTime(1, QStringLiteral("due")), QDateTime(QDate(2025, 1, 1), QTime(10, 15)));
    // Digits typed over it still replace it.
    EXPECT_EQ(typeOver("due", QStringLiteral("20260203")), QStringLiteral("2026-02-03"));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    flush();
    EXPECT_EQ(dw->GetItemDateTime(1, QStringLiteral("due")), QDateTime(QDate(2026, 2, 3), QTime(10, 15)));
}
