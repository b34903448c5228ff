#pragma once
#include "quests/tables/LoginRewardsConfig.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Quests {

// One milestone on the track: its chest, the count that reaches it, and a dot
// with a checkmark once that many days are claimed.
//
// Template settings (paths below the view): "milestoneText", "rewardViewHolder" (what the chest
// pays; optional: the chest alone may stand for the reward), "chest",
// "milestoneDot", "checkmark".
class LoginRewardsMilestoneView final : public Core::InnerView<LoginRewardsMilestoneData> {
public:
    explicit LoginRewardsMilestoneView(platform::scene::ComponentSettings& settings);

    void Setup(const LoginRewardsMilestoneData& data) override;
    void Reset();
    void SetClaimed();
    platform::tween::Sequence PlayClaim();

    int milestone() const { return _data ? _data->milestone : 0; }
    Rewards::RewardViewHolder* rewardViewHolder() const { return _rewardViewHolder.get(); }
    bool isDotShown() const;

protected:
    void Awake() override;

private:
    std::string _textPath, _rewardPath, _chestPath, _dotPath, _checkmarkPath;
    platform::scene::Ref<platform::ui::Text> _milestoneText;
    platform::scene::Ref<Rewards::RewardViewHolder> _rewardViewHolder;
    platform::scene::Ref<platform::ui::Image> _chest, _milestoneDot, _checkmark;
};

} // namespace Orchardy::Scripts::Quests
