#pragma once
// The heading a grid shows above one of its columns.
#include <QString>

namespace rt::dw {
class DataStore;
}

namespace base {

// The text of the heading that stands above column or computed field
// `name` of a grid: the header text named after it ("<name>_t"), else the
// header band's text that covers the same stretch of the row (the one
// whose span matches the column's best, at least half of the wider of the
// two; a title across the whole report does not count). Empty when the
// grid shows none.
QString gridHeading(const rt::dw::DataStore& adw, const QString& name);

} // namespace base
