/*
 * Gives a read-only view of one storage slot, whose state and item can be observed as they change.
 */
#pragma once
#include "merge_field/boosters/EStorageSlotState.h"
#include "merge_field/boosters/StoredItemData.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>
#include <optional>

namespace Orchardy::Scripts::Orders {

class IItemStorageSlotData {
public:
    virtual ~IItemStorageSlotData() = default;
    virtual int32_t index() const = 0;
    // The value is a set of flags, so test it with HasFlag: Locked with NextToBuy is 3.
    virtual const rx::IReadOnlyReactiveProperty<EStorageSlotState>& stateRx() const = 0;
    // An empty optional means the slot holds no item.
    virtual const rx::IReadOnlyReactiveProperty<std::optional<StoredItemData>>& storedItemRx() const = 0;
};

} // namespace Orchardy::Scripts::Orders
