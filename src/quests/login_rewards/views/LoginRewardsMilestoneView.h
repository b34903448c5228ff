#pragma once
#include "quests/tables/LoginRewardsConfig.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class IRewardService;
class RewardData;
class RewardViewHolder;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Quests {

// One milestone on the track: its chest, the count that reaches it, and a dot
// with a checkmark once that many days are claimed. A tap on the chest (when
// it carries a Button) tells in a toast what it holds.
//
// Template settings (paths below the view): "milestoneText", "rewardViewHolder" (what the chest
// pays; optional: the chest alone may stand for the reward), "chest",
// "milestoneDot", "checkmark".
class LoginRewardsMilestoneView final : public Core::InnerView<LoginRewardsMilestoneData> {
public:
    explicit LoginRewardsMilestoneView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<LoginRewardsMilestoneData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Setup(const LoginRewardsMilestoneData& data) override;
    void Reset();
    void SetClaimed();
    platform::tween::Sequence PlayClaim();

    int milestone() const { return _data ? _data->milestone : 0; }
    Rewards::RewardViewHolder* rewardViewHolder() const { return _rewardViewHolder.get(); }
    bool isDotShown() const;
    platform::ui::Button* chestButton() const { return _chestButton.get(); }
    // "Day 14 chest: 25 gems and a sticker pack".
    std::string ContentsText() const;
    static std::string Describe(const Rewards::RewardData& reward);

protected:
    void Awake() override;

private:
    std::string _textPath, _rewardPath, _chestPath, _dotPath, _checkmarkPath;
    platform::scene::Ref<platform::ui::Text> _milestoneText;
    platform::scene::Ref<Rewards::RewardViewHolder> _rewardViewHolder;
    platform::scene::Ref<platform::ui::Image> _chest, _milestoneDot, _checkmark;
    platform::scene::Ref<platform::ui::Button> _chestButton;
    std::shared_ptr<Rewards::IRewardService> _rewards;
};

} // namespace Orchardy::Scripts::Quests
