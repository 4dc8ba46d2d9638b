#pragma once
// Unsigned 256-bit arithmetic for the intermediate results of Decimal: a
// product of two 128-bit mantissas, or a mantissa raised to a common scale,
// must not wrap before it is rounded back into range.
#include <cstdint>

namespace rt::detail {

using u128 = unsigned __int128;
using i128 = __int128;

struct U256 {
    std::uint64_t w[4] = {0, 0, 0, 0}; // little endian limbs

    static U256 from128(u128 v)
    {
        U256 r;
        r.w[0] = std::uint64_t(v);
        r.w[1] = std::uint64_t(v >> 64);
        return r;
    }
    bool isZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
    bool fits127() const { return w[2] == 0 && w[3] == 0 && (w[1] >> 63) == 0; }
    u128 low128() const { return (u128(w[1]) << 64) | w[0]; }
};

inline int cmp(const U256& a, const U256& b)
{
    for (int i = 3; i >= 0; --i) {
        if (a.w[i] != b.w[i])
            return a.w[i] < b.w[i] ? -1 : 1;
    }
    return 0;
}

inline U256 add(const U256& a, const U256& b)
{
    U256 r;
    u128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        u128 s = u128(a.w[i]) + b.w[i] + carry;
        r.w[i] = std::uint64_t(s);
        carry = s >> 64;
    }
    return r;
}

// a - b with a >= b
inline U256 sub(const U256& a, const U256& b)
{
    U256 r;
    std::uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
        u128 d = u128(a.w[i]) - b.w[i] - borrow;
        r.w[i] = std::uint64_t(d);
        borrow = (d >> 64) ? 1 : 0;
    }
    return r;
}

// Returns false when the product does not fit in 256 bits.
inline bool mulSmall(U256& a, std::uint64_t m)
{
    u128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        u128 p = u128(a.w[i]) * m + carry;
        a.w[i] = std::uint64_t(p);
        carry = p >> 64;
    }
    return carry == 0;
}

// Divides in place, returns the remainder.
inline std::uint64_t divSmall(U256& a, std::uint64_t d)
{
    u128 rem = 0;
    for (int i = 3; i >= 0; --i) {
        u128 cur = (rem << 64) | a.w[i];
        a.w[i] = std::uint64_t(cur / d);
        rem = cur % d;
    }
    return std::uint64_t(rem);
}

inline U256 mul128(u128 a, u128 b)
{
    std::uint64_t x[2] = {std::uint64_t(a), std::uint64_t(a >> 64)};
    std::uint64_t y[2] = {std::uint64_t(b), std::uint64_t(b >> 64)};
    U256 r;
    for (int i = 0; i < 2; ++i) {
        u128 carry = 0;
        for (int j = 0; j < 2; ++j) {
            u128 p = u128(x[i]) * y[j] + r.w[i + j] + carry;
            r.w[i + j] = std::uint64_t(p);
            carry = p >> 64;
        }
        r.w[i + 2] = std::uint64_t(carry);
    }
    return r;
}

inline int bitLength(const U256& a)
{
    for (int i = 3; i >= 0; --i) {
        if (a.w[i])
            return i * 64 + 64 - __builtin_clzll(a.w[i]);
    }
    return 0;
}

inline U256 shl1(const U256& a)
{
    U256 r;
    for (int i = 3; i > 0; --i)
        r.w[i] = (a.w[i] << 1) | (a.w[i - 1] >> 63);
    r.w[0] = a.w[0] << 1;
    return r;
}

// Long division by a non-zero divisor; quotient returned, remainder in rem.
inline U256 divmod(const U256& n, const U256& d, U256& rem)
{
    U256 q;
    rem = U256{};
    for (int bit = bitLength(n) - 1; bit >= 0; --bit) {
        rem = shl1(rem);
        rem.w[0] |= (n.w[bit / 64] >> (bit % 64)) & 1;
        if (cmp(rem, d) >= 0) {
            rem = sub(rem, d);
            q.w[bit / 64] |= std::uint64_t(1) << (bit % 64);
        }
    }
    return q;
}

} // namespace rt::detail
