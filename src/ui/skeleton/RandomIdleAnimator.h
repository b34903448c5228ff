#pragma once
#include "ui/skeleton/SkeletonAnimationControllerBase.h"

#include "platform/core/Random.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Lifetime.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::UI {

// Keeps a character alive with random idles, never the same one twice in a
// row when there is a choice; a looping idle is held for a random time.
// Template settings: "animations" ([{"id", "isLoop"}]), "minLoopSeconds", "maxLoopSeconds".
class RandomIdleAnimator : public SkeletonAnimationControllerBase {
public:
    struct IdleAnimation {
        std::string id;
        bool isLoop = false;
    };

    RandomIdleAnimator() = default;
    explicit RandomIdleAnimator(platform::scene::ComponentSettings& settings);

    // The next position among `count` valid idles for a roll in 0..1, skipping `lastPick`.
    static int NextPick(int count, int lastPick, double roll01);

    // Rolls come from here; seed it for a repeatable idle sequence.
    platform::Random& random() { return _random; }

    std::vector<IdleAnimation> _animations;
    float _minLoopSeconds = 2;
    float _maxLoopSeconds = 6;

    const std::vector<int>& validIndices() const { return _validIndices; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static task::Task<void> RunLoop(RandomIdleAnimator* self, task::Lifetime life);
    bool CollectValid();

    std::vector<int> _validIndices;
    std::unique_ptr<task::CancellationTokenSource> _cts;
    int _lastPick = -1;
    int _loopingPick = -1;
    platform::Random _random;
};

} // namespace Orchardy::Scripts::UI
