#pragma once
#include "ui/animations/AnimationBase.h"

#include "platform/scene/Ref.h"
#include "platform/task/CancellationTokenSource.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::skeleton {
class ISkeletonAnimation;
}

namespace Orchardy::Scripts::UI {

// Plays one animation of a skeleton on its first track and ends when it has
// played through (its normalized time reached 1). The object's destruction
// ends the wait quietly.
//
// Template settings: "animator" (path of the node with the skeleton; empty:
// the node itself), "animationStateName".
class OneShotAnimation final : public Core::AnimationBase {
public:
    explicit OneShotAnimation(platform::scene::ComponentSettings& settings);

    task::Task<void> Animate() override;

    // Of the entry playing on the first track: play time over the animation's
    // length; 1 when the track is empty or the animation has no length.
    float NormalizedTime() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::skeleton::ISkeletonAnimation* animator() const;

    std::string _animatorPath;
    std::string _animationStateName;
    platform::skeleton::ISkeletonAnimation* _animator = nullptr;
    // Reads null once the skeleton's component is gone, so a late wait never touches it.
    platform::scene::Ref<platform::scene::Component> _animatorComponent;
    task::CancellationTokenSource _destroyed;
};

} // namespace Orchardy::Scripts::UI
