#pragma once
#include "analytics/service/AnalyticEventParams.h"

#include <string>

namespace platform::analytics_sdk {
class IGameAnalytics;
}
namespace Orchardy::Scripts::Cloud {
class IIdentityState;
}

namespace Orchardy::Scripts::Analytics {

// Starts the game-analytics SDK and converts parameter maps into its typed
// parameters. Nothing here catches: the service reports SDK failures.
class GameAnalyticSender {
public:
    // The user-card key of the cloud player id; telemetry names its user
    // property the same way.
    static constexpr const char* CLOUD_PLAYER_ID_KEY = "cloud_player_id";

    GameAnalyticSender(platform::analytics_sdk::IGameAnalytics& sdk, std::string appVersion,
                       const Cloud::IIdentityState* identity);

    // SDK configuration and start, purchase auto-tracking, then the
    // identifiers on the user card: the analytics id, and (when signed in and
    // not view-only) the cloud player id and its player code. `appId` is the
    // id the backend issued for this game, read from the SDK settings asset.
    void Initialize(const std::string& appId, const std::string& userId, int currentLevel);
    void TrackEvent(const std::string& eventName, const AnalyticEventParams& eventParams);
    void TrackLevelUp(int level);
    void SetUserStringProperty(const std::string& key, const std::string& value);

private:
    platform::analytics_sdk::IGameAnalytics& _sdk;
    std::string _appVersion;
    const Cloud::IIdentityState* _identity;
};

} // namespace Orchardy::Scripts::Analytics
