// Units, colours, double-byte counts and the band order of the Word export.
#include "word_fixture.h"

#include "base/word/nvo_dwtoword.h"
#include "runtime/format.h"
#include "runtime/units.h"

using base::nvo_dwtoword;

// The conversions are checked from a table: unit codes go in as text, and a code the function does
// not know gives 0 rather than the number unchanged.
TEST(WordUnits, ConvertBetweenLayoutUnitsPixelsAndPhysicalUnits)
{
    // By the expected values, 1 stands for pixels at 96 to the inch, 2 for thousandths of an inch
    // and 3 for thousandths of a centimetre. So 10000 of unit 3 are 10 cm, or 377.95 pixels,
    // rounded to 378. Equal codes return the number as it is, even for layout units: 123 from 0 to
    // 0 stays 123.
    struct Case {
        const char* from;
        const char* to;
        long n;
        const char* axis;
        long expected;
    } cases[] = {
        {"2", "1", 1000, "x", 96},   {"2", "1", 1000, "y", 96},   {"3", "1", 10000, "y", 378},
        {"1", "1", 57, "x", 57},     {"7", "1", 57, "x", 0},      {"1", "2", 96, "x", 1000},
        {"1", "3", 378, "y", 10000}, {"3", "1", 10000, "x", 378}, {"2", "3", 1000, "x", 2540},
        {"4", "1", 5, "x", 0},       {"1", "9", 5, "x", 0},       {"0", "0", 123, "x", 123},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nvo_dwtoword::uf_zhuanhuan(QString::fromLatin1(c.from), QString::fromLatin1(c.to), c.n,
                                             QString::fromLatin1(c.axis)),
                  c.expected)
            << c.from << "->" << c.to << " " << c.n;
    // An empty unit counts as unknown and gives 0.
    EXPECT_EQ(nvo_dwtoword::uf_zhuanxiangshu(QString(), 57, QStringLiteral("x")), 0);
    // Layout units go through the runtime's own conversion, per axis.
    EXPECT_EQ(nvo_dwtoword::uf_zhuanxiangshu(QStringLiteral("0"), 400, QStringLiteral("X")),
              rt::unitsToPixels(400, rt::Axis::X));
    // The axis is read without regard to case, as the capital X above shows, and an empty axis is
    // taken as vertical.
    EXPECT_EQ(nvo_dwtoword::uf_zhuanxiangshu(QStringLiteral("0"), 400, QStringLiteral("")),
              rt::unitsToPixels(400, rt::Axis::Y));
}

TEST(WordUnits, SplitsColoursAndCountsDoubleByteCharacters)
{
    // Red is the lowest byte and blue the third: 1193046 is 0x123456, so red is 0x56 = 86, green
    // 0x34 = 52 and blue 0x12 = 18.
    EXPECT_EQ(nvo_dwtoword::uf_getrgb(1193046, QStringLiteral("r")), 86);
    EXPECT_EQ(nvo_dwtoword::uf_getrgb(1193046, QStringLiteral("g")), 52);
    EXPECT_EQ(nvo_dwtoword::uf_getrgb(1193046, QStringLiteral("B")), 18);
    // This value is 0x20FFFFFF, with a bit set above the three colour bytes. Blue has to be masked
    // after the shift, or it would come out as 0x20FF = 8447 instead of 255.
    EXPECT_EQ(nvo_dwtoword::uf_getrgb(553648127, QStringLiteral("b")), 255);
    EXPECT_EQ(nvo_dwtoword::uf_getrgb(553648127, QStringLiteral("r")), 255);
    // The count is in characters, not bytes: the three Chinese characters count once each and the
    // two Latin letters not at all.
    EXPECT_EQ(nvo_dwtoword::uf_cncharnum(QStringLiteral("车牌号ab")), 3);
    EXPECT_EQ(nvo_dwtoword::uf_cncharnum(QString()), 0);
}

TEST(WordBands, PutsGroupHeadersBeforeAndTrailersAfterTheDetailInPageOrder)
{
    rt::dw::DataStore ds;
    // The eight band heights all differ, so a height attached to the wrong band shows up in the
    // comparison.
    const QString err = ds.Create(QStringLiteral(
        "release 9;\n"
        "datawindow(units=1 processing=0 )\n"
        "header(height=40 )\nsummary(height=10 )\nfooter(height=12 )\ndetail(height=30 )\n"
        "table(column=(type=char(10) name=a dbname=\"a\" ) column=(type=char(10) name=b dbname=\"b\" ) )\n"
        "group(level=1 header.height=20 trailer.height=21 by=(\"a\" ) )\n"
        "group(level=2 header.height=22 trailer.height=23 by=(\"b\" ) )\n"
        "column(band=detail id=1 x=\"0\" y=\"0\" height=\"20\" width=\"50\" name=a )\n"));
    ASSERT_TRUE(err.isEmpty()) << err.toStdString();
    nvo_dwtoword w;
    ASSERT_TRUE(w.uf_bandsheight(ds)) << ds.Describe(QStringLiteral("DataWindow.Bands")).toStdString();
    std::vector<QString> expected = {"header", "header.1", "header.2", "detail", "trailer.2", "trailer.1",
                                     "summary", "footer"};
    // Names and heights are parallel lists and must keep the same order. Group headers run from
    // the outer level to the inner one, and trailers run back from the inner to the outer.
    EXPECT_EQ(w.is_band, expected);
    // The position of the detail band counts from 1: it is at index 3 of the list, so the number
    // is 4.
    EXPECT_EQ(w.ii_detailnum, 4);
    EXPECT_EQ(w.ii_bandheight, (std::vector<int>{40, 20, 22, 30, 23, 21, 10, 12}));
    // A header band starts at the top; the footer after every band above it.
    EXPECT_EQ(w.uf_frontbandheight(ds, QStringLiteral("header"), 1), 0);
}

// The report methods keep their results in their own fields, ending in _dwc. The band list is
// filled first, and the offsets, line counts and text heights are then asked for on the same
// object.
TEST(WordBands, NestedReportsKeepTheirGroupBandsInPageOrderAndMeasureTheirRows)
{
    rt::dw::DataStore ds;
    const QString err = ds.Create(QStringLiteral(
        "release 9;\n"
        "datawindow(units=0 processing=0 )\n"
        "header(height=40 )\nsummary(height=10 )\nfooter(height=12 )\ndetail(height=30 )\n"
        "table(column=(type=char(10) name=a dbname=\"a\" ) column=(type=char(10) name=b dbname=\"b\" ) )\n"
        "group(level=1 header.height=20 trailer.height=21 by=(\"a\" ) )\n"
        "group(level=2 header.height=22 trailer.height=23 by=(\"b\" ) )\n"
        "column(band=detail id=1 x=\"0\" y=\"0\" height=\"20\" width=\"50\" font.height=\"-9\" name=a )\n"
        "column(band=detail id=2 x=\"0\" y=\"0\" height=\"20\" width=\"50\" font.height=\"-9\" "
        "height.autosize=yes name=b )\n"));
    ASSERT_TRUE(err.isEmpty()) << err.toStdString();
    // Column a has the same value in all rows, and so has b, so no group changes between them.
    for (int i = 0; i < 3; ++i) {
        const long r = ds.InsertRow(0);
        ds.SetItem(r, "a", rt::Value("x"));
        ds.SetItem(r, "b", rt::Value(""));
    }
    nvo_dwtoword w;
    ASSERT_TRUE(w.uf_bandsheight_report(ds));
    // The same page order as the layout's own list.
    std::vector<QString> expected = {"header", "header.1", "header.2", "detail", "trailer.2", "trailer.1",
                                     "summary", "footer"};
    EXPECT_EQ(w.is_band_dwc, expected);
    EXPECT_EQ(w.ii_detailnum_dwc, 4);
    EXPECT_EQ(w.ii_bandheight_dwc, (std::vector<int>{40, 20, 22, 30, 23, 21, 10, 12}));
    // Filling the main layout's lists on the same object lets the two band orders be compared
    // directly.
    ASSERT_TRUE(w.uf_bandsheight(ds));
    EXPECT_EQ(w.is_band, w.is_band_dwc);

    // Column b sizes itself, so the row height is asked of the data store instead of being taken
    // as the 30 of the detail band.
    const long row = ds.Describe(QStringLiteral("Evaluate('RowHeight()',1)")).toLong();
    // In the expected sums, row is the height measured above, not the row member of the case. The
    // offset for the detail band in row 2 is 82 plus one row height; for the summary in row 3 it
    // is 167 plus three row heights.
    struct Case {
        const char* band;
        int row;
        long expected;
    } cases[] = {
        {"header", 1, 0},
        {"header.2", 1, 40 + 20},   // no row terms for a deeper level
        {"detail", 2, 40 + 20 + 22 + row},
        {"summary", 3, 40 + 20 + 22 + row + 23 + 21 + (20 + 21) * 1 + 2 * row},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w.uf_frontbandheight_report(ds, QString::fromLatin1(c.band), c.row), c.expected) << c.band;

    // 9 points: 60 layout units a line; an empty auto-sizing text is one line.
    EXPECT_EQ(w.uf_linecount_report(ds, 1, QStringLiteral("b"), QStringLiteral("0")), 1);
    EXPECT_DOUBLE_EQ(w.uf_get_columnheight_report(ds, 1, QStringLiteral("b"), QStringLiteral("0")), 60);
    // Pixels divided by 0.096 give thousandths of an inch, as 96 pixels make an inch; 15 pixels
    // would be 156.25. The height follows the font's line and not the object's own height of 20.
    EXPECT_DOUBLE_EQ(w.uf_get_columnheight_report(ds, 1, QStringLiteral("a"), QStringLiteral("2")),
                     rt::unitsToPixels(60, rt::Axis::Y) / 0.096);
    // A long text wraps at the object's width.
    ds.SetItem(1, "b", rt::Value(QStringLiteral("一二三四五六七八九十一二三四五六七八九十")));
    // Twenty characters in a width of 50 must need more than one line; the exact number is left
    // open.
    EXPECT_GT(w.uf_linecount_report(ds, 1, QStringLiteral("b"), QStringLiteral("0")), 1);
}

TEST(WordValues, ColumnsReadAsTheirTextByTypeAndDropDownsAsTheirDisplay)
{
    rt::dw::DataStore ds;
    // The ~t in the values list is a tab between the shown text and the stored value, and a slash
    // ends each pair, so 停运 is shown for a stored 2.
    const QString err = ds.Create(QStringLiteral(
        "release 9;\n"
        "datawindow(units=2 processing=0 )\n"
        "header(height=0 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=300 )\n"
        "table(column=(type=date name=d dbname=\"d\" ) column=(type=datetime name=dt dbname=\"dt\" )\n"
        " column=(type=time name=t dbname=\"t\" ) column=(type=decimal(2) name=je dbname=\"je\" )\n"
        " column=(type=char(10) name=zt dbname=\"zt\" values=\"可用~t1/停运~t2/\" ) )\n"
        "column(band=detail id=1 x=\"0\" y=\"0\" height=\"200\" width=\"500\" font.height=\"10\" name=d )\n"
        "column(band=detail id=2 x=\"0\" y=\"0\" height=\"200\" width=\"500\" name=dt )\n"
        "column(band=detail id=3 x=\"0\" y=\"0\" height=\"200\" width=\"500\" name=t )\n"
        "column(band=detail id=4 x=\"0\" y=\"0\" height=\"200\" width=\"500\" name=je )\n"
        "column(band=detail id=5 x=\"0\" y=\"0\" height=\"200\" width=\"500\" name=zt ddlb.limit=0 )\n"
        "compute(band=detail expression=\"zt + ~\"'s~\"\" x=\"0\" y=\"0\" height=\"200\" width=\"500\" name=c_q )\n"));
    ASSERT_TRUE(err.isEmpty()) << err.toStdString();
    const long r = ds.InsertRow(0);
    ds.SetItem(r, "d", rt::Value(QDate(2024, 3, 1)));
    ds.SetItem(r, "dt", rt::Value(QDateTime(QDate(2024, 3, 2), QTime(8, 30))));
    // Single-digit hour, minute and second show that the text is padded with zeros to 07:05:09.
    ds.SetItem(r, "t", rt::Value(QTime(7, 5, 9)));
    ds.SetItem(r, "je", rt::Value(rt::Decimal::parse(QStringLiteral("12.50")).value()));
    ds.SetItem(r, "zt", rt::Value("2"));
    // Each as the grid shows it in its general format.
    EXPECT_EQ(nvo_dwtoword::uf_getvalue(ds, 1, QStringLiteral("d")), QStringLiteral("2024-03-01"));
    EXPECT_EQ(nvo_dwtoword::uf_getvalue(ds, 1, QStringLiteral("dt")), QStringLiteral("2024-03-02 08:30:00"));
    EXPECT_EQ(nvo_dwtoword::uf_getvalue(ds, 1, QStringLiteral("t")), QStringLiteral("07:05:09"));
    // The expected text comes from the runtime's own conversion of the stored decimal, so without
    // a format the export must agree with that.
    EXPECT_EQ(nvo_dwtoword::uf_getvalue(ds, 1, QStringLiteral("je")), rt::String(ds.GetItemValue(1, QStringLiteral("je"))));
    // With a format, in that format.
    ASSERT_TRUE(ds.Modify(QStringLiteral("je.format='#,##0.00' dt.format='yyyy-mm-dd' t.format='hh:mm'")).isEmpty());
    EXPECT_EQ(nvo_dwtoword::uf_getvalue(ds, 1, QStringLiteral("je")), QStringLiteral("12.50"));
    // The format decides what is left of the value: the date format drops the time of day, and
    // hh:mm drops the seconds.
    EXPECT_EQ(nvo_dwtoword::uf_getvalue(ds, 1, QStringLiteral("dt")), QStringLiteral("2024-03-02"));
    EXPECT_EQ(nvo_dwtoword::uf_getvalue(ds, 1, QStringLiteral("t")), QStringLiteral("07:05"));
    EXPECT_EQ(nvo_dwtoword::uf_getvalue(ds, 1, QStringLiteral("zt")), QStringLiteral("停运"));
    // A quote in a computed expression does not break its evaluation.
    EXPECT_EQ(nvo_dwtoword::uf_getvalue(ds, 1, QStringLiteral("c_q")), QStringLiteral("2's"));
    // The argument is a default value, a tab and an expression, with a closing double quote that
    // has no opening one. Row 1 holds zt = 2, so the condition is true and the answer is 1.
    EXPECT_EQ(nvo_dwtoword::uf_getvisible(ds, 1, QStringLiteral("1\tzt = '2'\"")), QStringLiteral("1"));
    // A 10-point single line in thousandths of an inch: 66 layout units
    // scaled by 0.096 before the pixel conversion.
    nvo_dwtoword w;
    // 66 * 0.096 is 6.336, and its whole part 6 is what goes into the pixel conversion.
    EXPECT_EQ(w.uf_get_columnheight(ds, 1, QStringLiteral("d"), QStringLiteral("2")),
              rt::unitsToPixels(6, rt::Axis::Y));
}
