#include "vehicles/records/uo_comctl_datetime_nodefault.h"

#include "runtime/datetime.h"
#include "runtime/ui/focus.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace vehicles {

uo_comctl_datetime_nodefault::uo_comctl_datetime_nodefault(rt::PowerObject* parent, const QString& name)
    : base::uo_comctl_datetime(parent, name, QStringLiteral("uo_comctl_datetime_nodefault"))
{
    m_edit = widget() ? widget()->findChild<QDateTimeEdit*>() : nullptr;
    if (!m_edit)
        return;
    m_edit->installEventFilter(this);
    if (QLineEdit* field = m_edit->findChild<QLineEdit*>())
        field->installEventFilter(this);
    // The editor's own field outlives it by a moment while it is destroyed.
    connect(m_edit, &QObject::destroyed, this, [this] { m_edit = nullptr; });
    connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!m_quiet)
            taken();
    });
    if (QCalendarWidget* calendar = m_edit->calendarPopup() ? m_edit->calendarWidget() : nullptr)
    {
        connect(calendar, &QCalendarWidget::clicked, this, [this] { taken(); });
        connect(calendar, &QCalendarWidget::activated, this, [this] { taken(); });
    }
}

QDateTime uo_comctl_datetime_nodefault::of_getdatetime() const
{
    return m_null ? QDateTime() : base::uo_comctl_datetime::of_getdatetime();
}

void uo_comctl_datetime_nodefault::of_setvalue(const QDateTime& when)
{
    if (!when.isValid()) {
        m_null = true;
        showEmpty();
        return;
    }
    showDate(when);
    m_null = false;
}

void uo_comctl_datetime_nodefault::showEmpty()
{
    if (!m_edit)
        return;
    // The editor shows its special text, a blank, at its earliest moment.
    m_typed.clear();
    m_quiet = true;
    m_edit->setSpecialValueText(QStringLiteral(" "));
    m_edit->setDateTime(m_edit->minimumDateTime());
    m_quiet = false;
}

void uo_comctl_datetime_nodefault::showDate(const QDateTime& when)
{
    if (!m_edit)
        return;
    m_quiet = true;
    m_edit->setSpecialValueText(QString());
    of_setdatetime(when);
    m_quiet = false;
}

void uo_comctl_datetime_nodefault::typeIntoEmpty(const QString& digit, bool restart)
{
    if (!m_edit)
        return;
    if (restart)
        m_typed.clear();
    else if (digit.isEmpty())
        m_typed.chop(1);
    else
        m_typed += digit;
    // The digits stand in the fields of the date's format, from the year.
    const QString format = m_edit->displayFormat();
    QString shown;
    int next = 0;
    for (QChar c : format) {
        if (c == QLatin1Char('y') || c == QLatin1Char('M') || c == QLatin1Char('d'))
            shown += next < m_typed.size() ? m_typed[next++] : QLatin1Char(' ');
        else
            shown += c;
    }
    const QDate d = QDate::fromString(m_typed, QStringLiteral("yyyyMMdd"));
    if (m_typed.size() >= 8 && d.isValid()) {
        m_typed.clear();
        showDate(QDateTime(d, QTime(0, 0)));
        m_null = false;
        m_edit->setSelectedSection(QDateTimeEdit::DaySection);
        return;
    }
    if (m_typed.size() >= 8)
        m_typed.chop(1); // no such day: the last digit is not taken
    m_quiet = true;
    m_edit->setSpecialValueText(shown.isEmpty() ? QStringLiteral(" ") : shown);
    m_edit->setDateTime(m_edit->minimumDateTime());
    m_quiet = false;
}

void uo_comctl_datetime_nodefault::taken()
{
    if (m_edit && !m_edit->specialValueText().isEmpty() && m_edit->dateTime() != m_edit->minimumDateTime())
        m_edit->setSpecialValueText(QString());
    m_null = false;
}

bool uo_comctl_datetime_nodefault::eventFilter(QObject* watched, QEvent* event)
{
    // While the editor is being destroyed its field still reports here, and
    // the editor is no date editor any more by then.
    if (!m_edit || !qobject_cast<QDateTimeEdit*>(m_edit))
        return false;
    const bool empty = m_null && m_edit->dateTime() == m_edit->minimumDateTime();
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            of_setvalue(QDateTime());
            return true;
        }
        // An empty date takes the digits typed into it from its year on,
        // nothing filled in beside them, until they make a whole date.
        const bool digit = k->text().size() == 1 && k->text().at(0).isDigit() &&
                           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (empty && (digit || (k->key() == Qt::Key_Backspace && !m_typed.isEmpty()))) {
            if (watched == m_edit)
                typeIntoEmpty(digit ? k->text() : QString());
            return true;
        }
        // Tab leaves an empty date for the next field at once: it has no
        // parts to go through yet.
        if (const int step = empty ? rt::tabStep(*k) : 0; step != 0) {
            if (watched == m_edit)
                rt::focusNextTabField(m_edit, step > 0);
            return true;
        }
        const bool stepping = k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_PageUp ||
                              k->key() == Qt::Key_PageDown;
        if (m_null && stepping) {
            // The arrows start from today's date, in its first field.
            if (empty)
                showDate(QDateTime(rt::Today(), QTime(0, 0)));
            m_edit->setSelectedSection(m_edit->sectionAt(0));
            m_null = false;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        // A click on the drop-down button opens the calendar on today's
        // date, which the picker holds once the clerk picks; a click into
        // the empty field starts the typing at the year.
        if (empty && watched == m_edit)
            showDate(QDateTime(rt::Today(), QTime(0, 0)));
        else if (empty)
            typeIntoEmpty(QString(), true);
        break;
    case QEvent::FocusOut: {
        // Left without a date (not for its own calendar): empty again.
        const QCalendarWidget* calendar = m_edit->calendarPopup() ? m_edit->calendarWidget() : nullptr;
        if (m_null && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            !(calendar && calendar->isVisible()))
            // After the editor's own handling of the focus change, which
            // shows its date again.
            QTimer::singleShot(0, this, [this] {
                if (m_null && m_edit && !m_edit->hasFocus())
                    showEmpty();
            });
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace vehicles
