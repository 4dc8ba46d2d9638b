#pragma once
// What the slip forms share: the print of the current slip and the closing
// answer.
namespace rt::dw {
class DataWindow;
}
namespace rt {
class Window;
}
class QString;

namespace vehicles::dispatch {

// Retrieves the stored slip of dw_master's current row into dw_print and
// opens w_printview with it; nothing when dw_master holds no row.
void printSlip(rt::Window* form, rt::dw::DataWindow& dw_master, rt::dw::DataWindow& dw_print);

// The plate of dw_master's current row ("" when it has none).
QString currentPlate(const rt::dw::DataWindow& dw_master);

} // namespace vehicles::dispatch
