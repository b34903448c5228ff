#pragma once
#include "events/vitrage/VitrageProgressData.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class RewardWithTooltipView;
class TimerView;
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::Events::Vitrage {

class IVitrageSpecialEvent;

// One mission of the strip: its rewards, the bonus rewards that slide in
// while a bonus time runs, and its three looks (not reached, in progress,
// complete) with the animation that turns it complete.
//
// Template settings (node paths): "missionRewards" and "missionBonusRewards"
// (lists of RewardWithTooltipViews), "inProgressImage" and "completeImage"
// (filled Images), "inProgressMask", "completeStateHolder", "rewardsStateHolder"
// and "bonusRewardsHolder" (each a RectTransform with a CanvasGroup),
// "viewHolder" (the box whose width changes), "bonusTimer" (a TimerView).
class VitrageMissionView final : public Core::InnerView<VitrageMissionData> {
public:
    static constexpr float _WIDTH_COMPLETED = 181;
    static constexpr float _WIDTH_NO_BONUS = 201;
    static constexpr float _WIDTH_BONUS = 304;

    explicit VitrageMissionView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<VitrageMissionData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IVitrageSpecialEvent> vitrageSpecialEvent) { _vitrageSpecialEvent = std::move(vitrageSpecialEvent); }

    void Setup(const VitrageMissionData& missionData) override;
    void SetTooltipParent(platform::ui::RectTransform* tooltipParent);
    task::Task<void> SetInProgressState(bool doAnim);
    void SetCompleteState();
    task::Task<void> AnimateMissionComplete();
    void EnableGradient();

    float width() const;
    bool isComplete() const;
    float inProgressFill() const;
    platform::ui::CanvasGroup* bonusHolder() const { return _bonusRewardsHolderCG.get(); }
    platform::ui::RectTransform* bonusHolderRect() const { return _bonusRewardsHolder.get(); }
    float bonusShownPosX() const { return _bonusShownPosX; }
    float bonusHiddenPosX() const { return _bonusHiddenPosX; }
    size_t shownRewardSlots() const;
    size_t shownBonusRewardSlots() const;
    platform::scene::Node* completeStateHolder() const;

protected:
    void Awake() override;

private:
    void SetupRewards();
    void SetupBonusRewards();
    void PrepareBonusForAnim();
    task::Task<void> BonusTimerSubscription();
    void AnimateShowBonusReward();
    void AnimateHideBonusReward();
    void ResetState();
    void SetWidth(float width);

    std::vector<std::string> _missionRewardPaths, _missionBonusRewardPaths;
    std::string _inProgressImagePath, _completeImagePath, _inProgressMaskPath, _completeStatePath, _rewardsStatePath,
        _bonusRewardsPath, _viewHolderPath, _bonusTimerPath;
    std::vector<platform::scene::Ref<Core::RewardWithTooltipView>> _missionRewardViews, _missionBonusRewardViews;
    platform::scene::Ref<platform::ui::Image> _inProgressImage, _completeImage;
    platform::scene::Ref<platform::scene::Node> _inProgressMask;
    platform::scene::Ref<platform::ui::RectTransform> _completeStateHolder, _rewardsStateHolder, _bonusRewardsHolder, _viewHolder;
    platform::scene::Ref<platform::ui::CanvasGroup> _completeStateHolderCG, _rewardsStateHolderCG, _bonusRewardsHolderCG;
    platform::scene::Ref<Core::TimerView> _bonusTimerView;
    float _bonusShownPosX = 0, _bonusHiddenPosX = 0;
    bool _bonusPrepared = false;
    std::shared_ptr<IVitrageSpecialEvent> _vitrageSpecialEvent;
};

} // namespace Orchardy::Scripts::Events::Vitrage
