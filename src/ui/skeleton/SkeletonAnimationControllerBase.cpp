/*
 * Forwards play and stop requests to SkeletalAnimationUtils, supplying the skeleton component that
 * skeletonAnimation() finds or was given. The plain forms start the work and drop the task, the
 * Async forms hand it to the caller, and the tween form returns a tween to wait on. A missing
 * skeleton is not checked here: the null goes on to the utilities, which log it.
 */
#include "ui/skeleton/SkeletonAnimationControllerBase.h"

#include "ui/skeleton/SkeletalAnimationUtils.h"

#include "platform/scene/Node.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/task/Forget.h"

namespace Orchardy::Scripts::UI {

// Looks the component up on first use and keeps it. A failed lookup leaves the pointer null, so
// the next call tries again; this lets a controller work even if it was asked before its skeleton
// component was there.
platform::skeleton::ISkeletonAnimation* SkeletonAnimationControllerBase::skeletonAnimation() const {
    if (!_skeletonAnimation) _skeletonAnimation = node().GetComponent<platform::skeleton::ISkeletonAnimation>();
    return _skeletonAnimation;
}

// Goes straight to the utilities and not through the virtual PlayAnimationAsync, so overriding
// that one does not change this one.
void SkeletonAnimationControllerBase::PlayAnimation(const std::string& animationName, bool isLoop, int trackIndex) {
    task::Forget(SkeletalAnimationUtils::PlayAnimationAsync(skeletonAnimation(), animationName, isLoop, 1, trackIndex));
}

task::Task<void> SkeletonAnimationControllerBase::PlayAnimationAsync(const std::string& animationName, bool isLoop,
                                                                     int trackIndex,
                                                                     task::CancellationToken cancellationToken) {
    // Normal speed, and -1 to keep the runtime's own mix between the two animations.
    return PlayAnimationAsync(animationName, 1.0f, isLoop, trackIndex, -1, cancellationToken);
}

task::Task<void> SkeletonAnimationControllerBase::PlayAnimationAsync(const std::string& animationName, float timeScale,
                                                                     bool isLoop, int trackIndex, float mixDuration,
                                                                     task::CancellationToken cancellationToken) {
    return SkeletalAnimationUtils::PlayAnimationWithMixAsync(skeletonAnimation(), animationName, isLoop, timeScale,
                                                             trackIndex, mixDuration, cancellationToken);
}

platform::tween::Tween SkeletonAnimationControllerBase::PlayAnimationTween(const std::string& animationName,
                                                                           bool isLoop, int trackIndex,
                                                                           float timeScale, float mixDuration) {
    return SkeletalAnimationUtils::PlayAnimationWithMixTween(skeletonAnimation(), animationName, isLoop, timeScale,
                                                             trackIndex, mixDuration);
}

// Nobody can await or cancel this fade; use StopAnimationAsync when later steps depend on it.
void SkeletonAnimationControllerBase::StopAnimation(float timeScale, int trackIndex, float mixDuration) {
    task::Forget(SkeletalAnimationUtils::StopAnimation(skeletonAnimation(), timeScale, trackIndex, mixDuration));
}

task::Task<void> SkeletonAnimationControllerBase::StopAnimationAsync(float timeScale, int trackIndex, float mixDuration,
                                                                     task::CancellationToken cancellationToken) {
    return SkeletalAnimationUtils::StopAnimation(skeletonAnimation(), timeScale, trackIndex, mixDuration,
                                                 cancellationToken);
}

} // namespace Orchardy::Scripts::UI
