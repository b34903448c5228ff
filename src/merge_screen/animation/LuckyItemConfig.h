#pragma once
#include "platform/math/Vector.h"

#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::MergeScreen {

// Every setting of the lucky products' flights. Templates are content
// addresses, the gift sprite a sprite name and the materials material names;
// empty means none.
//
// Asset JSON: each property under its name with a leading underscore
// ("_flightTrailTemplate", "_giftSprite", "_hintOffset": [x, y, z], …);
// missing ones keep their defaults.
struct LuckyItemConfig {
    std::string flightTrailTemplate;
    std::string landingFxTemplate;
    float landingLeadTime = 0.2f;
    float scaleUpDuration = 0.05f;
    std::string hintText = "Lucky!";
    std::string superHintText = "Super Lucky!";
    platform::Vector3 hintOffset{0, 0.5f, 0};
    int fxPoolSize = 10;
    std::string giftSprite;
    std::string giftMaterial;
    int giftSortingOrder = 100;
    float flightDuration = 0.7f;
    float flightPeakScale = 1.2f;
    float overExposureDuration = 0.12f;
    float maxExposure = 3.0f;
    float maxFlash = 0.85f;
    float overExposureSwell = 1.25f;
    float revealStartScale = 0.6f;
    std::string unpackBurstTemplate;
    float unpackBurstLifetime = 2.5f;
    std::string piecesTemplate;
    int piecesCount = 9;
    std::string piecesMaterialOverride;
    int unpackPoolSize = 3;

    // Empty (with a log line naming `source`) for text that is not such an object.
    static std::optional<LuckyItemConfig> Read(std::string_view json, std::string_view source);
};

} // namespace Orchardy::Scripts::MergeScreen
