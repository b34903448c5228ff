#pragma once
// Numbers read from outside are checked against their target's range: the
// library's get<T>() wraps 4294967301 into 5 for an int32_t and converts a
// decimal such as 1e300 without a word. Include from .cpp files only.
#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

namespace platform::json {

// A JSON whole number that fits T; none for anything else.
template <std::integral T, typename Json>
std::optional<T> WholeNumberIn(const Json& value) {
    if (value.is_number_unsigned()) {
        const uint64_t n = value.template get<uint64_t>();
        if (n > uint64_t(std::numeric_limits<T>::max())) return std::nullopt;
        return T(n);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const int64_t n = value.template get<int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
        if (n < 0 || uint64_t(n) > uint64_t(std::numeric_limits<T>::max())) return std::nullopt;
    } else {
        if (n < int64_t(std::numeric_limits<T>::min()) || n > int64_t(std::numeric_limits<T>::max())) return std::nullopt;
    }
    return T(n);
}

// A JSON number held inside T's range: beyond it, T's nearest limit (and
// `saturated` set); a decimal is cut toward zero. None for other values and NaN.
template <std::integral T, typename Json>
std::optional<T> SaturatedWholeNumber(const Json& value, bool* saturated = nullptr) {
    if (saturated) *saturated = false;
    if (!value.is_number()) return std::nullopt;
    if (auto exact = WholeNumberIn<T>(value)) return exact;
    const double d = value.template get<double>();
    if (std::isnan(d)) return std::nullopt;
    if (d >= double(std::numeric_limits<T>::max()) || d <= double(std::numeric_limits<T>::min())) {
        if (saturated) *saturated = true;
        return d > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    return T(d);
}

} // namespace platform::json
