#pragma once
#include "platform/tween/Ease.h"

#include <string>

namespace platform::json {
class Reader;
}

namespace Orchardy::Scripts::Core {

// Shared timing of the game's small animations, kept in config assets so
// designers tune every pop and wobble in one place. A new asset starts from
// the tween library's own defaults.
class AnimationSettings {
public:
    static constexpr float DEFAULT_DURATION = 0.3f;
    static constexpr platform::tween::Ease DEFAULT_EASE = platform::tween::Ease::OutQuad;

    virtual ~AnimationSettings() = default;

    float duration = DEFAULT_DURATION;
    float delay = 0.0f;
    platform::tween::Ease easeType = DEFAULT_EASE;
    // One stored value, read under three names: the ease's overshoot, a
    // punch's elasticity and a shake's randomness.
    float overshoot = platform::tween::kDefaultOvershoot;
    // Swings of punches and shakes; also the period handed to eases.
    int vibrato = 10;

    float elasticity() const { return overshoot; }
    float randomness() const { return overshoot; }

    // Reads the asset's members; missing ones keep their defaults, broken
    // ones are problems on the reader (and keep their defaults too).
    virtual void Read(platform::json::Reader& reader);

    // Parses an asset file's text. False (with `error` set) when the text or
    // any member is broken; the settings then hold the defaults for what was broken.
    bool Parse(const std::string& text, std::string* error = nullptr);
};

} // namespace Orchardy::Scripts::Core
