/*
 * Lays out a dated record list with up to three text filters and wires its add, change and delete
 * actions. The setup supplies captions, event names, the edit form and the key column. A retrieval
 * sends the two dates first and then one pattern per filter field. Deletion passes through
 * wf_confirmed_row before wf_delete_row is called.
 */
#include "vehicles/records/w_car_record_list.h"

#include "base/register/rights.h"

#include "base/global_functions.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/sql/failure.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"

#include <algorithm>

namespace vehicles {

namespace {

constexpr int kLabelX[] = {1509, 2482, 3502};
constexpr int kEditX[] = {1851, 2898, 3858};

} // namespace

w_car_record_list::w_car_record_list(const Setup& setup)
    : base::w_date_range_list(setup.className, setup.title, setup.dataObject, setup.editEvent, setup.dateCaption,
                  setup.extraCaption, setup.extraEvent),
      m_setup(setup)
{
    Resize(4946, 2176);
    // The position tables hold three entries, so a fourth caption is ignored. Two captions give
    // st_1 and sle_1 at x 1509 and 1851, st_2 and sle_2 at 2482 and 2898.
    for (int i = 0; i < int(m_setup.captions.size()) && i < 3; ++i) {
        label(QStringLiteral("st_%1").arg(i + 1), m_setup.captions[i], kLabelX[i], 240, 338);
        sle.push_back(edit(QStringLiteral("sle_%1").arg(i + 1), kEditX[i], 220, 549));
    }
    dw_report->Move(9, 376);
    dw_report->Resize(4859, 1704);
    on(QStringLiteral("open"), [this] {
        uo_1->of_setformat(QStringLiteral("yyyy-MM-dd"));
        uo_2->of_setformat(QStringLiteral("yyyy-MM-dd"));
    });
    // Adding, changing and deleting need the right of the register the
    // form belongs to, as the main menu grants it.
    on(QStringLiteral("ue_add"), [this] { wf_open_form(m_setup.form, QStringLiteral("ADD"), {}); });
    on(m_setup.editEvent, [this] {
        const long row = dw_report->GetRow();
        if (row < 1 || row > dw_report->RowCount())
            return;
        wf_open_form(m_setup.form, QStringLiteral("MOD"), dw_report->GetItemString(row, m_setup.keyColumn));
    });
}

long w_car_record_list::wf_retrieve(const QStringList& patterns)
{
    rt::Values args{rt::Value(wf_dates()), rt::Value(wf_datee())};
    // The argument count follows the fields, not the patterns: with three fields and the single
    // pattern A% the data object gets both dates, then A%, % and %.
    for (int i = 0; i < int(sle.size()); ++i)
        args.push_back(rt::Value(i < patterns.size() ? patterns[i] : QStringLiteral("%")));
    return dw_report->RetrieveArgs(args);
}

QStringList w_car_record_list::wf_typed() const
{
    QStringList out;
    for (const auto* e : sle)
        out << wf_pattern(e->text());
    return out;
}

// Rows count from 1, so 0 can stand for no row, no right or a declined question; wf_delete stops
// on it.
long w_car_record_list::wf_confirmed_row()
{
    const long row = dw_report->GetRow();
    if (dw_report->RowCount() < 1 || row < 1 || row > dw_report->RowCount())
        return 0;
    if (!wf_check_right(QStringLiteral("删除"), m_setup.form))
        return 0;
    if (rt::MessageBox(base::gf_appname(), QStringLiteral("是否确定删除指定记录?"), rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return 0;
    return row;
}

void w_car_record_list::wf_delete_failed(const QString& why)
{
    rt::sqlca.Rollback();
    // Nothing was deleted: the list keeps the rows it shows.
    rt::MessageBox(QStringLiteral("错误"), rt::sql::deleteFailedText(why), rt::Icon::StopSign);
}

void w_car_record_list::wf_delete()
{
    const long row = wf_confirmed_row();
    if (row < 1)
        return;
    // The list is not refreshed here: wf_delete_row receives the refresh as a callback.
    wf_delete_row(row, [this] { wf_retrieve(); });
}

} // namespace vehicles
