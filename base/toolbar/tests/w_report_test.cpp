// The report sheet ancestor: its toolbar, the events its buttons post, the
// Ctrl keys and the layout event.
#include "base/toolbar/n_toolbar_button.h"
#include "base/toolbar/n_toolbar_line.h"
#include "base/w_report.h"
#include "toolbar_fixture.h" // PrintTo for QString

#include "runtime/ui/keys.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"
#include "runtime/units.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include "base/toolbar/testing.h"

namespace {

// A report sheet that records its commands and the layout it is told.
class w_report_sheet : public base::w_report {
public:
    w_report_sheet() : base::w_report(QStringLiteral("w_report_sheet"))
    {
        for (const char* ev : {"ue_query", "ue_reset", "ue_filter", "ue_sort", "ue_print"}) {
            const QString name = QString::fromLatin1(ev);
            // Records name and argument together, so the tests can tell the routes apart: a button
            // gives "ue_query:1", a key "ue_query:" with no argument. The name is captured by
            // value because the loop's copy is gone when the event arrives.
            on(name, [this, name](rt::Event& e) { commands << name + QLatin1Char(':') + e.stringParm; });
        }
        // The three numbers are the top of the free area below the toolbar, then the workspace
        // width and height.
        on(QStringLiteral("ue_resize"), [this](rt::Event& e) {
            layouts << QStringLiteral("%1,%2,%3").arg(e.argLong(0)).arg(e.argLong(1)).arg(e.argLong(2));
        });
    }
    QStringList commands;
    QStringList layouts;
};

class Report : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Windows left open by an earlier test are closed before the state is reset, so each test
        // starts with none of them.
        rt::testing::closeAllWindows();
        rt::testing::reset();
        // rt::Open finds a window class by its name, so both classes must be registered before a
        // test opens one.
        rt::WindowRegistry::registerClass<w_report_sheet>(QStringLiteral("w_report_sheet"));
        rt::WindowRegistry::registerClass<base::w_report>(QStringLiteral("w_report"));
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        flush();
    }
    static void flush()
    {
        QCoreApplication::processEvents();
        // Deferred deletions are sent explicitly, because processEvents alone does not deliver
        // them when no event loop is running. Without this, closed windows would live on into
        // later checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T = w_report_sheet> T* open(const char* cls = "w_report_sheet")
    {
        rt::Window* w = nullptr;
        // If opening fails, w stays null and the caller gets null, so the tests assert the pointer
        // before they use it.
        EXPECT_EQ(rt::Open(QString::fromLatin1(cls), nullptr, &w), 1);
        flush();
        // The cast is unchecked: T must be the class registered under cls, as in
        // open<base::w_report>("w_report").
        return static_cast<T*>(w);
    }
    // A left click of the mouse on a button of the toolbar, sent to the
    // toolbar's window alone, so that nothing posted runs before the test
    // looks.
    static void clickButton(base::u_toolbar* tb, long btnnum)
    {
        base::us_rect r;
        // A failed ASSERT leaves only this helper; the calling test goes on without the click.
        ASSERT_TRUE(tb->of_getrect(btnnum, r));
        const QPointF at = base::testing::buttonPoint(*tb, r);
        QWidget* w = tb->widget();
        const QPointF g = w->mapToGlobal(at);
        // The move comes first so that the pointer is over the button before the press, as with a
        // real mouse. The release reports no button held, since the left one is already up by
        // then.
        QMouseEvent move(QEvent::MouseMove, at, g, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QMouseEvent press(QEvent::MouseButtonPress, at, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
};

TEST_F(Report, OpenPutsSixButtonsInThreeGroupsOnTheToolbar)
{
    w_report_sheet* w = open();
    ASSERT_NE(w, nullptr);
    base::u_toolbar* tb = w->toolbar();
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(tb->igo_event.data(), w);
    EXPECT_EQ(tb->x(), 0);
    EXPECT_EQ(tb->y(), 0);
    // Six buttons and three separators. The separators stand at 1, 4 and 7, one in front of each
    // pair of buttons.
    ASSERT_EQ(tb->il_max, 9);
    for (long i : {1, 4, 7}) {
        SCOPED_TRACE(i);
        EXPECT_NE(qobject_cast<base::n_toolbar_line*>(tb->item(i)), nullptr);
    }
    struct Button {
        long index;
        const char* caption;
        const char* event;
        const char* tip;
    } buttons[] = {
        {2, " 检 索(&Q) ", "ue_query", "检索数据"}, {3, "条件重置(&R)", "ue_reset", "条件重置"},
        {5, " 过 滤(&T) ", "ue_filter", "过滤"},    {6, " 排 序(&S) ", "ue_sort", "排序"},
        {8, " 打 印(&P) ", "ue_print", "打印"},     {9, " 退 出(&X) ", "ue_close", "退出"},
    };
    long btnnum = 0;
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.event);
        // Button numbers skip the separators while item indexes count them: button 3 is item 5.
        // of_getrect and clickButton take the button number, item() the index.
        EXPECT_EQ(tb->of_getindex(++btnnum), b.index);
        auto* item = qobject_cast<base::n_toolbar_button*>(tb->item(b.index));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->is_text, QString::fromUtf8(b.caption));
        EXPECT_EQ(item->is_event, QString::fromLatin1(b.event));
        EXPECT_EQ(item->is_parm, QStringLiteral("1"));
        EXPECT_EQ(item->is_tips, QString::fromUtf8(b.tip));
        EXPECT_EQ(item->is_mhelp, QString::fromUtf8(b.tip));
        EXPECT_NE(item->il_bmp, 0u) << "no picture";
    }
    // As high as the query button and 4 pixels more; as wide as the sheet,
    // which is maximised; the layout starts below it.
    base::us_rect r;
    ASSERT_TRUE(tb->of_getrect(1, r));
    EXPECT_GT(r.bottom - r.top, 0);
    // The four extra pixels are added before the conversion to layout units, so the sum is rounded
    // once, as the toolbar's height must be.
    EXPECT_EQ(tb->height(), rt::pixelsToUnits(r.bottom - r.top + 4, rt::Axis::Y));
    EXPECT_EQ(w->windowState(), rt::WindowState::Maximized);
    EXPECT_EQ(tb->width(), w->WorkSpaceWidth());
    // Opening may report the layout more than once, so only the last report is compared. It must
    // exist before back() is called.
    ASSERT_FALSE(w->layouts.isEmpty());
    EXPECT_EQ(w->layouts.back(), QStringLiteral("%1,%2,%3")
                                     .arg(tb->y() + tb->height())
                                     .arg(w->WorkSpaceWidth())
                                     .arg(w->WorkSpaceHeight()));
    // Opening the sheet must not have raised a message box.
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

TEST_F(Report, ButtonsPostTheirCommandsToTheSheet)
{
    w_report_sheet* w = open();
    ASSERT_NE(w, nullptr);
    base::u_toolbar* tb = w->toolbar();
    ASSERT_NE(tb, nullptr);
    for (long b = 1; b <= 5; ++b)
        clickButton(tb, b);
    // Posted: they run once the mouse handling has returned.
    EXPECT_TRUE(w->commands.isEmpty());
    flush();
    EXPECT_EQ(w->commands, (QStringList{"ue_query:1", "ue_reset:1", "ue_filter:1", "ue_sort:1", "ue_print:1"}));
    // The exit button closes the sheet.
    clickButton(tb, 6);
    // The click only posts ue_close, so the sheet is still open here and goes at the next flush().
    EXPECT_TRUE(w->isOpen());
    flush();
    // Looked up by name and not through w, which may already have been deleted by the flush.
    EXPECT_EQ(rt::WindowRegistry::findOpen(QStringLiteral("w_report_sheet")), nullptr);
}

TEST_F(Report, CtrlKeysTriggerTheCommandsAtOnce)
{
    struct Case {
        int key;
        // 2 is Ctrl alone, 3 is Ctrl with Shift and 0 is no modifier. Only 2 may trigger a
        // command; F has none even then.
        int keyflags;
        const char* expected; // "" for none
    } cases[] = {
        {'Q', 2, "ue_query:"}, {'R', 2, "ue_reset:"}, {'T', 2, "ue_filter:"}, {'S', 2, "ue_sort:"},
        {'P', 2, "ue_print:"}, {'Q', 3, ""},          {'Q', 0, ""},           {'F', 2, ""},
        {'X', 3, ""},          {'X', 0, ""},
    };
    w_report_sheet* w = open();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(QChar(c.key)).arg(c.keyflags).toStdString());
        // Cleared for each case, so a command from the previous key cannot satisfy or spoil this
        // one.
        w->commands.clear();
        EXPECT_EQ(rt::testing::pressKey(*w, c.key, c.keyflags), 1);
        // There is no flush() before this check: unlike the buttons, the keys must have run the
        // command by the time pressKey returns.
        if (*c.expected)
            EXPECT_EQ(w->commands, QStringList{QString::fromLatin1(c.expected)});
        else
            EXPECT_TRUE(w->commands.isEmpty());
        EXPECT_TRUE(w->isOpen());
    }
    // Ctrl+X closes the sheet through ue_close, before the key handling ends.
    rt::testing::pressKey(*w, 'X', 2);
    // Read without a flush(), so a close that was merely posted would fail here.
    EXPECT_FALSE(w->isOpen());
}

TEST_F(Report, EveryResizeFitsTheToolbarAndTellsTheLayout)
{
    w_report_sheet* w = open();
    ASSERT_NE(w, nullptr);
    base::u_toolbar* tb = w->toolbar();
    ASSERT_NE(tb, nullptr);
    const int height = tb->height();
    // The sheet opens maximised, so it is set back to normal before it is given a size of its own.
    w->setWindowState(rt::WindowState::Normal);
    w->Resize(2400, 1500);
    flush();
    EXPECT_EQ(tb->width(), w->WorkSpaceWidth());
    EXPECT_EQ(tb->height(), height);
    // The toolbar stands at y 0, so the layout's start equals its height, which the resize must
    // not change.
    EXPECT_EQ(w->layouts.back(),
              QStringLiteral("%1,%2,%3").arg(height).arg(w->WorkSpaceWidth()).arg(w->WorkSpaceHeight()));
    EXPECT_TRUE(tb->bringToTop());
}

TEST_F(Report, CommandsWithoutAScriptDoNothing)
{
    // Opens the ancestor itself, which has none of the handlers that w_report_sheet installs for
    // these events.
    base::w_report* w = open<base::w_report>("w_report");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->toolbar(), nullptr);
    // Stops at button 5 because the sixth closes the sheet; X is left out of the keys below for
    // the same reason.
    for (long b = 1; b <= 5; ++b)
        clickButton(w->toolbar(), b);
    flush();
    for (int key : {'Q', 'R', 'T', 'S', 'P'})
        rt::testing::pressKey(*w, key, 2);
    EXPECT_TRUE(w->isOpen());
    // An event without a handler must pass silently, neither closing the sheet nor showing a
    // message.
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

} // namespace
