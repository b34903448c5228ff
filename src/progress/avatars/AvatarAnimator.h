#pragma once
#include "ui/skeleton/SkeletonAnimationControllerBase.h"

#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Lifetime.h"

#include <cstdint>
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

    // Idle draws come from the avatar's own stream, never from the one gameplay
    // draws from, so how often avatars roll never moves a drop or an order.
    void SetRandom(std::shared_ptr<platform::Random> random) { _random = std::move(random); }
    // Gives the idle stream a seed of its own (a card seeds it from its order).
    void SeedIdles(uint64_t seed);

    // Off screen the skeleton's clock and the idle loop stand still; back on
    // screen the avatar starts over from its base idle, or its done idle once
    // its order completed, which is a correct pose either way.
    void SetOnScreen(bool onScreen);
    bool onScreen() const { return _onScreen; }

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
    void StopLoops();
    void SetSkeletonRunning(bool running);

    std::unique_ptr<task::CancellationTokenSource> _idleAnimationCts;
    std::unique_ptr<task::CancellationTokenSource> _completeAnimationCts;
    std::shared_ptr<platform::Random> _random;
    bool _onScreen = true;
    bool _idleStarted = false;
    bool _completed = false;
};

} // namespace Orchardy::Scripts::Progress
