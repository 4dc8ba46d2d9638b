// The drop-down calendar for grid date columns.
#include "base/uo_comctl_month_fordw.h"

#include "runtime/datetime.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/message.h"
#include "runtime/ui/window.h"
#include "runtime/units.h"
#include "runtime/value.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>

namespace base {

namespace {

constexpr long kButtonFace = 67108864;
// Taken from the class constants so that the frame, the calendar inside it and the placement sums
// in of_dropdown all work with one size.
constexpr int kPanelWidth = uo_comctl_month_fordw::kWidth, kPanelHeight = uo_comctl_month_fordw::kHeight;
// Releases in the title band of the calendar (month name and arrows) do
// not confirm.
constexpr long kTitleBand = 170;
// Returned by of_getmonthcal when no day is selected, and tested by of_confirm before it writes to
// the cell.
const QString kNone = QStringLiteral("[NONE]");

// Blanks (character 32 only) off both ends.
QString stripBlanks(const QString& s)
{
    // Two indexes close in on the text and a single copy is made at the end. "  ab " gives from 2
    // and to 4, so mid(2, 2) is "ab". For text made of blanks alone, from reaches to and the
    // result has length 0.
    qsizetype from = 0, to = s.size();
    while (from < to && s.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && s.at(to - 1) == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

// The platform's conversions: no date is 1900-01-01, no time 00:00:00.
QDate toDate(const QString& s)
{
    const QDate d = rt::Date(s);
    return d.isValid() ? d : QDate(1900, 1, 1);
}

QTime toTime(const QString& s)
{
    const QTime t = rt::Time(s);
    return t.isValid() ? t : QTime(0, 0);
}

// An invalid date gives a null string, not merely an empty one, because of_setmonthcal tests
// isNull to tell "no value" from text it should parse.
QString textOf(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

QString textOf(const QDateTime& dt)
{
    // The single blank between date and time is what of_setmonthcal splits on, so the two formats
    // must stay in step.
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

} // namespace

// Builds the children and attaches the handlers, but sets no date yet. The date comes with the
// constructor event, because the parameter travels in the message object and the calendar's driver
// has no window until the calendar's own constructor event has run.
uo_comctl_month_fordw::uo_comctl_month_fordw(rt::PowerObject* parent, const QString& name, const QString& className)
    : rt::Control(className, parent, name)
{
    auto* frame = new QFrame(hostOf(parent));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setAutoFillBackground(true);
    Resize(kPanelWidth, kPanelHeight);
    setWidget(frame);
    setBackColor(kButtonFace);

    uo_ok = new rt::CommandButton(this, QStringLiteral("uo_ok"));
    uo_ok->Move(1253, 472);
    uo_ok->Resize(114, 96);
    uo_ok->setText(QStringLiteral("OK"));
    uo_ok->setFont(QStringLiteral("Arial"), -8, 400);
    uo_ok->setDefault(true);
    uo_ok->setTabOrder(30);

    uo_month = new uo_comctl_monthcal(this, QStringLiteral("uo_month"));
    uo_month->Move(0, 0);
    uo_month->Resize(kPanelWidth, kPanelHeight);
    uo_month->setBorder(true);
    uo_month->setTabOrder(40);

    // Enter in the calendar confirms, as the default button would.
    if (QWidget* cal = uo_month->widget()) {
        // Key presses go to whichever widget has the focus, so the calendar and each of its
        // present descendants are watched, not just the outer widget.
        cal->installEventFilter(this);
        for (QWidget* c : cal->findChildren<QWidget*>())
            c->installEventFilter(this);
    }

    declare(QStringLiteral("ue_lbuttondown"));
    on(QStringLiteral("constructor"), [this] {
        // The structure is copied into the member because of_confirm needs it long after the
        // opening message has been used.
        if (const nvo_month_dw* p = rt::message().structure<nvo_month_dw>())
            lnvo_month = *p;
        // A caller may leave the row at 0; the row current at opening time is then fixed here, so
        // a later row change does not redirect the answer.
        if (lnvo_month.il_row <= 0 && lnvo_month.idw_datawindow)
            lnvo_month.il_row = lnvo_month.idw_datawindow->GetRow();
        // Opened at run time only the panel's own constructor runs: the
        // calendar's follows, now that the parameter is in place.
        if (!m_preset)
            uo_month->TriggerEvent(QStringLiteral("constructor"));
    });
    uo_month->on(QStringLiteral("constructor"), [this] { presetCalendar(); });
    uo_month->on(QStringLiteral("clicked"), [this](rt::Event& e) {
        if (e.argLong(2) > kTitleBand)
            uo_ok->PostEvent(QStringLiteral("clicked"));
    });
    uo_ok->on(QStringLiteral("clicked"), [this] { of_confirm(); });
    on(QStringLiteral("ue_lbuttondown"), [this] { m_dragging = true; });
}

void uo_comctl_month_fordw::presetCalendar()
{
    // The calendar's constructor event can arrive directly or through the panel's; the flag lets
    // the first one set the date and makes a later one harmless to a day picked meanwhile.
    if (m_preset)
        return;
    m_preset = true;
    of_setmonthcal(lnvo_month.bl_isdate ? textOf(lnvo_month.ld_date) : textOf(lnvo_month.ld_datetime));
}

// Cuts the first token off szsource and returns it, leaving the rest behind the separator. With a
// blank as separator, "2024-03-05 10:20:30" returns "2024-03-05" and leaves "10:20:30"; a second
// call finds no separator, returns that rest and empties szsource.
QString uo_comctl_month_fordw::of_get_token(QString& szsource, const QString& szseparator)
{
    // An empty separator counts as not found. indexOf would match it at 0, and the caller would
    // get empty tokens while the source never got shorter.
    const qsizetype p = szseparator.isEmpty() ? -1 : szsource.indexOf(szseparator);
    if (p < 0) {
        const QString all = szsource;
        szsource = QString();
        return all;
    }
    const QString token = szsource.left(p);
    szsource = szsource.mid(p + szseparator.size());
    return token;
}

bool uo_comctl_month_fordw::of_setmonthcal(const QString& ls_date)
{
    nvo_comctl_monthcal driver;
    // The local driver receives the handle without ownership, so its destructor at the end of this
    // method leaves the calendar window alone.
    uo_month->of_getmonthcal(driver);
    if (ls_date.isNull())
        return driver.of_setcursel(QDateTime());
    QString text = stripBlanks(ls_date);
    QString datePart, timePart;
    if (text.contains(QLatin1Char(' '))) {
        datePart = stripBlanks(of_get_token(text, QStringLiteral(" ")));
        timePart = stripBlanks(of_get_token(text, QStringLiteral(" ")));
    } else {
        // Text without a blank may be a date or a time on its own. The part that is missing falls
        // back to 1900-01-01 or 00:00:00 in toDate and toTime.
        if (rt::IsDate(text))
            datePart = text;
        if (rt::IsTime(text))
            timePart = text;
    }
    return driver.of_setcursel(rt::makeDateTime(toDate(datePart), toTime(timePart)));
}

QString uo_comctl_month_fordw::of_getmonthcal() const
{
    nvo_comctl_monthcal driver;
    uo_month->of_getmonthcal(driver);
    const QDateTime selected = driver.of_getcursel();
    if (!selected.isValid())
        return kNone;
    // The time is dropped here; of_confirm parses this text back into a date and takes the time
    // from the cell.
    return selected.date().toString(QStringLiteral("yyyy/MM/dd"));
}

// Writes the chosen day to the cell and then closes the panel. The panel closes even when nothing
// could be written, for example when the row no longer exists.
void uo_comctl_month_fordw::of_confirm()
{
    const QString text = of_getmonthcal();
    rt::dw::DataWindow* dw = lnvo_month.idw_datawindow;
    const long row = lnvo_month.il_row;
    const QDate day = rt::Date(text);
    // No day chosen: the cell keeps what it holds.
    if (dw && rt::IsValid(dw) && text != kNone && day.isValid() && row >= 1 && row <= dw->RowCount()) {
        const QString& column = lnvo_month.ls_colname;
        if (lnvo_month.bl_isdate) {
            dw->SetItem(row, column, rt::Value(day));
        } else {
            // The calendar picks days only, so the time already in the cell is kept: 2024-03-05
            // 14:30 with the 9th chosen becomes 2024-03-09 14:30. An empty cell gets 00:00.
            const QDateTime held = dw->GetItemDateTime(row, column);
            const QTime time = held.isValid() ? held.time() : QTime(0, 0);
            dw->SetItem(row, column, rt::Value(rt::makeDateTime(day, time)));
        }
    }
    // This has to stay the last step, since both branches end the panel and its members may not be
    // used afterwards.
    if (lnvo_month.iw_parent && rt::IsValid(lnvo_month.iw_parent.data()))
        lnvo_month.iw_parent->CloseUserObject(this);
    else
        rt::Destroy(this);
}

bool uo_comctl_month_fordw::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != widget() && !isDestroyed()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Runs of_confirm at once, so the panel may be gone when this returns; hence the
            // immediate return without touching a member.
            uo_ok->TriggerEvent(QStringLiteral("clicked"));
            return true;
        }
    }
    if (watched == widget() && !isDestroyed()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::LeftButton) {
                const QPoint p = m->position().toPoint();
                // Remembers where inside the frame it was gripped, so that the same point stays
                // under the pointer during the drag.
                m_dragOffset = p;
                // Same bit layout as the key flags of a Windows mouse message: left button with
                // Shift gives 1 + 4 = 5.
                long flags = 1; // MK_LBUTTON
                if (m->modifiers() & Qt::ShiftModifier)
                    flags |= 0x4;
                if (m->modifiers() & Qt::ControlModifier)
                    flags |= 0x8;
                TriggerEvent(QStringLiteral("ue_lbuttondown"),
                             rt::Args{flags, long(rt::pixelsToUnits(p.x(), rt::Axis::X)),
                                      long(rt::pixelsToUnits(p.y(), rt::Axis::Y))});
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_dragging) {
                auto* m = static_cast<QMouseEvent*>(event);
                // The position is relative to the frame, which itself moves. Gripped at (10, 5)
                // with the pointer now at (30, 25), a frame at (100, 100) gets its corner at (120,
                // 120).
                const QPoint corner = widget()->mapToParent(m->position().toPoint() - m_dragOffset);
                Move(rt::pixelsToUnits(corner.x(), rt::Axis::X), rt::pixelsToUnits(corner.y(), rt::Axis::Y));
            }
            break;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        default:
            break;
        }
    }
    return rt::Control::eventFilter(watched, event);
}

uo_comctl_month_fordw* uo_comctl_month_fordw::of_open(rt::Window* aw, const nvo_month_dw& aparm, int x, int y)
{
    if (!aw || !rt::IsValid(aw))
        return nullptr;
    auto* panel = new uo_comctl_month_fordw(aw, QStringLiteral("uo_comctl_month_fordw"));
    // Must come before OpenUserObject, whose constructor event reads the parameter out of the
    // message object.
    rt::Parm(aparm).applyTo(rt::message());
    if (aw->OpenUserObject(panel, x, y) != 1) {
        // The window did not take the panel over, so it is freed here.
        delete panel;
        return nullptr;
    }
    panel->setBringToTop(true);
    panel->Show();
    return panel;
}

uo_comctl_month_fordw* uo_comctl_month_fordw::of_dropdown(rt::dw::DataWindow* adw,
                                                          QPointer<uo_comctl_month_fordw>& apanel)
{
    if (!adw || !rt::IsValid(adw))
        return nullptr;
    const QString column = adw->GetColumnName();
    const int number = adw->store().columnNumber(column);
    // An unknown column yields Any and is turned away by the next test together with the columns
    // that hold no date.
    const rt::Type type = number > 0 ? adw->store().columnTypeOf(number) : rt::Type::Any;
    if (type != rt::Type::Date && type != rt::Type::DateTime)
        return nullptr;
    rt::Window* w = adw->parentWindow();
    const long row = adw->GetRow();
    if (!w || row < 1)
        return nullptr;
    // The caller's pointer stands for one open panel, so an earlier one is closed before the new
    // one is made. It is closed through the window it lies on, which need not be the one of this
    // grid.
    if (apanel && rt::IsValid(apanel.data())) {
        rt::Window* on = apanel->parentWindow();
        (on ? on : w)->CloseUserObject(apanel.data());
    }
    apanel = nullptr;

    nvo_month_dw parm;
    parm.iw_parent = w;
    parm.idw_datawindow = adw;
    parm.ls_colname = column;
    parm.il_row = row;
    // Decides which of the two value fields is filled here, which one presetCalendar reads and
    // which type of_confirm writes back.
    parm.bl_isdate = type == rt::Type::Date;
    if (parm.bl_isdate)
        parm.ld_date = adw->GetItemDate(row, column);
    else
        parm.ld_datetime = adw->GetItemDateTime(row, column);

    // Below the current cell, kept within the window's client area (above
    // the cell when there is no room below).
    QWidget* surface = adw->viewport() ? adw->viewport() : adw->widget();
    QRect cell;
    for (const rt::dw::DrawnItem& item : adw->view().items())
        if (item.kind != rt::dw::DrawnItem::Kind::Band && item.band == QLatin1String("detail") && item.row == row &&
            item.object.compare(column, Qt::CaseInsensitive) == 0) {
            cell = item.rect.toRect();
            break;
        }
    int x = 0, y = 0, top = 0;
    // mapTo needs the client area to be an ancestor of the surface. Otherwise the position stays
    // at 0, 0.
    if (surface && w->client() && w->client()->isAncestorOf(surface)) {
        const QPoint below = surface->mapTo(w->client(), cell.isNull() ? QPoint(0, 0) : cell.bottomLeft());
        const QPoint above = surface->mapTo(w->client(), cell.isNull() ? QPoint(0, 0) : cell.topLeft());
        x = rt::pixelsToUnits(below.x(), rt::Axis::X);
        // The bottom of a QRect is its last pixel row, so one more is added: a cell with top 40
        // and height 20 has bottom 59, and the panel starts at 60.
        y = rt::pixelsToUnits(below.y() + 1, rt::Axis::Y);
        top = rt::pixelsToUnits(above.y(), rt::Axis::Y);
    }
    if (x + kPanelWidth > w->WorkSpaceWidth())
        x = std::max(0, w->WorkSpaceWidth() - kPanelWidth);
    if (y + kPanelHeight > w->WorkSpaceHeight())
        y = std::max(0, top - kPanelHeight);
    apanel = of_open(w, parm, x, y);
    return apanel.data();
}

} // namespace base
