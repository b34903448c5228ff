/*
 * Declares an analytics front end that keeps the configuration, the user card and the purchase
 * switch itself, and leaves queueing, batching and faults to the dispatcher it owns.
 */
#pragma once
#include "platform/analytics_sdk/DispatchSettings.h"
#include "platform/analytics_sdk/EventDispatcher.h"
#include "platform/analytics_sdk/IGameAnalytics.h"

namespace platform {
class IUtcClock;
}

namespace platform::analytics_sdk {

class AnalyticsRecorder;

// The local game-analytics SDK: records go to `recorder` in batches after
// the configured latency. Records carry sdk "game_analytics".
class LocalGameAnalytics final : public IGameAnalytics {
public:
    static constexpr const char* kSdk = "game_analytics";

    // The loop, clock and recorder are held by reference and must outlive this object.
    LocalGameAnalytics(FrameLoop& loop, const IUtcClock& clock, AnalyticsRecorder& recorder, DispatchSettings settings = {});

    bool Initialize(const GameAnalyticsConfig& config) override;
    bool isInitialized() const override { return initialized_; }
    void TrackCustomEvent(std::string_view name, Params params) override;
    void LevelUp(int level) override;
    void SetUserCardProperty(std::string_view key, std::string_view value) override;
    const std::map<std::string, std::string, std::less<>>& userCard() const override { return userCard_; }
    void StartPurchaseAutoTracking() override { purchaseTracking_ = true; }
    void TrackPurchase(const PurchaseInfo& purchase) override;
    FaultSwitch& faults() override { return dispatcher_.faults(); }

    const GameAnalyticsConfig& config() const { return config_; }
    EventDispatcher& dispatcher() { return dispatcher_; }

    static bool IsGuid(std::string_view text);

private:
    void Queue(RecordKind kind, std::string name, Params params);

    const IUtcClock& clock_;
    EventDispatcher dispatcher_;
    // Holds the defaults until Initialize accepts a configuration.
    GameAnalyticsConfig config_;
    bool initialized_ = false;
    // Independent of initialized_, so purchases can be switched on before the start and then queue
    // like other records.
    bool purchaseTracking_ = false;
    // std::less<> allows lookups by string_view without building a string.
    std::map<std::string, std::string, std::less<>> userCard_;
};

} // namespace platform::analytics_sdk
