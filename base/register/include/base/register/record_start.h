#pragma once
// The start of a new record on a form, and its completion at the save.
//
// A record started while the database did not answer lacks the defaults
// its start would have given it (the dates and numbers it reads from the
// server). The form's start runs between begin() and end(); the save of a
// record started so completes the start first (complete(), which
// f_take_number calls for every save that takes its number there): with
// the server answering, the start runs again and the record takes every
// value it gives, except the fields the clerk changed since the start,
// which keep what was typed; the lines of the form's other record grids
// stay as they were. The form shows the completed record, and the save
// stores what it shows.
//
// The entry forms' ancestor (w_public_window) and the goods documents keep
// one each, over their header grid. Their saves complete it as their first
// step, before any check of what the record holds, through
// f_complete_start (below); drawing a number does not.
#include "runtime/value.h"

#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace rt {
class Window;
}
namespace rt::dw {
class DataWindow;
}

namespace base {

class RecordStart : public QObject {
    Q_OBJECT
public:
    // `restart` runs the form's start again (its ue_add, or what that calls).
    RecordStart(rt::Window& form, rt::dw::DataWindow& master, std::function<void()> restart);

    // A start of a record on `master` begins: what it asks of the database
    // is counted from here.
    void begin();
    // The start has run: whether a database call failed while it ran, and
    // the values it gave the record.
    void end();

    // The record on the form was started while the database did not answer
    // and its start is not completed yet.
    bool startedAway() const { return m_startedAway; }

    // true when there is nothing to complete or it was completed; false
    // while the server still does not answer, with the reason in *why
    // ("无法读取服务器时间，不能存盘!"), the form as it was.
    bool complete(QString* why = nullptr);

    // The start kept for the form whose header grid is `master`; null when
    // it has none.
    static RecordStart* of(const rt::dw::DataWindow& master);

private:
    rt::Window& m_form;
    rt::dw::DataWindow& m_master;
    std::function<void()> m_restart;
    quint64 m_failuresBeforeStart = 0;
    bool m_startedAway = false;
    std::vector<std::pair<QString, rt::Value>> m_startValues;
};

// The first step of the save of every form that can start a record while
// the server does not answer: completes the start of each of the form's
// record grids (RecordStart::complete), then gives every new row of the
// grids in `dated` that has no document date (yw_date) the server time of
// the save, each such row noted in *filled (when given) for a failed save
// to take the date back. true when the save may go on; false while the
// server still does not answer, with the reason in *why
// ("无法读取服务器时间，不能存盘!") and the form as it was.
bool f_complete_start(rt::Window& form, QString* why = nullptr, std::initializer_list<rt::dw::DataWindow*> dated = {},
                      std::vector<std::pair<rt::dw::DataWindow*, long>>* filled = nullptr);

} // namespace base
