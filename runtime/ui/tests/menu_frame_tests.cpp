// Menus triggered by name, pop-up menus picked by a test, the MDI frame with
// its sheets, menu bar and micro-help line.
#include "runtime/ui/controls.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/registry.h"
#include "realinput.h"
#include "runtime/units.h"
#include "ui_fixture.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

namespace {

QStringList g_log;
QStringList g_sheetLog; // open, show and activate of the sheet

// The right-click menu of a vehicle list: each item triggers an event of
// the window it was popped on.
class m_operate : public rt::Menu {
public:
    m_operate() : rt::Menu(QStringLiteral("m_operate"))
    {
        (new rt::MenuItem(this, QStringLiteral("m_出车登记"), QStringLiteral("出车登记"),
                          QStringLiteral("ue_vehicle_management_add")))
            ->setVisible(false);
        new rt::MenuItem(this, QStringLiteral("m_维修登记"), QStringLiteral("维修登记"),
                         QStringLiteral("ue_repair_register_add"));
        new rt::MenuItem(this, QStringLiteral("m_-0"), QStringLiteral("-"));
        new rt::MenuItem(this, QStringLiteral("m_停运"), QStringLiteral("停运"), QStringLiteral("ue_ty"));
    }
};

// A sheet that offers some of the menu's events.
class w_board : public rt::Window {
public:
    w_board() : rt::Window(QStringLiteral("w_board"))
    {
        setTitle(QStringLiteral("主界面"));
        for (const char* ev : {"ue_vehicle_management_add", "ue_repair_register_add"}) {
            const QString name = QString::fromUtf8(ev);
            on(name, [name] { g_log << name; });
        }
        for (const char* ev : {"open", "show", "activate"}) {
            const QString name = QString::fromLatin1(ev);
            on(name, [name] { g_sheetLog << QStringLiteral("w_board ") + name; });
        }
        on(QStringLiteral("close"), [] { g_log << QStringLiteral("w_board close"); });
        on(QStringLiteral("closequery"), [this] { return refuse ? 1L : 0L; });
    }
    bool refuse = false;
};

// A document window of a fixed size: no maximize box, not resizable.
class w_fixed : public rt::Window {
public:
    w_fixed() : rt::Window(QStringLiteral("w_fixed"))
    {
        setTitle(QStringLiteral("采购入库"));
        Resize(4370, 2792);
        setMinBox(false);
        setMaxBox(false);
        setResizable(false);
        setCenter(true);
    }
};

// A list: resizable, as most sheets are.
class w_list : public rt::Window {
public:
    w_list() : rt::Window(QStringLiteral("w_list"))
    {
        setTitle(QStringLiteral("车辆列表"));
        Resize(3000, 1600);
    }
};

// The frame with a main menu of one drop-down.
class w_frame : public rt::Frame {
public:
    w_frame() : rt::Frame(QStringLiteral("w_frame"))
    {
        setTitle(QStringLiteral("车辆管理"));
        auto* main = new rt::Menu(QStringLiteral("m_main"));
        auto* file = new rt::MenuItem(main, QStringLiteral("m_file"), QStringLiteral("系统(&S)"));
        auto* board = new rt::MenuItem(file, QStringLiteral("m_board"), QStringLiteral("车辆状态"),
                                       QStringLiteral("ue_open_board"));
        board->setMicroHelp(QStringLiteral("打开车辆状态主界面"));
        auto* quit = new rt::MenuItem(file, QStringLiteral("m_exit"), QStringLiteral("退出(&X)"));
        quit->on(QStringLiteral("clicked"), [] { g_log << QStringLiteral("m_exit clicked"); });
        ChangeMenu(main);
        on(QStringLiteral("ue_open_board"), [this] { rt::OpenSheet(QStringLiteral("w_board"), this); });
    }
};

class MenusAndFrame : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        g_log.clear();
        g_sheetLog.clear();
        rt::WindowRegistry::registerClass<w_board>(QStringLiteral("w_board"));
        rt::WindowRegistry::registerClass<w_frame>(QStringLiteral("w_frame"));
        rt::WindowRegistry::registerClass<w_fixed>(QStringLiteral("w_fixed"));
        rt::WindowRegistry::registerClass<w_list>(QStringLiteral("w_list"));
    }
    w_frame* openFrame()
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_frame"), nullptr, &w), 1);
        return static_cast<w_frame*>(w);
    }
};

TEST_F(MenusAndFrame, SheetOpensIntoTheFrameAndTheMicroHelpLineShowsText)
{
    w_frame* frame = openFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(rt::currentFrame(), frame);
    rt::Window* sheet = nullptr;
    ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_board"), frame, 0, rt::ArrangeOpen::Original, &sheet), 1);
    EXPECT_EQ(g_sheetLog, (QStringList{QStringLiteral("w_board open"), QStringLiteral("w_board show"),
                                       QStringLiteral("w_board activate")}));
    EXPECT_TRUE(sheet->isSheet());
    EXPECT_EQ(sheet->ParentWindow(), frame);
    EXPECT_EQ(frame->sheets(), QList<rt::Window*>{sheet});
    EXPECT_EQ(frame->GetActiveSheet(), sheet);
    EXPECT_EQ(rt::WindowRegistry::activeWindow(), sheet);
    ASSERT_EQ(frame->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(frame->mdiArea()->subWindowList().first()->windowTitle(), QStringLiteral("主界面"));

    EXPECT_EQ(frame->SetMicroHelp(QStringLiteral("READY")), 1);
    EXPECT_EQ(frame->microHelp(), QStringLiteral("READY"));
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("READY"));

    // Opening it again brings the same sheet forward.
    rt::Window* again = nullptr;
    EXPECT_EQ(rt::OpenSheet(QStringLiteral("w_board"), frame, 0, rt::ArrangeOpen::Original, &again), 1);
    EXPECT_EQ(again, sheet);
    EXPECT_EQ(frame->sheets().size(), 1);
}

TEST_F(MenusAndFrame, FrameWithoutHelpLineAndSheetWithoutFrameFail)
{
    rt::Frame plain(QStringLiteral("w_plain"), rt::WindowType::Mdi);
    EXPECT_EQ(plain.SetMicroHelp(QStringLiteral("READY")), -1);
    EXPECT_EQ(plain.statusBar(), nullptr);

    EXPECT_EQ(rt::OpenSheet(QStringLiteral("w_board")), -1);
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    EXPECT_TRUE(rt::WindowRegistry::openWindows().isEmpty());
}

TEST_F(MenusAndFrame, ClosingTheFrameClosesItsSheetsFirstUnlessOneRefuses)
{
    w_frame* frame = openFrame();
    rt::Window* sheet = nullptr;
    ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_board"), frame, 0, rt::ArrangeOpen::Original, &sheet), 1);
    static_cast<w_board*>(sheet)->refuse = true;
    EXPECT_EQ(rt::Close(frame), -1);
    EXPECT_TRUE(frame->isOpen());
    EXPECT_TRUE(sheet->isOpen());

    // The sheet's own close button asks its closequery too.
    EXPECT_FALSE(sheet->widget()->close());
    EXPECT_TRUE(sheet->isOpen());

    static_cast<w_board*>(sheet)->refuse = false;
    EXPECT_EQ(rt::Close(frame), 1);
    EXPECT_EQ(g_log, QStringList{QStringLiteral("w_board close")});
    EXPECT_EQ(rt::currentFrame(), nullptr);
    EXPECT_TRUE(rt::WindowRegistry::openWindows().isEmpty());
}

TEST_F(MenusAndFrame, SheetClosedByItsCloseButtonLeavesTheFrame)
{
    w_frame* frame = openFrame();
    rt::Window* first = nullptr;
    ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_board"), frame, 0, rt::ArrangeOpen::Layered, &first), 1);
    EXPECT_EQ(first->windowState(), rt::WindowState::Maximized);
    EXPECT_TRUE(first->widget()->close());
    EXPECT_FALSE(rt::IsValid(first));
    EXPECT_TRUE(frame->sheets().isEmpty());
    EXPECT_EQ(frame->GetActiveSheet(), nullptr);
    EXPECT_EQ(rt::WindowRegistry::activeWindow(), frame);
    EXPECT_EQ(g_log, QStringList{QStringLiteral("w_board close")});
}

// A window of a fixed size opened over the maximised board keeps its size
// and lies in the middle of the client area, the board maximised behind it;
// a list opened over the board is maximised as the board was.
TEST_F(MenusAndFrame, FixedSheetKeepsItsSizeOverTheMaximisedBoardAndListsAreMaximised)
{
    w_frame* frame = openFrame();
    frame->Resize(rt::pixelsToUnits(1280, rt::Axis::X), rt::pixelsToUnits(900, rt::Axis::Y));
    realinput::settle();
    QMdiArea* area = frame->mdiArea();
    rt::Window* board = nullptr;
    ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_board"), frame, 0, rt::ArrangeOpen::Layered, &board), 1);
    realinput::settle();
    QMdiSubWindow* boardSub = area->subWindowList().at(0);
    ASSERT_TRUE(boardSub->isMaximized());

    const auto expectFixedAtItsOwnPlace = [area](QMdiSubWindow* sub) {
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_EQ(sub->size(), QSize(rt::unitsToPixels(4370, rt::Axis::X), rt::unitsToPixels(2792, rt::Axis::Y)));
        const QPoint offCentre = sub->geometry().center() - area->viewport()->rect().center();
        EXPECT_LE(std::abs(offCentre.x()), 3) << offCentre.x();
        EXPECT_LE(std::abs(offCentre.y()), 3) << offCentre.y();
    };
    rt::Window* fixed = nullptr;
    ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_fixed"), frame, 0, rt::ArrangeOpen::Original, &fixed), 1);
    realinput::settle();
    QMdiSubWindow* fixedSub = area->subWindowList().at(1);
    EXPECT_EQ(area->activeSubWindow(), fixedSub);
    EXPECT_EQ(frame->GetActiveSheet(), fixed);
    expectFixedAtItsOwnPlace(fixedSub);
    EXPECT_TRUE(boardSub->isMaximized());

    // A click on the board beside it brings the board forward, maximised.
    realinput::click(boardSub->widget(), QPoint(4, boardSub->widget()->height() - 4));
    EXPECT_EQ(area->activeSubWindow(), boardSub);
    EXPECT_EQ(frame->GetActiveSheet(), board);
    EXPECT_TRUE(boardSub->isMaximized());
    expectFixedAtItsOwnPlace(fixedSub);

    // A list opened over the board is maximised; the fixed window, brought
    // forward again from the menu, keeps its size over it.
    rt::Window* list = nullptr;
    ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_list"), frame, 0, rt::ArrangeOpen::Original, &list), 1);
    realinput::settle();
    QMdiSubWindow* listSub = area->subWindowList().at(2);
    EXPECT_EQ(area->activeSubWindow(), listSub);
    EXPECT_TRUE(listSub->isMaximized());
    ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_fixed"), frame), 1);
    realinput::settle();
    EXPECT_EQ(area->activeSubWindow(), fixedSub);
    expectFixedAtItsOwnPlace(fixedSub);
    EXPECT_TRUE(listSub->isMaximized());

    // Between the board and the list the maximised state passes on as before.
    ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_board"), frame), 1);
    realinput::settle();
    EXPECT_EQ(area->activeSubWindow(), boardSub);
    EXPECT_TRUE(boardSub->isMaximized());
    expectFixedAtItsOwnPlace(fixedSub);
}

namespace {
// A point on a sheet's title bar, in the sub-window's coordinates.
QPoint onTitleBar(QMdiSubWindow* sub) { return QPoint(sub->width() / 3, sub->widget()->geometry().top() / 2); }

// The clerk drags the lower right corner of a sheet by (dx, dy).
void dragCorner(QMdiSubWindow* sub, QPoint by)
{
    QPoint at(sub->width() - 2, sub->height() - 2);
    QWindow* win = realinput::windowOf(sub, at);
    QTest::mousePress(win, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(win, at + by / 2);
    QTest::mouseMove(win, at + by);
    QTest::mouseRelease(win, Qt::LeftButton, Qt::NoModifier, at + by);
    realinput::settle();
}
} // namespace

// A window of a fixed size shows no minimize or maximize button, and neither
// a double-click on its title bar nor a drag at its corner changes its size;
// a list keeps both.
TEST_F(MenusAndFrame, FixedSheetCannotBeMaximisedNorResizedByTheClerkButAListCan)
{
    w_frame* frame = openFrame();
    frame->Resize(rt::pixelsToUnits(1280, rt::Axis::X), rt::pixelsToUnits(900, rt::Axis::Y));
    realinput::settle();
    QMdiArea* area = frame->mdiArea();
    ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_list"), frame), 1);
    ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_fixed"), frame), 1);
    realinput::settle();
    QMdiSubWindow* listSub = area->subWindowList().at(0);
    QMdiSubWindow* fixedSub = area->subWindowList().at(1);
    const QSize fixedSize(rt::unitsToPixels(4370, rt::Axis::X), rt::unitsToPixels(2792, rt::Axis::Y));
    ASSERT_EQ(fixedSub->size(), fixedSize);
    EXPECT_FALSE(fixedSub->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(fixedSub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(listSub->windowFlags().testFlags(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));

    dragCorner(fixedSub, QPoint(-60, -40));
    EXPECT_EQ(fixedSub->size(), fixedSize);
    realinput::doubleClick(fixedSub, onTitleBar(fixedSub));
    EXPECT_FALSE(fixedSub->isMaximized());
    EXPECT_EQ(fixedSub->size(), fixedSize);

    realinput::click(listSub, onTitleBar(listSub));
    ASSERT_EQ(area->activeSubWindow(), listSub);
    const QSize listSize = listSub->size();
    dragCorner(listSub, QPoint(-60, -40));
    EXPECT_EQ(listSub->size(), listSize - QSize(60, 40));
    realinput::doubleClick(listSub, onTitleBar(listSub));
    EXPECT_TRUE(listSub->isMaximized());
}

// Closing a maximised sheet leaves the board behind it full-size again,
// whether it comes forward itself or a window of a fixed size lies over it.
TEST_F(MenusAndFrame, ClosingAMaximisedSheetLeavesTheBoardMaximised)
{
    for (const bool fixedBetween : {false, true}) {
        SCOPED_TRACE(fixedBetween ? "fixed window over the board" : "board alone");
        w_frame* frame = openFrame();
        frame->Resize(rt::pixelsToUnits(1280, rt::Axis::X), rt::pixelsToUnits(900, rt::Axis::Y));
        realinput::settle();
        QMdiArea* area = frame->mdiArea();
        rt::Window* board = nullptr;
        ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_board"), frame, 0, rt::ArrangeOpen::Layered, &board), 1);
        rt::Window* fixed = nullptr;
        if (fixedBetween) {
            ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_fixed"), frame, 0, rt::ArrangeOpen::Original, &fixed), 1);
        }
        rt::Window* list = nullptr;
        ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_list"), frame, 0, rt::ArrangeOpen::Original, &list), 1);
        realinput::settle();
        QMdiSubWindow* boardSub = board->widget() ? qobject_cast<QMdiSubWindow*>(board->widget()) : nullptr;
        ASSERT_NE(boardSub, nullptr);
        ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(list->widget())->isMaximized());

        // Ctrl+F4 closes the sheet in front.
        g_sheetLog.clear();
        EXPECT_TRUE(realinput::key(Qt::Key_F4, Qt::ControlModifier));
        realinput::settle();
        EXPECT_FALSE(rt::IsValid(list));
        EXPECT_TRUE(boardSub->isMaximized());
        EXPECT_EQ(boardSub->size(), area->viewport()->size());
        if (fixedBetween) {
            auto* fixedSub = qobject_cast<QMdiSubWindow*>(fixed->widget());
            EXPECT_EQ(frame->GetActiveSheet(), fixed);
            EXPECT_EQ(area->activeSubWindow(), fixedSub);
            EXPECT_FALSE(fixedSub->isMaximized());
            EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), fixedSub);
            // A double-click on its title bar leaves it as it is.
            const QSize size = fixedSub->size();
            realinput::doubleClick(fixedSub, onTitleBar(fixedSub));
            EXPECT_FALSE(fixedSub->isMaximized());
            EXPECT_EQ(fixedSub->size(), size);
            EXPECT_TRUE(boardSub->isMaximized());
            EXPECT_FALSE(g_sheetLog.contains(QStringLiteral("w_board activate")));
        } else {
            EXPECT_EQ(frame->GetActiveSheet(), board);
            EXPECT_TRUE(g_sheetLog.contains(QStringLiteral("w_board activate")));
        }
        EXPECT_EQ(rt::Close(frame), 1);
    }
}

TEST_F(MenusAndFrame, MenuBarShowsTheMenuAndItsItemsRunTheirScripts)
{
    w_frame* frame = openFrame();
    auto* mw = qobject_cast<QMainWindow*>(frame->widget());
    ASSERT_NE(mw, nullptr);
    const QList<QAction*> top = mw->menuBar()->actions();
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(top[0]->text(), QStringLiteral("系统(&S)"));
    ASSERT_NE(top[0]->menu(), nullptr);

    rt::Menu* board = frame->menu()->findItem(QStringLiteral("m_board"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->ParentWindow(), frame);

    // Highlighting the item shows its micro-help on the frame.
    board->action()->hover();
    EXPECT_EQ(frame->microHelp(), QStringLiteral("打开车辆状态主界面"));
    EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("打开车辆状态主界面"));

    // Choosing it runs the frame's event, which opens a sheet.
    board->action()->trigger();
    ASSERT_EQ(frame->sheets().size(), 1);
    EXPECT_EQ(frame->sheets().first()->className(), QStringLiteral("w_board"));

    // By name, as a script or a toolbar does; a disabled item cannot be chosen.
    EXPECT_EQ(frame->menu()->clickItem(QStringLiteral("m_exit")), 1);
    EXPECT_EQ(g_log, QStringList{QStringLiteral("m_exit clicked")});
    frame->menu()->findItem(QStringLiteral("m_file"))->setEnabled(false);
    EXPECT_FALSE(top[0]->isEnabled());
    EXPECT_EQ(frame->menu()->clickItem(QStringLiteral("m_exit")), -1);
    EXPECT_EQ(frame->menu()->clickItem(QStringLiteral("m_nothing")), -1);
    EXPECT_EQ(g_log.size(), 1);
}

TEST_F(MenusAndFrame, PopupMenuClicksThePickedItemOnTheWindowItWasPoppedOn)
{
    w_frame* frame = openFrame();
    rt::Window* sheet = nullptr;
    ASSERT_EQ(rt::OpenSheet(QStringLiteral("w_board"), frame, 0, rt::ArrangeOpen::Original, &sheet), 1);
    m_operate* menu = rt::Create<m_operate>(nullptr);

    rt::testing::pickNextPopupItem(QStringLiteral("m_维修登记"));
    EXPECT_EQ(menu->PopMenu(120, 340, sheet), 1);
    EXPECT_EQ(menu->ParentWindow(), sheet);
    EXPECT_EQ(g_log, QStringList{QStringLiteral("ue_repair_register_add")});

    // A hidden item and a disabled one cannot be picked; an event the
    // window lacks does nothing and shows nothing.
    rt::testing::pickNextPopupItem(QStringLiteral("m_出车登记"));
    menu->PopMenu(0, 0);
    menu->findItem(QStringLiteral("m_维修登记"))->setEnabled(false);
    rt::testing::pickNextPopupItem(QStringLiteral("m_维修登记"));
    menu->PopMenu(0, 0);
    rt::testing::pickNextPopupItem(QStringLiteral("m_停运"));
    menu->PopMenu(0, 0);
    menu->PopMenu(0, 0); // nothing queued: dismissed
    EXPECT_EQ(g_log.size(), 1);
    EXPECT_TRUE(rt::testing::shownMessages().empty());

    const auto& shown = rt::testing::shownPopups();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].menuClass, QStringLiteral("m_operate"));
    EXPECT_EQ(shown[0].x, 120);
    EXPECT_EQ(shown[0].y, 340);
    EXPECT_EQ(shown[0].picked, QStringLiteral("m_维修登记"));
    EXPECT_EQ(shown[1].picked, QString());
    EXPECT_EQ(shown[2].picked, QString());
    EXPECT_EQ(shown[3].picked, QStringLiteral("m_停运"));
    EXPECT_EQ(shown[4].picked, QString());
    EXPECT_EQ(rt::Destroy(menu), 1);
}

TEST_F(MenusAndFrame, MenuItemsKeepTheirOrderAndAreFoundByExactName)
{
    m_operate menu;
    ASSERT_EQ(menu.itemCount(), 4);
    EXPECT_EQ(menu.item(1)->text(), QStringLiteral("出车登记"));
    EXPECT_TRUE(menu.item(3)->isSeparator());
    EXPECT_EQ(menu.item(5), nullptr);
    EXPECT_EQ(menu.findItem(QStringLiteral("M_停运")), nullptr);
    EXPECT_EQ(menu.findItem(QStringLiteral("m_停运")), menu.item(4));
    auto* added = menu.insertItem(new rt::Menu, 1);
    EXPECT_EQ(menu.item(1), added);
    EXPECT_EQ(added->parentMenu(), &menu);
    EXPECT_EQ(menu.qmenu()->actions().size(), 5);
    EXPECT_FALSE(menu.qmenu()->actions()[1]->isVisible()); // 出车登记 is hidden
    EXPECT_EQ(menu.removeItem(added), 1);
    flush();
    EXPECT_EQ(menu.itemCount(), 4);
    EXPECT_EQ(menu.qmenu()->actions().size(), 4);
}

} // namespace
