#pragma once
#include "rewards/service/RewardController.h"

#include <memory>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeEventDirectory;

// "MiniMergeGeneral": a traveler item earned outside the board goes onto the
// active traveler run's pending stack.
class MiniMergeQueueRewardController final : public Rewards::RewardController {
public:
    explicit MiniMergeQueueRewardController(std::shared_ptr<MiniMergeEventDirectory> directory);
    static std::shared_ptr<MiniMergeQueueRewardController> Create(di::Resolver& resolver, Rewards::IRewardService& service,
                                                                  std::shared_ptr<Rewards::RewardPromise> promise);

protected:
    void OnBeforeGrantApply() override;
    void OnAfterGrantApply() override;

private:
    std::shared_ptr<MiniMergeEventDirectory> _directory;
    bool _isDropped = false;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
