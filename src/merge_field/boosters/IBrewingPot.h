#pragma once
#include <cstdint>

namespace Orchardy::Scripts::MergeField {

// The active pot as the brew skipper sees it.
class IBrewingPot {
public:
    virtual ~IBrewingPot() = default;
    virtual int32_t posIndex() const = 0;
    // A brew is present.
    virtual bool isBusy() const = 0;
    virtual bool isCompleted() const = 0;
    // Shortens the running brew by whole seconds; the time left does not go below zero.
    virtual void SkipTime(int32_t seconds) = 0;
};

} // namespace Orchardy::Scripts::MergeField
