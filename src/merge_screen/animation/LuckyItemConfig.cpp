/*
 * Turns the JSON text of a lucky item asset into a LuckyItemConfig. Read starts from a config full
 * of defaults and lets two helpers overwrite the fields whose keys are present. The helpers report
 * a wrong type by throwing, and Read turns that into a log line and an empty result, so a caller
 * gets a whole config or none.
 */
#include "merge_screen/animation/LuckyItemConfig.h"

#include "platform/core/Log.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::MergeScreen {

namespace {

// A missing key and an explicit null both leave the default in place. A value of the wrong kind,
// such as text for a number, throws from get. An int field drops a fraction: 10.9 becomes 10.
template <class T>
void Take(const nlohmann::json& root, const char* key, T& value) {
    auto found = root.find(key);
    if (found != root.end() && !found->is_null()) value = found->get<T>();
}

// Stricter than Take: a null here is not an array and therefore throws. With two numbers z becomes
// 0 whatever the default was, so [0.1, 0.8] gives {0.1, 0.8, 0}.
void TakeVector(const nlohmann::json& root, const char* key, platform::Vector3& value) {
    auto found = root.find(key);
    if (found == root.end()) return;
    if (!found->is_array() || found->size() < 2 || found->size() > 3)
        throw nlohmann::json::type_error::create(302, std::string(key) + " must be [x, y] or [x, y, z]", nullptr);
    value = {found->at(0).get<float>(), found->at(1).get<float>(), found->size() == 3 ? found->at(2).get<float>() : 0.0f};
}

} // namespace

std::optional<LuckyItemConfig> LuckyItemConfig::Read(std::string_view json, std::string_view source) {
    const auto root = platform::json::ParseJsonOrDiscarded(json);
    // Covers text that failed to parse as well as valid JSON of another kind, since a discarded
    // value is not an object either.
    if (!root.is_object()) {
        platform::Log::Error("[LuckyItemConfig] {}: not a JSON object", source);
        return std::nullopt;
    }
    // Holds the defaults from the struct's own initializers until a key replaces them. Keys not
    // listed below are ignored, so a misspelt one shows up only as a default that stays.
    LuckyItemConfig c;
    try {
        Take(root, "_flightTrailTemplate", c.flightTrailTemplate);
        Take(root, "_landingFxTemplate", c.landingFxTemplate);
        Take(root, "_landingLeadTime", c.landingLeadTime);
        Take(root, "_scaleUpDuration", c.scaleUpDuration);
        Take(root, "_hintText", c.hintText);
        Take(root, "_superHintText", c.superHintText);
        TakeVector(root, "_hintOffset", c.hintOffset);
        Take(root, "_fxPoolSize", c.fxPoolSize);
        Take(root, "_giftSprite", c.giftSprite);
        Take(root, "_giftMaterial", c.giftMaterial);
        Take(root, "_giftSortingOrder", c.giftSortingOrder);
        Take(root, "_flightDuration", c.flightDuration);
        Take(root, "_flightPeakScale", c.flightPeakScale);
        Take(root, "_overExposureDuration", c.overExposureDuration);
        Take(root, "_maxExposure", c.maxExposure);
        Take(root, "_maxFlash", c.maxFlash);
        Take(root, "_overExposureSwell", c.overExposureSwell);
        Take(root, "_revealStartScale", c.revealStartScale);
        Take(root, "_unpackBurstTemplate", c.unpackBurstTemplate);
        Take(root, "_unpackBurstLifetime", c.unpackBurstLifetime);
        Take(root, "_piecesTemplate", c.piecesTemplate);
        Take(root, "_piecesCount", c.piecesCount);
        Take(root, "_piecesMaterialOverride", c.piecesMaterialOverride);
        Take(root, "_unpackPoolSize", c.unpackPoolSize);
    } catch (const nlohmann::json::exception& error) {
        platform::Log::Error("[LuckyItemConfig] {}: {}", source, error.what());
        return std::nullopt;
    }
    return c;
}

} // namespace Orchardy::Scripts::MergeScreen
