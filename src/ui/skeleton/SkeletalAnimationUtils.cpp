/*
 * Starts or fades an animation on a skeleton track and works out how long the caller should wait
 * for it. PlayAndMeasure does the starting for both the awaitable and the tween form, which differ
 * only in how they spend the seconds it returns. Failures inside it become a log line and a wait
 * of 0, so callers can't tell a failed play from one that needs no wait. The awaitable forms share
 * WaitScaled, which also absorbs cancellation.
 */
#include "ui/skeleton/SkeletalAnimationUtils.h"

#include "platform/core/Log.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/Sequence.h"

#include <cmath>
#include <stdexcept>

namespace Orchardy::Scripts::UI {
namespace {

// Turns both missing cases into exceptions, so that the callers' catch blocks log them with a
// reason. Call it only inside such a try block.
platform::skeleton::AnimationState& RequireState(platform::skeleton::ISkeletonAnimation* skeletonAnimation) {
    if (!skeletonAnimation) throw std::invalid_argument("no skeleton component");
    platform::skeleton::AnimationState* state = skeletonAnimation->state();
    if (!state) throw std::logic_error("the skeleton component has no animation state yet");
    return *state;
}

} // namespace

float SkeletalAnimationUtils::PlayAndMeasure(platform::skeleton::ISkeletonAnimation* skeletonAnimation,
                                             const std::string& animationName, bool loop, float timeScale,
                                             int trackIndex, float mixDuration) {
    try {
        platform::skeleton::AnimationState& state = RequireState(skeletonAnimation);
        // Checked before SetAnimation, so an unknown name leaves whatever the track is playing
        // untouched.
        if (!state.FindAnimation(animationName)) throw std::invalid_argument("no animation named '" + animationName + "'");
        platform::skeleton::TrackEntry* entry = state.SetAnimation(trackIndex, animationName, loop);
        if (!entry) throw std::invalid_argument("track " + std::to_string(trackIndex) + " cannot play it");
        // This must come before the return below, which reads the mix back from the entry: with a
        // negative argument it uses the value the runtime chose.
        if (mixDuration >= 0) entry->mixDuration = mixDuration;
        entry->timeScale = timeScale;
        // A looping animation has no end to wait for, so it is started and reported as 0.
        if (loop) return 0;
        // An animation ending at 2 s with a 0.2 s mix at timeScale 2 gives (2 - 0.4) / 2 = 0.8 s.
        // One ending at 0.3 s with the same mix gives a negative result, which callers treat as no
        // wait.
        return (entry->animationEnd - 2 * entry->mixDuration) / timeScale;
    } catch (const std::exception& e) {
        platform::Log::Error("Failed to play animation {}: {}", animationName, e.what());
        return 0;
    }
}

// The name is taken by value so that the coroutine owns its copy and does not depend on the
// caller's string.
task::Task<void> SkeletalAnimationUtils::PlayAnimationWithMixAsync(
    platform::skeleton::ISkeletonAnimation* skeletonAnimation, std::string animationName, bool loop, float timeScale,
    int trackIndex, float mixDuration, task::CancellationToken cancellationToken, platform::FrameLoop* frameLoop) {
    const float wait = PlayAndMeasure(skeletonAnimation, animationName, loop, timeScale, trackIndex, mixDuration);
    if (wait <= 0) co_return;
    task::Task<void> waiting = WaitScaled(wait, cancellationToken, frameLoop);
    co_await waiting;
}

task::Task<void> SkeletalAnimationUtils::PlayAnimationAsync(platform::skeleton::ISkeletonAnimation* skeletonAnimation,
                                                            std::string animationName, bool loop, float timeScale,
                                                            int trackIndex, task::CancellationToken cancellationToken,
                                                            platform::FrameLoop* frameLoop) {
    return PlayAnimationWithMixAsync(skeletonAnimation, std::move(animationName), loop, timeScale, trackIndex, -1,
                                     cancellationToken, frameLoop);
}

platform::tween::Tween SkeletalAnimationUtils::PlayAnimationWithMixTween(
    platform::skeleton::ISkeletonAnimation* skeletonAnimation, const std::string& animationName, bool loop,
    float timeScale, int trackIndex, float mixDuration) {
    const float wait = PlayAndMeasure(skeletonAnimation, animationName, loop, timeScale, trackIndex, mixDuration);
    if (loop || wait <= 0) return {};
    platform::tween::Sequence waiting = platform::tween::Sequence::Create();
    waiting.AppendInterval(wait);
    // Unscaled updates let this tween finish even while game time is slowed or stopped, unlike the
    // scaled wait of the awaitable form.
    waiting.SetUpdate(true);
    return waiting;
}

task::Task<void> SkeletalAnimationUtils::StopAnimation(platform::skeleton::ISkeletonAnimation* skeletonAnimation,
                                                       float timeScale, int trackIndex, float mixDuration,
                                                       task::CancellationToken cancellationToken,
                                                       platform::FrameLoop* frameLoop) {
    // Stays 0 when the try block throws, so a failure is logged and the task ends without waiting.
    float wait = 0;
    try {
        platform::skeleton::TrackEntry* entry = RequireState(skeletonAnimation).SetEmptyAnimation(trackIndex, mixDuration);
        if (!entry) throw std::invalid_argument("track " + std::to_string(trackIndex) + " cannot be faded out");
        entry->timeScale = timeScale;
        wait = (entry->animationEnd - 2 * entry->mixDuration) / timeScale;
    } catch (const std::exception& e) {
        platform::Log::Error("Failed to stop animation on track {}: {}", trackIndex, e.what());
    }
    if (wait <= 0) co_return;
    task::Task<void> waiting = WaitScaled(wait, cancellationToken, frameLoop);
    co_await waiting;
}

task::Task<void> SkeletalAnimationUtils::WaitScaled(float seconds, task::CancellationToken token,
                                                    platform::FrameLoop* frameLoop) {
    try {
        // Rounds up to whole milliseconds so the wait isn't cut short, after taking off a
        // thousandth of one so that float noise just above a whole number doesn't add another.
        // 1.2005 s becomes 1201 ms, while 1200.0001 ms stays 1200.
        task::Task<void> delay = task::Delay(static_cast<int>(std::ceil(seconds * 1000.0f - 1e-3f)), token,
                                             task::DelayType::Scaled, frameLoop);
        co_await delay;
    } catch (const task::OperationCanceledException&) {
        // A cut-short wait is an ordinary end for animation waits.
    }
}

} // namespace Orchardy::Scripts::UI
