// Helpers shared by the dialogs of the filter and sort family.
#include "filter_internal.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/expr.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace base::filter {

namespace {

// Watches the viewport of one control and turns its mouse events into the control's own named
// events, raised through TriggerEvent. It returns false in every case, so the control still
// handles the mouse itself afterwards.
class MouseRelay : public QObject {
public:
    // The control is also the QObject parent, so the relay is deleted along with it and nobody
    // else has to keep it.
    MouseRelay(rt::dw::DataWindow& dw) : QObject(&dw), m_dw(&dw) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_dw)
            return false;
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseMove)
            return false;
        auto* me = static_cast<QMouseEvent*>(event);
        const long xpos = me->position().toPoint().x();
        const long ypos = me->position().toPoint().y();
        if (t == QEvent::MouseMove) {
            // Stays 0 when objectAt finds no row under the pointer to fill in.
            long row = 0;
            const rt::dw::DwObject dwo = m_dw->objectAt(me->position(), &row);
            m_dw->TriggerEvent(QStringLiteral("ue_mousemove"), rt::Args{xpos, ypos, row, dwo});
        } else if (me->button() == Qt::LeftButton) {
            const QString name = t == QEvent::MouseButtonPress ? QStringLiteral("ue_lbuttondown")
                                                                : QStringLiteral("ue_lbuttonup");
            // The flags are Qt's mask of the buttons held after the event. A plain left press
            // therefore sends 1, while its release sends 0, because the released button has
            // already left the mask.
            m_dw->TriggerEvent(name, rt::Args{long(me->buttons()), xpos, ypos});
        }
        return false;
    }

private:
    QPointer<rt::dw::DataWindow> m_dw;
};

} // namespace

void relayMouse(rt::dw::DataWindow& dw)
{
    for (const char* e : {"ue_lbuttondown", "ue_lbuttonup", "ue_mousemove"})
        dw.declare(QString::fromLatin1(e));
    if (QWidget* vp = dw.viewport()) {
        vp->setMouseTracking(true);
        // Each call installs a new relay, so call this once per control; a second relay would
        // raise every event twice.
        vp->installEventFilter(new MouseRelay(dw));
    }
}

QString modifyText(const QString& text)
{
    // One pass over the source characters keeps the added tildes from being escaped again: a'b~
    // becomes a~'b~~.
    QString out;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('~'))
            out += QStringLiteral("~~");
        else if (ch == QLatin1Char('\''))
            out += QStringLiteral("~'");
        else if (ch == QLatin1Char('"'))
            out += QStringLiteral("~\"");
        else if (ch == QLatin1Char('\t'))
            out += QStringLiteral("~t");
        else
            out += ch;
    }
    return out;
}

QString applyFilter(rt::dw::DataWindow& grid, const QString& expression)
{
    if (!expression.trimmed().isEmpty()) {
        // Compiling against the grid's store first means a malformed expression never reaches
        // SetFilter, and its error text can be shown. An empty expression has nothing to compile
        // and goes straight on.
        const rt::dw::Expression e = rt::dw::Expression::compile(expression, grid.store());
        if (!e.isValid())
            return QStringLiteral("\r\n") + e.errorText();
    }
    if (grid.SetFilter(expression) != 1)
        return QStringLiteral("\r\n");
    if (grid.Filter() != 1)
        return QStringLiteral("\r\n");
    return QString();
}

bool headerSort(rt::dw::DataWindow& grid, const rt::dw::DwObject& dwo)
{
    if (dwo.type != QLatin1String("text") || !dwo.band.startsWith(QLatin1String("header")) ||
        !dwo.name.endsWith(QLatin1String("_t")) || grid.RowCount() < 1)
        return false;
    // Cutting the last two characters turns "yw_date_t" into "yw_date". The name must then be a
    // real column of the store, so other header texts ending in "_t" do not sort.
    const QString column = dwo.name.left(dwo.name.size() - 2);
    if (grid.store().columnNumber(column) < 1)
        return false;
    // The same column again turns the direction round.
    const QString current = grid.store().sortText().trimmed();
    // The whole sort text is compared, so only a sort by this column alone, ascending, turns to
    // descending. From "cp A" a double-click on cp gives "cp D", the next gives "cp A"; from "cp
    // A, yw_date A" it gives "cp A".
    const bool ascending = current.compare(column + QStringLiteral(" A"), Qt::CaseInsensitive) == 0;
    grid.SetSort(column + (ascending ? QStringLiteral(" D") : QStringLiteral(" A")));
    grid.Sort();
    return true;
}

QString columnHeader(const rt::dw::DataWindow& grid, const QString& column)
{
    // Describe answers "!" for an object it does not know and "?" for a property without a value;
    // both lead to the search by position below.
    const QString named = grid.Describe(column + QStringLiteral("_t.text"));
    if (named != QLatin1String("!") && named != QLatin1String("?"))
        return named;
    const QString x = grid.Describe(column + QStringLiteral(".X"));
    const QString width = grid.Describe(column + QStringLiteral(".Width"));
    if (x == QLatin1String("!") || width == QLatin1String("!"))
        return named;
    const QString objects = grid.Describe(QStringLiteral("DataWindow.Objects")).trimmed();
    for (const QString& object : objects.split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
        if (grid.Describe(object + QStringLiteral(".Type")).compare(QLatin1String("text"), Qt::CaseInsensitive) != 0 ||
            grid.Describe(object + QStringLiteral(".Band")).compare(QLatin1String("header"), Qt::CaseInsensitive) != 0)
            continue;
        // Both values are compared as text, so a header shifted by a single unit does not match.
        if (grid.Describe(object + QStringLiteral(".X")) != x || grid.Describe(object + QStringLiteral(".Width")) != width)
            continue;
        // A header named after another column or computed field is that one's.
        if (object.endsWith(QLatin1String("_t"), Qt::CaseInsensitive) &&
            grid.Describe(object.chopped(2) + QStringLiteral(".Type")) != QLatin1String("!"))
            continue;
        // The first match in the order of DataWindow.Objects wins.
        return grid.Describe(object + QStringLiteral(".Text"));
    }
    return named;
}

} // namespace base::filter
