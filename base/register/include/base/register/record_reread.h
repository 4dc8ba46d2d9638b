#pragma once
// Reading a form's records again from the database without losing what
// the clerk typed. A save that another workstation's change or delete
// refused (该记录已被其他用户修改或删除) leaves the form with the clerk's
// changes over values that are no longer stored; read again, the form shows
// the stored record with the fields the clerk changed typed over it again
// (lines the clerk added or deleted likewise), ready to be saved.
//
//   const auto grids = base::f_record_grids(*this);
//   switch (base::f_reread_keeping_changes(grids)) { ... }
#include "runtime/value.h"

#include <vector>

namespace rt {
class Window;
}
namespace rt::dw {
class DataWindow;
}

namespace base {

// The grids of the window that hold records of a table (their definition
// names an update table), dw_master's first, in the window's order.
std::vector<rt::dw::DataWindow*> f_record_grids(const rt::Window& window);

enum class Reread {
    Done,      // read again, the clerk's changes put back over the stored rows
    Deleted,   // a record the clerk changed is no longer stored: nothing changed on the form
    NotRead,   // nothing to read again (no grid was read from the database)
    Failed,    // the read failed (the reason is in the transaction): nothing changed on the form
};

// Reads each grid that was read from the database again by its last
// retrieve. The rows the clerk changed are found again by their key and
// get the changed fields as typed; rows the clerk deleted are deleted
// again, rows the clerk added are added again. Every grid is read first
// into a scratch store, so that a record deleted meanwhile (or a failed
// read) leaves every grid as it was.
Reread f_reread_keeping_changes(const std::vector<rt::dw::DataWindow*>& grids);

// The grids that were read from the database and hold no change (a save
// stored them) take the values now stored, where the same rows are found
// again by their key: a field another workstation changed meanwhile shows
// its stored value. Grids whose rows a save moved out of what their
// retrieve selects stay as they are; the current row stays.
void f_show_stored(const std::vector<rt::dw::DataWindow*>& grids);

} // namespace base
