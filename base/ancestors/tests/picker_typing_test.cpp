// A date typed into a picker is the date it holds, wherever the typing
// began: with or without separators, at 00:00:00 where the field shows the
// date alone and with the time of day held where it shows one, an
// impossible or partial one refused with the field's message and left to
// the clerk to mend with the keys of a text; a picker that may hold no date
// emptied by the keys and opening its calendar from them.
#include "base/uo_comctl_datetime.h"
#include "base/w_master.h"
#include "window_fixture.h"
#include "realinput.h"
#include "typing.h"

#include "runtime/ui/testing.h"
#include "runtime/value.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

inline void PrintTo(const QDateTime& d, std::ostream* os)
{
    *os << d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

namespace {

using base::uo_comctl_datetime;

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return rt::makeDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// A picker that may hold no date, as the entry forms place them.
class uo_maybe_empty : public uo_comctl_datetime {
public:
    uo_maybe_empty(rt::PowerObject* parent, const QString& name) : uo_comctl_datetime(parent, name)
    {
        setMayBeEmpty();
    }
    void show(const QDateTime& when) { showMoment(when); }
};

class w_pickers : public base::w_master {
public:
    w_pickers() : base::w_master(QStringLiteral("w_pickers"))
    {
        plain = new uo_comctl_datetime(this, QStringLiteral("plain"));
        timed = new uo_comctl_datetime(this, QStringLiteral("timed"));
        timed->Move(0, 120);
        timed->Resize(900, 84);
        maybe = new uo_maybe_empty(this, QStringLiteral("maybe"));
        maybe->Move(0, 240);
        after = new uo_comctl_datetime(this, QStringLiteral("after"));
        after->Move(0, 360);
        plain->setTabOrder(10);
        timed->setTabOrder(20);
        maybe->setTabOrder(30);
        after->setTabOrder(40);
    }
    uo_comctl_datetime* plain;
    uo_comctl_datetime* timed;
    uo_maybe_empty* maybe;
    uo_comctl_datetime* after;
};

QDateTimeEdit* editorOf(const rt::Control* c) { return c->widget()->findChild<QDateTimeEdit*>(); }

// A refusal as the clerk leaves a field waits for the keys to stop: true
// once count messages in all have been shown.
bool awaitMessages(std::size_t count)
{
    const bool shown = QTest::qWaitFor([count] { return rt::testing::shownMessages().size() >= count; }, 5000);
    realinput::settle();
    return shown;
}

class PickerTyping : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        rt::WindowRegistry::registerClass<w_pickers>(QStringLiteral("w_pickers"));
        rt::setClockForTesting(at(2027, 1, 1, 13, 52, 17));
        rt::Window* opened = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_pickers"), nullptr, &opened), 1);
        w = static_cast<w_pickers*>(opened);
        realinput::settle();
        w->widget()->activateWindow();
        realinput::settle();
        ASSERT_TRUE(w->timed->of_setformat(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    void TearDown() override
    {
        rt::setClockForTesting(std::nullopt);
        WindowTest::TearDown();
    }
    // A click into the field, Ctrl+A and the text typed over it.
    static void typeOver(uo_comctl_datetime& picker, const QString& text)
    {
        QDateTimeEdit* e = editorOf(&picker);
        ASSERT_NE(e, nullptr);
        realinput::click(e, QPoint(6, e->height() / 2));
        ASSERT_EQ(realinput::focused(), e);
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(realinput::type(text));
    }
    w_pickers* w = nullptr;
};

} // namespace

TEST_F(PickerTyping, ADateTypedOverTheWholeFieldIsTheDateHeld)
{
    struct Case {
        const char* picker;
        const char* typed;
        QDateTime held;   // invalid: refused, the moment before stays
        const char* shown;
    };
    // Held at another time of day than the clock's: the time kept is the
    // one held, never the clock's.
    const QDateTime before = at(2027, 12, 31, 8, 15, 42);
    const Case cases[] = {
        {"plain", "2023-12-31", at(2023, 12, 31), "2023-12-31"},
        {"plain", "20231231", at(2023, 12, 31), "2023-12-31"},
        {"plain", "2024-02-29", at(2024, 2, 29), "2024-02-29"},
        {"plain", "2024/3/5", at(2024, 3, 5), "2024-03-05"},
        {"plain", "2023-02-29", QDateTime(), "2023-02-29"},
        // A time of day where the field shows the date alone: refused
        // whole, never cut to its date; midnight is the day itself.
        {"plain", "2026-06-01 08:15", QDateTime(), "2026-06-01 08:15"},
        {"plain", "20260601 0815", QDateTime(), "20260601 0815"},
        {"plain", "2026-06-01 00:00", at(2026, 6, 1), "2026-06-01"},
        {"plain", "20230229", QDateTime(), "20230229"},
        {"timed", "2025-01-01 08:30", at(2025, 1, 1, 8, 30), "2025-01-01 08:30:00"},
        {"timed", "2025-01-01 08:30:15", at(2025, 1, 1, 8, 30, 15), "2025-01-01 08:30:15"},
        {"timed", "2025-01-01", at(2025, 1, 1, 8, 15, 42), "2025-01-01 08:15:42"},
        {"timed", "2025-01-01 25:00", QDateTime(), "2025-01-01 25:00"},
        {"maybe", "2023-12-31", at(2023, 12, 31), "2023-12-31"},
        {"maybe", "2023-13-01", QDateTime(), "2023-13-01"},
        {"maybe", "2026-06-01 08:15", QDateTime(), "2026-06-01 08:15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picker) + " " + c.typed);
        auto* picker = w->findChild<uo_comctl_datetime*>(QString::fromLatin1(c.picker));
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->of_setdatetime(before));
        picker->setCaption(QStringLiteral("到期日"));
        rt::testing::clearMessages();
        ASSERT_NO_FATAL_FAILURE(typeOver(*picker, QString::fromLatin1(c.typed)));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        QDateTimeEdit* e = editorOf(picker);
        if (c.held.isValid()) {
            EXPECT_TRUE(testsupport::awaitNoRefusal(e));
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
            EXPECT_EQ(picker->of_getdatetime(), c.held);
            EXPECT_NE(realinput::focused(), e);
        } else {
            EXPECT_TRUE(awaitMessages(1));
            EXPECT_EQ(rt::testing::lastMessage().text,
                      QStringLiteral("“到期日”输入的值“%1”不符合要求").arg(QString::fromLatin1(c.typed)));
            EXPECT_EQ(e->text(), QString::fromLatin1(c.shown)) << "the refused text is shown as typed";
            EXPECT_EQ(picker->of_getdatetime(), before);
            EXPECT_EQ(realinput::focused(), e) << "the refused text is the clerk's to mend";
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        }
        if (c.held.isValid()) {
            EXPECT_EQ(e->text(), QString::fromLatin1(c.shown));
        }
        rt::testing::clearMessages();
    }
}

// Backspace over the whole text of a picker that may hold no date empties
// it; a picker that must hold one keeps its date. The empty field takes a
// typed date, the arrows start from today and F4, Alt+Down and Space open
// its calendar on today's date.
TEST_F(PickerTyping, AnEmptyablePickerIsEmptiedAndFilledByTheKeys)
{
    QDateTimeEdit* e = editorOf(w->maybe);
    ASSERT_TRUE(w->maybe->of_setdatetime(at(2027, 12, 31)));
    ASSERT_NO_FATAL_FAILURE(typeOver(*w->maybe, QString()));
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    realinput::settle();
    EXPECT_FALSE(w->maybe->of_getdatetime().isValid());
    EXPECT_EQ(e->text().trimmed(), QString());

    // Backspace from the end of the date takes it back to nothing, and a
    // date typed then is the date typed.
    ASSERT_TRUE(w->maybe->of_setdatetime(at(2027, 12, 31)));
    realinput::click(e, QPoint(e->width() / 2, e->height() / 2));
    ASSERT_TRUE(realinput::key(Qt::Key_End));
    ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
    EXPECT_EQ(e->text(), QStringLiteral("2027-12-3"));
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
    EXPECT_EQ(e->text().trimmed(), QString());
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    realinput::settle();
    EXPECT_FALSE(w->maybe->of_getdatetime().isValid());
    realinput::click(e, QPoint(e->width() / 2, e->height() / 2));
    ASSERT_TRUE(realinput::type(QStringLiteral("2024-02-29")));
    EXPECT_EQ(w->maybe->of_getdatetime().date(), QDate(2024, 2, 29));

    // A picker that must hold a date refuses to be emptied, in its words,
    // and keeps its date; the empty text stays for the clerk to mend, never
    // replaced by the date unseen. Esc shows the date held again.
    ASSERT_TRUE(w->plain->of_setdatetime(at(2027, 12, 31)));
    w->plain->setCaption(QStringLiteral("日期到"));
    rt::testing::clearMessages();
    ASSERT_NO_FATAL_FAILURE(typeOver(*w->plain, QString()));
    ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    ASSERT_TRUE(awaitMessages(1));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("“日期到”输入的值“”不符合要求"));
    EXPECT_EQ(w->plain->of_getdatetime().date(), QDate(2027, 12, 31));
    EXPECT_EQ(realinput::focused(), editorOf(w->plain));
    EXPECT_EQ(editorOf(w->plain)->text().trimmed(), QString());
    ASSERT_TRUE(realinput::key(Qt::Key_Escape));
    EXPECT_EQ(editorOf(w->plain)->text(), QStringLiteral("2027-12-31"));
    rt::testing::clearMessages();

    // Typed into the empty field, with separators, the date typed is held
    // and shown.
    w->maybe->show(QDateTime());
    realinput::click(e, QPoint(6, e->height() / 2));
    ASSERT_TRUE(realinput::type(QStringLiteral("2027-01-03")));
    EXPECT_EQ(e->text(), QStringLiteral("2027-01-03"));
    EXPECT_EQ(w->maybe->of_getdatetime().date(), QDate(2027, 1, 3));

    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
        QDate held;   // after Return
    };
    const Case cases[] = {
        {"F4", Qt::Key_F4, Qt::NoModifier, true, QDate(2027, 1, 1)},
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier, true, QDate(2027, 1, 1)},
        {"Space", Qt::Key_Space, Qt::NoModifier, true, QDate(2027, 1, 1)},
        {"Up", Qt::Key_Up, Qt::NoModifier, false, QDate(2028, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->maybe->show(QDateTime());
        realinput::click(e, QPoint(6, e->height() / 2));
        ASSERT_EQ(realinput::focused(), e);
        ASSERT_TRUE(realinput::key(c.key, c.modifiers));
        realinput::settle();
        QCalendarWidget* calendar = e->calendarWidget();
        EXPECT_EQ(calendar->isVisible(), c.opens);
        if (c.opens) {
            EXPECT_EQ(calendar->selectedDate(), QDate(2027, 1, 1));
            ASSERT_TRUE(realinput::key(Qt::Key_Return));
            realinput::settle();
        }
        EXPECT_EQ(w->maybe->of_getdatetime().date(), c.held);
        EXPECT_EQ(e->date(), c.held);
    }
}

namespace {

// Where the clerk begins: a click on the year, the month or the day of the
// date shown, Tab from the field before, or right after a date typed (the
// cursor left in its day).
enum class Start { Year, Month, Day, Tab, AfterADate };

const char* nameOf(Start s)
{
    switch (s) {
    case Start::Year: return "click on the year";
    case Start::Month: return "click on the month";
    case Start::Day: return "click on the day";
    case Start::Tab: return "Tab into the field";
    case Start::AfterADate: return "after a date typed";
    }
    return "";
}

// A click on the character at index of the text the picker shows.
void clickOnCharacter(QDateTimeEdit* e, int index)
{
    auto* line = e->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    realinput::clickOnCharacter(line, index);
    realinput::settle();
}

} // namespace

// The digits typed make up the date as typed, whatever field of the date
// the cursor was in: never the digits spread over the fields from there.
TEST_F(PickerTyping, AWholeDateTypedFromWhereverTheClerkStartsIsTheDateTyped)
{
    struct Case {
        const char* typed;
        QDate held;
    };
    const Case cases[] = {
        {"2026-06-01", QDate(2026, 6, 1)},
        {"2026-12-31", QDate(2026, 12, 31)},
        {"2024-02-29", QDate(2024, 2, 29)},
        {"20260601", QDate(2026, 6, 1)},
        {"2026/6/1", QDate(2026, 6, 1)},
    };
    for (auto* picker : {static_cast<uo_comctl_datetime*>(w->maybe), w->after}) {
        QDateTimeEdit* e = editorOf(picker);
        for (const Start start : {Start::Year, Start::Month, Start::Day, Start::Tab, Start::AfterADate}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(picker->objectName().toStdString() + ", " + nameOf(start) + ", " + c.typed);
                ASSERT_TRUE(picker->of_setdatetime(at(2027, 1, 20, 8, 15, 42)));
                rt::testing::clearMessages();
                switch (start) {
                case Start::Year:
                case Start::Month:
                case Start::Day: {
                    const int index = start == Start::Year ? 1 : start == Start::Month ? 6 : 9;
                    ASSERT_NO_FATAL_FAILURE(clickOnCharacter(e, index));
                    const auto section = start == Start::Year    ? QDateTimeEdit::YearSection
                                         : start == Start::Month ? QDateTimeEdit::MonthSection
                                                                 : QDateTimeEdit::DaySection;
                    ASSERT_EQ(e->currentSection(), section) << "the click missed its field";
                    break;
                }
                case Start::Tab: {
                    QDateTimeEdit* previous = editorOf(picker == w->after ? static_cast<uo_comctl_datetime*>(w->maybe) : w->timed);
                    realinput::click(previous, QPoint(6, previous->height() / 2));
                    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                    realinput::settle();
                    break;
                }
                case Start::AfterADate:
                    realinput::click(e, QPoint(6, e->height() / 2));
                    ASSERT_TRUE(realinput::type(QStringLiteral("2025-03-04")));
                    ASSERT_EQ(picker->of_getdatetime(), at(2025, 3, 4));
                    ASSERT_EQ(e->currentSection(), QDateTimeEdit::DaySection);
                    break;
                }
                ASSERT_EQ(realinput::focused(), e);
                ASSERT_TRUE(realinput::type(QString::fromLatin1(c.typed)));
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                EXPECT_TRUE(testsupport::awaitNoRefusal(e));
                EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
                EXPECT_EQ(picker->of_getdatetime(), rt::makeDateTime(c.held, QTime(0, 0)));
                EXPECT_EQ(e->text(), c.held.toString(QStringLiteral("yyyy-MM-dd")));
            }
        }
    }
}

// A part of a date, typed from any field, is no date: the picker refuses it
// in the field's words as the clerk leaves, keeps the date held and shows
// the text typed for the clerk to mend.
TEST_F(PickerTyping, APartOfADateIsRefusedWhereverTheTypingBegan)
{
    QDateTimeEdit* e = editorOf(w->after);
    w->after->setCaption(QStringLiteral("下次缴费:"));
    for (const char* typed : {"777", "2026", "2026-12", "202612"}) {
        for (const Start start : {Start::Year, Start::Day, Start::Tab}) {
            SCOPED_TRACE(std::string(nameOf(start)) + ", " + typed);
            ASSERT_TRUE(w->after->of_setdatetime(at(2027, 3, 31)));
            rt::testing::clearMessages();
            if (start == Start::Tab) {
                QDateTimeEdit* previous = editorOf(w->maybe);
                realinput::click(previous, QPoint(6, previous->height() / 2));
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                realinput::settle();
            } else {
                ASSERT_NO_FATAL_FAILURE(clickOnCharacter(e, start == Start::Year ? 1 : 9));
            }
            ASSERT_EQ(realinput::focused(), e);
            ASSERT_TRUE(realinput::type(QString::fromLatin1(typed)));
            EXPECT_EQ(e->text(), QString::fromLatin1(typed));
            // Tab goes on at once; the refusal comes once the keys stop,
            // the cursor back in the field.
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            EXPECT_NE(realinput::focused(), e);
            EXPECT_TRUE(rt::testing::shownMessages().empty());
            ASSERT_TRUE(awaitMessages(1));
            ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
            EXPECT_EQ(rt::testing::lastMessage().text,
                      QStringLiteral("“下次缴费”输入的值“%1”不符合要求").arg(QString::fromLatin1(typed)));
            EXPECT_EQ(w->after->of_getdatetime(), at(2027, 3, 31));
            EXPECT_EQ(realinput::focused(), e);
            EXPECT_EQ(e->text(), QString::fromLatin1(typed));
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            EXPECT_EQ(e->text(), QStringLiteral("2027-03-31"));
        }
    }
}

// After a refusal the field is the clerk's again: the keys that edit a text
// work on the text refused, the refusal comes again only when the clerk
// leaves the field with a text that still names no date.
TEST_F(PickerTyping, ARefusedDateIsMendedWithTheKeysOfAText)
{
    QDateTimeEdit* e = editorOf(w->plain);
    auto* line = e->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    w->plain->setCaption(QStringLiteral("线路开通时间"));
    ASSERT_TRUE(w->plain->of_setdatetime(at(2027, 1, 20)));
    rt::testing::clearMessages();
    const auto refused = [&](const char* typed) {
        return QStringLiteral("“线路开通时间”输入的值“%1”不符合要求").arg(QString::fromLatin1(typed));
    };
    ASSERT_NO_FATAL_FAILURE(clickOnCharacter(e, 1));
    ASSERT_TRUE(realinput::type(QStringLiteral("2023-02-29")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    ASSERT_TRUE(awaitMessages(1));
    ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
    EXPECT_EQ(rt::testing::lastMessage().text, refused("2023-02-29"));
    ASSERT_EQ(realinput::focused(), e);
    // The refused text stands selected: a digit typed replaces it.
    EXPECT_EQ(line->selectedText(), QStringLiteral("2023-02-29"));
    ASSERT_TRUE(realinput::type(QStringLiteral("2")));
    EXPECT_EQ(e->text(), QStringLiteral("2"));
    ASSERT_TRUE(realinput::type(QStringLiteral("023-13-01")));

    // The keys that move and select in a text bring no refusal.
    struct Step {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* selected;
        int cursor;
    };
    const Step steps[] = {
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "2023-13-01", 10},
        {"Home", Qt::Key_Home, Qt::NoModifier, "", 0},
        {"End", Qt::Key_End, Qt::NoModifier, "", 10},
        {"Left", Qt::Key_Left, Qt::NoModifier, "", 9},
        {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier, "2023-13-0", 0},
        {"Right", Qt::Key_Right, Qt::NoModifier, "", 9},
        {"Home again", Qt::Key_Home, Qt::NoModifier, "", 0},
        {"Shift+End", Qt::Key_End, Qt::ShiftModifier, "2023-13-01", 10},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(realinput::key(s.key, s.modifiers));
        realinput::settle();
        EXPECT_EQ(rt::testing::shownMessages().size(), 1u) << rt::testing::lastMessage().text.toStdString();
        EXPECT_EQ(realinput::focused(), e);
        EXPECT_EQ(e->text(), QStringLiteral("2023-13-01"));
        EXPECT_EQ(line->selectedText(), QString::fromLatin1(s.selected));
        EXPECT_EQ(line->cursorPosition(), s.cursor);
    }
    // Leaving the field with the date still impossible refuses it again.
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    ASSERT_TRUE(awaitMessages(2));
    ASSERT_EQ(rt::testing::shownMessages().size(), 2u);
    ASSERT_EQ(realinput::focused(), e);
    EXPECT_EQ(rt::testing::lastMessage().text, refused("2023-13-01"));
    EXPECT_EQ(w->plain->of_getdatetime(), at(2027, 1, 20));

    // The month mended in place: the cursor moved to it, the two digits
    // selected and typed over; the whole date is then the date held.
    ASSERT_TRUE(realinput::key(Qt::Key_Home));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(realinput::key(Qt::Key_Right));
    ASSERT_TRUE(realinput::key(Qt::Key_Right, Qt::ShiftModifier));
    ASSERT_TRUE(realinput::key(Qt::Key_Right, Qt::ShiftModifier));
    EXPECT_EQ(line->selectedText(), QStringLiteral("13"));
    ASSERT_TRUE(realinput::type(QStringLiteral("12")));
    EXPECT_EQ(w->plain->of_getdatetime(), at(2023, 12, 1));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    EXPECT_TRUE(testsupport::awaitNoRefusal(e));
    EXPECT_EQ(rt::testing::shownMessages().size(), 2u) << rt::testing::lastMessage().text.toStdString();
    EXPECT_EQ(e->text(), QStringLiteral("2023-12-01"));
    EXPECT_NE(realinput::focused(), e);

    // Backspace and Delete take away one character each, the clipboard's
    // keys cut and put back.
    ASSERT_TRUE(w->plain->of_setdatetime(at(2027, 1, 20)));
    realinput::click(e, QPoint(6, e->height() / 2));
    ASSERT_TRUE(realinput::type(QStringLiteral("2023-02-30")));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    ASSERT_TRUE(awaitMessages(3));
    ASSERT_EQ(rt::testing::shownMessages().size(), 3u);
    ASSERT_EQ(realinput::focused(), e);
    ASSERT_TRUE(realinput::key(Qt::Key_End));
    ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
    EXPECT_EQ(e->text(), QStringLiteral("2023-02-3"));
    ASSERT_TRUE(realinput::key(Qt::Key_Home));
    ASSERT_TRUE(realinput::key(Qt::Key_Delete));
    EXPECT_EQ(e->text(), QStringLiteral("023-02-3"));
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    ASSERT_TRUE(realinput::key(Qt::Key_X, Qt::ControlModifier));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("023-02-3"));
    QGuiApplication::clipboard()->setText(QStringLiteral("2023-02-28"));
    ASSERT_TRUE(realinput::key(Qt::Key_V, Qt::ControlModifier));
    EXPECT_EQ(w->plain->of_getdatetime(), at(2023, 2, 28));
    EXPECT_EQ(rt::testing::shownMessages().size(), 3u) << rt::testing::lastMessage().text.toStdString();
}

// A picker that shows the long date takes the date typed as it shows it,
// or as any other date is typed.
TEST_F(PickerTyping, ALongDateIsTypedAsTheFieldShowsIt)
{
    ASSERT_TRUE(w->after->of_setformat(QStringLiteral("yyyy年M月d日")));
    QDateTimeEdit* e = editorOf(w->after);
    for (const char* typed : {"2024年3月5日", "2024-03-05", "20240305"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(w->after->of_setdatetime(at(2027, 1, 20)));
        rt::testing::clearMessages();
        ASSERT_NO_FATAL_FAILURE(clickOnCharacter(e, 1));
        ASSERT_TRUE(realinput::type(QString::fromUtf8(typed)));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        EXPECT_TRUE(testsupport::awaitNoRefusal(e));
        EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
        EXPECT_EQ(w->after->of_getdatetime(), at(2024, 3, 5));
        EXPECT_EQ(e->text(), QStringLiteral("2024年3月5日"));
    }
}

// Backspace over a field of the date clicked takes that field away as in a
// text, and what is typed there makes up the date; a date left incomplete
// is refused, never put back without a word.
TEST_F(PickerTyping, BackspaceInTheDateShownEditsItAsAText)
{
    QDateTimeEdit* e = editorOf(w->plain);
    w->plain->setCaption(QStringLiteral("购买日期"));
    ASSERT_TRUE(w->plain->of_setdatetime(at(2027, 12, 30)));
    rt::testing::clearMessages();
    ASSERT_NO_FATAL_FAILURE(clickOnCharacter(e, 6));
    ASSERT_EQ(e->currentSection(), QDateTimeEdit::MonthSection);
    ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
    EXPECT_EQ(e->text(), QStringLiteral("2027--30"));
    ASSERT_TRUE(realinput::type(QStringLiteral("06")));
    EXPECT_EQ(w->plain->of_getdatetime(), at(2027, 6, 30));
    EXPECT_EQ(e->text(), QStringLiteral("2027-06-30"));

    ASSERT_NO_FATAL_FAILURE(clickOnCharacter(e, 9));
    ASSERT_EQ(e->currentSection(), QDateTimeEdit::DaySection);
    ASSERT_TRUE(realinput::key(Qt::Key_Delete));
    EXPECT_EQ(e->text(), QStringLiteral("2027-06-"));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    ASSERT_TRUE(awaitMessages(1));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("“购买日期”输入的值“2027-06-”不符合要求"));
    EXPECT_EQ(w->plain->of_getdatetime(), at(2027, 6, 30));
    EXPECT_EQ(e->text(), QStringLiteral("2027-06-"));
}

// Backspace takes one character of the text typed, whether the typing was
// a whole date taken just now or a longer text being mended: never the
// field of the date the editor shows selected as well.
TEST_F(PickerTyping, EachBackspaceTakesOneCharacterOfTheTextTyped)
{
    QDateTimeEdit* e = editorOf(w->plain);
    w->plain->setCaption(QStringLiteral("下次缴费"));
    struct Case {
        const char* typed;
        std::vector<const char*> after;   // the text after each Backspace
        const char* mend;                  // typed at the end then
        int day;                           // of June 2026, held after Tab
    };
    const Case cases[] = {
        {"2026-06-01 1", {"2026-06-01 ", "2026-06-01", "2026-06-0"}, "2", 2},
        {"2026-06-01", {"2026-06-0", "2026-06-"}, "15", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(w->plain->of_setdatetime(at(2027, 1, 20)));
        rt::testing::clearMessages();
        realinput::click(e, QPoint(6, e->height() / 2));
        ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
        ASSERT_TRUE(testsupport::typeAtPace(QString::fromLatin1(c.typed)));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.typed));
        for (const char* left : c.after) {
            ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
            QTest::qWait(20);
            EXPECT_EQ(e->text(), QString::fromLatin1(left));
        }
        // What is left is mended into the date stored.
        ASSERT_TRUE(testsupport::typeAtPace(QString::fromLatin1(c.mend)));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        EXPECT_TRUE(testsupport::awaitNoRefusal(e));
        EXPECT_EQ(rt::testing::shownMessages().size(), 0u) << rt::testing::lastMessage().text.toStdString();
        EXPECT_EQ(w->plain->of_getdatetime(), at(2026, 6, c.day));
    }
}
