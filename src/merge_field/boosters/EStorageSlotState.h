#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Orders {

// Flags of one item storage slot.
enum class EStorageSlotState : int32_t { None = 0, Locked = 1, NextToBuy = 2, Unlocked = 4 };

constexpr bool HasFlag(EStorageSlotState state, EStorageSlotState bit) {
    return (static_cast<int32_t>(state) & static_cast<int32_t>(bit)) != 0;
}

} // namespace Orchardy::Scripts::Orders
