// Receipt text for the printer models, receipt lines to the printer port
// or the print buffer, and the print buffer through the system printer.
#include "pos_fixture.h"

#include "runtime/dw/datastore.h"
#include "runtime/gbk.h"

#include <vector>

using namespace postest;

namespace {

const QString kWindows = QStringLiteral("使用Windows驱动打印机");

// The system printer as the tests see it: the lines of each job.
struct PrintLog {
    std::vector<QStringList> jobs;
    int opened = 0;
    bool refuseOpen = false;
};

class FakeLinePrinter : public base::n_func::LinePrinter {
public:
    explicit FakeLinePrinter(PrintLog& log) : m_log(log) {}
    bool open() override
    {
        if (m_log.refuseOpen)
            return false;
        ++m_log.opened;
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
        m_log.jobs.push_back(m_lines);
        return true;
    }

private:
    PrintLog& m_log;
    QStringList m_lines;
};

class Receipt : public PosDevices {
protected:
    void SetUp() override
    {
        PosDevices::SetUp();
        ASSERT_TRUE(func->of_default_global_var());   // the print buffer
        gvar->gs_printertype = QStringLiteral("IBM 4614(SureOne)系列");
        gvar->gs_printer = QStringLiteral("COM1");
        func->setLinePrinter(std::make_unique<FakeLinePrinter>(log));
    }
    QStringList bufferRows() const
    {
        QStringList rows;
        for (long i = 1; i <= gvar->gds_printfile->RowCount(); ++i) {
            const QString v = gvar->gds_printfile->GetItemString(i, QStringLiteral("print_string"));
            rows << (v.isNull() ? QStringLiteral("<null>") : v);
        }
        return rows;
    }
    PrintLog log;
};

} // namespace

TEST_F(Receipt, ChineseModeCommandsAroundDoubleByteRuns)
{
    const QByteArray zhong = bytes({214, 208});   // 中
    struct Case {
        QByteArray text, expected;
    };
    const Case cases[] = {
        {bytes({65, 214, 208, 66}), bytes({65, 28, 38, 214, 208, 28, 46, 66})},
        {QByteArray("plain text 12.50"), QByteArray("plain text 12.50")},
        {zhong, bytes({28, 38, 214, 208, 28, 46})},
        {QByteArray("A") + zhong, bytes({65, 28, 38, 214, 208, 28, 46})},
        {zhong + "A", bytes({28, 38, 214, 208, 28, 46, 65})},
        {zhong + zhong + " " + zhong,
         bytes({28, 38, 214, 208, 214, 208, 28, 46, 32, 28, 38, 214, 208, 28, 46})},
        // 丂 is 81 40: its second byte is single-byte to the printer.
        {bytes({129, 64, 214, 208}), bytes({28, 38, 129, 28, 46, 64, 28, 38, 214, 208, 28, 46})},
        {QByteArray(""), QByteArray("")},
    };
    for (const QString& model : {QStringLiteral("Epson TM300兼容针打"), QStringLiteral("SEIKO LTP2342兼容热敏"),
                                 QStringLiteral("TP POS58热敏"), QStringLiteral("Posiflex PP4000"),
                                 QStringLiteral("Epson TM-U200兼容针打(黑标)"), QStringLiteral("博施-160K热敏并口")}) {
        gvar->gs_printertype = model;
        for (const Case& c : cases)
            EXPECT_EQ(func->of_change_printstr(c.text), c.expected) << model.toStdString();
        EXPECT_EQ(func->of_change_printstr(QString()), QByteArray(""));
    }
    for (const QString& model : {QStringLiteral("IBM 4614(SureOne)系列"), kWindows, QStringLiteral(""),
                                 QStringLiteral("Posiflex PP3000"), QStringLiteral("epson TM300兼容针打")}) {
        gvar->gs_printertype = model;
        for (const Case& c : cases)
            EXPECT_EQ(func->of_change_printstr(c.text), c.text) << model.toStdString();
    }
}

TEST_F(Receipt, LinesToThePrinterPort)
{
    FakePort port;
    if (!port.ok())
        GTEST_SKIP() << "no pseudo-terminal";
    attach("COM2", port);
    attach("LPT1", port);
    gvar->gs_printer = QStringLiteral("COM2");

    EXPECT_EQ(func->of_print(QStringList{QStringLiteral("A"), QStringLiteral("B")}), 1);
    EXPECT_EQ(port.read(4), QByteArray("A\nB\n"));
    EXPECT_EQ(func->of_print(QStringLiteral("A")), 1);
    EXPECT_EQ(port.read(1), QByteArray("A"));
    // Every byte goes, a NUL and the bytes of a Chinese character too.
    EXPECT_EQ(func->of_print(bytes({27, 64, 0, 214, 208})), 1);
    EXPECT_EQ(port.read(5), bytes({27, 64, 0, 214, 208}));
    // A line without value is an empty line; the others still print.
    EXPECT_EQ(func->of_print(QStringList{QStringLiteral("x"), QString(), QStringLiteral("y")}), 1);
    EXPECT_EQ(port.read(5), QByteArray("x\n\ny\n"));

    // A model with a Chinese mode gets its commands, the list as one text.
    gvar->gs_printertype = QStringLiteral("TP POS58热敏");
    gvar->gs_printer = QStringLiteral("lpt1");
    EXPECT_EQ(func->of_print(QStringList{QStringLiteral("中"), QStringLiteral("国")}), 1);
    const QByteArray zhong = rt::toGbk(QStringLiteral("中")), guo = rt::toGbk(QStringLiteral("国"));
    EXPECT_EQ(port.read(14), bytes({28, 38}) + zhong + bytes({28, 46, 10, 28, 38}) + guo + bytes({28, 46, 10}));

    // Model "NONE": the single form prints, the list form does not.
    gvar->gs_printertype = QStringLiteral("NONE");
    gvar->gs_printer = QStringLiteral("COM2");
    EXPECT_EQ(func->of_print(QStringLiteral("S")), 1);
    EXPECT_EQ(func->of_print(QStringList{QStringLiteral("L")}), 0);
    EXPECT_EQ(port.read(1), QByteArray("S"));

    // Nothing to send, or no port to send it to.
    gvar->gs_printertype = QStringLiteral("IBM 4614(SureOne)系列");
    EXPECT_EQ(func->of_print(QString()), 0);
    EXPECT_EQ(func->of_print(QStringList{}), 0);
    EXPECT_EQ(func->of_print(QStringLiteral("")), 1);
    for (const QString& setting : {QStringLiteral("NONE"), QStringLiteral("COM7"), QStringLiteral("COM1 "),
                                   QStringLiteral("COM3")}) {
        gvar->gs_printer = setting;   // COM3 has no device behind it
        EXPECT_EQ(func->of_print(QStringLiteral("z")), 0) << setting.toStdString();
        EXPECT_EQ(func->of_print(QStringList{QStringLiteral("z")}), 0) << setting.toStdString();
    }
    EXPECT_EQ(port.read(), QByteArray());
    EXPECT_EQ(gvar->gds_printfile->RowCount(), 0);
}

TEST_F(Receipt, PrinterThatStopsTakingBytesIsReported)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    ext->setPortDevice(QStringLiteral("LPT2"), QStringLiteral("/dev/full"));
    gvar->gs_printer = QStringLiteral("LPT2");
    EXPECT_EQ(func->of_print(QStringLiteral("合计")), 0);
    EXPECT_EQ(func->of_print(QStringList{QStringLiteral("合计")}), 0);
}

TEST_F(Receipt, WindowsDriverCollectsAndPrintsTheBufferOnce)
{
    gvar->gs_printertype = kWindows;
    EXPECT_EQ(func->of_print(QStringLiteral("      欢迎光临")), 1);
    EXPECT_EQ(func->of_print(QStringList{QStringLiteral("品名 数量"), QString(), QStringLiteral("   ")}), 1);
    EXPECT_EQ(func->of_print(QStringLiteral("合计 12.50\n找零 0.50")), 1);
    EXPECT_EQ(func->of_print(QString()), 0);
    EXPECT_EQ(bufferRows(), (QStringList{QStringLiteral("      欢迎光临"), QStringLiteral("品名 数量"),
                                         QStringLiteral("<null>"), QStringLiteral("   "),
                                         QStringLiteral("合计 12.50\n找零 0.50")}));

    // The printer is not ready: nothing printed, the receipt waits.
    log.refuseOpen = true;
    EXPECT_EQ(func->of_print_win(), 0);
    EXPECT_EQ(gvar->gds_printfile->RowCount(), 5);

    log.refuseOpen = false;
    EXPECT_EQ(func->of_print_win(), 1);
    ASSERT_EQ(log.jobs.size(), 1u);
    // Leading blanks stay; a null row prints no line; a blank row an empty one.
    EXPECT_EQ(log.jobs[0], (QStringList{QStringLiteral("      欢迎光临"), QStringLiteral("品名 数量"),
                                        QStringLiteral(""), QStringLiteral("合计 12.50"),
                                        QStringLiteral("找零 0.50")}));
    // The next receipt does not print this one again.
    EXPECT_EQ(gvar->gds_printfile->RowCount(), 0);
    EXPECT_EQ(func->of_print_win(), 1);
    ASSERT_EQ(log.jobs.size(), 2u);
    EXPECT_TRUE(log.jobs[1].isEmpty());
}
