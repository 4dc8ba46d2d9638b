// Events called by name: triggering, posting, extension of the ancestor's
// script, and errors raised by a script.
#include "runtime/ui/message.h"
#include "runtime/ui/object.h"
#include "ui_fixture.h"

#include <QStringList>

namespace {

// Each run of ue_save writes its two parameters to log and answers 5, so a test can tell from the
// log and the result which scripts ran and in what order. ue_empty is declared but has no script.
class n_base : public rt::PowerObject {
public:
    explicit n_base(const QString& cls = QStringLiteral("n_base")) : rt::PowerObject(cls)
    {
        on(QStringLiteral("ue_save"), [this](rt::Event& e) {
            log << QStringLiteral("base %1 %2").arg(e.wordParm).arg(e.longParm);
            return 5L;
        });
        declare(QStringLiteral("ue_empty"));
    }
    QStringList log;
};

class n_derived : public n_base {
public:
    n_derived() : n_base(QStringLiteral("n_derived"))
    {
        // Extends the ancestor's script: runs after it and sees its result.
        on(QStringLiteral("UE_SAVE"), [this](rt::Event& e) {
            log << QStringLiteral("derived saw %1").arg(e.ancestorReturnValue);
            // The ancestor's 5 becomes 6 here, and as the last script to run, this one gives
            // TriggerEvent its result.
            return e.ancestorReturnValue + 1;
        });
    }
};

class n_replacing : public n_base {
public:
    n_replacing() : n_base(QStringLiteral("n_replacing"))
    {
        overrideEvent(QStringLiteral("ue_save"), [this](rt::Event& e) {
            log << QStringLiteral("replacing");
            // The ancestor runs only on request: word parameter 1 gives 5 * 10 = 50 and a base
            // line in the log, anything else gives 0 and no base line.
            if (e.wordParm == 1)
                return e.callAncestor() * 10;
            return 0L;
        });
    }
};

using ObjectEvents = UiTest;

TEST_F(ObjectEvents, TriggerRunsTheAncestorFirstAndAnswersTheLastResult)
{
    n_derived o;
    // Event names match without regard to case: Ue_Save here, ue_save in the base and UE_SAVE in
    // the derived class are one event.
    EXPECT_EQ(o.TriggerEvent(QStringLiteral("Ue_Save"), 3, 7), 6);
    EXPECT_EQ(o.log, (QStringList{QStringLiteral("base 3 7"), QStringLiteral("derived saw 5")}));
}

TEST_F(ObjectEvents, OverrideReplacesTheAncestorUnlessItCallsIt)
{
    n_replacing o;
    EXPECT_EQ(o.TriggerEvent(QStringLiteral("ue_save"), 0, 0), 0);
    EXPECT_EQ(o.log, QStringList{QStringLiteral("replacing")});
    o.log.clear();
    EXPECT_EQ(o.TriggerEvent(QStringLiteral("ue_save"), 1, 2), 50);
    EXPECT_EQ(o.log, (QStringList{QStringLiteral("replacing"), QStringLiteral("base 1 2")}));
}

TEST_F(ObjectEvents, UndeclaredEventIsSkippedWithoutErrorAndDeclaredOneAnswersZero)
{
    n_base o;
    EXPECT_EQ(o.TriggerEvent(QStringLiteral("ue_not_there")), -1);
    EXPECT_EQ(o.PostEvent(QStringLiteral("ue_not_there")), -1);
    EXPECT_EQ(o.TriggerEvent(QStringLiteral("ue_empty")), 0);
    // Had the undeclared event been queued in spite of the -1, it would run here, before the
    // checks that nothing was shown or logged.
    flush();
    EXPECT_TRUE(rt::testing::shownMessages().empty());
    EXPECT_TRUE(o.log.isEmpty());
}

TEST_F(ObjectEvents, DefaultResultIsTheMessageReturnValue)
{
    rt::PowerObject o;
    o.on(QStringLiteral("ue_a"), [] { rt::message().ReturnValue = 42; });
    o.on(QStringLiteral("ue_b"), [](rt::Event&) {});
    // The caller's 9 must neither leak into ue_b, which sets nothing and so answers 0, nor be lost
    // to the 42 that ue_a sets.
    rt::message().ReturnValue = 9;
    EXPECT_EQ(o.TriggerEvent(QStringLiteral("ue_a")), 42);
    EXPECT_EQ(o.TriggerEvent(QStringLiteral("ue_b")), 0); // reset before each event
    EXPECT_EQ(rt::message().ReturnValue, 9);              // the caller's is kept
}

TEST_F(ObjectEvents, PostedEventRunsFromTheEventLoopWithItsParameters)
{
    n_base o;
    QString text;
    o.on(QStringLiteral("ue_query"), [&](rt::Event& e) { text = e.stringParm; });
    EXPECT_EQ(o.PostEvent(QStringLiteral("ue_save"), 0, 1), 1);
    EXPECT_EQ(o.PostEvent(QStringLiteral("ue_query"), 0, QStringLiteral("1")), 1);
    // PostEvent has only queued the two events so far: its 1 means accepted, not run. They run in
    // flush().
    EXPECT_TRUE(o.log.isEmpty());
    EXPECT_TRUE(text.isEmpty());
    flush();
    EXPECT_EQ(o.log, QStringList{QStringLiteral("base 0 1")});
    EXPECT_EQ(text, QStringLiteral("1"));
}

TEST_F(ObjectEvents, PostedEventOfADestroyedObjectIsDropped)
{
    int runs = 0;
    auto* o = new rt::PowerObject;
    o->on(QStringLiteral("ue_late"), [&] { ++runs; });
    EXPECT_EQ(o->PostEvent(QStringLiteral("ue_late")), 1);
    EXPECT_EQ(rt::Destroy(o), 1);
    EXPECT_FALSE(rt::IsValid(o));
    EXPECT_EQ(rt::Destroy(o), -1);
    // The event was accepted while the object lived. Without this turn of the event loop, runs
    // would be 0 whatever Destroy did.
    flush();
    EXPECT_EQ(runs, 0);
}

TEST_F(ObjectEvents, ScriptErrorIsShownAndEndsTheEventWithMinusOne)
{
    rt::PowerObject o;
    bool after = false;
    o.on(QStringLiteral("ue_bad"), [] { throw rt::RuntimeError(QStringLiteral("空对象引用")); });
    // A second script on the same event would run after the first, so after staying false shows
    // that the error ended the whole event, not just the script that threw.
    o.on(QStringLiteral("ue_bad"), [&] { after = true; });
    EXPECT_EQ(o.TriggerEvent(QStringLiteral("ue_bad")), -1);
    EXPECT_FALSE(after);
    ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("空对象引用"));
    EXPECT_EQ(rt::testing::lastMessage().icon, rt::Icon::StopSign);
}

} // namespace
