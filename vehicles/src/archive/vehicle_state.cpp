/*
 * Reads and changes the state column of the vehicle register and words the results for the user.
 * changeVehicleState runs a transaction to its end, while moveVehicle and releaseVehicle leave
 * commit and rollback to their caller, so that other writes can share the transaction. Before
 * writing, changeVehicleState and moveVehicle read every row of the plate, then update with the
 * old state in the WHERE clause and compare counts, which catches a change made in between. The
 * delete check and the tip geometry stand apart from that path.
 */
#include "vehicles/archive/vehicle_state.h"
#include "vehicles/archive/vehicles.h"

#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"

namespace vehicles {

QStringList vehicleStates()
{
    return {QString::fromUtf8(kStateAvailable), QString::fromUtf8(kStateOut), QString::fromUtf8(kStateRepair),
            QString::fromUtf8(kStateStopped)};
}

long stateColor(const QString& state)
{
    // Packs a colour with red in the lowest byte: (255, 128, 0) gives 255 + 256 * 128 = 33023.
    auto rgb = [](long r, long g, long b) { return r + 256 * g + 65536 * b; };
    if (state == QString::fromUtf8(kStateOut))
        return rgb(255, 0, 0);
    if (state == QString::fromUtf8(kStateAvailable))
        return rgb(0, 255, 0);
    if (state == QString::fromUtf8(kStateStopped))
        return rgb(255, 128, 0);
    // Yellow stands for the repair state and also for an empty or unknown one.
    return rgb(255, 255, 0);
}

namespace {

StateChangeResult failed(const QString& error)
{
    StateChangeResult r;
    r.outcome = StateChange::Failed;
    r.error = error;
    return r;
}

} // namespace

// Moves all rows of a plate from one state to another, or none. Once the UPDATE has been tried,
// the call ends in Commit or Rollback on the shared rt::sqlca, so uncommitted work a caller began
// there ends with it.
StateChangeResult changeVehicleState(const QString& plate, const QString& from, const QString& to)
{
    StateChangeResult r;
    if (plate.trimmed().isEmpty()) {
        r.outcome = StateChange::NoPlate;
        return r;
    }

    // The states the plate's rows hold now (a plate may stand on two rows).
    rt::Cursor cur = rt::sqlca.DeclareCursor(
        QStringLiteral("SELECT 车辆状态 FROM table_车辆登记表 WHERE 车牌号码 = :plate"));
    if (cur.Open({rt::Value(plate)}) != 0)
        return failed(rt::sql::writeFailedText(rt::sqlca));
    long found = 0;
    QString state;
    bool isNull = false;
    int rc = 0;
    // The loop does not stop at a wrong row, so found counts every row for the later comparison.
    // With several wrong rows, r.current keeps the last one's state. A null state is wrong
    // whatever from is.
    while ((rc = cur.Fetch({rt::Into(state, &isNull)})) == 0) {
        ++found;
        if (isNull || state != from) {
            r.outcome = StateChange::WrongState;
            r.current = isNull ? QString() : state;
        }
    }
    // The text is built from rt::sqlca, so it is taken before Close can touch that state; the
    // Rollback branches below keep the same order.
    const QString fetchError = rc < 0 ? rt::sql::writeFailedText(rt::sqlca) : QString();
    cur.Close();
    if (rc < 0)
        return failed(fetchError);
    if (found == 0) {
        r.outcome = StateChange::NotFound;
        return r;
    }
    if (r.outcome == StateChange::WrongState)
        return r;

    // Only rows still in the starting state change; if another workstation
    // moved one in between, the counts differ and nothing is kept.
    if (rt::sqlca.Execute(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = :to "
                                         "WHERE 车牌号码 = :plate AND 车辆状态 = :from"),
                          {rt::Value(to), rt::Value(plate), rt::Value(from)}) != 0) {
        const QString error = rt::sql::writeFailedText(rt::sqlca);
        rt::sqlca.Rollback();
        return failed(error);
    }
    const long changed = long(rt::sqlca.SQLNRows);
    // With two rows read and one moved meanwhile, changed is 1 and found is 2, so the row that was
    // updated is rolled back as well.
    if (changed != found) {
        rt::sqlca.Rollback();
        // Say what the vehicle holds now.
        StateChangeResult again;
        again.outcome = StateChange::WrongState;
        // The IS NULL arm is needed because in SQL a null compared with <> is not true, and such a
        // row would be passed over.
        rt::sqlca.SelectInto(QStringLiteral("SELECT 车辆状态 FROM table_车辆登记表 WHERE 车牌号码 = :plate "
                                            "AND (车辆状态 IS NULL OR 车辆状态 <> :from)"),
                             {rt::Value(plate), rt::Value(from)}, {rt::Into(again.current)});
        return again;
    }
    if (rt::sqlca.Commit() != 0) {
        const QString error = rt::sql::writeFailedText(rt::sqlca);
        rt::sqlca.Rollback();
        return failed(error);
    }
    r.outcome = StateChange::Done;
    r.current = to;
    r.rows = changed;
    return r;
}

// Done gives an empty message, so there is nothing to show. An empty current state is worded as 空.
// The texts use the arg overload that fills all places at once, so a percent sign inside a plate
// is not taken for a place marker.
StateMessage stateChangeMessage(const StateChangeResult& result, const QString& plate, const QString& from,
                                const QString& action)
{
    const QString tip = QStringLiteral("提示");
    switch (result.outcome) {
    case StateChange::Done:
        return {};
    case StateChange::NoPlate:
        return {tip, QStringLiteral("没有车牌信息，不能置空车")};
    case StateChange::NotFound:
        return {tip, QStringLiteral("车辆登记表中没有车牌为%1的车辆，不能%2!").arg(plate, action)};
    case StateChange::WrongState: {
        const QString now = result.current.isEmpty() ? QStringLiteral("空") : QStringLiteral("“%1”").arg(result.current);
        return {tip, QStringLiteral("车辆%1当前状态为%2，只有“%3”的车辆才能%4!").arg(plate, now, from, action)};
    }
    case StateChange::Failed:
        break;
    }
    return {QStringLiteral("错误"), QStringLiteral("车辆%1%2失败!\n%3").arg(plate, action, result.error)};
}

// Height grows by 96 for each slip between fixed ends: 2 slips give 288 and 6 give 672. The ends
// fit the same formula, 192 at 1 and 768 at 7, so there is no jump.
int tipHeight(long slips)
{
    if (slips <= 1)
        return 192;
    if (slips >= 7)
        return 768;
    return int(96 * slips + 96);
}

// Places the tip 20 to the right of the pointer, or flush with the grid's right edge when it would
// stick out. In a grid 1000 wide, a tip of 400 goes to 520 for px 500 and to 600 for px 700.
int tipX(int px, int tipWidth, int gridWidth)
{
    if (px + 20 + tipWidth > gridWidth)
        return gridWidth - tipWidth;
    return px + 20;
}

int tipY(int py, int tipHeight, int gridHeight)
{
    if (py + 100 + tipHeight > gridHeight)
        return gridHeight - tipHeight;
    return py + 300;
}

// Returns an empty string when nothing speaks against deleting, otherwise the text to show. A
// blank plate can have no records by plate and is let through.
QString f_vehicle_delete_refusal(const QString& plate)
{
    if (plate.trimmed().isEmpty())
        return QString();
    const struct {
        const char* table;
        const char* column;
        const char* what;
    } users[] = {
        {"kivu_car_Vehicle_management", "cp", "出车单"},
        {"kivu_car_gas_register", "cp", "加油记录"},
        {"kivu_car_Illegal_register", "cp", "违章记录"},
        {"kivu_car_accident_register", "cp", "事故记录"},
        {"table_保险历史记录表", "车牌号", "保险续保记录"},
    };
    QStringList named;
    for (const auto& u : users) {
        long long n = 0;
        // Table and column names cannot be bound as parameters, so they are put into the text from
        // the fixed list above; the plate is bound.
        const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = :as_cp")
                                .arg(QString::fromUtf8(u.table), QString::fromUtf8(u.column));
        // A count that fails for another reason refuses the delete, because an unchecked register
        // must not pass for an empty one.
        if (rt::sqlca.SelectInto(sql, {rt::Value(plate)}, {rt::Into(n)}) != 0) {
            // A register that this installation does not hold names nothing.
            if (rt::sqlca.SQLErrText.contains(QLatin1String("no such table"), Qt::CaseInsensitive))
                continue;
            return QStringLiteral("无法检查车辆 '%1' 的登记记录，不能删除!\n%2").arg(plate, rt::sql::writeFailedText(rt::sqlca));
        }
        if (n > 0)
            named << QStringLiteral("%1 %2 条").arg(QString::fromUtf8(u.what)).arg(n);
    }
    if (named.isEmpty())
        return QString();
    return QStringLiteral("车辆 '%1' 还有%2，不能删除!").arg(plate, named.join(QStringLiteral("、")));
}

// Returns 1 when all rows were updated, 0 when refused before writing, and -1 on a failure. The
// caller commits after 1 and must roll back after -1, since a count mismatch leaves the partial
// update pending. The why pointer may be null.
int moveVehicle(const QString& plate, const QString& from, const QString& to, QString* why)
{
    const QString table = QString::fromUtf8(kVehicleTable);
    rt::Cursor c = rt::sqlca.DeclareCursor(QStringLiteral("SELECT 车辆状态 FROM table_车辆登记表 WHERE 车牌号码 = :as_cp"));
    if (c.Open({rt::Value(plate)}) != 0) {
        if (why)
            *why = rt::sql::writeFailedText(rt::sqlca);
        return -1;
    }
    QStringList states;
    for (;;) {
        QString state;
        bool isNull = false;
        const int rc = c.Fetch({rt::Into(state, &isNull)});
        if (rc == 100)
            break;
        if (rc != 0) {
            if (why)
                *why = rt::sql::writeFailedText(rt::sqlca);
            c.Close();
            return -1;
        }
        states << (isNull ? QString() : state);
    }
    c.Close();
    if (states.isEmpty()) {
        if (why)
            *why = QStringLiteral("车辆登记表中没有车牌为%1的车辆，不能%2!").arg(plate, to);
        return 0;
    }
    for (const QString& state : states) {
        if (state != from) {
            if (why) {
                const QString now = state.isEmpty() ? QStringLiteral("空") : QStringLiteral("“%1”").arg(state);
                *why = QStringLiteral("车辆%1当前状态为%2，只有“%3”的车辆才能%4!").arg(plate, now, from, to);
            }
            return 0;
        }
    }
    if (rt::sqlca.Execute(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = :as_to WHERE 车牌号码 = :as_cp AND 车辆状态 = :as_from"),
                          {rt::Value(to), rt::Value(plate), rt::Value(from)}) != 0) {
        if (why)
            *why = rt::sql::writeFailedText(rt::sqlca);
        return -1;
    }
    if (rt::sqlca.SQLNRows != states.size()) {
        if (why)
            *why = QStringLiteral("车辆%1的状态已被他人修改，请重新打开后再试!").arg(plate);
        return -1;
    }
    return 1;
}

// Unlike moveVehicle, a plate with no row in the from state is no error: the UPDATE touches
// nothing and the result is still 0. The caller ends the transaction.
int releaseVehicle(const QString& plate, const QString& from, const QString& to, QString* why)
{
    if (rt::sqlca.Execute(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = :as_to WHERE 车牌号码 = :as_cp AND 车辆状态 = :as_from"),
                          {rt::Value(to), rt::Value(plate), rt::Value(from)}) != 0) {
        if (why)
            *why = rt::sql::writeFailedText(rt::sqlca);
        return -1;
    }
    return 0;
}

} // namespace vehicles
