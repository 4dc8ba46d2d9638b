#pragma once
// The date picker of the vehicle registers' entry forms.
#include "base/uo_comctl_datetime.h"

#include <QDateTime>
#include <QString>

namespace vehicles {

// A date picker that may hold no date: of_getdatetime() is null then, and
// its field is empty. It holds a date again once the clerk picks one in the
// calendar (opened by its button, F4, Alt+Down or Space on today's date) or
// types one (a whole date, with or without separators, as any picker takes
// it); Delete, or Backspace over its text, empties it. Left without a change, an empty
// picker shows no date again. Untouched it holds the moment it was created,
// like any picker.
class uo_comctl_datetime_nodefault : public base::uo_comctl_datetime {
    Q_OBJECT
public:
    explicit uo_comctl_datetime_nodefault(rt::PowerObject* parent, const QString& name = {});
    // Shows the moment, or no date for a null one.
    void of_setvalue(const QDateTime& when);
};

} // namespace vehicles
