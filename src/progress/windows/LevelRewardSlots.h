#pragma once
#include "rewards/records/PendingRewardData.h"

#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene

namespace Orchardy::Scripts::Progress {

// The reward slots of a level window (setting "rewardViews": slot paths).
// Slot i shows reward i with its parent shown; a slot without a reward has
// its parent hidden; rewards beyond the slots are left out.
class LevelRewardSlots {
public:
    void Read(platform::scene::ComponentSettings& settings);
    void Resolve(platform::scene::Node& root);
    void Show(const std::vector<Rewards::PendingRewardData>& rewards);
    const std::vector<platform::scene::Ref<platform::scene::Node>>& slots() const { return _slots; }

private:
    std::vector<std::string> _paths;
    std::vector<platform::scene::Ref<platform::scene::Node>> _slots;
};

} // namespace Orchardy::Scripts::Progress
