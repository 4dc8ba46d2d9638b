#pragma once
// Vehicle repairs (module "repairs"): repair slips with their lines, the
// audit that takes the parts of an internal repair out of stock and puts
// the vehicle under repair (维修), the pick-up that gives it back (可用) and
// books the repair payable, and the list of slips.
//
// One unit of work per action, committed once on rt::sqlca:
//   save of a slip   header, lines, the parts stock (only the difference to
//                    what the stored slip already took) and the vehicle state
//   pick-up          the slip, the vehicle state and the slip's one payable
//                    "应付维修" (a later save replaces it)
//   delete           lines, header, the stock the audit took and the state
// Any refused statement rolls the whole action back and says why.
#include "partstock/posting.h"

#include "runtime/decimal.h"

#include <QString>


namespace vehicles {

// Adds the module "repairs" (the slip tables) and, when no other module has
// done so, the payables ledger of the fuel module to the global schema
// registry, the data-window folder, and the repair windows to the window
// registry. Idempotent.
void registerRepairs();

namespace repair {

inline const QString kPayableKind = QStringLiteral("应付维修");
inline const QString kOnAccount = QStringLiteral("挂账");
inline const QString kUnderRepair = QStringLiteral("维修");
inline const QString kAvailable = QStringLiteral("可用");

// The function the main menu grants for the repairs (the slip list's
// class): every repair window that adds, changes or deletes needs it.
inline const QString kRightFunction = QStringLiteral("w_car_repair_register_list");

// Whether the operator may use the repairs' function (gf_has_right); says
// so when not.
bool hasRight();

// Quantities of the parts that a slip took out of stock, by part code and
// size (规格): the stored lines of a stored internal repair (its saves took
// them); empty for any other slip. false when the database does not
// answer. The save (by the difference to them) and the delete move the
// stock by these through the parts stock posting (partstock/posting.h),
// archive and mirror together; the slip's audit columns play no part.
bool takenParts(const QString& ywcode, partstock::Quantities& taken, QString* why);

// The parts on the stored lines of a slip, by part code and size, whether
// the slip is an internal repair or not.
bool storedLines(const QString& ywcode, partstock::Quantities& lines, QString* why);

// Deletes the stored slip (row xh) whole in one unit of work: lines, header, the
// stock its audit took given back, and its vehicle back to 可用 when this
// slip held it in 维修. 1 done, 0 refused (said so), -1 failed (rolled back,
// said so).
int deleteSlip(long long xh);

} // namespace repair
} // namespace vehicles
