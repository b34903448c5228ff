#pragma once
#include "platform/core/Clock.h"

#include <string>

namespace platform::remote_config {

enum class FetchStatus { NoFetchYet, Success, Failure, Pending };
// Throttled: the server refused a new fetch and the cached values stand.
enum class FetchFailureReason { None, Invalid, Throttled, Error };

struct FetchInfo {
    FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
    FetchFailureReason failureReason = FetchFailureReason::None;
    std::string error;
    // When the values now cached were fetched; the epoch when never.
    UtcTime fetchTime{};
};

} // namespace platform::remote_config
