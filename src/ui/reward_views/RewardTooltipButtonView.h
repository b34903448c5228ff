#pragma once
#include "ui/reward_tooltips/RewardTooltipData.h"
#include "ui/reward_views/RewardTooltipLoader.h"
#include "ui/tooltips/TooltipAssetRef.h"
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::Core {

// An info button that opens the single-reward tooltip of the reward it was
// set up with, pointing where the data says. The button hides itself when
// the tooltip config has no tooltip for the reward. A coin craze with a
// description gets the craze's duration as its description.
//
// Template settings: "tooltipButton" (path of the button; empty: own node).
class RewardTooltipButtonView : public InnerView<RewardTooltipData> {
public:
    explicit RewardTooltipButtonView(platform::scene::ComponentSettings& settings);

    using InnerView<RewardTooltipData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const Data::IStaticDataService> staticDataService);

    void Setup(const RewardTooltipData& data) override;

    platform::ui::Button* tooltipButton() const { return _tooltipButton.get(); }
    bool isTooltipShowing() const { return _loader.isTooltipShowing(); }
    // The description the tooltip will show; empty before a set-up.
    std::string description() const { return _data ? _data->description : std::string(); }

protected:
    void Awake() override;

private:
    void TryUpdateDescription();
    void OnTooltipButtonClicked();

    std::string _tooltipButtonPath;
    platform::scene::Ref<platform::ui::Button> _tooltipButton;
    std::shared_ptr<const Data::IStaticDataService> _staticDataService;
    std::optional<TooltipAssetRef> _tooltipPrefab;
    RewardTooltipLoader _loader;
};

} // namespace Orchardy::Scripts::Core
