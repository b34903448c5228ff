#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform {
class FrameLoop;
}
namespace platform::skeleton {
class ISkeletonAnimation;
}

namespace Orchardy::Scripts::UI {

// Plays, awaits and stops skeleton animations on a track. Nothing here throws
// to the caller: a failure is logged and the wait ends normally; a cancelled
// token ends a wait quietly.
class SkeletalAnimationUtils {
public:
    // Ends two mix durations before the animation's end, in scaled game time;
    // at once for a looped animation or when that point has passed. A negative
    // mix keeps the runtime's mix for the pair.
    static task::Task<void> PlayAnimationWithMixAsync(platform::skeleton::ISkeletonAnimation* skeletonAnimation,
                                                      std::string animationName, bool loop = false,
                                                      float timeScale = 1, int trackIndex = 0, float mixDuration = 0,
                                                      task::CancellationToken cancellationToken = {},
                                                      platform::FrameLoop* frameLoop = nullptr);
    static task::Task<void> PlayAnimationAsync(platform::skeleton::ISkeletonAnimation* skeletonAnimation,
                                               std::string animationName, bool loop = false, float timeScale = 1,
                                               int trackIndex = 0, task::CancellationToken cancellationToken = {},
                                               platform::FrameLoop* frameLoop = nullptr);
    // Plays like PlayAnimationWithMixAsync and returns a tween that only waits
    // as long, in unscaled time; an empty one for a looped animation, no wait, or a failure.
    static platform::tween::Tween PlayAnimationWithMixTween(platform::skeleton::ISkeletonAnimation* skeletonAnimation,
                                                            const std::string& animationName, bool loop = false,
                                                            float timeScale = 1, int trackIndex = 0,
                                                            float mixDuration = 0);
    // Fades the track out with the empty animation and waits for the fade.
    static task::Task<void> StopAnimation(platform::skeleton::ISkeletonAnimation* skeletonAnimation, float timeScale = 1,
                                          int trackIndex = 0, float mixDuration = 0,
                                          task::CancellationToken cancellationToken = {},
                                          platform::FrameLoop* frameLoop = nullptr);

    // The seconds a play waits: (end - 2 x mix) / timeScale; <= 0 or a failure: no wait.
    static float PlayAndMeasure(platform::skeleton::ISkeletonAnimation* skeletonAnimation,
                                const std::string& animationName, bool loop, float timeScale, int trackIndex,
                                float mixDuration);

private:
    static task::Task<void> WaitScaled(float seconds, task::CancellationToken token, platform::FrameLoop* frameLoop);
};

} // namespace Orchardy::Scripts::UI
