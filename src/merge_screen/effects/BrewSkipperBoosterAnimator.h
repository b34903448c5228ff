#pragma once
#include "platform/scene/Component.h"
#include "platform/tween/Sequence.h"

#include <string>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
class Node;
}
namespace platform::skeleton {
class SkeletonAnimation;
}
namespace Orchardy::Scripts::MergeScreen::Tools {
class IPotAnimationController;
}

namespace Orchardy::Scripts::MergeScreen {

// The brew skipper's effect over the active pot; it also lights the pot's
// own fire and splash on its beat. Made for one skip and destroyed after.
//
// Template settings: "baseRoot" (path of the root particle system; empty:
// this node), "animation" (path of the SkeletonAnimation that plays the
// clip; optional), "clip" (its animation name), "clipLength" (seconds, when
// there is no clip to measure), "boosterAnchor" (path of the point the
// booster hovers at; empty: this node).
class BrewSkipperBoosterAnimator : public platform::scene::Component {
public:
    BrewSkipperBoosterAnimator() = default;
    explicit BrewSkipperBoosterAnimator(platform::scene::ComponentSettings& settings);

    void Play(Tools::IPotAnimationController* potAnimator);
    void StopAndClean();
    void Pause();

    platform::scene::Node* boosterAnchor() const;
    float animationLength() const;
    bool isClipPlaying() const;

protected:
    void Awake() override;

private:
    std::string _baseRootPath;
    std::string _animationPath;
    std::string _clipName;
    float _clipLength = 1.5f;
    std::string _boosterAnchorPath;
    platform::particles::ParticleSystem* _baseRoot = nullptr;
    platform::skeleton::SkeletonAnimation* _animation = nullptr;
    platform::scene::Node* _boosterAnchor = nullptr;
    platform::tween::Sequence _sequence;
};

} // namespace Orchardy::Scripts::MergeScreen
