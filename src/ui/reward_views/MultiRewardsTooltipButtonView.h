#pragma once
#include "ui/reward_views/MultiRewardsTooltipData.h"
#include "ui/views/InnerView.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
}

namespace Orchardy::Scripts::Core {

// A button that opens a multi-reward tooltip of its data, one at a time.
//
// Template settings: "tooltipButton" (path; empty: own node),
// "tooltipPrefab" (template key of a MultiRewardsTooltipView template).
class MultiRewardsTooltipButtonView : public InnerView<MultiRewardsTooltipData> {
public:
    explicit MultiRewardsTooltipButtonView(platform::scene::ComponentSettings& settings);

    using InnerView<MultiRewardsTooltipData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates);

    void Setup(const MultiRewardsTooltipData& data) override;
    // Opens the tooltip without the click sound, unless one is showing.
    void ShowTooltip();

    platform::ui::Button* tooltipButton() const { return _tooltipButton.get(); }
    bool isTooltipShowing() const { return _isTooltipShowing; }

protected:
    void Awake() override;

private:
    void LoadTooltip();

    std::string _tooltipButtonPath, _tooltipPrefab;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    platform::scene::Ref<platform::ui::Button> _tooltipButton;
    rx::Disposable _tooltipDestroyed;
    bool _isTooltipShowing = false;
};

} // namespace Orchardy::Scripts::Core
