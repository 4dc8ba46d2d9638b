#pragma once
// What the device operations of n_func share.
#include <QString>

#include <cstdint>

namespace base {
class n_global;
class nvo_external_func;

namespace pos {

// One of "COM1".."COM6", "LPT1", "LPT2" (the name already upper-cased).
bool isPortName(const QString& upper);
bool isComName(const QString& upper);
// The drawer-library model number of a 海信 device name, 0 for others.
int drawerModel(const QString& upper);
// gefunc and gvar; a missing one ends the operation with a run-time error.
nvo_external_func& external();
n_global& globals();
// Opens a port for exclusive writing of an existing device: a handle, or -1.
std::int32_t openPort(const QString& ls_port);

} // namespace pos
} // namespace base
