#pragma once
// The searching drop-down of a lines grid (the part code of a purchase, a
// return or a repair slip): typing in the field narrows its list to the
// entries whose `shown` column contains the text; the list is one for the
// whole grid, so it is widened back to every entry whenever the cursor
// comes to that field on a line, and each line's list starts complete.
#include <QString>

namespace rt::dw {
class DataWindow;
}

namespace base {

class f_line_search {
public:
    // Hooks the grid's item and row changes for `column`.
    f_line_search(rt::dw::DataWindow& lines, const QString& column, const QString& shown);
    // The list narrowed to what is typed (every entry for empty text); it is
    // read from the database first, so entries registered meanwhile show.
    void narrow(const QString& typed);
    // Every entry again.
    void widen();

private:
    rt::dw::DataWindow& m_lines;
    QString m_column;
    QString m_shown;
};

} // namespace base
