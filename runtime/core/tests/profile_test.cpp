// Profile files: lookups with the Windows rules, writes that keep the rest of
// the file as it was, encodings and line endings, and atomic replacement.
#include "runtime/gbk.h"
#include "runtime/profile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct TempIni {
    QTemporaryDir dir;
    QString path;
    explicit TempIni(const QByteArray& content = QByteArray(), const QString& name = "test.ini")
        : path(dir.filePath(name))
    {
        if (!content.isNull())
            write(content);
    }
    void write(const QByteArray& content) const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray bytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

QString u(const char* s) { return QString::fromUtf8(s); }

const char* kLookupFile =
    "; settings of the point of sale\n"
    "top=outside\n"
    "[POS]\n"
    "printer = COM2\n"
    "Title =  \"  欢迎光临  \"\n"
    "footer='thanks'\n"
    "half=\"abc\n"
    "empty=\n"
    "spaced  =   a b   \n"
    "formula=a=b;c\n"
    "#hash=1\n"
    ";semi=1\n"
    "noequals\n"
    "dup=first\n"
    "dup=second\n"
    "wide=\xE3\x80\x80标题\xE3\x80\x80\n"   // ideographic spaces are part of the value
    "\t tabbed\t=\tt\t\n"
    "[pos]\n"
    "late=hidden\n"
    "[ Other ]\n"
    "x=1";

TEST(Profile, LookupsFollowTheProfileRules)
{
    TempIni ini(kLookupFile);
    struct Case { const char* section; const char* key; const char* expected; };
    const Case cases[] = {
        {"pos", "printer", "COM2"},
        {"POS", "PRINTER", "COM2"},
        {"Pos", "title", "  欢迎光临  "},
        {"pos", "footer", "thanks"},
        {"pos", "half", "\"abc"},
        {"pos", "empty", ""},                 // present and empty: not the default
        {"pos", "spaced", "a b"},
        {"pos", "formula", "a=b;c"},          // no inline comments in values
        {"pos", "#hash", "<def>"},
        {"pos", ";semi", "<def>"},
        {"pos", "noequals", "<def>"},
        {"pos", "dup", "first"},
        {"pos", "wide", "\xE3\x80\x80标题\xE3\x80\x80"},
        {"pos", "tabbed", "t"},
        {"pos", "late", "<def>"},             // a repeated section is not read
        {"other", "x", "1"},
        {" OTHER ", " x ", "1"},
        {"pos", "top", "<def>"},              // keys before the first section belong to none
        {"", "top", "<def>"},
        {"missing", "x", "<def>"},
        {"pos", "", "<def>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::ProfileString(ini.path, u(c.section), u(c.key), "<def>"), u(c.expected))
            << c.section << "/" << c.key;

    EXPECT_EQ(rt::ProfileString(ini.dir.filePath("none.ini"), "pos", "printer", "COM1"), "COM1");
    EXPECT_EQ(rt::ProfileString(ini.dir.path(), "pos", "printer", "COM1"), "COM1");   // a folder
    EXPECT_EQ(rt::ProfileString("", "pos", "printer", "COM1"), "COM1");
}

TEST(Profile, IntTakesTheLeadingIntegerElseTheDefault)
{
    TempIni ini("[pos]\n"
                "a=12abc\nb=abc\nc=-7\nd=  42  \ne=\nf=99999999999\ng=+3\nh=\"15\"\ni=1.5\nj=-\nk=2147483647\n");
    struct Case { const char* key; int expected; };
    const Case cases[] = {
        {"a", 12}, {"b", 99}, {"c", -7}, {"d", 42}, {"e", 99}, {"f", 99}, {"g", 3},
        {"h", 15}, {"i", 1}, {"j", 99}, {"k", 2147483647}, {"missing", 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::ProfileInt(ini.path, "POS", c.key, 99), c.expected) << c.key;
    EXPECT_EQ(rt::ProfileInt(ini.path, "nosection", "a", 8), 8);
    EXPECT_EQ(rt::ProfileInt(ini.dir.filePath("none.ini"), "pos", "a", 0), 0);
}

TEST(Profile, WriteChangesOnlyWhatItMustAndKeepsTheLayout)
{
    TempIni ini("; kivu settings\n"
                "[db]\n"
                "; connection\n"
                "Server = old ; not a comment\n"
                "name=kivu\n"
                "\n"
                "[pos]\n"
                "printer=COM1\n"
                "unknown line here\n"
                "\n"
                "\n"
                "[tail]\n"
                "a=1\n");
    QFile::setPermissions(ini.path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    EXPECT_EQ(rt::SetProfileString(ini.path, "DB", "server", "new"), 1);
    EXPECT_EQ(rt::SetProfileString(ini.path, "db", "port", "5432"), 1);
    EXPECT_EQ(rt::SetProfileString(ini.path, "pos", "title", "x"), 1);
    EXPECT_EQ(rt::SetProfileString(ini.path, "newsec", "k", "v"), 1);
    const QByteArray expected = "; kivu settings\n"
                                "[db]\n"
                                "; connection\n"
                                "Server = new\n"
                                "name=kivu\n"
                                "port=5432\n"
                                "\n"
                                "[pos]\n"
                                "printer=COM1\n"
                                "unknown line here\n"
                                "title=x\n"
                                "\n"
                                "\n"
                                "[tail]\n"
                                "a=1\n"
                                "\n"
                                "[newsec]\n"
                                "k=v\n";
    EXPECT_EQ(ini.bytes(), expected);
    EXPECT_EQ(rt::ProfileString(ini.path, "db", "SERVER", ""), "new");
    EXPECT_EQ(rt::ProfileString(ini.path, "newsec", "k", ""), "v");
    // The replacement keeps the old file's permissions.
    EXPECT_EQ(QFile::permissions(ini.path) & 0x0FFF, QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);

    // Writing the value a key already has leaves the file alone.
    EXPECT_EQ(rt::SetProfileString(ini.path, "pos", "printer", "COM1"), 1);
    EXPECT_EQ(ini.bytes(), expected);
}

TEST(Profile, CreatesTheFileAndSection)
{
    TempIni ini;
    ASSERT_FALSE(QFile::exists(ini.path));
    EXPECT_EQ(rt::SetProfileString(ini.path, "pos", "printer", "COM3"), 1);
    EXPECT_EQ(ini.bytes(), "[pos]\nprinter=COM3\n");
    EXPECT_EQ(rt::ProfileString(ini.path, "pos", "printer", ""), "COM3");

    // A folder that does not exist is not made up.
    EXPECT_EQ(rt::SetProfileString(ini.dir.filePath("no/such/dir/x.ini"), "a", "b", "c"), -1);
}

TEST(Profile, ValuesReadBackAsWritten)
{
    TempIni ini;
    const char* values[] = {"  lead", "trail  ", "\"q\"", "'s'", "\"", "'", "plain", "", "a \"b\" c",
                            "^t^r^n", "\xE3\x80\x80中\xE3\x80\x80"};
    int n = 0;
    for (const char* v : values) {
        const QString key = QString("k%1").arg(n++);
        ASSERT_EQ(rt::SetProfileString(ini.path, "s", key, u(v)), 1) << v;
        EXPECT_EQ(rt::ProfileString(ini.path, "s", key, "<def>"), u(v)) << v;
    }
    // Rewriting a key with a new value also reads back.
    ASSERT_EQ(rt::SetProfileString(ini.path, "s", "k0", " x "), 1);
    EXPECT_EQ(rt::ProfileString(ini.path, "s", "k0", ""), " x ");
}

// Blanks and byte-order marks a key begins with are no part of its name,
// in a file's line as in a name asked for or written: every key written
// reads back by the name it was written with.
TEST(Profile, KeysThatBeginWithBlanksAndMarksReadBackAsWritten)
{
    const char* keys[] = {" \xEF\xBB\xBFk", "\xEF\xBB\xBF k", "\t\xEF\xBB\xBF \xEF\xBB\xBF k", "  \xEF\xBB\xBF车队"};
    for (const QByteArray& content : {QByteArray(), QByteArray("[s]\nx=1\n"), QByteArray("\xEF\xBB\xBF[s]\r\nx=1\r\n")}) {
        for (const char* key : keys) {
            TempIni ini(content);
            ASSERT_EQ(rt::SetProfileString(ini.path, "s", u(key), "v1"), 1) << key;
            EXPECT_EQ(rt::ProfileString(ini.path, "s", u(key), "<def>"), "v1") << key << " in " << content.constData();
            // Written again it changes the one line, found by its bare name too.
            ASSERT_EQ(rt::SetProfileString(ini.path, "s", u(key), "v2"), 1) << key;
            EXPECT_EQ(rt::ProfileString(ini.path, "s", u(key), "<def>"), "v2") << key;
            rt::ProfileFile pf(ini.path);
            EXPECT_EQ(pf.keys("s").size(), content.isEmpty() ? 1 : 2) << key;
            EXPECT_EQ(pf.value("s", u(key).remove(QChar(0xFEFF)).trimmed()), "v2") << key;
            EXPECT_EQ(pf.value("s", "x", "<def>"), content.isEmpty() ? "<def>" : "1");
        }
    }
    // A file's line that begins so reads by the bare name and by the name as written.
    TempIni ini(QByteArray("[s]\n  \xEF\xBB\xBFk=1\n\t\xEF\xBB\xBF[t]\nj=2\n"));
    EXPECT_EQ(rt::ProfileString(ini.path, "s", "k", "<def>"), "1");
    EXPECT_EQ(rt::ProfileString(ini.path, "s", u(" \xEF\xBB\xBFk"), "<def>"), "1");
    EXPECT_EQ(rt::ProfileString(ini.path, "t", "j", "<def>"), "2");
    // Behind a mark, what would open a section or a comment is refused as at the start.
    for (const char* key : {"\xEF\xBB\xBF[x", " \xEF\xBB\xBF;x", "\xEF\xBB\xBF#x", "\xEF\xBB\xBF "})
        EXPECT_EQ(rt::SetProfileString(ini.path, "s", u(key), "1"), -1) << key;
    EXPECT_EQ(ini.bytes(), QByteArray("[s]\n  \xEF\xBB\xBFk=1\n\t\xEF\xBB\xBF[t]\nj=2\n"));
}

TEST(Profile, RefusesWhatWouldBreakTheFile)
{
    const QByteArray content = "[s]\nk=1\n";
    TempIni ini(content);
    struct Case { const char* section; const char* key; const char* value; };
    const Case cases[] = {
        {"s", "k", "x\n[evil]\nk=v"},
        {"s", "k", "a\rb"},
        {"s", "a=b", "1"},
        {"s", "", "1"},
        {"s", "  ", "1"},
        {"", "k", "1"},
        {"a]b", "k", "1"},
        {"a\nb", "k", "1"},
        {"s", "[x", "1"},
        {"s", ";x", "1"},
        {"s", "#x", "1"},
        {"s", "k\n[evil]", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::SetProfileString(ini.path, u(c.section), u(c.key), u(c.value)), -1)
            << c.section << "/" << c.key << "/" << c.value;
        EXPECT_EQ(ini.bytes(), content);
    }
    EXPECT_EQ(rt::SetProfileString("", "s", "k", "1"), -1);
}

TEST(Profile, GbkFileIsReadAndWrittenBackAsGbk)
{
    // Known bytes first, so the test does not rest on the converter alone.
    TempIni raw(QByteArray("[a]\nk=\xD6\xD0\xCE\xC4\n"));
    EXPECT_EQ(rt::ProfileString(raw.path, "a", "k", ""), u("中文"));

    const QByteArray original = rt::toGbk(u("; 配置\r\n[销售]\r\n标题=欢迎\r\n"));
    TempIni ini(original);
    EXPECT_EQ(rt::ProfileString(ini.path, u("销售"), u("标题"), ""), u("欢迎"));

    EXPECT_EQ(rt::SetProfileString(ini.path, u("销售"), u("标题"), u("谢谢惠顾")), 1);
    EXPECT_EQ(rt::SetProfileString(ini.path, u("销售"), u("页脚"), u("再见")), 1);
    EXPECT_EQ(rt::SetProfileString(ini.path, u("收银"), u("抽屉"), u("无")), 1);
    const QByteArray expected =
        rt::toGbk(u("; 配置\r\n[销售]\r\n标题=谢谢惠顾\r\n页脚=再见\r\n\r\n[收银]\r\n抽屉=无\r\n"));
    EXPECT_EQ(ini.bytes(), expected);
    EXPECT_EQ(rt::ProfileString(ini.path, u("收银"), u("抽屉"), ""), u("无"));

    // GBK has no emoji: refused rather than written as '?'.
    EXPECT_EQ(rt::SetProfileString(ini.path, u("销售"), u("标题"), u("\xF0\x9F\x98\x80")), -1);
    EXPECT_EQ(ini.bytes(), expected);
}

TEST(Profile, Utf8FileKeepsItsBom)
{
    TempIni ini(QByteArray("\xEF\xBB\xBF[a]\nk=中\n"));
    EXPECT_EQ(rt::ProfileString(ini.path, "a", "k", ""), u("中"));
    EXPECT_EQ(rt::SetProfileString(ini.path, "a", "k2", u("文")), 1);
    EXPECT_EQ(ini.bytes(), QByteArray("\xEF\xBB\xBF[a]\nk=中\nk2=文\n"));

    rt::ProfileFile pf(ini.path);
    EXPECT_EQ(pf.encoding(), rt::ProfileFile::Encoding::Utf8Bom);
}

// How a file reads is decided by a rule no write can change: every value
// reads the same before and after a write elsewhere in the file.
TEST(Profile, AWriteNeverChangesHowTheRestOfTheFileReads)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* section;
        const char* key;
        const char* value;
        rt::ProfileFile::Encoding encoding;
    };
    using E = rt::ProfileFile::Encoding;
    const Case cases[] = {
        {"cut UTF-8 at the end", QByteArray("[车队]\nk=中\nz=\xE4\xB8"), "车队", "k", "中", E::Utf8},
        {"cut UTF-8 at a line end", QByteArray("[车队]\nz=\xE4\xB8\nk=中\n"), "车队", "k", "中", E::Utf8},
        {"lone CR", QByteArray("[a]\rk=1\rj=\xE4\xB8\xAD\n"), "a", "k", "1", E::Utf8},
        {"lone CR before the value", QByteArray("[a]\rk=1\rj=\xE4\xB8\xAD\n"), "a", "j", "中", E::Utf8},
        {"BOM at the start", QByteArray("\xEF\xBB\xBFk=1\n[a]\nk=2\n"), "", "", "", E::Utf8Bom},
        {"BOM before a key", QByteArray("[a]\n\xEF\xBB\xBFk=2\n"), "a", "k", "2", E::Utf8},
        {"two BOMs", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[a]\nk=2\n"), "a", "k", "2", E::Utf8Bom},
        {"GBK", rt::toGbk(u("[销售]\n标题=欢迎\n")), "销售", "标题", "欢迎", E::Gbk},
        {"GBK cut at the end", rt::toGbk(u("[销售]\n标题=欢迎\nx=")) + "\xD6", "销售", "标题", "欢迎", E::Gbk},
    };
    for (const Case& c : cases) {
        TempIni ini(c.bytes);
        rt::ProfileFile before(ini.path);
        EXPECT_EQ(before.encoding(), c.encoding) << c.name;
        if (*c.section) {
            EXPECT_EQ(before.value(u(c.section), u(c.key), "-"), u(c.value)) << c.name;
        }
        for (const char* section : {"新", "a", "车队"}) {
            ASSERT_EQ(rt::SetProfileString(ini.path, u(section), u("w"), u("写入")), 1) << c.name;
            rt::ProfileFile after(ini.path);
            EXPECT_EQ(after.encoding(), c.encoding) << c.name << " after writing to " << section;
            EXPECT_EQ(after.sections().mid(0, before.sections().size()), before.sections()) << c.name;
            for (const QString& sec : before.sections())
                for (const QString& key : before.keys(sec))
                    EXPECT_EQ(after.value(sec, key, "-"), before.value(sec, key)) << c.name << " " << sec.toStdString() << "/" << key.toStdString();
            EXPECT_EQ(after.value(u(section), u("w")), u("写入")) << c.name;
        }
    }
    // A lone CR ends the line and stays what it was when the file is written.
    TempIni cr(QByteArray("[a]\rk=1\rj=2\n"));
    EXPECT_EQ(rt::ProfileString(cr.path, "a", "k", ""), u("1"));
    EXPECT_EQ(rt::SetProfileString(cr.path, "a", "k", "5"), 1);
    EXPECT_EQ(cr.bytes(), QByteArray("[a]\rk=5\rj=2\n"));
}

// The only bytes that made a file GBK are in the value a write replaces or
// the line a removal takes out: the file would read as UTF-8 from then on
// and its other texts differently. The change is refused; the file and
// every value stay as they were. A file left all ASCII reads alike.
TEST(Profile, AChangeThatWouldMakeAGbkFileReadAsUtf8IsRefused)
{
    const QByteArray mixed = QByteArray("; ") + u("设置").toUtf8() + "\n[database]\nDBMS=S\xAF\xB3\xB6\xAB" "E\n" +
                             "ServerName = \"_gaN0t^t1^AD2^tchar^t" + u("车牌号码").toUtf8() + "\n";
    TempIni ini(mixed);
    const rt::ProfileFile before(ini.path);
    ASSERT_EQ(before.encoding(), rt::ProfileFile::Encoding::Gbk);
    const QString server = before.value("database", "ServerName");
    EXPECT_NE(server, u("\"_gaN0t^t1^AD2^tchar^t车牌号码"));   // the GBK reading of those bytes

    EXPECT_EQ(rt::SetProfileString(ini.path, "database", "DBMS", "SQLite"), -1);
    EXPECT_EQ(ini.bytes(), mixed);
    EXPECT_EQ(rt::ProfileString(ini.path, "database", "ServerName", "-"), server);
    rt::ProfileFile pf(ini.path);
    EXPECT_FALSE(pf.removeKey("database", "DBMS"));
    EXPECT_FALSE(pf.removeSection("database"));
    EXPECT_FALSE(pf.isModified());
    EXPECT_EQ(pf.toBytes(), mixed);
    // A value in GBK keeps it GBK: taken.
    EXPECT_EQ(rt::SetProfileString(ini.path, "database", "DBMS", u("数据库")), 1);
    EXPECT_EQ(rt::ProfileString(ini.path, "database", "ServerName", "-"), server);
    EXPECT_EQ(rt::ProfileString(ini.path, "database", "DBMS", "-"), u("数据库"));

    TempIni gbkOnlyThere(rt::toGbk(u("[a]\nk=中\nj=1\n")));
    EXPECT_EQ(rt::SetProfileString(gbkOnlyThere.path, "a", "k", "2"), 1);
    EXPECT_EQ(gbkOnlyThere.bytes(), QByteArray("[a]\nk=2\nj=1\n"));
}

TEST(Profile, LineEndingsAreKept)
{
    // CRLF throughout, and no line break after the last line.
    TempIni crlf("[a]\r\nk=1\r\n\r\n[b]\r\nx=1");
    EXPECT_EQ(rt::SetProfileString(crlf.path, "a", "k2", "2"), 1);
    EXPECT_EQ(rt::SetProfileString(crlf.path, "b", "y", "2"), 1);
    EXPECT_EQ(rt::SetProfileString(crlf.path, "c", "z", "3"), 1);
    EXPECT_EQ(crlf.bytes(), "[a]\r\nk=1\r\nk2=2\r\n\r\n[b]\r\nx=1\r\ny=2\r\n\r\n[c]\r\nz=3\r\n");

    TempIni lf("[a]\nk=1");
    EXPECT_EQ(rt::SetProfileString(lf.path, "b", "x", "1"), 1);
    EXPECT_EQ(lf.bytes(), "[a]\nk=1\n\n[b]\nx=1\n");
}

TEST(Profile, FileObjectListsEditsAndSaves)
{
    TempIni ini(kLookupFile);
    rt::ProfileFile pf(ini.path);
    ASSERT_TRUE(pf.existed());
    EXPECT_EQ(pf.sections(), QStringList({"POS", "Other"}));
    EXPECT_EQ(pf.keys("pos"), QStringList({"printer", "Title", "footer", "half", "empty", "spaced",
                                           "formula", "dup", "wide", "tabbed"}));
    EXPECT_TRUE(pf.hasKey("pos", "EMPTY"));
    EXPECT_FALSE(pf.hasKey("pos", "noequals"));
    EXPECT_EQ(pf.intValue("other", "x", 0), 1);

    EXPECT_TRUE(pf.removeKey("pos", "dup"));
    EXPECT_FALSE(pf.hasKey("pos", "dup"));      // the second line of the key goes too
    EXPECT_TRUE(pf.removeSection("other"));
    EXPECT_FALSE(pf.removeSection("other"));
    EXPECT_TRUE(pf.isModified());
    ASSERT_TRUE(pf.save());
    EXPECT_FALSE(pf.isModified());

    const QByteArray after = ini.bytes();
    EXPECT_FALSE(after.contains("dup="));
    EXPECT_FALSE(after.contains("Other"));
    EXPECT_TRUE(after.contains("; settings of the point of sale\ntop=outside\n[POS]\n"));
    EXPECT_TRUE(after.contains("[pos]\nlate=hidden\n"));
    EXPECT_EQ(rt::ProfileString(ini.path, "pos", "printer", ""), "COM2");

    rt::ProfileFile missing(ini.dir.filePath("none.ini"));
    EXPECT_FALSE(missing.existed());
    EXPECT_TRUE(missing.sections().isEmpty());
}

TEST(Profile, NamesWithoutAFolderMeetInTheProfileFolder)
{
    QTemporaryDir dir;
    rt::setProfileFolder(dir.path());
    EXPECT_EQ(rt::SetProfileString("hosts.ini", "default_papersize", "default_papersize", "9"), 1);
    EXPECT_TRUE(QFile::exists(dir.filePath("hosts.ini")));
    EXPECT_EQ(rt::ProfileString("hosts.ini", "default_papersize", "default_papersize", ""), "9");
    EXPECT_EQ(rt::profilePath("/abs/x.ini"), "/abs/x.ini");
    rt::setProfileFolder(QString());
}

// A failed replacement leaves the old file whole and no temporary behind.
void expectUntouched(const TempIni& ini, const QByteArray& content)
{
    EXPECT_EQ(ini.bytes(), content);
    EXPECT_EQ(QDir(ini.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"test.ini"}));
}

TEST(Profile, FailedWriteInReadOnlyFolderLeavesTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root; the size-limit test covers the failure";
    const QByteArray content = "[a]\nk=1\n";
    TempIni ini(content);
    QFile::setPermissions(ini.dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(rt::SetProfileString(ini.path, "a", "k", "2"), -1);
    EXPECT_EQ(rt::SetProfileString(ini.path, "b", "k", "2"), -1);
    QFile::setPermissions(ini.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    expectUntouched(ini, content);
}

TEST(Profile, WriteThatFailsHalfwayLeavesTheOldFile)
{
    // The file-size limit makes the write fail after part of the new content
    // reached the disk, as a full disk would, and it binds root too.
    QByteArray content = "[a]\nk=1\n";
    TempIni ini(content);
    const QString big(200, u'x');

    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 64;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int rc = rt::SetProfileString(ini.path, "a", "k", big);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(rc, -1);
    expectUntouched(ini, content);
}

TEST(Profile, UnreadableTargetIsNotReplaced)
{
    TempIni ini;
    ASSERT_TRUE(QDir(ini.dir.path()).mkdir("test.ini"));   // a folder where the file should be
    EXPECT_EQ(rt::SetProfileString(ini.path, "a", "k", "1"), -1);
    EXPECT_TRUE(QFileInfo(ini.path).isDir());

    rt::ProfileFile pf(ini.path);
    EXPECT_TRUE(pf.setValue("a", "k", "1"));
    EXPECT_FALSE(pf.save());
}

} // namespace
