// A transit line worked by hand from the line list, with real keys and
// clicks only: 新增 clicked on the toolbar, the line's name and code typed
// into the fields clicked, a departure added from the timetable's right-click
// menu and typed cell by cell, 保存 clicked, Esc on the stored line, then a
// second line typed and closed with Esc and the question answered 否.
#include "lines_fixture.h"

#include "by_hand.h"
#include "realinput.h"

#include "lines/w_transit_line_list.h"
#include "lines/w_transit_line_register.h"

#include "base/toolbar/testing.h"
#include "base/toolbar/u_toolbar.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/dw/pending_refusal.h"

#include <QDateTimeEdit>
#include <QTest>

using base::testing::clickTool;

namespace {

// The helpers are static, so the lambdas that run inside an open form can call them without
// capturing the test object.
class LineByHand : public LinesTest {
protected:
    static void typeCell(rt::dw::DataWindow& dw, long row, const QString& column, const QString& text)
    {
        // The qualified name is needed: a plain typeCell here would find this member first and
        // call itself without end.
        lines_by_hand::typeCell(dw, row, column, text);
    }

    // The register that 新增 opens next: `opened` once it is there, then
    // `work` on it.
    template <class Work> static void onTheRegister(bool& opened, Work work)
    {
        // The handler runs after this function has returned, so it keeps its own copy of `work`,
        // while `opened` is held by reference and must outlive the form. An ASSERT that fails
        // inside it leaves only the lambda; the test body goes on, which is why callers check
        // `opened` afterwards.
        rt::testing::onNextResponseWindow([&opened, work](rt::Window& w) {
            auto* f = dynamic_cast<lines::w_transit_line_register*>(&w);
            ASSERT_NE(f, nullptr);
            // Set only after the cast has succeeded, so a window of another class leaves the flag
            // false and fails the caller's check too.
            opened = true;
            work(f);
        });
    }

    // The new line's name, Wuhan-Xiangyang, and its number typed into the
    // register's head.
    static void typeLine(lines::w_transit_line_register& f, const QString& line)
    {
        typeCell(*f.dw_master, 1, QStringLiteral("line_name"), QStringLiteral("Wuhan-Xiangyang"));
        typeCell(*f.dw_master, 1, QStringLiteral("line"), line);
    }
};

TEST_F(LineByHand, ANewLineIsTypedSavedAndFoundInTheList)
{
    // The list stays open behind the form for the whole test, because its grid is read again at
    // the end.
    auto* list = openWindow<lines::w_transit_line_list>(QStringLiteral("w_transit_line_list"));
    ASSERT_NE(list, nullptr);
    bool opened = false;
    onTheRegister(opened, [&](lines::w_transit_line_register* f) {
        typeLine(*f, QStringLiteral("L07"));
        // The timetable's menu adds a departure.
        rt::testing::pickNextPopupItem(QStringLiteral("m_add"));
        // Popups are recorded in a growing list, so the size before the click is kept; only a
        // larger size afterwards proves that this click brought up a menu.
        const auto popups = rt::testing::shownPopups().size();
        QPoint at(20, f->dw_1->viewport()->height() / 2);
        QWindow* win = realinput::windowOf(f->dw_1->viewport(), at);
        // The click goes to the QWindow and not to the grid object, so Qt's own delivery decides
        // which widget receives it, as with a real mouse.
        QTest::mouseClick(win, Qt::RightButton, {}, at);
        realinput::settle();
        ASSERT_GT(rt::testing::shownPopups().size(), popups) << "no menu on the timetable";
        // The message may call back() because the check before it has already shown that a popup
        // was recorded. It names the item picked, which tells a wrong pick from a menu item that
        // did nothing.
        ASSERT_GE(f->dw_1->RowCount(), 1) << "the menu added no departure: " << rt::testing::shownPopups().back().picked.toStdString();
        // The last row is taken as the added one, so the cells below are typed into the right
        // departure whatever number it gets.
        const long row = f->dw_1->RowCount();
        typeCell(*f->dw_1, row, QStringLiteral("outno"), QStringLiteral("1"));
        // The empty departure time clicked into: typed into its mask, which puts the colon.
        typeCell(*f->dw_1, row, QStringLiteral("outdate"), QStringLiteral("0730"));
        typeCell(*f->dw_1, row, QStringLiteral("site"), QStringLiteral("Wuhan"));
        // The column holds a full date and time though only a time is typed: 0730 becomes 07:30 in
        // the mask and is kept as 1900-01-01 07:30. A comparison with the time alone would miss a
        // wrong date part.
        EXPECT_EQ(f->dw_1->GetItemDateTime(row, QStringLiteral("outdate")), QDateTime(QDate(1900, 1, 1), QTime(7, 30)))
            << "the typed departure time was lost";
        // Emptied so that the last message read below can only come from this save.
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!")) << messageTexts().join('|').toStdString();
        // Emptied once more, since the check after Esc expects no message at all: a stored line
        // has no changes left to ask about, and the success message would spoil that check.
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        // IsValid has to come first. Esc may already have destroyed the window, and isOpen may be
        // called through `f` only while it still exists.
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen()) << "Esc left the stored line open";
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << messageTexts().join('|').toStdString();
    });
    // The handler prepared above must have run by the time this call returns, as the next lines
    // read its flag and the rows it stored.
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no form";
    // Name and code are looked for in one row, and the count must be exactly 1, so a value stored
    // in the wrong field and a line stored twice both fail.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_main WHERE line = 'L07' AND line_name = 'Wuhan-Xiangyang'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_detail WHERE line = 'L07' AND site = 'Wuhan' "
                                   "AND outno = '1'")),
              1);
    // The test asks for no retrieve here, so the name can be in the grid only if the list read its
    // rows again after the form was closed.
    EXPECT_TRUE(column(*list->dw_report, QStringLiteral("line_name")).contains(QStringLiteral("Wuhan-Xiangyang")));

    // The second line: typed, then Esc and 否; nothing more is stored.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        // This form gets a name but no code. That is enough to make it changed, so Esc has
        // something to ask about.
        auto* f = dynamic_cast<lines::w_transit_line_register*>(&w);
        ASSERT_NE(f, nullptr);
        typeCell(*f->dw_master, 1, QStringLiteral("line_name"), QStringLiteral("Second"));
        rt::testing::clearMessages();
        // The answer has to be waiting before Esc is pressed, because the question opens during
        // that key press. Answer 2 is 否, the second button.
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
        // The whole list is compared, not just the last entry: one question, written as
        // title/text, and no other message before or after it.
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("正在关闭.../保存所做的改变吗?")}));
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    // The count has no WHERE, so it also catches a second line stored under an empty or unexpected
    // code; the one row is L07.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_main")), 1);
}

} // namespace

namespace {

// Here the register is opened directly by runForm with a request, without a list behind it.
// Departures are typed by following the focus from cell to cell, so a wrong Tab order puts values
// into the wrong columns and shows up in the later checks.
class DepartureByHand : public LineByHand {
protected:
    static base::s_open request(const QString& event)
    {
        base::s_open r;
        r.s_event = event;
        return r;
    }
    // 新增 from the timetable's right-click menu.
    static void addFromMenu(lines::w_transit_line_register& f)
    {
        rt::testing::pickNextPopupItem(QStringLiteral("m_add"));
        // The point lies near the bottom edge and not in the middle, because the second call finds
        // a departure already in the grid and the click should fall below the rows.
        QPoint at(20, f.dw_1->viewport()->height() - 10);
        QWindow* win = realinput::windowOf(f.dw_1->viewport(), at);
        QTest::mouseClick(win, Qt::RightButton, {}, at);
        realinput::settle();
    }
    // Types into whatever takes the keys and leaves the cell with Tab.
    static void typeOn(const QString& text)
    {
        // No cell is named, so the caller must be sure where the focus is. A failed ASSERT returns
        // from this helper only, and the caller's next line still runs.
        ASSERT_TRUE(realinput::type(text));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
    }
};

TEST_F(DepartureByHand, ARowAddedFromTheMenuTakesTheKeysAndTheGridKeepsItsColumnsAfterTheSave)
{
    // The checks on the grid must stand inside the lambda, as the form exists only while it runs;
    // what was stored is read after runForm has returned.
    runForm<lines::w_transit_line_register>(QStringLiteral("w_transit_line_register"), request(QStringLiteral("ADD")),
                                            [&](lines::w_transit_line_register& f) {
        typeCell(*f.dw_master, 1, QStringLiteral("line_name"), QStringLiteral("Wuhan-Jingzhou"));
        typeCell(*f.dw_master, 1, QStringLiteral("line"), QStringLiteral("L08"));
        auto& grid = *f.dw_1;
        QRect first;   // the first departure's 出场次序 as the grid first shows it
        for (long n = 1; n <= 2; ++n) {
            SCOPED_TRACE(n);
            addFromMenu(f);
            // Taken once, before anything is typed. The rectangle is relative to the viewport, so
            // any later scrolling would move it, and comparing it again shows whether the grid
            // stayed where it was.
            if (n == 1)
                first = grid.itemRect(1, QStringLiteral("outno"));
            ASSERT_EQ(grid.RowCount(), n);
            EXPECT_EQ(grid.GetRow(), n) << "the new departure is not the current row";
            EXPECT_EQ(grid.GetColumnName(), QStringLiteral("outno"));
            // Real keys go to the widget with the focus. Without this check the typing below could
            // end up in the head and fail much later, with a misleading message.
            ASSERT_EQ(realinput::focused(), grid.editor()) << "the new departure does not take the keys";
            // Each typeOn ends with Tab, so the five calls fill outno, outdate, site, revolution
            // and memo in that order. For n = 2 they type 2, 0800, Wuhan, 3 and note 2.
            typeOn(QString::number(n));
            typeOn(n == 1 ? QStringLiteral("0730") : QStringLiteral("0800"));
            typeOn(QStringLiteral("Wuhan"));
            // One more than the number in outno, so that a value that slipped into the other
            // column cannot pass unnoticed.
            typeOn(QString::number(n + 1));   // 默认转数
            typeOn(QStringLiteral("note %1").arg(n));   // 备注, the last cell the clerk types
        }
        EXPECT_EQ(column(grid, QStringLiteral("outno")), QStringList({"1", "2"}));
        EXPECT_EQ(column(grid, QStringLiteral("revolution")), QStringList({"2", "3"}));
        EXPECT_EQ(grid.GetItemDateTime(2, QStringLiteral("outdate")).time(), QTime(8, 0));
        // Two empty rectangles would compare equal, so the comparisons with `first` mean something
        // only once it is known to have a size.
        ASSERT_FALSE(first.isEmpty());
        EXPECT_EQ(grid.itemRect(1, QStringLiteral("outno")), first) << "Tab out of 备注 scrolled 序号 away";
        rt::testing::clearMessages();
        realinput::click(f.cb_update->widget());
        ASSERT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!")) << messageTexts().join('|').toStdString();
        realinput::settle();
        // The saved line shows the grid as before, every column in its
        // frame, the line's code with its caption.
        EXPECT_EQ(grid.itemRect(1, QStringLiteral("outno")), first) << "the grid scrolled 序号 away";
        // The code was typed into the head alone, yet both departures are expected to show L08 in
        // their own line column.
        const QRect code = grid.itemRect(1, QStringLiteral("line"));
        EXPECT_FALSE(code.isEmpty());
        EXPECT_LE(code.right(), grid.viewport()->width()) << "线路 runs out of the grid's frame";
        EXPECT_EQ(column(grid, QStringLiteral("line")), QStringList({"L08", "L08"}));
        // The response window holds up runForm until it is closed, so the lambda ends by closing
        // it.
        rt::Close(&f);
    });
    // One string per departure keeps the three values of a row together: 1/2/note 1 for the first.
    // In SQL a NULL in any part makes the whole string NULL, so a lost value cannot hide.
    EXPECT_EQ(texts(QStringLiteral("SELECT outno || '/' || revolution || '/' || memo FROM kivu_transit_line_detail ORDER BY outno")),
              QStringList({"1/2/note 1", "2/3/note 2"}));
}

} // namespace

namespace {

// The line with the keys alone: Insert in the list opens the form, Tab walks
// the header's fields, the two calendars in the places of the fields they lie
// over (never into those fields themselves), and on into the timetable;
// Insert there adds a departure with the keys in its first cell, Ctrl+Delete
// takes an empty one away, Alt+U saves.
TEST_F(LineByHand, ALineWithItsStopsIsMadeWithTheKeysAlone)
{
    auto* list = openWindow<lines::w_transit_line_list>(QStringLiteral("w_transit_line_list"));
    ASSERT_NE(list, nullptr);
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<lines::w_transit_line_register*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        // Tells where the keys go, as text that can be compared: dw_master.line_name for a cell,
        // uo_dates for a calendar, a class name for anything else. It reads the live focus, so it
        // is only meaningful once events have settled.
        const auto at = [&]() -> QString {
            QWidget* keys = realinput::focused();
            if (!keys)
                return QStringLiteral("(none)");
            for (auto* dw : {f->dw_master, f->dw_1}) {
                QWidget* own = dw->widget();
                // The focus may be on the DataWindow's widget, on a child of it or on its cell
                // editor. All of these count as its current column, since the widget alone would
                // not say which cell is meant.
                if (keys == own || own->isAncestorOf(keys) || keys == dw->editor())
                    return dw->objectName() + QLatin1Char('.') + dw->GetColumnName();
            }
            // A calendar keeps the focus in an inner widget, so its descendants count as the
            // calendar itself.
            for (auto* p : {f->uo_dates, f->uo_datee})
                if (keys == p->widget() || p->widget()->isAncestorOf(keys))
                    return p->objectName();
            return QString::fromLatin1(keys->metaObject()->className());
        };
        // Moves on and reports the new place in one step, so a comparison of its result both
        // presses Tab and checks where it led.
        const auto tab = [&] {
            realinput::key(Qt::Key_Tab);
            realinput::settle();
            return at();
        };
        realinput::settle();
        ASSERT_TRUE(at().startsWith(QLatin1String("dw_master."))) << at().toStdString();
        // The starting place is recorded before the first Tab, otherwise the walk would lack its
        // first stop.
        QStringList walked{at()};
        QString now = tab();
        // The limit of 24 steps ends the walk even if Tab goes round in the header for ever.
        // Normally it ends at the first place outside the head and the calendars; that place stays
        // in `now` and is not added to `walked`.
        for (int i = 0; i < 24 && (now.startsWith(QLatin1String("dw_master.")) || now.startsWith(QLatin1String("uo_"))); ++i) {
            walked << now;
            // The values are typed as the walk passes their fields, and the Tab at the end of the
            // same round leaves the field. The walk therefore also shows that typing does not
            // disturb the order.
            if (now == QLatin1String("dw_master.line_name")) {
                ASSERT_TRUE(realinput::type(QStringLiteral("Wuhan-Xiaogan")));
            }
            if (now == QLatin1String("dw_master.line")) {
                ASSERT_TRUE(realinput::type(QStringLiteral("L09")));
            }
            now = tab();
        }
        EXPECT_FALSE(walked.contains(QStringLiteral("dw_master.checkdate")) || walked.contains(QStringLiteral("dw_master.opendate")))
            << "Tab stopped in a field under a calendar: " << walked.join(' ').toStdString();
        // Each calendar in the place of its field: 线路审批时间 after 单程公里数,
        // 线路开通时间 after 发车间距.
        const auto after = [&](const char* field) {
            // Gives the stop that follows the first visit to `field`, or an empty string if there
            // is none. indexOf returns -1 for a field never visited; without the test for i >= 0,
            // i + 1 would be 0 and the first stop would be returned as if it were the next one.
            const qsizetype i = walked.indexOf(QString::fromLatin1(field));
            return i >= 0 && i + 1 < walked.size() ? walked[i + 1] : QString();
        };
        EXPECT_EQ(after("dw_master.onewaykilometre"), QStringLiteral("uo_dates")) << walked.join(' ').toStdString();
        EXPECT_EQ(after("uo_dates"), QStringLiteral("dw_master.spacing")) << walked.join(' ').toStdString();
        EXPECT_EQ(after("dw_master.spacing"), QStringLiteral("uo_datee")) << walked.join(' ').toStdString();
        EXPECT_EQ(after("uo_datee"), QStringLiteral("dw_master.carnum")) << walked.join(' ').toStdString();
        // The Insert keys below act on whatever has the focus, so there is no point in going on
        // unless that is the timetable.
        ASSERT_TRUE(now.startsWith(QLatin1String("dw_1"))) << "Tab did not reach the timetable: " << now.toStdString();
        // Two departures are added so that one can be taken away again: the count goes from 2 to
        // 1, and the row that is left is filled in below.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(realinput::key(Qt::Key_Insert));
            realinput::settle();
        }
        ASSERT_EQ(f->dw_1->RowCount(), 2) << "Insert added no departure";
        ASSERT_TRUE(realinput::key(Qt::Key_Delete, Qt::ControlModifier));
        realinput::settle();
        ASSERT_EQ(f->dw_1->RowCount(), 1) << "Ctrl+Delete left the empty departure";
        // After the deletion the focus must be back in a first cell by itself, because no click
        // helps the typing that follows.
        ASSERT_EQ(at(), QStringLiteral("dw_1.outno"));
        ASSERT_TRUE(realinput::type(QStringLiteral("1")));
        ASSERT_EQ(tab(), QStringLiteral("dw_1.outdate"));
        ASSERT_TRUE(realinput::type(QStringLiteral("0730")));
        ASSERT_EQ(tab(), QStringLiteral("dw_1.site"));
        ASSERT_TRUE(realinput::type(QStringLiteral("Wuhan")));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!")) << messageTexts().join('|').toStdString();
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    // No click comes before this key, so the list must already hold the focus when it opens. The
    // handler prepared above runs during this key press.
    ASSERT_TRUE(realinput::key(Qt::Key_Insert));
    realinput::settle();
    ASSERT_TRUE(opened) << "Insert in the list opened no form";
    // The join runs over yw_code, so the departure is counted only if it was stored with the key
    // of its own line and not merely with the same code.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_detail d JOIN kivu_transit_line_main m "
                                   "ON m.yw_code = d.yw_code WHERE m.line = 'L09' AND m.line_name = 'Wuhan-Xiaogan' "
                                   "AND d.site = 'Wuhan' AND d.outno = '1'")),
              1);
}

// A departure time that is no time (25:99) typed into the timetable and
// left (Tab with 站点 typed at once, a click on 站点, Enter, 保存): the
// refusal comes, the cursor is back in 出场时间 with 25:99 to mend, and
// nothing typed elsewhere is lost.
TEST_F(LineByHand, ARefusedDepartureTimeStaysInItsCellToMend)
{
    // The ways of leaving the cell differ in what happens while the refusal is on its way: further
    // keys, a click in the same grid, Enter, or a click on a button outside the grid.
    enum class Leave { Tab, Click, Enter, Save };
    // Each way gets a new list and a new form. None of the lines is stored, so the code L08 can be
    // typed again in every round.
    for (const Leave leave : {Leave::Tab, Leave::Click, Leave::Enter, Leave::Save}) {
        SCOPED_TRACE(int(leave));
        auto* list = openWindow<lines::w_transit_line_list>(QStringLiteral("w_transit_line_list"));
        ASSERT_NE(list, nullptr);
        bool opened = false;
        onTheRegister(opened, [&](lines::w_transit_line_register* f) {
            realinput::settle();
            auto& grid = *f->dw_1;
            typeLine(*f, QStringLiteral("L08"));
            // Insert adds a departure only if the timetable has the focus, and after typeLine that
            // is still in the head.
            realinput::click(grid.viewport(), QPoint(20, grid.viewport()->height() / 2));
            ASSERT_TRUE(realinput::key(Qt::Key_Insert));
            realinput::settle();
            ASSERT_EQ(grid.RowCount(), 1) << "Insert added no departure";
            typeCell(grid, 1, QStringLiteral("outno"), QStringLiteral("1"));
            // Leaving outno has moved the cursor on, so the time below is typed without a click.
            // The mask turns 2599 into 25:99.
            ASSERT_EQ(grid.GetColumnName(), QStringLiteral("outdate"));
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::type(QStringLiteral("2599")));
            switch (leave) {
            case Leave::Tab:
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                // There is deliberately no settle between Tab and these letters: they arrive
                // before the refusal has been dealt with, which is the case where they could get
                // lost or land in the time.
                ASSERT_TRUE(realinput::type(QStringLiteral("Wuhan")));
                break;
            case Leave::Click: realinput::click(grid.viewport(), grid.itemRect(1, QStringLiteral("site")).center()); break;
            case Leave::Enter: ASSERT_TRUE(realinput::key(Qt::Key_Return)); break;
            case Leave::Save: realinput::click(f->cb_update->widget()); break;
            }
            // The message may come some time after the key or click, so it is awaited for up to
            // 300 × 10 ms, about 3 seconds. Running out of time fails nothing here; the checks
            // below do that.
            for (int i = 0; i < 300 && rt::testing::shownMessages().empty(); ++i)
                QTest::qWait(10);
            for (int i = 0; i < 300; ++i) {
                // A message shown does not yet mean the cursor is back. The refusal belonging to
                // this viewport has to be gone or past Waiting before focus and text are looked
                // at.
                const auto* p = rt::dw::PendingRefusal::find(grid.viewport());
                if (!p || p->state() != rt::dw::PendingRefusal::State::Waiting)
                    break;
                QTest::qWait(10);
            }
            realinput::settle();
            // Must stop the handler if the list is empty, as first() may not be called on an empty
            // list.
            ASSERT_FALSE(messageTexts().isEmpty());
            EXPECT_EQ(messageTexts().first(), QStringLiteral("提示/“出场时间”输入的值“25:99”不符合要求"))
                << messageTexts().join('|').toStdString();
            EXPECT_EQ(grid.GetColumnName(), QStringLiteral("outdate"));
            EXPECT_EQ(realinput::focused(), grid.editor());
            // GetText reads what stands in the editor, GetItemValue what the row holds. The
            // refused 25:99 must be in the first and must not have reached the second, which stays
            // null.
            EXPECT_EQ(grid.GetText(), QStringLiteral("25:99"));
            EXPECT_TRUE(grid.GetItemValue(1, QStringLiteral("outdate")).isNull());
            if (leave == Leave::Tab)
                EXPECT_EQ(grid.GetItemString(1, QStringLiteral("site")), QStringLiteral("Wuhan"));
            // The line is still unsaved, so an answer of 否 is laid ready in case closing the form
            // asks about the changes.
            rt::testing::answerNextMessageBox(2);
            rt::Close(f);
            realinput::settle();
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        ASSERT_TRUE(opened);
        // Closed in each round, so the next one starts from a list of its own.
        rt::Close(list);
        realinput::settle();
    }
}

} // namespace

namespace {

// 客运线路 → 新增: a click into 线路开通时间 at its start (the year) and a
// whole date typed without selecting first is the date stored, with or
// without separators; an impossible one is refused in the field's words,
// stays for the clerk to mend, and the save stores nothing of it.
TEST_F(LineByHand, AnOpeningDateTypedFromItsYearIsTheDateStored)
{
    auto* list = openWindow<lines::w_transit_line_list>(QStringLiteral("w_transit_line_list"));
    ASSERT_NE(list, nullptr);
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"2026-06-01", "2026-06-01"},
        {"2026-12-31", "2026-12-31"},
        {"2024-02-29", "2024-02-29"},
        {"20260601", "2026-06-01"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The codes run from K1 to K4, one for each case, so the query after the form finds
        // exactly the line of this round.
        const QString code = QStringLiteral("K%1").arg(++n);
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* f = dynamic_cast<lines::w_transit_line_register*>(&w);
            ASSERT_NE(f, nullptr);
            opened = true;
            typeCell(*f->dw_master, 1, QStringLiteral("line_name"), QStringLiteral("Line ") + code);
            typeCell(*f->dw_master, 1, QStringLiteral("line"), code);
            // The calendar wraps a Qt date editor. The test works on that editor directly, since
            // its section and text are not read through uo_datee.
            auto* edit = f->uo_datee->widget()->findChild<QDateTimeEdit*>();
            ASSERT_NE(edit, nullptr);
            realinput::click(edit, QPoint(4, edit->height() / 2));
            realinput::settle();
            ASSERT_EQ(realinput::focused(), edit);
            // The click 4 pixels from the left edge must have landed in the year. From the month
            // or day section the same keys would give another date and the case would test
            // something else.
            ASSERT_EQ(edit->currentSection(), QDateTimeEdit::YearSection);
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::type(QString::fromLatin1(c.typed)));
            // Saved straight from the field, with no Tab first, so the click on the button has to
            // bring the typed date into the line.
            realinput::click(f->cb_update->widget());
            realinput::settle();
            // Exactly one message is allowed: a refusal shown before the success would make it
            // two.
            EXPECT_EQ(rt::testing::shownMessages().size(), 1u) << messageTexts().join('|').toStdString();
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.stored));
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
        });
        clickTool(*list->dw_toolbar, QStringLiteral("新增"));
        ASSERT_TRUE(opened);
        // The column holds date and time as text, so the first ten characters are the date:
        // 2026-06-01 for the typed 20260601.
        EXPECT_EQ(text(QStringLiteral("SELECT substr(opendate, 1, 10) FROM kivu_transit_line_main WHERE line = '%1'").arg(code)),
                  QString::fromLatin1(c.stored));
    }

    // An impossible date: 保存 clicked while its refusal waits tells it and
    // goes no further; the line is stored once the date is mended.
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        auto* f = dynamic_cast<lines::w_transit_line_register*>(&w);
        ASSERT_NE(f, nullptr);
        opened = true;
        typeCell(*f->dw_master, 1, QStringLiteral("line_name"), QStringLiteral("Line K9"));
        typeCell(*f->dw_master, 1, QStringLiteral("line"), QStringLiteral("K9"));
        auto* edit = f->uo_datee->widget()->findChild<QDateTimeEdit*>();
        realinput::click(edit, QPoint(4, edit->height() / 2));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::type(QStringLiteral("2026-02-30")));
        realinput::click(f->cb_update->widget());
        realinput::settle();
        // The refusal must be the only message. A success or a second error after it would mean
        // that the save had gone on.
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("提示/“线路开通时间”输入的值“2026-02-30”不符合要求")}));
        // Counted while the form is still open, before the date is mended; afterwards the same
        // line is stored and the count would no longer tell.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_main WHERE line = 'K9'")), 0);
        EXPECT_EQ(realinput::focused(), edit);
        EXPECT_EQ(edit->text(), QStringLiteral("2026-02-30"));
        // The cursor is put at the end and the two digits of the day are removed: 2026-02-30
        // becomes 2026-02-, and 28 makes it a real date.
        ASSERT_TRUE(realinput::key(Qt::Key_End));
        ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
        ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
        ASSERT_TRUE(realinput::type(QStringLiteral("28")));
        rt::testing::clearMessages();
        realinput::click(f->cb_update->widget());
        realinput::settle();
        EXPECT_EQ(rt::testing::shownMessages().size(), 1u) << messageTexts().join('|').toStdString();
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(text(QStringLiteral("SELECT substr(opendate, 1, 10) FROM kivu_transit_line_main WHERE line = 'K9'")),
              QStringLiteral("2026-02-28"));
}

} // namespace
