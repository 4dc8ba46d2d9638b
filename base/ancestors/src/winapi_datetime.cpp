// The date-time picker window and its messages.
#include "datetime_picker.h"

#include "runtime/datetime.h"
#include "runtime/dw/pending_refusal.h"
#include "runtime/format.h"
#include "runtime/ui/color.h"
#include "runtime/ui/focus.h"
#include "runtime/value.h"

#include <QCalendarWidget>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMetaObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include "runtime/text.h"
#include "runtime/ui/messagebox.h"

#include <algorithm>
#include <utility>

namespace base::win {

namespace {

// The picker's own range when no limit is set.
const QDateTime& earliest()
{
    static const QDateTime d = rt::makeDateTime(QDate(1601, 1, 1), QTime(0, 0));
    return d;
}
const QDateTime& latest()
{
    static const QDateTime d = rt::makeDateTime(QDate(9999, 12, 31), QTime(23, 59, 59));
    return d;
}

// Calendar colours of a new picker: window, window text, caption, caption
// text, window, grey text.
constexpr std::array<std::int32_t, 6> kDefaultColors{0xFFFFFF, 0x000000, 0x6A240A, 0xFFFFFF, 0xFFFFFF, 0x808080};

QDateTime wholeSeconds(const QDateTime& dt)
{
    return rt::makeDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
}

// A key that types a date or a time: a digit or a separator.
bool typesDate(const QKeyEvent* k)
{
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = k->text();
    return t.size() == 1 && (t[0].isDigit() || QStringLiteral("-/.: ").contains(t[0]));
}

// A character the format shows between its fields ("年" of "2023年12月31日"),
// typed as the field shows it.
bool typesFormatText(const QKeyEvent* k, const QString& format)
{
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = k->text();
    return t.size() == 1 && t[0].unicode() > 0x7F && t[0].isPrint() && format.contains(t[0]);
}

bool plainKey(const QKeyEvent* k, Qt::Key key)
{
    return k->key() == key && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Where the cursor and the other end of the selection stand in the text a
// field shows, within its first size characters.
void readCursor(const QLineEdit* field, int size, int& cursor, int& anchor)
{
    cursor = std::clamp(field->cursorPosition(), 0, size);
    anchor = cursor;
    if (field->hasSelectedText()) {
        const int from = std::clamp(int(field->selectionStart()), 0, size);
        const int to = std::clamp(from + int(field->selectedText().size()), 0, size);
        anchor = cursor == from ? to : from;
    }
}

QLineEdit* fieldOf(const QDateTimeEdit* e) { return e ? e->findChild<QLineEdit*>() : nullptr; }

// The digits in the order the fields of the date stand ("yyyyMMdd"), empty
// when the format shows no four-digit year.
QString digitOrder(const QDateTimeEdit* e)
{
    QString order;
    for (int i = 0; i < e->sectionCount(); ++i) {
        switch (e->sectionAt(i)) {
        case QDateTimeEdit::YearSection: order += QStringLiteral("yyyy"); break;
        case QDateTimeEdit::MonthSection: order += QStringLiteral("MM"); break;
        case QDateTimeEdit::DaySection: order += QStringLiteral("dd"); break;
        default: break;
        }
    }
    if (!e->displayFormat().contains(QStringLiteral("yyyy")) || order.size() != 8)
        order.clear();
    return order;
}

bool showsTime(const QDateTimeEdit* e) { return (e->displayedSections() & QDateTimeEdit::TimeSections_Mask) != 0; }
bool showsDate(const QDateTimeEdit* e) { return (e->displayedSections() & QDateTimeEdit::DateSections_Mask) != 0; }

} // namespace

QDateTime fromRecord(const systemtime& st)
{
    const QDate d(st.wyear, st.wmonth, st.wday);
    if (!d.isValid() || st.whour > 23 || st.wminute > 59 || st.wsecond > 59 || st.wmilliseconds > 999)
        return {};
    return rt::makeDateTime(d, QTime(st.whour, st.wminute, st.wsecond));
}

systemtime toRecord(const QDateTime& dt)
{
    systemtime st;
    if (!dt.isValid())
        return st;
    const QDate d = dt.date();
    const QTime t = dt.time();
    st.wyear = std::uint16_t(d.year());
    st.wmonth = std::uint16_t(d.month());
    st.wday = std::uint16_t(d.day());
    st.whour = std::uint16_t(t.hour());
    st.wminute = std::uint16_t(t.minute());
    st.wsecond = std::uint16_t(t.second());
    return st;
}

DateTimePicker::DateTimePicker(QWidget* parent, std::uint32_t style) : QWidget(parent), m_style(style)
{
    m_colors = kDefaultColors;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    if (style & DTS_SHOWNONE) {
        m_check = new QCheckBox(this);
        m_check->setChecked(true);
        layout->addWidget(m_check);
    }
    m_edit = new QDateTimeEdit(this);
    m_edit->setTimeSpec(Qt::UTC); // wall-clock values, as the runtime keeps them
    m_edit->setDateTimeRange(earliest(), latest());
    const bool updown = (style & DTS_UPDOWN) != 0;
    m_edit->setCalendarPopup(!updown);
    // Digits typed into the open calendar go to the field, not to the
    // calendar's own date line (it cannot show the program's date format).
    if (QCalendarWidget* cal = m_edit->calendarPopup() ? m_edit->calendarWidget() : nullptr)
        cal->setDateEditEnabled(false);
    m_edit->setButtonSymbols(updown ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    m_edit->setDisplayFormat(styleFormat());
    m_edit->setDateTime(wholeSeconds(rt::Now()));
    layout->addWidget(m_edit, 1);
    setFocusProxy(m_edit);
    // A click into a field of the date (year, month, day...) marks that
    // field for the arrows; a digit typed begins a whole date.
    if (QLineEdit* line = m_edit->findChild<QLineEdit*>())
        line->installEventFilter(this);
    m_edit->installEventFilter(this);
    if (m_check)
        QObject::connect(m_check, &QCheckBox::toggled, m_edit, &QWidget::setEnabled);
    // A date the clerk gives the picker (stepped, picked in the calendar)
    // ends the typing and the emptiness.
    const auto given = [this] {
        endTyping();
        m_empty = false;
        if (!m_edit->specialValueText().isEmpty() && m_edit->dateTime() != m_edit->minimumDateTime())
            m_edit->setSpecialValueText(QString());
    };
    QObject::connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, [this, given] {
        if (!m_quiet)
            given();
    });
    if (QCalendarWidget* cal = m_edit->calendarPopup() ? m_edit->calendarWidget() : nullptr) {
        QObject::connect(cal, &QCalendarWidget::clicked, this, given);
        QObject::connect(cal, &QCalendarWidget::activated, this, given);
    }
    applyColors();
}

QString DateTimePicker::styleFormat() const
{
    // The program's own regional formats, as the data windows show dates:
    // month and minute tell apart by case in the picker's pattern.
    if (m_style & 0x8) // hours, minutes and seconds
        return qtFormat(QString(rt::regionalTime()).replace(QLatin1Char('h'), QLatin1Char('H')));
    if ((m_style & 0xC) == DTS_LONGDATEFORMAT)
        return qtFormat(QString(rt::regionalLongDate()).replace(QLatin1Char('m'), QLatin1Char('M')));
    return qtFormat(QString(rt::regionalShortDate()).replace(QLatin1Char('m'), QLatin1Char('M')));
}

bool DateTimePicker::eventFilter(QObject* watched, QEvent* event)
{
    // Tab and Shift+Tab leave the picker for the window's next (previous)
    // field, as from any other field; the arrows step the field of the date
    // the cursor is in, the keys typed make up a whole date.
    const bool editable = m_edit->isEnabled() && !m_edit->isReadOnly();
    // The window's refusals are about to be told: a text being typed here
    // is taken as if the clerk left the field, and told in its turn.
    if (event->type() == rt::dw::PendingRefusal::takeTypedEvent() &&
        (watched == m_edit || watched == fieldOf(m_edit))) {
        if (m_typing)
            finishTyping(true);
        return true;
    }
    if (watched == m_edit && event->type() == QEvent::KeyPress && editable &&
        typedOver(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (const int step = rt::tabStep(*k);
            step != 0 && ((m_tabOut && m_tabOut(step > 0)) || rt::focusNextTabField(m_edit, step > 0)))
            return true;
    }
    if ((watched == m_edit && event->type() == QEvent::FocusOut) ||
        (event->type() == QEvent::MouseButtonPress && (watched == m_edit || watched == fieldOf(m_edit))))
        m_taken.reset();
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        // Left for anything but its own calendar: the typing ends there.
        const QCalendarWidget* cal = m_edit->calendarPopup() ? m_edit->calendarWidget() : nullptr;
        // A message box or another window over the form takes the focus
        // for a while only: the field keeps it.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason && !m_refusing &&
            !(cal && cal->isVisible())) {
            if (m_typing && m_check && m_typing->trimmed().isEmpty() && QApplication::focusWidget() == m_check) {
                // The text erased, the clerk goes to the check box in front
                // with the mouse: it is the box that clears the date. Left
                // checked here, the click takes the date away; cleared here,
                // the same click would bring back the date held before.
                endTyping();
                showHeld();
            } else if (m_typing)
                finishTyping(true);
            else if (m_empty)
                // After the editor's own handling of the focus change,
                // which shows its date again.
                QTimer::singleShot(0, this, [this] {
                    if (m_empty && !m_typing && !m_edit->hasFocus())
                        showText(QString());
                });
        }
    }
    // Back in the field while the typing waits (a refusal told, another
    // window closed): the editor's own handling of the focus picks one of
    // its fields, the text typed stays whole and selected.
    if (watched == m_edit && event->type() == QEvent::FocusIn && m_typing && !m_refusing)
        QTimer::singleShot(0, this, [self = QPointer<DateTimePicker>(this)] {
            if (self && self->m_typing && !self->m_refusing && self->m_edit->hasFocus())
                self->selectTyped();
        });
    // A click on the drop-down button of an empty picker opens the calendar
    // on today's date, which the picker holds once the clerk picks it.
    if (watched == m_edit && event->type() == QEvent::MouseButtonPress && editable && m_empty && !m_typing)
        startFromToday();
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        watched == m_edit->findChild<QLineEdit*>() && m_edit->isEnabled() && !m_typing) {
        const bool handled = QWidget::eventFilter(watched, event);
        // The editor takes the release first: it moves its current field to
        // where the cursor now stands.
        QMetaObject::invokeMethod(
            m_edit,
            [edit = m_edit] {
                if (edit->hasFocus() && edit->currentSection() != QDateTimeEdit::NoSection)
                    edit->setSelectedSection(edit->currentSection());
            },
            Qt::QueuedConnection);
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}

void DateTimePicker::setCaption(const QString& caption)
{
    QString c = caption.trimmed();
    while (c.endsWith(QLatin1Char(':')) || c.endsWith(QChar(0xFF1A)))   // "："
        c.chop(1);
    m_caption = c.trimmed();
}

void DateTimePicker::setMayBeEmpty(bool may)
{
    m_mayBeEmpty = may;
    if (!may && m_empty) {
        m_empty = false;
        m_quiet = true;
        m_edit->setSpecialValueText(QString());
        m_edit->setDateTime(wholeSeconds(rt::Now()));
        m_quiet = false;
    }
}

void DateTimePicker::openCalendar()
{
    // As a click on the drop-down button does.
    const QPoint at(m_edit->width() - 6, m_edit->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, m_edit->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(m_edit, &press);
}

bool DateTimePicker::typedOver(const QKeyEvent* key)
{
    if (!showsDate(m_edit))
        return false;
    // Only the very next key goes on with a date just taken (Shift and the
    // other modifiers that come with it aside).
    const bool modifier = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control ||
                          key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta;
    std::optional<TakenTyping> taken;
    if (!modifier)
        taken = std::exchange(m_taken, std::nullopt);
    // F4 and Alt+Down open the calendar, the typing taken first.
    if (m_edit->calendarPopup() &&
        (plainKey(key, Qt::Key_F4) || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)))) {
        if (finishTyping())
            openCalendar();
        return true;
    }
    const bool types = typesDate(key);
    const bool erases = plainKey(key, Qt::Key_Backspace) || plainKey(key, Qt::Key_Delete);
    QLineEdit* field = fieldOf(m_edit);
    // Where the typing goes in the text typed so far: the cursor, and the
    // other end of the selection (the same place without one).
    int cursor = 0;
    int anchor = 0;
    if (!m_typing) {
        // Delete empties a picker that may hold no date, wherever the
        // cursor stands.
        if (m_mayBeEmpty && plainKey(key, Qt::Key_Delete)) {
            becomeEmpty();
            return true;
        }
        if (m_empty) {
            // The arrows start from today's date, in its first field; Space
            // opens the calendar on it, as F4 and Alt+Down do.
            const bool stepping = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                                  key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
            if (plainKey(key, Qt::Key_Space) && m_edit->calendarPopup()) {
                openCalendar();
                return true;
            }
            if (stepping && !(key->modifiers() & Qt::AltModifier)) {
                startFromToday();
                m_empty = false;
                m_edit->setSelectedSection(m_edit->sectionAt(0));
                return false;
            }
        }
        // A date typed whole and taken, followed at once by a space or a
        // colon: the clerk goes on typing a time after it, so the text
        // typed goes on (and is refused whole where no time is shown).
        // Backspace and Delete right after it take the text typed back one
        // character at a time, as in any text: never the field of the date
        // the editor shows selected.
        if (taken && ((types && !key->text()[0].isDigit()) || erases)) {
            // Taking characters away starts from the date taken: refused, it
            // is that date the picker keeps.
            m_held = erases ? m_edit->dateTime() : taken->held;
            m_typing = taken->text;
            cursor = anchor = int(m_typing->size());
            const Typed done = editTyping(key, cursor, anchor);
            if (done != Typed::Edited)
                return done == Typed::Kept;
            showText(*m_typing);
            return true;
        }
        const bool whole = field && field->hasSelectedText() && field->selectedText() == field->text();
        // Backspace and Delete edit the date shown as a text, where the
        // cursor and the selection stand (Backspace at its end takes it
        // back a character at a time, down to nothing).
        const bool editsShown = erases && field && !whole && !m_empty;
        // A digit begins a whole date, wherever the cursor stands: the keys
        // typed make up the date as typed, never one field of the date
        // shown before.
        const bool digit = types && key->text()[0].isDigit();
        if (!digit && !((types || erases) && (whole || m_empty)) && !editsShown)
            return false;
        if (m_empty && !types)
            return true; // nothing to erase
        m_held = m_empty ? QDateTime() : m_edit->dateTime();
        m_typing = editsShown ? field->text() : QString();
        cursor = anchor = int(m_typing->size());
        if (editsShown)
            readCursor(field, int(m_typing->size()), cursor, anchor);
    } else if (field) {
        // The text typed is the text shown.
        readCursor(field, int(m_typing->size()), cursor, anchor);
    }
    const Typed done = editTyping(key, cursor, anchor);
    if (done != Typed::Edited)
        return done == Typed::Kept;
    showText(*m_typing);
    if (field) {
        if (anchor == cursor)
            field->setCursorPosition(cursor);
        else
            field->setSelection(anchor, cursor - anchor);
    }
    // A text made whole by taking characters away is taken as the clerk
    // leaves it: each Backspace takes one character, never one more with
    // the date the editor would show in its place.
    if (!erases && typedComplete()) {
        const TakenTyping taken{*m_typing, m_held};
        take(typedMoment());
        m_taken = taken;
    }
    return true;
}

DateTimePicker::Typed DateTimePicker::editTyping(const QKeyEvent* key, int& cursor, int& anchor)
{
    // The longest text a date and time can take ("2023-12-31 23:59:59").
    constexpr int longest = 19;
    QString& text = *m_typing;
    const int from = std::min(cursor, anchor);
    const int to = std::max(cursor, anchor);
    const auto replace = [&](const QString& with) {
        QString put = with;
        put.truncate(std::max(0, longest - int(text.size() - (to - from))));
        text.replace(from, to - from, put);
        cursor = anchor = from + int(put.size());
    };
    const bool shift = (key->modifiers() & Qt::ShiftModifier) != 0;
    const bool control = (key->modifiers() & Qt::ControlModifier) != 0;
    const auto moveTo = [&](int to) {
        cursor = std::clamp(to, 0, int(text.size()));
        if (!shift)
            anchor = cursor;
    };
    // The typing ends and the key goes on to the editor, or (refused) the
    // key is kept and the text stays for the clerk to mend.
    const auto ends = [this] { return finishTyping() ? Typed::Passed : Typed::Kept; };
    const auto cut = [&](int lo, int hi) {
        text.remove(lo, hi - lo);
        cursor = anchor = lo;
    };
    if (typesDate(key) || typesFormatText(key, m_edit->displayFormat())) {
        replace(key->text());
        return Typed::Edited;
    }
    if (key->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return ends();
    // Tab and Shift+Tab leave the field whatever the text: a refused one
    // waits for the keys to stop.
    if (rt::tabStep(*key) != 0) {
        finishTyping(true);
        return Typed::Passed;
    }
    switch (key->key()) {
    case Qt::Key_Backspace:
        if (from < to)
            cut(from, to);
        else if (from > 0)
            cut(from - 1, from);
        return Typed::Edited;
    case Qt::Key_Delete:
        if (from < to)
            cut(from, to);
        else if (from < int(text.size()))
            cut(from, from + 1);
        return Typed::Edited;
    case Qt::Key_Home:
        moveTo(0);
        return Typed::Edited;
    case Qt::Key_End:
        moveTo(int(text.size()));
        return Typed::Edited;
    case Qt::Key_Left:
        moveTo(shift || from == to ? cursor - 1 : from);
        return Typed::Edited;
    case Qt::Key_Right:
        moveTo(shift || from == to ? cursor + 1 : to);
        return Typed::Edited;
    case Qt::Key_Escape:
        cancelTyping();
        return Typed::Kept;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return Typed::Kept;
    default:
        break;
    }
    if (control) {
        // The clipboard keys, and Ctrl+A over the text typed; any other
        // Ctrl key does nothing here.
        if (key->key() == Qt::Key_A) {
            anchor = 0;
            cursor = int(text.size());
        } else if ((key->key() == Qt::Key_C || key->key() == Qt::Key_X || key->key() == Qt::Key_Insert) && from < to) {
            if (QClipboard* clip = QGuiApplication::clipboard())
                clip->setText(text.mid(from, to - from));
            if (key->key() == Qt::Key_X)
                replace(QString());
        } else if (key->key() == Qt::Key_V) {
            const QClipboard* clip = QGuiApplication::clipboard();
            replace(clip ? clip->text().section(QLatin1Char('\n'), 0, 0).trimmed() : QString());
        }
        return Typed::Edited;
    }
    // Any other key (Tab, Return, the arrows up and down) ends the typing
    // first.
    return ends();
}

void DateTimePicker::showText(const QString& text)
{
    // The text stands as typed, the cursor after it; the editor shows its
    // special text at its earliest moment.
    m_quiet = true;
    m_edit->setSpecialValueText(text.isEmpty() ? QStringLiteral(" ") : text);
    m_edit->setDateTime(m_edit->minimumDateTime());
    m_quiet = false;
    if (QLineEdit* field = fieldOf(m_edit)) {
        field->deselect();
        field->setCursorPosition(int(text.size()));
    }
}

QDateTime DateTimePicker::typedMoment() const
{
    if (!m_typing)
        return {};
    const QString t = m_typing->trimmed();
    if (t.isEmpty())
        return {};
    QDate day;
    QTime time;
    bool hasTime = false;
    const QString order = digitOrder(m_edit);
    bool digits = true;
    for (QChar c : t)
        digits = digits && c.isDigit();
    if (digits && t.size() == 8 && !order.isEmpty()) {
        day = QDate::fromString(t, order);
    } else if (const QDateTime exact = QDateTime::fromString(t, m_edit->displayFormat()); exact.isValid()) {
        day = exact.date();
        time = exact.time();
        hasTime = showsTime(m_edit);
    } else if (const std::optional<QDateTime> parsed = rt::parseDateTimeText(t, &hasTime)) {
        day = parsed->date();
        time = parsed->time();
    }
    if (!day.isValid())
        return {};
    // A time of day typed where the field shows the date alone is no
    // moment it can hold: the whole text is refused, never cut to its date.
    if (!showsTime(m_edit) && hasTime && time != QTime(0, 0))
        return {};
    // A date typed alone keeps the time of day held where the field shows
    // one; where it shows the date alone, the date typed is that day, at
    // 00:00:00, never a time the clerk cannot see.
    if (!showsTime(m_edit))
        time = QTime(0, 0);
    else if (!hasTime)
        time = m_held.isValid() ? m_held.time() : QTime(0, 0);
    const QDateTime at = rt::makeDateTime(day, QTime(time.hour(), time.minute(), time.second()));
    if (at <= m_edit->minimumDateTime() || at > m_edit->maximumDateTime())
        return {};
    return at;
}

bool DateTimePicker::typedComplete() const
{
    if (!m_typing || !typedMoment().isValid())
        return false;
    bool digits = true;
    for (QChar c : *m_typing)
        digits = digits && c.isDigit();
    if (digits && m_typing->size() == 8 && !showsTime(m_edit))
        return true;
    // As long as the format's own text: nothing more can follow.
    const QString full = QLocale::c().toString(rt::makeDateTime(QDate(2000, 12, 31), QTime(23, 59, 59)), m_edit->displayFormat());
    return m_typing->size() >= full.size() && !full.isEmpty();
}

bool DateTimePicker::finishTyping(bool leaving)
{
    if (!m_typing)
        return true;
    // Emptied, a picker that may hold no date holds none; one that must
    // hold a date refuses the empty text as any other naming no day, never
    // putting back a date the clerk does not see coming.
    if (m_typing->trimmed().isEmpty() && (m_mayBeEmpty || m_check)) {
        becomeEmpty();
        return true;
    }
    const QDateTime at = typedMoment();
    if (at.isValid()) {
        take(at);
        return true;
    }
    // Refused: the typed text stays for the clerk to mend, the moment held
    // before stays the picker's.
    const QString typed = m_typing->trimmed();
    const QString text = rt::refusedTyping(m_caption, typed);
    // Left with the text refused, the refusal waits with the window's
    // others until the keys stop, the keys going on where the clerk sent
    // them; then it is told and the cursor comes back to the text. Refused
    // where the cursor stays (a key in the field, a save), it is told now,
    // once for the action.
    const QPointer<DateTimePicker> self(this);
    rt::dw::Refusal r;
    r.field = this;
    r.text = typed;
    r.tell = [self, text] {
        if (!self)
            return;
        self->m_refusing = true;
        rt::MessageBox(QStringLiteral("提示"), text, rt::Icon::StopSign);
        if (self)
            self->m_refusing = false;
    };
    r.goBack = [self] {
        if (!self || !self->m_typing || !self->isVisible() || !self->m_edit->isEnabled())
            return;
        self->m_edit->setFocus(Qt::OtherFocusReason);
        self->selectTyped();
    };
    if (leaving) {
        rt::dw::PendingRefusal::of(this).handIn(std::move(r));
        return false;
    }
    rt::dw::PendingRefusal::of(this).tellAtOnce(std::move(r));
    if (self)
        selectTyped();
    return false;
}

bool DateTimePicker::acceptTyped()
{
    return finishTyping(true);
}

void DateTimePicker::endTyping()
{
    m_typing.reset();
    m_taken.reset();
    // A refusal of the text that waits goes with it.
    if (rt::dw::PendingRefusal* p = rt::dw::PendingRefusal::find(this); p && p->holds(this, QString()))
        p->taken(this, QString());
}

void DateTimePicker::selectTyped()
{
    // After a refusal the text typed is the clerk's again, all of it
    // selected: a key typed replaces it, the editing keys work on it.
    if (!m_typing)
        return;
    showText(*m_typing);
    if (QLineEdit* field = fieldOf(m_edit))
        field->selectAll();
}

void DateTimePicker::cancelTyping()
{
    endTyping();
    showHeld();
    if (QLineEdit* field = fieldOf(m_edit))
        field->selectAll();
}

void DateTimePicker::take(const QDateTime& at)
{
    endTyping();
    m_empty = false;
    m_quiet = true;
    m_edit->setSpecialValueText(QString());
    m_quiet = false;
    // A change of the moment reaches the editor's listeners as any other.
    m_edit->setDateTime(at);
    if (m_check)
        m_check->setChecked(true);
    if (m_edit->hasFocus() && showsDate(m_edit))
        m_edit->setSelectedSection(showsTime(m_edit) ? m_edit->sectionAt(m_edit->sectionCount() - 1)
                                                     : QDateTimeEdit::DaySection);
}

void DateTimePicker::showHeld()
{
    if (!m_held.isValid() && m_mayBeEmpty) {
        m_empty = true;
        showText(QString());
        return;
    }
    m_quiet = true;
    m_edit->setSpecialValueText(QString());
    if (m_held.isValid())
        m_edit->setDateTime(m_held);
    m_quiet = false;
}

void DateTimePicker::becomeEmpty()
{
    endTyping();
    if (m_check) {
        showHeld();
        m_check->setChecked(false);
        return;
    }
    if (!m_mayBeEmpty)
        return;
    m_empty = true;
    showText(QString());
}

void DateTimePicker::startFromToday()
{
    m_quiet = true;
    m_edit->setSpecialValueText(QString());
    m_edit->setDateTime(rt::makeDateTime(rt::Today(), QTime(0, 0)));
    m_quiet = false;
}

std::int32_t DateTimePicker::getSystemTime(systemtime& st) const
{
    if (m_check && !m_check->isChecked())
        return GDT_NONE;
    // While the clerk types, the moment typed once it is one, else the
    // moment held before.
    QDateTime dt = m_edit->dateTime();
    if (m_typing) {
        dt = typedMoment();
        if (!dt.isValid())
            dt = m_held;
        if (!dt.isValid())
            return GDT_NONE;
    } else if (m_empty) {
        return GDT_NONE;
    }
    st = toRecord(dt);
    st.wdayoftheweek = std::uint16_t(dt.date().dayOfWeek() % 7);
    return GDT_VALID;
}

bool DateTimePicker::setSystemTime(std::int32_t flag, const systemtime* st)
{
    if (flag == GDT_NONE) {
        if (!m_check && !m_mayBeEmpty)
            return false;
        endTyping();
        becomeEmpty();
        return true;
    }
    if (flag != GDT_VALID || !st)
        return false;
    const QDateTime dt = fromRecord(*st);
    if (!dt.isValid() || dt < m_edit->minimumDateTime() || dt > m_edit->maximumDateTime())
        return false;
    take(dt);
    return true;
}

std::int32_t DateTimePicker::getRange(systemtime* range) const
{
    if (!range)
        return 0;
    range[0] = systemtime{};
    range[1] = systemtime{};
    std::int32_t flags = 0;
    if (m_hasMin) {
        range[0] = toRecord(m_min);
        flags |= GDTR_MIN;
    }
    if (m_hasMax) {
        range[1] = toRecord(m_max);
        flags |= GDTR_MAX;
    }
    return flags;
}

bool DateTimePicker::setRange(std::int32_t flags, const systemtime* range)
{
    if (!range || (flags & ~(GDTR_MIN | GDTR_MAX)) != 0)
        return false;
    QDateTime lo, hi;
    if (flags & GDTR_MIN) {
        lo = fromRecord(range[0]);
        if (!lo.isValid() || lo < earliest())
            return false;
    }
    if (flags & GDTR_MAX) {
        hi = fromRecord(range[1]);
        if (!hi.isValid() || hi > latest())
            return false;
    }
    if (lo.isValid() && hi.isValid() && lo > hi)
        return false;
    m_hasMin = lo.isValid();
    m_hasMax = hi.isValid();
    m_min = lo;
    m_max = hi;
    m_edit->setDateTimeRange(m_hasMin ? lo : earliest(), m_hasMax ? hi : latest());
    return true;
}

bool DateTimePicker::setFormat(const QString& format)
{
    // The format changes what is shown, not the moment held: the editor
    // would drop the parts its new format does not show.
    const QDateTime held = m_edit->dateTime();
    m_quiet = true;
    m_edit->setDisplayFormat(format.isNull() ? styleFormat() : qtFormat(format));
    m_edit->setDateTime(held);
    m_quiet = false;
    return true;
}

std::int32_t DateTimePicker::mcColor(std::int32_t index) const
{
    if (index < 0 || index >= std::int32_t(m_colors.size()))
        return -1;
    return m_colors[std::size_t(index)];
}

std::int32_t DateTimePicker::setMcColor(std::int32_t index, std::int32_t color)
{
    if (index < 0 || index >= std::int32_t(m_colors.size()))
        return -1;
    const std::int32_t previous = m_colors[std::size_t(index)];
    m_colors[std::size_t(index)] = color & 0xFFFFFF;
    applyColors();
    return previous;
}

void DateTimePicker::applyColors()
{
    QCalendarWidget* cal = m_edit->calendarPopup() ? m_edit->calendarWidget() : nullptr;
    if (!cal)
        return;
    const auto c = [this](int i) { return rt::colorFromLong(m_colors[std::size_t(i)]); };
    QPalette pal = cal->palette();
    pal.setColor(QPalette::Window, c(MCSC_BACKGROUND));
    pal.setColor(QPalette::Base, c(MCSC_MONTHBK));
    pal.setColor(QPalette::AlternateBase, c(MCSC_MONTHBK));
    pal.setColor(QPalette::Text, c(MCSC_TEXT));
    pal.setColor(QPalette::Highlight, c(MCSC_TITLEBK));
    pal.setColor(QPalette::HighlightedText, c(MCSC_TITLETEXT));
    pal.setColor(QPalette::Disabled, QPalette::Text, c(MCSC_TRAILINGTEXT));
    cal->setPalette(pal);
}

// The picker's format letters: d dd ddd dddd (day, weekday), M MM MMM MMMM
// (month), y yy yyy yyyy (year), h hh (12-hour), H HH (24-hour), m mm, s
// ss, t tt (AM/PM), g gg (era, not shown), X... (fields the program fills,
// not shown); text in single quotes as it stands.
QString DateTimePicker::qtFormat(const QString& f)
{
    QString out;
    QString pending; // literal text waiting to be written
    const auto flush = [&out, &pending] {
        if (pending.isEmpty())
            return;
        bool quote = false;
        for (QChar ch : pending)
            quote = quote || ch.isLetter() || ch == QLatin1Char('\'');
        if (quote)
            out += QLatin1Char('\'') + QString(pending).replace(QLatin1Char('\''), QStringLiteral("''")) +
                   QLatin1Char('\'');
        else
            out += pending;
        pending.clear();
    };
    qsizetype i = 0;
    while (i < f.size()) {
        const QChar ch = f[i];
        if (ch == QLatin1Char('\'')) {
            // quoted text; '' stands for one quote
            ++i;
            if (i < f.size() && f[i] == QLatin1Char('\'')) {
                pending += QLatin1Char('\'');
                ++i;
                continue;
            }
            while (i < f.size()) {
                if (f[i] == QLatin1Char('\'')) {
                    if (i + 1 < f.size() && f[i + 1] == QLatin1Char('\'')) {
                        pending += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                pending += f[i++];
            }
            continue;
        }
        qsizetype n = 1;
        while (i + n < f.size() && f[i + n] == ch)
            ++n;
        i += n;
        QString field;
        switch (ch.toLatin1()) {
        case 'd': field = QString(int(std::min<qsizetype>(n, 4)), QLatin1Char('d')); break;
        case 'M': field = QString(int(std::min<qsizetype>(n, 4)), QLatin1Char('M')); break;
        case 'y': field = n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case 'h': field = n == 1 ? QStringLiteral("h") : QStringLiteral("hh"); break;
        case 'H': field = n == 1 ? QStringLiteral("H") : QStringLiteral("HH"); break;
        case 'm': field = n == 1 ? QStringLiteral("m") : QStringLiteral("mm"); break;
        case 's': field = n == 1 ? QStringLiteral("s") : QStringLiteral("ss"); break;
        case 't': field = QStringLiteral("AP"); break;
        case 'g':
        case 'X': continue; // era and fields filled by the program: not shown
        default:
            pending += QString(int(n), ch);
            continue;
        }
        flush();
        out += field;
    }
    flush();
    return out;
}

} // namespace base::win
