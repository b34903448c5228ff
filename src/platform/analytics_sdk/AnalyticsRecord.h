#pragma once
#include "platform/analytics_sdk/Param.h"
#include "platform/core/Clock.h"

#include <string>

namespace platform::analytics_sdk {

enum class RecordKind { Start, Event, LevelUp, UserProperty, UserId, Purchase };

const char* ToString(RecordKind kind);

// One thing an SDK delivered to its backend.
struct AnalyticsRecord {
    // "game_analytics" or "telemetry".
    std::string sdk;
    RecordKind kind = RecordKind::Event;
    // Event name, property key, user id, product id; empty for a level-up.
    std::string name;
    Params params;
    // When the game handed it to the SDK.
    UtcTime time{};
};

} // namespace platform::analytics_sdk
