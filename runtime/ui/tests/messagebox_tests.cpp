// Message boxes answered by a test, and what they showed.
#include "runtime/ui/messagebox.h"
#include "runtime/ui/testing.h"
#include "ui_fixture.h"

namespace {

using MessageBoxes = UiTest;

TEST_F(MessageBoxes, QueuedAnswersAreTakenInOrderAndRecorded)
{
    rt::testing::answerNextMessageBox(2);
    rt::testing::answerNextMessageBox(1);
    EXPECT_EQ(rt::testing::pendingMessageBoxAnswers(), 2);
    EXPECT_EQ(rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("确实要删除吗？"), rt::Icon::Question,
                             rt::Buttons::YesNo, 2),
              2);
    EXPECT_EQ(rt::MessageBox(QStringLiteral("提示"), QStringLiteral("存盘成功!")), 1);
    EXPECT_EQ(rt::testing::pendingMessageBoxAnswers(), 0);

    const auto& shown = rt::testing::shownMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, QStringLiteral("删除确认..."));
    EXPECT_EQ(shown[0].text, QStringLiteral("确实要删除吗？"));
    EXPECT_EQ(shown[0].icon, rt::Icon::Question);
    EXPECT_EQ(shown[0].buttons, rt::Buttons::YesNo);
    EXPECT_EQ(shown[0].defaultButton, 2);
    EXPECT_EQ(shown[0].answer, 2);
    EXPECT_EQ(shown[1].title, QStringLiteral("提示"));
    EXPECT_EQ(shown[1].icon, rt::Icon::Information);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));

    rt::testing::clearMessages();
    EXPECT_TRUE(rt::testing::shownMessages().empty());
    EXPECT_EQ(rt::testing::lastMessage().title, QString());
}

TEST_F(MessageBoxes, WithoutAQueuedAnswerTheDefaultButtonIsPressed)
{
    struct Case {
        rt::Buttons buttons;
        int defaultButton;
        int expected;
    };
    const Case cases[] = {
        {rt::Buttons::YesNo, 2, 2},
        {rt::Buttons::YesNoCancel, 3, 3},
        {rt::Buttons::OKCancel, 1, 1},
        {rt::Buttons::OK, 2, 1},          // no second button: the first
        {rt::Buttons::RetryCancel, 0, 1}, // out of range: the first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::MessageBox(QStringLiteral("提示"), QStringLiteral("?"), rt::Icon::Question, c.buttons,
                                 c.defaultButton),
                  c.expected);
        EXPECT_EQ(rt::testing::lastMessage().defaultButton, c.expected);
    }
}

TEST_F(MessageBoxes, AnAnswerThatNamesNoButtonFallsBackToTheDefault)
{
    rt::testing::answerNextMessageBox(3);
    EXPECT_EQ(rt::MessageBox(QStringLiteral("提示"), QStringLiteral("?"), rt::Icon::Question, rt::Buttons::YesNo, 2),
              2);
}

TEST_F(MessageBoxes, ButtonCaptionsAreTheRuntimes)
{
    EXPECT_EQ(rt::buttonCaptions(rt::Buttons::OK), QStringList{QStringLiteral("确定")});
    EXPECT_EQ(rt::buttonCaptions(rt::Buttons::OKCancel), (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
    EXPECT_EQ(rt::buttonCaptions(rt::Buttons::YesNoCancel),
              (QStringList{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"), QStringLiteral("取消")}));
    EXPECT_EQ(rt::buttonCount(rt::Buttons::AbortRetryIgnore), 3);
    EXPECT_EQ(rt::buttonCount(rt::Buttons::RetryCancel), 2);
}

} // namespace
