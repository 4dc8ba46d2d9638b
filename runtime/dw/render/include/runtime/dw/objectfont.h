#pragma once
// The font a data store's object draws its text in on the screen, as the
// renderer makes it from the object's constant font attributes: for those
// who measure what a clerk sees (a text or cell wider than its box).
#include "runtime/dw/datastore.h"

#include <QFont>
#include <QString>

namespace rt::dw {

// The object's font; the default data-window font when no object has that name.
QFont objectFont(const DataStore& store, const QString& object);

} // namespace rt::dw
