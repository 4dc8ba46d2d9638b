// The global functions that data-window expressions call by name.
#include "base/global_functions.h"
#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/dw/expr.h"

namespace base {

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
    rt::dw::registerFunction(QStringLiteral("f_get_grant"), [](const Values& args) {
        const auto text = [&args](std::size_t i) {
            return i < args.size() && !args[i].isNull() ? args[i].toString() : QString();
        };
        return Value(long(f_get_grant(text(0), text(1))));
    });
}

} // namespace base
