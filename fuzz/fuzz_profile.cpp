// Profile files: any bytes load; unchanged they write back byte for byte; a
// write of one key keeps the file's encoding and every other value as it
// read before, and the key reads back by the name it was written with (a
// fixed name, and a name of any shape taken from the input's first line).
#include "harness.h"

#include "runtime/profile.h"

using rt::ProfileFile;

namespace {

// The name a key is stored under once written, or empty when refused.
QString storedName(const QString& key)
{
    ProfileFile probe;
    if (!probe.setValue(QStringLiteral("probe"), key, QStringLiteral("1")))
        return {};
    return probe.keys(QStringLiteral("probe")).value(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > fuzz::kMaxInput)
        return 0;
    const QByteArray in = fuzz::bytes(data, size);
    ProfileFile before;
    before.loadBytes(in);
    FUZZ_CHECK(before.toBytes() == in);

    qsizetype firstLineEnd = 0;
    while (firstLineEnd < in.size() && firstLineEnd < 64 && in[firstLineEnd] != '\n' && in[firstLineEnd] != '\r')
        ++firstLineEnd;
    const QString named = QString::fromUtf8(in.left(firstLineEnd)).section(QLatin1Char('='), 0, 0);

    const QStringList sections = before.sections();
    const QString target = sections.isEmpty() ? QStringLiteral("新节") : sections.back();
    for (const QString& key : {QStringLiteral("fuzzkey"), named}) {
        const QString stored = storedName(key);
        for (const QString& value : {QStringLiteral("写入值"), QStringLiteral(" padded "), QStringLiteral("\"q\"")}) {
            ProfileFile after;
            after.loadBytes(in);
            if (!after.setValue(target, key, value))
                continue; // the name cannot be written, or not in the file's encoding
            FUZZ_CHECK(!stored.isEmpty());
            ProfileFile reread;
            reread.loadBytes(after.toBytes());
            FUZZ_CHECK(reread.encoding() == before.encoding());
            FUZZ_CHECK(reread.value(target, key, QStringLiteral("\x01missing")) == value);
            FUZZ_CHECK(reread.value(target, stored, QStringLiteral("\x01missing")) == value);
            for (const QString& s : sections) {
                FUZZ_CHECK(reread.hasSection(s));
                for (const QString& k : before.keys(s)) {
                    if (s.compare(target, Qt::CaseInsensitive) == 0 && k.compare(stored, Qt::CaseInsensitive) == 0)
                        continue;
                    FUZZ_CHECK(reread.value(s, k, QStringLiteral("\x01missing")) == before.value(s, k));
                }
            }
        }
    }
    return 0;
}
