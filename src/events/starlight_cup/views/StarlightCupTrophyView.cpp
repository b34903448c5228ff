/*
 * Shows one trophy and its reward tooltip, or nothing when given no data. Setup restores what
 * AnimateHide takes away, the group's alpha and the image's scale, so a hidden view can be used
 * again. shownPlace outlives both an empty Setup and a hide, and ShowTooltip relies on it to know
 * that the button has been given rewards.
 */
#include "events/starlight_cup/views/StarlightCupTrophyView.h"

#include "events/starlight_cup/views/StarlightCupViewSupport.h"

#include "ui/reward_views/MultiRewardsTooltipButtonView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Events::StarlightCup {

using platform::scene::FindComponentAt;

StarlightCupTrophyView::StarlightCupTrophyView(platform::scene::ComponentSettings& settings)
    : _trophyImagePath(settings.GetString("trophyImage", "")),
      _tooltipButtonPath(settings.GetString("tooltipButton", "")),
      _tooltipTargetPath(settings.GetString("tooltipTarget", "")),
      _canvasGroupPath(settings.GetString("canvasGroup", "")),
      _winTrophyPlace{settings.GetString("winTrophyPlace1", ""), settings.GetString("winTrophyPlace2", ""),
                      settings.GetString("winTrophyPlace3", "")} {}

void StarlightCupTrophyView::Awake() {
    InnerView::Awake();
    _trophyImage = FindComponentAt<platform::ui::Image>(node(), _trophyImagePath);
    _tooltipButton = FindComponentAt<Core::MultiRewardsTooltipButtonView>(node(), _tooltipButtonPath);
    _tooltipTarget = FindComponentAt<platform::ui::RectTransform>(node(), _tooltipTargetPath);
    // An empty path means the canvas group on the view's own node, so a template can leave the
    // setting out.
    _canvasGroup = _canvasGroupPath.empty() ? node().GetComponent<platform::ui::CanvasGroup>()
                                            : FindComponentAt<platform::ui::CanvasGroup>(node(), _canvasGroupPath);
}

std::string StarlightCupTrophyView::GetTrophySpriteBy(int place) const {
    return place >= 1 && place <= 3 ? _winTrophyPlace[place - 1] : std::string();
}

void StarlightCupTrophyView::Setup(const std::optional<TrophyData>& data) {
    InnerView::Setup(data);
    auto* group = _canvasGroup.get();
    // Leaves before the tooltip, sprite and shownPlace are touched, so they keep the values of the
    // last trophy.
    if (!data) {
        if (group) group->alpha = 0;
        return;
    }
    if (group) group->alpha = 1;
    if (auto* button = _tooltipButton.get()) {
        Core::MultiRewardsTooltipData tooltip;
        // The parent is read here, so SetTooltipParent must be called before Setup; a later change
        // reaches the button with the next trophy.
        tooltip.parentTransform = _tooltipParent;
        tooltip.targetTransform = _tooltipTarget.get();
        tooltip.rewards = data->rewards;
        button->Setup(tooltip);
    }
    if (auto* image = _trophyImage.get()) {
        image->setSprite(FindUiSprite(node(), GetTrophySpriteBy(data->place)));
        // AnimateHide shrinks the image to zero, and without this reset the next trophy would stay
        // invisible.
        image->node().setLocalScale({1, 1, 1});
    }
    shownPlace = data->place;
}

void StarlightCupTrophyView::ShowTooltip() {
    // Before the first trophy the button has not been set up by this view, so there is nothing to
    // list.
    if (shownPlace == 0) return;
    if (auto* button = _tooltipButton.get()) button->ShowTooltip();
}

void StarlightCupTrophyView::AnimateHide() {
    if (auto* group = _canvasGroup.get()) platform::tween::DOFade(group, 0, HIDE_DURATION).SetOwner(this);
    if (auto* image = _trophyImage.get())
        platform::tween::DOScale(&image->node(), 0.0f, HIDE_DURATION).SetEase(platform::tween::Ease::InBack).SetOwner(this);
}

} // namespace Orchardy::Scripts::Events::StarlightCup
