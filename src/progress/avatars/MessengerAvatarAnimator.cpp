/*
 * Plays a speaker's emotion once and then loops the idle named after it, optionally in a cloak
 * skin. Setup starts the sequence as a forgotten task, and one cancellation source, shared with
 * OnDestroy, ends it when a newer emotion or destruction comes.
 */
#include "progress/avatars/MessengerAvatarAnimator.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/task/Forget.h"

namespace Orchardy::Scripts::Progress {

MessengerAvatarAnimator::MessengerAvatarAnimator(platform::scene::ComponentSettings& settings)
    : _cloakSkin(settings.GetString("cloakSkin", "")) {}

void MessengerAvatarAnimator::WearCloak() {
    platform::skeleton::ISkeletonAnimation* animation = skeletonAnimation();
    platform::skeleton::Skeleton* skeleton = animation ? animation->skeleton() : nullptr;
    // An empty skin name leaves the avatar in its present skin.
    if (!skeleton || _cloakSkin.empty()) return;
    skeleton->SetSkin(_cloakSkin);
    skeleton->SetToSetupPose();
}

void MessengerAvatarAnimator::Setup(const std::string& emotionId) {
    if (emotionId.empty()) return;
    // The earlier sequence is cancelled before its source is replaced, or its idle could start
    // over the new emotion.
    if (_idleAnimationCts) _idleAnimationCts->Cancel();
    _idleAnimationCts = std::make_unique<task::CancellationTokenSource>();
    task::Forget(PlayEmotion(this, emotionId, _idleAnimationCts->Token()));
}

void MessengerAvatarAnimator::OnDestroy() {
    if (_idleAnimationCts) _idleAnimationCts->Cancel();
    SkeletonAnimationControllerBase::OnDestroy();
}

// The id is taken by value because the coroutine reads it after the caller's string may be gone.
task::Task<void> MessengerAvatarAnimator::PlayEmotion(MessengerAvatarAnimator* self, std::string emotionId,
                                                      task::Lifetime life) {
    const task::CancellationToken token = life.token();
    task::Task<void> emotion = self->PlayAnimationAsync(emotionId, false, 0, token);
    co_await emotion;
    if (token.IsCancellationRequested()) co_return;
    self->PlayAnimation(emotionId + kIdleSuffix, true);
}

} // namespace Orchardy::Scripts::Progress
