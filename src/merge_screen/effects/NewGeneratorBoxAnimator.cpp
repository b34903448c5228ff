/*
 * Drives a box skeleton through the tint of its player and two named animations. Awake has to find
 * the player and Setup has to run before a tint takes effect, since Hide, FadeIn and Show all
 * change the colour through SetTint.
 */
#include "merge_screen/effects/NewGeneratorBoxAnimator.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/task/Forget.h"
#include "platform/tween/Tweens.h"

namespace Orchardy::Scripts::MergeScreen {

NewGeneratorBoxAnimator::NewGeneratorBoxAnimator(platform::scene::ComponentSettings& settings)
    : _rndPath(settings.GetString("rnd", "")),
      _openAnimationId(settings.GetString("openAnimation", "open")),
      _idleAnimationId(settings.GetString("idleAnimation", "idle")) {}

void NewGeneratorBoxAnimator::Awake() {
    platform::scene::Node* at = _rndPath.empty() ? &node() : node().Find(_rndPath);
    _rnd = at ? at->GetComponent<platform::skeleton::SkeletonAnimation>() : nullptr;
    // The base class gets the same player, as Hide and PlayOpenBoxAnimation rely on its play
    // calls.
    if (_rnd) setSkeletonAnimation(_rnd);
}

// The tint lives on the box's own player, so every box shares its skeleton data.
void NewGeneratorBoxAnimator::Setup() { _mpb = true; }

void NewGeneratorBoxAnimator::SetTint(platform::Color color) {
    // Before Setup the tint is dropped silently, and tint() keeps reporting the player's current
    // colour.
    if (_rnd && _mpb) _rnd->player().color = color;
}

platform::Color NewGeneratorBoxAnimator::tint() const { return _rnd ? _rnd->player().color : _clear; }

void NewGeneratorBoxAnimator::Hide() {
    SetTint(_clear);
    if (_rnd && _rnd->valid()) PlayAnimation(_idleAnimationId, false, 0);
}

platform::tween::Tween NewGeneratorBoxAnimator::FadeIn(float duration) {
    // The getter and setter share this value, which must outlive the call. The fade therefore
    // starts from 0 whatever the current tint is.
    auto value = std::make_shared<float>(0.0f);
    return platform::tween::To<float>(
        this, [value] { return *value; },
        [this, value](float v) {
            *value = v;
            SetTint({1, 1, 1, v});
        },
        1.0f, duration);
}

void NewGeneratorBoxAnimator::PlayOpenBoxAnimation() {
    if (!_rnd || !_rnd->valid()) return;
    // The caller gets nothing to wait on, so steps that follow the opening need their own timing.
    task::Forget(PlayAnimationAsync(_openAnimationId, 1.0f, false, 0, 0.0f));
}

void NewGeneratorBoxAnimator::Show() { SetTint(_white); }

} // namespace Orchardy::Scripts::MergeScreen
