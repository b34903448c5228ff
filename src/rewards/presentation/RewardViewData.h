#pragma once
#include "platform/math/Vector.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::render { struct Sprite; }

namespace Orchardy::Scripts::Rewards {

// What the standard reward view draws: picture, amount text (none shows an
// empty label), the picture's scale and the max-level star.
struct RewardViewData {
    std::shared_ptr<const platform::render::Sprite> sprite;
    std::optional<std::string> text;
    platform::Vector2 scaleToExtend{1.f, 1.f};
    bool hasMaxLvlStar = false;
};

} // namespace Orchardy::Scripts::Rewards
