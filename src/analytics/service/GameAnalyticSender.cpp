/*
 * Feeds the game-analytics SDK: it starts the SDK once the caller has the app id, user id and
 * level, then forwards events, level-ups and user-card properties. Event parameters pass through a
 * visitor that picks the SDK's value type for each stored type and drops those without a value.
 * The SDK and the identity state are borrowed, so both must outlive the sender.
 */
#include "analytics/service/GameAnalyticSender.h"

#include "analytics/service/AnalyticValueText.h"
#include "core/identity/IIdentityState.h"
#include "core/identity/PlayerCode.h"
#include "core/boot/BootDiagnostics.h"
#include "platform/analytics_sdk/IGameAnalytics.h"

#include <algorithm>

namespace Orchardy::Scripts::Analytics {

namespace {

// One exact overload per stored type matters here: without the float one, a float would promote to
// double and go out as a number instead of text.
struct ToGameAnalyticsValue {
    // An entry holding no value yields nothing, which makes TrackEvent leave its key out.
    std::optional<platform::analytics_sdk::ParamValue> operator()(std::monostate) const { return std::nullopt; }
    std::optional<platform::analytics_sdk::ParamValue> operator()(bool v) const { return v; }
    std::optional<platform::analytics_sdk::ParamValue> operator()(double v) const { return v; }
    std::optional<platform::analytics_sdk::ParamValue> operator()(int64_t v) const { return v; }
    std::optional<platform::analytics_sdk::ParamValue> operator()(int32_t v) const { return int64_t{v}; }
    // The backend takes floats and texts only as strings.
    std::optional<platform::analytics_sdk::ParamValue> operator()(float v) const { return AnalyticValueText::Of(v); }
    std::optional<platform::analytics_sdk::ParamValue> operator()(const std::string& v) const { return v; }
};

} // namespace

GameAnalyticSender::GameAnalyticSender(platform::analytics_sdk::IGameAnalytics& sdk, std::string appVersion,
                                       const Cloud::IIdentityState* identity)
    : _sdk(sdk), _appVersion(std::move(appVersion)), _identity(identity) {}

void GameAnalyticSender::Initialize(const std::string& appId, const std::string& userId, int currentLevel) {
    platform::analytics_sdk::GameAnalyticsConfig config;
    config.appId = appId;
    config.appVersion = _appVersion;
    config.userId = userId;
    // Levels below 1 are raised to 1, so a player whose level is still 0 starts as level 1.
    config.currentLevel = std::max(1, currentLevel);
    config.sdkLogging = false;
    config.trackingEnabled = true;
    // The SDK is started before purchase tracking and the user card, which both work on the
    // running SDK.
    _sdk.Initialize(config);
    _sdk.StartPurchaseAutoTracking();
    _sdk.SetUserCardProperty("game_user_id", userId);

    const std::string& cloudPlayerId = Core::BootDiagnostics::cloudPlayerId();
    // Without an identity state the session counts as not view-only, so the cloud id is still
    // sent.
    const bool viewOnly = _identity && _identity->viewOnly();
    // The cloud id is read just this once; one that arrives later is not added to the card by this
    // class unless SetUserStringProperty is called with it.
    if (cloudPlayerId.empty() || viewOnly) return;
    _sdk.SetUserCardProperty(CLOUD_PLAYER_ID_KEY, cloudPlayerId);
    if (auto code = Core::Identity::PlayerCode::From(cloudPlayerId); code && !code->empty())
        _sdk.SetUserCardProperty("player_code", *code);
}

void GameAnalyticSender::TrackEvent(const std::string& eventName, const AnalyticEventParams& eventParams) {
    platform::analytics_sdk::Params params;
    for (const AnalyticEventParams::Entry& entry : eventParams.entries()) {
        if (auto value = std::visit(ToGameAnalyticsValue{}, entry.value)) params.push_back({entry.key, std::move(*value)});
    }
    _sdk.TrackCustomEvent(eventName, std::move(params));
}

void GameAnalyticSender::TrackLevelUp(int level) { _sdk.LevelUp(level); }

void GameAnalyticSender::SetUserStringProperty(const std::string& key, const std::string& value) {
    _sdk.SetUserCardProperty(key, value);
}

} // namespace Orchardy::Scripts::Analytics
