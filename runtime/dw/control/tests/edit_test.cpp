// Editing in place: typing into items, accepting and refusing values, edit
// masks, check boxes, radio buttons, drop-down lists and data windows, the
// Tab order and Enter moving on like Tab.
#include "demo_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <cmath>

using namespace dwtest;

namespace {

class EditTest : public DwTest {
protected:
    void SetUp() override
    {
        DwTest::SetUp();
        registerDemoObjects();
    }
    DataWindow* grid()
    {
        DataWindow* dw = place(gridSyntax(), gridRows());
        if (DataStore* dept = dw->GetChild(QStringLiteral("dept")))
            dept->ImportString(QStringLiteral("D01\t车队\nD02\t财务部\nD03\t修理厂\n"));
        EXPECT_EQ(dw->SetRow(1), 1);
        return dw;
    }
    static QLineEdit* line(DataWindow* dw) { return qobject_cast<QLineEdit*>(dw->editor()); }
};

struct Logged {
    QStringList events;
    void watch(DataWindow* dw)
    {
        for (const char* e : {"itemchanged", "itemerror", "editchanged"}) {
            const QString name = QString::fromLatin1(e);
            dw->on(name, [this, name](rt::Event& ev) {
                const auto* dwo = ev.argIf<DwObject>(1);
                events << QStringLiteral("%1 %2 %3 %4").arg(name).arg(ev.argLong(0)).arg(dwo ? dwo->name : QString(), ev.argString(2));
            });
        }
    }
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& e : events)
            if (e.startsWith(prefix))
                ++n;
        return n;
    }
};

} // namespace

TEST_F(EditTest, TypedTextReachesTheItemOnlyWhenAccepted)
{
    DataWindow* dw = grid();
    Logged log;
    log.watch(dw);
    ASSERT_EQ(dw->SetColumn(QStringLiteral("owner")), 1);
    QLineEdit* e = line(dw);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), QStringLiteral("张三"));
    e->clear();
    QTest::keyClicks(e, QStringLiteral("Zhao"));
    EXPECT_EQ(log.count(QStringLiteral("editchanged")), 4);            // one per keystroke
    EXPECT_EQ(log.events.last(), QStringLiteral("editchanged 1 owner Zhao"));
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("owner")), QStringLiteral("张三")); // not yet stored
    EXPECT_EQ(dw->GetText(), QStringLiteral("Zhao"));
    EXPECT_EQ(dw->AcceptText(), 1);
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("owner")), QStringLiteral("Zhao"));
    EXPECT_EQ(log.events.last(), QStringLiteral("itemchanged 1 owner Zhao"));
    EXPECT_EQ(dw->GetItemStatus(1, QStringLiteral("owner")), ItemStatus::DataModified);
    // Nothing pending: a second AcceptText raises nothing.
    const int before = int(log.events.size());
    EXPECT_EQ(dw->AcceptText(), 1);
    EXPECT_EQ(int(log.events.size()), before);

    // Limit in bytes and upper case: edit.limit=8 edit.case=upper.
    ASSERT_EQ(dw->SetColumn(QStringLiteral("cp")), 1);
    e = line(dw);
    ASSERT_NE(e, nullptr);
    e->clear();
    QTest::keyClicks(e, QStringLiteral("ab12345678"));
    EXPECT_EQ(e->text(), QStringLiteral("AB123456"));
    EXPECT_EQ(dw->AcceptText(), 1);
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("cp")), QStringLiteral("AB123456"));
}

TEST_F(EditTest, ARefusedValueRaisesItemErrorNamesTheColumnAndKeepsTheFocus)
{
    DataWindow* dw = grid();
    Logged log;
    log.watch(dw);
    ASSERT_EQ(dw->SetColumn(QStringLiteral("je")), 1);
    QLineEdit* e = line(dw);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), QStringLiteral("1,234.50"));     // the edit mask's form
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("-5"));
    QTest::keyClick(e, Qt::Key_Tab);
    // Told once the keys stop, as the clerk waits.
    ASSERT_TRUE(awaitRefusal());
    ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
    const auto msg = rt::testing::lastMessage();
    EXPECT_EQ(msg.title, QStringLiteral("提示"));
    // The field by its caption, as the clerk sees it beside the field.
    EXPECT_EQ(msg.text, QStringLiteral("“金额”输入的值“-5”不符合要求"));
    EXPECT_EQ(log.count(QStringLiteral("itemerror 1 je -5")), 1);
    EXPECT_EQ(log.count(QStringLiteral("itemchanged")), 0);
    // The focus stays on the item with what was typed; the value is unchanged.
    EXPECT_EQ(dw->GetColumnName(), QStringLiteral("je"));
    EXPECT_EQ(dw->GetRow(), 1);
    e = line(dw);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), e);
    EXPECT_EQ(e->text(), QStringLiteral("-5"));
    EXPECT_EQ(dw->GetItemNumber(1, QStringLiteral("je")), 1234.5);
    // Nor can the row change while the value is refused.
    EXPECT_EQ(dw->SetRow(2), -1);
    EXPECT_EQ(dw->GetRow(), 1);

    // An itemerror answering 1 refuses without the message; 2 takes the value.
    rt::testing::clearMessages();
    long answer = 1;
    dw->on(QStringLiteral("itemerror"), [&answer] { return answer; });
    EXPECT_EQ(dw->AcceptText(), -1);
    EXPECT_TRUE(rt::testing::shownMessages().empty());

    // An itemchanged answering 1 refuses a value of the right type.
    answer = 1;
    dw->SetText(QStringLiteral("77"));
    long changed = 1;
    dw->on(QStringLiteral("itemchanged"), [&changed] { return changed; });
    EXPECT_EQ(dw->AcceptText(), -1);
    EXPECT_EQ(dw->GetItemNumber(1, QStringLiteral("je")), 1234.5);
    changed = 0;
    EXPECT_EQ(dw->AcceptText(), 1);
    EXPECT_EQ(dw->GetItemNumber(1, QStringLiteral("je")), 77.0);
}

TEST_F(EditTest, EditMasksTakeDatesAndNumbers)
{
    DataWindow* dw = grid();
    ASSERT_EQ(dw->SetColumn(QStringLiteral("rq")), 1);
    QLineEdit* e = line(dw);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->displayText(), QStringLiteral("2024-03-01"));
    e->selectAll();
    e->home(false);
    QTest::keyClicks(e, QStringLiteral("20240315"));
    EXPECT_EQ(e->displayText(), QStringLiteral("2024-03-15"));
    ASSERT_EQ(dw->AcceptText(), 1);
    EXPECT_EQ(dw->GetItemDate(1, QStringLiteral("rq")), QDate(2024, 3, 15));

    ASSERT_EQ(dw->SetColumn(QStringLiteral("je")), 1);
    e = line(dw);
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("12,345.6"));
    ASSERT_EQ(dw->AcceptText(), 1);
    EXPECT_EQ(dw->GetItemNumber(1, QStringLiteral("je")), 12345.6);
    EXPECT_EQ(findItem(dw->view().items(), QStringLiteral("je"), 1)->text, QStringLiteral("12,345.60"));
    // A letter typed into a number's mask is shown as typed and refused as
    // the field is left: the amount stays.
    QTest::keyClicks(e, QStringLiteral("x"));
    EXPECT_TRUE(e->text().endsWith(QLatin1Char('x'))) << e->text().toStdString();
    EXPECT_EQ(dw->AcceptText(), -1);
    EXPECT_EQ(dw->GetItemNumber(1, QStringLiteral("je")), 12345.6);
}

TEST_F(EditTest, DropDownDataWindowStoresTheDataValue)
{
    DataWindow* dw = grid();
    Logged log;
    log.watch(dw);
    ASSERT_EQ(dw->SetColumn(QStringLiteral("dept")), 1);
    QLineEdit* e = line(dw);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), QStringLiteral("车队"));         // the display value
    EXPECT_TRUE(e->isReadOnly());                        // allowedit=no
    QTest::keyClick(e, Qt::Key_F4);
    QWidget* list = dw->widget()->findChild<QWidget*>(QStringLiteral("dw_dropdown"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);                 // from 车队 to 财务部
    QTest::keyClick(list, Qt::Key_Down);                 // 修理厂
    QTest::keyClick(list, Qt::Key_Up);                   // back to 财务部
    QTest::keyClick(list, Qt::Key_Return);
    flush();
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("dept")), QStringLiteral("D02"));
    EXPECT_EQ(log.count(QStringLiteral("itemchanged 1 dept D02")), 1);
    EXPECT_EQ(line(dw)->text(), QStringLiteral("财务部"));
    EXPECT_EQ(findItem(dw->view().items(), QStringLiteral("dept"), 1)->text, QStringLiteral("财务部"));
    EXPECT_EQ(dw->widget()->findChild<QWidget*>(QStringLiteral("dw_dropdown")), nullptr);

    // A click on a row of the list chooses it too.
    QTest::keyClick(line(dw), Qt::Key_F4);
    list = dw->widget()->findChild<QWidget*>(QStringLiteral("dw_dropdown"));
    ASSERT_NE(list, nullptr);
    const int rowH = int(py(64));
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(20, 1 + 2 * rowH + rowH / 2)); // the third row
    flush();
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("dept")), QStringLiteral("D03"));
}

// A dropped list is as wide as its definition asks (a percentage of its
// edit's width), never narrower than its columns side by side, and stays
// on the screen: a narrow code field drops the part's name and stock whole.
// A field near the window's right edge drops its list leftwards from its
// own right edge, so that the list stays inside the window.
TEST_F(EditTest, TheDroppedListShowsItsColumnsWholeOnTheScreen)
{
    DefinitionLibrary::instance().addSyntax(QStringLiteral("d_edit_parts"), QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=72 )
summary(height=0 )
footer(height=0 )
detail(height=64 )
table(column=(type=char(20) name=code dbname="p.code" )
 column=(type=char(40) name=name dbname="p.name" )
 column=(type=char(10) name=stock dbname="p.stock" )
 retrieve="SELECT code, name, stock FROM p" )
text(band=header text="编码" x="9" y="4" height="64" width="300" name=code_t )
column(band=detail id=1 x="9" y="4" height="56" width="300" name=code )
text(band=header text="名称" x="318" y="4" height="64" width="900" name=name_t )
column(band=detail id=2 x="318" y="4" height="56" width="900" name=name )
text(band=header text="库存" x="1227" y="4" height="64" width="200" name=stock_t )
column(band=detail id=3 x="1227" y="4" height="56" width="200" name=stock )
)dw"));
    struct Case {
        int fieldX, fieldWidth, percent, screen;   // screen: its width in pixels, 0 for the test screen
        bool leftwards = false;                    // the list would pass the window's right edge
    };
    for (const Case c : {Case{9, 300, 0, 0}, Case{9, 300, 300, 0}, Case{9, 600, 400, 0}, Case{2000, 300, 100, 700},
                         Case{9, 300, 100, 200}, Case{3300, 500, 100, 0, true}, Case{2900, 500, 150, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << "field at " << c.fieldX << " " << c.fieldWidth << " wide, percentwidth "
                                        << c.percent << ", screen " << c.screen);
        rt::testing::setScreenSize(c.screen ? c.screen : 1600, 1000);
        const int screen = c.screen ? c.screen : 1600;
        DataWindow* dw = place(QStringLiteral(R"dw(release 9;
datawindow(units=0 processing=1 color=16777215 )
header(height=0 )
summary(height=0 )
footer(height=0 )
detail(height=72 )
table(column=(type=char(20) name=pjbm dbname="t.pjbm" )
 retrieve="SELECT pjbm FROM t" )
column(band=detail id=1 x="%1" y="4" height="64" width="%2" name=pjbm tabsequence=10 dddw.name=d_edit_parts dddw.displaycolumn=code dddw.datacolumn=code dddw.percentwidth=%3 dddw.lines=6 dddw.allowedit=yes dddw.useasborder=yes )
)dw")
                                   .arg(c.fieldX)
                                   .arg(c.fieldWidth)
                                   .arg(c.percent),
                                   QString(), 3900);
        ASSERT_EQ(dw->InsertRow(0), 1);
        DataStore* parts = dw->GetChild(QStringLiteral("pjbm"));
        ASSERT_NE(parts, nullptr);
        parts->ImportString(QStringLiteral("1001\t刹车片（前轮，盘式）\t12\n1002\t机油滤清器\t3\n"));
        ASSERT_EQ(dw->SetRow(1), 1);
        ASSERT_EQ(dw->SetColumn(QStringLiteral("pjbm")), 1);
        QWidget* field = dw->editor();
        ASSERT_NE(field, nullptr);
        QTest::keyClick(line(dw), Qt::Key_F4);
        QWidget* list = dw->widget()->findChild<QWidget*>(QStringLiteral("dw_dropdown"));
        ASSERT_TRUE(list && list->isVisible());
        const int columns = int(std::ceil(px(1227 + 200 - 9)));
        const int asked = field->width() * c.percent / 100;
        EXPECT_GE(list->width(), std::min(columns, screen)) << "the columns are cut";
        EXPECT_GE(list->width(), std::min(asked, screen)) << "narrower than its definition asks";
        EXPECT_LE(list->width(), screen);
        EXPECT_GE(list->x(), 0);
        EXPECT_LE(list->x() + list->width(), screen) << "the list passes the screen's right edge";
        QWidget* window = dw->widget()->window();
        const QRect room = QRect(window->mapToGlobal(QPoint(0, 0)), window->size()) & QRect(0, 0, screen, 1000);
        const QRect cell(field->mapToGlobal(QPoint(0, 0)), field->size());
        if (list->width() <= room.width()) {
            EXPECT_GE(list->x(), room.left()) << "the list passes the window's left edge";
            EXPECT_LE(list->geometry().right(), room.right()) << "the list passes the window's right edge";
        }
        if (c.leftwards)
            EXPECT_EQ(list->geometry().right(), cell.right()) << "the list does not open from the field's right edge";
        else
            EXPECT_EQ(list->x(), std::clamp(cell.left(), 0, screen - list->width()));
        QTest::keyClick(list, Qt::Key_Escape);
        rt::testing::resetScreenSize();
    }
}

// The owner hears of every drop-down first: answering 1 keeps the column's
// list closed. A calendar mask gets its drop-down button only once an owner
// serves its drop-down.
TEST_F(EditTest, TheOwnerHearsOfTheDropDownAndMayServeItItself)
{
    DataWindow* dw = grid();
    ASSERT_EQ(dw->Modify(QStringLiteral("rq.editmask.ddcalendar=yes")), QString());
    auto openList = [dw] {
        for (QWidget* l : dw->widget()->findChildren<QWidget*>(QStringLiteral("dw_dropdown")))
            if (l->isVisible())
                return true;
        return false;
    };
    ASSERT_EQ(dw->SetColumn(QStringLiteral("rq")), 1);
    EXPECT_TRUE(line(dw)->actions().isEmpty()) << "a calendar nobody serves shows a button";
    QTest::keyClick(line(dw), Qt::Key_F4);
    EXPECT_EQ(line(dw)->displayText(), QStringLiteral("2024-03-01"));

    QStringList heard;
    long answer = 1;
    dw->declare(QStringLiteral("ue_dropdown"));
    dw->setDropDownEvent(QStringLiteral("ue_dropdown"));
    dw->on(QStringLiteral("ue_dropdown"), [&]() -> long {
        heard << dw->GetColumnName();
        return answer;
    });
    ASSERT_EQ(dw->SetColumn(QStringLiteral("dept")), 1);
    ASSERT_EQ(dw->SetColumn(QStringLiteral("rq")), 1);
    ASSERT_EQ(line(dw)->actions().size(), 1);
    QTest::keyClick(line(dw), Qt::Key_F4);
    QToolButton* button = line(dw)->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("rq"), QStringLiteral("rq")}));

    ASSERT_EQ(dw->SetColumn(QStringLiteral("dept")), 1);
    QTest::keyClick(line(dw), Qt::Key_F4);
    EXPECT_FALSE(openList()) << "the list opened though the owner served the drop-down";
    answer = 0;
    QTest::keyClick(line(dw), Qt::Key_F4);
    EXPECT_TRUE(openList());
    EXPECT_EQ(heard.size(), 4);
    // A plain edit has no drop-down to hear of.
    ASSERT_EQ(dw->SetColumn(QStringLiteral("owner")), 1);
    QTest::keyClick(line(dw), Qt::Key_F4);
    EXPECT_EQ(heard.size(), 4);
}

TEST_F(EditTest, DropDownListBoxStoresTheCodeOfWhatIsPicked)
{
    DataWindow* dw = place(formSyntax(), QString(), 4600, 1600);
    dw->InsertRow(0);
    ASSERT_EQ(dw->SetColumn(QStringLiteral("zt")), 1);
    auto* c = qobject_cast<QComboBox*>(dw->editor());
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->count(), 3);
    EXPECT_EQ(c->itemText(1), QStringLiteral("出车"));
    QTest::keyClick(c, Qt::Key_Down);
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("zt")), QStringLiteral("2"));
    ASSERT_NE(findItem(dw->view().items(), QStringLiteral("zt"), 1), nullptr);
    EXPECT_EQ(findItem(dw->view().items(), QStringLiteral("zt"), 1)->text, QStringLiteral("出车"));

    // An owner that serves the drop-down keeps the box's list closed, when
    // it is clicked open as when F4 opens it.
    long answer = 1;
    int heard = 0;
    dw->declare(QStringLiteral("ue_dropdown"));
    dw->setDropDownEvent(QStringLiteral("ue_dropdown"));
    dw->on(QStringLiteral("ue_dropdown"), [&]() -> long {
        ++heard;
        return answer;
    });
    QTest::mouseClick(c, Qt::LeftButton);
    QTest::keyClick(c, Qt::Key_F4);
    EXPECT_EQ(heard, 2);
    EXPECT_FALSE(c->view()->isVisible());
    answer = 0;
    QTest::mouseClick(c, Qt::LeftButton);
    EXPECT_EQ(heard, 3);
    EXPECT_TRUE(c->view()->isVisible());
    c->hidePopup();

    // Password edits do not show what is typed, on the form or in the edit.
    ASSERT_EQ(dw->SetColumn(QStringLiteral("pw")), 1);
    auto* e = qobject_cast<QLineEdit*>(dw->editor());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->echoMode(), QLineEdit::Password);
    QTest::keyClicks(e, QStringLiteral("abc"));
    ASSERT_EQ(dw->AcceptText(), 1);
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("pw")), QStringLiteral("abc"));
    ASSERT_NE(findItem(dw->view().items(), QStringLiteral("pw"), 1), nullptr);
    EXPECT_EQ(findItem(dw->view().items(), QStringLiteral("pw"), 1)->text, QStringLiteral("***"));
}

TEST_F(EditTest, CheckBoxesAndRadioButtonsChangeOnAClick)
{
    DataWindow* dw = grid();
    Logged log;
    log.watch(dw);
    QRect pc = dw->itemRect(2, QStringLiteral("pc"));
    ASSERT_FALSE(pc.isEmpty());
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, pc.center());
    EXPECT_EQ(dw->GetRow(), 2);
    EXPECT_EQ(dw->GetColumnName(), QStringLiteral("pc"));
    EXPECT_EQ(dw->GetItemString(2, QStringLiteral("pc")), QStringLiteral("Y"));
    EXPECT_EQ(log.count(QStringLiteral("itemchanged 2 pc Y")), 1);
    EXPECT_EQ(findItem(dw->view().items(), QStringLiteral("pc"), 2)->state, 1);
    dw->SendKeyDown(rt::Key::Space);
    EXPECT_EQ(dw->GetItemString(2, QStringLiteral("pc")), QStringLiteral("N"));

    // Two radio options side by side: the right half is 女 (F), the left 男 (M).
    DataWindow* form = place(formSyntax(), QString(), 4600, 1600);
    form->InsertRow(0);
    ASSERT_EQ(form->SetColumn(QStringLiteral("sex")), 1);
    const QRect sex = form->itemRect(1, QStringLiteral("sex"));
    ASSERT_FALSE(sex.isEmpty());
    EXPECT_GE(sex.top(), 0);                        // scrolled into view
    QTest::mouseClick(form->viewport(), Qt::LeftButton, {}, QPoint(sex.left() + sex.width() * 3 / 4, sex.center().y()));
    EXPECT_EQ(form->GetItemString(1, QStringLiteral("sex")), QStringLiteral("F"));
    QTest::mouseClick(form->viewport(), Qt::LeftButton, {}, QPoint(sex.left() + sex.width() / 4, sex.center().y()));
    EXPECT_EQ(form->GetItemString(1, QStringLiteral("sex")), QStringLiteral("M"));
    ASSERT_NE(findItem(form->view().items(), QStringLiteral("sex"), 1), nullptr);
    EXPECT_EQ(findItem(form->view().items(), QStringLiteral("sex"), 1)->state, 0);
}

TEST_F(EditTest, TabFollowsTheTabOrderAndSkipsWhatMayNotBeEntered)
{
    DataWindow* dw = grid();
    ASSERT_EQ(dw->SetColumn(QStringLiteral("cp")), 1);
    QStringList visited;
    for (int i = 0; i < 7; ++i) {
        visited << QStringLiteral("%1:%2").arg(dw->GetRow()).arg(dw->GetColumnName());
        QWidget* ed = dw->editor();
        if (ed)
            QTest::keyClick(ed, Qt::Key_Tab);
        else
            dw->SendKeyDown(rt::Key::Tab);
    }
    // zt has no tab position; after the last item of a row comes the next row.
    EXPECT_EQ(visited, (QStringList{"1:cp", "1:owner", "1:je", "1:rq", "1:pc", "1:dept", "2:cp"}));
    // Row 3's owner is protected: Tab passes it by, and it cannot be set.
    ASSERT_EQ(dw->SetRow(3), 1);
    ASSERT_EQ(dw->SetColumn(QStringLiteral("cp")), 1);
    QTest::keyClick(dw->editor(), Qt::Key_Tab);
    EXPECT_EQ(dw->GetColumnName(), QStringLiteral("je"));
    EXPECT_EQ(dw->SetColumn(QStringLiteral("owner")), -1);
    EXPECT_EQ(dw->SetColumn(QStringLiteral("zt")), -1);
    // Shift+Tab goes back.
    QTest::keyClick(dw->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(dw->GetColumnName(), QStringLiteral("cp"));

    // A read-only data window takes no edit.
    EXPECT_EQ(dw->Modify(QStringLiteral("datawindow.readonly=yes")), QString());
    flush();
    EXPECT_EQ(dw->editor(), nullptr);
    EXPECT_EQ(dw->SetColumn(QStringLiteral("je")), -1);
}

TEST_F(EditTest, EnterMovesOnLikeTabWhenTheOwnerAsksForIt)
{
    // The free-form control binds its Enter notification to an event that
    // sends Tab and stops the control's own handling of Enter.
    DataWindow* dw = place(formSyntax(), QString(), 4600, 1600);
    dw->InsertRow(0);
    dw->setEnterEvent(QStringLiteral("ue_keyenter"));
    dw->on(QStringLiteral("ue_keyenter"), [dw] {
        dw->SendKeyDown(rt::Key::Tab);
        return 1;
    });
    ASSERT_EQ(dw->SetColumn(QStringLiteral("f1")), 1);
    QLineEdit* e = qobject_cast<QLineEdit*>(dw->editor());
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, QStringLiteral("A1"));
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(dw->GetColumnName(), QStringLiteral("f2"));
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("f1")), QStringLiteral("A1"));
    QTest::keyClick(dw->editor(), Qt::Key_Enter);
    EXPECT_EQ(dw->GetColumnName(), QStringLiteral("f3"));

    // Without the binding, Enter accepts the text and stays.
    DataWindow* plain = place(formSyntax(), QString(), 4600, 1600);
    plain->InsertRow(0);
    ASSERT_EQ(plain->SetColumn(QStringLiteral("f1")), 1);
    e = qobject_cast<QLineEdit*>(plain->editor());
    QTest::keyClicks(e, QStringLiteral("B2"));
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(plain->GetColumnName(), QStringLiteral("f1"));
    EXPECT_EQ(plain->GetItemString(1, QStringLiteral("f1")), QStringLiteral("B2"));

    // The key notification sees every key first; 1 stops the control's handling.
    QList<long> keys;
    plain->setKeyDownEvent(QStringLiteral("ue_key"));
    plain->on(QStringLiteral("ue_key"), [&keys](rt::Event& ev) {
        keys << ev.argLong(0);
        return ev.argLong(0) == rt::Key::Tab ? 1L : 0L;
    });
    QTest::keyClick(plain->editor(), Qt::Key_Tab);
    EXPECT_EQ(plain->GetColumnName(), QStringLiteral("f1"));
    EXPECT_EQ(keys, (QList<long>{long(rt::Key::Tab)}));
}

TEST_F(EditTest, AnEditInProgressIsAcceptedBeforeTheRowOrColumnChanges)
{
    DataWindow* dw = grid();
    ASSERT_EQ(dw->SetColumn(QStringLiteral("owner")), 1);
    QLineEdit* e = line(dw);
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("Qian"));
    ASSERT_EQ(dw->SetRow(2), 1);
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("owner")), QStringLiteral("Qian"));
    e = line(dw);
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("Sun"));
    ASSERT_EQ(dw->SetColumn(QStringLiteral("cp")), 1);
    EXPECT_EQ(dw->GetItemString(2, QStringLiteral("owner")), QStringLiteral("Sun"));
    // And before the rows are saved.
    line(dw)->selectAll();
    QTest::keyClicks(line(dw), QStringLiteral("X9"));
    dw->SetSort(QStringLiteral("cp D"));
    ASSERT_EQ(dw->Sort(), 1);
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("cp")), QStringLiteral("鄂A10003"));
    EXPECT_NE(dw->Find(QStringLiteral("cp = 'X9'"), 1, 3), 0);
}

TEST_F(EditTest, TheDroppedListFollowsWhatTheOwnerFiltersWhileTyping)
{
    // The parts search of the repair slips: each keystroke filters the
    // drop-down's rows by what has been typed.
    DataWindow* dw = grid();
    ASSERT_EQ(dw->Modify(QStringLiteral("dept.dddw.allowedit=yes")), QString());
    dw->on(QStringLiteral("editchanged"), [dw](rt::Event& ev) {
        const auto* dwo = ev.argIf<DwObject>(1);
        if (!dwo || dwo->name != QLatin1String("dept"))
            return;
        DataStore* child = dw->GetChild(QStringLiteral("dept"));
        const QString typed = ev.argString(2).trimmed();
        child->SetFilter(typed.isEmpty() ? QString()
                                         : QStringLiteral("dept_code like ") + quoteString(typed + QStringLiteral("%")));
        child->Filter();
    });
    ASSERT_EQ(dw->SetColumn(QStringLiteral("dept")), 1);
    QLineEdit* e = line(dw);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->isReadOnly());
    e->clear();
    QTest::keyClick(e, Qt::Key_F4);
    QWidget* list = dw->widget()->findChild<QWidget*>(QStringLiteral("dw_dropdown"));
    ASSERT_NE(list, nullptr);
    // Typing while the list is down goes on in the edit.
    QTest::keyClicks(list, QStringLiteral("D0"));
    EXPECT_EQ(e->text(), QStringLiteral("D0"));
    EXPECT_EQ(dw->GetChild(QStringLiteral("dept"))->RowCount(), 3);
    QTest::keyClicks(list, QStringLiteral("3"));
    EXPECT_EQ(dw->GetChild(QStringLiteral("dept"))->RowCount(), 1);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    flush();
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("dept")), QStringLiteral("D03"));
    EXPECT_EQ(line(dw)->text(), QStringLiteral("修理厂"));
    // A display value typed in full stands for its data value.
    dw->GetChild(QStringLiteral("dept"))->SetFilter(QString());
    dw->GetChild(QStringLiteral("dept"))->Filter();
    ASSERT_EQ(dw->SetRow(2), 1);
    ASSERT_EQ(dw->SetColumn(QStringLiteral("dept")), 1);
    line(dw)->selectAll();
    dw->SetText(QStringLiteral("车队"));
    ASSERT_EQ(dw->AcceptText(), 1);
    EXPECT_EQ(dw->GetItemString(2, QStringLiteral("dept")), QStringLiteral("D01"));
}

// A window closed while one of its items is being edited takes its controls
// with it: the events the going widgets still raise are no longer the
// control's (the checked build reports any use of the half-destroyed widget).
TEST_F(EditTest, ClosingTheWindowWhileAnItemIsBeingEditedIsClean)
{
    for (const bool dropDown : {false, true}) {
        DataWindow* dw = grid();
        ASSERT_EQ(dw->SetColumn(dropDown ? QStringLiteral("dept") : QStringLiteral("owner")), 1);
        QWidget* e = dw->editor();
        ASSERT_NE(e, nullptr);
        host->Show();
        e->setFocus(Qt::MouseFocusReason);
        flush();
        if (QLineEdit* le = line(dw))
            QTest::keyClicks(le, QStringLiteral("Wang"));
        int lostFocus = 0;
        dw->on(QStringLiteral("losefocus"), [&lostFocus](rt::Event&) { ++lostFocus; });
        EXPECT_EQ(rt::Close(host), 1);
        host = nullptr;
        flush();
        EXPECT_EQ(lostFocus, 0) << dropDown;
    }
}

// A drop-down list opened on an empty item marks no entry: what it marks is
// what Return takes. The arrow keys mark the entry they come to.
TEST_F(EditTest, AListOpenedOnAnEmptyItemMarksNothingUntilTheKeysPickAnEntry)
{
    DataWindow* dw = grid();
    DataStore* child = dw->GetChild(QStringLiteral("dept"));
    ASSERT_NE(child, nullptr);
    // The list marks its current row, as the program's drop-downs do.
    ASSERT_EQ(child->Modify(QStringLiteral("dept_name.background.mode=0 dept_name.background.color=\"16777215~tif(getrow()="
                                           "currentRow(),RGB(0,0,255),rgb(255,255,255))\"")),
              QString());
    ASSERT_EQ(dw->SetItem(1, QStringLiteral("dept"), QString()), 1);
    ASSERT_EQ(dw->SetColumn(QStringLiteral("dept")), 1);
    auto marked = [](QWidget* list) {
        const QImage img = list->grab().toImage();
        int runs = 0;
        bool inside = false;
        for (int y = 0; y < img.height(); ++y) {
            const QColor c = img.pixelColor(std::min(img.width() - 4, 70), y);
            const bool blue = c.blue() > c.red() + 60;
            runs += blue && !inside;
            inside = blue;
        }
        return runs;
    };
    auto open = [dw]() -> QWidget* {
        QTest::keyClick(line(dw), Qt::Key_F4);
        for (QWidget* l : dw->widget()->findChildren<QWidget*>(QStringLiteral("dw_dropdown")))
            if (l->isVisible())
                return l;
        return nullptr;
    };

    QWidget* list = open();
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_EQ(marked(list), 0) << "an entry is marked that Return does not take";
    QTest::keyClick(list, Qt::Key_Return);
    flush();
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("dept")), QString());

    list = open();
    ASSERT_TRUE(list && list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(marked(list), 1);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(marked(list), 1);
    QTest::keyClick(list, Qt::Key_Return);
    flush();
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("dept")), QStringLiteral("D02"));

    // Opened again on the chosen value, the list marks that entry.
    list = open();
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_EQ(marked(list), 1);
    QTest::keyClick(list, Qt::Key_Escape);
}
