// The standardisation list with its number tree as a clerk uses it.
#include "registers_fixture.h"

#include "busy_desk.h"
#include "realinput.h"

#include "base/toolbar/testing.h"
#include "runtime/ui/treeview.h"

#include <QTreeWidget>

namespace {

class ListTest : public RegistersTest {
protected:
    // Gives null when the window fails to open or has another class, as the EXPECT checks do not
    // stop it. Callers assert on the result.
    List* openList()
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_standardization_manage_information"), nullptr, &w), 1);
        flush();
        auto* out = qobject_cast<List*>(w);
        EXPECT_NE(out, nullptr);
        return out;
    }

    // Gives each root followed by its children, two levels deep and in tree order. Handle 0 is the
    // level above the roots.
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

    // Looks only below the roots, so 全部 is not found here. Of several items with the same label
    // the first is given, and 0 means none.
    static long itemOf(const rt::TreeView& tv, const QString& label)
    {
        for (long h : tv.childHandles(0))
            for (long c : tv.childHandles(h))
                if (tv.label(c) == label)
                    return c;
        return 0;
    }

    // GetSelectedRow gives the next selected row after its argument and 0 when there are no more.
    // With only row 2 selected, asking from 0 gives 2 and asking from 2 gives 0, which ends the
    // loop.
    static QList<long> selected(const rt::dw::DataWindow& dw)
    {
        QList<long> out;
        for (long r = dw.GetSelectedRow(0); r > 0; r = dw.GetSelectedRow(r))
            out << r;
        return out;
    }
};

TEST_F(ListTest, EmptyRegisterShowsOnlyTheRootAndCancelStartsANewItem)
{
    List* w = openList();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("意见管理"));
    EXPECT_EQ(labels(*w->tv_list), QStringList{QStringLiteral("全部")});
    const long root = w->tv_list->childHandles(0).value(0);
    EXPECT_EQ(w->tv_list->currentHandle(), root);
    // With the root current the list's selection is %, meaning every number.
    EXPECT_EQ(w->sle_deptid->text(), QStringLiteral("%"));
    EXPECT_EQ(w->dw_report->RowCount(), 0);

    // 修改 and 删除 do nothing.
    w->TriggerEvent(QStringLiteral("ue_mod"));
    w->TriggerEvent(QStringLiteral("ue_delete"));
    // Without a row to work on, neither event may open the form or ask a question.
    EXPECT_TRUE(rt::testing::shownResponseWindows().empty());
    EXPECT_TRUE(rt::testing::shownMessages().empty());

    // Stays false if no form opens at all, so the check at the end catches that case too.
    bool added = false;
    rt::testing::onNextResponseWindow([&](rt::Window& f) {
        auto* form = dynamic_cast<Form*>(&f);
        ASSERT_NE(form, nullptr);
        added = form->is_event == QLatin1String("ADD");
    });
    w->TriggerEvent(QStringLiteral("ue_cancel"));
    EXPECT_TRUE(added);
}

// A filter set through 检索 stays on while tree items are clicked; 刷新
// clears it, and the list shows every item of the selected number again.
TEST_F(ListTest, ResetClearsAFilterKeptAcrossTreeClicks)
{
    addItem(QStringLiteral("000001"), QStringLiteral("甲"));
    addItem(QStringLiteral("000002"), QStringLiteral("乙"));
    addItem(QStringLiteral("000003"), QStringLiteral("丙"));
    List* w = openList();
    ASSERT_NE(w, nullptr);
    realinput::settle();
    // Works on the Qt tree as a mouse would. The label must be found exactly once, at whatever
    // depth, because the click goes to the middle of that item's rectangle, which visualItemRect
    // gives in viewport coordinates.
    auto clickItem = [&](const QString& label) {
        QTreeWidget* tree = w->tv_list->tree();
        const auto found = tree->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << label.toStdString();
        QTreeWidgetItem* item = found.first();
        realinput::click(tree->viewport(), tree->visualItemRect(item).center());
        realinput::settle();
    };
    dialog_probe::condition = QStringLiteral("name <> '乙'");
    base::testing::clickTool(*w->dw_toolbar, QStringLiteral("检索"));
    EXPECT_EQ(numbers(*w->dw_report), (QStringList{QStringLiteral("000001"), QStringLiteral("000003")}));
    // 000002 is the very item that the filter hides, so its list comes out empty as long as the
    // filter holds.
    clickItem(QStringLiteral("000002"));
    EXPECT_EQ(w->sle_deptid->text(), QStringLiteral("000002"));
    EXPECT_EQ(w->dw_report->RowCount(), 0) << "the filter did not stay on";
    base::testing::clickTool(*w->dw_toolbar, QStringLiteral("刷新"));
    // 刷新 drops the filter but keeps the selected number: one row is listed, not all three.
    EXPECT_EQ(numbers(*w->dw_report), QStringList{QStringLiteral("000002")});
    clickItem(QStringLiteral("全部"));
    // Going back to the root shows that the filter is really gone and not just lifted for one
    // number.
    EXPECT_EQ(w->dw_report->RowCount(), 3);
}

TEST_F(ListTest, TreeListsEveryNumberAndANumberListsItsItemsOnly)
{
    addItem(QStringLiteral("000001"), QStringLiteral("甲"));
    // As a LIKE pattern this would match 000001 as well: 00, then one 0 for the _, another 0 for
    // the % and 01 at the end. Selecting it has to compare the number literally.
    addItem(QStringLiteral("00_%01"), QStringLiteral("通配"));
    addItem(QStringLiteral("000002"), QStringLiteral("乙"));
    addItem(QStringLiteral("000002"), QStringLiteral("乙二"));
    List* w = openList();
    ASSERT_NE(w, nullptr);
    // One item per stored number, in the order the database gives them.
    QStringList tree = labels(*w->tv_list);
    ASSERT_FALSE(tree.isEmpty());
    // The root is taken off before the sort, since only the order among the numbers is left open.
    EXPECT_EQ(tree.takeFirst(), QStringLiteral("全部"));
    tree.sort();
    // 000002 appears twice, as the tree has an item per stored row and not per distinct number.
    // 00_%01 sorts last because _ comes after the digits.
    EXPECT_EQ(tree, (QStringList{QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000002"),
                                 QStringLiteral("00_%01")}));
    EXPECT_EQ(w->dw_report->RowCount(), 4);

    // Two items with the same number: either lists both.
    w->tv_list->SelectItem(itemOf(*w->tv_list, QStringLiteral("000002")));
    EXPECT_EQ(numbers(*w->dw_report), (QStringList{QStringLiteral("000002"), QStringLiteral("000002")}));
    // A number with pattern characters lists itself only.
    w->tv_list->SelectItem(itemOf(*w->tv_list, QStringLiteral("00_%01")));
    EXPECT_EQ(numbers(*w->dw_report), QStringList{QStringLiteral("00_%01")});
    EXPECT_EQ(w->sle_deptid->text(), QStringLiteral("00_%01"));
}

TEST_F(ListTest, AddUnderTheRootFocusesTheNewItem)
{
    addItem(QStringLiteral("000001"), QStringLiteral("甲"));
    List* w = openList();
    ASSERT_NE(w, nullptr);
    rt::testing::onNextResponseWindow([&](rt::Window& f) {
        // A cast to a reference throws if some other window opens, so the lines below need no null
        // check.
        auto& form = dynamic_cast<Form&>(f);
        enter(*form.dw_master, QStringLiteral("name"), QStringLiteral("新的"));
        form.cb_update->TriggerEvent(QStringLiteral("clicked"));
        form.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    w->TriggerEvent(QStringLiteral("ue_add"));
    ASSERT_EQ(w->dw_report->RowCount(), 2);
    // The row is asked for instead of assumed, as the place of the new item in the list is not
    // part of this check.
    const long row = w->dw_report->GetRow();
    EXPECT_EQ(w->dw_report->GetItemString(row, QStringLiteral("yw_code")), QStringLiteral("000002"));
    // The new row is both current and the only one highlighted.
    EXPECT_EQ(selected(*w->dw_report), QList<long>{row});
    // The tree gets its item only when it is rebuilt.
    EXPECT_EQ(itemOf(*w->tv_list, QStringLiteral("000002")), 0);
    w->TriggerEvent(QStringLiteral("ue_refresh"));
    EXPECT_NE(itemOf(*w->tv_list, QStringLiteral("000002")), 0);
    // The refresh brings the tree up to date and leaves the list at the same two items.
    EXPECT_EQ(w->dw_report->RowCount(), 2);
}

TEST_F(ListTest, ModifyOfTheSelectedNumberRereadsAndFocusesIt)
{
    addItem(QStringLiteral("000001"), QStringLiteral("甲"));
    addItem(QStringLiteral("000002"), QStringLiteral("乙"));
    List* w = openList();
    ASSERT_NE(w, nullptr);
    w->tv_list->SelectItem(itemOf(*w->tv_list, QStringLiteral("000002")));
    ASSERT_EQ(w->dw_report->RowCount(), 1);
    // ue_mod opens the item of the current row, so that row is set explicitly.
    w->dw_report->SetRow(1);
    rt::testing::onNextResponseWindow([&](rt::Window& f) {
        auto& form = dynamic_cast<Form&>(f);
        EXPECT_EQ(form.is_event, QStringLiteral("MOD"));
        enter(*form.dw_master, QStringLiteral("name"), QStringLiteral("乙改"));
        form.cb_update->TriggerEvent(QStringLiteral("clicked"));
        form.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    w->TriggerEvent(QStringLiteral("ue_mod"));
    // Still one row: after the form closes the list is read again for the selected number and not
    // for the whole register.
    ASSERT_EQ(w->dw_report->RowCount(), 1);
    EXPECT_EQ(w->dw_report->GetItemString(1, QStringLiteral("name")), QStringLiteral("乙改"));
    EXPECT_EQ(selected(*w->dw_report), QList<long>{1});
}

TEST_F(ListTest, DeleteAsksAndRemovesTheCurrentRowOnly)
{
    addItem(QStringLiteral("000001"), QStringLiteral("甲"));
    addItem(QStringLiteral("000002"), QStringLiteral("乙"));
    addItem(QStringLiteral("000002"), QStringLiteral("乙二"));
    List* w = openList();
    ASSERT_NE(w, nullptr);
    w->tv_list->SelectItem(itemOf(*w->tv_list, QStringLiteral("000002")));
    ASSERT_EQ(w->dw_report->RowCount(), 2);
    // Both rows have the number 000002 and their order is not fixed, so the row is searched by
    // name. Find gives the row number, 0 when nothing matches and a negative value on an error,
    // hence the check for above 0.
    const long row = w->dw_report->Find(QStringLiteral("name = '乙二'"), 1, 2);
    ASSERT_GT(row, 0);
    w->dw_report->SetRow(row);

    rt::testing::answerNextMessageBox(2);
    w->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("是否确定删除指定记录?"));
    EXPECT_EQ(rt::testing::lastMessage().title, QString::fromUtf8(kApp));
    // 否 leaves all three items in the table, and the list keeps its two rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表")), 3);
    EXPECT_EQ(w->dw_report->RowCount(), 2);

    rt::testing::answerNextMessageBox(1);
    w->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表 WHERE name = '乙二'")), 0);
    // 乙 has the same number as the deleted item and stays, so the delete went by the row and not
    // by the number.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_标准化管理表 WHERE name = '乙'")), 1);
    // Every item is listed again; the tree keeps its items.
    EXPECT_EQ(w->dw_report->RowCount(), 2);
    // The four labels are 全部 and three numbers. The deleted item still has its 000002 in the tree,
    // which is rebuilt only on a refresh.
    EXPECT_EQ(labels(*w->tv_list).size(), 4);
}

TEST_F(ListTest, DoubleClickShowsTheRowAndOpensNothingOutsideRows)
{
    addItem(QStringLiteral("000001"), QStringLiteral("甲"));
    List* w = openList();
    ASSERT_NE(w, nullptr);
    // The third argument is the row. 0 stands for a spot outside the rows, such as the empty area,
    // and must open nothing.
    w->dw_report->TriggerEvent(QStringLiteral("doubleclicked"), rt::Args{0L, 0L, 0L, rt::dw::DwObject{}});
    EXPECT_TRUE(rt::testing::shownResponseWindows().empty());
    QString shown;
    rt::testing::onNextResponseWindow([&](rt::Window& f) {
        auto& form = dynamic_cast<Form&>(f);
        // Request and name are joined, so one comparison shows both that the form was opened for
        // reading and that it holds the clicked item. The text stays empty if no form opens.
        shown = form.is_event + QLatin1Char(' ') + form.dw_master->GetItemString(1, QStringLiteral("name"));
    });
    w->dw_report->TriggerEvent(QStringLiteral("doubleclicked"), rt::Args{0L, 0L, 1L, rt::dw::DwObject{}});
    EXPECT_EQ(shown, QStringLiteral("SHOW 甲"));
}

TEST_F(ListTest, ClickFocusesARowAndDialogsGetTheList)
{
    addItem(QStringLiteral("000001"), QStringLiteral("甲"));
    addItem(QStringLiteral("000002"), QStringLiteral("乙"));
    List* w = openList();
    ASSERT_NE(w, nullptr);
    // The event is given row 2 while row 1 would be the usual current row, so the move can be
    // seen.
    w->dw_report->TriggerEvent(QStringLiteral("clicked"), rt::Args{0L, 0L, 2L, rt::dw::DwObject{}});
    EXPECT_EQ(w->dw_report->GetRow(), 2);
    EXPECT_EQ(selected(*w->dw_report), QList<long>{2});

    w->TriggerEvent(QStringLiteral("ue_print"));
    EXPECT_EQ(dialog_probe::opened, QStringList{QStringLiteral("w_printview")});
    // Pointers are compared: the preview has to be handed the list on the screen itself and not a
    // copy of it.
    EXPECT_EQ(dialog_probe::target, w->dw_report);

    dialog_probe::condition = QStringLiteral("yw_code = '000002'");
    w->TriggerEvent(QStringLiteral("ue_query"));
    EXPECT_EQ(dialog_probe::target, w->dw_report);
    EXPECT_EQ(w->dw_report->RowCount(), 1);
    // 刷新 shows every row the filter hid.
    w->TriggerEvent(QStringLiteral("ue_reset"));
    EXPECT_EQ(w->dw_report->RowCount(), 2);
}

} // namespace

namespace {

TEST_F(ListTest, FailedDeleteSaysWhyAndTheRowComesBack)
{
    addItem(QStringLiteral("000001"), QStringLiteral("甲"));
    // Lets the database refuse each delete, so the failure comes after the clerk has already
    // answered 是.
    exec(QStringLiteral("CREATE TRIGGER keep_items BEFORE DELETE ON table_标准化管理表 "
                        "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    List* w = openList();
    ASSERT_NE(w, nullptr);
    w->dw_report->SetRow(1);
    rt::testing::answerNextMessageBox(1);
    // -1 reports a failed delete.
    EXPECT_EQ(w->wf_delete(), -1);
    // Only the beginning is compared, as the rest of the text gives the reason.
    EXPECT_TRUE(rt::testing::lastMessage().text.startsWith(QStringLiteral("数据删除失败")));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    // The database still holds the item, so the list has to show it again and must not leave the
    // clerk with a row missing.
    EXPECT_EQ(numbers(*w->dw_report), QStringList{QStringLiteral("000001")});
    EXPECT_EQ(stored(QStringLiteral("000001")), 1);
}

// An item deleted while another workstation saves: the clerk presses 删除,
// answers 是 and reads "数据删除失败" and that the database is busy, in
// Chinese; the item stays listed, and once the other save is over the same
// 删除 takes it.
TEST_F(ListTest, ADeleteWhileAnotherDeskSavesSaysTheDatabaseIsBusy)
{
    // Stored before the other desk takes hold, because a write from here would be turned away
    // afterwards.
    addItem(QStringLiteral("000001"), QStringLiteral("甲"));
    BusyDesk other;
    ASSERT_TRUE(other.holding()) << other.why().toStdString();
    List* w = openList();
    ASSERT_NE(w, nullptr);
    realinput::click(w->dw_report->viewport(), w->dw_report->itemRect(1, QStringLiteral("name")).center());
    ASSERT_EQ(w->dw_report->GetRow(), 1);
    // Clears earlier messages, so the last one read below belongs to this delete.
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(1);
    base::testing::clickTool(*w->dw_toolbar, QStringLiteral("删除"));
    const auto said = rt::testing::lastMessage();
    EXPECT_TRUE(saysDeleteRefusedAsBusy(said.title, said.text));
    EXPECT_EQ(numbers(*w->dw_report), QStringList{QStringLiteral("000001")});
    EXPECT_EQ(stored(QStringLiteral("000001")), 1);

    other.release();
    // The row is clicked anew, so the second 删除 does not depend on which row the failed one left
    // current.
    realinput::click(w->dw_report->viewport(), w->dw_report->itemRect(1, QStringLiteral("name")).center());
    rt::testing::answerNextMessageBox(1);
    base::testing::clickTool(*w->dw_toolbar, QStringLiteral("删除"));
    // The same window deletes the item now, so the failed try left nothing behind that blocks a
    // later one.
    EXPECT_EQ(stored(QStringLiteral("000001")), 0);
}

TEST_F(ListTest, LayoutFollowsTheWorkArea)
{
    List* w = openList();
    ASSERT_NE(w, nullptr);
    // The arguments after the first are the width, 3000, and the height, 2000, of the work area.
    w->TriggerEvent(QStringLiteral("resize"), rt::Args{0L, 3000L, 2000L});
    // The vertical positions hang on the lower edge of the toolbar. With y = 100, for example, the
    // tree starts at 104 and is 1892 high, so it ends at 1996, 4 above the bottom; the frame
    // starts at 80 and the list at 130.
    const int y = w->wf_toolbar_bottom();
    EXPECT_EQ(w->tv_list->y(), y + 4);
    EXPECT_EQ(w->tv_list->height(), 2000 - y - 8);
    EXPECT_EQ(w->gb_1->y(), y - 20);
    EXPECT_EQ(w->gb_1->width(), 3000 - 1042);
    EXPECT_EQ(w->dw_report->x(), 23 + 1020);
    EXPECT_EQ(w->dw_report->y(), w->gb_1->y() + 50);
    // The list starts at 1043 and is 1937 wide, so it ends at 2980, 20 short of the right edge.
    EXPECT_EQ(w->dw_report->width(), 3000 - w->dw_report->x() - 20);
}

} // namespace
