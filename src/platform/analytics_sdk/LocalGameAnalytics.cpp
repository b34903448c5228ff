/*
 * Turns analytics calls into timestamped records and hands them to a dispatcher that is held until
 * Initialize accepts a configuration. Calls made earlier wait in its queue, behind which nothing
 * is lost unless the queue overflows. Purchases are the exception: they are ignored until
 * StartPurchaseAutoTracking has been called.
 */
#include "platform/analytics_sdk/LocalGameAnalytics.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

#include <cctype>

namespace platform::analytics_sdk {

LocalGameAnalytics::LocalGameAnalytics(FrameLoop& loop, const IUtcClock& clock, AnalyticsRecorder& recorder,
                                       DispatchSettings settings)
    : clock_(clock), dispatcher_(loop, "GameAnalytics", settings, recorder) {
    // Nothing leaves before the SDK knows which app and user it reports for.
    dispatcher_.SetHeld(true);
}

// Accepts hex digits of either case in groups of 8-4-4-4-12, which puts the dashes at 8, 13, 18
// and 23; braces around the text make it too long.
bool LocalGameAnalytics::IsGuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters because isxdigit is undefined for negative char values.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

bool LocalGameAnalytics::Initialize(const GameAnalyticsConfig& config) {
    if (initialized_) {
        Log::Warning("[GameAnalytics] already initialised; the new configuration is ignored");
        return true;
    }
    if (!IsGuid(config.appId)) {
        Log::Error("[GameAnalytics] refused to start: the app id is not a GUID");
        return false;
    }
    if (config.userId.empty()) {
        Log::Error("[GameAnalytics] refused to start: no user id");
        return false;
    }
    // Stored only after both checks, so a refused call changes nothing and Initialize can be tried
    // again.
    config_ = config;
    initialized_ = true;
    Params start{{"app_version", config.appVersion}, {"user_id", config.userId}, {"level", int64_t{config.currentLevel}}};
    // The session start goes ahead of everything that queued before it.
    dispatcher_.EnqueueFirst({kSdk, RecordKind::Start, "session_start", std::move(start), clock_.UtcNow()});
    dispatcher_.SetHeld(false);
    Log::Info("[GameAnalytics] started for app version {}", config.appVersion);
    return true;
}

void LocalGameAnalytics::Queue(RecordKind kind, std::string name, Params params) {
    // Before the start the tracking choice is not known yet, so records are queued whatever it
    // will be.
    if (initialized_ && !config_.trackingEnabled) return;
    if (config_.sdkLogging) Log::Debug("[GameAnalytics] {} {}", ToString(kind), name);
    dispatcher_.Enqueue({kSdk, kind, std::move(name), std::move(params), clock_.UtcNow()});
}

void LocalGameAnalytics::TrackCustomEvent(std::string_view name, Params params) {
    if (name.empty()) {
        Log::Error("[GameAnalytics] custom event without a name dropped");
        return;
    }
    Queue(RecordKind::Event, std::string(name), std::move(params));
}

void LocalGameAnalytics::LevelUp(int level) { Queue(RecordKind::LevelUp, "", {{"level", int64_t{level}}}); }

void LocalGameAnalytics::SetUserCardProperty(std::string_view key, std::string_view value) {
    // The card is updated first and keeps the value even when Queue discards the record because
    // tracking is off.
    userCard_[std::string(key)] = std::string(value);
    Queue(RecordKind::UserProperty, std::string(key), {{"value", std::string(value)}});
}

void LocalGameAnalytics::TrackPurchase(const PurchaseInfo& p) {
    if (!purchaseTracking_) return;
    Queue(RecordKind::Purchase, p.productId,
          {{"transaction_id", p.transactionId}, {"currency", p.currency}, {"price", p.price}});
}

} // namespace platform::analytics_sdk
