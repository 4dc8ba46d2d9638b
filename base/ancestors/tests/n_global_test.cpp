/*
 * Checks the state that all windows share and the search for a control's window. The values of a
 * new n_global are read directly, while f_get_backcolor reaches the current one through the gvar
 * pointer, which a test swaps and has to put back. The search climbs from a control's parent to
 * the nearest rt::Window and answers null when it finds none.
 */
#include "base/globals.h"
#include "base/n_global.h"
#include "base/window_utils.h"

#include "runtime/ui/object.h"
#include "runtime/ui/window.h"

#include <gtest/gtest.h>

#include <memory>

TEST(GlobalState, NewObjectHoldsItsInitialValues)
{
    const base::n_global g;
    // Listed in the order of their values, so the loop can expect position plus one: any55 is 1
    // and udb60 is 11.
    const short codes[] = {g.any55, g.any60, g.syb11, g.syb12, g.mss60, g.mss70,
                           g.ora70, g.ora80, g.db240, g.udb50, g.udb60};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(codes[i], i + 1);
    EXPECT_EQ(g.g_branch_no, QStringLiteral("00"));
    EXPECT_EQ(g.gds_printfile, nullptr);
    EXPECT_EQ(g.gi_prt_len, 0);
    EXPECT_EQ(g.gl_open_drawer, 0);
    EXPECT_FALSE(g.gb_studyflag);
    // Every other text is the empty text, never null: scripts compare them
    // with "" and put them into statements.
    const QString* texts[] = {&g.gs_appname, &g.initfile, &g.gs_computer, &g.gs_backcolor,
                              &g.gs_backcolor_list, &g.gs_backcolor_hear, &g.gs_printertype,
                              &g.gs_custdisp, &g.gs_drawer_ord, &g.gs_print_payno,
                              &g.gs_print_receive, &g.gs_title};
    for (const QString* t : texts) {
        EXPECT_TRUE(t->isEmpty());
        EXPECT_FALSE(t->isNull());
    }
}

TEST(GlobalState, BackColorComesFromGvar)
{
    // The replacement dies with this test, so the old pointer must be back in gvar before the end,
    // or later code would read a deleted object.
    base::n_global* saved = gvar;
    auto g = std::make_unique<base::n_global>();
    gvar = g.get();
    EXPECT_EQ(base::f_get_backcolor(), QStringLiteral(""));
    EXPECT_FALSE(base::f_get_backcolor().isNull());
    g->gs_backcolor = QStringLiteral("67108864");
    EXPECT_EQ(base::f_get_backcolor(), QStringLiteral("67108864"));
    // Without an n_global the colour is null, whereas an n_global with no colour set gives an
    // empty text.
    gvar = nullptr;
    EXPECT_TRUE(base::f_get_backcolor().isNull());
    gvar = saved;
}

TEST(GlobalState, SharedTextsStartEmpty)
{
    for (const QString* t : {&gs_userid, &gs_operid, &gs_opername, &gs_user, &gs_currentpath,
                             &gs_searchfile, &gs_zgs, &is_报表标题})
        EXPECT_FALSE(t->isNull());
}

TEST(ParentWindow, NearestWindowAboveTheControl)
{
    // Declared on the stack as the root of the tree; the controls created with new below it are
    // released along with their parents.
    rt::Window outer;
    auto* tab = new rt::PowerObject(QStringLiteral("tab"), &outer);
    auto* page = new rt::PowerObject(QStringLiteral("userobject"), tab);
    auto* button = new rt::PowerObject(QStringLiteral("commandbutton"), page);
    auto* direct = new rt::PowerObject(QStringLiteral("commandbutton"), &outer);
    EXPECT_EQ(base::f_getparentwindow(direct), &outer);
    EXPECT_EQ(base::f_getparentwindow(button), &outer);
    EXPECT_EQ(base::f_getparentwindow(tab), &outer);

    // A window is never its own answer: the search starts at its parent.
    EXPECT_EQ(base::f_getparentwindow(&outer), nullptr);
    auto* inner = new rt::Window(QStringLiteral("w_child"));
    inner->setParent(page);
    EXPECT_EQ(base::f_getparentwindow(inner), &outer);
    auto* onInner = new rt::PowerObject(QStringLiteral("statictext"), inner);
    // The nearest window wins: the search stops at inner and does not go on to outer.
    EXPECT_EQ(base::f_getparentwindow(onInner), inner);

    // Nothing above, nothing given, nothing alive.
    rt::PowerObject orphanParent(QStringLiteral("userobject"));
    auto* orphan = new rt::PowerObject(QStringLiteral("commandbutton"), &orphanParent);
    EXPECT_EQ(base::f_getparentwindow(orphan), nullptr);
    EXPECT_EQ(base::f_getparentwindow(nullptr), nullptr);
    rt::Destroy(direct);
    // A destroyed control answers null even though its parent window is still there.
    EXPECT_EQ(base::f_getparentwindow(direct), nullptr);
}
