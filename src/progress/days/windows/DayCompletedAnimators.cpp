/*
 * Takes the day-completed screen into night and back by playing the witch's and the orbits'
 * skeleton animations, running the star particles and fading the sky, the title block and the skip
 * image. DayCompletedWindowAnimator finds these pieces in Awake and is then driven through
 * TransitToNight, Idle and TransitToDay in that order. The witch sets the pace: the length of her
 * animation, read from the skeleton just after a flight is started, becomes the fade time. A piece
 * that was not found is stepped over, and the rest of the transition still runs.
 */
#include "progress/days/windows/DayCompletedAnimators.h"

#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAll.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <vector>

namespace Orchardy::Scripts::Progress {

FlyingWitchAnimator::FlyingWitchAnimator(platform::scene::ComponentSettings& settings)
    : _flyIn(settings.GetString("flyInAnimation", "fly_in")),
      _idle(settings.GetString("idleAnimation", "idle")),
      _flyOut(settings.GetString("flyOutAnimation", "fly_out")) {}

task::Task<void> FlyingWitchAnimator::FlyIn(task::CancellationToken ct) { return PlayAnimationAsync(_flyIn, false, 0, ct); }
void FlyingWitchAnimator::Idle(task::CancellationToken) { PlayAnimation(_idle, true, 0); }
task::Task<void> FlyingWitchAnimator::FlyOut(task::CancellationToken ct) { return PlayAnimationAsync(_flyOut, false, 0, ct); }

// Looks at whatever sits on track 0 at the moment of the call, so the answer changes with each
// animation started. A caller that wants the length of a flight must start that flight first.
float FlyingWitchAnimator::currentAnimationDuration() const {
    const platform::skeleton::ISkeletonAnimation* skeleton = skeletonAnimation();
    const platform::skeleton::AnimationState* state = skeleton ? skeleton->state() : nullptr;
    const platform::skeleton::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->animation().duration : 0.0f;
}

SkyOrbitsAnimator::SkyOrbitsAnimator(platform::scene::ComponentSettings& settings)
    : _start(settings.GetString("startAnimation", "start")),
      _idle(settings.GetString("idleAnimation", "idle")),
      _finish(settings.GetString("finishAnimation", "finish")) {}

task::Task<void> SkyOrbitsAnimator::Appear(task::CancellationToken ct) { return PlayAnimationAsync(_start, false, 0, ct); }
void SkyOrbitsAnimator::Idle(task::CancellationToken) { PlayAnimation(_idle, true, 0); }
task::Task<void> SkyOrbitsAnimator::Disappear(task::CancellationToken ct) { return PlayAnimationAsync(_finish, false, 0, ct); }

DayCompletedWindowAnimator::DayCompletedWindowAnimator(platform::scene::ComponentSettings& settings)
    : _witchPath(settings.GetString("flyingWitchAnimator", "")),
      _orbitsPath(settings.GetString("skyOrbitsAnimator", "")),
      _starsPath(settings.GetString("stars", "")),
      _nightSkyPath(settings.GetString("nightSky", "")),
      _infoViewPath(settings.GetString("infoView", "")),
      _skipImagePath(settings.GetString("skipButtonImage", "")) {}

void DayCompletedWindowAnimator::Awake() {
    ViewBehaviour::Awake();
    _witch = platform::scene::FindComponentAt<FlyingWitchAnimator>(node(), _witchPath);
    _orbits = platform::scene::FindComponentAt<SkyOrbitsAnimator>(node(), _orbitsPath);
    _stars = platform::scene::FindComponentAt<platform::particles::ParticleSystem>(node(), _starsPath);
    _nightSky = platform::scene::FindComponentAt<platform::ui::Image>(node(), _nightSkyPath);
    _infoView = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(node(), _infoViewPath);
    _skipButtonImage = platform::scene::FindComponentAt<platform::ui::Image>(node(), _skipImagePath);
    // Logged but not fatal: the methods below test each reference before using it. Without the
    // witch, though, the fades get a duration of 0.
    if (!_witch || !_orbits) platform::Log::Error("[DayCompletedWindowAnimator] {}: no witch or no orbits", node().path());
}

// Starts the tweens and returns at once; the caller does its own waiting. The stars are not faded
// here, they are played and stopped by the two transitions.
void DayCompletedWindowAnimator::FadeAll(float alpha, float seconds) {
    if (auto* sky = _nightSky.get()) platform::tween::DOFade(sky, alpha, seconds).SetLink(&node());
    if (auto* info = _infoView.get()) platform::tween::DOFade(info, alpha, seconds).SetLink(&node());
    if (auto* skip = _skipButtonImage.get()) platform::tween::DOFade(skip, alpha, seconds).SetLink(&node());
}

task::Task<void> DayCompletedWindowAnimator::TransitToNight(task::CancellationToken ct) {
    std::vector<task::Task<void>> entrances;
    if (auto* witch = _witch.get()) entrances.push_back(witch->FlyIn(ct));
    if (auto* orbits = _orbits.get()) entrances.push_back(orbits->Appear(ct));
    if (auto* stars = _stars.get()) stars->Play();
    // Read after FlyIn has been called, because the duration is that of the animation now on track
    // 0.
    const float duration = _witch ? _witch->currentAnimationDuration() : 0.0f;
    if (auto* sky = _nightSky.get()) {
        // TransitToDay leaves the sky node inactive, so it has to be switched on again here before
        // a fade can be seen.
        sky->node().SetActive(true);
        sky->setColor({1, 1, 1, 0});
    }
    // The start values must be in place before FadeAll(1, ...), or the fade would begin from
    // whatever alpha the last use left.
    if (auto* info = _infoView.get()) info->alpha = 0;
    if (auto* skip = _skipButtonImage.get()) skip->setColor({1, 1, 1, 0});
    FadeAll(1, duration);
    if (entrances.empty()) co_return;
    // Waits for the witch and the orbits together, so the entrance lasts as long as the longer of
    // the two, while the fades follow the witch alone.
    auto all = task::WhenAll(std::move(entrances));
    co_await all;
}

// Starts both idles and hands back a finished task, so awaiting it does not hold the caller up.
task::Task<void> DayCompletedWindowAnimator::Idle(task::CancellationToken ct) {
    if (auto* witch = _witch.get()) witch->Idle(ct);
    if (auto* orbits = _orbits.get()) orbits->Idle(ct);
    return task::CompletedTask();
}

task::Task<void> DayCompletedWindowAnimator::TransitToDay(task::CancellationToken ct) {
    if (auto* witch = _witch.get()) Core::DebugExtension::ForgetWithReport(witch->FlyOut(ct));
    if (auto* orbits = _orbits.get()) Core::DebugExtension::ForgetWithReport(orbits->Disappear(ct));
    const float duration = _witch ? _witch->currentAnimationDuration() : 0.0f;
    FadeAll(0, duration);
    auto wait = task::Delay(static_cast<int>(duration * 1000), ct);
    co_await wait;
    // The node may have been destroyed during the delay, so this is checked before the references
    // are touched again.
    if (destroyed()) co_return;
    if (auto* stars = _stars.get()) stars->Stop();
    // Comes after the wait, since switching the node off earlier would cut the fade short.
    if (auto* sky = _nightSky.get()) sky->node().SetActive(false);
}

} // namespace Orchardy::Scripts::Progress
