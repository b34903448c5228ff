#pragma once
#include <memory>
#include <string>

namespace platform::render { struct Sprite; }

namespace Orchardy::Scripts::Rewards {

// How one reward flies to its collector: the key of the collect-animation
// controller ("none" applies the grant without a flight), the clip the flight
// plays and an optional sprite that flies instead of the reward's picture.
struct CollectAnimationSettings {
    std::string type;
    std::string soundFx;
    std::shared_ptr<const platform::render::Sprite> sprite;

    // False for "none" and for a blank key.
    bool hasType() const;
};

// Keys of the collect-animation controllers.
namespace CollectAnimationType {
inline constexpr const char* GENERAL = "general";
inline constexpr const char* CURRENCY = "currency";
inline constexpr const char* FALLBACK = "fallback";
inline constexpr const char* XP = "xp";
inline constexpr const char* NONE = "none";
inline constexpr const char* ROOM_UNLOCK = "room_unlock";
inline constexpr const char* CLEANUP = "cleanup";
inline constexpr const char* RENOVATION = "renovation";
inline constexpr const char* STORY = "story";
} // namespace CollectAnimationType

} // namespace Orchardy::Scripts::Rewards
