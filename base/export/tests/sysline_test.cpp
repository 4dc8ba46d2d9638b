// The caption line: the caption, its width and where the lines start, as
// the control's data object holds them after construction and each call.
#include "export_fixture.h"

#include "base/export/nvo_sysline.h"
#include "base/globals.h"
#include "base/n_global.h"

#include "runtime/ui/registry.h"

#include <functional>

using namespace exporttest;

namespace {

// A window that places a caption line set up by the test before it opens.
std::function<void(base::nvo_sysline&)> g_setup;

// The setup runs while the window is still being constructed but after the control exists, so the
// fields it sets are in place by the time rt::Open returns. An empty function has to be skipped,
// since calling one throws std::bad_function_call.
class w_sysline_demo : public rt::Window {
public:
    w_sysline_demo() : rt::Window(QStringLiteral("w_sysline_demo"))
    {
        line = new base::nvo_sysline(this, QStringLiteral("uo_caption"));
        if (g_setup)
            g_setup(*line);
    }
    base::nvo_sysline* line = nullptr;
};

class SysLine : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        // gvar is shared by the whole program, so its old value is kept for TearDown. Until then
        // it points to this fixture's own object, whose gs_appname the caption falls back to.
        saved = gvar;
        global.gs_appname = QStringLiteral("车辆管理");
        gvar = &global;
        rt::WindowRegistry::registerClass<w_sysline_demo>(QStringLiteral("w_sysline_demo"));
    }
    void TearDown() override
    {
        // The base teardown runs while gvar still points to a live object. The pointer must be put
        // back before the fixture, and global with it, is destroyed.
        ExportTest::TearDown();
        gvar = saved;
        g_setup = nullptr;
    }
    base::nvo_sysline& open(std::function<void(base::nvo_sysline&)> setup = {})
    {
        // Assigned on each call, so opening without an argument also drops the setup of an earlier
        // call.
        g_setup = std::move(setup);
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_sysline_demo"), nullptr, &w), 1);
        return *static_cast<w_sysline_demo*>(w)->line;
    }
    // Describe answers with text; toLong turns text that is no number into 0.
    static long num(base::nvo_sysline& l, const char* what) { return l.Describe(QString::fromLatin1(what)).toLong(); }
    static long textX(base::nvo_sysline& l) { return num(l, "stext1.x"); }

    base::n_global global;
    base::n_global* saved = nullptr;
};

TEST_F(SysLine, ShowsTheApplicationNameWithoutACaption)
{
    for (const char* caption : {"", "   "}) {
        base::nvo_sysline& l = open([&](base::nvo_sysline& s) { s.ls_text = QString::fromLatin1(caption); });
        EXPECT_EQ(l.GetItemString(1, "stext1"), QStringLiteral("车辆管理"));
        EXPECT_EQ(l.GetItemString(1, "stext2"), QStringLiteral("车辆管理"));
        EXPECT_EQ(num(l, "stext1.width"), 216); // 4 characters, 8 bytes
        EXPECT_EQ(num(l, "stext2.width"), 216);
        // The expected line starts fit 27 units a byte plus 30 after the text's x: 8 bytes give 8
        // * 27 + 30 = 246, and "abc" below gives 3 * 27 + 30 = 111.
        EXPECT_EQ(num(l, "l_1.x1"), textX(l) + 246);
        EXPECT_EQ(num(l, "l_2.x1"), textX(l) + 246);
        EXPECT_EQ(l.RowCount(), 1);
        // Closed before the next caption is tried, so l must not be used after this.
        rt::testing::closeAllWindows();
    }
    base::nvo_sysline& own = open([](base::nvo_sysline& s) { s.ls_text = QStringLiteral(" 调度 "); });
    // Blanks alone count as no caption, but blanks around a real one are kept, not trimmed.
    EXPECT_EQ(own.GetItemString(1, "stext1"), QStringLiteral(" 调度 "));
}

TEST_F(SysLine, SetTextSizesTheTextsAndMovesTheLines)
{
    base::nvo_sysline& l = open();
    l.of_settext(QStringLiteral("abc"));
    EXPECT_EQ(l.GetItemString(1, "stext2"), QStringLiteral("abc"));
    EXPECT_EQ(num(l, "stext1.width"), 84);
    EXPECT_EQ(num(l, "l_1.x1"), textX(l) + 111);
    EXPECT_EQ(num(l, "l_2.x1"), textX(l) + 111);
    l.of_settext(QString());
    // An empty text set by call stays empty; the application name steps in only for the caption
    // found at opening.
    EXPECT_EQ(l.GetItemString(1, "stext1"), QString());
    EXPECT_EQ(num(l, "stext2.width"), 0);
    EXPECT_EQ(num(l, "l_2.x1"), textX(l) + 30);
}

TEST_F(SysLine, HiddenCaptionAndColours)
{
    base::nvo_sysline& hidden = open([](base::nvo_sysline& s) { s.textvisible = 0; });
    EXPECT_EQ(hidden.Describe("stext1.visible"), QStringLiteral("0"));
    EXPECT_EQ(hidden.Describe("stext2.visible"), QStringLiteral("0"));
    EXPECT_EQ(num(hidden, "l_1.x1"), 0);
    // A later of_settext still stores the text and moves the lines from 0 to their place after it,
    // although the caption was opened hidden.
    hidden.of_settext(QStringLiteral("abc"));
    EXPECT_EQ(hidden.GetItemString(1, "stext1"), QStringLiteral("abc"));
    EXPECT_EQ(num(hidden, "l_2.x1"), textX(hidden) + 111);
    rt::testing::closeAllWindows();

    // Neither 0 nor 1: the data object's own sizes and line positions stay.
    base::nvo_sysline& other = open([](base::nvo_sysline& s) { s.textvisible = 2; });
    EXPECT_EQ(num(other, "stext1.width"), 400);
    EXPECT_EQ(num(other, "l_1.x1"), 0);
    // Copied as the uncustomised colours to compare with, because the window they come from is
    // closed next.
    const QString pen1 = other.Describe("l_1.pen.color"), text1 = other.Describe("stext1.color");
    rt::testing::closeAllWindows();

    base::nvo_sysline& coloured = open([](base::nvo_sysline& s) {
        s.custompencolor = 1;
        s.pen1color = 255;
        s.pen2color = 65280;
        s.customtextcolor = 2; // only 1 switches it on
        s.text1color = 255;
    });
    EXPECT_EQ(coloured.Describe("l_1.pen.color"), QStringLiteral("255"));
    EXPECT_EQ(coloured.Describe("l_2.pen.color"), QStringLiteral("65280"));
    EXPECT_EQ(coloured.Describe("stext1.color"), text1);
    // Shows that 255 is not the pen's ordinary colour, so the match above comes from pen1color.
    EXPECT_NE(pen1, QStringLiteral("255"));
    EXPECT_TRUE(coloured.of_setcolor(16777215));
    EXPECT_EQ(coloured.Describe("datawindow.color"), QStringLiteral("16777215"));
    EXPECT_EQ(coloured.Describe("stext1.color"), text1);
}

} // namespace
