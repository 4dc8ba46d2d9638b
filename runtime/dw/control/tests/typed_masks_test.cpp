// What a masked field takes from the keys: a number mask a figure with no
// more digits than it shows, whole and after the point; a date mask the
// day. A key the mask has no room for is shown as typed and refused as the
// field is left, in the field's words, the record keeping its value.
#include "demo_window.h"
#include "realinput.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

using namespace dwtest;

namespace {

class TypedMasks : public DwTypingTest {
protected:
    void SetUp() override
    {
        DwTypingTest::SetUp();
        dw = place(QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=0 color=16777215 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=400 )
table(column=(type=decimal(2) name=fine dbname="t.fine" )
 column=(type=decimal(2) name=fee dbname="t.fee" )
 column=(type=decimal(0) name=num dbname="t.num" )
 column=(type=datetime name=due dbname="t.due" )
 column=(type=decimal(4) name=rate dbname="t.rate" )
 retrieve="SELECT fine, fee, num, due, rate FROM t" )
text(band=detail x="9" y="4" height="64" width="200" text="单价:" name=fine_t )
column(band=detail id=1 x="218" y="4" height="64" width="500" name=fine tabsequence=10 editmask.mask="###,###.00" )
text(band=detail x="727" y="4" height="64" width="200" text="基本提成:" name=fee_t )
column(band=detail id=2 x="936" y="4" height="64" width="500" name=fee tabsequence=20 editmask.mask="###,##0.00" )
text(band=detail x="1445" y="4" height="64" width="200" text="数量:" name=num_t )
column(band=detail id=3 x="1654" y="4" height="64" width="500" name=num tabsequence=30 editmask.mask="###,###" )
text(band=detail x="9" y="104" height="64" width="200" text="加油日期:" name=due_t )
column(band=detail id=4 x="218" y="104" height="64" width="500" format="[shortdate] [time]" name=due tabsequence=40 editmask.mask="YYYY-MM-DD" )
text(band=detail x="727" y="104" height="64" width="200" text="费率:" name=rate_t )
column(band=detail id=5 x="936" y="104" height="64" width="500" name=rate tabsequence=50 editmask.mask="##0.00" )
)dw"),
                   QStringLiteral("1\t2\t3\t2024-03-09 10:15:00\t0.5\n"), 2400, 600);
        EXPECT_EQ(dw->SetRow(1), 1);
        dw->SetFocus();
        flush();
    }
    QString shown() const
    {
        auto* edit = qobject_cast<QLineEdit*>(realinput::focused());
        return edit && edit == dw->editor() ? edit->text() : QStringLiteral("<no edit>");
    }
    QDateTime due() const { return dw->GetItemDateTime(1, QStringLiteral("due")); }
};

} // namespace

// A figure within the mask's room is taken as typed; one with more whole
// digits or places than the mask shows, an exponent, a second point,
// letters or a day is refused, with the typed text kept in the field. The
// mask's places hold also where the column keeps more (费率, decimal(4)
// behind "##0.00"): the column would take what the mask has no room for.
TEST_F(TypedMasks, ANumberMaskTakesTheFiguresItHasRoomFor)
{
    const Typed cases[] = {
        {"fine", "单价", "999,999.99", "999999.99"},
        {"fine", "单价", "-123456.5", "-123456.5"},
        {"fine", "单价", "12.340", "12.34"},
        {"fine", "单价", "1234567.89", nullptr},
        {"fine", "单价", "99999999.99", nullptr},
        {"fine", "单价", "12.345", nullptr},
        {"fine", "单价", "1e5", nullptr},
        {"fine", "单价", "1.2.3", nullptr},
        {"fine", "单价", "abc", nullptr},
        {"fine", "单价", "2026-12-11", nullptr},
        {"fee", "基本提成", "1234567.89", nullptr},
        {"fee", "基本提成", "0.125", nullptr},
        {"fee", "基本提成", "123456", "123456"},
        {"num", "数量", "1234567", nullptr},
        {"num", "数量", "99,999", "99999"},
        {"num", "数量", "1e5", nullptr},
        {"rate", "费率", "1.25", "1.25"},
        {"rate", "费率", "1.255", nullptr},
        {"rate", "费率", "1.2575", nullptr},
        {"rate", "费率", "1000", nullptr},
    };
    typeEachChecked(cases);
}

// Keys a date mask has no room for, typed or pasted over the selected day
// (a time after it, letters), are shown as typed and refused as the field
// is left; the time of day held stays. Mended, the day is taken; digits
// typed over the day still replace it.
TEST_F(TypedMasks, KeysADateMaskHasNoRoomForAreRefused)
{
    const QDateTime held = due();
    const struct {
        const char* text;
        bool pasted;
    } cases[] = {{"2025-01-01 08:30", false}, {"abc", false}, {"2026-12-03 10:00", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        rt::testing::clearMessages();
        realinput::click(dw->viewport(), cell("due"));
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(text);
            ASSERT_TRUE(realinput::key(Qt::Key_V, Qt::ControlModifier));
        } else {
            ASSERT_TRUE(realinput::type(text));
        }
        EXPECT_EQ(shown(), text);
        leave();
        EXPECT_TRUE(awaitRefusal());
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("“加油日期”输入的值“%1”不符合要求").arg(text));
        EXPECT_EQ(due(), held);
        EXPECT_EQ(dw->GetColumnName(), QStringLiteral("due"));
        EXPECT_EQ(shown(), text);
    }
    // The clerk mends the text kept: the time erased, the day is taken.
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("2025-01-01 08:30")));
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
    rt::testing::clearMessages();
    leave();
    EXPECT_TRUE(testsupport::awaitNoRefusal(dw->viewport()));
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
    EXPECT_EQ(due(), QDateTime(QDate(2025, 1, 1), QTime(10, 15)));

    // Back in the field, the mask holds the day again.
    realinput::click(dw->viewport(), cell("due"));
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("20260203")));
    EXPECT_EQ(shown(), QStringLiteral("2026-02-03"));
    leave();
    EXPECT_TRUE(testsupport::awaitNoRefusal(dw->viewport()));
    EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
    EXPECT_EQ(due(), QDateTime(QDate(2026, 2, 3), QTime(10, 15)));
}
