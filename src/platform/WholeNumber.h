#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

// A floating-point number made an integer only where the integer type holds
// it. The plain conversion is undefined past the type's ends, and a number
// from outside (an answer, a record, a peer's message) can be anything: a
// longitude of 119392100, an id of 2^63. Out of range, and for NaN, there is
// no integer, and the caller takes the road it has for a value it cannot use
// (absent, invalid, kept as text), never a wrapped or clamped one.
namespace WholeNumber {

// Cut towards zero, as a conversion cuts.
template <typename Int> std::optional<Int> truncated(double value)
{
    static_assert(std::is_integral_v<Int> && !std::is_same_v<Int, bool>);
    // Both ends are powers of two, exact as doubles: the lowest value is in,
    // the first one past the highest is out. NaN fails both comparisons.
    constexpr double past = 2.0 * double(Int(1) << (std::numeric_limits<Int>::digits - 1));
    const double lowest = std::is_signed_v<Int> ? -past : 0.0;
    const double whole = std::trunc(value);
    if (!(whole >= lowest && whole < past))
        return std::nullopt;
    return static_cast<Int>(whole);
}

// To the nearest, halves away from zero, as std::round and llround round.
template <typename Int> std::optional<Int> rounded(double value)
{
    return truncated<Int>(std::round(value));
}

} // namespace WholeNumber
