#pragma once
#include "rewards/records/PendingRewardData.h"

#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace Orchardy::Scripts::Core {
class RewardView;
}

namespace Orchardy::Scripts::Progress {

// The reward cells of a level window (setting "rewardViews": paths of nodes
// with a common RewardView, "CommonRewardView"). Cell i shows reward i with
// its parent shown; a cell without a reward has its parent hidden; rewards
// beyond the cells are left out.
class LevelRewardSlots {
public:
    void Read(platform::scene::ComponentSettings& settings);
    void Resolve(platform::scene::Node& root);
    void Show(const std::vector<Rewards::PendingRewardData>& rewards);
    const std::vector<platform::scene::Ref<Core::RewardView>>& views() const { return _views; }

private:
    std::vector<std::string> _paths;
    std::vector<platform::scene::Ref<Core::RewardView>> _views;
};

} // namespace Orchardy::Scripts::Progress
