// The month-calendar window and its messages.
#include "base/winapi_monthcal.h"

#include "runtime/datetime.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace base::win {

namespace {

// These bounds apply to whichever side of the range the caller has left open; see applyRange.
const QDate kEarliest(1601, 1, 1);
const QDate kLatest(9999, 12, 31);

// Colours of a new calendar: window, window text, caption, caption text,
// window, grey text.
constexpr std::array<std::int32_t, 6> kDefaultColors{0xFFFFFF, 0x000000, 0x6A240A, 0xFFFFFF, 0xFFFFFF, 0x808080};

// Red sits in the lowest byte: 0x6A240A gives red 0x0A, green 0x24 and blue 0x6A, a dark blue.
QColor colorRef(std::int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The day of the month is wday; the weekday and time fields are ignored. A zeroed record gives an
// invalid date, which callers must test for.
QDate dateOf(const systemtime& st) { return QDate(st.wyear, st.wmonth, st.wday); }

void toRecord(const QDate& d, systemtime& st)
{
    // The record is cleared first, so an invalid date comes out as all zeros and the time fields
    // are zero in every case.
    st = systemtime{};
    if (!d.isValid())
        return;
    st.wyear = std::uint16_t(d.year());
    st.wmonth = std::uint16_t(d.month());
    st.wday = std::uint16_t(d.day());
    st.wdayoftheweek = std::uint16_t(d.dayOfWeek() % 7); // Sunday 0
}

// Numbers the months without a gap at the year's end, so that differences count months: December
// 2023 is 24287 and January 2024 is 24288.
int monthIndex(const QDate& d) { return d.year() * 12 + d.month() - 1; }

bool registered = false; // ICC_DATE_CLASSES has been asked for

} // namespace

// The calendar proper: the trailing days in their own colour, the selected
// range of a multi-select calendar and the today mark.
class CalendarView : public QCalendarWidget {
public:
    explicit CalendarView(MonthCalendar* owner) : QCalendarWidget(owner), m_owner(owner) {}
    // updateCells is protected in QCalendarWidget; this opens it to the owner.
    void refresh() { updateCells(); }

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override
    {
        const QDate month = m_owner->shownMonth();
        const bool trailing = date.year() != month.year() || date.month() != month.month();
        // In a multi-select calendar the range kept by the owner decides what is highlighted, as
        // QCalendarWidget itself knows just one selected day.
        const bool inRange = m_owner->multiSelect() && m_owner->inSelectedRange(date);
        if (!trailing && !inRange) {
            QCalendarWidget::paintCell(painter, rect, date);
        } else {
            // The painter is shared with the other cells, so its pen must be put back. A day that
            // is both trailing and in the range takes the highlight colours.
            painter->save();
            painter->fillRect(rect, inRange ? palette().color(QPalette::Highlight)
                                            : colorRef(m_owner->m_colors[MCSC_MONTHBK]));
            painter->setPen(inRange ? palette().color(QPalette::HighlightedText)
                                    : colorRef(m_owner->m_colors[MCSC_TRAILINGTEXT]));
            painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
            painter->restore();
        }
        // Drawn last so that the frame lies over either kind of cell. The rectangle is one pixel
        // smaller because drawRect puts its right and bottom lines just outside the given size.
        if (!(m_owner->style() & MCS_NOTODAY) && date == m_owner->today()) {
            painter->save();
            painter->setPen(QColor(255, 0, 0));
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }

private:
    MonthCalendar* m_owner;
};

// Builds the child widgets first, then limits the range, selects today and connects the signals.
// Colours and event filters come at the end because they work on children that must already exist.
MonthCalendar::MonthCalendar(QWidget* parent, std::uint32_t style) : QFrame(parent), m_style(style)
{
    m_colors = kDefaultColors;
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // refreshCells casts m_cal back to CalendarView without a check, so no other kind of calendar
    // may be stored here.
    m_cal = new CalendarView(this);
    m_cal->setGridVisible(false);
    m_cal->setDateEditEnabled(false);
    m_cal->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    m_cal->setVerticalHeaderFormat((style & MCS_WEEKNUMBERS) ? QCalendarWidget::ISOWeekNumbers
                                                             : QCalendarWidget::NoVerticalHeader);
    // localeFirstDay counts from Monday as 0, Qt from Monday as 1.
    m_cal->setFirstDayOfWeek(Qt::DayOfWeek(localeFirstDay() + 1));
    layout->addWidget(m_cal, 1);
    // The days share the height there is, as small as it may be.
    if (QTableView* v = view()) {
        v->verticalHeader()->setMinimumSectionSize(1);
        v->horizontalHeader()->setMinimumSectionSize(1);
    }
    if (!(style & MCS_NOTODAY)) {
        m_todayLink = new QToolButton(this);
        m_todayLink->setObjectName(QStringLiteral("base_monthcal_today"));
        m_todayLink->setAutoRaise(true);
        // A click on the link must not take the keyboard focus away from the days.
        m_todayLink->setFocusPolicy(Qt::NoFocus);
        m_todayLink->setMaximumHeight(fontMetrics().height() + 4);
        layout->addWidget(m_todayLink, 0, Qt::AlignLeft);
        connect(m_todayLink, &QToolButton::clicked, this, [this] {
            const QDate t = today();
            // Today may lie outside the permitted range; the click then changes nothing.
            if (!dateAllowed(t))
                return;
            // Selecting a date from code does not raise the clicked signal, so the handler that
            // keeps the range is not run and the range has to be set here.
            m_rangeStart = m_rangeEnd = t;
            m_cal->setSelectedDate(t);
            m_cal->showSelectedDate();
            refreshCells();
        });
    }
    applyRange();
    const QDate t = today();
    m_cal->setSelectedDate(t);
    // Read back rather than copied from t, because the calendar moves a date outside its limits to
    // the nearest permitted one.
    m_rangeStart = m_rangeEnd = m_cal->selectedDate();
    m_cal->showSelectedDate();

    // A multi-select calendar: a click selects that day, Shift+click
    // extends the range from the first day, up to the greatest count.
    connect(m_cal, &QCalendarWidget::clicked, this, [this](QDate d) {
        if (!multiSelect())
            return;
        if ((QApplication::keyboardModifiers() & Qt::ShiftModifier) && m_rangeStart.isValid()) {
            QDate from = m_rangeStart, to = d;
            if (to < from)
                std::swap(from, to);
            // Both ends count, hence the + 1. With a greatest count of 7, a range from the 10th
            // and a Shift+click on the 20th make 11 days, so the end is pulled back to the 16th.
            if (from.daysTo(to) + 1 > m_maxSelCount)
                to = from.addDays(m_maxSelCount - 1);
            m_rangeStart = from;
            m_rangeEnd = to;
        } else {
            m_rangeStart = m_rangeEnd = d;
        }
        refreshCells();
    });
    // The previous/next buttons move by the scroll step (the calendar's own
    // handling has moved by one month already).
    if (auto* prev = m_cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        connect(prev, &QToolButton::clicked, this, [this] { stepMonths(-(getMonthDelta() - 1)); });
    if (auto* next = m_cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        connect(next, &QToolButton::clicked, this, [this] { stepMonths(getMonthDelta() - 1); });
    // Which days are trailing depends on the month shown, so a new page needs all cells drawn
    // again.
    connect(m_cal, &QCalendarWidget::currentPageChanged, this, [this] { refreshCells(); });
    applyColors();
    updateTodayLink();
    // The filter watches this frame and every child present now; a child created after this point
    // would not report its releases.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Only observes: turns left-button releases anywhere in the calendar into leftButtonReleased and
// lets the events go on to their receivers.
bool MonthCalendar::eventFilter(QObject* watched, QEvent* event)
{
    // A later event object may get the address of an old one, so a new press forgets the
    // remembered release; the timestamp is compared for the same reason.
    if (event->type() == QEvent::MouseButtonPress)
        m_lastRelease = nullptr;
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* m = static_cast<QMouseEvent*>(event);
        // A release that no child takes travels up to its parents: it is
        // told once.
        const bool seen = event == m_lastRelease && m->timestamp() == m_lastReleaseTime;
        // The window test keeps out popups, such as the menu of months, which are windows of their
        // own although they descend from this widget.
        if (w && !seen && m->button() == Qt::LeftButton && w->window() == window() &&
            (w == this || isAncestorOf(w))) {
            m_lastRelease = event;
            m_lastReleaseTime = m->timestamp();
            // The position is relative to the child that got the event and is converted to this
            // widget's coordinates, the ones hitTest expects.
            Q_EMIT leftButtonReleased(w->mapTo(this, m->position().toPoint()), m->modifiers());
        }
    }
    return QFrame::eventFilter(watched, event);
}

QCalendarWidget* MonthCalendar::calendar() const { return m_cal; }

void MonthCalendar::refreshCells() { static_cast<CalendarView*>(m_cal)->refresh(); }

QTableView* MonthCalendar::view() const
{
    // Finds the table by the object name Qt gives it inside QCalendarWidget. The result is null if
    // no such child exists, so callers test it.
    return m_cal->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

QDate MonthCalendar::shownMonth() const { return QDate(m_cal->yearShown(), m_cal->monthShown(), 1); }

// In a multi-select calendar this is the first day of the range, which may differ from the day
// m_cal has selected after a Shift+click.
QDate MonthCalendar::selectedDate() const { return multiSelect() ? m_rangeStart : m_cal->selectedDate(); }

// A date given through setToday replaces the system's date until it is cleared.
QDate MonthCalendar::today() const { return m_today.isValid() ? m_today : rt::Today(); }

bool MonthCalendar::inSelectedRange(const QDate& d) const
{
    return m_rangeStart.isValid() && d >= m_rangeStart && d <= m_rangeEnd;
}

bool MonthCalendar::dateAllowed(const QDate& d) const
{
    // Compares with the limits in force in m_cal, which include the default bounds for a side that
    // was not set.
    return d.isValid() && d >= m_cal->minimumDate() && d <= m_cal->maximumDate();
}

// Monday is 0 and Sunday 6, one less than Qt's numbering.
std::int32_t MonthCalendar::localeFirstDay() const { return std::int32_t(QLocale().firstDayOfWeek()) - 1; }

void MonthCalendar::stepMonths(int months)
{
    if (months == 0)
        return;
    QDate d = shownMonth().addMonths(months);
    // The limits are reduced to the first of their months, like d itself, so the comparison goes
    // by whole months and a limit in mid-month still lets its page be shown.
    const QDate lo(m_cal->minimumDate().year(), m_cal->minimumDate().month(), 1);
    const QDate hi(m_cal->maximumDate().year(), m_cal->maximumDate().month(), 1);
    d = std::clamp(d, lo, hi);
    m_cal->setCurrentPage(d.year(), d.month());
}

// Qt puts off layout work until it is needed, so a calendar that was never shown may have children
// without proper positions. The outer layouts are activated before the navigation bar's, whose
// size depends on them.
void MonthCalendar::ensureLayout() const
{
    for (const QWidget* w : {static_cast<const QWidget*>(this), static_cast<const QWidget*>(m_cal)})
        if (w->layout())
            w->layout()->activate();
    if (QWidget* nav = m_cal->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar")))
        if (nav->layout())
            nav->layout()->activate();
}

// Applies the whole colour table every time, so it can be called again after any single change.
// The trailing text colour is not set here; paintCell reads it from the table.
void MonthCalendar::applyColors()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colorRef(m_colors[MCSC_BACKGROUND]));
    setPalette(pal);

    QTextCharFormat day;
    day.setForeground(colorRef(m_colors[MCSC_TEXT]));
    // All seven days get the format explicitly, because QCalendarWidget otherwise shows the
    // weekend in red.
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
        m_cal->setWeekdayTextFormat(Qt::DayOfWeek(d), day);
    QTextCharFormat heading = day;
    heading.setBackground(colorRef(m_colors[MCSC_MONTHBK]));
    m_cal->setHeaderTextFormat(heading);
    if (QTableView* v = view()) {
        QPalette vp = v->palette();
        vp.setColor(QPalette::Base, colorRef(m_colors[MCSC_MONTHBK]));
        vp.setColor(QPalette::Text, colorRef(m_colors[MCSC_TEXT]));
        v->setPalette(vp);
    }
    if (QWidget* nav = m_cal->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        QPalette np = nav->palette();
        // The highlight roles are included so that the selected parts of the navigation bar keep
        // the title colours too.
        for (QPalette::ColorRole r : {QPalette::Window, QPalette::Button, QPalette::Highlight})
            np.setColor(r, colorRef(m_colors[MCSC_TITLEBK]));
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText, QPalette::HighlightedText})
            np.setColor(r, colorRef(m_colors[MCSC_TITLETEXT]));
        nav->setAutoFillBackground(true);
        nav->setPalette(np);
    }
    refreshCells();
}

void MonthCalendar::applyRange()
{
    m_cal->setDateRange(m_hasMin ? m_min : kEarliest, m_hasMax ? m_max : kLatest);
    // The range is held apart from m_cal's own selection and must follow new limits itself. With
    // limits 15 to 31, a range of 10 to 20 becomes 15 to 20, and one of 1 to 5 shrinks to the 15th
    // alone. Clamping both ends keeps their order.
    if (m_rangeStart.isValid()) {
        const QDate lo = m_cal->minimumDate(), hi = m_cal->maximumDate();
        m_rangeStart = std::clamp(m_rangeStart, lo, hi);
        m_rangeEnd = std::clamp(m_rangeEnd, lo, hi);
    }
}

void MonthCalendar::updateTodayLink()
{
    if (m_todayLink)
        m_todayLink->setText(QStringLiteral("今天: ") + today().toString(QStringLiteral("yyyy/M/d")));
    // Needed even without the link, as the day that counts as today may have changed and paintCell
    // frames it.
    refreshCells();
}

// Works out the full date of a table cell. The cell holds just a day number, so the month is
// inferred from the row; headings, week numbers and cells without a day give an invalid date.
QDate MonthCalendar::dateForCell(int row, int column) const
{
    QTableView* v = view();
    if (!v || !v->model())
        return {};
    // The weekday headings and the week numbers are a row and a column of the model itself, so the
    // days start at index 1 when these are on.
    const int firstRow = m_cal->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    const int firstColumn = m_cal->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    if (row < firstRow || column < firstColumn || row >= v->model()->rowCount() ||
        column >= v->model()->columnCount())
        return {};
    bool ok = false;
    const int day = v->model()->index(row, column).data(Qt::DisplayRole).toInt(&ok);
    if (!ok || day < 1)
        return {};
    // The first week may hold the end of the month before, the last two
    // weeks the beginning of the month after.
    QDate month = shownMonth();
    // A 29 in the first week belongs to the month before and a 3 in the fifth or sixth week to the
    // month after. The limits of 7 and 14 do not collide with the shown month, whose days are at
    // most 7 in the first week and well above 14 from the fifth.
    const int week = row - firstRow;
    if (week == 0 && day > 7)
        month = month.addMonths(-1);
    else if (week >= 4 && day <= 14)
        month = month.addMonths(1);
    return QDate(month.year(), month.month(), day);
}

// Tells which part of the calendar lies at a point in this widget's coordinates. The date is
// filled in for day cells alone and is reset first, so the caller never sees an old value.
std::uint32_t MonthCalendar::hitTest(const QPoint& pt, QDate* date) const
{
    if (date)
        *date = QDate();
    // childAt relies on the children's current positions, so pending layouts must be carried out
    // before it is asked.
    ensureLayout();
    if (!rect().contains(pt))
        return MCHT_NOWHERE;
    QTableView* v = view();
    // Goes from the innermost child outwards. The buttons are thus met before the navigation bar
    // that holds them, and the bar's background is reported only when none of them was hit.
    for (QWidget* w = childAt(pt); w && w != this; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (name == QLatin1String("qt_calendar_prevmonth"))
            return MCHT_TITLEBTNPREV;
        if (name == QLatin1String("qt_calendar_nextmonth"))
            return MCHT_TITLEBTNNEXT;
        if (name == QLatin1String("qt_calendar_monthbutton"))
            return MCHT_TITLEMONTH;
        if (name == QLatin1String("qt_calendar_yearbutton") || name == QLatin1String("qt_calendar_yearedit"))
            return MCHT_TITLEYEAR;
        if (name == QLatin1String("qt_calendar_navigationbar"))
            return MCHT_TITLEBK;
        if (w == m_todayLink)
            return MCHT_TODAYLINK;
        if (v && w == v->viewport()) {
            // indexAt expects coordinates of the table's viewport, not of this widget.
            const QModelIndex idx = v->indexAt(v->viewport()->mapFrom(this, pt));
            if (!idx.isValid())
                return MCHT_CALENDARBK;
            const int firstRow = m_cal->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
            const int firstColumn = m_cal->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
            // The row is tested before the column, so the corner above the week numbers counts as
            // part of the weekday headings.
            if (idx.row() < firstRow)
                return MCHT_CALENDARDAY;
            if (idx.column() < firstColumn)
                return MCHT_CALENDARWEEKNUM;
            const QDate d = dateForCell(idx.row(), idx.column());
            if (!d.isValid())
                return MCHT_CALENDARBK;
            if (date)
                *date = d;
            // Compares whole months, so January seen from December is a following month despite
            // its lower number.
            const int diff = monthIndex(d) - monthIndex(shownMonth());
            return diff < 0 ? MCHT_CALENDARDATEPREV : diff > 0 ? MCHT_CALENDARDATENEXT : MCHT_CALENDARDATE;
        }
    }
    return MCHT_CALENDARBK;
}

// ---- the messages ------------------------------------------------------------------

std::int32_t MonthCalendar::getCurSel(systemtime* st) const
{
    // A multi-select calendar refuses the single-date messages; its selection goes through
    // getSelRange and setSelRange.
    if (!st || multiSelect())
        return 0;
    toRecord(m_cal->selectedDate(), *st);
    return 1;
}

std::int32_t MonthCalendar::setCurSel(const systemtime* st)
{
    if (!st || multiSelect())
        return 0;
    const QDate d = dateOf(*st);
    // A date outside the limits is refused and the old selection stays; it is not moved to the
    // nearest permitted day.
    if (!dateAllowed(d))
        return 0;
    m_cal->setSelectedDate(d);
    m_cal->showSelectedDate();
    // The range follows the single selection, as inSelectedRange and applyRange work on it.
    m_rangeStart = m_rangeEnd = d;
    return 1;
}

std::int32_t MonthCalendar::setMaxSelCount(std::int32_t count)
{
    if (!multiSelect() || count < 1)
        return 0;
    m_maxSelCount = count;
    // Lowering the count keeps the first day and cuts the end: 10 to 16 with a count of 3 becomes
    // 10 to 12.
    if (m_rangeStart.isValid() && m_rangeStart.daysTo(m_rangeEnd) + 1 > count)
        m_rangeEnd = m_rangeStart.addDays(count - 1);
    refreshCells();
    return 1;
}

// The argument must point to two records, the first day and the last.
std::int32_t MonthCalendar::getSelRange(systemtime* range) const
{
    if (!range || !multiSelect())
        return 0;
    toRecord(m_rangeStart, range[0]);
    toRecord(m_rangeEnd, range[1]);
    return 1;
}

// Everything is checked before anything is stored, so a refused range leaves the selection as it
// was. The two dates may come in either order.
std::int32_t MonthCalendar::setSelRange(const systemtime* range)
{
    if (!range || !multiSelect())
        return 0;
    QDate from = dateOf(range[0]), to = dateOf(range[1]);
    if (!dateAllowed(from) || !dateAllowed(to))
        return 0;
    if (to < from)
        std::swap(from, to);
    // A range that is too long is refused here, whereas a Shift+click shortens it.
    if (from.daysTo(to) + 1 > m_maxSelCount)
        return 0;
    m_rangeStart = from;
    m_rangeEnd = to;
    m_cal->setSelectedDate(from);
    m_cal->showSelectedDate();
    refreshCells();
    return 1;
}

// Returns the number of months touched and, if records are given, the first and last day. For
// March 2024 with weeks starting on Monday, GMR_VISIBLE gives 1 to 31 March and 1, while
// GMR_DAYSTATE covers 26 February to 7 April and gives 3.
std::int32_t MonthCalendar::getMonthRange(std::int32_t flag, systemtime* range) const
{
    const QDate first = shownMonth();
    // The day before the first of the next month is the last of this one, whatever the month's
    // length.
    QDate from = first, to = first.addMonths(1).addDays(-1);
    if (flag == GMR_DAYSTATE) {
        QTableView* v = view();
        if (!v || !v->model())
            return 0;
        const int firstRow = m_cal->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
        const int firstColumn = m_cal->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
        const QDate gridFrom = dateForCell(firstRow, firstColumn);
        const QDate gridTo = dateForCell(v->model()->rowCount() - 1, v->model()->columnCount() - 1);
        // Both corner cells must yield a date; otherwise the answer stays with the shown month.
        if (gridFrom.isValid() && gridTo.isValid()) {
            from = gridFrom;
            to = gridTo;
        }
    } else if (flag != GMR_VISIBLE) {
        return 0;
    }
    // A caller that wants just the count may pass null.
    if (range) {
        toRecord(from, range[0]);
        toRecord(to, range[1]);
    }
    return monthIndex(to) - monthIndex(from) + 1;
}

std::int32_t MonthCalendar::getMinReqRect(monthcal_records::rect* r) const
{
    if (!r)
        return 0;
    // Since left and top are 0, right and bottom are also the smallest width and height.
    const QSize s = minimumSizeHint();
    r->left = 0;
    r->top = 0;
    r->right = s.width();
    r->bottom = s.height();
    return 1;
}

// Returns the colour replaced, or -1 for an area outside the table.
std::int32_t MonthCalendar::setColor(std::int32_t area, std::int32_t color)
{
    if (area < 0 || area >= std::int32_t(m_colors.size()))
        return -1;
    const std::int32_t previous = m_colors[std::size_t(area)];
    // The top byte is cut off, so a stored colour is never negative and cannot be mistaken for the
    // -1 that reports an error.
    m_colors[std::size_t(area)] = color & 0xFFFFFF;
    applyColors();
    return previous;
}

std::int32_t MonthCalendar::getColor(std::int32_t area) const
{
    if (area < 0 || area >= std::int32_t(m_colors.size()))
        return -1;
    return m_colors[std::size_t(area)];
}

// Null goes back to the system's date. A record that holds no valid date is ignored, and the
// earlier setting stays.
void MonthCalendar::setToday(const systemtime* st)
{
    if (!st) {
        m_today = QDate();
    } else {
        const QDate d = dateOf(*st);
        if (!d.isValid())
            return;
        m_today = d;
    }
    updateTodayLink();
}

std::int32_t MonthCalendar::getToday(systemtime* st) const
{
    if (!st)
        return 0;
    toRecord(today(), *st);
    return 1;
}

std::int32_t MonthCalendar::hitTest(monthcal_records::mchittestinfo* info) const
{
    // The caller must fill in cbsize beforehand; a different size is answered with -1 and the
    // record is left alone.
    if (!info || info->cbsize != std::int32_t(sizeof(monthcal_records::mchittestinfo)))
        return -1;
    QDate d;
    info->uhit = hitTest(QPoint(info->pt.xpos, info->pt.ypos), &d);
    // st is written only when a day was hit; for other areas it keeps what the caller had in it.
    if (d.isValid())
        toRecord(d, info->st);
    return std::int32_t(info->uhit);
}

std::int32_t MonthCalendar::setFirstDayOfWeek(std::int32_t day)
{
    // Read before the change, because the answer is the old setting. A day outside -1 to 6 changes
    // nothing.
    const std::int32_t previous = getFirstDayOfWeek();
    if (day < -1 || day > 6)
        return previous;
    m_firstDay = day;
    // Here -1 means the locale's own first day, and 0 to 6 run from Monday to Sunday.
    m_cal->setFirstDayOfWeek(Qt::DayOfWeek((day < 0 ? localeFirstDay() : day) + 1));
    return previous;
}

std::int32_t MonthCalendar::getFirstDayOfWeek() const
{
    const std::int32_t day = std::int32_t(m_cal->firstDayOfWeek()) - 1;
    // Bit 16 tells that a day other than the locale's was set, and the low part holds the day.
    // Where the locale starts on Sunday, setting 0 is reported as 0x10000 and setting 6 as plain
    // 6.
    const bool differs = m_firstDay >= 0 && m_firstDay != localeFirstDay();
    return (differs ? 0x10000 : 0) | day;
}

std::int32_t MonthCalendar::getRange(systemtime* range) const
{
    if (!range)
        return 0;
    std::int32_t flags = 0;
    // Both records are cleared, so a side without a limit is told by zeros as well as by its
    // missing flag.
    range[0] = systemtime{};
    range[1] = systemtime{};
    if (m_hasMin) {
        flags |= GDTR_MIN;
        toRecord(m_min, range[0]);
    }
    if (m_hasMax) {
        flags |= GDTR_MAX;
        toRecord(m_max, range[1]);
    }
    return flags;
}

// Replaces both limits at once: a side whose flag is absent loses its limit, and flags of 0 remove
// both. Nothing is stored unless all the requested dates are valid and in order; equal dates are
// accepted.
std::int32_t MonthCalendar::setRange(std::int32_t flags, const systemtime* range)
{
    if (!range || (flags & ~(GDTR_MIN | GDTR_MAX)))
        return 0;
    // Both records are read whatever the flags say, so range must point to two of them even when
    // one limit is set.
    const QDate lo = dateOf(range[0]), hi = dateOf(range[1]);
    const bool useMin = (flags & GDTR_MIN) != 0, useMax = (flags & GDTR_MAX) != 0;
    if ((useMin && !lo.isValid()) || (useMax && !hi.isValid()) || (useMin && useMax && lo > hi))
        return 0;
    m_hasMin = useMin;
    m_hasMax = useMax;
    m_min = useMin ? lo : QDate();
    m_max = useMax ? hi : QDate();
    // Must come after the four fields are stored, as it reads them; it also draws the selected
    // range into the new limits.
    applyRange();
    refreshCells();
    return 1;
}

std::int32_t MonthCalendar::setMonthDelta(std::int32_t delta)
{
    const std::int32_t previous = getMonthDelta();
    // Negative steps are stored as 0.
    m_monthDelta = delta < 0 ? 0 : delta;
    return previous;
}

// ---- the class and its handles --------------------------------------------------------

namespace mc {

// Turns a handle into a calendar, or null if it belongs to another kind of widget or the calendar
// has been through destroy. The message functions below all start with this test.
MonthCalendar* calendarOf(HWND hwnd)
{
    auto* c = qobject_cast<MonthCalendar*>(widgetOf(hwnd));
    return c && !c->property("base_mc_destroyed").toBool() ? c : nullptr;
}

// Unlike calendarOf, this accepts a widget of any kind, as long as it is not marked as destroyed.
bool isWindow(HWND hwnd)
{
    QWidget* w = widgetOf(hwnd);
    return w && !w->property("base_mc_destroyed").toBool();
}

bool registerClass(const initcommoncontrols& icc)
{
    if (icc.dwsize != sizeof(initcommoncontrols))
        return false;
    // Other class bits are accepted without effect. The mark is not taken back here, so one
    // successful request serves all later calls of create.
    if (icc.dwicc & ICC_DATE_CLASSES)
        registered = true;
    return true;
}

bool isMonthCalClass(const QString& className)
{
    return className.compare(QLatin1String("SysMonthCal32"), Qt::CaseInsensitive) == 0;
}

HWND create(std::uint32_t style, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
            HWND parent, std::int32_t id)
{
    QWidget* host = widgetOf(parent);
    // Needs an existing parent, the child style and an earlier registerClass with
    // ICC_DATE_CLASSES; otherwise the handle is 0 and no widget is made. The parent widget owns
    // the new calendar.
    if (!host || !(style & WS_CHILD) || !registered)
        return 0;
    auto* cal = new MonthCalendar(host, style);
    cal->setGeometry(x, y, width, height);
    cal->setProperty("base_win_id", id);
    cal->setVisible((style & WS_VISIBLE) != 0);
    return handleOf(cal);
}

// Bypasses the registration and style tests of create and hands out the widget itself; position,
// id and visibility are left to the caller.
MonthCalendar* createForControl(QWidget* parent, std::uint32_t style) { return new MonthCalendar(parent, style); }

// A second call for the same handle returns false, because calendarOf passes over a calendar
// already marked.
bool destroy(HWND hwnd)
{
    MonthCalendar* c = calendarOf(hwnd);
    if (!c)
        return false;
    // The window may be destroyed from one of its own events: it is gone
    // for every later message at once and deleted when the event is over.
    c->setProperty("base_mc_destroyed", true);
    c->hide();
    c->deleteLater();
    return true;
}

// Handles the messages whose arguments are plain numbers. The overloads are chosen by the type of
// lparam, so a message sent with the wrong type reaches a default branch and returns 0.
std::int32_t send(HWND hwnd, std::uint32_t msg, std::int32_t wparam, std::int32_t lparam)
{
    MonthCalendar* c = calendarOf(hwnd);
    if (!c)
        return 0;
    switch (msg) {
    case MCM_GETMAXSELCOUNT:
        return c->getMaxSelCount();
    case MCM_SETMAXSELCOUNT:
        return c->setMaxSelCount(wparam);
    case MCM_SETCOLOR:
        return c->setColor(wparam, lparam);
    case MCM_GETCOLOR:
        return c->getColor(wparam);
    case MCM_SETTODAY:
        // In this overload lparam is a number and cannot carry a date, so only 0, which clears the
        // date set earlier, has an effect.
        if (lparam == 0)
            c->setToday(nullptr);
        return 0;
    case MCM_SETFIRSTDAYOFWEEK:
        return c->setFirstDayOfWeek(lparam);
    case MCM_GETFIRSTDAYOFWEEK:
        return c->getFirstDayOfWeek();
    case MCM_GETMONTHDELTA:
        return c->getMonthDelta();
    case MCM_SETMONTHDELTA:
        return c->setMonthDelta(wparam);
    default:
        return 0;
    }
}

// Handles the messages that carry date records. For the range messages lparam must point to two
// records, for the others to one.
std::int32_t send(HWND hwnd, std::uint32_t msg, std::int32_t wparam, systemtime* lparam)
{
    MonthCalendar* c = calendarOf(hwnd);
    if (!c)
        return 0;
    switch (msg) {
    case MCM_GETCURSEL:
        return c->getCurSel(lparam);
    case MCM_SETCURSEL:
        return c->setCurSel(lparam);
    case MCM_GETSELRANGE:
        return c->getSelRange(lparam);
    case MCM_SETSELRANGE:
        return c->setSelRange(lparam);
    case MCM_GETMONTHRANGE:
        return c->getMonthRange(wparam, lparam);
    case MCM_SETTODAY:
        // A null record clears the date here as well, since setToday takes null as a return to the
        // system's date.
        c->setToday(lparam);
        return 0;
    case MCM_GETTODAY:
        return c->getToday(lparam);
    case MCM_GETRANGE:
        return c->getRange(lparam);
    case MCM_SETRANGE:
        return c->setRange(wparam, lparam);
    default:
        return 0;
    }
}

std::int32_t send(HWND hwnd, std::uint32_t msg, std::int32_t wparam, monthcal_records::rect* lparam)
{
    MonthCalendar* c = calendarOf(hwnd);
    return c && msg == MCM_GETMINREQRECT ? c->getMinReqRect(lparam) : 0;
}

std::int32_t send(HWND hwnd, std::uint32_t msg, std::int32_t wparam, monthcal_records::mchittestinfo* lparam)
{
    MonthCalendar* c = calendarOf(hwnd);
    // A handle without a calendar gives 0, while a missing or wrongly sized record gives -1 from
    // hitTest.
    return c && msg == MCM_HITTEST ? c->hitTest(lparam) : 0;
}

} // namespace mc
} // namespace base::win
