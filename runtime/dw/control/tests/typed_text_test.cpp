// What the clerk types or pastes into a cell is what is stored: numbers
// within the column's digits, one-line fields without control characters,
// drop-downs by their entries, long texts over several lines.
#include "demo_window.h"
#include "realinput.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace dwtest;

namespace {

QString typedSyntax()
{
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=80 )
summary(height=0 )
footer(height=0 )
detail(height=400 )
table(column=(type=char(30) name=engine dbname="t.engine" )
 column=(type=decimal(2) name=tons dbname="t.tons" )
 column=(type=decimal(0) name=seats dbname="t.seats" )
 column=(type=long name=km dbname="t.km" )
 column=(type=char(10) name=dept dbname="t.dept" )
 column=(type=char(10) name=zt dbname="t.zt" values="可用~t1/出车~t2/维修~t3/" )
 column=(type=char(400) name=memo dbname="t.memo" )
 column=(type=char(400) name=note dbname="t.note" )
 column=(type=long name=cycle dbname="t.cycle" )
 column=(type=decimal(0) name=points dbname="t.points" )
 retrieve="SELECT engine, tons, seats, km, dept, zt, memo, note, cycle, points FROM t" )
text(band=header x="9" y="4" height="64" width="400" text="发动机号" name=engine_t )
text(band=header x="418" y="4" height="64" width="300" text="核定吨数" name=tons_t )
text(band=header x="727" y="4" height="64" width="300" text="座位数量" name=seats_t )
text(band=header x="1036" y="4" height="64" width="300" text="公里" name=km_t )
text(band=header x="1345" y="4" height="64" width="400" text="部门" name=dept_t )
text(band=header x="1754" y="4" height="64" width="300" text="状态" name=zt_t )
column(band=detail id=1 x="9" y="4" height="64" width="400" name=engine tabsequence=10 edit.limit=30 )
column(band=detail id=2 alignment="1" x="418" y="4" height="64" width="300" format="#,##0.00" name=tons tabsequence=20 )
column(band=detail id=3 alignment="1" x="727" y="4" height="64" width="300" name=seats tabsequence=30 )
column(band=detail id=4 alignment="1" x="1036" y="4" height="64" width="300" name=km tabsequence=40 )
column(band=detail id=5 x="1345" y="4" height="64" width="400" name=dept tabsequence=50 dddw.name=d_demo_dept dddw.displaycolumn=dept_name dddw.datacolumn=dept_code dddw.percentwidth=100 dddw.lines=6 dddw.allowedit=no )
column(band=detail id=6 x="1754" y="4" height="64" width="300" name=zt tabsequence=60 ddlb.limit=0 ddlb.allowedit=no )
column(band=detail id=7 x="2063" y="4" height="300" width="900" name=memo tabsequence=70 edit.limit=400 edit.autovscroll=yes )
column(band=detail id=8 x="2972" y="4" height="300" width="900" name=note tabsequence=80 edit.limit=400 )
text(band=detail x="9" y="320" height="64" width="200" text="周期[月]:" name=cycle_t )
column(band=detail id=9 alignment="1" x="218" y="320" height="64" width="300" name=cycle tabsequence=90 editmask.mask="###,###" )
text(band=detail x="527" y="320" height="64" width="200" text="违章扣分:" name=points_t )
column(band=detail id=10 alignment="1" x="736" y="320" height="64" width="300" name=points tabsequence=100 editmask.mask="###,###.00" )
)dw");
}

class TypedText : public DwTypingTest {
protected:
    void SetUp() override
    {
        DwTypingTest::SetUp();
        registerDemoObjects();
        dw = place(typedSyntax(), QStringLiteral("JX-01\t12.5\t45\t300\tD01\t1\t\t\n"), 4200, 1500);
        if (DataStore* dept = dw->GetChild(QStringLiteral("dept")))
            dept->ImportString(QStringLiteral("D01\t车队\nD02\t财务部\nD03\t修理厂\n"));
        EXPECT_EQ(dw->SetRow(1), 1);
        dw->SetFocus();
        flush();
    }
    // Clicks into the cell and pastes the text with Ctrl+V (over what it holds).
    void pasteInto(const char* column, const QString& text)
    {
        realinput::click(dw->viewport(), cell(column));
        QGuiApplication::clipboard()->setText(text);
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::key(Qt::Key_V, Qt::ControlModifier));
        realinput::settle();
    }
};

} // namespace

// A number beyond the digits its column holds is refused with the column's
// message and the cell keeps its value; one within them is stored exactly.
TEST_F(TypedText, NumbersBeyondTheColumnsDigitsAreRefused)
{
    struct Case {
        const char* column;
        const char* typed;
        const char* stored; // nullptr: refused, the value before stays
    };
    const Case cases[] = {
        {"tons", "123456789012345678901234567890.129", nullptr},
        {"tons", "1e300", nullptr},
        {"tons", "99999999999999.99", nullptr},
        {"tons", "9999999999999.99", "9999999999999.99"},
        {"tons", "-1234567890123.45", "-1234567890123.45"},
        {"seats", "-99999999999999999999", nullptr},
        {"seats", "1000000000000000000", nullptr},
        {"seats", "999999999999999999", "999999999999999999"},
        {"km", "2147483648", nullptr},
        {"km", "-99999999999999999999", nullptr},
        {"km", "-2147483648", "-2147483648"},
    };
    const char* caption[] = {"核定吨数", "座位数量", "公里"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        const QString column = QString::fromLatin1(c.column);
        const char* name = column == QLatin1String("tons")    ? caption[0]
                           : column == QLatin1String("seats") ? caption[1]
                                                              : caption[2];
        ASSERT_NO_FATAL_FAILURE(typeChecked(c.column, name, c.typed, c.stored));
    }
}

// What is pasted is kept as the field can hold it: a tab everywhere, a line
// break in a field of several lines; in a one-line field a line break
// between two pieces is a space (none before or after the text), and no
// other control character is kept, pasted or typed.
TEST_F(TypedText, APastedTextKeepsWhatItsFieldCanHold)
{
    struct Case {
        const char* column;
        const char* pasted;
        const char* kept;
    } const cases[] = {
        {"engine", "JX\t-02\n7\x1b" "8\r", "JX\t-02 78"},
        {"engine", "line1\r\nline2", "line1 line2"},
        {"engine", "\n华东\n华南\r\n西北\r\n", "华东 华南 西北"},
        {"memo", "第一行\r\n第二\t行\x1b", "第一行\n第二\t行"},
        {"note", "项目内容\t第一行制表符\r第二行\n", "项目内容\t第一行制表符\n第二行\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.pasted);
        pasteInto(c.column, QString::fromUtf8(c.pasted));
        const QString kept = QString::fromUtf8(c.kept);
        QWidget* edit = realinput::focused();
        if (auto* line = qobject_cast<QLineEdit*>(edit))
            EXPECT_EQ(line->text(), kept);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(edit))
            EXPECT_EQ(text->toPlainText(), kept);
        else
            ADD_FAILURE() << "the paste left the keys in no edit";
        leave();
        EXPECT_EQ(dw->GetItemString(1, QString::fromLatin1(c.column)), kept);
    }

    // Typing goes on after what was pasted.
    pasteInto("engine", QStringLiteral("JX\n-0278"));
    ASSERT_TRUE(realinput::type(QStringLiteral("A")));
    leave();
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("engine")), QStringLiteral("JX -0278A"));

    // A control character typed on its own goes nowhere.
    realinput::click(dw->viewport(), cell("engine"));
    ASSERT_TRUE(realinput::key(Qt::Key_End));
    ASSERT_TRUE(realinput::type(QString(QChar(0x1b)) + QStringLiteral("B")));
    leave();
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("engine")), QStringLiteral("JX -0278AB"));
}

// A number with more places than its column keeps or its entry pattern
// shows is refused in the field's words, the cell keeping its value, rather
// than stored rounded; places that are noughts are taken.
TEST_F(TypedText, NumbersWithPlacesTheColumnDoesNotKeepAreRefused)
{
    const Typed cases[] = {
        {"tons", "核定吨数", "12.345", nullptr},
        {"tons", "核定吨数", "9999.999", nullptr},
        {"tons", "核定吨数", "12.340", "12.34"},
        {"seats", "座位数量", "9999.99", nullptr},
        {"seats", "座位数量", "0.05", nullptr},
        {"seats", "座位数量", "50.00", "50"},
        {"km", "公里", "2.5", nullptr},
        {"km", "公里", "301.0", "301"},
        {"cycle", "周期[月]", "1.5", nullptr},
        {"cycle", "周期[月]", "12", "12"},
        {"points", "违章扣分", "2.5", nullptr},
        {"points", "违章扣分", "3.00", "3"},
    };
    typeEachChecked(cases);
}

// A field without a mask takes a figure as the clerk types it: digits and
// a point. An exponent, a second point, letters or a day are refused in the
// field's words, the cell keeping its value.
TEST_F(TypedText, ANumberFieldTakesFiguresAlone)
{
    const Typed cases[] = {
        {"tons", "核定吨数", "1234567.89", "1234567.89"},
        {"tons", "核定吨数", "1e5", nullptr},
        {"tons", "核定吨数", "1.2.3", nullptr},
        {"tons", "核定吨数", "abc", nullptr},
        {"tons", "核定吨数", "2026-12-11", nullptr},
        {"seats", "座位数量", "1E2", nullptr},
        {"km", "公里", "1e5", nullptr},
        {"km", "公里", "100000", "100000"},
    };
    typeEachChecked(cases);
}

// A text pasted into a drop-down that takes no typing chooses the entry it
// names (by what the list shows, or by its code); any other is refused with
// the column's message.
TEST_F(TypedText, APasteIntoADropDownChoosesItsEntryOrIsRefused)
{
    struct Case {
        const char* column;
        const char* pasted;
        const char* stored;
        bool refused;
    };
    const Case cases[] = {
        {"dept", "财务部", "D02", false}, {"dept", " D03 ", "D03", false}, {"dept", "食堂", "D03", true},
        {"zt", "维修", "3", false},       {"zt", "2", "2", false},          {"zt", "报废", "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.pasted);
        rt::testing::clearMessages();
        pasteInto(c.column, QString::fromUtf8(c.pasted));
        if (QApplication::activePopupWidget()) {
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        }
        leave();
        if (c.refused)
            awaitRefusal();
        EXPECT_EQ(dw->GetItemString(1, QString::fromLatin1(c.column)), QString::fromLatin1(c.stored));
        if (c.refused)
            EXPECT_EQ(rt::testing::lastMessage().text,
                      QStringLiteral("“%1”输入的值“%2”不符合要求")
                          .arg(QString::fromUtf8(c.column == std::string("dept") ? "部门" : "状态"),
                               QString::fromUtf8(c.pasted).trimmed()));
        else
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
    }
}

// The keys typed right after a refused paste reach the field the cursor is
// in: the refusal is told after them, with the column's message, and the
// drop-down keeps its value; the cursor then goes back to it.
TEST_F(TypedText, KeysTypedAfterARefusedPasteAreNotLost)
{
    struct Case {
        const char* column;
        const char* pasted;
        const char* caption;
        Qt::Key leaveBy;
        const char* next;
        const char* typed;
    };
    const Case cases[] = {
        {"dept", "华通配件", "部门", Qt::Key_Backtab, "km", "777"},
        {"zt", "报废", "状态", Qt::Key_Tab, "memo", "备注"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const QString column = QString::fromLatin1(c.column);
        const QString before = dw->GetItemString(1, column);
        rt::testing::clearMessages();
        realinput::click(dw->viewport(), cell(c.column));
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        ASSERT_TRUE(realinput::key(Qt::Key_V, Qt::ControlModifier));
        // No box yet: it would take the keys typed next.
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
        ASSERT_TRUE(realinput::key(c.leaveBy));
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(QString::fromUtf8(c.typed)));
        realinput::settle();
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << "told while the clerk types";
        awaitRefusal();
        ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
        EXPECT_EQ(rt::testing::lastMessage().text,
                  QStringLiteral("“%1”输入的值“%2”不符合要求").arg(QString::fromUtf8(c.caption), QString::fromUtf8(c.pasted)));
        EXPECT_EQ(dw->GetItemString(1, column), before);
        // The refusal takes the cursor back to the field refused; what was
        // typed meanwhile is kept where it went.
        EXPECT_EQ(dw->GetColumnName(), column);
        EXPECT_EQ(dw->GetItemString(1, QString::fromLatin1(c.next)), QString::fromUtf8(c.typed));
        realinput::click(dw->viewport(), cell("engine"));
        flush();
        EXPECT_EQ(dw->GetItemString(1, QString::fromLatin1(c.next)), QString::fromUtf8(c.typed));
        EXPECT_EQ(dw->GetItemString(1, column), before);
    }
}

// A column whose definition says it scrolls down (or whose box has room
// for several lines) is typed over several lines: Enter makes a new line,
// Tab goes on to the next column. A box of one line keeps its line edit.
TEST_F(TypedText, TallBoxesAreTypedOverSeveralLines)
{
    for (const char* column : {"memo", "note"}) {
        SCOPED_TRACE(column);
        realinput::click(dw->viewport(), cell(column));
        auto* text = qobject_cast<QPlainTextEdit*>(realinput::focused());
        ASSERT_NE(text, nullptr) << "no edit of several lines";
        ASSERT_TRUE(realinput::type(QStringLiteral("项目一")));
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        ASSERT_TRUE(realinput::type(QStringLiteral("项目二")));
        ASSERT_TRUE(realinput::key(Qt::Key_Up));
        ASSERT_TRUE(realinput::key(Qt::Key_End));
        ASSERT_TRUE(realinput::type(QStringLiteral("A")));
        EXPECT_EQ(dw->GetRow(), 1);
        realinput::click(dw->viewport(), cell("engine"));
        EXPECT_EQ(dw->GetItemString(1, QString::fromLatin1(column)), QStringLiteral("项目一A\n项目二"));
    }
    // Shown again, the edit holds the lines as stored.
    realinput::click(dw->viewport(), cell("memo"));
    auto* text = qobject_cast<QPlainTextEdit*>(realinput::focused());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("项目一A\n项目二"));

    realinput::click(dw->viewport(), cell("engine"));
    EXPECT_NE(qobject_cast<QLineEdit*>(realinput::focused()), nullptr);
}
