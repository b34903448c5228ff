#pragma once
#include "merge_field/discovery/ItemStateBits.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>
#include <vector>

namespace Orchardy::Scripts::MergeField {

class IItemState;

// The discovery progress of one item chain.
class ICategoryState {
public:
    virtual ~ICategoryState() = default;
    // Index = level - 1.
    virtual std::vector<const IItemState*> itemStates() const = 0;
    // Levels counted from 1; null for a level the chain lacks.
    virtual const IItemState* Item(int32_t lvl) const = 0;
    virtual ECategoryState state() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<ECategoryState>& stateRx() const = 0;
    // The highest unlocked level, 0 while none is.
    virtual int32_t maxUnlockedLvl() const = 0;
    // The chain's completion reward.
    virtual const rx::IReadOnlyReactiveProperty<bool>& isUnlockRewardTakenRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isAnyRewardAvailableRx() const = 0;
};

} // namespace Orchardy::Scripts::MergeField
