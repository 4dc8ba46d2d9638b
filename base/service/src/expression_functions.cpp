// The global functions that data-window expressions call by name.
#include "base/global_functions.h"
#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/decimal.h"
#include "runtime/dw/expr.h"

namespace base {

namespace {

// One group of up to four digits (0..9999) in capital figures: zeros inside
// become one 零, trailing zeros nothing.
QString upperGroup(int group)
{
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString units[] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")};
    QString out;
    bool zero = false;
    for (int pos = 3; pos >= 0; --pos) {
        int d = group;
        for (int i = 0; i < pos; ++i)
            d /= 10;
        d %= 10;
        if (d == 0) {
            zero = !out.isEmpty();
            continue;
        }
        if (zero)
            out += digits[0];
        zero = false;
        out += digits[d] + units[pos];
    }
    return out;
}

} // namespace

QString f_amount_upper(const rt::Decimal& amount)
{
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString groupUnits[] = {QString(), QStringLiteral("万"), QStringLiteral("亿"), QStringLiteral("万亿")};
    const rt::Decimal rounded = amount.round(2);
    QString plain = rounded.toString(2);
    const bool negative = plain.startsWith(QLatin1Char('-'));
    if (negative)
        plain.remove(0, 1);
    const int dot = plain.indexOf(QLatin1Char('.'));
    const QString whole = plain.left(dot);
    const int jiao = plain.at(dot + 1).digitValue();
    const int fen = plain.at(dot + 2).digitValue();
    if (whole.size() > 16)
        return QString();   // beyond 万亿: not an amount of this system
    QString out;
    // Groups of four digits from the highest; a zero between groups (or
    // before a group under 1000 after a higher group) is read once as 零.
    bool pendingZero = false;
    const int groups = (int(whole.size()) + 3) / 4;
    for (int g = groups - 1; g >= 0; --g) {
        const int end = int(whole.size()) - g * 4;
        const int start = std::max(0, end - 4);
        const int value = whole.mid(start, end - start).toInt();
        if (value == 0) {
            pendingZero = !out.isEmpty();
            continue;
        }
        if (!out.isEmpty() && (pendingZero || value < 1000))
            out += digits[0];
        pendingZero = false;
        out += upperGroup(value) + groupUnits[g];
    }
    const bool hasWhole = !out.isEmpty();
    if (hasWhole)
        out += QStringLiteral("元");
    if (jiao == 0 && fen == 0)
        return (negative ? QStringLiteral("负") : QString()) + (hasWhole ? out : QStringLiteral("零元")) + QStringLiteral("整");
    if (jiao > 0)
        out += digits[jiao] + QStringLiteral("角");
    else if (hasWhole)
        out += digits[0];
    if (fen > 0)
        out += digits[fen] + QStringLiteral("分");
    else
        out += QStringLiteral("整");
    return (negative ? QStringLiteral("负") : QString()) + out;
}

void registerExpressionFunctions()
{
    using rt::Value;
    using rt::Values;
    // Expressions answer null rather than fail: without gfunc the server
    // time is unknown.
    rt::dw::registerFunction(QStringLiteral("f_get_sysdatetime"), [](const Values&) {
        return gfunc ? Value(gfunc->f_get_sysdatetime()) : Value::null(rt::Type::DateTime);
    });
    rt::dw::registerFunction(QStringLiteral("gf_zgs"), [](const Values&) { return Value(gf_zgs()); });
    rt::dw::registerFunction(QStringLiteral("gf_gs"), [](const Values&) { return Value(gf_gs()); });
    rt::dw::registerFunction(QStringLiteral("f_get_company"), [](const Values&) { return Value(f_get_company()); });
    rt::dw::registerFunction(QStringLiteral("f_get_operator"), [](const Values&) { return Value(f_get_operator()); });
    // The amount in capital figures (元角分, "整" when no 分); null stays null.
    rt::dw::registerFunction(QStringLiteral("f_amount_upper"), [](const Values& args) {
        if (args.empty() || args[0].isNull())
            return Value::null(rt::Type::String);
        return Value(f_amount_upper(args[0].toDecimal()));
    });
    rt::dw::registerFunction(QStringLiteral("f_get_grant"), [](const Values& args) {
        const auto text = [&args](std::size_t i) {
            return i < args.size() && !args[i].isNull() ? args[i].toString() : QString();
        };
        return Value(long(f_get_grant(text(0), text(1))));
    });
}

} // namespace base
