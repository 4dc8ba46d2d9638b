// The toolbar built from a menu, the image strip, and item state by
// number, by name and by group.
#include "toolbar_fixture.h"

#include "base/toolbar/n_toolbar_line.h"
#include "base/toolbar/n_toolbar_menu.h"

#include "runtime/ui/menu.h"

using namespace tbtest;
namespace gdi = base::gdi;

namespace {

// Builds toolbars from menus and from an image strip, then checks that buttons, menu items and the
// toolbar's ius_item records agree. leaf() makes a menu item with toolbar properties, of_readmenu
// turns the menu into items and records, and later calls reach the same button by number, by name
// or through its group. Pictures are recognised by single known pixels, read from the button's
// mask with opaque(). Strip cells are numbered from 1, and a strip has to be loaded before a
// button can take a cell from it.
class ToolbarMenu : public ToolbarTest {
protected:
    rt::Menu* leaf(rt::Menu* parent, const QString& name, const QString& picture, short order, short space = 0)
    {
        // mid(2) drops the "m_" of the name, so m_A yields texts that start with A. The endings
        // differ per property, which shows up a tag, help or tip that lands in the wrong field.
        auto* m = new rt::MenuItem(parent, name, name.mid(2));
        m->setTag(name.mid(2) + QStringLiteral("标题"));
        m->setMicroHelp(name.mid(2) + QStringLiteral("说明"));
        m->setToolbarItemName(picture);
        m->setToolbarItemText(name.mid(2) + QStringLiteral("提示"));
        m->setToolbarItemOrder(order);
        m->setToolbarItemSpace(space);
        return m;
    }
    // Whether a pixel of a button's picture is opaque (its mask is black
    // there; the top-left colour is transparent).
    bool opaque(long btnnum, int x, int y)
    {
        // A button without a mask counts as not opaque, so a false result alone does not prove
        // that a picture is there; the tests pair it with a pixel that must be opaque.
        const QImage mask = gdi::bitmapImage(button(btnnum)->il_mask);
        return !mask.isNull() && (mask.pixel(x, y) & 0xFFFFFF) == 0;
    }
};

TEST_F(ToolbarMenu, MenuBuiltToolbarFollowsTheMenusToolbarOrder)
{
    // The strip is loaded before the menu is read because m_B names its picture "3", a cell number
    // instead of a file. The strip is 160 wide, so ten cells are 16 each.
    ASSERT_EQ(tb->of_loadimagelist(QStringLiteral("bitmaps\\strip.bmp"), 10), 0);
    auto* bar = rt::Create<rt::Menu>(sheet, QStringLiteral("m_bar"));
    auto* top1 = new rt::MenuItem(bar, QStringLiteral("m_file"), QStringLiteral("文件"));
    rt::Menu* a = leaf(top1, QStringLiteral("m_A"), QStringLiteral("bitmaps\\sq.bmp"), 2);
    rt::Menu* b = leaf(top1, QStringLiteral("m_B"), QStringLiteral("3"), 1, 1);
    new rt::MenuItem(bar, QStringLiteral("m_help"), QStringLiteral("帮助"));
    int clickedA = 0;
    a->on(QStringLiteral("clicked"), [&clickedA] { ++clickedA; });

    QList<rt::Menu*> list;
    EXPECT_EQ(tb->of_getmenuitemlist(bar, list), 0);
    // The order property decides, not the place in the menu: B has order 1 and A has order 2,
    // though A was added first.
    EXPECT_EQ(list, (QList<rt::Menu*>{b, a}));

    // The count includes the separator: item 1 is the line, item 2 is B as button 1, item 3 is A
    // as button 2.
    EXPECT_EQ(tb->of_readmenu(bar), 3);
    EXPECT_NE(qobject_cast<base::n_toolbar_line*>(tb->item(1)), nullptr) << "B asks for space";
    ASSERT_NE(button(1), nullptr);
    ASSERT_NE(button(2), nullptr);
    EXPECT_EQ(button(1)->is_text, QStringLiteral("B标题"));
    EXPECT_EQ(button(1)->is_tips, QStringLiteral("B提示"));
    EXPECT_EQ(button(1)->is_mhelp, QStringLiteral("B说明"));
    EXPECT_EQ(button(1)->im_item.data(), b);
    // B shows cell 3 of the strip (plain grey but for a black pixel at (3, 3)).
    EXPECT_TRUE(opaque(1, 3, 3));
    EXPECT_FALSE(opaque(1, 0, 15));
    // Cell 4 would have its black pixel at (4, 4), so this tells cell 3 from its neighbour.
    EXPECT_FALSE(opaque(1, 4, 4));
    // A shows its own file.
    EXPECT_EQ(button(2)->il_w, 16u);
    EXPECT_TRUE(opaque(2, 7, 7));
    EXPECT_FALSE(opaque(2, 0, 0));

    // Separators get no record, and itemnum holds the button number rather than the item index: A
    // is item 3 but has itemnum 2.
    ASSERT_EQ(tb->ius_item.size(), 2u);
    EXPECT_EQ(tb->ius_item[0].itemname, QStringLiteral("m_B"));
    EXPECT_EQ(tb->ius_item[0].itemnum, 1);
    EXPECT_EQ(tb->ius_item[1].itemname, QStringLiteral("m_A"));
    EXPECT_EQ(tb->ius_item[1].itemnum, 2);
    EXPECT_EQ(tb->of_getitemnum(QStringLiteral("m_A")), 2);
    EXPECT_EQ(tb->of_getitemnum(QStringLiteral("m_a")), -1) << "names are compared exactly";

    // A click posts the menu item's clicked event.
    tb->of_refresh();
    click(centre(3));
    flush();
    EXPECT_EQ(clickedA, 1);
    // The buttons mirror menu items, so the click went to the menu item and the sheet, though it
    // is the toolbar's event target, heard nothing.
    EXPECT_TRUE(sheet->posted.isEmpty());
}

TEST_F(ToolbarMenu, EqualOrdersKeepTheMenusOrderAndLowerOrdersComeFirst)
{
    auto* bar = rt::Create<rt::Menu>(sheet, QStringLiteral("m_bar"));
    rt::Menu* p = leaf(bar, QStringLiteral("m_P"), QStringLiteral("bitmaps\\sq.bmp"), 0);
    rt::Menu* q = leaf(bar, QStringLiteral("m_Q"), QStringLiteral("bitmaps\\sq.bmp"), 0);
    rt::Menu* r = leaf(bar, QStringLiteral("m_R"), QStringLiteral("bitmaps\\sq.bmp"), -1);
    QList<rt::Menu*> list;
    tb->of_getmenuitemlist(bar, list);
    EXPECT_EQ(list, (QList<rt::Menu*>{r, p, q}));

    rt::Menu* lone = leaf(bar, QStringLiteral("m_L"), QString(), 0);
    QList<rt::Menu*> none;
    // An item with neither a picture nor sub-items gives -3, and a null menu gives -1; the list
    // stays empty in both cases.
    EXPECT_EQ(tb->of_getmenuitemlist(lone, none), -3);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(tb->of_getmenuitemlist(nullptr, none), -1);
}

// An item with both a picture and sub-items is not descended into: m_sub gets no button of its own
// and is reached through the drop-down. The result of 2 is the menu-bar item plus the hidden
// item's separator.
TEST_F(ToolbarMenu, PicturedItemWithSubItemsBecomesOneMenuBarItem)
{
    auto* bar = rt::Create<rt::Menu>(sheet, QStringLiteral("m_bar"));
    rt::Menu* tools = leaf(bar, QStringLiteral("m_tools"), QStringLiteral("bitmaps\\sq.bmp"), 0);
    leaf(tools, QStringLiteral("m_sub"), QStringLiteral("bitmaps\\sq.bmp"), 0);
    rt::Menu* hidden = leaf(bar, QStringLiteral("m_hidden"), QStringLiteral("bitmaps\\sq.bmp"), 5, 1);
    hidden->setToolbarItemVisible(false);

    EXPECT_EQ(tb->of_readmenu(bar), 2);
    auto* mb = qobject_cast<base::n_toolbar_menu*>(tb->item(1));
    ASSERT_NE(mb, nullptr);
    EXPECT_EQ(mb->im_dropdown.data(), tools);
    EXPECT_NE(qobject_cast<base::n_toolbar_line*>(tb->item(2)), nullptr)
        << "an invisible item with space leaves only its separator";
    // The hidden item leaves no record, so its name cannot be looked up afterwards.
    EXPECT_EQ(tb->ius_item.size(), 1u);
}

TEST_F(ToolbarMenu, AMenuWithoutToolbarItemsHidesAnEmptyToolbar)
{
    auto* bar = rt::Create<rt::Menu>(sheet, QStringLiteral("m_bar"));
    new rt::MenuItem(bar, QStringLiteral("m_plain"), QStringLiteral("普通"));
    EXPECT_EQ(tb->of_readmenu(bar), 0);
    EXPECT_FALSE(tb->visible());
    EXPECT_TRUE(tb->ius_item.empty());
    EXPECT_EQ(tb->of_readmenu(nullptr), -1);
}

TEST_F(ToolbarMenu, StateByNameReachesTheRecordTheMenuItemAndTheButton)
{
    auto* bar = rt::Create<rt::Menu>(sheet, QStringLiteral("m_bar"));
    rt::Menu* save = leaf(bar, QStringLiteral("m_save"), QStringLiteral("bitmaps\\sq.bmp"), 0);
    leaf(bar, QStringLiteral("m_find"), QStringLiteral("bitmaps\\sq.bmp"), 1);
    save->setEnabled(false);
    ASSERT_EQ(tb->of_readmenu(bar), 2);
    EXPECT_FALSE(button(1)->ib_enabled) << "the menu's enabled state is pushed to the button";
    EXPECT_FALSE(tb->of_getenabled(QStringLiteral("m_save")));

    // One call by name has to change three places: the record, the menu item and the button.
    EXPECT_EQ(tb->of_setenabled(QStringLiteral("m_save"), true), 0);
    EXPECT_TRUE(save->enabled());
    EXPECT_TRUE(button(1)->ib_enabled);
    EXPECT_TRUE(tb->of_getenabled(QStringLiteral("m_save")));
    EXPECT_TRUE(tb->of_isenabled(QStringLiteral("m_save")));

    // The way by number must update the record too, or a later query by name would give a stale
    // answer.
    tb->of_setenabled(2, false);
    EXPECT_FALSE(tb->of_getenabled(QStringLiteral("m_find")));
    EXPECT_FALSE(tb->of_isenabled(QStringLiteral("m_find")));

    const base::us_rect second = rectOf(2);
    EXPECT_EQ(tb->of_setvisible(QStringLiteral("m_save"), false), 0);
    EXPECT_FALSE(save->visible());
    EXPECT_EQ(rectOf(2).left, 10) << "laid out again";
    EXPECT_NE(second.left, 10);

    // New texts and picture name.
    EXPECT_EQ(tb->of_resettext(QStringLiteral("m_find"), QStringLiteral("查找"), QStringLiteral("查找说明"),
                               QStringLiteral("查找提示"), QStringLiteral("bitmaps\\top-find.bmp"), QString()),
              0);
    EXPECT_EQ(button(2)->is_text, QStringLiteral("查找"));
    EXPECT_EQ(button(2)->is_tips, QStringLiteral("查找提示"));
    // The last argument is the new picture and is empty here. The name passed before it is stored
    // on the menu item without loading a file, and no such file exists in the test folder.
    EXPECT_EQ(button(2)->il_w, 16u) << "no new picture: the old one stays";
    EXPECT_EQ(bar->findItem(QStringLiteral("m_find"))->toolbarItemName(), QStringLiteral("bitmaps\\top-find.bmp"));
    EXPECT_EQ(tb->of_resettext(QStringLiteral("m_none"), QString(), QString(), QString(), QString(), QString()), -1);
}

TEST_F(ToolbarMenu, CheckingOneMemberOfAGroupUnchecksTheOthers)
{
    for (int i = 0; i < 4; ++i)
        tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QString(), QStringLiteral("ue_query"), QStringLiteral("1"),
                   QString(), QString());
    EXPECT_EQ(tb->of_setgroup(1, 7), 0);
    EXPECT_EQ(button(1)->il_group, 7);
    tb->of_setgroup(2, 7);
    tb->of_setgroup(3, 7);
    // Button 4 is in no group.

    tb->of_setchecked(1, true);
    // Button 4 is checked while button 1 is, to show that neither affects the other: 1 belongs to
    // group 7 and 4 to none.
    tb->of_setchecked(4, true);
    EXPECT_TRUE(tb->of_ischecked(1));
    // Checking 2 unchecks 1 because both are in group 7, so at most one member is checked after
    // each check.
    tb->of_setchecked(2, true);
    EXPECT_FALSE(tb->of_ischecked(1));
    EXPECT_TRUE(tb->of_ischecked(2));
    EXPECT_FALSE(tb->of_ischecked(3));
    EXPECT_TRUE(tb->of_ischecked(4)) << "outside the group nothing changes";
    tb->of_setchecked(2, false);
    EXPECT_FALSE(tb->of_ischecked(2)) << "unchecking checks nothing else";
    EXPECT_FALSE(tb->of_ischecked(1));

    // The group message returns 0, an unknown message -1 and a missing sender -2.
    EXPECT_EQ(tb->of_message(button(1), base::u_toolbar::tbm_groupchecked, 7), 0);
    EXPECT_EQ(tb->of_message(button(1), 2, 7), -1);
    EXPECT_EQ(tb->of_message(nullptr, 1, 7), -2);
}

TEST_F(ToolbarMenu, ImageStripCellsGoToButtonsAndBadCellsAreRefused)
{
    ASSERT_EQ(tb->of_loadimagelist(QStringLiteral("bitmaps\\strip.bmp"), 10), 0);
    EXPECT_EQ(tb->il_imagew, 16u);
    EXPECT_EQ(tb->il_imageh, 16u);
    tb->of_add(QStringLiteral("bitmaps\\sq.bmp"), QString(), QStringLiteral("ue_query"), QStringLiteral("1"),
               QString(), QString());
    tb->of_add();
    // The result is the item index: a button, a separator and then this button make 3, although it
    // is button number 2.
    EXPECT_EQ(tb->of_add(4L, QString(), QStringLiteral("ue_add"), QStringLiteral("1"), QString(), QString()), 3);
    EXPECT_TRUE(opaque(2, 4, 4)) << "button 2 shows cell 4";
    EXPECT_FALSE(opaque(2, 3, 3));

    ASSERT_EQ(tb->of_setimagelist(1, 3), 0);
    EXPECT_TRUE(opaque(1, 3, 3));
    // (7, 7) was black in the button's first picture and is plain grey in cell 3, so the old
    // picture is really gone.
    EXPECT_FALSE(opaque(1, 7, 7));
    EXPECT_EQ(button(1)->il_w, 16u);
    EXPECT_EQ(tb->of_setimagelist(1, 0), -1) << "no cell 0";
    EXPECT_EQ(tb->of_setimagelist(1, 11), -1) << "no cell past the strip";
    EXPECT_EQ(tb->of_setimagelist(0, 1), -1);
    EXPECT_TRUE(opaque(1, 3, 3)) << "a refused copy leaves the picture";

    // A strip of no cells is refused and changes nothing.
    const gdi::Handle strip = tb->il_imagelist;
    EXPECT_EQ(tb->of_loadimagelist(QStringLiteral("bitmaps\\strip.bmp"), 0), -1);
    // The refusal has to come before the old strip is released; the handle is still the one in
    // use.
    EXPECT_EQ(tb->il_imagelist, strip);
    EXPECT_EQ(tb->il_imagew, 16u);

    // A second strip replaces the first; the buttons keep their copies.
    ASSERT_EQ(tb->of_loadimagelist(QStringLiteral("bitmaps\\strip.bmp"), 5), 0);
    EXPECT_FALSE(gdi::isValid(strip));
    // The same picture is 160 wide, and split into five cells it gives 32 each.
    EXPECT_EQ(tb->il_imagew, 32u);
    EXPECT_TRUE(opaque(1, 3, 3));
    tb->of_freeimagelist();
    EXPECT_EQ(tb->il_imagelist, 0u);
    // Freeing when there is no strip is allowed and returns 0 again.
    EXPECT_EQ(tb->of_freeimagelist(), 0);
    EXPECT_EQ(tb->of_setimagelist(1, 1), -1) << "no strip";
}

} // namespace
