// Where Tab and Shift+Tab take the keyboard from a control that moves it on
// itself: the window's next (previous) field that takes it, never back into
// the control, nor to a frame that would hand the focus straight back.
#include "realinput.h"
#include "runtime/ui/focus.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A window of fields in this tab order: name, a frame whose focus goes to
// its plate field, a hidden, a disabled and a click-only field, a date and
// a remark.
struct Fields {
    Fields()
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        const auto field = [&](const char* name) {
            auto* e = new QLineEdit(window.get());
            e->setObjectName(QString::fromLatin1(name));
            layout->addWidget(e);
            return e;
        };
        name = field("name");
        frame = new QWidget(window.get());
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFocusPolicy(Qt::StrongFocus);
        auto* inside = new QHBoxLayout(frame);
        plate = new QLineEdit(frame);
        plate->setObjectName(QStringLiteral("plate"));
        inside->addWidget(plate);
        frame->setFocusProxy(plate);
        layout->addWidget(frame);
        field("hidden")->hide();
        field("disabled")->setEnabled(false);
        field("clickOnly")->setFocusPolicy(Qt::ClickFocus);
        date = new QDateTimeEdit(window.get());
        date->setObjectName(QStringLiteral("date"));
        layout->addWidget(date);
        remark = field("remark");
        window->show();
        other.show();
        realinput::settle();
    }
    std::unique_ptr<QWidget> window;
    QLineEdit* name = nullptr;
    QWidget* frame = nullptr;
    QLineEdit* plate = nullptr;
    QDateTimeEdit* date = nullptr;
    QLineEdit* remark = nullptr;
    QLineEdit other; // a window of its own
};

class TabFields : public UiTest {};

TEST_F(TabFields, TheNextFieldIsTheOneThatTakesTheFocusAndNoneHandsItBack)
{
    Fields f;
    const auto dateLine = f.date->findChild<QLineEdit*>();
    ASSERT_NE(dateLine, nullptr);
    ASSERT_EQ(dateLine->focusProxy(), f.date);
    struct Case {
        const char* what;
        QWidget* from;
        bool forward;
        QWidget* expected;
    };
    const Case cases[] = {
        {"into the frame: its plate", f.name, true, f.plate},
        {"past what is hidden, disabled or click-only", f.plate, true, f.date},
        {"not into the date's own line", f.date, true, f.remark},
        {"round the window", f.remark, true, f.name},
        {"back: the date, for the line it hands on to", f.remark, false, f.date},
        {"back from the date past the rest", f.date, false, f.plate},
        {"back past the frame that hands the focus to the plate", f.plate, false, f.name},
        {"back round the window", f.name, false, f.remark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QWidget* to = rt::nextTabField(c.from, c.forward);
        EXPECT_EQ(to, c.expected) << (to ? to->objectName().toStdString() : "none");
    }
    // What the control counts as its own is passed as its inside is.
    const auto ownsPlate = [&](const QWidget* w) { return w == f.plate; };
    EXPECT_EQ(rt::nextTabField(f.name, true, ownsPlate), f.date);
    EXPECT_EQ(rt::nextTabField(f.date, false, ownsPlate), f.name);
    // Moved there by Tab, and nowhere when the field is the window's only one.
    f.name->setFocus();
    ASSERT_TRUE(rt::focusNextTabField(f.name, false));
    EXPECT_EQ(f.window->focusWidget(), f.remark);
    f.other.setFocus();
    EXPECT_EQ(rt::nextTabField(&f.other, true), nullptr);
    EXPECT_FALSE(rt::focusNextTabField(&f.other, false));
    EXPECT_EQ(rt::nextTabField(nullptr, true), nullptr);
}

TEST_F(TabFields, TabAndShiftTabWithoutCtrlOrAltAreTheSteps)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
    };
    const Case cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, 1},
        {Qt::Key_Backtab, Qt::ShiftModifier, -1},
        {Qt::Key_Backtab, Qt::NoModifier, -1},
        {Qt::Key_Tab, Qt::ShiftModifier, -1},
        {Qt::Key_Tab, Qt::ControlModifier, 0},
        {Qt::Key_Backtab, Qt::AltModifier | Qt::ShiftModifier, 0},
        {Qt::Key_Return, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        const QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(rt::tabStep(key), c.step) << c.key << " " << c.modifiers.toInt();
    }
}

// In the frame the keys go round the sheet the field is in: from its last
// field to its first (and back), never into the sheet beside it.
TEST_F(TabFields, TheKeysGoRoundTheSheetAndNeverIntoTheOneBesideIt)
{
    QMdiArea area;
    const auto sheet = [&](const char* name) {
        auto* body = new QWidget;
        auto* layout = new QVBoxLayout(body);
        QList<QLineEdit*> fields;
        for (const char* f : {"first", "last"}) {
            auto* e = new QLineEdit(body);
            e->setObjectName(QString::fromLatin1(name) + QLatin1Char('.') + QString::fromLatin1(f));
            layout->addWidget(e);
            fields << e;
        }
        area.addSubWindow(body)->show();
        return fields;
    };
    const QList<QLineEdit*> a = sheet("a");
    const QList<QLineEdit*> b = sheet("b");
    area.resize(800, 600);
    area.show();
    realinput::settle();
    const auto name = [](const QWidget* w) { return w ? (w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString()) : std::string("none"); };
    EXPECT_EQ(name(rt::nextTabField(a[1], true)), "a.first");
    EXPECT_EQ(name(rt::nextTabField(a[0], false)), "a.last");
    EXPECT_EQ(name(rt::nextTabField(b[1], true)), "b.first");
    EXPECT_EQ(name(rt::nextTabField(a[0], true)), "a.last");
}

// A push button the keys reach shows that it has them, also the window's
// default button, which the style marks as it marks the focus.
TEST_F(TabFields, AButtonReachedByTheKeysShowsItHasThem)
{
    rt::showKeyFocus();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* save = new QPushButton(QStringLiteral("保存"), &window);
    auto* close = new QPushButton(QStringLiteral("关闭"), &window);
    save->setDefault(true);
    layout->addWidget(field);
    layout->addWidget(save);
    layout->addWidget(close);
    window.show();
    realinput::settle();
    field->setFocus();
    realinput::settle();
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    ASSERT_EQ(realinput::focused(), save);
    const QImage withKeys = save->grab().toImage();
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    ASSERT_EQ(realinput::focused(), close);
    const QImage without = save->grab().toImage();
    EXPECT_NE(withKeys, without) << "the default button looks the same with the keys and without";
    // Called again, the style is not wrapped twice.
    QStyle* style = QApplication::style();
    rt::showKeyFocus();
    EXPECT_EQ(QApplication::style(), style);
}

// Esc closes a list of the menu bar and leaves the keys on its title (Esc
// again gives them back to the field): the title shows it has them.
TEST_F(TabFields, TheMenuTitleThatKeepsTheKeysAfterEscShowsIt)
{
    rt::showKeyFocus();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    QMenu* system = bar->addMenu(QStringLiteral("系统(&S)"));
    system->addAction(QStringLiteral("退出系统(&X)"));
    layout->setMenuBar(bar);
    auto* field = new QLineEdit(&window);
    layout->addWidget(field);
    window.show();
    realinput::settle();
    field->setFocus();
    realinput::settle();
    const QImage before = bar->grab().toImage();
    ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::AltModifier));
    realinput::settle();
    ASSERT_TRUE(system->isVisible()) << "Alt+S opened no list";
    QTest::keyClick(system, Qt::Key_Escape);
    realinput::settle();
    ASSERT_FALSE(system->isVisible());
    ASSERT_EQ(realinput::focused(), bar) << "the keys are not on the menu bar";
    EXPECT_NE(bar->grab().toImage(), before) << "the title holding the keys looks as before";
    QTest::keyClick(bar, Qt::Key_Escape);
    realinput::settle();
    EXPECT_EQ(realinput::focused(), field);
    EXPECT_EQ(bar->grab().toImage(), before);
}

} // namespace

namespace {

// A sheet of fields: a control that keeps Tab for its parts and leaves by
// Ctrl+Tab (a grid's cell with its drop-down), then a field.
struct CtrlTabSheets {
    CtrlTabSheets()
    {
        for (const char* name : {"a", "b"}) {
            auto* body = new QWidget;
            body->setObjectName(QString::fromLatin1(name));
            auto* layout = new QVBoxLayout(body);
            auto* box = new QComboBox(body);
            box->addItems({QStringLiteral("07:30"), QStringLiteral("08:00")});
            layout->addWidget(box);
            auto* after = new QLineEdit(body);
            layout->addWidget(after);
            boxes << box;
            fields << after;
            sheets << area.addSubWindow(body);
            sheets.back()->show();
        }
        area.resize(800, 600);
        area.show();
        realinput::settle();
    }
    QMdiArea area;
    QList<QMdiSubWindow*> sheets;
    QList<QComboBox*> boxes;
    QList<QLineEdit*> fields;
};

} // namespace

// Ctrl+Tab while the control's drop-down list is open: the list closes,
// the keys go on to the sheet's next field and the sheet stays in front.
TEST_F(TabFields, CtrlTabFromAnOpenListLeavesItsControlAndKeepsTheSheet)
{
    CtrlTabSheets s;
    s.area.setActiveSubWindow(s.sheets[0]);
    s.boxes[0]->setFocus();
    rt::leaveByCtrlTab(s.boxes[0]);
    realinput::settle();
    s.boxes[0]->showPopup();
    realinput::settle();
    ASSERT_TRUE(s.boxes[0]->view()->isVisible());
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    ASSERT_TRUE(realinput::key(Qt::Key_Tab, Qt::ControlModifier));
    realinput::settle();
    EXPECT_EQ(s.area.activeSubWindow(), s.sheets[0]) << "the frame changed sheets";
    EXPECT_FALSE(s.boxes[0]->view()->isVisible()) << "the list stayed open";
    EXPECT_EQ(QApplication::focusWidget(), s.fields[0]);
}

// In a window of its own (a form), Ctrl+Shift+Tab from a button goes back
// into the grid before it, and Ctrl+Tab on, as Shift+Tab and Tab do.
TEST_F(TabFields, InAFormCtrlShiftTabFromAButtonGoesBackIntoTheGrid)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* grid = new QLineEdit(&form);
    grid->setObjectName(QStringLiteral("grid"));
    auto* save = new QPushButton(QStringLiteral("保存"), &form);
    auto* close = new QPushButton(QStringLiteral("关闭"), &form);
    layout->addWidget(grid);
    layout->addWidget(save);
    layout->addWidget(close);
    form.show();
    realinput::settle();
    grid->setFocus();
    rt::leaveByCtrlTab(grid);
    ASSERT_TRUE(realinput::key(Qt::Key_Tab, Qt::ControlModifier));
    realinput::settle();
    ASSERT_EQ(QApplication::focusWidget(), save);
    ASSERT_TRUE(realinput::key(Qt::Key_Tab, Qt::ControlModifier));
    realinput::settle();
    EXPECT_EQ(QApplication::focusWidget(), close);
    ASSERT_TRUE(realinput::key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier));
    realinput::settle();
    EXPECT_EQ(QApplication::focusWidget(), save);
    ASSERT_TRUE(realinput::key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier));
    realinput::settle();
    EXPECT_EQ(QApplication::focusWidget(), grid) << "no Ctrl way back into the grid";
}
