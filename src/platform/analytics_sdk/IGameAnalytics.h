#pragma once
#include "platform/analytics_sdk/FaultSwitch.h"
#include "platform/analytics_sdk/Param.h"

#include <map>
#include <string>
#include <string_view>

namespace platform::analytics_sdk {

struct GameAnalyticsConfig {
    // The backend's id for this app: a GUID in its 36-character form.
    std::string appId;
    std::string appVersion;
    std::string userId;
    int currentLevel = 1;
    bool sdkLogging = false;
    bool trackingEnabled = true;
};

struct PurchaseInfo {
    std::string productId;
    std::string transactionId;
    std::string currency;
    double price = 0;
};

// The game-analytics SDK: custom events with typed parameters, level-ups,
// user-card properties and purchase tracking. Calls before Initialize are
// queued and go out once it succeeded.
class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;

    // False (logged) when the configuration is refused; calls keep queueing.
    virtual bool Initialize(const GameAnalyticsConfig& config) = 0;
    virtual bool isInitialized() const = 0;
    virtual void TrackCustomEvent(std::string_view name, Params params) = 0;
    virtual void LevelUp(int level) = 0;
    virtual void SetUserCardProperty(std::string_view key, std::string_view value) = 0;
    virtual const std::map<std::string, std::string, std::less<>>& userCard() const = 0;
    // From now on store purchases reported through TrackPurchase are sent.
    virtual void StartPurchaseAutoTracking() = 0;
    // The store layer reports every completed purchase here.
    virtual void TrackPurchase(const PurchaseInfo& purchase) = 0;

    virtual FaultSwitch& faults() = 0;
};

} // namespace platform::analytics_sdk
