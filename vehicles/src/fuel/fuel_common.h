#pragma once
// Shared pieces of the fuel forms: the payment kinds, the payable kind and
// the card look-up.
#include <QString>

namespace rt {
class Control;
class StaticText;
}

namespace vehicles::fuel {

inline const QString kCardPayment = QStringLiteral("油卡加油");
inline const QString kBillType = QStringLiteral("应付加油");
inline const QString kOnAccount = QStringLiteral("挂账");

// The number of the one card bound to the vehicle; "" when none or several.
QString cardOfVehicle(const QString& plate);

// Settled fuel payables of a slip (-1 when the count cannot be read).
long long settledPayables(const QString& ywcode);

// Deletes a stored slip and undoes its posting in one unit of work: its
// open payables go, a card it was paid with gets the amount back. 1 done,
// 0 refused (a settled payable; said so), -1 failed (rolled back, said so).
int deleteSlip(const QString& ywcode);

// Why the card may not be deleted: it still holds a balance, or fuel-up
// slips name it (their history would lose its card). "" when it may go.
QString cardDeleteRefusal(const QString& card);

// The form's date picker stands at the left of the button row, beside
// `button`, after its caption; answers where the next control may start.
int placeDatePicker(rt::StaticText& caption, rt::Control& picker, const rt::Control& button, int margin, int gap);

} // namespace vehicles::fuel
