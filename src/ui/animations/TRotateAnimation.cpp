/*
 * Spins a node with a single endless tween held in _tweener. Awake finds the node, Start plays if
 * the settings ask for it, and Play replaces a running tween.
 */
#include "ui/animations/TRotateAnimation.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"

namespace Orchardy::Scripts::Core {

TRotateAnimation::TRotateAnimation(platform::scene::ComponentSettings& settings)
    : _transformPath(settings.GetString("transform", "")),
      _rotationTime(settings.GetFloat("rotationTime", 3.5f)),
      _playOnStart(settings.GetBool("playOnStart", false)) {}

void TRotateAnimation::Awake() {
    _transform = _transformPath.empty() ? &node() : node().Find(_transformPath);
    if (!_transform)
        platform::Log::Error("[TRotateAnimation] {}: nothing to turn at \"{}\"", node().path(), _transformPath);
}

void TRotateAnimation::Start() {
    if (_playOnStart) Play();
}

void TRotateAnimation::Play() {
    if (!_transform) return;
    // Two live tweens would both write the same rotation, so the old one goes first.
    if (_tweener.IsActive()) _tweener.Kill();
    // The turn is relative, so it starts from any angle: from 90 it runs to 450, which looks the
    // same as 90 and hides the restart. Linear ease keeps the speed even across that seam, at
    // about 103 degrees a second for 3.5 s.
    _tweener = platform::tween::DOLocalRotate(_transform, 360, _rotationTime)
                   .SetRelative()
                   .SetEase(platform::tween::Ease::Linear)
                   .SetLoops(-1, platform::tween::LoopType::Restart)
                   .SetLink(&node());
}

void TRotateAnimation::Stop() {
    if (_tweener.IsActive()) _tweener.Kill();
    _tweener = {};
}

} // namespace Orchardy::Scripts::Core
