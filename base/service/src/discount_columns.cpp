// The money objects of a report shown scaled by the operator's report scale.
#include "base/globals.h"
#include "base/n_func.h"

#include "runtime/decimal.h"
#include "runtime/dw/datastore.h"
#include "runtime/dw/datawindow.h"

#include <functional>

namespace base {

namespace {

// A text as a quoted value of a statement: its quotes escaped, so that a
// caption holding one cannot end the value early.
QString q(QString text)
{
    // The tildes must be doubled before the quotes are escaped. "a'b" becomes "a~'b"; in the other
    // order the new tilde would be doubled as well, and the quote would end the value after all.
    text.replace(QLatin1Char('~'), QStringLiteral("~~"));
    text.replace(QLatin1Char('\''), QStringLiteral("~'"));
    return text;
}

// One body serves both report classes; the caller supplies what switching the redraw means. The
// visible money objects are replaced by computed fields holding the scaled value. The originals
// end up hidden and the new fields carry no tag, so a second call does not scale them again.
template <class Dw>
void outputDiscount(const n_func& f, Dw& adw, const std::function<void(bool)>& redraw)
{
    if (adw.RowCount() == 0)
        return;
    // The scale is a percentage stored per operator. Without a setting it is 100, which changes
    // nothing.
    const QString scale = f.f_get_sysparm(gs_operid + QStringLiteral("_rpt_scale"), QStringLiteral("100"));
    const std::optional<rt::Decimal> percent = rt::Decimal::parse(scale.trimmed());
    if (!percent)
        return;
    // Turns the percentage into a factor in decimal arithmetic: "85" gives 0.85, without the
    // rounding noise of a binary fraction. The text of this factor goes into the expressions
    // below.
    const rt::Decimal rate = *percent * *rt::Decimal::parse(QStringLiteral("0.01"));
    const QString ls_discount = rate.toString();
    // A factor of 0 or 1 leaves the report as it is. All early returns stand before redraw(false),
    // so none of them leaves the window frozen.
    if (ls_discount.isEmpty() || rate.isZero() || rate == rt::Decimal(1))
        return;
    redraw(false);

    struct Money {
        QString name, band, width, height, x, y, weight, color, alignment;
    };
    // Calls back for each object that is visible and has MONEY in its tag. The name list is taken
    // once at the start, so fields created by the callback are not visited in the same walk.
    // Visibility is read live, object by object.
    auto walk = [&](const std::function<void(const Money&)>& each) {
        const QString list = adw.Describe(QStringLiteral("datawindow.objects")) + QLatin1Char('\t');
        for (const QString& raw : list.split(QLatin1Char('\t'))) {
            const QString column_name = raw.toLower();
            if (column_name.isEmpty() || adw.Describe(column_name + QStringLiteral(".Visible")) != QLatin1String("1"))
                continue;
            if (!adw.Describe(column_name + QStringLiteral(".tag")).toUpper().contains(QLatin1String("MONEY")))
                continue;
            Money m;
            m.name = column_name;
            m.band = adw.Describe(column_name + QStringLiteral(".Band"));
            m.width = adw.Describe(column_name + QStringLiteral(".Width"));
            m.height = adw.Describe(column_name + QStringLiteral(".height"));
            m.x = adw.Describe(column_name + QStringLiteral(".X"));
            m.y = adw.Describe(column_name + QStringLiteral(".Y"));
            m.weight = adw.Describe(column_name + QStringLiteral(".Font.Weight"));
            m.color = adw.Describe(column_name + QStringLiteral(".color"));
            m.alignment = adw.Describe(column_name + QStringLiteral(".Alignment"));
            each(m);
        }
    };
    // For an object named amount and the factor 0.85 this creates amount_discount with the
    // expression amount*0.85, at the same place and in the same colour. The expression refers to
    // the original by name, which is why the original is hidden and not destroyed.
    auto creation = [&](const Money& m, bool detail) {
        return (detail ? QStringLiteral(" CREATE compute(band=") : QStringLiteral("CREATE compute(band=")) + m.band +
               QStringLiteral(" alignment='") + m.alignment + QStringLiteral("' expression='") + m.name +
               QLatin1Char('*') + ls_discount + QStringLiteral("' border='0' color='") + m.color +
               QStringLiteral("' x='") + m.x + QStringLiteral("' y='") + m.y + QStringLiteral("' height='") +
               m.height + QStringLiteral("' width='") + m.width + QStringLiteral("'  moveable=0 name=") + m.name +
               QStringLiteral("_discount font.height='-9' Font.Weight='") + m.weight +
               QStringLiteral("' background.mode='1') ");
    };

    QString ls_summary, ls_format;
    // The objects outside the detail band are collected in a walk of their own before anything is
    // hidden, because the second walk hides the originals and a hidden object is skipped.
    walk([&](const Money& m) {
        if (m.band != QLatin1String("detail"))
            ls_summary += creation(m, false);
    });
    walk([&](const Money& m) {
        const QString ls_new_column = m.name + QStringLiteral("_discount");
        if (m.band == QLatin1String("detail")) {
            adw.Modify(creation(m, true));
            // A detail column has its heading in a text object with the suffix _t. Caption, colour
            // and position are read from it to build a matching heading, so amount_t is replaced
            // by amount_discount_t.
            const QString text = adw.Describe(m.name + QStringLiteral("_t.Text"));
            const QString y = adw.Describe(m.name + QStringLiteral("_t.Y"));
            const QString color = adw.Describe(m.name + QStringLiteral("_t.color"));
            const QString height = adw.Describe(m.name + QStringLiteral("_t.height"));
            const QString alignment = adw.Describe(m.name + QStringLiteral("_t.Alignment"));
            const QString width = adw.Describe(m.name + QStringLiteral("_t.Width"));
            adw.Modify(QStringLiteral("create text(band=Header color='") + color + QStringLiteral("' alignment='") +
                       alignment + QStringLiteral("'  moveable=0 x='") + adw.Describe(m.name + QStringLiteral("_t.X")) +
                       QStringLiteral("' y='") + y + QStringLiteral("' height='") + height + QStringLiteral("' width='") +
                       width + QStringLiteral("' text='") + q(text) + QStringLiteral("' name=") + ls_new_column +
                       QStringLiteral("_t  font.height='-9' background.mode='1') "));
            // Column and heading are hidden after their copies exist.
            adw.Modify(m.name + QStringLiteral(".Visible=0 ") + m.name + QStringLiteral("_t.Visible=0 "));
        } else {
            adw.Modify(m.name + QStringLiteral(".Visible=0 "));
        }
        ls_format += ls_new_column + QStringLiteral(".Format='0.00' ");
    });
    // The summary fields must be created before the formats are applied, since ls_format also
    // names them.
    if (!ls_summary.isEmpty())
        adw.Modify(ls_summary);
    if (!ls_format.isEmpty())
        adw.Modify(ls_format);
    redraw(true);
}

} // namespace

void n_func::of_output_discount(rt::dw::DataWindow& adw) const
{
    outputDiscount(*this, adw, [&adw](bool on) { adw.SetRedraw(on); });
}

void n_func::of_output_discount(rt::dw::DataStore& adw) const
{
    // A DataStore has nothing on screen to freeze, so its redraw switch does nothing.
    outputDiscount(*this, adw, [](bool) {});
}

} // namespace base
