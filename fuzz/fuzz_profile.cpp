// Profile files: any bytes load; unchanged they write back byte for byte; a
// write of one key keeps the file's encoding and every other value as it
// read before.
#include "harness.h"

#include "runtime/profile.h"

using rt::ProfileFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > fuzz::kMaxInput)
        return 0;
    const QByteArray in = fuzz::bytes(data, size);
    ProfileFile before;
    before.loadBytes(in);
    FUZZ_CHECK(before.toBytes() == in);

    const QStringList sections = before.sections();
    const QString target = sections.isEmpty() ? QStringLiteral("新节") : sections.back();
    for (const QString& value : {QStringLiteral("写入值"), QStringLiteral(" padded "), QStringLiteral("\"q\"")}) {
        ProfileFile after;
        after.loadBytes(in);
        if (!after.setValue(target, QStringLiteral("fuzzkey"), value))
            continue; // the name cannot be written in the file's encoding
        ProfileFile reread;
        reread.loadBytes(after.toBytes());
        FUZZ_CHECK(reread.encoding() == before.encoding());
        FUZZ_CHECK(reread.value(target, QStringLiteral("fuzzkey")) == value);
        for (const QString& s : sections) {
            FUZZ_CHECK(reread.hasSection(s));
            for (const QString& k : before.keys(s)) {
                if (s.compare(target, Qt::CaseInsensitive) == 0 && k.compare(QStringLiteral("fuzzkey"), Qt::CaseInsensitive) == 0)
                    continue;
                FUZZ_CHECK(reread.value(s, k, QStringLiteral("\x01missing")) == before.value(s, k));
            }
        }
    }
    return 0;
}
