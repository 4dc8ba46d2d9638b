// The definition reader: any text parses or is refused; what parses writes
// a syntax that parses back to an equal definition and writes the same
// syntax again.
#include "harness.h"

#include "runtime/dw/definition.h"

using namespace rt::dw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > fuzz::kMaxInput * 4)
        return 0;
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    ParseError error;
    const std::optional<Definition> def = Definition::parse(text, &error);
    if (!def) {
        FUZZ_CHECK(error.isSet());
        return 0;
    }
    const QString written = def->toSyntax();
    ParseError again;
    const std::optional<Definition> reread = Definition::parse(written, &again);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(*reread == *def);
    FUZZ_CHECK(reread->toSyntax() == written);
    return 0;
}
