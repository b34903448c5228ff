/*
 * Describes item discovery as the merge field needs it: questions about what may be produced or
 * sold, calls that record progress, and a stream of item state changes.
 */
#pragma once
#include "platform/rx/Observable.h"

#include <cstdint>
#include <string>

namespace Orchardy::Scripts::MergeField {

struct ItemDescriptor;

// Bits that combine: an item that is discovered and unlocked has 1 | 2 = 3, and 7 once it is
// producible too.
enum class EItemState : int32_t {
    None = 0,
    Discovered = 1,
    Unlocked = 2,
    Producible = 4,
};

// Both states are whole bit sets; the bits gained are those in newState that prevState lacks.
struct ItemProgressStateChangeData {
    std::string itemId;
    EItemState prevState = EItemState::None;
    EItemState newState = EItemState::None;

    bool operator==(const ItemProgressStateChangeData&) const = default;
};

class IItemDiscoveryService {
public:
    virtual ~IItemDiscoveryService() = default;

    virtual rx::Observable<ItemProgressStateChangeData> onItemStateChangeRx() const = 0;
    virtual bool IsAllowedToProduce(const ItemDescriptor& desc, int32_t lvlDeviation) const = 0;
    virtual bool IsProducible(const ItemDescriptor& desc) const = 0;
    virtual bool IsSellable(const ItemDescriptor& desc) const = 0;
    virtual void UnlockItem(const ItemDescriptor& descriptor) = 0;
    virtual void DiscoverItem(const ItemDescriptor& descriptor) = 0;
};

} // namespace Orchardy::Scripts::MergeField
