// Describe and Modify strings on one of the project's own definitions: each
// line of the input is given to Modify and to Describe; whatever they do,
// the definition stays one that writes and parses back equal.
#include "harness.h"

#include "runtime/dw/definition.h"
#include "runtime/dw/describe.h"

#include <QFile>

using namespace rt::dw;

namespace {

const Definition& base()
{
    static const Definition def = [] {
        QFile f(QStringLiteral(KIVU_FUZZ_DEFINITION));
        if (!f.open(QIODevice::ReadOnly))
            fuzz::failed(__FILE__, __LINE__, "the definition to work on is missing");
        std::optional<Definition> d = Definition::parse(QString::fromUtf8(f.readAll()));
        if (!d)
            fuzz::failed(__FILE__, __LINE__, "the definition to work on does not parse");
        return *d;
    }();
    return def;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > fuzz::kMaxInput)
        return 0;
    Definition def = base();
    const QStringList lines = QString::fromUtf8(fuzz::bytes(data, size)).split(u'\n');
    for (const QString& line : lines) {
        (void)modify(def, line);
        (void)describe(def, line);
    }
    const QString written = def.toSyntax();
    const std::optional<Definition> reread = Definition::parse(written);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(*reread == def);
    return 0;
}
