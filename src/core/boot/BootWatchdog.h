#pragma once
#include "core/boot/BootStatus.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {

class ILoading;

// Judges the boot from what has loaded, how long it took, whether the device
// is online and whether the container finished starting. Pure: the caller
// owns the clock (the gate's focus-only stopwatch) and the network reading.
class BootWatchdog {
public:
    static constexpr int64_t BUDGET_MS = 90000;
    static constexpr int64_t OFFLINE_GRACE_MS = 2000;
    static constexpr int64_t RETRY_OFFLINE_GRACE_MS = 5000;
    static constexpr int64_t REACHABILITY_INTERVAL_MS = 250;
    static constexpr int64_t SUPPORT_AFTER_FAILURE_MS = 12000;

    using Services = std::vector<const ILoading*>;

    BootWatchdog(int64_t budgetMs, int64_t offlineGraceMs);

    // A budget of 0 makes a watchdog that never fails and ignores the network.
    bool isEnabled() const { return _budgetMs > 0; }
    int64_t offlineGraceMs() const { return _offlineGraceMs; }
    void setOfflineGraceMs(int64_t value) { _offlineGraceMs = value; }

    // `services` may be null (counts as empty); `elapsedMs` is measured from
    // the caller's retry baseline.
    BootStatus Evaluate(const Services* services, int64_t elapsedMs, bool isOnline, bool initPassAborted) const;

    static bool ShouldOfferSupport(std::optional<int64_t> msSinceFirstFailure);
    // Class names of the services not yet loaded, in list order, ", "-joined.
    static std::string DescribePending(const Services* services);

private:
    int64_t _budgetMs;
    int64_t _offlineGraceMs;
};

} // namespace Orchardy::Scripts::Core
