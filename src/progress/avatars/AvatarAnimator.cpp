#include "progress/avatars/AvatarAnimator.h"

#include "core/utils/ProcessRandom.h"

#include "platform/core/Random.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <cmath>

namespace Orchardy::Scripts::Progress {

AvatarAnimator::AvatarAnimator() : _random(Core::Utils::ProcessRandom()) {}

AvatarAnimator::AvatarAnimator(platform::scene::ComponentSettings& settings)
    : _completeAnimationId(settings.GetString("completeAnimationId", "")),
      _doneIdleAnimationId(settings.GetString("doneIdleAnimationId", "")),
      _idleAnimationPrefix(settings.GetString("idleAnimationPrefix", "")),
      _idleAnimationStartIndex(settings.GetInt("idleAnimationStartIndex", 0)),
      _idleAnimationCount(settings.GetInt("idleAnimationCount", 0)),
      _idleInterruptionChance(settings.GetFloat("idleInterruptionChance", 0.2f)),
      _random(Core::Utils::ProcessRandom()) {}

void AvatarAnimator::Setup() {
    if (_idleAnimationCts) _idleAnimationCts->Cancel();
    _idleAnimationCts = std::make_unique<task::CancellationTokenSource>();
    task::Forget(IdleLoop(this, _idleAnimationCts->Token()));
}

void AvatarAnimator::SwitchToCompleteAnimation() {
    if (_idleAnimationCts) _idleAnimationCts->Cancel();
    if (_completeAnimationCts) _completeAnimationCts->Cancel();
    _completeAnimationCts = std::make_unique<task::CancellationTokenSource>();
    task::Forget(CompleteSequence(this, _completeAnimationCts->Token()));
}

void AvatarAnimator::OnDestroy() {
    if (_idleAnimationCts) _idleAnimationCts->Cancel();
    if (_completeAnimationCts) _completeAnimationCts->Cancel();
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
