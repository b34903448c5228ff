/*
 * Judges a boot from a list of loading services, the elapsed time and the network state. Evaluate
 * tallies the list through Count and then tests its cases in a fixed order, the first match
 * deciding. Evaluations keep no state between them, so the caller supplies the times.
 */
#include "core/boot/BootWatchdog.h"

#include "core/boot/ClassName.h"
#include "core/loading/ILoading.h"
#include "core/loading/IRetryableLoading.h"

namespace Orchardy::Scripts::Core {

namespace {

bool IsLoaded(const ILoading& service) {
    return service.loadingState().Value() == ELoadingState::Loaded;
}

struct Tally {
    size_t count = 0;
    size_t loaded = 0;
    bool anyRetryable = false;
};

Tally Count(const BootWatchdog::Services* services) {
    Tally tally;
    if (!services) return tally;
    for (const ILoading* service : *services) {
        if (!service) continue;
        ++tally.count;
        if (IsLoaded(*service)) {
            ++tally.loaded;
        } else if (dynamic_cast<const IRetryableLoading*>(service)) {
            // Only a service that is still not loaded can make a retry worthwhile.
            tally.anyRetryable = true;
        }
    }
    return tally;
}

} // namespace

BootWatchdog::BootWatchdog(int64_t budgetMs, int64_t offlineGraceMs)
    : _budgetMs(budgetMs), _offlineGraceMs(offlineGraceMs) {}

BootStatus BootWatchdog::Evaluate(const Services* services, int64_t elapsedMs, bool isOnline,
                                  bool initPassAborted) const {
    const Tally tally = Count(services);
    const float progress = tally.count == 0 ? 0.0f : static_cast<float>(tally.loaded) / static_cast<float>(tally.count);

    // A container whose initialise pass threw cannot be repaired by retrying services.
    if (isEnabled() && initPassAborted) {
        return {EBootVerdict::Failed, false, progress, EBootFailureReason::Stalled};
    }

    if (!isEnabled() || isOnline) {
        // An empty or null list has 0 of 0 loaded and so completes at once. This test precedes the
        // budget, so a boot that finishes late still completes.
        if (tally.loaded == tally.count) return {EBootVerdict::Completed, false, 1.0f, EBootFailureReason::None};
        if (isEnabled() && elapsedMs >= _budgetMs) {
            return {EBootVerdict::Failed, tally.anyRetryable, progress, EBootFailureReason::Stalled};
        }
        return {EBootVerdict::InProgress, tally.anyRetryable, progress, EBootFailureReason::None};
    }

    // Offline the boot never completes: services that loaded from caches
    // still need the network for what follows, so wait for it to return.
    if (elapsedMs < _offlineGraceMs) return {EBootVerdict::InProgress, true, progress, EBootFailureReason::None};
    // The budget plays no part here: with a grace of 2000, 1999 ms is still in progress and 2000
    // fails.
    return {EBootVerdict::Failed, true, progress, EBootFailureReason::Offline};
}

// Without a first failure there is no offer; the threshold itself already counts.
bool BootWatchdog::ShouldOfferSupport(std::optional<int64_t> msSinceFirstFailure) {
    return msSinceFirstFailure.has_value() && *msSinceFirstFailure >= SUPPORT_AFTER_FAILURE_MS;
}

std::string BootWatchdog::DescribePending(const Services* services) {
    std::string names;
    if (!services) return names;
    for (const ILoading* service : *services) {
        if (!service || IsLoaded(*service)) continue;
        if (!names.empty()) names += ", ";
        // Dereferencing makes typeid yield the concrete class rather than ILoading.
        names += ClassName::Of(typeid(*service));
    }
    return names;
}

} // namespace Orchardy::Scripts::Core
