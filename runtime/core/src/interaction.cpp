/*
 * Holds one process-wide flag, initially true, behind a getter and setter.
 */
#include "runtime/interaction.h"

namespace rt {
namespace {
bool g_interactive = true;
}
bool interactive() { return g_interactive; }
void setInteractive(bool on) { g_interactive = on; }
} // namespace rt
