#pragma once
#include "merge_field/discovery/ItemStateBits.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>
#include <string>

namespace Orchardy::Scripts::MergeField {

// The discovery progress of one item level, as the collection book reads it.
class IItemState {
public:
    virtual ~IItemState() = default;
    virtual const std::string& id() const = 0;
    // Counted from 1.
    virtual int32_t lvl() const = 0;
    virtual bool isLocked() const = 0;
    virtual bool isDiscovered() const = 0;
    virtual bool isUnlocked() const = 0;
    virtual bool isProducible() const = 0;
    // Unlocked and its discovery reward not taken yet.
    virtual bool isRewardAvailable() const = 0;
    virtual bool isRewardTaken() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<EItemState>& stateRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isUnlockRewardTakenRx() const = 0;
};

} // namespace Orchardy::Scripts::MergeField
