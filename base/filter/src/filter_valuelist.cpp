// The filter builder's value list and the editing events of its condition
// grid.
#include "base/filter/w_set_dwfilter.h"

#include "runtime/dw/expr.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"

#include <algorithm>
#include <cstdint>

namespace base {

namespace {

// Gives 0 when Describe answers something other than a number, such as "!" for an unknown object.
int unitsOf(const rt::dw::DataWindow& dw, const QString& request) { return dw.Describe(request).toInt(); }

} // namespace

void w_set_dwfilter::hideValueList()
{
    dw_vallist->Hide();
    // Emptying the list also makes takeListEntry ignore later calls, as no entry number is in
    // range then.
    dw_vallist->Reset();
}

void w_set_dwfilter::highlightListRow(long k)
{
    // Row 0 stands for all rows, so the old highlight goes first and a single row stays marked.
    dw_vallist->SelectRow(0, false);
    dw_vallist->SelectRow(k, true);
}

// Writes to the current row of dw_set, which onButtonClicked set when it opened the list. Both
// halves of the entry are stored: the code in value, which the expression is built from, and the
// display text in text, which the clerk sees.
void w_set_dwfilter::takeListEntry(long k)
{
    if (k < 1 || k > dw_vallist->RowCount())
        return;
    const long row = dw_set->GetRow();
    if (row < 1)
        return;
    dw_set->SetItem(row, QStringLiteral("value"), rt::Value(dw_vallist->GetItemString(k, QStringLiteral("data"))));
    dw_set->SetItem(row, QStringLiteral("text"), rt::Value(dw_vallist->GetItemString(k, QStringLiteral("text"))));
}

// Fills the value list for the column chosen in the clicked row and opens it under that row. The
// entries come from the target grid's own edit style: a drop-down's child rows or a value list.
// Returns 1 when there is no valid row, column or target, otherwise 0.
long w_set_dwfilter::onButtonClicked(long row)
{
    if (row < 1 || row > dw_set->RowCount())
        return 1;
    dw_set->SetRow(row);
    const QString name = dw_set->GetItemString(row, QStringLiteral("col"));
    if (filter::isEmptyText(name) || !idw_target)
        return 1;
    const QString style = idw_target->Describe(name + QStringLiteral(".edit.style")).toLower();

    std::vector<std::pair<QString, QString>> entries;
    if (style == QLatin1String("dddw")) {
        const QString dataColumn = idw_target->Describe(name + QStringLiteral(".dddw.datacolumn"));
        const QString displayColumn = idw_target->Describe(name + QStringLiteral(".dddw.displaycolumn"));
        if (rt::dw::DataStore* child = idw_target->GetChild(name)) {
            // The child is read afresh at each click; a zero or negative count from Retrieve
            // simply adds no entries.
            child->SetTransObject(rt::sqlca);
            const long n = child->Retrieve();
            for (long i = 1; i <= n; ++i)
                entries.emplace_back(child->GetItemString(i, displayColumn), child->GetItemString(i, dataColumn));
        }
    } else if (style == QLatin1String("ddlb") || style == QLatin1String("checkbox") ||
               style == QLatin1String("radiobuttons")) {
        entries = filter::parseValues(idw_target->Describe(name + QStringLiteral(".values")));
    } else if (style == QLatin1String("edit")) {
        if (idw_target->Describe(name + QStringLiteral(".edit.codetable")).toUpper() == QLatin1String("YES"))
            entries = filter::parseValues(idw_target->Describe(name + QStringLiteral(".values")));
    } else {
        // Other edit styles have no list to offer, and vallist is left as it was.
        return 0;
    }

    // Drawing stays off while the list is filled, moved and sized; an early return added before
    // the matching call below would leave it frozen.
    dw_vallist->SetRedraw(false);
    dw_vallist->Reset();
    for (const auto& [text, data] : entries) {
        // Row 0 appends at the end, which keeps the entries in their source order.
        const long r = dw_vallist->InsertRow(0);
        dw_vallist->SetItem(r, QStringLiteral("text"), rt::Value(text));
        dw_vallist->SetItem(r, QStringLiteral("data"), rt::Value(data));
    }

    // Just below the clicked row, over the value cell and its button; at
    // most ten entries high. The runtime's integers are 16 bits.
    const int detail = unitsOf(*dw_set, QStringLiteral("DataWindow.Detail.Height"));
    // Rows scrolled off the top must not count towards the position. With row 5 first on the page
    // and row 7 clicked, the list opens 7 - 5 + 1 = 3 detail heights below the header, plus 8.
    const int first = std::max(1, unitsOf(*dw_set, QStringLiteral("DataWindow.FirstRowOnPage")));
    const auto x = std::int16_t(dw_set->x() + unitsOf(*dw_set, QStringLiteral("text.x")));
    const auto y = std::int16_t(dw_set->y() + unitsOf(*dw_set, QStringLiteral("DataWindow.Header.Height")) +
                                detail * (row - first + 1) + 8);
    const auto w = std::int16_t(unitsOf(*dw_set, QStringLiteral("text.width")) +
                                unitsOf(*dw_set, QStringLiteral("type.width")) + 16);
    // Three entries give three detail heights plus 16; twenty-five give ten plus 16, and the rest
    // are reached by scrolling.
    const auto h = std::int16_t(std::min<long>(dw_vallist->RowCount(), 10) *
                                    unitsOf(*dw_vallist, QStringLiteral("DataWindow.Detail.Height")) +
                                16);
    dw_vallist->Move(x, y);
    dw_vallist->Resize(w, h);

    const QString current = dw_set->GetItemString(row, QStringLiteral("value"));
    if (!filter::isEmptyText(current)) {
        // The search goes by stored code, not display text, and the quoting keeps a quote inside
        // the value from ending the literal early.
        const long k = dw_vallist->Find(QStringLiteral("data=") + rt::dw::quoteString(current), 1,
                                        dw_vallist->RowCount());
        if (k >= 1) {
            dw_vallist->SetRow(k);
            highlightListRow(k);
        }
    }
    dw_set->SetColumn(QStringLiteral("logic"));
    dw_vallist->SetRedraw(true);
    dw_vallist->Show();
    dw_vallist->SetFocus();
    return 0;
}

// Keeps the dependent cells of a condition row in step with the cell just edited. The new content
// arrives in data. Returns 1 to refuse the change, which happens only for an empty column choice,
// and 0 to accept it.
long w_set_dwfilter::onItemChanged(long row, const QString& column, const QString& data)
{
    const QString col = column.toLower();
    if (col == QLatin1String("col")) {
        if (filter::isEmptyText(data)) {
            rt::MessageBox(QStringLiteral("提示信息"), QStringLiteral("请必须选择查询字段!"), rt::Icon::Information);
            return 1;
        }
        if (!idw_target)
            return 0;
        const QString style = idw_target->Describe(data + QStringLiteral(".edit.style")).toLower();
        // "0" is a plain column, "1" one with a fixed value list, "2" a drop-down with its own
        // data. checkCondition refuses matching for "1".
        QString type = QStringLiteral("0");
        if (style == QLatin1String("ddlb") || style == QLatin1String("checkbox") ||
            style == QLatin1String("radiobuttons"))
            type = QStringLiteral("1");
        else if (style == QLatin1String("dddw"))
            type = QStringLiteral("2");
        // The answers "!" and "?" are one character long, so a longer one is a real value list. It
        // overrides the style, even a drop-down's "2".
        if (idw_target->Describe(data + QStringLiteral(".values")).size() > 1)
            type = QStringLiteral("1");
        // Four lower-case letters are what typeClassOf compares: "decimal(2)" is stored as "deci".
        const QString coltype = idw_target->Describe(data + QStringLiteral(".coltype")).toLower().left(4);
        const QString dbname = idw_target->Describe(data + QStringLiteral(".dbname")).toUpper();
        dw_set->SetItem(row, QStringLiteral("type"), rt::Value(type));
        // The old text and value belonged to the previous column and may not suit the new one's
        // type.
        dw_set->SetItem(row, QStringLiteral("text"), rt::Value(QStringLiteral("")));
        dw_set->SetItem(row, QStringLiteral("Value"), rt::Value(QStringLiteral("")));
        dw_set->SetItem(row, QStringLiteral("coltype"), rt::Value(coltype));
        dw_set->SetItem(row, QStringLiteral("dbname"), rt::Value(dbname));
    } else if (col == QLatin1String("oper")) {
        // IS NULL and IS NOT NULL take no operand, so a value entered earlier is dropped at once.
        if (filter::isNullTest(data)) {
            dw_set->SetItem(row, QStringLiteral("text"), rt::Value(QStringLiteral("")));
            dw_set->SetItem(row, QStringLiteral("value"), rt::Value(QStringLiteral("")));
        }
    } else if (col == QLatin1String("text")) {
        // For typed input the value equals the text; the two differ only when an entry is taken
        // from the list.
        dw_set->SetItem(row, QStringLiteral("value"), rt::Value(data));
    } else if (col == QLatin1String("logic")) {
        // A link on the last row asks for the next one; the row is added
        // once the change has been stored.
        if (!filter::isEmptyText(data) && row == dw_set->RowCount())
            uob_add->PostEvent(QStringLiteral("clicked"));
    }
    return 0;
}

} // namespace base
