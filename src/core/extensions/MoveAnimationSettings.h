#pragma once
#include "core/extensions/AnimationSettings.h"
#include "platform/math/Vector.h"

namespace Orchardy::Scripts::Core {

// Animation settings with a direction: the offset of punches, the strength
// of shakes, or the end position of local moves.
class MoveAnimationSettings : public AnimationSettings {
public:
    platform::Vector3 direction{1, 0, 0};

    void Read(platform::json::Reader& reader) override;
};

} // namespace Orchardy::Scripts::Core
