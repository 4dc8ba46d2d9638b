#pragma once
// Posting of the parts stock. The stock of a part is kept twice: the
// archive's 当前数量 (ba_car_partinfo_list, by part code: what every window
// shows) and its mirror kcl (kivu_car_part_stock, by part code and size
// 规格). Every movement goes through post(), which moves both inside the
// caller's transaction (it never commits or rolls back), so the two stay
// equal: an audited repair, a purchase audit, a parts return and their
// revocations all take and give back here, and the stock typed on the part
// card moves the mirror through postMirror().
//
// Each side is moved by one statement (x = COALESCE(x, 0) + delta), never
// read and written back, so a movement another workstation posts to the
// same part at the same moment is kept. Every caller posts under the save's
// write lock, so a missing mirror row is made by one workstation only.
#include "runtime/decimal.h"
#include "runtime/value.h"

#include <QString>

#include <map>
#include <utility>

namespace partstock {

// A part as the mirror keys it: code and size (规格). A null size and an
// empty one are the same size.
using Key = std::pair<QString, QString>;
// Quantities by part and size.
using Quantities = std::map<Key, rt::Decimal>;

// Moves the stock of the part `pjbm` of size `gg` by `delta` (a negative
// delta takes out): the archive row of the code and the mirror row of code
// and size, which is made (name, model, price and unit from the archive)
// when missing. A zero delta changes nothing. Exactly one archive row must
// change; false otherwise ("配件 'X' 不在配件档案中!") or on a database
// failure (its text), with the reason in *why; what the caller's
// transaction wrote is then to be rolled back by the caller.
bool post(const QString& pjbm, const QString& gg, const rt::Decimal& delta, QString* why = nullptr);

// The mirror's half of post(), for the part card, which writes the
// archive's 当前数量 itself (as typed, and only over the value it read):
// moves the mirror row of code and size by what the card changed, made
// when missing. Inside the caller's transaction; false with the database's
// text in *why.
bool postMirror(const QString& pjbm, const QString& gg, const rt::Decimal& delta, QString* why = nullptr);

// Posts `sign` times every quantity of `change` (sign +1 gives in, -1 takes
// out), stopping at the first refusal.
bool post(const Quantities& change, int sign, QString* why = nullptr);

// What moves when a document that had moved `before` now moves `after`:
// after - before by part and size.
Quantities difference(const Quantities& after, const Quantities& before);

// A part's card in the archive as a document line takes it over, read by
// its code: Found fills every field (a null price or stock as stored);
// Unknown (the archive has no such part, or no code) leaves empty texts and
// price and stock 0; NotRead (the database did not answer) leaves
// everything empty and price and stock null, so that a value nobody read
// is never put on a line. A document remembers the codes it could not read
// (base::UnreadLines) and refuses their lines at the save.
struct PartCard {
    QString name, spec, unit, model;
    rt::Value price = rt::Value::null(rt::Type::Decimal);   // 进货单价
    rt::Value stock = rt::Value::null(rt::Type::Decimal);   // 当前数量
};
enum class PartRead { Found, Unknown, NotRead };
PartRead readPart(const QString& code, PartCard& part);

} // namespace partstock
