#include "progress/avatars/AvatarAnimator.h"

#include "platform/core/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <cmath>

namespace Orchardy::Scripts::Progress {

namespace {
// Any fixed seed does: a card reseeds from its order, other avatars just need a repeatable stream.
constexpr uint64_t kIdleSeed = 0x1D1E5EEDULL;
} // namespace

AvatarAnimator::AvatarAnimator() : _random(std::make_shared<platform::Random>(kIdleSeed)) {}

AvatarAnimator::AvatarAnimator(platform::scene::ComponentSettings& settings)
    : _completeAnimationId(settings.GetString("completeAnimationId", "")),
      _doneIdleAnimationId(settings.GetString("doneIdleAnimationId", "")),
      _idleAnimationPrefix(settings.GetString("idleAnimationPrefix", "")),
      _idleAnimationStartIndex(settings.GetInt("idleAnimationStartIndex", 0)),
      _idleAnimationCount(settings.GetInt("idleAnimationCount", 0)),
      _idleInterruptionChance(settings.GetFloat("idleInterruptionChance", 0.2f)),
      _random(std::make_shared<platform::Random>(kIdleSeed)) {}

void AvatarAnimator::SeedIdles(uint64_t seed) { _random = std::make_shared<platform::Random>(seed); }

void AvatarAnimator::Setup() {
    _idleStarted = true;
    _completed = false;
    StopLoops();
    if (!_onScreen) return;
    _idleAnimationCts = std::make_unique<task::CancellationTokenSource>();
    task::Forget(IdleLoop(this, _idleAnimationCts->Token()));
}

void AvatarAnimator::SwitchToCompleteAnimation() {
    _completed = true;
    StopLoops();
    if (!_onScreen) return;
    _completeAnimationCts = std::make_unique<task::CancellationTokenSource>();
    task::Forget(CompleteSequence(this, _completeAnimationCts->Token()));
}

void AvatarAnimator::SetOnScreen(bool onScreen) {
    if (onScreen == _onScreen) return;
    _onScreen = onScreen;
    if (!onScreen) {
        StopLoops();
        SetSkeletonRunning(false);
        return;
    }
    SetSkeletonRunning(true);
    if (_completed) {
        // The one-shot played to nobody; the pose it ends in is the done idle.
        PlayAnimation(_doneIdleAnimationId, true);
    } else if (_idleStarted) {
        Setup();
    }
}

void AvatarAnimator::StopLoops() {
    if (_idleAnimationCts) _idleAnimationCts->Cancel();
    if (_completeAnimationCts) _completeAnimationCts->Cancel();
}

void AvatarAnimator::SetSkeletonRunning(bool running) {
    // A disabled skeleton component is not stepped, so its clock costs nothing while nobody sees it.
    if (auto* component = dynamic_cast<platform::scene::Component*>(skeletonAnimation())) component->setEnabled(running);
}

void AvatarAnimator::OnDestroy() {
    StopLoops();
    SkeletonAnimationControllerBase::OnDestroy();
}

// Owned by the idle cancellation, which a completion or a destroy requests:
// the loop then ends at its next wait and never touches `self` again.
task::Task<void> AvatarAnimator::IdleLoop(AvatarAnimator* self, task::Lifetime life) {
    const task::CancellationToken token = life.token();
    const std::string baseIdle = self->IdleName(self->_idleAnimationStartIndex);
    self->PlayAnimation(baseIdle, true);
    const platform::skeleton::ISkeletonAnimation* skeleton = self->skeletonAnimation();
    const platform::skeleton::Animation* base = skeleton ? skeleton->FindAnimation(baseIdle) : nullptr;
    const float cycle = base ? base->duration : 0;
    if (self->_idleAnimationCount < 2 || cycle <= 0) co_return;
    try {
        while (!token.IsCancellationRequested()) {
            task::Task<void> wait = task::Delay(static_cast<int>(std::lround(cycle * 1000.0f)), token);
            co_await wait;
            if (token.IsCancellationRequested()) break;
            if (self->_random->NextDouble() >= self->_idleInterruptionChance) continue;
            const int variant = self->_random->Range(self->_idleAnimationStartIndex + 1, self->_idleAnimationCount + 1);
            task::Task<void> play = self->PlayAnimationAsync(self->IdleName(variant), false, 0, token);
            co_await play;
            if (token.IsCancellationRequested()) break;
            self->PlayAnimation(baseIdle, true);
        }
    } catch (const task::OperationCanceledException&) {
        // The order completed or the avatar went away: the loop simply ends.
    }
}

task::Task<void> AvatarAnimator::CompleteSequence(AvatarAnimator* self, task::Lifetime life) {
    const task::CancellationToken token = life.token();
    task::Task<void> complete = self->PlayAnimationAsync(self->_completeAnimationId, false, 0, token);
    co_await complete;
    if (token.IsCancellationRequested()) co_return;
    self->PlayAnimation(self->_doneIdleAnimationId, true);
}

} // namespace Orchardy::Scripts::Progress
