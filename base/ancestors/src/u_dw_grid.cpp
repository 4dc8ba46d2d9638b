// The grid control: list colours, heading sort with its marker, and the
// current row kept in view.
#include "base/u_dw_grid.h"

#include "base/globals.h"
#include "base/n_global.h"

#include "runtime/numbers.h"
#include "runtime/ui/object.h"

namespace base {

namespace {

// Colours a data-window grid from the global list colours, sorts it when a heading is
// double-clicked and scrolls to the row that gets the focus. A double-click runs from
// onDoubleClicked to uf_datasort, which finds and sorts the column under the heading, and then to
// markerCommand, whose text makes Modify create the sort marker. The marker's name is this stem
// plus "_a" or "_d"; the opposite one is destroyed before the new one is created. is_sortorder
// holds the last direction for the whole grid, not for each column.
const QString kMarker = QStringLiteral("qim2001_sort");

} // namespace

u_dw_grid::u_dw_grid(rt::PowerObject* parent, const QString& name, const QString& className)
    : u_dw_base(parent, name, className)
{
    on(QStringLiteral("ue_background"), [this] { ue_background(); });
    on(QStringLiteral("constructor"), [this] { TriggerEvent(QStringLiteral("ue_background")); });
    on(QStringLiteral("doubleclicked"), [this](rt::Event& e) { onDoubleClicked(e); });
    // Row 0 means there is no current row to scroll to, and the event answers 1. Otherwise the
    // handler scrolls and gives no answer of its own.
    on(QStringLiteral("rowfocuschanged"), [this](rt::Event& e) -> std::optional<long> {
        const long currentrow = e.argLong(0);
        if (currentrow == 0)
            return 1;
        ScrollToRow(currentrow);
        return std::nullopt;
    });
}

void u_dw_grid::ue_background()
{
    if (!ib_background)
        return;
    // Checked before redrawing is switched off, so the exception cannot leave the grid with redraw
    // disabled.
    if (!gvar)
        throw rt::RuntimeError(QStringLiteral("Null object reference: gvar"));
    // Redraw stays off across both changes so that the two colours appear together.
    SetRedraw(false);
    // A colour the data window refuses leaves that colour as the object has it.
    Modify(QStringLiteral("datawindow.color = ") + gvar->gs_backcolor_list);
    Modify(QStringLiteral("datawindow.header.color = ") + gvar->gs_backcolor_hear);
    SetRedraw(true);
}

// Tells whether the column may show a text other than its stored value: a drop-down of either
// kind, or an edit style with a code table. For style "edit" on column "dept" the second question
// is "dept.edit.CodeTable".
bool u_dw_grid::of_getuserdisplay(const QString& as_column) const
{
    if (as_column.isNull() || as_column.trimmed().isEmpty())
        return false;
    const QString style = Describe(as_column + QStringLiteral(".Edit.Style")).toLower();
    const QString codeTable = Describe(as_column + QLatin1Char('.') + style + QStringLiteral(".CodeTable")).toLower();
    return style == QLatin1String("dddw") || style == QLatin1String("ddlb") || codeTable == QLatin1String("yes");
}

// Sorts by the first detail column or computed field whose x equals pos_x and returns its name, or
// an empty text if there is none. Position is the only link between heading and column, so the two
// must be aligned exactly. Flag 1 on "amount" sorts by "amount  A", flag 0 by "amount  D".
QString u_dw_grid::uf_datasort(rt::dw::DataWindow& dataname, int pos_x, int flag)
{
    QString rest = dataname.Describe(QStringLiteral("datawindow.objects"));
    while (true) {
        QString name;
        const qsizetype tab = rest.indexOf(QLatin1Char('\t'));
        // The name is cut off the list before the tests below, so each continue moves on to the
        // next object. The last name has no tab after it; taking it empties rest, which ends the
        // loop on the next turn.
        if (tab >= 0) {
            name = rest.left(tab);
            rest = rest.mid(tab + 1);
        } else {
            if (rest.trimmed().isEmpty())
                break;
            name = rest.trimmed();
            rest.clear();
        }
        const QString type = dataname.Describe(name + QStringLiteral(".type")).toUpper();
        if (type != QLatin1String("COLUMN") && type != QLatin1String("COMPUTE"))
            continue;
        if (dataname.Describe(name + QStringLiteral(".Band")).toUpper() != QLatin1String("DETAIL"))
            continue;
        if (rt::Long(dataname.Describe(name + QStringLiteral(".X"))) != pos_x)
            continue;
        QString criteria;
        if (flag == 1)
            criteria = name + QStringLiteral("  A");
        else if (flag == 0)
            criteria = name + QStringLiteral("  D");
        dataname.SetSort(criteria);
        dataname.Sort();
        return name;
    }
    return QStringLiteral("");
}

// Builds the Modify text for a computed field in the header band. For "amount" it shows 'r' while
// the sort text is "amount a", 's' while it is "amount d", and nothing otherwise. The sort text is
// lower-cased, so column must be in small letters to match. The place and size come from the
// column, but y comes from its "_t" heading.
QString u_dw_grid::markerCommand(const QString& column, const QString& suffix) const
{
    return QStringLiteral("create compute(band=header alignment=\"1\" expression=\"Case ( "
                          "lower(describe('datawindow.table.sort')) when '")
        + column + QStringLiteral(" a' then 'r' ") + QStringLiteral(" when '") + column
        + QStringLiteral(" d' then 's' else '')\" border=\"0\" color=\"") + QString::number(kMarkerColor)
        + QStringLiteral("\" x=\"") + Describe(column + QStringLiteral(".x")) + QStringLiteral("\" y=\"")
        + Describe(column + QStringLiteral("_t.y")) + QStringLiteral("\" height=\"")
        + Describe(column + QStringLiteral(".height")) + QStringLiteral("\" width=\"")
        + Describe(column + QStringLiteral(".width")) + QStringLiteral("\" name= ") + kMarker + suffix
        + QStringLiteral(" font.face=\"Wingdings 3\" font.height=\"-9\" font.weight=\"400\"  font.family=\"0\" "
                         "font.pitch=\"2\" font.charset=\"2\" background.mode=\"1\" background.color=\"553648127\" )");
}

void u_dw_grid::onDoubleClicked(rt::Event& e)
{
    if (!ib_sort)
        return;
    const auto* dwo = e.argIf<rt::dw::DwObject>(3);
    if (!dwo || dwo->isNull())
        return;
    // A row above 0 means a data row was hit, not a heading.
    if (e.argLong(2) > 0)
        return;
    if (RowCount() < 1)
        return;
    if (Describe(dwo->name + QStringLiteral(".Band")).toUpper() != QLatin1String("HEADER"))
        return;
    const QString name = dwo->name.toUpper();
    if (name.isEmpty() || name == QLatin1String("LINE_NO_T") || name == QLatin1String("SPACE_NAME_T") ||
        name == QLatin1String("DATAWINDOW"))
        return;

    // The heading's x as the data window has it now.
    const int x = rt::Long(Describe(dwo->name + QStringLiteral(".x")));
    QString column, suffix;
    // Only "A" turns to descending; any other value starts with ascending. As the direction is
    // shared, a double-click on a second heading after an ascending sort sorts that column
    // descending.
    if (is_sortorder == QLatin1String("A")) {
        column = uf_datasort(*this, x, 0);
        suffix = QStringLiteral("_d");
        is_sortorder = QStringLiteral("D");
        Modify(QStringLiteral("destroy ") + kMarker + QStringLiteral("_a"));
    } else {
        column = uf_datasort(*this, x, 1);
        is_sortorder = QStringLiteral("A");
        suffix = QStringLiteral("_a");
        Modify(QStringLiteral("destroy ") + kMarker + QStringLiteral("_d"));
    }
    Modify(markerCommand(column, suffix));
}

} // namespace base
