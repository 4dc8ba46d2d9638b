// The parts archive sheet as a clerk uses it: the tree and the list, the
// card opened from the sheet and the part brought back into view, the
// delete, the change guard, the keys and the layout.
#include "parts_db.h"

#include "base/toolbar/u_toolbar.h"

#include "base/filter/w_set_dwfilter.h"

#include "runtime/ui/controls.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/treeview.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using parts::w_car_partinfo_information;
using parts::w_car_partinfo_insert;

namespace {

// Drives the archive sheet over four sample parts: tree selections, shortcut keys and triggered
// events act on the sheet, and the checks read back the tree, the list, the messages and the
// database. Cards and message boxes are answered from inside the call that opens them, so a test
// sets its handler or answer first and acts afterwards. Answers to the boxes go by button number:
// 1 is Yes, 2 is No and 3 is Cancel.
const QString kSheet = QStringLiteral("w_car_partinfo_information");

class PartsSheet : public PartsTest {
protected:
    void SetUp() override
    {
        PartsTest::SetUp();
        fillParts();
    }
    w_car_partinfo_information* open() { return openWindow<w_car_partinfo_information>(kSheet); }

    // Lists each root followed directly by its children. Only two levels are walked, so an item
    // placed deeper would be missing from the result.
    static QStringList labels(const rt::TreeView& tv)
    {
        QStringList out;
        for (long h : tv.childHandles(0)) {
            out << tv.label(h);
            for (long c : tv.childHandles(h))
                out << tv.label(c);
        }
        return out;
    }
    // Searches the children of the roots only. An unknown label gives 0, and so does 全部, because
    // it is itself a root.
    static long item(const rt::TreeView& tv, const QString& label)
    {
        for (long h : tv.childHandles(0))
            for (long c : tv.childHandles(h))
                if (tv.label(c) == label)
                    return c;
        return 0;
    }
};

TEST_F(PartsSheet, OpensWithTheCategoriesAndEveryPart)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("用户信息管理"));
    ASSERT_NE(w->toolbar(), nullptr);
    EXPECT_EQ(w->toolbar()->il_max, 8);
    EXPECT_EQ(labels(*w->tv_list),
              QStringList({QStringLiteral("全部"), QStringLiteral("发动机"), QStringLiteral("轮胎"), QStringLiteral("电_器")}));
    // The field holds % while 全部 is chosen. The test of pending changes reads it again to see that
    // the selection has not moved.
    EXPECT_EQ(w->sle_deptid->text(), QStringLiteral("%"));
    // 全部 lists every part, the one without a category too.
    EXPECT_EQ(w->dw_list->RowCount(), 4);
    EXPECT_EQ(w->dw_list->Describe(QStringLiteral("datawindow.readonly")), QStringLiteral("yes"));
}

TEST_F(PartsSheet, ACategoryListsItsOwnPartsOnly)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->tv_list->SelectItem(item(*w->tv_list, QStringLiteral("轮胎"))), 1);
    EXPECT_EQ(column(*w->dw_list, "配件名称"), QStringList({QStringLiteral("子午线轮胎")}));
    // The underscore of 电_器 is no wildcard: 电器 is another category.
    ASSERT_EQ(w->tv_list->SelectItem(item(*w->tv_list, QStringLiteral("电_器"))), 1);
    EXPECT_EQ(w->dw_list->RowCount(), 0);
    // 刷新 rebuilds the tree with the categories stored now.
    exec(QStringLiteral("INSERT INTO sys_sp_type (spname) VALUES ('电器')"));
    // Only the category was inserted: 蓄电池 already belonged to 电器 but had no tree item to be listed
    // under. The refresh takes the labels from four to five and puts the list back to all four
    // parts.
    rt::testing::pressKey(*w, 'R', rt::KeyFlagCtrl);
    EXPECT_EQ(labels(*w->tv_list).size(), 5);
    EXPECT_EQ(w->dw_list->RowCount(), 4);
    ASSERT_EQ(w->tv_list->SelectItem(item(*w->tv_list, QStringLiteral("电器"))), 1);
    EXPECT_EQ(column(*w->dw_list, "配件名称"), QStringList({QStringLiteral("蓄电池")}));
}

// Ctrl+Q on the list finds parts by a column of the list; choosing a
// category lists it whole again.
TEST_F(PartsSheet, CtrlQFindsPartsInTheList)
{
    base::registerFilterWindows();
    auto* w = open();
    ASSERT_NE(w, nullptr);
    QWidget* grid = w->dw_list->viewport();
    const QRect first = w->dw_list->itemRect(1, QStringLiteral("配件名称"));
    // The click below goes to the centre of this cell, in the viewport's coordinates; without a
    // valid rectangle it would not land on the column.
    ASSERT_TRUE(first.isValid());
    QTest::mouseClick(grid, Qt::LeftButton, {}, first.center());
    flush();
    QStringList offered;
    // An ASSERT in this callback leaves only the callback, not the test. The checks on the offered
    // columns and the rows found, made after the dialog, are what show that it ran through.
    rt::testing::onNextResponseWindow([&](rt::Window& d) {
        auto* col = d.findChild<rt::DropDownListBox*>(QStringLiteral("ddlb_col"));
        auto* oper = d.findChild<rt::DropDownListBox*>(QStringLiteral("ddlb_oper"));
        auto* edit = d.findChild<rt::SingleLineEdit*>(QStringLiteral("sle_value"));
        ASSERT_TRUE(col && oper && edit);
        offered = col->items();
        for (const auto& [box, entry] : {std::pair{col, QStringLiteral("当前数量")}, std::pair{oper, QStringLiteral("小于")}}) {
            QComboBox* combo = box->comboBox();
            QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
            flush();
            const int at = combo->findText(entry);
            ASSERT_GE(at, 0) << entry.toStdString();
            // Home starts from the first entry whatever was chosen before, so the number of Down
            // presses equals the index: an entry at index 2 takes Home, Down, Down, Return.
            QTest::keyClick(combo->view(), Qt::Key_Home);
            for (int i = 0; i < at; ++i)
                QTest::keyClick(combo->view(), Qt::Key_Down);
            QTest::keyClick(combo->view(), Qt::Key_Return);
            flush();
        }
        QTest::keyClicks(edit->lineEdit(), QStringLiteral("5"));
        // Return in the value field accepts the dialog with the condition 当前数量 小于 5.
        QTest::keyClick(edit->lineEdit(), Qt::Key_Return);
        flush();
    });
    QTest::keyClick(grid, Qt::Key_Q, Qt::ControlModifier);
    flush();
    EXPECT_TRUE(offered.contains(QStringLiteral("配件名称")));
    EXPECT_TRUE(offered.contains(QStringLiteral("当前数量")));
    QStringList found = column(*w->dw_list, "配件名称");
    // Sorted so that the check depends on which parts were found and not on the order of the rows.
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("子午线轮胎"), QStringLiteral("蓄电池")}));
    EXPECT_EQ(w->dw_list->GetRow(), 1);
    // 机油滤清器 was not among the parts found above, so seeing it here proves that the search
    // condition no longer holds once a category is chosen.
    ASSERT_EQ(w->tv_list->SelectItem(item(*w->tv_list, QStringLiteral("发动机"))), 1);
    EXPECT_EQ(column(*w->dw_list, "配件名称"), QStringList({QStringLiteral("机油滤清器")}));
}

TEST_F(PartsSheet, AddingAPartBringsItIntoView)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    QString mode;
    // Only the category and the name are entered; the code checked below is given by the card.
    // Saving comes before closing, so the sheet has a stored part to bring into view when the card
    // returns.
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* card = dynamic_cast<w_car_partinfo_insert*>(&win);
        ASSERT_NE(card, nullptr);
        mode = card->is_event;
        enter(*card->dw_master, QStringLiteral("商品类别"), QStringLiteral("发动机"));
        enter(*card->dw_master, QStringLiteral("配件名称"), QStringLiteral("火花塞"));
        EXPECT_EQ(card->wf_save(), 1);
        card->cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    rt::testing::pressKey(*w, 'A', rt::KeyFlagCtrl);
    EXPECT_EQ(mode, QStringLiteral("ADD"));
    ASSERT_EQ(w->dw_list->RowCount(), 5);
    const long row = w->dw_list->GetRow();
    ASSERT_GT(row, 0);
    EXPECT_EQ(w->dw_list->GetItemString(row, QStringLiteral("配件编码")), QStringLiteral("00000005"));
    EXPECT_TRUE(w->dw_list->IsSelected(row));
}

TEST_F(PartsSheet, ModifyAndShowOpenTheCardForTheRow)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    // Makes row 2 the sheet's current row, which ue_mod then takes its part from.
    w->dw_list->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{2L});
    QStringList seen;
    auto note = [&](rt::Window& win) {
        auto* card = dynamic_cast<w_car_partinfo_insert*>(&win);
        ASSERT_NE(card, nullptr);
        seen << card->is_event + QLatin1Char(' ') + card->dw_master->GetItemString(1, QStringLiteral("配件编码"));
    };
    rt::testing::onNextResponseWindow(note);
    w->TriggerEvent(QStringLiteral("ue_mod"));
    rt::testing::onNextResponseWindow(note);
    // The third argument is the row, and it decides which part is shown, even though row 2 is the
    // current one. Row 0 means a double click outside the rows: it returns -1 and opens no card,
    // so the list of cards seen ends with two entries.
    EXPECT_EQ(w->dw_list->TriggerEvent(QStringLiteral("doubleclicked"), rt::Args{0L, 0L, 3L, rt::Value()}), 0);
    EXPECT_EQ(w->dw_list->TriggerEvent(QStringLiteral("doubleclicked"), rt::Args{0L, 0L, 0L, rt::Value()}), -1);
    const QString second = w->dw_list->GetItemString(2, QStringLiteral("配件编码"));
    const QString third = w->dw_list->GetItemString(3, QStringLiteral("配件编码"));
    EXPECT_EQ(seen, QStringList({QStringLiteral("MOD ") + second, QStringLiteral("SHOW ") + third}));
}

TEST_F(PartsSheet, ACardClosedUnderACategoryBringsItsPartBack)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->tv_list->SelectItem(item(*w->tv_list, QStringLiteral("发动机"))), 1);
    // Changes the category behind the sheet's back. The list still shows one part until it is read
    // again, which lets the next steps tell a mere search from a new read.
    exec(QStringLiteral("UPDATE ba_car_partinfo_list SET 商品类别 = '发动机' WHERE 配件编码 = '00000002'"));
    // No tree item bears the code: the rows shown stay and nothing moves.
    w->wf_refresh_cur(QStringLiteral("00000002"));
    EXPECT_EQ(w->dw_list->RowCount(), 1);
    // The category's own name: the list is read again.
    w->wf_refresh_cur(QStringLiteral("发动机"));
    EXPECT_EQ(w->dw_list->RowCount(), 2);
    // The same code that found nothing before is now in the list, so its row becomes current and
    // highlighted.
    w->wf_refresh_cur(QStringLiteral("00000002"));
    const long row = w->dw_list->GetRow();
    ASSERT_GT(row, 0);
    EXPECT_EQ(w->dw_list->GetItemString(row, QStringLiteral("配件编码")), QStringLiteral("00000002"));
    EXPECT_TRUE(w->dw_list->IsSelected(row));
    // A code with a quote is looked for as it stands.
    w->wf_refresh_cur(QStringLiteral("0'1"));
    EXPECT_EQ(w->dw_list->GetRow(), row);
}

TEST_F(PartsSheet, DeleteRemovesTheCurrentPartAfterTheQuestion)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    w->dw_list->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{1L});
    const QString code = w->dw_list->GetItemString(1, QStringLiteral("配件编码"));
    // No leaves all four rows in place; the same question answered with Yes then removes the part
    // from both the table and the list.
    rt::testing::answerNextMessageBox(2);
    w->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("是否确定删除指定记录?"));
    EXPECT_EQ(rt::testing::lastMessage().title, QString::fromUtf8(kApp));
    EXPECT_EQ(w->dw_list->RowCount(), 4);
    rt::testing::answerNextMessageBox(1);
    rt::testing::pressKey(*w, 'D', rt::KeyFlagCtrl);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list WHERE 配件编码 = :c"), {code}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list")), 3);
    EXPECT_EQ(w->dw_list->RowCount(), 3);
    EXPECT_FALSE(column(*w->dw_list, "配件编码").contains(code));
}

TEST_F(PartsSheet, AFailedDeleteIsToldAndRolledBack)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    w->dw_list->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{1L});
    // The trigger makes SQLite refuse every delete on this table, so the failure comes from the
    // database after the question has been answered with Yes.
    exec(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON ba_car_partinfo_list BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    rt::testing::answerNextMessageBox(1);
    EXPECT_EQ(w->wf_delete(), -1);
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    EXPECT_TRUE(rt::testing::lastMessage().text.startsWith(QStringLiteral("数据删除失败")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_partinfo_list")), 4);
    EXPECT_EQ(w->dw_list->RowCount(), 4);
}

TEST_F(PartsSheet, PendingChangesAreAskedAboutBeforeLeaving)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    // The flag is set by hand, with no edit behind it; the guard looks at the flag alone.
    w->ib_modify = true;
    // Cancel: the sheet stays, the tree keeps its item, the flag stays.
    rt::testing::answerNextMessageBox(3);
    w->tv_list->SelectItem(item(*w->tv_list, QStringLiteral("轮胎")));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据有改动，是否保存?"));
    EXPECT_EQ(w->sle_deptid->text(), QStringLiteral("%"));
    EXPECT_TRUE(w->ib_modify);
    // Yes: the save has nothing of its own to write, so the sheet stays.
    rt::testing::answerNextMessageBox(1);
    // 0 tells the caller to stay and 1 that it may go on. After Yes the flag is still set, which
    // is why the question can be asked once more below.
    EXPECT_EQ(w->wf_judge(), 0);
    EXPECT_TRUE(w->ib_modify);
    // No: the flag is cleared and the sheet may go on.
    rt::testing::answerNextMessageBox(2);
    EXPECT_EQ(w->wf_judge(), 1);
    EXPECT_FALSE(w->ib_modify);
    // Clears the guard's questions, so that the last check sees only messages raised by the keys
    // pressed after it.
    rt::testing::clearMessages();
    // Ctrl+A opens the card for a new part; with Shift held as well it must open nothing.
    rt::testing::pressKey(*w, 'A', rt::KeyFlagCtrl | rt::KeyFlagShift);
    EXPECT_TRUE(rt::testing::shownResponseWindows().empty());
    rt::testing::pressKey(*w, 'F', rt::KeyFlagCtrl);
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

TEST_F(PartsSheet, LayoutFollowsTheSheetSize)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    base::u_toolbar* tb = w->toolbar();
    ASSERT_NE(tb, nullptr);
    // The toolbar's height and the left edges are fixed first, because the expected numbers below
    // are worked out from them and from the sheet size of 1000 by 600.
    tb->Move(0, 0);
    tb->setHeight(100);
    w->gb_1->Move(700, w->gb_1->y());
    w->dw_list->Move(720, w->dw_list->y());
    w->dw_detail->Move(720, w->dw_detail->y());
    w->TriggerEvent(QStringLiteral("resize"), rt::Args{0L, 1000L, 600L});
    // The tree starts 4 below the toolbar, at 100 + 4 = 104, and ends 4 above the bottom edge: 600
    // - 104 - 4 = 492. The vertical divider has no margins and takes the full 600 - 100 = 500.
    EXPECT_EQ(w->tv_list->y(), 104);
    EXPECT_EQ(w->tv_list->height(), 492);
    EXPECT_EQ(w->st_vpanel->y(), 100);
    EXPECT_EQ(w->st_vpanel->height(), 500);
    EXPECT_EQ(w->gb_1->y(), 80);
    EXPECT_EQ(w->gb_1->height(), 516);
    // The frame runs to the right edge, 1000 - 700 = 300, while the list stops 20 short of it:
    // 1000 - 720 - 20 = 260.
    EXPECT_EQ(w->gb_1->width(), 300);
    EXPECT_EQ(w->dw_list->y(), 130);
    EXPECT_EQ(w->dw_list->height(), 466);
    EXPECT_EQ(w->dw_list->width(), 260);
    // The list ends at 130 + 466 = 596, exactly where the detail pane begins. With height 0 the
    // pane takes no room, and the horizontal divider, 12 above it, stays hidden.
    EXPECT_EQ(w->dw_detail->y(), 596);
    EXPECT_EQ(w->dw_detail->height(), 0);
    EXPECT_EQ(w->st_hpanel->y(), 584);
    EXPECT_FALSE(w->st_hpanel->visible());
}

} // namespace
