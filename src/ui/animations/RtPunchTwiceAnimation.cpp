/*
 * Repeats a double punch by building one finite sequence per cycle and having its completion call
 * Play again. Awake must have found the target first, since Play does nothing without one.
 */
#include "ui/animations/RtPunchTwiceAnimation.h"

#include "ui/widgets/NodeTweens.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"

namespace Orchardy::Scripts::Core {

RtPunchTwiceAnimation::RtPunchTwiceAnimation(platform::scene::ComponentSettings& settings)
    : _rtPath(settings.GetString("rt", "")),
      _initialScale(settings.GetVector3("initialScale", {1, 1, 1})),
      _punchScale(settings.GetVector3("punchScale", {1.2f, 1.2f, 1.2f})),
      _animDuration(settings.GetFloat("animDuration", 1.6f)),
      _delayDuration(settings.GetFloat("delayDuration", 2)) {}

void RtPunchTwiceAnimation::Awake() {
    // An empty path means this node. A path that finds nothing is logged once here, and Play and
    // Stop then pass over the null target.
    _Rt = _rtPath.empty() ? &node() : node().Find(_rtPath);
    if (!_Rt) platform::Log::Error("[RtPunchTwiceAnimation] {}: nothing to scale at \"{}\"", node().path(), _rtPath);
}

void RtPunchTwiceAnimation::Play() {
    if (!_Rt) return;
    if (_sequence.IsActive()) _sequence.Kill();
    // Four equal steps: 1.6 s gives 0.4 s each, so with the 2 s pause a cycle takes 3.6 s.
    const float step = _animDuration / 4;
    _sequence = platform::tween::Sequence::Create(TweensOf(node()));
    _sequence.AppendInterval(_delayDuration)
        .Append(platform::tween::DOScale(_Rt, _punchScale, step))
        .Append(platform::tween::DOScale(_Rt, _initialScale, step))
        .Append(platform::tween::DOScale(_Rt, _punchScale, step))
        .Append(platform::tween::DOScale(_Rt, _initialScale, step));
    // Sequences ease linearly by default; each step keeps the library's own ease.
    _sequence.SetLink(_Rt).OnComplete([this] { Play(); });
}

void RtPunchTwiceAnimation::Stop() {
    if (_Rt) _Rt->setLocalScale(_initialScale);
    // Killing the sequence also ends the repetition, because the next cycle starts only from its
    // completion.
    if (_sequence.IsActive()) _sequence.Kill();
    _sequence = {};
}

} // namespace Orchardy::Scripts::Core
