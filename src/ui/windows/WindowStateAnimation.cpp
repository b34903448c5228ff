#include "ui/windows/WindowStateAnimation.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAny.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"

#include <cmath>

namespace Orchardy::Scripts::Core {

namespace tween = platform::tween;

namespace {

// The limit must win the race only when the clip is stuck, so its own
// cancellation (the clip ended first) is swallowed.
task::Task<void> QuietDelay(int milliseconds, task::CancellationToken token) {
    try {
        co_await task::Delay(milliseconds, token, task::DelayType::Unscaled);
    } catch (const task::OperationCanceledException&) {
    }
}

} // namespace

WindowStateAnimation::WindowStateAnimation(platform::scene::ComponentSettings& settings, float defaultDuration,
                                           const char* stateName)
    : targetPath_(settings.GetString("target", "")),
      duration_(settings.GetFloat("duration", defaultDuration)),
      scale_(settings.GetFloat("scale", 0.85f)),
      stateName_(stateName) {
    if (duration_ < 0) settings.AddProblem("duration", "must not be negative");
}

void WindowStateAnimation::Awake() {
    target_ = targetPath_.empty() ? &node() : node().Find(targetPath_);
    if (!target_) platform::Log::Warning("[Window] {}: {} finds no target '{}'", node().path(), stateName_, targetPath_);
}

void WindowStateAnimation::OnDestroy() {
    lifetime_.Cancel();
}

task::Task<void> WindowStateAnimation::Animate() {
    if (!target_) co_return;
    const task::CancellationToken lifetime = lifetime_.Token();
    tween::Tween clip = Play(*target_);
    // Cancels the limit once the clip has won; the clip itself is only ever
    // ended by its window's end or by completing it.
    task::CancellationTokenSource limit;
    const int milliseconds = static_cast<int>(std::lround((duration_ + kMarginSeconds) * 1000));
    co_await task::WhenAny(tween::AsTask(clip), QuietDelay(milliseconds, limit.Token()));
    limit.Cancel();
    if (lifetime.IsCancellationRequested()) throw task::OperationCanceledException(lifetime);
    // A clip reports itself active while its completion is being delivered.
    if (clip.IsComplete() || !clip.IsActive()) co_return;
    // A game quitting pauses first, so a clip caught by the quit stops where
    // it is: that is the quit, not a clip that hangs.
    const platform::FrameLoop* loop = platform::FrameLoop::Current();
    if (loop && loop->quitRequested()) {
        clip.Complete();
        co_return;
    }
    platform::Log::Warning("[Window] {}: {} did not end within {:.2f} s; the window goes on", node().path(), stateName_,
                           duration_ + kMarginSeconds);
    clip.Complete();
}

WindowAppearAnimation::WindowAppearAnimation(platform::scene::ComponentSettings& settings)
    : WindowStateAnimation(settings, 0.25f, "WindowAppear") {}

tween::Tween WindowAppearAnimation::Play(platform::scene::Node& target) {
    if (auto* group = target.GetComponent<platform::ui::CanvasGroup>())
        tween::DOFade(group, 1.0f, duration()).From(0.0f).SetLink(&target);
    tween::Tween grow = tween::DOScale(&target, 1.0f, duration());
    grow.From(platform::Vector3{smallScale(), smallScale(), 1}).SetEase(tween::Ease::OutBack).SetLink(&target);
    return grow;
}

WindowDisappearAnimation::WindowDisappearAnimation(platform::scene::ComponentSettings& settings)
    : WindowStateAnimation(settings, 0.2f, "WindowDisappear") {}

tween::Tween WindowDisappearAnimation::Play(platform::scene::Node& target) {
    if (auto* group = target.GetComponent<platform::ui::CanvasGroup>())
        tween::DOFade(group, 0.0f, duration()).SetLink(&target);
    tween::Tween shrink = tween::DOScale(&target, platform::Vector3{smallScale(), smallScale(), 1}, duration());
    shrink.SetEase(tween::Ease::InBack).SetLink(&target);
    return shrink;
}

} // namespace Orchardy::Scripts::Core
