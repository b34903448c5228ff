#pragma once
#include "rewards/records/PendingRewardData.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
class RectTransform;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class MultiRewardsTooltipButtonView;
}

namespace Orchardy::Scripts::Events::Vitrage {

// The end of the mission strip: a tap lists the grand prize in a tooltip,
// and a fill shows it won.
//
// Template settings (node paths): "tooltipButton" (a MultiRewardsTooltipButtonView),
// "tooltipTarget", "completedImage" (a filled Image).
class VitrageGrandPrizeView final : public Core::InnerView<std::vector<Rewards::PendingRewardData>> {
public:
    explicit VitrageGrandPrizeView(platform::scene::ComponentSettings& settings);

    void SetTooltipParent(platform::ui::RectTransform* tooltipParent);
    void Setup(const std::vector<Rewards::PendingRewardData>& grandPrize) override;
    task::Task<void> SetCompletedState();

    float completedFill() const;
    Core::MultiRewardsTooltipButtonView* tooltipButton() const { return _tooltipButton.get(); }

protected:
    void Awake() override;

private:
    void Reset();

    std::string _tooltipButtonPath, _tooltipTargetPath, _completedImagePath;
    platform::scene::Ref<Core::MultiRewardsTooltipButtonView> _tooltipButton;
    platform::scene::Ref<platform::ui::RectTransform> _tooltipTarget, _tooltipParent;
    platform::scene::Ref<platform::ui::Image> _completedImage;
};

} // namespace Orchardy::Scripts::Events::Vitrage
