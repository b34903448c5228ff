#pragma once
#include "quests/weekly_goals/views/WeeklyGoalsViewData.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class CanvasGroup;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Quests {

// One milestone on the window's bar: its threshold and reward, dimmed with a
// check mark once claimed. A final milestone shows its container as one reward.
//
// Template settings: "reward", "milestoneText", "rewardGroup", "checkMark" (node paths).
class WeeklyGoalsMilestoneView final : public Core::InnerView<WeeklyGoalsMilestoneViewData> {
public:
    explicit WeeklyGoalsMilestoneView(platform::scene::ComponentSettings& settings);

    void Setup(const WeeklyGoalsMilestoneViewData& data) override;
    void RenderState();
    // A shake, then a punch; ends a second after the punch.
    task::Task<void> PlayAcquisition();
    task::Task<void> PlayClaimed();

    Rewards::RewardViewHolder* reward() const { return _reward.get(); }
    platform::scene::Node* checkMark() const { return _checkMark; }

protected:
    void Awake() override;

private:
    std::string _rewardPath, _milestoneTextPath, _rewardGroupPath, _checkMarkPath;
    platform::scene::Ref<Rewards::RewardViewHolder> _reward;
    platform::scene::Ref<platform::ui::Text> _milestoneText;
    platform::scene::Ref<platform::ui::CanvasGroup> _rewardGroup;
    platform::scene::Node* _checkMark = nullptr;
    WeeklyGoalsMilestoneViewData _data;
};

} // namespace Orchardy::Scripts::Quests
