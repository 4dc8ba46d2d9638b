// The archive sheet w_car_main_information and the vehicle grid sheet
// w_car_data_information as a clerk uses them; and a picture of the list.
#include "list_fixture.h"

#include "vehicles/archive/w_car_data_information.h"

#include "base/toolbar/n_toolbar_object.h"
#include "base/toolbar/u_toolbar.h"

#include "runtime/sql/transaction.h"
#include "runtime/ui/keys.h"
#include "base/filter/w_set_dwfilter.h"
#include "base/u_command.h"
#include "pictures.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <QDir>
#include <QImage>
#include <QWidget>

using vehicles::w_car_main_information;

namespace {

// Drives the archive sheet and the vehicle grid sheet through events, keys and mouse clicks, and
// checks the grid, tree, messages and stored rows that result. The tests open their windows
// through openWindow, which flushes queued events before handing the window back, so the four
// stored vehicles can be counted at once. Answers for message boxes and handlers for dialogs are
// set up before the action that raises them, because that action does not return until the dialog
// is done. Most tests then read both the window and the database, so that a change seen in one is
// confirmed in the other.
const QString kSheet = QStringLiteral("w_car_main_information");

class ArchiveSheet : public ListTest {
protected:
    // Gives null, after a failed expectation, when the window opened is of another type; the tests
    // therefore stop on ASSERT_NE before they use the pointer.
    w_car_main_information* open() { return openWindow<w_car_main_information>(kSheet); }
};

// The flag is asked for again after each event, so a handler that sets the grid anew without
// making it read-only again fails here, and the streamed event name tells which one.
TEST_F(ArchiveSheet, OpensReadOnlyAndStaysReadOnlyWhenItsGridIsSetAgain)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("用户信息管理"));
    ASSERT_NE(w->toolbar(), nullptr);
    EXPECT_EQ(w->toolbar()->il_max, 11);
    // The root and three units make four labels; that the fleet also counts four vehicles is a
    // coincidence of the data.
    EXPECT_EQ(labels(*w->tv_list).size(), 4);
    EXPECT_EQ(w->dw_list->RowCount(), 4);
    EXPECT_EQ(w->dw_list->Describe(QStringLiteral("datawindow.readonly")), QStringLiteral("yes"));
    for (const char* e : {"ue_refresh", "ue_alluser", "ue_outuser", "ue_user"}) {
        w->TriggerEvent(QString::fromLatin1(e));
        EXPECT_EQ(w->dw_list->Describe(QStringLiteral("datawindow.readonly")), QStringLiteral("yes")) << e;
        EXPECT_EQ(w->dw_list->RowCount(), 4) << e;
        // Handle 1 is the root, so none of these events may leave the tree on a unit while the
        // grid lists every vehicle.
        EXPECT_EQ(w->tv_list->currentHandle(), 1) << e;
    }
}

TEST_F(ArchiveSheet, CtrlKeysAloneTriggerTheCommands)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    rt::testing::clearMessages();
    // The key flags must match exactly: Ctrl with Shift held as well is a different key and must
    // not save.
    rt::testing::pressKey(*w, 'S', rt::KeyFlagCtrl | rt::KeyFlagShift);
    EXPECT_TRUE(rt::testing::shownMessages().empty());
    rt::testing::pressKey(*w, 'S', rt::KeyFlagCtrl);
    // Nothing has been changed since the sheet opened, so Ctrl+S has nothing to save and says so.
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("不存在保存数据，请核实!")}));
    EXPECT_EQ(rt::testing::lastMessage().title, QString::fromUtf8(kApp));
    rt::testing::pressKey(*w, 'P', rt::KeyFlagCtrl);
    EXPECT_TRUE(w_printview_probe::opened);
    // The preview received every row of the grid, not just the current one.
    EXPECT_EQ(w_printview_probe::plates.size(), 4);
}

// Ctrl+Q opens the find dialog over the vehicle grid; what the clerk looks
// for is all the grid shows until it is read again.
TEST_F(ArchiveSheet, CtrlQFindsVehiclesInTheGrid)
{
    base::registerFilterWindows();
    auto* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_list->RowCount(), 4);
    QWidget* grid = w->dw_list->viewport();
    const QRect second = w->dw_list->itemRect(2, QStringLiteral("车牌号码"));
    ASSERT_TRUE(second.isValid());
    // The rectangle is in the coordinates of the viewport, so the click goes there. It also moves
    // the clerk to row 2, which gives the later check for row 1 its meaning.
    QTest::mouseClick(grid, Qt::LeftButton, {}, second.center());
    flush();

    // The handler captures the three texts by reference. That holds because the key press at the
    // end opens the dialog and returns only after it has closed, while the arguments are still
    // alive.
    auto findBy = [&](const QString& column, const QString& condition, const QString& value) {
        rt::testing::onNextResponseWindow([&](rt::Window& d) {
            auto* col = d.findChild<rt::DropDownListBox*>(QStringLiteral("ddlb_col"));
            auto* oper = d.findChild<rt::DropDownListBox*>(QStringLiteral("ddlb_oper"));
            auto* edit = d.findChild<rt::SingleLineEdit*>(QStringLiteral("sle_value"));
            ASSERT_TRUE(col && oper && edit);
            for (auto [box, entry] : {std::pair{col, column}, std::pair{oper, condition}}) {
                QComboBox* combo = box->comboBox();
                QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
                flush();
                const int at = combo->findText(entry);
                ASSERT_GE(at, 0) << entry.toStdString();
                // Home puts the list on its first entry, whatever was chosen before, and each Down
                // moves one on: for an entry at index 2 the keys are Home, Down, Down, Return.
                QTest::keyClick(combo->view(), Qt::Key_Home);
                for (int i = 0; i < at; ++i)
                    QTest::keyClick(combo->view(), Qt::Key_Down);
                QTest::keyClick(combo->view(), Qt::Key_Return);
                flush();
            }
            typeInto(edit->lineEdit(), value);
            // Return in the value field accepts the dialog; no button is pressed.
            QTest::keyClick(edit->lineEdit(), Qt::Key_Return);
            flush();
        });
        QTest::keyClick(grid, Qt::Key_Q, Qt::ControlModifier);
        flush();
    };
    findBy(QStringLiteral("车属单位"), QStringLiteral("包含"), QStringLiteral("襄阳"));
    EXPECT_EQ(column(*w->dw_list, "车牌号码"), (QStringList{QStringLiteral("鄂F20003"), QStringLiteral("鄂F20004")}));
    // Row 2 was clicked before the search, but the result starts again with its first row current.
    EXPECT_EQ(w->dw_list->GetRow(), 1);
    // Describe answers "?" for a property without a value: the search leaves no filter set on the
    // grid.
    EXPECT_EQ(w->dw_list->Describe(QStringLiteral("datawindow.table.filter")), QStringLiteral("?"));
    // Nothing found: the grid is empty, no message.
    findBy(QStringLiteral("核定吨数"), QStringLiteral("大于"), QStringLiteral("100"));
    EXPECT_EQ(w->dw_list->RowCount(), 0);
    EXPECT_TRUE(rt::testing::shownMessages().empty());
    // Refresh reads every vehicle again.
    w->TriggerEvent(QStringLiteral("ue_refresh"));
    EXPECT_EQ(w->dw_list->RowCount(), 4);
    // Cancelled, the grid stays as it is.
    rt::testing::onNextResponseWindow([](rt::Window& d) {
        auto* cancel = d.findChild<base::u_command*>(QStringLiteral("cb_cancel"));
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel->widget(), Qt::LeftButton);
    });
    QTest::keyClick(grid, Qt::Key_Q, Qt::ControlModifier);
    flush();
    EXPECT_EQ(w->dw_list->RowCount(), 4);
}

TEST_F(ArchiveSheet, NewVehicleNamesNoUnitWhateverTheTreeShows)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    // The unit is looked up by its label, and SelectItem answers 1 when the selection is made.
    ASSERT_EQ(w->tv_list->SelectItem(base::gf_findtreeitem(*w->tv_list, true, QStringLiteral("襄阳货运分公司"))), 1);
    // Two rows prove that the tree's choice took effect; otherwise an empty unit on the request
    // could just mean that the root was still selected.
    ASSERT_EQ(w->dw_list->RowCount(), 2);
    base::s_open seen;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* form = dynamic_cast<vehicles::w_car_data_insert*>(&win);
        ASSERT_NE(form, nullptr);
        // The request is copied out here because the form must not be touched once the key press
        // has returned.
        seen = form->istr_open;
    });
    rt::testing::pressKey(*w, 'A', rt::KeyFlagCtrl);
    EXPECT_EQ(seen.s_event, QStringLiteral("ADD"));
    // Empty although a unit is selected, unlike w_car_main_information_bak, whose new vehicle
    // takes the unit of the tree.
    EXPECT_EQ(seen.deptid, QString());
}

TEST_F(ArchiveSheet, DeleteAsksAsTheFormDoesAndDeletesTheCurrentVehicle)
{
    // No dispatch slip names the fleet here, so a delete reaches its question.
    exec(QStringLiteral("DELETE FROM kivu_car_Vehicle_management"));
    auto* w = open();
    ASSERT_NE(w, nullptr);
    // The event with row 2 stands for the clerk moving to that row, which the delete then takes as
    // the current vehicle.
    w->dw_list->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{2L});
    const QString plate = w->dw_list->GetItemString(2, QStringLiteral("车牌号码"));
    // Answers are button numbers: in this question 2 is No and 1 is Yes.
    rt::testing::answerNextMessageBox(2);
    w->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("删除确认..."));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("真的要删除这条 '") + plate + QStringLiteral(" '吗?"));
    EXPECT_EQ(storedCount(plate), 1);

    rt::testing::answerNextMessageBox(1);
    // Called directly rather than by the event, so that its result can be checked: 1 after a
    // delete, -1 after a refused one.
    EXPECT_EQ(w->wf_delete(), 1);
    EXPECT_EQ(storedCount(plate), 0);
    // The delete has been committed or rolled back by the time the call returns; the count of 0
    // above shows that it took effect.
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
    EXPECT_EQ(w->dw_list->RowCount(), 3);
    EXPECT_FALSE(column(*w->dw_list, "车牌号码").contains(plate));
    // The position is kept, not the vehicle: with row 2 of four gone, row 2 of three is the
    // vehicle that used to be third.
    EXPECT_EQ(w->dw_list->GetRow(), 2);

    // A refused delete is rolled back and says why.
    exec(QStringLiteral("CREATE TRIGGER keep_vehicles BEFORE DELETE ON table_车辆登记表 "
                        "BEGIN SELECT RAISE(ABORT, '车辆仍有出车记录'); END"));
    rt::testing::answerNextMessageBox(1);
    // The trigger makes the database refuse the statement after the clerk has said Yes, so this
    // goes through the path for errors and not through the question.
    EXPECT_EQ(w->wf_delete(), -1);
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    EXPECT_TRUE(rt::testing::lastMessage().text.contains(QStringLiteral("数据库操作失败，请与系统管理员联系。")));
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
    EXPECT_EQ(w->dw_list->RowCount(), 3);
}

TEST_F(ArchiveSheet, ExportWritesTheGridToAWorkbook)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    const QString path = dir.filePath(QStringLiteral("档案.xlsx"));
    // Sets up the file chooser and the dialog's handler; it must come before the event, which
    // opens the dialog at once.
    exportWorkbookTo(path);
    w->TriggerEvent(QStringLiteral("ue_export"));
    // Looks for the zip signature "PK" and more than 1000 bytes, so it proves that a workbook was
    // written but not what its cells hold.
    EXPECT_TRUE(isWorkbook(path));
}

TEST_F(ArchiveSheet, DoubleClickShowsTheVehicleButOnAHeadingDoesNothing)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    const QStringList before = column(*w->dw_list, "车牌号码");
    const rt::dw::DwObject heading = w->dw_list->columnObject(1);
    // The third argument is the row, and 0 stands for a heading. The handler answers -1 and opens
    // nothing.
    EXPECT_EQ(w->dw_list->TriggerEvent(QStringLiteral("doubleclicked"), rt::Args{0L, 0L, 0L, heading}), -1);
    EXPECT_TRUE(rt::testing::shownResponseWindows().empty());
    EXPECT_EQ(column(*w->dw_list, "车牌号码"), before);

    base::s_open seen;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        if (auto* form = dynamic_cast<vehicles::w_car_data_insert*>(&win))
            seen = form->istr_open;
    });
    // The same column object with row 3 opens the form, so it is the row alone that tells a
    // heading from a vehicle.
    EXPECT_EQ(w->dw_list->TriggerEvent(QStringLiteral("doubleclicked"), rt::Args{0L, 0L, 3L, heading}), 0);
    EXPECT_EQ(seen.s_event, QStringLiteral("SHOW"));
    // Rows count from 1 and the list from 0, so row 3 is before[2].
    EXPECT_EQ(seen.userid, before[2]);
}

TEST_F(ArchiveSheet, ResizeKeepsTheDetailShutAndTheGridBelowTheToolbar)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    w->TriggerEvent(QStringLiteral("resize"), rt::Args{0L, 3657L, 2364L});
    const int y = w->toolbar()->y() + w->toolbar()->height();
    EXPECT_EQ(w->tv_list->y(), y + 4);
    EXPECT_EQ(w->gb_1->y(), y - 20);
    EXPECT_EQ(w->dw_list->y(), y + 30);
    // The grid reaches to 20 units short of the right edge: its x, its width and 20 add up to the
    // 3657 given to the event.
    EXPECT_EQ(w->dw_list->width(), 3657 - w->dw_list->x() - 20);
    EXPECT_EQ(w->dw_detail->height(), 0);
    EXPECT_FALSE(w->st_hpanel->visible());
    // Dragging the bar widens the tree and narrows the grid alike.
    const int tree = w->tv_list->width(), grid = w->dw_list->width(), gx = w->dw_list->x();
    // of_drag answers the distance moved. The tree gains 100, the grid starts 100 later and loses
    // 100 in width, so its right edge stays where it was.
    EXPECT_EQ(w->st_vpanel->of_drag(100), 100);
    EXPECT_EQ(w->tv_list->width(), tree + 100);
    EXPECT_EQ(w->dw_list->x(), gx + 100);
    EXPECT_EQ(w->dw_list->width(), grid - 100);
}

TEST_F(ArchiveSheet, GridSheetFillsItsWorkSpace)
{
    auto* w = openWindow<vehicles::w_car_data_information>(QStringLiteral("w_car_data_information"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dw_master->DataObject(), QStringLiteral("dw_car_data_information"));
    // One row, left to right, each button clear of the next; the keys walk
    // it in that order.
    const std::vector<base::uo_supperbutton*> row{w->cb_new, w->cb_delete, w->cb_update, w->cb_2, w->cb_close};
    // The buttons stand 357, 357, 356 and 357 units apart.
    const std::vector<int> xs{1243, 1600, 1957, 2313, 2670};
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i]->x(), xs[i]) << row[i]->name().toStdString();
        EXPECT_EQ(row[i]->y(), 1860) << row[i]->name().toStdString();
        EXPECT_TRUE(row[i]->visible()) << row[i]->name().toStdString();
        if (i > 0) {
            // Compared in pixels of the real widgets, as shown on screen. QRect's right() is the
            // last pixel inside, so a strict "less than" means that no pixel is shared.
            EXPECT_LT(row[i - 1]->widget()->geometry().right(), row[i]->widget()->geometry().left())
                << row[i - 1]->name().toStdString() << " reaches " << row[i]->name().toStdString();
            EXPECT_LT(row[i - 1]->tabOrder(), row[i]->tabOrder());
        }
    }
    for (const QSize size : {QSize(2800, 1900), QSize(4000, 2600)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        // Measured again before each size, and checked afterwards: the distance from the row to
        // the bottom edge must survive the resize.
        const int below = w->WorkSpaceHeight() - w->cb_update->y();
        w->Resize(size.width(), size.height());
        flush();
        // The event is given the work space as it measures after Resize, not the outer size that
        // was asked for.
        w->TriggerEvent(QStringLiteral("resize"), rt::Args{0L, long(w->WorkSpaceWidth()), long(w->WorkSpaceHeight())});
        EXPECT_EQ(w->dw_master->x(), 0);
        EXPECT_EQ(w->dw_master->y(), 0);
        EXPECT_EQ(w->dw_master->width(), w->WorkSpaceWidth());
        // The row stays along the bottom edge, the grid ends above it.
        for (base::uo_supperbutton* b : row)
            EXPECT_EQ(w->WorkSpaceHeight() - b->y(), below) << b->name().toStdString();
        EXPECT_LT(w->dw_master->widget()->geometry().bottom(), w->cb_update->widget()->geometry().top());
        // A grid shrunk to nothing would also end above the buttons, so it must fill more than
        // half of the height over them.
        EXPECT_GT(w->dw_master->height(), w->cb_update->y() / 2);
    }
}

// A picture of the archive list over a few units and vehicles: with
// KIVU_SCREENSHOT_DIR set it is written there for a person to look at.
TEST_F(ArchiveSheet, PictureOfTheArchiveList)
{
    // Fills columns for every vehicle, so that the picture shows a grid with text in it.
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆类型 = '大型货车', 车身颜色 = '白色', 发动机号 = 'E4520031', "
                        "联系电话 = '13900000001', 所在区域 = '武昌'"));
    auto* w = openWindow<vehicles::w_car_main_information_bak>(QStringLiteral("w_car_main_information_bak"));
    ASSERT_NE(w, nullptr);
    w->Resize(3593, 2472);
    flush();
    ASSERT_EQ(w->tv_list->SelectItem(base::gf_findtreeitem(*w->tv_list, true, QStringLiteral("武汉运输公司"))), 1);
    w->dw_report->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{1L});
    flush();
    const QImage shot = w->widget()->grab().toImage();
    // The test itself asks only for a picture of a plausible width; how it looks is left to the
    // person who opens it.
    EXPECT_GT(shot.width(), 600);
    testsupport::keepPicture(shot, QStringLiteral("w_car_main_information_bak.png"));
}

} // namespace
