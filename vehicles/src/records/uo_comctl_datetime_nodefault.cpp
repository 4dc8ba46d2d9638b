/*
 * A date picker that may stand empty: the constructor permits having no date, and of_setvalue
 * passes its moment to showMoment.
 */
#include "vehicles/records/uo_comctl_datetime_nodefault.h"

namespace vehicles {

uo_comctl_datetime_nodefault::uo_comctl_datetime_nodefault(rt::PowerObject* parent, const QString& name)
    : base::uo_comctl_datetime(parent, name, QStringLiteral("uo_comctl_datetime_nodefault"))
{
    setMayBeEmpty();
}

void uo_comctl_datetime_nodefault::of_setvalue(const QDateTime& when) { showMoment(when); }

} // namespace vehicles
