#pragma once
#include "merge_field/discovery/IItemDiscoveryService.h"

#include <cstdint>

namespace Orchardy::Scripts::MergeField {

// A category's state is the union of the bits its item levels have gained,
// so it shares the item's bit values.
enum class ECategoryState : int32_t { Locked = 0, Discovered = 1, Unlocked = 2, Producible = 4 };

// Where a counted copy of an item is.
enum class EItemLocation : int32_t { Field = 0, Storage = 1, Pending = 2 };

constexpr int32_t kItemStateBitsMask = 7;

constexpr EItemState operator|(EItemState a, EItemState b) {
    return static_cast<EItemState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ECategoryState operator|(ECategoryState a, ECategoryState b) {
    return static_cast<ECategoryState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(EItemState state, EItemState bit) {
    return (static_cast<int32_t>(state) & static_cast<int32_t>(bit)) != 0;
}
constexpr bool HasFlag(ECategoryState state, ECategoryState bit) {
    return (static_cast<int32_t>(state) & static_cast<int32_t>(bit)) != 0;
}

} // namespace Orchardy::Scripts::MergeField
