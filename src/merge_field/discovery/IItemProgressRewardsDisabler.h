#pragma once

namespace Orchardy::Scripts::MergeField {

// Story steps hide the collection book's discovery reward buttons while it is off.
class IItemProgressRewardsDisabler {
public:
    virtual ~IItemProgressRewardsDisabler() = default;
    virtual bool rewardsEnabled() const = 0;
    virtual void rewardsEnabled(bool enabled) = 0;
};

} // namespace Orchardy::Scripts::MergeField
