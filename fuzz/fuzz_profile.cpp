// Profile files: any bytes load; unchanged they write back byte for byte; a
// write of one key (a new one, of a fixed name and of a name of any shape
// taken from the input's first line, or one the file holds) keeps the
// file's encoding and every other value as it read before, and the key
// reads back by the name it was written with; a refused write changes
// nothing.
#include "harness.h"

#include "runtime/profile.h"

#include <algorithm>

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
    // After a write of `key` in `target`: the file reads in the encoding it
    // was read in (a file left all ASCII reads alike in any), the key reads
    // back as written, every other key as before.
    auto checkWrite = [&](const ProfileFile& after, const QString& target, const QString& key, const QString& stored,
                          const QString& value) {
        const QByteArray written = after.toBytes();
        ProfileFile reread;
        reread.loadBytes(written);
        const bool ascii = std::all_of(written.begin(), written.end(), [](char c) { return (unsigned char)c < 0x80; });
        FUZZ_CHECK(reread.encoding() == before.encoding() || ascii);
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
    };

    const QString target = sections.isEmpty() ? QStringLiteral("新节") : sections.back();
    for (const QString& key : {QStringLiteral("fuzzkey"), named}) {
        const QString stored = storedName(key);
        for (const QString& value : {QStringLiteral("写入值"), QStringLiteral(" padded "), QStringLiteral("\"q\"")}) {
            ProfileFile after;
            after.loadBytes(in);
            if (!after.setValue(target, key, value))
                continue; // the name cannot be written, or not in the file's encoding
            FUZZ_CHECK(!stored.isEmpty());
            checkWrite(after, target, key, stored, value);
        }
    }
    // A key the file holds set anew, as the program sets its settings: the
    // line it replaces may hold the only bytes that made the file GBK.
    int tried = 0;
    for (const QString& s : sections) {
        for (const QString& k : before.keys(s)) {
            if (++tried > 16)
                break;
            for (const QString& value : {QStringLiteral("SQLite"), QStringLiteral("车牌号码")}) {
                ProfileFile after;
                after.loadBytes(in);
                if (after.setValue(s, k, value))
                    checkWrite(after, s, k, k, value);
                else
                    FUZZ_CHECK(after.toBytes() == in);   // refused: nothing changed
            }
        }
    }
    return 0;
}
