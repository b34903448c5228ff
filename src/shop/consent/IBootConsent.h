#pragma once
#include "platform/ads/AdsTypes.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <functional>

namespace Orchardy::Scripts::Shop {

// The advertising consent question as the boot gate asks it, before the base
// scene (and the ad service with it) exists.
class IBootConsent {
public:
    using RemainingMs = std::function<int64_t()>;

    virtual ~IBootConsent() = default;

    // Never raises: a budget spent before the player answered gives Unknown
    // (the form may still be on screen), a flow that cannot start gives
    // InternalError.
    virtual task::Task<platform::ads::ConsentStatus> ShowIfRequiredAsync(RemainingMs remainingMs) = 0;
};

} // namespace Orchardy::Scripts::Shop
