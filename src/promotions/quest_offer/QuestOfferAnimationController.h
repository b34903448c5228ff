#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"
#include "platform/tween/Sequence.h"
#include "ui/skeleton/SkeletonAnimationControllerBase.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::skeleton {
class SkeletonGraphic;
}

namespace Orchardy::Scripts::Promotions {

// Opens a one-plus-one offer window: the skeleton holds the opening's first
// frame from set-up until the window shows, then plays the opening with the
// window's own tween sequence and loops the idle after it.
//
// Template settings: "open", "idle" (animation names).
class QuestOfferAnimationController final : public UI::SkeletonAnimationControllerBase {
public:
    QuestOfferAnimationController() = default;
    explicit QuestOfferAnimationController(platform::scene::ComponentSettings& settings);

    void Setup();
    void Pause();
    void Unpause();
    // Ends quietly, without the idle, when `cancellationToken` is cancelled.
    task::Task<void> PlayOpen(platform::tween::Sequence openSeq, task::CancellationToken cancellationToken);

    const std::string& openName() const { return _open; }
    const std::string& idleName() const { return _idle; }
    platform::skeleton::SkeletonGraphic* skeletonGraphic() const { return _skeletonGraphic; }

private:
    std::string _open = "open";
    std::string _idle = "idle";
    platform::skeleton::SkeletonGraphic* _skeletonGraphic = nullptr;
};

} // namespace Orchardy::Scripts::Promotions
