// A date typed into a picker over its whole text is the date it holds: with
// or without separators, its time of day kept where the field shows one,
// an impossible one refused with the field's message, a picker that may
// hold no date emptied by the keys and opening its calendar from them.
#include "base/uo_comctl_datetime.h"
#include "base/w_master.h"
#include "window_fixture.h"
#include "realinput.h"

#include "runtime/ui/testing.h"
#include "runtime/value.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>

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
    const QDateTime before = at(2027, 12, 31, 13, 52, 17);
    const Case cases[] = {
        {"plain", "2023-12-31", at(2023, 12, 31, 13, 52, 17), "2023-12-31"},
        {"plain", "20231231", at(2023, 12, 31, 13, 52, 17), "2023-12-31"},
        {"plain", "2024-02-29", at(2024, 2, 29, 13, 52, 17), "2024-02-29"},
        {"plain", "2024/3/5", at(2024, 3, 5, 13, 52, 17), "2024-03-05"},
        {"plain", "2023-02-29", QDateTime(), "2023-02-29"},
        {"plain", "20230229", QDateTime(), "2023-02-29"},
        {"timed", "2025-01-01 08:30", at(2025, 1, 1, 8, 30), "2025-01-01 08:30:00"},
        {"timed", "2025-01-01 08:30:15", at(2025, 1, 1, 8, 30, 15), "2025-01-01 08:30:15"},
        {"timed", "2025-01-01", at(2025, 1, 1, 13, 52, 17), "2025-01-01 13:52:17"},
        {"timed", "2025-01-01 25:00", QDateTime(), "2025-01-01 25:00"},
        {"maybe", "2023-12-31", at(2023, 12, 31, 13, 52, 17), "2023-12-31"},
        {"maybe", "2023-13-01", QDateTime(), "2023-13-01"},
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
            EXPECT_TRUE(rt::testing::shownMessages().empty()) << rt::testing::lastMessage().text.toStdString();
            EXPECT_EQ(picker->of_getdatetime(), c.held);
            EXPECT_NE(realinput::focused(), e);
        } else {
            EXPECT_EQ(rt::testing::lastMessage().text,
                      QStringLiteral("“到期日”输入的值“%1”不符合要求").arg(QString::fromLatin1(c.typed)));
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

    ASSERT_TRUE(w->plain->of_setdatetime(at(2027, 12, 31)));
    ASSERT_NO_FATAL_FAILURE(typeOver(*w->plain, QString()));
    ASSERT_TRUE(realinput::key(Qt::Key_Backspace));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    realinput::settle();
    EXPECT_EQ(w->plain->of_getdatetime().date(), QDate(2027, 12, 31));
    EXPECT_EQ(editorOf(w->plain)->text(), QStringLiteral("2027-12-31"));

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
