#pragma once
// The date picker of the vehicle registers' entry forms.
#include "base/uo_comctl_datetime.h"

#include <QDateTime>
#include <QString>

class QDateTimeEdit;

namespace vehicles {

// A date picker that may hold no date: of_getdatetime() is null then, and
// its field is empty. It holds a date again once the clerk picks one in the
// calendar or types one (a click on its drop-down button opens the calendar
// on today's date; digits typed into the empty field fill it from the year,
// and eight of them are the date); Delete empties it. Left without a change, an
// empty picker shows no date again. Untouched it holds the moment it was
// created, like any picker.
class uo_comctl_datetime_nodefault : public base::uo_comctl_datetime {
    Q_OBJECT
public:
    explicit uo_comctl_datetime_nodefault(rt::PowerObject* parent, const QString& name = {});
    QDateTime of_getdatetime() const override;
    // Shows the moment, or no date for a null one.
    void of_setvalue(const QDateTime& when);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showEmpty();
    void showDate(const QDateTime& when);
    void taken();   // the clerk gave the picker a date
    // A digit typed into the empty picker (none: Backspace, or with restart
    // the click that starts the typing at the year).
    void typeIntoEmpty(const QString& digit, bool restart = false);
    QString m_typed;    // digits typed into the empty picker so far
    QDateTimeEdit* m_edit = nullptr;
    bool m_null = false;
    bool m_quiet = false;   // the picker itself is changing what it shows
};

} // namespace vehicles
