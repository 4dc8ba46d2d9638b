// The head and the foot of a receipt as each printer model gets them, and
// the pinyin initials of a text.
#include "pos_fixture.h"

#include "runtime/dw/datastore.h"
#include "runtime/gbk.h"

#include <vector>

using namespace postest;

namespace {

// With this model, receipt lines are collected in gds_printfile and go out through the LinePrinter
// instead of the port.
const QString kWindows = QStringLiteral("使用Windows驱动打印机");

// Kept outside the printer because func takes ownership of the printer, and the test still has to
// read the finished jobs.
struct Jobs {
    std::vector<QStringList> printed;
};

// Records lines instead of printing them. A job reaches Jobs only at close, so lines of a job that
// is never closed do not show up there.
class JobPrinter : public base::n_func::LinePrinter {
public:
    explicit JobPrinter(Jobs& jobs) : m_jobs(jobs) {}
    bool open() override
    {
        // One printer object serves several jobs, so the lines of the previous one must go before
        // the next starts.
        m_lines.clear();
        return true;
    }
    bool printLine(const QString& line) override
    {
        m_lines << line;
        return true;
    }
    bool close() override
    {
        m_jobs.printed.push_back(m_lines);
        return true;
    }

private:
    Jobs& m_jobs;
    QStringList m_lines;
};

// Fixture for receipts sent to a fake COM1, with a line width of 10 and a recording system
// printer.
class ReceiptEnds : public PosDevices {
protected:
    void SetUp() override
    {
        PosDevices::SetUp();
        // The defaults are loaded first because loading overwrites the settings. The assignments
        // below would be lost if they came before it.
        ASSERT_TRUE(func->of_default_global_var());
        if (!port.ok())
            GTEST_SKIP() << "no pseudo-terminal";
        attach("COM1", port);
        gvar->gs_printer = QStringLiteral("COM1");
        gvar->gi_prt_len = 10;
        func->setLinePrinter(std::make_unique<JobPrinter>(jobs));
    }
    // Expected text is built with of_xlen_str itself, mode 2 for centred and mode 3 for
    // right-aligned. The tables therefore check commands and order, not the padding; the literal
    // blanks at the end of the head test check that.
    QByteArray centred(const QString& text, int width) const { return rt::toGbk(func->of_xlen_str(text, width, 2)); }
    QByteArray right(const QString& text, int width) const { return rt::toGbk(func->of_xlen_str(text, width, 3)); }

    FakePort port;
    Jobs jobs;
};

} // namespace

TEST_F(ReceiptEnds, TheHeadOfEachModel)
{
    const QByteArray LF = bytes({10});
    const QString title = QStringLiteral("KIVU");
    // Most large titles are centred in half the columns. The PP4000 is an exception, as its large
    // title still uses the full width, and the AB-58K chooses by gs_prt_option instead of
    // gs_header_large.
    const QByteArray full = centred(title, 10), half = centred(title, 5);
    struct Case {
        const char* model;
        const char* title; // nullptr: none
        const char* large;
        const char* hz;
        const char* option;
        QByteArray expected;
    };
    // A title that is null or empty leaves out the title and its commands but not always the line
    // feeds: the IBM model still sends one, the BTP-2002CP none. The last two rows show that an
    // unlisted model, or a listed one in other letter case, gets the plain full-width title even
    // with large set to "1".
    const Case cases[] = {
        {"IBM 4614(SureOne)系列", "KIVU", "0", "0", "", LF + full + LF},
        {"IBM 4614(SureOne)系列", "KIVU", "1", "0", "",
         LF + bytes({27, 87, 49, 27, 104, 49}) + half + LF + bytes({27, 87, 48, 27, 104, 48})},
        {"IBM 4614(SureOne)系列", nullptr, "1", "0", "", LF},
        {"Epson TM300兼容针打", "KIVU", "0", "1", "", LF + full + LF},
        {"Epson TM300兼容针打", "KIVU", "1", "0", "", LF + bytes({27, 33, 33}) + half + LF + bytes({27, 33, 1})},
        {"Epson TM-U200兼容针打(黑标)", "KIVU", "1", "1", "",
         LF + bytes({27, 33, 33, 28, 33, 12}) + half + LF + bytes({28, 33, 1, 27, 33, 1})},
        {"Epson TM300兼容针打", "", "1", "1", "", LF},
        {"SEIKO LTP2342兼容热敏", "KIVU", "0", "0", "", LF + full},
        {"SEIKO LTP2342兼容热敏", "KIVU", "1", "0", "", bytes({10, 14}) + half + bytes({20}) + LF},
        {"TP POS58热敏", "KIVU", "1", "0", "", LF + bytes({27, 14}) + half + bytes({27, 20}) + LF},
        {"RP-POS58NS-P热敏并口", "KIVU", "0", "0", "", LF + full + LF},
        {"WINCOR TM80 热敏", "KIVU", "1", "0", "", LF + bytes({27, 116, 144}) + half + bytes({27, 20}) + LF + LF},
        {"北洋BTP-2002CP热敏", "KIVU", "1", "0", "", bytes({27, 14}) + half + bytes({27, 20}) + LF},
        {"北洋BTP-2002CP热敏", "KIVU", "0", "0", "", full + LF},
        {"北洋BTP-2002CP热敏", nullptr, "0", "0", "", QByteArray()},
        {"Posiflex PP4000", "KIVU", "1", "0", "", bytes({28, 87, 1}) + full + bytes({28, 87, 0}) + LF + LF},
        {"博施-160K热敏并口", nullptr, "0", "0", "", LF + LF},
        {"中崎AB-58K热敏", "KIVU", "1", "0", "0", full + LF + LF},
        {"中崎AB-58K热敏", "KIVU", "0", "0", "1", bytes({27, 33, 48}) + half + LF + bytes({27, 33, 0}) + LF},
        {"通用文本打印机", "KIVU", "1", "1", "1", full + LF},
        {"Epson TM-88III", "KIVU", "1", "0", "", full + LF},
        {"epson TM300兼容针打", "KIVU", "1", "0", "", full + LF},
    };
    for (const Case& c : cases) {
        gvar->gs_printertype = QString::fromUtf8(c.model);
        // nullptr becomes a null QString, which is a different input from the empty title in the
        // table.
        gvar->gs_title = c.title ? QString::fromUtf8(c.title) : QString();
        gvar->gs_header_large = QString::fromLatin1(c.large);
        gvar->gs_hz = QString::fromLatin1(c.hz);
        gvar->gs_prt_option = QString::fromLatin1(c.option);
        func->of_print_header();
        // The cases share one port, so the read is sized to take this case's bytes and leave the
        // port ready for the next.
        EXPECT_EQ(port.read(int(c.expected.size())), c.expected) << c.model << " title=" << (c.title ? c.title : "null")
                                                                  << " large=" << c.large;
    }
    // A Chinese title is centred by its GBK width, in the model's Chinese mode.
    gvar->gs_printertype = QStringLiteral("IBM 4614(SureOne)系列");
    // Normal size makes the title use the full width. Its three characters are 6 GBK bytes, so 10
    // - 6 leaves 4 blanks, two on each side, and with the two line feeds that makes 12 bytes.
    gvar->gs_header_large = QStringLiteral("0");
    gvar->gs_title = QStringLiteral("客运站");
    func->of_print_header();
    EXPECT_EQ(port.read(12), LF + QByteArray("  ") + rt::toGbk(QStringLiteral("客运站")) + QByteArray("  ") + LF);
}

TEST_F(ReceiptEnds, TheFootOfEachModel)
{
    const QByteArray LF = bytes({10});
    // Five feeds are expected while this test has written no emptyline, although gi_emptyline
    // defaults to 6: the footer does not take its feed count from that field.
    const QByteArray five(5, '\n');
    // The two characters ~n separate the lines of the footer, so this one prints as two centred
    // lines, each after its own line feed.
    gvar->gs_footer = QStringLiteral("A~nB");
    struct Case {
        const char* model;
        bool footer;
        const char* footinfo;
        const char* cut; // nullptr: no value
        QByteArray expected;
    };
    // A null cut setting still cuts on the IBM model, and a footinfo of blanks prints no line. The
    // last two rows get no cut command even with cut set to "1".
    const Case cases[] = {
        {"Epson TM300兼容针打", false, "", "1", five + bytes({27, 105})},
        {"Epson TM300兼容针打", true, "", "1", LF + centred("A", 10) + LF + centred("B", 10) + five + bytes({27, 105})},
        {"IBM 4614(SureOne)系列", false, "  谢谢  ", "1", LF + right("  谢谢  ", 10) + five + bytes({27, 100, 49})},
        {"IBM 4614(SureOne)系列", false, "   ", nullptr, five + bytes({27, 100, 49})},
        // GS V 66 with its feed byte.
        {"北洋BTP-2002CP热敏", false, "", "1", five + bytes({29, 86, 66, 0})},
        {"Epson TM-88III", false, "", "1", five + bytes({29, 86, 66, 0})},
        {"Posiflex PP4000", false, "", "1", five + bytes({29, 86, 49, 10})},
        {"博施-160K热敏并口", false, "", "0", five},
        {"SEIKO LTP2342兼容热敏", false, "", "", five},
        {"TP POS58热敏", false, "", "1", five},
        {"WINCOR TM80 热敏", false, "", "1", five},
    };
    for (const Case& c : cases) {
        gvar->gs_printertype = QString::fromUtf8(c.model);
        gvar->gs_footinfo = QString::fromUtf8(c.footinfo);
        gvar->gs_cut = c.cut ? QString::fromLatin1(c.cut) : QString();
        // The argument decides whether gs_footer is printed. The footinfo line, the feeds and the
        // cut do not depend on it.
        func->of_print_footer(c.footer);
        // The list form ends its one line with a line feed; a model with a
        // Chinese mode wraps double-byte runs.
        QByteArray want = func->of_change_printstr(c.expected + LF);
        EXPECT_EQ(port.read(int(want.size())), want) << c.model << " cut=" << (c.cut ? c.cut : "null");
    }
    // "emptyline" of the settings: 0, negative and text give no feed; 2 gives two.
    gvar->gs_printertype = QStringLiteral("IBM 4614(SureOne)系列");
    gvar->gs_footinfo.clear();
    gvar->gs_cut = QStringLiteral("1");
    for (const auto& [value, feeds] : std::vector<std::pair<QByteArray, int>>{{"0", 0}, {"-3", 0}, {"x", 0}, {"2", 2}}) {
        // The settings are not loaded again here, so of_print_footer must read emptyline from the
        // file at each call.
        writeIni("[pos]\nemptyline=" + value + "\n");
        func->of_print_footer(false);
        // The final 10 is the line feed of the list form. No of_change_printstr is needed because
        // this model has no Chinese mode.
        const QByteArray want = QByteArray(feeds, '\n') + bytes({27, 100, 49, 10});
        EXPECT_EQ(port.read(int(want.size())), want) << value.constData();
    }
    // A footer ending in "~n", and two in a row, give empty centred lines.
    writeIni("[pos]\nemptyline=0\n");
    // Splitting gives four pieces, "A", "", "B" and "". With emptyline at 0 the cut command
    // follows the last piece directly.
    gvar->gs_footer = QStringLiteral("A~n~nB~n");
    func->of_print_footer(true);
    const QByteArray want = LF + centred("A", 10) + LF + centred("", 10) + LF + centred("B", 10) + LF +
                            centred("", 10) + bytes({27, 100, 49, 10});
    EXPECT_EQ(port.read(int(want.size())), want);
}

// For this model the header and the text go to the buffer, and the footer call sends the buffer as
// one job and empties it. Without the emptying, the second job would repeat the first receipt.
TEST_F(ReceiptEnds, TwoWindowsDriverReceiptsPrintOneEach)
{
    gvar->gs_printertype = kWindows;
    gvar->gs_title = QStringLiteral("客运站");
    gvar->gs_footer = QStringLiteral("谢谢惠顾");
    gvar->gs_cut = QStringLiteral("1");
    writeIni("[pos]\nemptyline=1\n");
    for (const char* line : {"车票 12.00", "行李 3.50"}) {
        func->of_print_header();
        func->of_print(QStringList{QString::fromUtf8(line)});
        func->of_print_footer(true);
    }
    // Must stop the test on a wrong count, because the two entries are indexed next.
    ASSERT_EQ(jobs.printed.size(), 2u);
    const QStringList first = jobs.printed[0], second = jobs.printed[1];
    // Joining the lines lets the search ignore which line the text landed on.
    EXPECT_TRUE(first.join('|').contains(QStringLiteral("车票 12.00")));
    EXPECT_FALSE(first.join('|').contains(QStringLiteral("行李")));
    EXPECT_TRUE(second.join('|').contains(QStringLiteral("行李 3.50")));
    EXPECT_FALSE(second.join('|').contains(QStringLiteral("车票"))) << "the first receipt is not printed again";
    for (const QStringList& job : jobs.printed) {
        // filter returns the lines that contain the text, so a size of 1 rules out both a missing
        // and a doubled title.
        EXPECT_EQ(job.filter(QStringLiteral("客运站")).size(), 1);
        EXPECT_EQ(job.filter(QStringLiteral("谢谢惠顾")).size(), 1);
    }
    EXPECT_EQ(gvar->gds_printfile->RowCount(), 0);
}

TEST_F(ReceiptEnds, PinyinInitials)
{
    // Letters come back in lower case and digits unchanged, so "车牌号A12" gives "cpha12". The
    // full-width comma is dropped, "丨" gives "[", and a lone lead byte 0xB0 still gives "a".
    const struct {
        QByteArray gbk;
        const char* spell;
    } cases[] = {
        {rt::toGbk(QStringLiteral("公交车")), "gjc"},
        {rt::toGbk(QStringLiteral("车牌号A12")), "cpha12"},
        {rt::toGbk(QStringLiteral("啊")), "a"},
        {rt::toGbk(QStringLiteral("座")), "z"},
        {rt::toGbk(QStringLiteral("亍")), "c"},
        {rt::toGbk(QStringLiteral("齄")), "z"},
        {rt::toGbk(QStringLiteral("丨")), "["},
        {rt::toGbk(QStringLiteral("，")), ""},
        {bytes({0xB0}), "a"},
        {QByteArray(""), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(func->f_get_spell(c.gbk), QString::fromLatin1(c.spell)) << c.spell;
    // The QString form takes Unicode text and gives the same initials; blanks and ASCII
    // punctuation pass through.
    EXPECT_EQ(func->f_get_spell(QStringLiteral("公交车 No.1")), QStringLiteral("gjc no.1"));
    // Qt compares a null and an empty string as equal, so this accepts either.
    EXPECT_EQ(func->f_get_spell(QString()), QStringLiteral(""));
}
