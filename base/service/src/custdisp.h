#pragma once
// What the customer-display drivers share: the port of the display and one
// open-write-close cycle on it.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace base {
class n_func;

namespace custdisp {

// gvar->gs_custdisp upper-cased when it is one of "COM1".."COM6", else a
// null text (the driver then does nothing).
QString displayPort();
// Opens the port, hands a writer to body and closes the port afterwards.
// Nothing is written when the port does not open. The writer sends the
// bytes given (an empty write sends nothing).
using Writer = std::function<void(const QByteArray&)>;
void withPort(const QString& ls_port, const std::function<void(const Writer&)>& body);
// The simple case: each command in its own write, in order.
void writeAll(const QString& ls_port, const QList<QByteArray>& commands);

} // namespace custdisp
} // namespace base
