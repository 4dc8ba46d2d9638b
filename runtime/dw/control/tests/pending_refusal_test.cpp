// Refusals that wait for the clerk's keys to stop: two refused in a row are
// each told and keep their texts for mending; a save, a sort, a filter, a
// print or the close's taking of the text while one waits tells it at
// once and goes no further, whatever kind of field it came from.
#include "demo_window.h"
#include "realinput.h"

#include "runtime/dw/pending_refusal.h"

#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>

#include <functional>

using namespace dwtest;

namespace {

QString refusalSyntax()
{
    return QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=0 color=16777215 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=400 )
table(column=(type=decimal(2) name=amount dbname="t.amount" validation="number(gettext()) >= 0" )
 column=(type=decimal(2) name=opening dbname="t.opening" validation="number(gettext()) >= 0" )
 column=(type=char(10) name=zt dbname="t.zt" values="可用~t1/出车~t2/维修~t3/" )
 column=(type=char(30) name=note dbname="t.note" )
 retrieve="SELECT amount, opening, zt, note FROM t" )
text(band=detail alignment="1" text="预警金额:" x="9" y="8" height="64" width="300" name=amount_t )
column(band=detail id=1 x="318" y="4" height="64" width="400" name=amount tabsequence=10 )
text(band=detail alignment="1" text="期初金额:" x="730" y="8" height="64" width="300" name=opening_t )
column(band=detail id=2 x="1040" y="4" height="64" width="400" name=opening tabsequence=20 )
text(band=detail alignment="1" text="状态:" x="9" y="108" height="64" width="300" name=zt_t )
column(band=detail id=3 x="318" y="104" height="64" width="400" name=zt tabsequence=30 ddlb.limit=0 ddlb.allowedit=no )
column(band=detail id=4 x="1040" y="104" height="64" width="600" name=note tabsequence=40 )
)dw");
}

class PendingRefusals : public DwTypingTest {
protected:
    void SetUp() override
    {
        DwTypingTest::SetUp();
        registerDemoObjects();
        dw = place(refusalSyntax(), QStringLiteral("12.5\t100\t1\t\n"), 2000, 800);
        EXPECT_EQ(dw->SetRow(1), 1);
        dw->SetFocus();
        flush();
    }
    QString editText() const
    {
        auto* edit = qobject_cast<QLineEdit*>(realinput::focused());
        return edit && edit == dw->editor() ? edit->text() : QStringLiteral("<no edit of the grid has the keys>");
    }
    static QStringList told()
    {
        QStringList out;
        for (const auto& m : rt::testing::shownMessages())
            out << m.text;
        return out;
    }
    // The wait for the keys to stop is over (nothing waits any longer).
    bool settled() const
    {
        for (int i = 0; i < 300; ++i) {
            const PendingRefusal* p = PendingRefusal::find(dw->viewport());
            if (!p || p->state() != PendingRefusal::State::Waiting)
                break;
            QTest::qWait(10);
        }
        flush();
        const PendingRefusal* p = PendingRefusal::find(dw->viewport());
        return !p || p->state() != PendingRefusal::State::Waiting;
    }
};

} // namespace

// 预警金额 -5, Tab, 期初金额 -7, Tab, typed at once: once the keys stop both
// are told, in turn; the cursor is back in 预警金额 with -5, and once that
// is mended Tab finds -7 in 期初金额 to mend. Nothing refused is stored.
TEST_F(PendingRefusals, TwoRefusedInARowAreEachToldAndKeepTheirTexts)
{
    rt::testing::clearMessages();
    typeInto("amount", QStringLiteral("-5"));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("-7")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    EXPECT_TRUE(told().isEmpty()) << "told while the clerk types";
    ASSERT_TRUE(awaitRefusal());
    ASSERT_TRUE(settled());
    EXPECT_EQ(told(), QStringList({QStringLiteral("“预警金额”输入的值“-5”不符合要求"),
                                   QStringLiteral("“期初金额”输入的值“-7”不符合要求")}));
    EXPECT_EQ(dw->GetColumnName(), QStringLiteral("amount"));
    EXPECT_EQ(editText(), QStringLiteral("-5"));
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("amount")), QStringLiteral("12.5"));
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("opening")), QStringLiteral("100"));

    // Mended, Tab takes it and goes on to the second, which shows what was typed.
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("5")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    flush();
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("amount")), QStringLiteral("5"));
    EXPECT_EQ(dw->GetColumnName(), QStringLiteral("opening"));
    EXPECT_EQ(editText(), QStringLiteral("-7"));
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("7")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    ASSERT_TRUE(settled());
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("opening")), QStringLiteral("7"));
    EXPECT_EQ(told().size(), 2) << told().join(u'|').toStdString();
    const PendingRefusal* p = PendingRefusal::find(dw->viewport());
    EXPECT_TRUE(!p || p->isIdle());
}

// Pressed while a refusal waits, a save, a sort, a filter, a print and the
// taking of the text a close asks for tell it at once, once, and go no
// further: the cursor is back in the refused item, nothing is stored, and
// nothing more is said once the keys stop. The refusal is a number left
// with Tab or a text typed into a list that takes no typing.
TEST_F(PendingRefusals, AnOwnersActionWhileARefusalWaitsTellsItFirst)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    const struct {
        const char* action;
        std::function<int(DataWindow&)> run;
    } actions[] = {
        {"save", [](DataWindow& d) { return d.Update(); }},
        {"sort", [](DataWindow& d) { return d.SetSort(QStringLiteral("note A")) == 1 ? d.Sort() : 0; }},
        {"filter", [](DataWindow& d) { return d.SetFilter(QString()) == 1 ? d.Filter() : 0; }},
        {"print", [&printer](DataWindow& d) { return d.Print(printer); }},
        {"close", [](DataWindow& d) { return d.AcceptText(); }},
    };
    const struct {
        const char* field;
        const char* column;
        const char* typed;
        const char* message;
        const char* held;
    } fields[] = {
        {"a number left with Tab", "amount", "-5", "“预警金额”输入的值“-5”不符合要求", "12.5"},
        {"a list that takes no typing", "zt", "x", "“状态”输入的值“x”不符合要求", "1"},
    };
    for (const auto& f : fields) {
        for (const auto& a : actions) {
            SCOPED_TRACE(std::string(f.field) + ", " + a.action);
            rt::testing::clearMessages();
            realinput::click(dw->viewport(), cell(f.column));
            if (QLatin1String(f.column) == QLatin1String("amount")) {
                ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
                ASSERT_TRUE(realinput::type(QString::fromUtf8(f.typed)));
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            } else {
                ASSERT_TRUE(realinput::key(Qt::Key_Escape)); // the list the click opened
                ASSERT_TRUE(realinput::type(QString::fromUtf8(f.typed)));
            }
            ASSERT_TRUE(told().isEmpty()) << "told while the clerk types";
            EXPECT_EQ(a.run(*dw), -1);
            EXPECT_EQ(told(), QStringList({QString::fromUtf8(f.message)}));
            EXPECT_EQ(dw->GetColumnName(), QString::fromLatin1(f.column));
            EXPECT_EQ(dw->GetItemString(1, QString::fromLatin1(f.column)), QString::fromLatin1(f.held));
            ASSERT_TRUE(settled());
            EXPECT_EQ(told().size(), 1) << told().join(u'|').toStdString();
            // Put right for the next case.
            dw->SetText(QString::fromLatin1(f.held));
            ASSERT_EQ(dw->AcceptText(), 1);
        }
    }
}

// One action that takes the grid's text more than once (a save that takes
// the text of each of its grids, then asks what waits) tells a refused text
// once: whether it waited, left with Tab, or was still being typed in the
// cell. The next action tells it again.
TEST_F(PendingRefusals, OneActionTellsARefusedTextOnceHoweverOftenItAsks)
{
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left with Tab" : "still in the cell");
        rt::testing::clearMessages();
        typeInto("amount", QStringLiteral("-5"));
        if (left)
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        ASSERT_TRUE(told().isEmpty()) << "told while the clerk types";
        PendingRefusal& refusals = PendingRefusal::of(dw->viewport());
        // One action: no event loop between its steps.
        EXPECT_EQ(dw->AcceptText(), -1);
        EXPECT_EQ(dw->AcceptText(), -1);
        EXPECT_TRUE(refusals.tellNow());
        EXPECT_EQ(told(), QStringList({QStringLiteral("“预警金额”输入的值“-5”不符合要求")}));
        ASSERT_TRUE(settled());
        EXPECT_EQ(told().size(), 1) << told().join(u'|').toStdString();
        // The next action, once the clerk's keys have run again, hears it anew.
        EXPECT_EQ(dw->AcceptText(), -1);
        EXPECT_EQ(told().size(), 2) << told().join(u'|').toStdString();
        ASSERT_TRUE(settled());
        // Put right for the next case.
        dw->SetText(QStringLiteral("12.5"));
        ASSERT_EQ(dw->AcceptText(), 1);
        ASSERT_TRUE(settled());
    }
}

// Whatever kind of field it is, a text refused as the clerk leaves it is
// back in its field to mend once the refusal is told, and the field keeps
// what it held: a number, a time of day typed through its mask, a date
// typed through its mask. What the clerk typed on into the next field is
// taken before the refusal is told.
TEST_F(PendingRefusals, ARefusedTextIsBackInItsFieldOnEveryKindOfField)
{
    const QString syntax = QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=80 )
summary(height=0 )
footer(height=0 )
detail(height=76 )
table(column=(type=decimal(2) name=amount dbname="t.amount" validation="number(gettext()) >= 0" )
 column=(type=datetime name=outdate dbname="t.outdate" )
 column=(type=datetime name=nj_date dbname="t.nj_date" )
 column=(type=char(20) name=note dbname="t.note" )
 retrieve="SELECT amount, outdate, nj_date, note FROM t" )
text(band=header text="金额" x="9" y="4" height="64" width="400" name=amount_t )
text(band=header text="出场时间" x="418" y="4" height="64" width="400" name=outdate_t )
text(band=header text="年检日期" x="827" y="4" height="64" width="400" name=nj_date_t )
column(band=detail id=1 x="9" y="4" height="64" width="400" name=amount tabsequence=10 )
column(band=detail id=2 x="418" y="4" height="64" width="400" format="[time]" name=outdate tabsequence=20 editmask.mask="hh:mm" )
column(band=detail id=3 x="827" y="4" height="64" width="400" format="yyyy-mm-dd" name=nj_date tabsequence=30 editmask.mask="yyyy-mm-dd" )
column(band=detail id=4 x="1236" y="4" height="64" width="400" name=note tabsequence=40 )
)dw");
    const struct {
        const char* column;
        const char* typed;
        const char* message;
        const char* mended;
        const char* next;    // the field after it
        const char* typedOn; // typed into the next field at once
    } cases[] = {
        {"amount", "-5", "“金额”输入的值“-5”不符合要求", "5", "outdate", "08:45"},
        {"outdate", "25:99", "“出场时间”输入的值“25:99”不符合要求", "08:00", "nj_date", "2024-05-06"},
        {"nj_date", "2023-02-29", "“年检日期”输入的值“2023-02-29”不符合要求", "2024-03-10", "note", "on"},
    };
    dw->Hide();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        DataWindow* form = place(syntax, QStringLiteral("12.5\t1900-01-01 07:30:00\t2024-03-09 00:00:00\t\n"), 2000, 400);
        ASSERT_EQ(form->SetRow(1), 1);
        form->SetFocus();
        flush();
        const QString column = QString::fromLatin1(c.column);
        const Value before = form->GetItemValue(1, column);
        ASSERT_FALSE(before.isNull());
        rt::testing::clearMessages();
        // What was typed on is taken before the refusal is told, as if the
        // clerk had left the field: the messages said by the time it is.
        int saidWhenTaken = -1;
        const QString nextColumn = QString::fromLatin1(c.next);
        form->on(QStringLiteral("itemchanged"), [&](rt::Event& e) -> long {
            const auto* dwo = e.argIf<rt::dw::DwObject>(1);
            if (dwo && dwo->name == nextColumn && saidWhenTaken < 0)
                saidWhenTaken = int(rt::testing::shownMessages().size());
            return 0;
        });
        realinput::click(form->viewport(), form->itemRect(1, column).center());
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(QString::fromLatin1(c.typed)));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(QString::fromLatin1(c.typedOn)));
        ASSERT_TRUE(awaitRefusal());
        flush();
        EXPECT_EQ(told(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(saidWhenTaken, 0) << "what was typed on was taken only after the refusal was told";
        const QString next = form->GetItemString(1, nextColumn);
        EXPECT_TRUE(next.contains(QString::fromLatin1(c.typedOn))) << next.toStdString();
        EXPECT_EQ(form->GetColumnName(), column);
        auto* edit = qobject_cast<QLineEdit*>(realinput::focused());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit, form->editor());
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(form->GetItemValue(1, column).toString(), before.toString());
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(QString::fromLatin1(c.mended)));
        ASSERT_EQ(form->AcceptText(), 1);
        EXPECT_NE(form->GetItemValue(1, column).toString(), before.toString());
        form->Hide();
    }
}

// Two dates typed through their masks at once, the first no date
// (2023-02-29) and the second none either (2024-13-01): the keys of the
// second reach the second field while the first's refusal waits; both are
// told in turn, each keeping its text, and neither field's date changes.
TEST_F(PendingRefusals, KeysTypedOnAfterARefusedDateReachTheNextDate)
{
    dw->Hide();
    DataWindow* form = place(QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=0 color=16777215 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=200 )
table(column=(type=datetime name=nj_date dbname="t.nj_date" )
 column=(type=datetime name=end_date dbname="t.end_date" )
 retrieve="SELECT nj_date, end_date FROM t" )
text(band=detail alignment="1" text="年检日期:" x="9" y="8" height="64" width="300" name=nj_date_t )
column(band=detail id=1 x="318" y="4" height="64" width="400" format="YYYY-MM-DD" name=nj_date tabsequence=10 editmask.mask="YYYY-MM-DD" editmask.ddcalendar=yes )
text(band=detail alignment="1" text="到期日期:" x="730" y="8" height="64" width="300" name=end_date_t )
column(band=detail id=2 x="1040" y="4" height="64" width="400" format="YYYY-MM-DD" name=end_date tabsequence=20 editmask.mask="YYYY-MM-DD" editmask.ddcalendar=yes )
)dw"),
                           QStringLiteral("2024-03-09 00:00:00\t2025-03-09 00:00:00\n"), 2000, 400);
    ASSERT_EQ(form->SetRow(1), 1);
    form->SetFocus();
    flush();
    rt::testing::clearMessages();
    realinput::click(form->viewport(), form->itemRect(1, QStringLiteral("nj_date")).center());
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("2023-02-29")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::type(QStringLiteral("2024-13-01")));
    EXPECT_TRUE(told().isEmpty()) << "told while the clerk types";
    EXPECT_EQ(form->GetColumnName(), QStringLiteral("end_date"));
    EXPECT_EQ(form->GetText(), QStringLiteral("2024-13-01"));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    ASSERT_TRUE(awaitRefusal());
    flush();
    EXPECT_EQ(told(), QStringList({QStringLiteral("“年检日期”输入的值“2023-02-29”不符合要求"),
                                   QStringLiteral("“到期日期”输入的值“2024-13-01”不符合要求")}));
    EXPECT_EQ(form->GetColumnName(), QStringLiteral("nj_date"));
    EXPECT_EQ(form->GetText(), QStringLiteral("2023-02-29"));
    EXPECT_EQ(form->GetItemDateTime(1, QStringLiteral("nj_date")).date(), QDate(2024, 3, 9));
    EXPECT_EQ(form->GetItemDateTime(1, QStringLiteral("end_date")).date(), QDate(2025, 3, 9));
}
