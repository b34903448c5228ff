/*
 * Pulses a marker's scale while it is enabled, with one endless tween started on enable and killed
 * on disable.
 */
#include "ui/markers/AlertAnimation.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"

namespace Orchardy::Scripts::Core::Alert {

AlertAnimation::AlertAnimation(platform::scene::ComponentSettings& settings)
    : _scaleFactorBase(settings.GetVector3("scaleFactorBase", {1, 1, 1})),
      _scaleFactor(settings.GetVector3("scaleFactor", {1.1f, 1.1f, 1.1f})) {}

void AlertAnimation::OnEnable() {
    _tween = platform::tween::DOScale(&node(), _scaleFactor, 0.5f)
                 .SetEase(platform::tween::Ease::InSine)
                 .SetLoops(-1, platform::tween::LoopType::Yoyo)
                 .SetLink(&node());
}

void AlertAnimation::OnDisable() {
    // Killing without completing leaves the scale mid-pulse, so the base scale is put back
    // afterwards.
    _tween.Kill(false);
    node().setLocalScale(_scaleFactorBase);
}

} // namespace Orchardy::Scripts::Core::Alert
