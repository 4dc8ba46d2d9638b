// Controls on an open window: what the clerk types and picks, and the
// events that follow.
#include "runtime/ui/controls.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/tab.h"
#include "runtime/ui/treeview.h"
#include "runtime/ui/window.h"
#include "ui_fixture.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// The window under test. Its handlers record what was raised in modified and picked, and the two
// lock flags let a test switch the refusal of a new selection on and off.
class w_entry : public rt::Window {
public:
    w_entry() : rt::Window(QStringLiteral("w_entry"))
    {
        sle_plate = new rt::SingleLineEdit(this, QStringLiteral("sle_plate"));
        sle_plate->setLimit(8);
        sle_plate->on(QStringLiteral("modified"), [this] { ++modified; });

        ddlb_state = new rt::DropDownListBox(this, QStringLiteral("ddlb_state"));
        ddlb_state->on(QStringLiteral("selectionchanged"), [this](rt::Event& e) { picked << e.argLong(0); });

        // Two boxes of radio buttons: each box is a group of its own.
        gb_kind = new rt::GroupBox(this, QStringLiteral("gb_kind"));
        // The buttons are children of the window, not of the boxes; nothing but their position
        // ties them to a group. rb_car at 40, 450 and rb_bus at 40, 550 lie within 0 to 800 by 400
        // to 700, and rb_cash at 940, 450 within the box that starts at 900. Moving one out of its
        // box would change what the exclusivity test checks.
        gb_kind->Move(0, 400);
        gb_kind->Resize(800, 300);
        rb_car = new rt::RadioButton(this, QStringLiteral("rb_car"));
        rb_car->Move(40, 450);
        rb_bus = new rt::RadioButton(this, QStringLiteral("rb_bus"));
        rb_bus->Move(40, 550);
        gb_pay = new rt::GroupBox(this, QStringLiteral("gb_pay"));
        gb_pay->Move(900, 400);
        gb_pay->Resize(800, 300);
        rb_cash = new rt::RadioButton(this, QStringLiteral("rb_cash"));
        rb_cash->Move(940, 450);

        tab_1 = new rt::Tab(this, QStringLiteral("tab_1"));
        page_a = new rt::TabPage(tab_1, QStringLiteral("tabpage_a"));
        page_a->setText(QStringLiteral("基本"));
        page_b = new rt::TabPage(tab_1, QStringLiteral("tabpage_b"));
        page_b->setText(QStringLiteral("保险"));
        // A result of 1 refuses the change and 0 lets it happen; the tree's handler below follows
        // the same rule.
        tab_1->on(QStringLiteral("selectionchanging"), [this] { return lockTab ? 1L : 0L; });

        tv_unit = new rt::TreeView(page_a, QStringLiteral("tv_unit"));
        tv_unit->on(QStringLiteral("selectionchanging"), [this] { return lockTree ? 1L : 0L; });

        on(QStringLiteral("key"), [this] {
            // Asks for the state of the key and not for the event's argument, so this works only
            // if the key counts as held while the event runs.
            if (rt::KeyDown(rt::Key::Escape))
                rt::Close(this);
            return 1;
        });
    }
    rt::SingleLineEdit* sle_plate;
    rt::DropDownListBox* ddlb_state;
    rt::GroupBox *gb_kind, *gb_pay;
    rt::RadioButton *rb_car, *rb_bus, *rb_cash;
    rt::Tab* tab_1;
    rt::TabPage *page_a, *page_b;
    rt::TreeView* tv_unit;
    int modified = 0;
    QList<long> picked;
    bool lockTab = false, lockTree = false;
};

class Controls : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Open() below finds the class by this name, so it has to be registered first. That also
        // makes the cast to w_entry valid.
        rt::WindowRegistry::registerClass<w_entry>(QStringLiteral("w_entry"));
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_entry"), nullptr, &w), 1);
        win = static_cast<w_entry*>(w);
    }
    w_entry* win = nullptr;
};

TEST_F(Controls, SingleLineEditLimitCountsBytesAndModifiedFollowsTyping)
{
    QLineEdit* e = win->sle_plate->lineEdit();
    win->sle_plate->setText(QStringLiteral("旧值"));
    EXPECT_EQ(win->modified, 0); // a script's value raises nothing
    e->clear();
    for (QChar c : QStringLiteral("沪A12345678")) {
        // The character travels as the event's text, with no key code, so a Chinese character can
        // be typed without an input method. The last three digits, 6 to 8, no longer fit.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(e, &press);
    }
    EXPECT_EQ(win->sle_plate->text(), QStringLiteral("沪A12345")); // 2 + 1 + 5 bytes
    // The event comes when Return commits the entry, not with each character: eight bytes typed
    // give one event.
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(win->modified, 1);
    QTest::keyClick(e, Qt::Key_Return); // nothing typed since
    EXPECT_EQ(win->modified, 1);
}

TEST_F(Controls, DropDownListBoxSelectsExactTextBeforeAPrefixAndReportsOnlyTheUsersChoice)
{
    rt::DropDownListBox* dd = win->ddlb_state;
    dd->setItems({QStringLiteral("可用车辆"), QStringLiteral("可用"), QStringLiteral("维修")});
    // Positions count from 1. The first item also begins with this text, but the exact match in
    // second place wins. A prefix is used when there is no exact match, as the single character
    // two lines on shows.
    EXPECT_EQ(dd->SelectItem(QStringLiteral("可用")), 2);
    EXPECT_EQ(dd->text(), QStringLiteral("可用"));
    EXPECT_EQ(dd->SelectItem(QStringLiteral("维")), 3);
    // The two ways of finding nothing differ: SelectItem() gives 0 and FindItem() gives -1.
    EXPECT_EQ(dd->SelectItem(QStringLiteral("停运")), 0);
    EXPECT_EQ(dd->FindItem(QStringLiteral("停运")), -1);
    EXPECT_TRUE(win->picked.isEmpty());
    // Qt raises activated for a user's choice only, so the test emits it by hand. Its index 0
    // arrives in the script as 1.
    emit dd->comboBox()->activated(0); // the clerk picks the first
    EXPECT_EQ(win->picked, QList<long>{1});
}

TEST_F(Controls, RadioButtonsAreExclusiveWithinTheirGroupBoxOnly)
{
    win->rb_car->radioButton()->click();
    win->rb_cash->radioButton()->click();
    EXPECT_TRUE(win->rb_car->checked());
    EXPECT_TRUE(win->rb_cash->checked());
    // The second choice in the same box clears rb_car, while rb_cash in the other box stays
    // checked.
    win->rb_bus->radioButton()->click();
    EXPECT_FALSE(win->rb_car->checked());
    EXPECT_TRUE(win->rb_bus->checked());
    EXPECT_TRUE(win->rb_cash->checked());
}

TEST_F(Controls, TabAndTreeViewKeepTheOldSelectionWhenTheScriptRefuses)
{
    EXPECT_EQ(win->tab_1->selectedTab(), 1);
    win->lockTab = true;
    EXPECT_EQ(win->tab_1->SelectTab(2), -1);
    // Qt counts pages from 0 and selectedTab() from 1, so index 1 is the second page. After the
    // refusal both must be back on the first, at 0 and 1.
    win->tab_1->tabWidget()->setCurrentIndex(1); // the clerk clicks the tab
    EXPECT_EQ(win->tab_1->selectedTab(), 1);
    EXPECT_EQ(win->tab_1->tabWidget()->currentIndex(), 0);
    win->lockTab = false;
    EXPECT_EQ(win->tab_1->SelectTab(2), 1);
    EXPECT_EQ(win->tab_1->tabWidget()->currentIndex(), 1);

    rt::TreeView* tv = win->tv_unit;
    // A parent handle of 0 inserts at the top level. Handles are given out in order, so the root
    // gets 1 and its child 2.
    const long root = tv->InsertItemLast(0, QStringLiteral("全部单位"), 1);
    const long child = tv->InsertItemLast(root, QStringLiteral("一车队"), 2);
    EXPECT_EQ(root, 1);
    EXPECT_EQ(child, 2);
    EXPECT_EQ(tv->SelectItem(root), 1);
    win->lockTree = true;
    EXPECT_EQ(tv->SelectItem(child), -1);
    EXPECT_EQ(tv->currentHandle(), root);
    win->lockTree = false;
    // Handle 0 stands for the whole tree here, so both items go.
    EXPECT_EQ(tv->DeleteItem(0), 1);
    EXPECT_EQ(tv->itemCount(), 0);
    EXPECT_EQ(tv->InsertItemLast(0, QStringLiteral("二车队"), 1), 1); // handles start again
}

TEST_F(Controls, EscHeldDuringAKeyEventClosesTheWindow)
{
    // Closing may delete the window. The QPointer then turns null, while the plain pointer win
    // would dangle.
    QPointer<w_entry> w = win;
    EXPECT_EQ(rt::testing::pressKey(*win, rt::Key::F1), 1);
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(rt::testing::pressKey(*win, rt::Key::Escape), 1);
    EXPECT_FALSE(rt::IsValid(w.data()));
    EXPECT_FALSE(rt::KeyDown(rt::Key::Escape)); // released again
}

} // namespace
