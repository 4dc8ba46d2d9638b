// The cash drawer and its opening counter file.
#include "pos_fixture.h"

#include <QDate>

#include <vector>

using namespace postest;

namespace {

// One row of the counter file. The default comparison goes member by member, so whole files can be
// compared as vectors in row order.
struct Count {
    QString date, cashier;
    long number;
    bool operator==(const Count&) const = default;
};

// GoogleTest finds this through the argument's namespace, so it must stay next to Count; failed
// comparisons then print readable rows.
void PrintTo(const Count& c, std::ostream* os)
{
    *os << c.date.toStdString() << "/" << c.cashier.toStdString() << "/" << c.number;
}

// The rows of a dBASE III counter file, read field by field as any dBASE
// reader does.
std::vector<Count> readCounts(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives no rows, and a test that then asks for at(0) fails with
    // an exception.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray d = f.readAll();
    // The header takes at least 32 bytes and begins with the version byte 0x03. Anything else
    // comes back as a marker row, so that a failed comparison names the cause.
    if (d.size() < 32 || d[0] != 0x03)
        return {{QStringLiteral("<not dBASE III>"), QString(), 0}};
    // Numbers in the header have the low byte first. The cast to quint8 keeps bytes from 0x80 up
    // from turning negative: 0x41 0x01 is 0x41 + 0x100 = 321.
    auto u16 = [&](int at) { return int(quint8(d[at])) | (int(quint8(d[at + 1])) << 8); };
    const int count = u16(4) | (u16(6) << 16);
    const int headerSize = u16(8), recordSize = u16(10);
    QHash<QByteArray, std::pair<int, int>> fields;   // name -> offset, length
    // Each record begins with a one-byte deletion mark, so the first field starts at offset 1.
    int offset = 1;
    // Field descriptors are 32 bytes each and follow the 32-byte header; 0x0D ends the list.
    for (int at = 32; d[at] != 0x0D; at += 32) {
        QByteArray name = d.mid(at, 11);
        // Names are filled up with NULs to 11 bytes and must be cut there, or the lookup by name
        // would not match.
        name.truncate(name.indexOf('\0'));
        fields[name] = {offset, quint8(d[at + 16])};
        offset += quint8(d[at + 16]);
    }
    std::vector<Count> out;
    for (int r = 0; r < count; ++r) {
        const QByteArray rec = d.mid(headerSize + r * recordSize, recordSize);
        auto field = [&](const char* name) {
            // An unknown name gives offset 0 and length 0, so it reads as an empty text.
            const auto [o, l] = fields.value(name);
            return QString::fromLatin1(rec.mid(o, l)).trimmed();
        };
        out.push_back({field("OPER_DATE"), field("CASHIER_ID"), field("OPEN_NUM").toLong()});
    }
    return out;
}

// Today in the form the counter file stores it, ten characters long.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

TEST_F(PosDevices, CounterPerCashierAndDay)
{
    const QString file = gvar->gs_opendrawerfile;
    EXPECT_EQ(func->of_add_opendrawer_number(), 1);
    EXPECT_EQ(readCounts(file), (std::vector<Count>{{today(), QStringLiteral("0101"), 1}}));
    EXPECT_EQ(func->of_add_opendrawer_number(), 1);
    EXPECT_EQ(func->of_add_opendrawer_number(), 1);
    // Another cashier gets a row of their own, and the count of 0101 stays at 3.
    gvar->gs_cashierno = QStringLiteral("0202");
    EXPECT_EQ(func->of_add_opendrawer_number(), 1);
    EXPECT_EQ(readCounts(file),
              (std::vector<Count>{{today(), QStringLiteral("0101"), 3}, {today(), QStringLiteral("0202"), 1}}));

    // Make the rows yesterday's: today starts new rows, the old ones stay.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray data = f.readAll();
    f.close();
    // The new date has as many bytes as the old one. A different length would shift the fixed-size
    // records and spoil the file.
    data.replace(today().toLatin1(), QByteArrayLiteral("2000-01-01"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
    f.close();
    // Cashier 0101 already has a row with the count 3, but under the older date. The count starts
    // again at 1 because date and cashier together pick the row.
    gvar->gs_cashierno = QStringLiteral("0101");
    EXPECT_EQ(func->of_add_opendrawer_number(), 1);
    EXPECT_EQ(readCounts(file), (std::vector<Count>{{QStringLiteral("2000-01-01"), QStringLiteral("0101"), 3},
                                                    {QStringLiteral("2000-01-01"), QStringLiteral("0202"), 1},
                                                    {today(), QStringLiteral("0101"), 1}}));
}

TEST_F(PosDevices, CounterFileThatIsNotACounterTableIsLeftAlone)
{
    const QString file = gvar->gs_opendrawerfile;
    const QByteArray other("the till report of last year\r\n");
    {
        // The inner block closes the file, so its contents are written out before the counter
        // looks at it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(other);
    }
    // The text does not start with the dBASE version byte. The call reports 0, and the file must
    // keep every byte.
    EXPECT_EQ(func->of_add_opendrawer_number(), 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), other);
    f.close();

    // An empty file is an empty table.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    EXPECT_EQ(func->of_add_opendrawer_number(), 1);
    EXPECT_EQ(readCounts(file), (std::vector<Count>{{today(), QStringLiteral("0101"), 1}}));

    // A folder that cannot be written: nothing is counted, nothing breaks.
    gvar->gs_opendrawerfile = dir.filePath(QStringLiteral("no-such-folder/opendrawer.dbf"));
    EXPECT_EQ(func->of_add_opendrawer_number(), 0);
}

TEST_F(PosDevices, DrawerOnAPortGetsItsCommandAndIsCounted)
{
    FakePort port;
    if (!port.ok())
        GTEST_SKIP() << "no pseudo-terminal";
    attach("LPT1", port);
    // Both names lead to the same pseudo-terminal, so one reader sees what is sent to either port.
    attach("COM3", port);
    gvar->gs_drawer = QStringLiteral("LPT1");
    // The command is a list of decimal byte values separated by commas.
    gvar->gs_drawer_ord = QStringLiteral("27,112,0,25,250");
    gvar->gl_open_drawer = 0;
    EXPECT_EQ(func->of_open_drawer(), 1);
    // The zero in the middle must arrive too, so the command cannot be handled as a NUL-terminated
    // string.
    EXPECT_EQ(port.read(5), bytes({27, 112, 0, 25, 250}));
    EXPECT_EQ(readCounts(gvar->gs_opendrawerfile).at(0).number, 1);

    // Port names are accepted in lower case as well.
    gvar->gs_drawer = QStringLiteral("com3");
    // An empty entry counts as 0, also after the last comma, so this text gives the four bytes 27,
    // 0, 112, 0.
    gvar->gs_drawer_ord = QStringLiteral("27,,112,");
    EXPECT_EQ(func->of_open_drawer(), 1);
    EXPECT_EQ(port.read(4), bytes({27, 0, 112, 0}));
    // The lowest 8 bits of each value.
    gvar->gs_drawer_ord = QStringLiteral("300,-1,128");
    EXPECT_EQ(func->of_open_drawer(), 1);
    // 300 - 256 = 44, and -1 becomes 255.
    EXPECT_EQ(port.read(3), bytes({44, 255, 128}));
    // One opening on LPT1 and two on COM3: the count belongs to cashier and day, not to the port.
    EXPECT_EQ(readCounts(gvar->gs_opendrawerfile).at(0).number, 3);

    // A command that is not a list of numbers is not sent at all.
    gvar->gs_drawer_ord = QStringLiteral("27,p,0");
    // The whole list is checked before anything is sent; otherwise the 27 would already be at the
    // device when the p is found.
    EXPECT_EQ(func->of_open_drawer(), 0);
    gvar->gs_drawer_ord = QStringLiteral("");
    EXPECT_EQ(func->of_open_drawer(), 0);
    EXPECT_EQ(port.read(), QByteArray());
    EXPECT_EQ(readCounts(gvar->gs_opendrawerfile).at(0).number, 3);
}

TEST_F(PosDevices, WhichOfTheTwoCallsOpensTheDrawer)
{
    FakePort port;
    if (!port.ok())
        GTEST_SKIP() << "no pseudo-terminal";
    attach("COM1", port);
    gvar->gs_drawer = QStringLiteral("COM1");
    gvar->gs_drawer_ord = QStringLiteral("27,112,0,128,128");
    struct Case {
        long setting;
        int first, last;
    };
    // The counter file is kept from one setting to the next, so the expected count runs on: 1, 2
    // and then 4.
    long counted = 0;
    // Setting 0 opens with the first call, 1 with the last call and 2 with both.
    for (const Case c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{2, 1, 1}}) {
        gvar->gl_open_drawer = c.setting;
        EXPECT_EQ(func->of_open_drawer(), c.first) << c.setting;
        EXPECT_EQ(func->of_open_drawer_last(), c.last) << c.setting;
        counted += c.first + c.last;
        QByteArray expected;
        for (int i = 0; i < c.first + c.last; ++i)
            expected += bytes({27, 112, 0, 128, 128});
        // One or two commands of five bytes each. The read also waits briefly for extra bytes, so
        // an opening too many would show.
        EXPECT_EQ(port.read(int(expected.size())), expected) << c.setting;
        EXPECT_EQ(readCounts(gvar->gs_opendrawerfile).at(0).number, counted);
    }
}

TEST_F(PosDevices, DrawerThatCannotBeReachedIsNotCounted)
{
    gvar->gl_open_drawer = 0;
    gvar->gs_drawer_ord = QStringLiteral("27,112,0,128,128");
    // Three ways to fail: no drawer at all, a port whose device is missing, and a port name that
    // is not known.
    for (const QString& setting : {QStringLiteral("NONE"), QStringLiteral("COM2"), QStringLiteral("COM9")}) {
        gvar->gs_drawer = setting;   // COM2 has no device behind it
        EXPECT_EQ(func->of_open_drawer(), 0) << setting.toStdString();
    }
    // This device can be opened but refuses every write, so it tests a failed write and not a
    // failed opening.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        ext->setPortDevice(QStringLiteral("LPT2"), QStringLiteral("/dev/full"));
        gvar->gs_drawer = QStringLiteral("LPT2");
        EXPECT_EQ(func->of_open_drawer(), 0);
    }
    // Only an opening whose command went out is counted, so the counter file has not even been
    // created.
    EXPECT_FALSE(QFile::exists(gvar->gs_opendrawerfile));
}

TEST_F(PosDevices, HisenseDrawerOpensThroughTheDrawerLibrary)
{
    FakePort port;
    if (!port.ok())
        GTEST_SKIP() << "no pseudo-terminal";
    attach("COM2", port);
    // The setting names a drawer model and not a port, so the library has to be told where the
    // drawer is attached.
    ext->setDrawerPort(QStringLiteral("COM2"));
    gvar->gl_open_drawer = 0;
    gvar->gs_drawer = QStringLiteral("海信460/560");
    gvar->gs_drawer_ord = QStringLiteral("27,112,0,128,128");
    EXPECT_EQ(func->of_open_drawer(), 1);
    // The number is the model that this setting stands for; the status is asked for that model.
    EXPECT_TRUE(ext->checkmbdrawerstatus(3));
    // Only the arrival of something is checked, as the bytes are the library's own business.
    EXPECT_FALSE(port.read(1).isEmpty());
    EXPECT_EQ(readCounts(gvar->gs_opendrawerfile).at(0).number, 1);

    // Both names of model 4 open it.
    for (const QString& name : {QStringLiteral("海信563/760"), QStringLiteral("海信563/564/760/761/85610/6921")}) {
        gvar->gs_drawer = name;
        EXPECT_EQ(func->of_open_drawer(), 1);
        EXPECT_TRUE(ext->checkmbdrawerstatus(4));
        // Takes the bytes off the port so that they do not pile up for the next round.
        port.read(5);
    }
    // Without a command nothing happens, on the model road too.
    gvar->gs_drawer = QStringLiteral("海信370");
    gvar->gs_drawer_ord = QStringLiteral("");
    EXPECT_EQ(func->of_open_drawer(), 0);
    EXPECT_FALSE(ext->checkmbdrawerstatus(1));
    // One opening from the first model and two from the names of model 4; the refused one adds
    // nothing.
    EXPECT_EQ(readCounts(gvar->gs_opendrawerfile).at(0).number, 3);
}
