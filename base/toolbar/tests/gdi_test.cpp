// The drawing layer's rules that the toolbar's painting rests on.
#include "base/toolbar/gdi.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace gdi = base::gdi;
using base::us_rect;

namespace {

// A canvas for the tests: a memory DC with its own bitmap selected, whose pixels can be set and
// read one by one. The bitmap has one bit per pixel when mono is set and 32 otherwise.
struct MemoryDc {
    gdi::Handle dc = gdi::CreateCompatibleDC(0);
    gdi::Handle bitmap = 0;
    gdi::Handle old = 0;
    MemoryDc(int w, int h, bool mono)
    {
        bitmap = gdi::CreateBitmap(w, h, 1, mono ? 1 : 32, nullptr);
        // The displaced bitmap is remembered because the destructor has to put it back.
        old = gdi::SelectObject(dc, bitmap);
    }
    ~MemoryDc()
    {
        // The order matters: a bitmap cannot be deleted while a DC holds it, so the old one goes
        // back in first.
        gdi::SelectObject(dc, old);
        gdi::DeleteDC(dc);
        gdi::DeleteObject(bitmap);
    }
    void set(int x, int y, gdi::ColorRef c)
    {
        const gdi::Handle brush = gdi::CreateSolidBrush(c);
        // The right and bottom edges of a rectangle are exclusive, so (3, 0) becomes {3, 0, 4, 1}
        // and covers exactly one pixel.
        gdi::FillRect(dc, us_rect{x, y, x + 1, y + 1}, brush);
        gdi::DeleteObject(brush);
    }
    gdi::ColorRef at(int x, int y) const { return gdi::GetPixel(dc, x, y); }
};

constexpr gdi::ColorRef kWhite = 0xFFFFFF, kBlack = 0;

TEST(Gdi, ColourAndMonochromeMeetThroughTheBackgroundAndTextColours)
{
    const gdi::ColorRef a = gdi::rgb(10, 20, 30), b = gdi::rgb(200, 0, 0), c = gdi::rgb(0, 0, 255);
    MemoryDc colour(4, 1, false), mono(4, 1, true), back(4, 1, false);
    colour.set(0, 0, a);
    colour.set(1, 0, b);
    colour.set(2, 0, a);
    colour.set(3, 0, c);

    // Colour to monochrome: the source's background colour is white.
    gdi::SetBkColor(colour.dc, a);
    // Pixels equal to the source's background colour turn white and the others black, so a, b, a,
    // c becomes white, black, white, black.
    gdi::BitBlt(mono.dc, 0, 0, 4, 1, colour.dc, 0, 0, gdi::SRCCOPY);
    EXPECT_EQ(mono.at(0, 0), kWhite);
    EXPECT_EQ(mono.at(1, 0), kBlack);
    EXPECT_EQ(mono.at(2, 0), kWhite);
    EXPECT_EQ(mono.at(3, 0), kBlack);

    // Monochrome to colour: white takes the target's background colour,
    // black its text colour.
    gdi::SetBkColor(back.dc, gdi::rgb(0, 255, 0));
    gdi::SetTextColor(back.dc, gdi::rgb(255, 0, 0));
    gdi::BitBlt(back.dc, 0, 0, 4, 1, mono.dc, 0, 0, gdi::SRCCOPY);
    EXPECT_EQ(back.at(0, 0), gdi::rgb(0, 255, 0));
    EXPECT_EQ(back.at(1, 0), gdi::rgb(255, 0, 0));

    // And the raster operations combine the two.
    gdi::BitBlt(colour.dc, 0, 0, 4, 1, mono.dc, 0, 0, gdi::SRCAND); // default colours: black and white
    EXPECT_EQ(colour.at(0, 0), a);
    EXPECT_EQ(colour.at(1, 0), kBlack);
    // DSTINVERT uses only the target's pixels, so naming the DC as its own source has no effect on
    // the result.
    gdi::BitBlt(mono.dc, 0, 0, 4, 1, mono.dc, 0, 0, gdi::DSTINVERT);
    EXPECT_EQ(mono.at(0, 0), kBlack);
    EXPECT_EQ(mono.at(1, 0), kWhite);
}

TEST(Gdi, SelectionOwnershipAndDeletion)
{
    // Taken before anything is made, so that the comparison at the end shows a handle left behind
    // by the block.
    const int objects = gdi::objectCount(), dcs = gdi::dcCount();
    {
        const gdi::Handle dc = gdi::CreateCompatibleDC(0);
        // A memory DC starts with a monochrome bitmap, so what is made
        // compatible with it is monochrome.
        const gdi::Handle first = gdi::CreateCompatibleBitmap(dc, 2, 2);
        EXPECT_TRUE(gdi::isMonochrome(first));
        const gdi::Handle colour = gdi::CreateBitmap(2, 2, 1, 32, nullptr);
        const gdi::Handle stock = gdi::SelectObject(dc, colour);
        EXPECT_NE(stock, 0u);
        // The same call as for first, but the DC now holds a 32-bit bitmap, so the result follows
        // the selected bitmap and not the DC itself.
        const gdi::Handle second = gdi::CreateCompatibleBitmap(dc, 2, 2);
        EXPECT_FALSE(gdi::isMonochrome(second));

        // One DC at a time; no deleting what is selected.
        const gdi::Handle other = gdi::CreateCompatibleDC(0);
        // A refused selection returns 0; the bitmap stays where it was, in dc.
        EXPECT_EQ(gdi::SelectObject(other, colour), 0u);
        EXPECT_EQ(gdi::DeleteObject(colour), 0);
        EXPECT_TRUE(gdi::isValid(colour));
        // SelectObject returns what it displaces, which proves that colour was still selected in
        // dc. Only from here on can it be deleted.
        EXPECT_EQ(gdi::SelectObject(dc, stock), colour);
        EXPECT_EQ(gdi::DeleteObject(colour), 1);
        EXPECT_FALSE(gdi::isValid(colour));

        // A system brush is never deleted.
        const gdi::Handle face = gdi::GetSysColorBrush(gdi::COLOR_BTNFACE);
        gdi::DeleteObject(face);
        EXPECT_TRUE(gdi::isValid(face));
        EXPECT_EQ(gdi::GetSysColorBrush(gdi::COLOR_BTNFACE), face);

        gdi::DeleteObject(first);
        gdi::DeleteObject(second);
        gdi::DeleteDC(other);
        gdi::DeleteDC(dc);
    }
    EXPECT_EQ(gdi::objectCount(), objects);
    EXPECT_EQ(gdi::dcCount(), dcs);
}

TEST(Gdi, TextMeasuresOneLineInTheSelectedFontAndCountsBytes)
{
    base::us_font lf;
    // A negative height asks for the height of the characters, a positive one for that of the
    // whole cell.
    lf.lfheight = -12;
    lf.lfweight = 400;
    const gdi::Handle font = gdi::CreateFontIndirect(lf);
    const gdi::Handle dc = gdi::GetDC(0);
    const gdi::Handle old = gdi::SelectObject(dc, font);
    const QFontMetrics fm(gdi::fontOf(font));

    // The rectangle starts empty and away from the origin, so the checks can tell a moved corner
    // from a grown one. DT_CALCRECT measures without drawing, and leaves the top at 7.
    us_rect r{5, 7, 5, 7};
    const int h = gdi::DrawText(dc, QStringLiteral("检索(&Q)"), -1, r, gdi::DT_CALCRECT | gdi::DT_SINGLELINE);
    EXPECT_GE(h, fm.height()) << "the line holds the font, Chinese glyphs included";
    EXPECT_EQ(r.top, 7);
    EXPECT_EQ(r.bottom, 7 + h);
    // The ampersand only marks the mnemonic and takes no width, so the expected text is the
    // caption without it.
    EXPECT_EQ(r.right - r.left, fm.horizontalAdvance(QStringLiteral("检索(Q)")));

    // Four bytes are the first two Chinese characters.
    us_rect part{0, 0, 0, 0};
    gdi::DrawText(dc, QStringLiteral("检索数据"), 4, part, gdi::DT_CALCRECT | gdi::DT_SINGLELINE);
    EXPECT_EQ(part.right, fm.horizontalAdvance(QStringLiteral("检索")));
    us_rect odd{0, 0, 0, 0};
    // Five bytes are two whole characters and the first half of a third, so the width must equal
    // that of four bytes.
    gdi::DrawText(dc, QStringLiteral("检索数据"), 5, odd, gdi::DT_CALCRECT | gdi::DT_SINGLELINE);
    EXPECT_EQ(odd.right, part.right) << "half a character is left out";

    // The font has to leave the DC before it can be deleted, and a DC from GetDC is given back
    // with ReleaseDC, not DeleteDC.
    gdi::SelectObject(dc, old);
    gdi::ReleaseDC(0, dc);
    gdi::DeleteObject(font);
}

TEST(Gdi, LinesStopBeforeTheirEndAndEdgesUseTheThreeDColours)
{
    MemoryDc m(10, 10, false);
    gdi::FillRect(m.dc, us_rect{0, 0, 10, 10}, gdi::GetSysColorBrush(gdi::COLOR_BTNFACE));
    const gdi::ColorRef face = gdi::GetSysColor(gdi::COLOR_BTNFACE);
    const gdi::Handle pen = gdi::CreatePen(gdi::PS_SOLID, 1, gdi::rgb(0, 0, 255));
    const gdi::Handle oldPen = gdi::SelectObject(m.dc, pen);
    base::us_point prev;
    gdi::MoveToEx(m.dc, 1, 1, &prev);
    // The line paints x = 1 to 3 and leaves the current position at (4, 1), which the next
    // MoveToEx reports through prev.
    gdi::LineTo(m.dc, 4, 1);
    gdi::MoveToEx(m.dc, 7, 2, &prev);
    EXPECT_EQ(prev, (base::us_point{4, 1}));
    EXPECT_EQ(m.at(1, 1), gdi::rgb(0, 0, 255));
    EXPECT_EQ(m.at(3, 1), gdi::rgb(0, 0, 255));
    EXPECT_EQ(m.at(4, 1), face);
    gdi::SelectObject(m.dc, oldPen);
    gdi::DeleteObject(pen);

    us_rect r{2, 3, 8, 9};
    // A sunken edge is two rings, each one pixel wide, so {2, 3, 8, 9} shrinks by 2 on each side
    // to {4, 5, 6, 7}. The pixels below are the top left and bottom right corners of the outer and
    // inner ring; the outer one ends at (7, 8) because 8 and 9 are exclusive.
    gdi::DrawEdge(m.dc, r, gdi::EDGE_SUNKEN, gdi::BF_RECT | gdi::BF_ADJUST);
    EXPECT_EQ(r, (us_rect{4, 5, 6, 7})) << "adjusted inside both rings";
    EXPECT_EQ(m.at(2, 3), gdi::GetSysColor(gdi::COLOR_BTNSHADOW));
    EXPECT_EQ(m.at(3, 4), gdi::GetSysColor(gdi::COLOR_3DDKSHADOW));
    EXPECT_EQ(m.at(7, 8), gdi::GetSysColor(gdi::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(m.at(6, 7), gdi::GetSysColor(gdi::COLOR_3DLIGHT));
    // Without BF_MIDDLE the inside is not filled, so the face colour painted at the start is still
    // there.
    EXPECT_EQ(m.at(4, 5), face);
}

} // namespace
