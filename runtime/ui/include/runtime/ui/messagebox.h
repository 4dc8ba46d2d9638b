#pragma once
// Message boxes with the runtime's icons, button sets and default button.
// The answer is the 1-based number of the button pressed, counted from the
// left: OK = 1; OKCancel 1/2; YesNo 1/2; YesNoCancel 1/2/3; RetryCancel
// 1/2; AbortRetryIgnore 1/2/3. Closing the box with Esc or its close button
// answers the cancel-like button (the last one), or 1 where there is none.
//
// When rt::interactive() is false nothing waits: the box takes the next
// answer that a test queued (rt::testing::answerNextMessageBox) or else its
// default button. Every box shown is recorded (rt::testing::shownMessages).
#include <QString>
#include <QStringList>

namespace rt {

enum class Icon { Information, StopSign, Exclamation, Question, None };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

int MessageBox(const QString& title, const QString& text, Icon icon = Icon::Information,
               Buttons buttons = Buttons::OK, int defaultButton = 1);

int buttonCount(Buttons buttons);
// The captions of the buttons, left to right ("确定", "取消", "是(&Y)" ...).
QStringList buttonCaptions(Buttons buttons);

} // namespace rt
