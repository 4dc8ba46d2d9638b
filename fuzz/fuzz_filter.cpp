// The filter builder's saved conditions: any saved text decodes; the
// conditions encode and decode back to themselves.
#include "harness.h"

#include "base/filter/filter_rules.h"

using namespace base::filter;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > fuzz::kMaxInput)
        return 0;
    const std::vector<Condition> rows = decodeConditions(QString::fromUtf8(fuzz::bytes(data, size)));
    const QString saved = encodeConditions(rows);
    FUZZ_CHECK(decodeConditions(saved) == rows);
    FUZZ_CHECK(encodeConditions(decodeConditions(saved)) == saved);
    for (Condition c : rows) {
        const TypeClass cls = typeClassOf(c.coltype);
        if (!checkCondition(c, 1, 1, cls, true))
            (void)conditionText(c, cls);
    }
    return 0;
}
