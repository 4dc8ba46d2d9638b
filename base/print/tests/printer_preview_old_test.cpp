// The older preview's list, paper-code and "hosts.ini" rules.
#include "base/print/w_preview_old.h"

#include "runtime/profile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace po = base::preview_old;

TEST(OlderPreviewLists, EntriesAreTheTextsInFrontOfEverySemicolon)
{
    struct Case { const char* text; QStringList entries; };
    // Only a semicolon ends an entry. "A;;B;" gives A, an empty entry and B, while the B of "A;B"
    // is dropped because nothing closes it. Blanks are kept as they stand.
    const Case cases[] = {
        {"A;B;", {"A", "B"}},
        {"A;B", {"A"}},
        {"A;;B;", {"A", "", "B"}},
        {"no printer", {}},
        {"", {}},
        {" 9 A4 ;", {" 9 A4 "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(po::listEntries(QString::fromUtf8(c.text)), c.entries) << c.text;
}

TEST(OlderPreviewLists, PaperCodeIsTheNumberInFrontOfTheFirstBlank)
{
    struct Case { const char* entry; const char* code; };
    // Leading blanks are skipped before the number is read. The text up to the next blank must be
    // a number as a whole: "9;DataWindow..." does not count as 9 but gives 0.
    const Case cases[] = {
        {"9 A4", "9"},
        {"  256 241 x 280 mm", "256"},
        {"A4", "0"},
        {"", "0"},
        // Not a number: the printer's own paper, never part of a modify text.
        {"9;DataWindow.Table.Select='x' A4", "0"},
        {"x9 A4", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(po::paperCode(QString::fromUtf8(c.entry)), QString::fromUtf8(c.code)) << c.entry;
    EXPECT_EQ(po::paperModify(QStringLiteral("9")), QStringLiteral("datawindow.print.paper.size = 9"));
    // paperModify checks its argument again, so nothing but a number ends up in the modify text.
    EXPECT_EQ(po::paperModify(QStringLiteral("9 x=1")), QStringLiteral("datawindow.print.paper.size = 0"));
}

TEST(OlderPreviewLists, PaperCodeOutlivesThePreviewInHostsIni)
{
    QTemporaryDir dir;
    const QString before = rt::profileFolder();
    rt::setProfileFolder(dir.path());
    EXPECT_EQ(po::storedPaperCode(), QString());
    EXPECT_EQ(po::storePaperCode(QStringLiteral("11")), 1);
    EXPECT_EQ(po::storedPaperCode(), QStringLiteral("11"));
    EXPECT_EQ(rt::ProfileString(dir.filePath(QStringLiteral("hosts.ini")), QStringLiteral("default_papersize"),
                                QStringLiteral("default_papersize"), QString()),
              QStringLiteral("11"));
    // The profile folder is a setting of the whole process, so it is put back for the tests that
    // run after this one.
    rt::setProfileFolder(before);
}
