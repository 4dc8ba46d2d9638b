// Units, colours and the values of objects on a row.
#include "base/word/nvo_dwtoword.h"

#include "base/export/grid_cell.h"

#include "runtime/dw/datastore.h"
#include "runtime/units.h"

#include <cmath>
#include <cstdint>

namespace base {

namespace {

// A rational product rounded to the nearest whole number, halves away
// from zero: exact decimal arithmetic for the unit factors.
long ratio(long long value, long long num, long long den)
{
    // Multiplying before dividing keeps the fraction, and long long gives the product more room.
    // ratio(100, 96, 1000) has p = 9600, q = 9 and r = 600; twice 600 reaches 1000, so the result
    // is 10. For -100 the remainder is -600 and the result is -10. The denominator must be
    // positive.
    const long long p = value * num;
    const long long q = p / den, r = p % den;
    long long out = q;
    if (2 * std::llabs(r) >= den)
        out += (p >= 0 ? 1 : -1);
    return static_cast<long>(out);
}

rt::Axis axisOf(const QString& xy) { return xy.toLower() == QLatin1String("x") ? rt::Axis::X : rt::Axis::Y; }
// Keeps the low 16 bits and reads them as a signed number, so 40000 becomes -25536. up and pu pass
// their argument through here before the runtime converts it.
int cut16(long v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }
long up(long v, const QString& xy) { return rt::unitsToPixels(cut16(v), axisOf(xy)); }
long pu(long v, const QString& xy) { return rt::pixelsToUnits(cut16(v), axisOf(xy)); }

} // namespace

// Converts a length between the unit codes "0" to "3". Code "1" is pixels and "0" is the runtime's
// own unit, which depends on the axis; xy matters only when exactly one side is "0". Equal codes
// return n untouched, without the 16-bit cut, and an unknown code gives 0, which looks the same as
// a real zero length.
long nvo_dwtoword::uf_zhuanhuan(const QString& from, const QString& to, long n, const QString& xy)
{
    // Pixels per unit: "2" 96/1000, "3" 378/10000.
    if (to == QLatin1String("0")) {
        if (from == QLatin1String("0"))
            return n;
        if (from == QLatin1String("1"))
            return pu(n, xy);
        // Goes through whole pixels first, so anything finer than a pixel is lost before the
        // second step: 5 in unit "2" is 0.48 pixel, which rounds to 0.
        if (from == QLatin1String("2"))
            return pu(ratio(n, 96, 1000), xy);
        if (from == QLatin1String("3"))
            return pu(ratio(n, 378, 10000), xy);
        return 0;
    }
    if (to == QLatin1String("1")) {
        if (from == QLatin1String("0"))
            return up(n, xy);
        if (from == QLatin1String("1"))
            return n;
        if (from == QLatin1String("2"))
            return ratio(n, 96, 1000);
        if (from == QLatin1String("3"))
            return ratio(n, 378, 10000);
        return 0;
    }
    if (to == QLatin1String("2")) {
        if (from == QLatin1String("0"))
            return ratio(up(n, xy), 1000, 96);
        if (from == QLatin1String("1"))
            return ratio(n, 1000, 96);
        if (from == QLatin1String("2"))
            return n;
        // Both factors go into one ratio, so there is no rounding to pixels in between: 1000 gives
        // 393.75 and so 394, while a detour over 38 whole pixels would give 396.
        if (from == QLatin1String("3"))
            return ratio(n, 378 * 1000, 10000 * 96);
        return 0;
    }
    if (to == QLatin1String("3")) {
        if (from == QLatin1String("0"))
            return ratio(up(n, xy), 10000, 378);
        if (from == QLatin1String("1"))
            return ratio(n, 10000, 378);
        if (from == QLatin1String("2"))
            return ratio(n, 96 * 10000, 1000 * 378);
        if (from == QLatin1String("3"))
            return n;
        return 0;
    }
    return 0;
}

long nvo_dwtoword::uf_zhuanxiangshu(const QString& as_type, long al_num, const QString& as_xy)
{
    return uf_zhuanhuan(as_type, QStringLiteral("1"), al_num, as_xy);
}

long nvo_dwtoword::uf_zhuan_pbunit(const QString& as_disptype, long al_num, const QString& as_xy)
{
    return uf_zhuanhuan(as_disptype, QStringLiteral("0"), al_num, as_xy);
}

// Red sits in the lowest byte, then green, then blue: 65280 gives 0 for "r", 255 for "g" and 0 for
// "b". The letter may be in either case, and another letter gives 0, the same as an empty channel.
long nvo_dwtoword::uf_getrgb(long c, const QString& as_str)
{
    const long red = c % 256;
    c /= 256;
    const long green = c % 256;
    c /= 256;
    const long blue = c % 256;
    const QString k = as_str.toLower();
    if (k == QLatin1String("r"))
        return red;
    if (k == QLatin1String("g"))
        return green;
    if (k == QLatin1String("b"))
        return blue;
    return 0;
}

long nvo_dwtoword::uf_cncharnum(const QString& s)
{
    // Characters outside ASCII are the double-byte ones of the local code
    // page; a surrogate pair is one character.
    long n = 0;
    // For 鄂A12345挂 the result is 2. A character stored as a surrogate pair counts at its high
    // half, so the low half is passed over.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isLowSurrogate())
            continue;
        if (c.unicode() > 127)
            ++n;
    }
    return n;
}

namespace {

// A text of the data window's expression language between single quotes.
QString evaluateText(rt::dw::DataStore& adw, const QString& expr, int row)
{
    // The expression is pasted between single quotes, so it must not contain one itself;
    // uf_getvisible swaps them out before calling.
    return adw.Describe(QStringLiteral("Evaluate('") + expr + QStringLiteral("',") + QString::number(row) +
                        QLatin1Char(')'));
}

QString baseType(rt::dw::DataStore& adw, const QString& column)
{
    // The length or scale in brackets is cut off, so "char(20)" becomes "char" and "decimal(2)"
    // becomes "decimal", which lets the callers compare plain type names.
    QString t = adw.Describe(column + QStringLiteral(".coltype"));
    if (const qsizetype p = t.indexOf(QLatin1Char('(')); p >= 0)
        t = t.left(p);
    return t.toLower();
}

bool isDropDown(rt::dw::DataStore& adw, const QString& column)
{
    // Columns of these two styles can show a text other than the stored value, so the value
    // readers below ask for the display text instead.
    const QString style = adw.Describe(column + QStringLiteral(".Edit.Style")).toLower();
    return style == QLatin1String("dddw") || style == QLatin1String("ddlb");
}

QString lookupDisplay(rt::dw::DataStore& adw, const QString& column, int row)
{
    return evaluateText(adw, QStringLiteral("LookupDisplay(") + column + QLatin1Char(')'), row);
}

} // namespace

QString nvo_dwtoword::uf_getvisible(rt::dw::DataStore& adw, int ai_row, const QString& as_visible)
{
    QString v = as_visible;
    // Keeps what follows the first tab and then cuts the last character, the closing quote of a
    // property such as "1<tab>expression". Without a tab indexOf gives -1, so the text is taken
    // from position 0.
    v = v.mid(v.indexOf(QLatin1Char('\t')) + 1);
    v.chop(1);
    QString expr;
    // evaluateText wraps the expression in single quotes, so inner ones become double quotes,
    // which the expression language also accepts around a text.
    for (const QChar c : v)
        expr += (c == QLatin1Char('\'')) ? QChar(QLatin1Char('"')) : c;
    // A condition answers as the visibility flag it stands for.
    const QString shown = evaluateText(adw, expr, ai_row);
    if (shown.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("0");
    if (shown.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("1");
    return shown;
}

QString nvo_dwtoword::uf_getcompute(rt::dw::DataStore& adw, int ai_row, const QString& as_columnname)
{
    QString t = adw.Describe(as_columnname + QStringLiteral(".expression"));
    // A description that comes in double quotes loses the pair, since the quotes would turn the
    // expression into a text constant.
    if (t.startsWith(QLatin1Char('"'))) {
        t.remove(0, 1);
        t.chop(1);
    }
    // Evaluated directly: a quote in the expression cannot break out of a
    // quoted request text.
    const rt::Value v = adw.Evaluate(t, ai_row);
    return v.isNull() ? QString() : v.toString();
}

QString nvo_dwtoword::uf_getvalue(rt::dw::DataStore& adw, int ai_row, const QString& col)
{
    // Runs before the reads below, so that an entry still being edited counts. The method then
    // works in two passes: value is first built from the column type, and the grid's formatted
    // text replaces it where one applies.
    adw.AcceptText();
    QString value;
    const QString type = baseType(adw, col);
    const bool isColumn = adw.columnNumber(col) > 0;
    if (isColumn && adw.IsItemNull(ai_row, col)) {
        value = QString();
    } else if (!isColumn) {
        // A computed field: its value on the row.
        if (adw.Describe(col + QStringLiteral(".type")).trimmed().toLower() == QLatin1String("compute"))
            value = uf_getcompute(adw, ai_row, col);
    } else if (type == QLatin1String("date")) {
        value = adw.GetItemDate(ai_row, col).toString(QStringLiteral("yyyy/MM/dd"));
    } else if (type == QLatin1String("datetime")) {
        value = adw.GetItemDateTime(ai_row, col).date().toString(QStringLiteral("yyyy/MM/dd"));
    } else if (type == QLatin1String("decimal")) {
        value = adw.GetItemDecimal(ai_row, col).toString();
    } else if (type == QLatin1String("number") || type == QLatin1String("long") ||
               type == QLatin1String("int") || type == QLatin1String("integer") ||
               type == QLatin1String("ulong") || type == QLatin1String("real")) {
        // Fifteen significant digits keep 1234567 as it stands; the default of six would print
        // 1.23457e+06.
        value = QString::number(adw.GetItemNumber(ai_row, col), 'g', 15);
    } else if (type == QLatin1String("time")) {
        value = adw.GetItemTime(ai_row, col).toString(QStringLiteral("HH:mm:ss"));
    } else if (type == QLatin1String("char") || type == QLatin1String("string")) {
        value = adw.GetItemString(ai_row, col);
    }
    // Tested after the type branches, so for a drop-down the display text wins over the stored
    // value, also when the item is null.
    if (isColumn && isDropDown(adw, col))
        return lookupDisplay(adw, col, ai_row);
    // The value as the grid shows it, in the object's display format
    // (money with its places, a date without the time it hides, a date-time
    // of the general format with its time).
    const GridCell shown = GridCellReader(adw, col).read(ai_row);
    // A computed field without a display mask falls through to the value from uf_getcompute. A
    // real column takes the grid's text unless the reader marks it as a lookup, and a null becomes
    // an empty string.
    if (!shown.lookup && (isColumn || !shown.mask.isEmpty()))
        return shown.value.isNull() ? QString() : shown.text;
    return value;
}

// Returns typed values where uf_getvalue returns formatted text. An invalid QVariant stands for a
// null item, for a name that is no column and for a type not handled below. Drop-downs are tested
// before nulls, so a null there still goes through the lookup.
QVariant nvo_dwtoword::uf_getvalue2(rt::dw::DataStore& adw, int ai_row, const QString& col)
{
    adw.AcceptText();
    if (adw.columnNumber(col) <= 0)
        return {};
    if (isDropDown(adw, col))
        return lookupDisplay(adw, col, ai_row);
    if (adw.IsItemNull(ai_row, col))
        return {};
    const QString type = baseType(adw, col);
    if (type == QLatin1String("date"))
        return adw.GetItemDate(ai_row, col);
    if (type == QLatin1String("datetime"))
        return adw.GetItemDateTime(ai_row, col);
    // A decimal travels as text, which avoids a conversion to double.
    if (type == QLatin1String("decimal"))
        return adw.GetItemDecimal(ai_row, col).toString();
    if (type == QLatin1String("number") || type == QLatin1String("long"))
        return adw.GetItemNumber(ai_row, col);
    if (type == QLatin1String("time"))
        return adw.GetItemTime(ai_row, col);
    if (type == QLatin1String("char"))
        return adw.GetItemString(ai_row, col);
    return {};
}

} // namespace base
