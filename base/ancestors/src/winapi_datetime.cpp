// The date-time picker window and its messages.
#include "datetime_picker.h"

#include "runtime/datetime.h"
#include "runtime/format.h"
#include "runtime/ui/color.h"
#include "runtime/ui/focus.h"
#include "runtime/value.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMetaObject>
#include <QKeyEvent>
#include <QMouseEvent>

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
    // field, so digits typed next replace it and move on to the next field.
    if (QLineEdit* line = m_edit->findChild<QLineEdit*>())
        line->installEventFilter(this);
    m_edit->installEventFilter(this);
    if (m_check)
        QObject::connect(m_check, &QCheckBox::toggled, m_edit, &QWidget::setEnabled);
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
    // field, as from any other field; the arrows and the digits typed go
    // from the year to the month and the day.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (const int step = rt::tabStep(*k); step != 0 && rt::focusNextTabField(m_edit, step > 0))
            return true;
    }
    if (watched == m_edit && event->type() == QEvent::KeyPress && m_edit->isEnabled() && !m_edit->isReadOnly() &&
        wholeDateTyped(static_cast<QKeyEvent*>(event)))
        return true;
    if ((event->type() == QEvent::MouseButtonPress && watched == m_edit->findChild<QLineEdit*>()) ||
        (event->type() == QEvent::FocusIn && watched == m_edit))
        m_digits.clear();
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        watched == m_edit->findChild<QLineEdit*>() && m_edit->isEnabled()) {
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

bool DateTimePicker::wholeDateTyped(const QKeyEvent* key)
{
    // The digits typed one after the other since the clerk came into the
    // field: eight of them are a whole date (20261231), whichever field the
    // typing began in, so a date typed after a click on its month or day
    // is the date typed, not the digits spread over the fields from there.
    // The digits in the order the fields stand (year, month, day here).
    QString order;
    for (int i = 0; i < m_edit->sectionCount(); ++i) {
        switch (m_edit->sectionAt(i)) {
        case QDateTimeEdit::YearSection: order += QStringLiteral("yyyy"); break;
        case QDateTimeEdit::MonthSection: order += QStringLiteral("MM"); break;
        case QDateTimeEdit::DaySection: order += QStringLiteral("dd"); break;
        default: break;
        }
    }
    if (!m_edit->displayFormat().contains(QStringLiteral("yyyy")))
        order.clear();
    const std::optional<QDate> d = m_digits.key(key->key(), key->text(), key->modifiers(), order);
    if (!d)
        return false;
    const QDateTime at = rt::makeDateTime(*d, m_edit->time());
    if (at < m_edit->minimumDateTime() || at > m_edit->maximumDateTime())
        return false;
    m_edit->setDateTime(at);
    m_edit->setSelectedSection(QDateTimeEdit::DaySection);
    return true;
}

std::int32_t DateTimePicker::getSystemTime(systemtime& st) const
{
    if (m_check && !m_check->isChecked())
        return GDT_NONE;
    const QDateTime dt = m_edit->dateTime();
    st = toRecord(dt);
    st.wdayoftheweek = std::uint16_t(dt.date().dayOfWeek() % 7);
    return GDT_VALID;
}

bool DateTimePicker::setSystemTime(std::int32_t flag, const systemtime* st)
{
    if (flag == GDT_NONE) {
        if (!m_check)
            return false;
        m_check->setChecked(false);
        return true;
    }
    if (flag != GDT_VALID || !st)
        return false;
    const QDateTime dt = fromRecord(*st);
    if (!dt.isValid() || dt < m_edit->minimumDateTime() || dt > m_edit->maximumDateTime())
        return false;
    m_edit->setDateTime(dt);
    if (m_check)
        m_check->setChecked(true);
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
    m_edit->setDisplayFormat(format.isNull() ? styleFormat() : qtFormat(format));
    m_edit->setDateTime(held);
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
