// The GBK text functions: lengths count the bytes the text takes in GBK;
// Left and Mid split a text into two parts that join back to it; case
// changes and Fill keep byte lengths; GBK bytes read back as they were.
#include "harness.h"

#include "runtime/gbk.h"
#include "runtime/text.h"

#include <algorithm>

using namespace rt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > fuzz::kMaxInput || size < 1)
        return 0;
    const int n = data[0];
    const QByteArray raw = fuzz::bytes(data + 1, size - 1);
    for (const QString& s : {fromGbk(raw), QString::fromUtf8(raw)}) {
        const int len = Len(s);
        FUZZ_CHECK(len == gbkLength(s));
        FUZZ_CHECK(len == toGbk(s).size());
        const QString left = Left(s, n);
        FUZZ_CHECK(Len(left) <= n);
        FUZZ_CHECK(Len(left) >= std::min(n, len) - 1);
        FUZZ_CHECK(left + Mid(s, Len(left) + 1) == s);
        FUZZ_CHECK(Len(Right(s, n)) <= n);
        FUZZ_CHECK(Len(Upper(s)) == len);
        FUZZ_CHECK(Len(Lower(s)) == len);
        FUZZ_CHECK(toGbk(fromGbk(toGbk(s))) == toGbk(s));
        if (!s.isEmpty())
            FUZZ_CHECK(Len(Fill(s, n)) == n);
        FUZZ_CHECK(Reverse(Reverse(s)).size() == s.size());
        const int p = Pos(s, left);
        FUZZ_CHECK(left.isEmpty() ? p == 0 : p == 1);
    }
    return 0;
}
