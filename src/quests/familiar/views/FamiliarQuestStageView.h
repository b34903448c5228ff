/*
 * Declares the view for one stop on the quest path, which the window drives from outside. The
 * window first calls Setup with the stage's data and then one of the four SetupViewAs methods to
 * pick the look. During a stage change it awaits AnimateStageComplete on the current stop and,
 * after the rewards are granted, AnimateStageReveal on the next one. Scene parts are held as Refs,
 * and the accessors hand out plain pointers from them.
 */
#pragma once
#include "quests/familiar/IFamiliarQuestService.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class RewardView;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}

namespace Orchardy::Scripts::Quests {

// One stop on the familiar quest's path: the stage's rewards, its picture
// (a question mark while locked, a check mark once collected) and a tooltip
// naming the box that makes the stage's items.
//
// Template settings (paths below the view): "rewardViews" (list of RewardView), "tooltipButton",
// "tooltip", "tooltipGeneratorImage", "taskImage", "taskQuestionMarkImage", "doneCheckMarkImage",
// "rewardHolder" (a CanvasGroup).
class FamiliarQuestStageView final : public Core::InnerView<FamiliarQuestStageData> {
public:
    // These are seconds, unlike the window's pauses between its steps, which are whole
    // milliseconds.
    static constexpr float kTooltipShowSeconds = 0.25f;
    static constexpr float kTooltipHideSeconds = 0.125f;
    static constexpr float kTooltipStaySeconds = 4.f;

    explicit FamiliarQuestStageView(platform::scene::ComponentSettings& settings);

    using Core::InnerView<FamiliarQuestStageData>::Construct;
    // The using-declaration above keeps the base class's overloads visible; the two Construct
    // declarations here would otherwise hide them.
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig) {
        _mergeFieldConfig = std::move(mergeFieldConfig);
    }

    void Setup(const FamiliarQuestStageData& stage) override;

    // The choice between these four depends on the stage's index against the current one and, for
    // the current stage, on its collected and completed flags.
    void SetupViewAsLocked();
    void SetupViewAsInProgress();
    void SetupViewAsCompleted();
    void SetupViewAsCollected();

    // The window calls this after the path has played: on the current stage when no change is
    // animated, otherwise on the next stage once the change is done.
    void ShowStageTooltip();
    void HideDayCompleteTooltip();
    task::Task<void> AnimateStageComplete();
    // Played only when a next stage exists; the last stage has nothing to reveal.
    task::Task<void> AnimateStageReveal();

    platform::ui::Button* tooltipButton() const { return _tooltipButton.get(); }
    platform::scene::Node* tooltip() const;
    platform::ui::Image* taskImage() const { return _taskImage.get(); }
    platform::ui::Image* tooltipGeneratorImage() const { return _tooltipGeneratorImage.get(); }
    bool isRewardHolderShown() const;
    bool isQuestionMarkShown() const;
    bool isTaskImageShown() const;
    bool isCheckMarkShown() const;
    // Refers to the view's own list, so the reference must not outlive the view.
    const std::vector<platform::scene::Ref<Core::RewardView>>& rewardViews() const { return _rewardViews; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ResetView();
    void SetupRewards();
    void FindParts();
    void SetTooltipInteractable(bool interactable);
    task::Task<void> PlayToEnd(platform::tween::Tween tween);

    std::vector<std::string> _rewardViewPaths;
    std::string _tooltipButtonPath, _tooltipPath, _tooltipGeneratorPath, _taskPath, _questionPath, _checkPath, _holderPath;
    std::vector<platform::scene::Ref<Core::RewardView>> _rewardViews;
    platform::scene::Ref<platform::ui::Button> _tooltipButton;
    platform::scene::Ref<platform::ui::RectTransform> _tooltipRt;
    platform::scene::Ref<platform::ui::Image> _tooltipGeneratorImage, _taskImage, _taskQuestionMarkImage, _doneCheckMarkImage;
    platform::scene::Ref<platform::ui::CanvasGroup> _rewardHolderCG;
    platform::tween::Tween _stageTooltipTween, _tooltipHideDelay, _stageSequence;
    // Shared and const: the view keeps the configuration alive but cannot change it through this
    // pointer.
    std::shared_ptr<const MergeField::MergeFieldConfig> _mergeFieldConfig;
    std::vector<Rewards::PendingRewardData> _rewards;
    bool _found = false;
};

} // namespace Orchardy::Scripts::Quests
