/*
 * Declares the shared controls through which props and characters drive a skeleton:
 * fire-and-forget calls, awaitable tasks and a tween. They all act on one skeleton pointer,
 * resolved on demand, and default to track 0 and the runtime's own mix.
 */
#pragma once
#include "platform/scene/Component.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::skeleton {
class ISkeletonAnimation;
}

namespace Orchardy::Scripts::UI {

// Base of every animated prop and character: plays, awaits and stops
// animations on the skeleton component of its own node (or the one it is given).
class SkeletonAnimationControllerBase : public platform::scene::Component {
public:
    // Replaces the pointer already in use; passing null brings back the lookup on the node at the
    // next call.
    void setSkeletonAnimation(platform::skeleton::ISkeletonAnimation* skeletonAnimation) {
        _skeletonAnimation = skeletonAnimation;
    }
    platform::skeleton::ISkeletonAnimation* skeletonAnimation() const;

    virtual void PlayAnimation(const std::string& animationName, bool isLoop = false, int trackIndex = 0);
    // The second argument selects the overload: a bool means isLoop, a float means timeScale.
    // Write 1.0f, since a plain 1 converts equally well to both and does not compile. A subclass
    // that overrides this one hides the other unless it adds a using declaration.
    virtual task::Task<void> PlayAnimationAsync(const std::string& animationName, bool isLoop = false,
                                                int trackIndex = 0, task::CancellationToken cancellationToken = {});
    task::Task<void> PlayAnimationAsync(const std::string& animationName, float timeScale, bool isLoop = false,
                                        int trackIndex = 0, float mixDuration = -1,
                                        task::CancellationToken cancellationToken = {});
    platform::tween::Tween PlayAnimationTween(const std::string& animationName, bool isLoop = false,
                                              int trackIndex = 0, float timeScale = 1, float mixDuration = -1);
    void StopAnimation(float timeScale = 1, int trackIndex = 0, float mixDuration = -1);
    task::Task<void> StopAnimationAsync(float timeScale = 1, int trackIndex = 0, float mixDuration = -1,
                                        task::CancellationToken cancellationToken = {});

private:
    // Null until set or found; mutable because the const getter fills it in.
    mutable platform::skeleton::ISkeletonAnimation* _skeletonAnimation = nullptr;
};

} // namespace Orchardy::Scripts::UI
