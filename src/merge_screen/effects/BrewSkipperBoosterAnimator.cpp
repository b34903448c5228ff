/*
 * Runs a one-shot particle and skeleton effect and, through the pot controller passed to Play,
 * restarts that pot's fire and splash on a timed sequence. Awake turns the paths kept by the
 * constructor into cached pointers, and the other methods skip whichever part was not found. Play
 * clears the previous run before it starts a new one, while animationLength lets a caller time its
 * own steps against the clip.
 */
#include "merge_screen/effects/BrewSkipperBoosterAnimator.h"

#include "merge_screen/tools/IPotView.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/task/Forget.h"

namespace Orchardy::Scripts::MergeScreen {

using platform::particles::ParticleSystem;
using platform::particles::StopBehavior;

BrewSkipperBoosterAnimator::BrewSkipperBoosterAnimator(platform::scene::ComponentSettings& s)
    : _baseRootPath(s.GetString("baseRoot", "")),
      _animationPath(s.GetString("animation", "")),
      _clipName(s.GetString("clip", "")),
      _clipLength(s.GetFloat("clipLength", 1.5f)),
      _boosterAnchorPath(s.GetString("boosterAnchor", "")) {}

void BrewSkipperBoosterAnimator::Awake() {
    platform::scene::Node* base = _baseRootPath.empty() ? &node() : node().Find(_baseRootPath);
    _baseRoot = base ? base->GetComponent<ParticleSystem>() : nullptr;
    if (!_animationPath.empty())
        if (platform::scene::Node* at = node().Find(_animationPath))
            _animation = at->GetComponent<platform::skeleton::SkeletonAnimation>();
    _boosterAnchor = _boosterAnchorPath.empty() ? &node() : node().Find(_boosterAnchorPath);
}

platform::scene::Node* BrewSkipperBoosterAnimator::boosterAnchor() const { return _boosterAnchor; }

// The clip's measured duration wins; the configured length is used when the skeleton is absent or
// not valid, the clip name is empty, or the skeleton has no such clip.
float BrewSkipperBoosterAnimator::animationLength() const {
    if (_animation && _animation->valid() && !_clipName.empty())
        if (const platform::skeleton::Animation* clip = _animation->FindAnimation(_clipName)) return clip->duration;
    return _clipLength;
}

// Asks only whether track 0 holds an entry, not which animation it is.
bool BrewSkipperBoosterAnimator::isClipPlaying() const {
    if (!_animation || !_animation->valid()) return false;
    const platform::skeleton::TrackEntry* current = _animation->state()->GetCurrent(0);
    return current != nullptr;
}

void BrewSkipperBoosterAnimator::StopAndClean() {
    if (_baseRoot) {
        if (_baseRoot->isPlaying()) _baseRoot->Stop(true, StopBehavior::StopEmittingAndClear);
        // Clear runs whether or not the system was playing, so particles left over from a stopped
        // or paused run go too.
        _baseRoot->Clear(true);
    }
    // Rewinding the clip is clearing its track: the next play starts from its first frame.
    if (_animation && _animation->valid()) _animation->state()->ClearTrack(0);
}

void BrewSkipperBoosterAnimator::Play(Tools::IPotAnimationController* potAnimator) {
    StopAndClean();
    if (potAnimator) {
        potAnimator->StopSplashVfx();
        potAnimator->StopFireVfx();
    }
    if (_baseRoot) _baseRoot->Play(true);
    if (_animation && _animation->valid() && !_clipName.empty()) _animation->state()->SetAnimation(0, _clipName, false);

    // An earlier sequence must go first, or its pending fire and splash callbacks would fire in
    // the middle of this run.
    if (_sequence) _sequence.Kill(false);
    _sequence = platform::tween::Sequence::Create();
    _sequence.SetLink(&node()).SetOwner(this);
    if (potAnimator) {
        // The callbacks hold the raw controller pointer, so the controller has to live until the
        // 1.4 second beat unless the sequence is killed before then.
        _sequence.InsertCallback(0.5f, [potAnimator] { task::Forget(potAnimator->PlayFireVfx()); });
        _sequence.InsertCallback(1.4f, [potAnimator] { task::Forget(potAnimator->PlaySplashVfx()); });
    }
}

void BrewSkipperBoosterAnimator::Pause() {
    if (_baseRoot && _baseRoot->isPlaying()) _baseRoot->Pause(true);
    // The clip is dropped, not frozen, so it has no position to resume from. isClipPlaying has
    // already checked _animation for null and validity.
    if (isClipPlaying()) _animation->state()->ClearTrack(0);
}

} // namespace Orchardy::Scripts::MergeScreen
