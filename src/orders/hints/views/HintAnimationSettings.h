#pragma once
#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"

#include <string_view>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Orders {

// The nudge and pulse of the item hints, read from a template object
// {"duration", "delay", "ease", "overshoot", "vibrato", "direction" or "addScale"}.
struct HintAnimationSettings {
    float duration = 0.5f;
    float delay = 0.0f;
    platform::tween::Ease ease = platform::tween::Ease::OutQuad;
    float overshoot = 1.70158f;
    int vibrato = 4;
    // The move's direction; its x is the length of a nudge.
    platform::Vector3 direction{0.15f, 0, 0};
    platform::Vector3 addScale{0.12f, 0.12f, 0};

    static HintAnimationSettings Read(platform::scene::ComponentSettings& settings, std::string_view key);
};

} // namespace Orchardy::Scripts::Orders
