#pragma once
// The operational state of a vehicle (column 车辆状态 of the vehicle
// register) and the status windows' own moves between the states.
//
//   可用  in the yard, ready         出车  out on a dispatch slip
//   维修  in the workshop            停运  taken out of service
//
// A new vehicle starts as 可用. Dispatch, return, repair and pick-up move
// the state from their own forms; the status table stops a vehicle (可用 to
// 停运) and enables it again (停运 to 可用) through changeVehicleState.
#include <QString>
#include <QStringList>

namespace vehicles {

inline constexpr const char* kStateAvailable = "可用";
inline constexpr const char* kStateOut = "出车";
inline constexpr const char* kStateRepair = "维修";
inline constexpr const char* kStateStopped = "停运";

// The four values, in the order above.
QStringList vehicleStates();

// The colour of a state's band on the status board, as a stored colour
// value (red + 256 green + 65536 blue): 出车 red, 可用 green, 停运 orange,
// any other value (维修 among them) yellow.
long stateColor(const QString& state);

// How a state change ended.
enum class StateChange {
    Done,        // stored and committed
    NoPlate,     // the plate is empty: nothing was read or written
    NotFound,    // no vehicle has that plate
    WrongState,  // the vehicle is not in the state the move starts from
    Failed,      // the database refused the update or the commit (rolled back)
};

struct StateChangeResult {
    StateChange outcome = StateChange::Failed;
    QString current;   // the state found (WrongState), or the new state (Done)
    QString error;     // the database's message (Failed)
    long rows = 0;     // register rows changed (Done)
};

// Moves every register row of the plate from state `from` to `to` through
// rt::sqlca as one committed step: it reads the rows' present states,
// refuses (changing nothing) when any of them is not `from`, updates the
// rows that are, checks that all of them changed and commits; a failure of
// the update, of the row count or of the commit rolls back. Shows nothing.
StateChangeResult changeVehicleState(const QString& plate, const QString& from, const QString& to);

// The moves of dispatch, return, repair and pick-up.
// Moves every register row of `plate` from state `from` to `to` inside the
// caller's open transaction on rt::sqlca (no commit, no rollback):
//   1  moved (at least one row)
//   0  refused: no vehicle has the plate, or it is not in state `from`;
//      *why holds the clerk's message
//  -1  the database refused a statement; *why holds its text
int moveVehicle(const QString& plate, const QString& from, const QString& to, QString* why);

// Sets `to` on the plate's register rows that are in state `from`, inside
// the caller's transaction; other rows stay as they are. 0, or -1 with the
// database's text in *why.
int releaseVehicle(const QString& plate, const QString& from, const QString& to, QString* why);

// The message a clerk sees for a refused or failed change (title "提示" or
// "错误"), `action` being the menu's word ("停运", "启用"); empty for Done.
struct StateMessage {
    QString title;
    QString text;
};
StateMessage stateChangeMessage(const StateChangeResult& result, const QString& plate, const QString& from,
                                const QString& action);

// The dispatch tip of the status windows: its height for n slips (a header
// and up to seven lines; 96 a line) and its place for a click at the
// pointer (px, py) within a grid of the given size, all in layout units.
int tipHeight(long slips);
int tipX(int px, int tipWidth, int gridWidth);
int tipY(int py, int tipHeight, int gridHeight);

// Why the vehicle with this plate may not be deleted: dispatch slips,
// fuel-ups, violations, accidents or insurance renewals still name it (with
// their count). "" when nothing names it.
QString f_vehicle_delete_refusal(const QString& plate);

} // namespace vehicles
