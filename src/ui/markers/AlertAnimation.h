#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Core::Alert {

// The marker's pulse: grows to `_scaleFactor` and back while enabled.
// Template settings "scaleFactorBase" and "scaleFactor" ([x, y, z]).
class AlertAnimation : public platform::scene::Component {
public:
    AlertAnimation() = default;
    explicit AlertAnimation(platform::scene::ComponentSettings& settings);

    platform::Vector3 _scaleFactorBase{1, 1, 1};
    platform::Vector3 _scaleFactor{1.1f, 1.1f, 1.1f};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::tween::Tween _tween;
};

} // namespace Orchardy::Scripts::Core::Alert
