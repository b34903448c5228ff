#pragma once

namespace rx {

// The value of a stream whose events carry no data: a click, a reset, a tick.
struct Unit {
    constexpr bool operator==(const Unit&) const = default;
};

} // namespace rx
