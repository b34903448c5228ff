#pragma once
#include "core/extensions/AnimationSettings.h"
#include "platform/math/Vector.h"

namespace Orchardy::Scripts::Core {

// Animation settings with a scale change: what punches and shakes of the
// scale add, and what a grow adds to the current scale.
class ScaleAnimationSettings : public AnimationSettings {
public:
    platform::Vector3 addScale{0.2f, 0.2f, 0.2f};

    void Read(platform::json::Reader& reader) override;
};

} // namespace Orchardy::Scripts::Core
