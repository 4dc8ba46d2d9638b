#pragma once
// The system's date-time record, as the date controls exchange it and the
// printer kit reports a job's submission time.
#include <cstdint>

namespace base {

// 16 bytes, eight unsigned 16-bit fields.
struct systemtime {
    std::uint16_t wyear = 0;
    std::uint16_t wmonth = 0;
    std::uint16_t wdayoftheweek = 0;  // 0 = Sunday
    std::uint16_t wday = 0;
    std::uint16_t whour = 0;
    std::uint16_t wminute = 0;
    std::uint16_t wsecond = 0;
    std::uint16_t wmilliseconds = 0;
};
static_assert(sizeof(systemtime) == 16, "systemtime is the 16-byte system record");

} // namespace base
