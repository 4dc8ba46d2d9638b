// Controls driven with real clicks and keys: a drop-down list box opened
// with the mouse and chosen from, its closed box one line high whatever
// height its layout gives it with the open list, and the first field of a
// window taking the keys as soon as the window appears, and a window's
// command keys (Ctrl+S) and its captions' letters (Alt+N) acting in a field
// being typed in but not in a dialog over the window.
#include "realinput.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/window.h"
#include "ui_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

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

// The drop-down opens from F4 and from Alt+Down on the entry it holds;
// holding none, no entry is taken, so that Down takes the first (and
// Return alone takes nothing).
TEST_F(Input, DropDownOpensFromTheKeysOnItsEntry)
{
    rt::DropDownListBox* dd = win->ddlb_kind;
    QComboBox* box = dd->comboBox();
    QAbstractItemView* list = box->view();
    ASSERT_EQ(dd->selectedIndex(), 0);
    dd->SetFocus();
    realinput::settle();
    ASSERT_EQ(realinput::focused(), box);

    ASSERT_TRUE(realinput::key(Qt::Key_F4));
    realinput::settle();
    ASSERT_TRUE(list->isVisible()) << "F4 did not open the list";
    ASSERT_TRUE(realinput::key(Qt::Key_Return));
    realinput::settle();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(dd->selectedIndex(), 0) << "Return took " << dd->text().toStdString();

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* taken;
    };
    const Step steps[] = {{Qt::Key_Down, Qt::AltModifier, "大客车"}, {Qt::Key_F4, Qt::NoModifier, "中巴"}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.taken);
        ASSERT_TRUE(realinput::key(st.key, st.modifiers));
        realinput::settle();
        ASSERT_TRUE(list->isVisible()) << "the keys did not open the list";
        ASSERT_TRUE(realinput::key(Qt::Key_Down));
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        realinput::settle();
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(dd->text(), QString::fromUtf8(st.taken));
    }
    EXPECT_EQ(win->chosen, (QList<long>{1, 2}));
}

// A command key runs its action from the field being typed in and leaves
// the field's text as it was; the same letter alone is text, another Ctrl
// key is the field's own; in a dialog over the window the key is the
// dialog's.
TEST_F(Input, ACommandKeyActsFromTheFieldButNotFromADialogOverTheWindow)
{
    int saves = 0;
    win->setCommandKey(Qt::CTRL | Qt::Key_S, [&saves] {
        ++saves;
        return true;
    });
    ASSERT_EQ(realinput::focused(), win->sle_name->widget());
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int saves;
        const char* text;
    } cases[] = {
        {Qt::Key_S, Qt::ControlModifier, 1, ""},
        {Qt::Key_S, Qt::NoModifier, 1, "s"},
        {Qt::Key_A, Qt::ControlModifier, 1, "s"},   // selects the text
        {Qt::Key_S, Qt::ControlModifier, 2, "s"},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, 2, "s"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(realinput::key(c.key, c.modifiers));
        realinput::settle();
        EXPECT_EQ(saves, c.saves) << int(c.key) << " " << int(c.modifiers);
        EXPECT_EQ(win->sle_name->text(), QString::fromLatin1(c.text)) << int(c.key) << " " << int(c.modifiers);
    }

    QDialog dialog(win->widget());
    auto* field = new QLineEdit(&dialog);
    bool typedInDialog = false;
    QTimer::singleShot(0, &dialog, [&] {
        field->setFocus();
        realinput::settle();
        typedInDialog = realinput::focused() == field && realinput::key(Qt::Key_S, Qt::ControlModifier)
                        && realinput::type(QStringLiteral("x"));
        dialog.accept();
    });
    dialog.exec();
    EXPECT_TRUE(typedInDialog);
    EXPECT_EQ(field->text(), QStringLiteral("x"));
    EXPECT_EQ(saves, 2) << "the key typed in the dialog reached the window beneath";

    // Without its action the key is the field's again.
    win->setCommandKey(Qt::CTRL | Qt::Key_S, {});
    win->widget()->activateWindow();
    win->sle_name->SetFocus();
    realinput::settle();
    ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
    EXPECT_EQ(saves, 2);
}

// A letter a caption of the window shows (新增(&N)) is the window's while
// its keys are there; typed in a dialog over the window it is the dialog's
// own (the "否(N)" of a question over a form), and the window's button is
// not pressed.
TEST_F(Input, ACaptionsLetterIsTheDialogsOwnWhileADialogStandsOverTheWindow)
{
    auto* cb_new = new rt::CommandButton(win, QStringLiteral("cb_new"));
    cb_new->setText(QStringLiteral("新增(&N)"));
    cb_new->Move(700, 40);
    cb_new->Resize(400, 100);
    int added = 0;
    cb_new->on(QStringLiteral("clicked"), [&added] { ++added; });
    realinput::settle();
    win->sle_name->SetFocus();
    realinput::settle();
    ASSERT_TRUE(realinput::key(Qt::Key_N, Qt::AltModifier));
    realinput::settle();
    EXPECT_EQ(added, 1) << "Alt+N in the window did not press 新增";

    // The dialog's field sees the key: its own mnemonics answer it there.
    QDialog dialog(win->widget());
    auto* field = new QLineEdit(&dialog);
    struct Seen : QObject {
        int letters = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress) {
                auto* k = static_cast<QKeyEvent*>(e);
                letters += k->key() == Qt::Key_N && (k->modifiers() & Qt::AltModifier) ? 1 : 0;
            }
            return false;
        }
    } seen;
    field->installEventFilter(&seen);
    bool pressed = false;
    QTimer::singleShot(0, &dialog, [&] {
        field->setFocus();
        realinput::settle();
        pressed = realinput::focused() == field && realinput::key(Qt::Key_N, Qt::AltModifier);
        realinput::settle();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(seen.letters, 1) << "Alt+N typed in the dialog did not reach it";
    EXPECT_EQ(added, 1) << "Alt+N in the dialog pressed the window's 新增 beneath it";
}

} // namespace

// A key pressed in the window that opens a dialog over it (Esc and the
// close question) is released while the dialog stands there: the window
// never gets that release, and the key counts as released all the same,
// whether the dialog is answered with the mouse or the keys, so that the
// next key typed in the window does not find Esc still down.
TEST_F(Input, AKeyReleasedWhileADialogStandsOverTheWindowIsUp)
{
    ASSERT_EQ(realinput::focused(), win->sle_name->widget());
    QWindow* window = realinput::keyWindow();
    ASSERT_NE(window, nullptr);
    for (const bool byMouse : {true, false}) {
        SCOPED_TRACE(byMouse);
        QDialog dialog(win->widget());
        dialog.setModal(true);
        auto* answer = new QPushButton(QStringLiteral("取消"), &dialog);
        QObject::connect(answer, &QPushButton::clicked, &dialog, &QDialog::reject);
        ASSERT_TRUE(realinput::press(Qt::Key_Escape));
        EXPECT_TRUE(rt::KeyDown(rt::Key::Escape)) << "the press is not seen";
        bool downInDialog = false;
        bool answered = false;
        QTimer::singleShot(0, &dialog, [&] {
            realinput::settle();
            // The release reaches the window beneath, which the dialog blocks.
            QTest::keyRelease(window, Qt::Key_Escape);
            realinput::settle();
            downInDialog = rt::KeyDown(rt::Key::Escape);
            if (byMouse) {
                realinput::click(answer);
            } else {
                // The keys are on 取消, and Return presses it.
                EXPECT_EQ(realinput::focused(), answer);
                realinput::key(Qt::Key_Return);
            }
            realinput::settle();
            answered = !dialog.isVisible();
            if (dialog.isVisible())
                dialog.reject();
        });
        dialog.exec();
        realinput::settle();
        EXPECT_TRUE(answered) << (byMouse ? "the click" : "Return") << " did not answer the dialog";
        EXPECT_FALSE(downInDialog) << "Esc is down while the dialog stands over the window";
        EXPECT_FALSE(rt::KeyDown(rt::Key::Escape)) << "Esc is still down after the dialog";
        win->widget()->activateWindow();
        win->sle_name->SetFocus();
        realinput::settle();
    }
}
