#pragma once
// What every fuzz harness shares: the entry point libFuzzer calls, the
// property check that ends the run on a failure, and the project's own
// files that serve as fixed inputs.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// A property that does not hold is a finding: say which and abort, so that
// libFuzzer keeps the input (and the case runner fails).
[[noreturn]] inline void failed(const char* file, int line, const char* what)
{
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Inputs longer than this say nothing new and only cost time.
constexpr size_t kMaxInput = 64 * 1024;

} // namespace fuzz

#define FUZZ_CHECK(cond)                                                                                             \
    do {                                                                                                             \
        if (!(cond))                                                                                                 \
            ::fuzz::failed(__FILE__, __LINE__, #cond);                                                               \
    } while (0)
