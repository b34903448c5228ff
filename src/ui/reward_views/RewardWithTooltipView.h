#pragma once
#include "ui/reward_views/RewardTooltipLoader.h"
#include "ui/tooltips/TooltipAssetRef.h"
#include "ui/views/InnerView.h"

#include "rewards/records/PendingRewardData.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class RectTransform;
} // namespace platform::ui
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::Core {

class RewardView;

// A reward line: the common reward view and, when the tooltip config has a
// tooltip for the reward, an info button that opens it beside the button,
// inside the area given with SetTooltipParent. A coin craze's tooltip says
// how long the craze lasts.
//
// Template settings (paths below the node): "rewardView" (a node carrying
// a CommonRewardView or RewardViewWithRays), "openTooltipButton".
class RewardWithTooltipView : public InnerView<Rewards::PendingRewardData> {
public:
    explicit RewardWithTooltipView(platform::scene::ComponentSettings& settings);

    using InnerView<Rewards::PendingRewardData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const Data::IStaticDataService> staticDataService);

    void Setup(const Rewards::PendingRewardData& reward) override;
    void SetTooltipParent(platform::ui::RectTransform* parent);

    RewardView* rewardView() const;
    platform::ui::Button* openTooltipButton() const { return _openTooltipButton.get(); }
    bool isTooltipShowing() const { return _loader.isTooltipShowing(); }

    // The tooltip's line for a reward shown from a reward line.
    static std::string GetDescription(const Rewards::PendingRewardData& reward);

protected:
    void Awake() override;

private:
    void OnOpenTooltipClicked();

    std::string _openTooltipButtonPath, _rewardViewPath;
    platform::scene::Ref<platform::ui::Button> _openTooltipButton;
    platform::scene::Ref<platform::scene::Node> _rewardViewNode;
    platform::scene::Ref<platform::ui::RectTransform> _tooltipParent;
    std::shared_ptr<const Data::IStaticDataService> _staticDataService;
    std::optional<TooltipAssetRef> _tooltipPrefab;
    RewardTooltipLoader _loader;
};

} // namespace Orchardy::Scripts::Core
