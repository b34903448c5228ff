#pragma once
#include "events/starlight_cup/StarlightCupRoundData.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <optional>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class MultiRewardsTooltipButtonView;
}

namespace Orchardy::Scripts::Events::StarlightCup {

// The trophy floating above a lane while its place is still to be won; a tap
// lists the place's rewards. Given no trophy it turns transparent and keeps
// the place it showed last.
//
// Template settings: "trophyImage", "tooltipButton" (a MultiRewardsTooltipButtonView),
// "tooltipTarget", "canvasGroup" (paths); "winTrophyPlace1".."winTrophyPlace3" (sprite names).
class StarlightCupTrophyView final : public Core::InnerView<std::optional<SpecialEvents::StarlightCup::Data::StarlightTrophyData>> {
public:
    using TrophyData = SpecialEvents::StarlightCup::Data::StarlightTrophyData;
    static constexpr float HIDE_DURATION = 0.15f;

    explicit StarlightCupTrophyView(platform::scene::ComponentSettings& settings);

    void SetTooltipParent(platform::ui::RectTransform* tooltipParent) { _tooltipParent = tooltipParent; }
    void Setup(const std::optional<TrophyData>& data) override;
    void ShowTooltip();
    void AnimateHide();

    // The place of the last trophy given; 0 before any.
    int shownPlace = 0;

    platform::ui::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }
    platform::ui::Image* trophyImage() const { return _trophyImage.get(); }
    Core::MultiRewardsTooltipButtonView* tooltipButton() const { return _tooltipButton.get(); }

protected:
    void Awake() override;

private:
    std::string GetTrophySpriteBy(int place) const;

    std::string _trophyImagePath, _tooltipButtonPath, _tooltipTargetPath, _canvasGroupPath;
    std::string _winTrophyPlace[3];
    platform::scene::Ref<platform::ui::Image> _trophyImage;
    platform::scene::Ref<Core::MultiRewardsTooltipButtonView> _tooltipButton;
    platform::scene::Ref<platform::ui::RectTransform> _tooltipTarget;
    platform::scene::Ref<platform::ui::CanvasGroup> _canvasGroup;
    platform::ui::RectTransform* _tooltipParent = nullptr;
};

} // namespace Orchardy::Scripts::Events::StarlightCup
