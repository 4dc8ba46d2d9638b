// Opening windows by class name, the message object, response windows
// answered by a test, closing and closequery.
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/window.h"
#include "ui_fixture.h"

#include <QPushButton>
#include <QStringList>

namespace {

// Shared by w_list, its button and w_pane, so that the order of events across different objects
// can be checked in one list.
QStringList g_log;

// Travels through the message object as a whole and is fetched by type with structure<s_open>(),
// on the way into the form and on the way back.
struct s_open {
    QString s_event;
    QString ywcode;
};

// A response dialog: shows the plate it was opened with and answers with
// what the clerk confirmed.
class w_ask_plate : public rt::Window {
public:
    w_ask_plate() : rt::Window(QStringLiteral("w_ask_plate"))
    {
        setWindowType(rt::WindowType::Response);
        setTitle(QStringLiteral("输入车牌"));
        sle_plate = new rt::SingleLineEdit(this, QStringLiteral("sle_plate"));
        cb_ok = new rt::CommandButton(this, QStringLiteral("cb_ok"));
        cb_ok->setText(QStringLiteral("确定"));
        // The parameter is picked up in the open event, while the message still holds it: the
        // message object is shared, and closing the dialog puts the answer in the same StringParm.
        on(QStringLiteral("open"), [this] { sle_plate->setText(rt::message().StringParm); });
        cb_ok->on(QStringLiteral("clicked"),
                  [this] { rt::CloseWithReturn(this, sle_plate->text() + QStringLiteral("/确认")); });
    }
    rt::SingleLineEdit* sle_plate;
    rt::CommandButton* cb_ok;
};

// An entry form that takes and gives back the parameter structure.
class w_form : public rt::Window {
public:
    w_form() : rt::Window(QStringLiteral("w_form"))
    {
        setWindowType(rt::WindowType::Response);
        // The form is also opened with plain Open, which passes no structure. The pointer is
        // checked for that case, and received then keeps its empty strings.
        on(QStringLiteral("open"), [this] {
            if (const auto* p = rt::message().structure<s_open>())
                received = *p;
        });
    }
    s_open received;
};

// A main window that logs its events and may refuse to close.
class w_list : public rt::Window {
public:
    w_list() : rt::Window(QStringLiteral("w_list"))
    {
        cb_query = new rt::CommandButton(this, QStringLiteral("cb_query"));
        // Attached while the window is being constructed, which is early enough: the constructor
        // event comes with the opening, just before the window's own open event.
        cb_query->on(QStringLiteral("constructor"), [] { g_log << QStringLiteral("cb_query constructor"); });
        for (const char* ev : {"open", "show", "activate", "close"}) {
            // Each script captures its own copy of the name, as it runs long after this loop
            // variable is gone.
            const QString name = QString::fromLatin1(ev);
            on(name, [name] { g_log << QStringLiteral("w_list ") + name; });
        }
        // A result of 1 refuses the close and 0 allows it. refuse is read at each query, so a test
        // can change its mind about an open window.
        on(QStringLiteral("closequery"), [this] { return refuse ? 1L : 0L; });
    }
    rt::CommandButton* cb_query;
    bool refuse = false;
};

// A window that lives inside its parent's client area. It has its own refuse flag, so a test can
// let the child object to a close that the parent itself would allow.
class w_pane : public rt::Window {
public:
    w_pane() : rt::Window(QStringLiteral("w_pane"))
    {
        setWindowType(rt::WindowType::Child);
        on(QStringLiteral("close"), [] { g_log << QStringLiteral("w_pane close"); });
        on(QStringLiteral("closequery"), [this] { return refuse ? 1L : 0L; });
    }
    bool refuse = false;
};

// Registers the window classes anew for each test, which also puts back the usual factory where a
// test has registered another under the same name.
class Windows : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Cleared after the base SetUp, since closing windows left open there could still write
        // close lines to the log.
        g_log.clear();
        rt::WindowRegistry::registerClass<w_ask_plate>(QStringLiteral("w_ask_plate"));
        rt::WindowRegistry::registerClass<w_form>(QStringLiteral("w_form"));
        rt::WindowRegistry::registerClass<w_list>(QStringLiteral("w_list"));
        rt::WindowRegistry::registerClass<w_pane>(QStringLiteral("w_pane"));
    }
};

TEST_F(Windows, ResponseWindowGetsTheParameterAndItsReturnValueReachesTheOpener)
{
    QString shownPlate;
    // Queued before the opening, because OpenWithParm returns only once the dialog has closed; the
    // callback plays the clerk in between. By then the open event has run, so the field already
    // shows the plate. A failed ASSERT in here leaves only the callback, not the test.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* sle = w.findControl<rt::SingleLineEdit>(QStringLiteral("sle_plate"));
        ASSERT_NE(sle, nullptr);
        shownPlate = sle->text();
        // The click runs the clicked script, which closes the dialog with the field's text plus
        // "/确认". That is the string the opener finds in the message below.
        w.findControl<rt::CommandButton>(QStringLiteral("cb_ok"))->button()->click();
    });
    rt::Window* opened = nullptr;
    EXPECT_EQ(rt::OpenWithParm(QStringLiteral("w_ask_plate"), QStringLiteral("沪A12345"), nullptr, &opened), 1);
    EXPECT_EQ(shownPlate, QStringLiteral("沪A12345"));
    EXPECT_EQ(rt::message().StringParm, QStringLiteral("沪A12345/确认"));
    EXPECT_FALSE(rt::IsValid(opened)); // closed when the call returns
    EXPECT_TRUE(rt::WindowRegistry::openWindows().isEmpty());
    ASSERT_EQ(rt::testing::shownResponseWindows().size(), 1u);
    const auto& shown = rt::testing::shownResponseWindows().front();
    EXPECT_EQ(shown.className, QStringLiteral("w_ask_plate"));
    EXPECT_EQ(shown.title, QStringLiteral("输入车牌"));
    EXPECT_TRUE(shown.answered);
    EXPECT_FALSE(shown.cancelled);
    // The callback was used up by this one dialog and would not answer a later one.
    EXPECT_EQ(rt::testing::pendingResponseCallbacks(), 0);
}

TEST_F(Windows, ResponseOpenedFromAWindowsEventBelongsToItAndHandsBackActivation)
{
    rt::Window* list = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_list"), nullptr, &list), 1);
    QString answer;
    list->on(QStringLiteral("ue_pick"), [&] {
        // No parent is passed: the dialog gets the window whose event is running as its owner,
        // which is what the test checks.
        rt::OpenWithParm(QStringLiteral("w_ask_plate"), QStringLiteral("浙C7"));
        // Copied right after the call, as the next window opened or closed with a parameter
        // overwrites the shared message.
        answer = rt::message().StringParm;
    });
    rt::Window* owner = nullptr;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        owner = w.ParentWindow();
        EXPECT_EQ(rt::WindowRegistry::activeWindow(), &w);
        rt::CloseWithReturn(&w, QStringLiteral("浙C8"));
    });
    // Drops the activate line from opening the list, so the single one counted at the end comes
    // from the dialog handing activation back.
    g_log.clear();
    list->TriggerEvent(QStringLiteral("ue_pick"));
    EXPECT_EQ(owner, list);
    EXPECT_EQ(answer, QStringLiteral("浙C8"));
    EXPECT_EQ(rt::WindowRegistry::activeWindow(), list);
    EXPECT_EQ(g_log.count(QStringLiteral("w_list activate")), 1);
}

TEST_F(Windows, UnansweredResponseWindowIsCancelledAndLeavesNoStaleParameter)
{
    // With no callback queued the dialog is cancelled instead of waiting for ever. The opening
    // still counts as done and answers 1, so a caller learns of the cancel from the empty message:
    // "沪B1", the parameter passed in, must not look like an answer.
    EXPECT_EQ(rt::OpenWithParm(QStringLiteral("w_ask_plate"), QStringLiteral("沪B1")), 1);
    EXPECT_EQ(rt::message().StringParm, QString());
    EXPECT_FALSE(rt::message().hasObjectParm());
    ASSERT_EQ(rt::testing::shownResponseWindows().size(), 1u);
    EXPECT_TRUE(rt::testing::shownResponseWindows().front().cancelled);
    EXPECT_FALSE(rt::testing::shownResponseWindows().front().answered);
    EXPECT_TRUE(rt::WindowRegistry::openWindows().isEmpty());
}

TEST_F(Windows, StructureAndNumberParametersTravelBothWays)
{
    s_open seen;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        // Copied out while the form is open, as the form does not outlive the OpenWithParm call.
        // The cast holds because w_form is the only class opened in this test.
        seen = static_cast<w_form&>(w).received;
        rt::CloseWithReturn(&w, s_open{QStringLiteral("MOD"), QStringLiteral("JY240101")});
    });
    EXPECT_EQ(rt::OpenWithParm(QStringLiteral("w_form"), s_open{QStringLiteral("ADD"), QString()}), 1);
    EXPECT_EQ(seen.s_event, QStringLiteral("ADD"));
    // Points to the structure held by the message, so it is read before the next Open, after which
    // that structure is gone.
    const s_open* back = rt::message().structure<s_open>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->s_event, QStringLiteral("MOD"));
    EXPECT_EQ(back->ywcode, QStringLiteral("JY240101"));

    rt::testing::onNextResponseWindow([](rt::Window& w) { rt::CloseWithReturn(&w, 2.5); });
    EXPECT_EQ(rt::Open(QStringLiteral("w_form")), 1);
    EXPECT_DOUBLE_EQ(rt::message().DoubleParm, 2.5);
    EXPECT_FALSE(rt::message().hasObjectParm()); // the structure of the last call is gone
}

TEST_F(Windows, OpeningRunsConstructorsOpenShowAndActivateInOrder)
{
    rt::Window* w = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_list"), nullptr, &w), 1);
    ASSERT_TRUE(rt::IsValid(w));
    EXPECT_TRUE(w->isOpen());
    EXPECT_TRUE(w->widget()->isVisible());
    // Only the first four entries are compared, so further events after the first activate do not
    // matter. The size is asserted first because mid() would just return a shorter list.
    ASSERT_GE(g_log.size(), 4);
    EXPECT_EQ(g_log.mid(0, 4), (QStringList{QStringLiteral("cb_query constructor"), QStringLiteral("w_list open"),
                                            QStringLiteral("w_list show"), QStringLiteral("w_list activate")}));
    EXPECT_EQ(rt::WindowRegistry::activeWindow(), w);
}

TEST_F(Windows, OpeningAnOpenClassBringsItToTheFrontWithoutASecondOpen)
{
    rt::Window* first = nullptr;
    rt::Window* second = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_list"), nullptr, &first), 1);
    // The class is found whatever the case of its name. The second call still answers 1 and hands
    // out the window already open, so a caller need not tell the two outcomes apart.
    EXPECT_EQ(rt::Open(QStringLiteral("W_LIST"), nullptr, &second), 1);
    EXPECT_EQ(first, second);
    EXPECT_EQ(g_log.count(QStringLiteral("w_list open")), 1);
    EXPECT_EQ(rt::WindowRegistry::openWindows().size(), 1);
    EXPECT_EQ(rt::WindowRegistry::findOpen(QStringLiteral("w_list")), first);
}

TEST_F(Windows, CloseQueryCanRefuseTheClose)
{
    rt::Window* w = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_list"), nullptr, &w), 1);
    auto* list = static_cast<w_list*>(w);
    list->refuse = true;
    // A refused close answers -1 and leaves the window as it was; the close event does not run,
    // since closequery comes before it.
    EXPECT_EQ(rt::Close(w), -1);
    EXPECT_TRUE(rt::IsValid(w));
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(g_log.count(QStringLiteral("w_list close")), 0);

    // The window system's close button asks the same question.
    EXPECT_FALSE(w->widget()->close());
    EXPECT_TRUE(w->isOpen());

    list->refuse = false;
    EXPECT_EQ(rt::Close(w), 1);
    EXPECT_EQ(g_log.count(QStringLiteral("w_list close")), 1);
    EXPECT_FALSE(rt::IsValid(w));
    // A window already closed answers -1 too, so -1 alone does not say that closequery refused.
    EXPECT_EQ(rt::Close(w), -1);
    EXPECT_EQ(rt::WindowRegistry::findOpen(QStringLiteral("w_list")), nullptr);
}

TEST_F(Windows, ChildWindowsCloseFirstAndOneThatRefusesKeepsItsParentOpen)
{
    rt::Window* list = nullptr;
    rt::Window* pane = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_list"), nullptr, &list), 1);
    ASSERT_EQ(rt::Open(QStringLiteral("w_pane"), list, &pane), 1);
    EXPECT_EQ(pane->ParentWindow(), list);
    EXPECT_EQ(pane->widget()->parentWidget(), list->client());

    // Only the child objects here; the list's own refuse is still false. The list must stay open
    // all the same, and the child with it.
    static_cast<w_pane*>(pane)->refuse = true;
    EXPECT_EQ(rt::Close(list), -1);
    EXPECT_TRUE(list->isOpen());
    EXPECT_TRUE(pane->isOpen());

    static_cast<w_pane*>(pane)->refuse = false;
    // Drops the lines from the opening, so the comparison below sees the close events alone, the
    // child's before its parent's.
    g_log.clear();
    EXPECT_EQ(rt::Close(list), 1);
    EXPECT_EQ(g_log, (QStringList{QStringLiteral("w_pane close"), QStringLiteral("w_list close")}));
}

TEST_F(Windows, UnregisteredClassShowsTheErrorAndAnswersMinusOne)
{
    // A pointer that is not null and is never followed: finding null afterwards proves that the
    // failed Open has written to it.
    rt::Window* w = reinterpret_cast<rt::Window*>(1);
    EXPECT_EQ(rt::Open(QStringLiteral("w_nowhere"), nullptr, &w), -1);
    EXPECT_EQ(w, nullptr);
    ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
    const rt::testing::ShownMessage m = rt::testing::lastMessage();
    EXPECT_EQ(m.title, QStringLiteral("错误"));
    EXPECT_EQ(m.text, QStringLiteral("无法打开窗口 w_nowhere：该窗口不可用。"));
    EXPECT_EQ(m.icon, rt::Icon::StopSign);
    // A failed call with a parameter reports in the same way, which makes this the second message
    // on record.
    EXPECT_EQ(rt::OpenWithParm(QStringLiteral("w_nowhere"), 1.0), -1);
    EXPECT_EQ(rt::testing::shownMessages().size(), 2u);
}

// A stand-in put in a class's place, and a class registered meanwhile, go
// when the classes saved before are restored: the saved factory opens again.
TEST_F(Windows, RestoredClassesOpenWithTheFactoriesSaved)
{
    const rt::testing::WindowClasses saved = rt::testing::saveWindowClasses();
    // Takes the place of the registered w_ask_plate. If the restore failed to undo this, the
    // opening below would produce a w_form.
    rt::WindowRegistry::registerClass(QStringLiteral("w_ask_plate"), [] { return new w_form; });
    rt::WindowRegistry::registerClass<w_pane>(QStringLiteral("w_added_meanwhile"));
    rt::testing::restoreWindowClasses(saved);
    EXPECT_FALSE(rt::WindowRegistry::isRegistered(QStringLiteral("w_added_meanwhile")));
    EXPECT_TRUE(rt::WindowRegistry::isRegistered(QStringLiteral("w_list")));
    rt::testing::onNextResponseWindow([](rt::Window& w) {
        // The cast tells which factory was used: it gives null for a w_form, whatever class name
        // the window was opened by.
        auto* ask = dynamic_cast<w_ask_plate*>(&w);
        ASSERT_NE(ask, nullptr);
        ask->cb_ok->button()->click();
    });
    EXPECT_EQ(rt::OpenWithParm(QStringLiteral("w_ask_plate"), QStringLiteral("鄂A10001")), 1);
    EXPECT_EQ(rt::message().StringParm, QStringLiteral("鄂A10001/确认"));
}

TEST_F(Windows, WindowClosedInItsOwnOpenEventLeavesNothingOpen)
{
    rt::WindowRegistry::registerClass(QStringLiteral("w_refuses"), [] {
        auto* w = new rt::Window(QStringLiteral("w_refuses"));
        // The close comes while Open is still at work on the window. Open answers 1 even so, and
        // the window must end up neither listed as open nor as the active one.
        w->on(QStringLiteral("open"), [w] { rt::Close(w); });
        return w;
    });
    EXPECT_EQ(rt::Open(QStringLiteral("w_refuses")), 1);
    EXPECT_TRUE(rt::WindowRegistry::openWindows().isEmpty());
    EXPECT_EQ(rt::WindowRegistry::activeWindow(), nullptr);
}

} // namespace

namespace {

// A dialog whose field holds the focus goes away cleanly when it closes.
TEST_F(Windows, ClosingADialogWithAFocusedFieldLeavesNothingBehind)
{
    rt::Window* list = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_list"), nullptr, &list), 1);
    rt::testing::onNextResponseWindow([](rt::Window& w) {
        auto* sle = w.findControl<rt::SingleLineEdit>(QStringLiteral("sle_plate"));
        ASSERT_NE(sle, nullptr);
        // Puts the focus inside the dialog just before it closes, so the focused field is
        // destroyed along with its window.
        sle->SetFocus();
        rt::CloseWithReturn(&w, QStringLiteral("x"));
    });
    EXPECT_EQ(rt::OpenWithParm(QStringLiteral("w_ask_plate"), QStringLiteral("沪A1"), list), 1);
    // Also delivers deferred deletes, so widgets released with deleteLater() are really destroyed
    // here, before the list and the answer are checked.
    flush();
    EXPECT_TRUE(rt::IsValid(list));
    EXPECT_EQ(rt::message().StringParm, QStringLiteral("x"));
}

} // namespace
