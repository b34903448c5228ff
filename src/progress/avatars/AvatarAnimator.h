#pragma once
#include "ui/skeleton/SkeletonAnimationControllerBase.h"

#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Lifetime.h"

#include <memory>
#include <string>

namespace platform {
class Random;
}
namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Progress {

// The order client's avatar on the merge screen: a looping base idle that now
// and then gives way to one of its variants, and once the order is completed
// a one-shot "complete" followed by a looping "done" idle.
//
// Idles are named prefix + index: the base idle is the start index, the
// variants the indices after it up to the count.
//
// Template settings: "completeAnimationId", "doneIdleAnimationId",
// "idleAnimationPrefix", "idleAnimationStartIndex", "idleAnimationCount",
// "idleInterruptionChance" (per base-idle cycle, default 0.2).
class AvatarAnimator : public UI::SkeletonAnimationControllerBase {
public:
    AvatarAnimator();
    explicit AvatarAnimator(platform::scene::ComponentSettings& settings);

    // Starts the idle loop.
    void Setup();
    // Ends the idle loop and plays the complete sequence (not awaited).
    void SwitchToCompleteAnimation();

    // Draws come from the process generator unless a test sets its own.
    void SetRandom(std::shared_ptr<platform::Random> random) { _random = std::move(random); }

    std::string _completeAnimationId;
    std::string _doneIdleAnimationId;
    std::string _idleAnimationPrefix;
    int _idleAnimationStartIndex = 0;
    int _idleAnimationCount = 0;
    float _idleInterruptionChance = 0.2f;

protected:
    void OnDestroy() override;

private:
    std::string IdleName(int index) const { return _idleAnimationPrefix + std::to_string(index); }
    static task::Task<void> IdleLoop(AvatarAnimator* self, task::Lifetime life);
    static task::Task<void> CompleteSequence(AvatarAnimator* self, task::Lifetime life);

    std::unique_ptr<task::CancellationTokenSource> _idleAnimationCts;
    std::unique_ptr<task::CancellationTokenSource> _completeAnimationCts;
    std::shared_ptr<platform::Random> _random;
};

} // namespace Orchardy::Scripts::Progress
