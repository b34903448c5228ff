#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Analytics {

// The id the game-analytics backend issued for this game is configuration,
// not code: it is read at start from the SDK settings asset
// ("platform/analytics_sdk", member "gameAnalytics.appId").
class GameAnalyticsAppId {
public:
    static constexpr const char* SETTINGS_ADDRESS = "platform/analytics_sdk";

    // The id from the settings text; none, with the reason in `error`, when
    // the text is not JSON or the id is missing or not a 36-character GUID.
    static std::optional<std::string> Read(std::string_view settingsText, std::string* error = nullptr);
    static bool IsGuid(std::string_view text);
};

} // namespace Orchardy::Scripts::Analytics
