#pragma once
// The balance of a card: the fuel cards (ba_car_fuel_card_info.price, by
// Fuel_card) and the road-toll cards (kivu_car_roadcard.dq_price, by code).
// Every document that moves a balance posts through this one helper, inside
// its own unit of work on sqlca: a fuel-up takes its amount off, a recharge
// adds its amount, a changed document books the difference and a deleted
// one takes its amount back. The balance is never replaced by a value worked
// out on a form: the update adds a delta, so what other workstations posted
// in the meantime stays.
//
//   vehicles::CardBalance b;
//   QString why;
//   if (vehicles::f_post_card_balance(vehicles::CardKind::Fuel, card, amount, &b, &why) != 1) {
//       rt::sqlca.Rollback();
//       ... why ...
//   }
//   // b.before and b.after: the card as this unit of work found and left it
#include "runtime/decimal.h"

#include <QString>

namespace vehicles {

enum class CardKind { Fuel, Road };

struct CardBalance {
    rt::Decimal before;
    rt::Decimal after;
};

// Moves `amount` onto the card (a negative amount takes it off) and reads
// the balance the move left, in the open unit of work of sqlca (the update
// takes the database's write lock first, so the reading is the card as this
// unit of work holds it). 1 when exactly one card took it; 0 when no card
// has the number; -1 on a database error or several cards under the number.
// Not 1: *why holds the reason in the clerk's words; nothing is committed or
// rolled back here, the caller ends its unit of work.
int f_post_card_balance(CardKind kind, const QString& card, const rt::Decimal& amount, CardBalance* balance = nullptr,
                        QString* why = nullptr);

// The stored balance of a card (0 for a null balance); false when no card
// has the number or the read fails. For showing, not for posting.
bool f_card_balance(CardKind kind, const QString& card, rt::Decimal& balance);

} // namespace vehicles
