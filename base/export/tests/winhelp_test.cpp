// The help-file wrapper: what each call shows and answers.
#include "export_fixture.h"

#include "base/export/nvo_winhelp.h"

using namespace exporttest;

namespace {

class WinHelp : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        // Each "[number] title" line starts a topic and the lines below it are its text. The "#"
        // line appears in none of the expected answers.
        writeAll(path("kivu.txt"), "# 帮助\n[10] 车辆登记\n登记车辆的说明。\n\n[20] 出车登记\n出车的说明。\n");
        file = path("kivu.hlp"); // looked for as kivu.txt
    }
    QString file;
    base::nvo_winhelp help;
};

TEST_F(WinHelp, EachCallShowsItsPageOrSaysThereIsNone)
{
    EXPECT_EQ(help.helpcontents(file), 1);
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("帮助主题"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("10  车辆登记\n20  出车登记"));
    EXPECT_EQ(help.helpfinder(file), 1);

    // Part of a title is enough as the keyword: these two characters occur in topic 20 only, so
    // the hit is unambiguous.
    EXPECT_EQ(help.helpkey(nullptr, file, QStringLiteral("出车")), 1);
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("出车登记"));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("出车的说明。"));

    EXPECT_EQ(help.helppopup(file, 10), 1);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("登记车辆的说明。"));

    // Emptied so that the list compared at the end holds just the messages of the four failing
    // calls, in call order.
    rt::testing::clearMessages();
    EXPECT_EQ(help.helpkey(nullptr, file, QStringLiteral("维修")), -1);
    EXPECT_EQ(help.helppopup(file, -1), -1); // 4294967295: no such topic
    EXPECT_EQ(help.helpcontents(QStringLiteral("无此文件.hlp")), -1);
    EXPECT_EQ(help.helponhelp(), -1);
    EXPECT_EQ(messages(), QStringList({"提示|帮助文件中没有此项的帮助!", "提示|帮助文件中没有此项的帮助!",
                                       "提示|找不到帮助文件 无此文件.hlp!", "提示|本程序没有关于如何使用帮助的说明。"}));
}

TEST_F(WinHelp, EngineCommandsAndArguments)
{
    // Numbers through the first declaration, keywords through the second.
    EXPECT_EQ(help.winhelp(0, file, base::nvo_winhelp::help_contextpopup, 20u), 1);
    // The type of the last argument selects the overload: a QString goes to the keyword form, an
    // unsigned number to the other.
    EXPECT_EQ(help.winhelp(0, file, base::nvo_winhelp::help_key, QStringLiteral("车辆")), 1);
    EXPECT_EQ(help.winhelp(0, file, base::nvo_winhelp::help_quit, 0u), 1);
    // A window handle that names no window.
    EXPECT_EQ(help.winhelp(987654, file, base::nvo_winhelp::help_contents, 0u), 0);
}

} // namespace
