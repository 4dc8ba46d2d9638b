/*
 * Repeats the start of a new record when database calls failed during it, and keeps what was typed
 * since. begin and end bracket the start: a failure in between makes end remember the values the
 * row started with. Before a save, complete runs the start again and puts the typed values and the
 * other grids' lines back. f_complete_start does this for each RecordStart of a form and then
 * dates the new rows that lack a date.
 */
#include "base/register/record_start.h"

#include "base/register/docno.h"
#include "base/register/record_reread.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/dw/datastore.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/window.h"

#include <memory>

namespace base {

// The form is the QObject parent: it deletes this object, and findChildren on the form is how the
// start is found again.
RecordStart::RecordStart(rt::Window& form, rt::dw::DataWindow& master, std::function<void()> restart)
    : QObject(&form), m_form(form), m_master(master), m_restart(std::move(restart))
{
}

RecordStart* RecordStart::of(const rt::dw::DataWindow& master)
{
    rt::Window* form = master.parentWindow();
    if (!form)
        return nullptr;
    for (RecordStart* start : form->findChildren<RecordStart*>(QString(), Qt::FindDirectChildrenOnly))
        if (&start->m_master == &master)
            return start;
    return nullptr;
}

// The count is compared, not reset: 4 here and 5 in end() means one call failed during the start.
void RecordStart::begin() { m_failuresBeforeStart = rt::sqlca.failedCalls(); }

void RecordStart::end()
{
    // Cleared even when the start went well, so an earlier snapshot cannot be taken for this one.
    m_startValues.clear();
    const long row = m_master.GetRow();
    m_startedAway = rt::sqlca.failedCalls() != m_failuresBeforeStart && row >= 1 && row <= m_master.RowCount() &&
                    rt::dw::isNewRow(m_master, row);
    if (!m_startedAway)
        return;
    const int columns = m_master.Describe(QStringLiteral("datawindow.column.count")).toInt();
    for (int c = 1; c <= columns; ++c) {
        const QString name = m_master.Describe(QStringLiteral("#%1.name").arg(c));
        m_startValues.emplace_back(name, m_master.GetItemValue(row, name));
    }
}

// True means the save may go on, also when there was nothing to repeat. On false, why holds the
// message if the caller passed one.
bool RecordStart::complete(QString* why)
{
    if (why)
        why->clear();
    const long row = m_master.GetRow();
    if (!m_startedAway || row < 1 || row > m_master.RowCount() || !rt::dw::isNewRow(m_master, row)) {
        m_startedAway = false;
        return true;
    }
    // The start reads the server's time first: while it does not answer,
    // nothing is started again and nothing the clerk typed moves.
    if (!gfunc || !gfunc->f_get_sysdatetime().isValid()) {
        if (why)
            *why = QStringLiteral("无法读取服务器时间，不能存盘!");
        return false;
    }
    // What the clerk changed since the start.
    std::vector<std::pair<QString, rt::Value>> typed;
    for (const auto& [column, started] : m_startValues) {
        const rt::Value now = m_master.GetItemValue(row, column);
        // A field still equal to its start value is left to the new start, which may now fill it
        // properly. Typing the same value again counts as no change.
        if (!(now == started))
            typed.emplace_back(column, now);
    }
    // The lines of the other grids, kept aside while the start runs again.
    struct Kept {
        rt::dw::DataWindow* grid;
        std::unique_ptr<rt::dw::DataStore> rows;
    };
    std::vector<Kept> kept;
    for (rt::dw::DataWindow* grid : f_record_grids(m_form)) {
        if (grid == &m_master || !grid->store().definition())
            continue;
        auto rows = std::make_unique<rt::dw::DataStore>();
        rows->setDefinition(*grid->store().definition());
        if (grid->RowCount() > 0)
            grid->store().RowsCopy(1, grid->RowCount(), rt::dw::Buffer::Primary, *rows, 1, rt::dw::Buffer::Primary);
        // A grid without lines is kept too: it is emptied again afterwards, which drops lines the
        // start may insert.
        kept.push_back({grid, std::move(rows)});
    }
    // Must come before m_restart(): if an end() inside it sets the flag again, the test further
    // down sees that the new start failed too.
    m_startedAway = false;
    m_restart();
    const long now = m_master.GetRow();
    for (Kept& k : kept) {
        // Without the reset, lines inserted by the start would stand beside the kept ones.
        k.grid->Reset();
        if (k.rows->RowCount() > 0)
            k.rows->RowsCopy(1, k.rows->RowCount(), rt::dw::Buffer::Primary, k.grid->store(), 1, rt::dw::Buffer::Primary);
    }
    if (now < 1 || now > m_master.RowCount())
        return true;
    // Typed values go back before the outcome is tested, so a refused save still leaves them on
    // the form.
    for (const auto& [column, value] : typed)
        m_master.SetItem(now, column, value);
    if (m_startedAway) {
        // The start met the database away again: the save says so.
        if (why)
            *why = QStringLiteral("无法读取服务器时间，不能存盘!");
        return false;
    }
    return true;
}

// The first start that cannot be completed ends the call, before any row is dated. Pairs are
// appended to filled without clearing it, one for each row dated here, so the caller can tell
// which dates were not typed.
bool f_complete_start(rt::Window& form, QString* why, std::initializer_list<rt::dw::DataWindow*> dated,
                      std::vector<std::pair<rt::dw::DataWindow*, long>>* filled)
{
    if (why)
        why->clear();
    for (RecordStart* start : form.findChildren<RecordStart*>(QString(), Qt::FindDirectChildrenOnly))
        if (!start->complete(why))
            return false;
    QDateTime now;
    const QString date = QStringLiteral("yw_date");
    for (rt::dw::DataWindow* dw : dated) {
        // Describe answers "!" for a column the grid does not have; such a grid is passed over.
        if (!dw || dw->Describe(date + QStringLiteral(".coltype")) == QLatin1String("!"))
            continue;
        for (long r = 1; r <= dw->RowCount(); ++r) {
            // Stored rows, and new ones that already carry a date, keep what they have. If no row
            // needs a date, none is asked for.
            if (!rt::dw::isNewRow(*dw, r) || dw->GetItemDateTime(r, date).isValid())
                continue;
            if (!now.isValid()) {
                // Read once, before any row is dated: a refusal dates none.
                now = f_take_docdate(QDateTime(), why);
                if (!now.isValid())
                    return false;
            }
            // All rows dated in one call, across the grids, get the same moment.
            dw->SetItem(r, date, rt::Value(now));
            if (filled)
                filled->emplace_back(dw, r);
        }
    }
    return true;
}

} // namespace base
