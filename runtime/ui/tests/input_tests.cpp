// Controls driven with real clicks and keys: a drop-down list box opened
// with the mouse and chosen from, its closed box one line high whatever
// height its layout gives it with the open list, and the first field of a
// window taking the keys as soon as the window appears.
#include "realinput.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/window.h"
#include "ui_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace {

class w_choose : public rt::Window {
public:
    w_choose() : rt::Window(QStringLiteral("w_choose"))
    {
        Resize(2000, 1200);
        sle_name = new rt::SingleLineEdit(this, QStringLiteral("sle_name"));
        sle_name->Move(40, 40);
        sle_name->Resize(600, 84);
        sle_name->setTabOrder(20);
        ddlb_kind = new rt::DropDownListBox(this, QStringLiteral("ddlb_kind"));
        ddlb_kind->Move(40, 200);
        ddlb_kind->Resize(600, 500); // the box and its open list
        ddlb_kind->setTabOrder(10);
        ddlb_kind->on(QStringLiteral("selectionchanged"), [this](rt::Event& e) { chosen << e.argLong(0); });
        st_below = new rt::StaticText(this, QStringLiteral("st_below"));
        st_below->Move(40, 320);
        st_below->Resize(600, 64);
        on(QStringLiteral("open"), [this] {
            ddlb_kind->setItems({QStringLiteral("大客车"), QStringLiteral("中巴"), QStringLiteral("货车")});
            sle_name->SetFocus();
        });
    }
    rt::SingleLineEdit* sle_name;
    rt::DropDownListBox* ddlb_kind;
    rt::StaticText* st_below;
    QList<long> chosen;
};

class Input : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        rt::WindowRegistry::registerClass<w_choose>(QStringLiteral("w_choose"));
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_choose"), nullptr, &w), 1);
        win = static_cast<w_choose*>(w);
        realinput::settle();
    }
    w_choose* win = nullptr;
};

TEST_F(Input, TheFieldTheWindowFocusesTakesTheFirstKeys)
{
    // Its open script focused the name, though the list comes first in the
    // tab order.
    ASSERT_NE(realinput::keyWindow(), nullptr);
    EXPECT_EQ(realinput::focused(), win->sle_name->widget());
    ASSERT_TRUE(realinput::type(QStringLiteral("Li 四")));
    EXPECT_EQ(win->sle_name->text(), QStringLiteral("Li 四"));
}

TEST_F(Input, DropDownIsOneLineHighAndOpensAndChoosesWithTheMouse)
{
    rt::DropDownListBox* dd = win->ddlb_kind;
    QComboBox* box = dd->comboBox();
    // The layout's height holds the open list: the closed box is one line,
    // so it covers nothing below it, and the window reads back the height
    // it gave.
    EXPECT_EQ(box->height(), box->sizeHint().height());
    EXPECT_LT(box->geometry().bottom(), win->st_below->widget()->geometry().top());
    EXPECT_EQ(dd->height(), 500);
    EXPECT_GE(box->maxVisibleItems(), 3);

    realinput::click(box);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(list->isVisible()) << "the list did not open";
    const QRect second = list->visualRect(box->model()->index(1, 0));
    ASSERT_FALSE(second.isEmpty());
    realinput::click(list->viewport(), second.center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(dd->text(), QStringLiteral("中巴"));
    EXPECT_EQ(win->chosen, QList<long>{2});

    // Keys choose too, once the box has the focus.
    ASSERT_TRUE(realinput::key(Qt::Key_Down));
    EXPECT_EQ(dd->text(), QStringLiteral("货车"));
    EXPECT_EQ(win->chosen, (QList<long>{2, 3}));
}

} // namespace
