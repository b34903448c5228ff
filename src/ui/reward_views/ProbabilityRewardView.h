#pragma once
#include "ui/reward_views/RewardsWithProbabilityData.h"
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Text;
}

namespace Orchardy::Scripts::Core {

class RewardView;

// One row of the chances list: its rewards, and its chance or a check mark
// once it was won.
//
// Template settings: "rewardViews" (paths of nodes with a common RewardView,
// "CommonRewardView"; a reward beyond them is not shown), "chanceText",
// "checkMark".
class ProbabilityRewardView : public InnerView<RewardsWithProbabilityData> {
public:
    explicit ProbabilityRewardView(platform::scene::ComponentSettings& settings);

    void SetTotalWeight(float weight) { totalWeight = weight; }
    void Setup(const RewardsWithProbabilityData& data) override;

    // "<0.1%" for a chance above 0 and below 0.1 %, otherwise "N.NN %"; a
    // total weight of 0 or less counts as no chance.
    static std::string ChanceText(float probability, float totalWeight);

    float totalWeight = 0;

    const std::optional<RewardsWithProbabilityData>& data() const { return _data; }
    platform::ui::Text* chanceText() const { return _chanceText.get(); }
    platform::scene::Node* checkMark() const { return _checkMark.get(); }
    const std::vector<platform::scene::Ref<RewardView>>& rewardViews() const { return _rewardViews; }

protected:
    void Awake() override;

private:
    std::vector<std::string> _rewardViewPaths;
    std::string _chanceTextPath, _checkMarkPath;
    std::vector<platform::scene::Ref<RewardView>> _rewardViews;
    platform::scene::Ref<platform::ui::Text> _chanceText;
    platform::scene::Ref<platform::scene::Node> _checkMark;
};

} // namespace Orchardy::Scripts::Core
