#pragma once
// Whether the program may wait for a person. Tests and batch runs switch this
// off: message boxes and response windows then take scripted answers (see the
// ui layer's testing hooks) instead of blocking.
namespace rt {
bool interactive();
void setInteractive(bool on);
} // namespace rt
