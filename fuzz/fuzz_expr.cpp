// The expression language: any text compiles or is refused with a message
// and a position inside the text; what compiles evaluates on every row; a
// constant evaluates the same each time; any text quoted as a literal reads
// back as itself.
#include "harness.h"
#include "vehicle_context.h"

using namespace rt;
using namespace rt::dw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > fuzz::kMaxInput)
        return 0;
    static testing::VehicleContext ctx;
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));

    Expression e = Expression::compile(text, ctx);
    if (!e.isValid()) {
        FUZZ_CHECK(!e.errorText().isEmpty());
        FUZZ_CHECK(e.errorPosition() >= 1 && e.errorPosition() <= text.size() + 1);
    } else {
        for (long row = 0; row <= ctx.rowCount() + 1; ++row) {
            (void)e.evaluate(ctx, row);
            (void)e.evaluateBool(ctx, row);
        }
        if (e.isConstant())
            FUZZ_CHECK(e.evaluate(ctx, 1).toString() == e.evaluate(ctx, 2).toString());
    }

    Expression literal = Expression::compile(quoteString(text), ctx);
    FUZZ_CHECK(literal.isValid());
    FUZZ_CHECK(literal.evaluate(ctx, 1).toString() == text);
    return 0;
}
