// Saturating arithmetic for counters that stored games and saves feed: a counter
// read from a damaged or edited file may sit at its type's limit, and adding to it
// must stop there instead of wrapping (signed overflow is undefined behaviour).
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace Rimefold::Core {

template <std::signed_integral T>
constexpr T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::signed_integral T>
constexpr T SaturatingSub(T a, T b) {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::signed_integral T>
constexpr T SaturatingMul(T a, T b) {
    T product{};
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) == (b < 0) ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// Adds in place and returns the new value.
template <std::signed_integral T, std::signed_integral U>
constexpr T& SaturatingIncrease(T& counter, U amount) {
    if constexpr (sizeof(U) > sizeof(T)) {
        using Limits = std::numeric_limits<T>;
        const U wide = SaturatingAdd<U>(static_cast<U>(counter), amount);
        counter = wide > Limits::max() ? Limits::max() : wide < Limits::min() ? Limits::min() : static_cast<T>(wide);
    } else {
        counter = SaturatingAdd<T>(counter, static_cast<T>(amount));
    }
    return counter;
}

// A double as the nearest 32-bit value; not a number gives 0.
inline int32_t SaturatingInt32(double value) {
    using Limits = std::numeric_limits<int32_t>;
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<int32_t>(value);
}

}  // namespace Rimefold::Core
