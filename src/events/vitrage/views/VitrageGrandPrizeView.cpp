/*
 * Hands the grand prize's rewards to a tooltip button and drives the fill of the completed image.
 * Awake resolves the node paths, Setup fills the tooltip and empties the image, and
 * SetCompletedState later animates it to full. Parts missing from the template are skipped.
 */
#include "events/vitrage/views/VitrageGrandPrizeView.h"

#include "ui/reward_views/MultiRewardsTooltipButtonView.h"
#include "ui/reward_views/MultiRewardsTooltipData.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Events::Vitrage {

namespace tw = platform::tween;
using platform::scene::FindComponentAt;

VitrageGrandPrizeView::VitrageGrandPrizeView(platform::scene::ComponentSettings& settings)
    : _tooltipButtonPath(settings.GetString("tooltipButton", "")), _tooltipTargetPath(settings.GetString("tooltipTarget", "")),
      _completedImagePath(settings.GetString("completedImage", "")) {}

void VitrageGrandPrizeView::Awake() {
    InnerView::Awake();
    _tooltipButton = FindComponentAt<Core::MultiRewardsTooltipButtonView>(node(), _tooltipButtonPath);
    _tooltipTarget = FindComponentAt<platform::ui::RectTransform>(node(), _tooltipTargetPath);
    _completedImage = FindComponentAt<platform::ui::Image>(node(), _completedImagePath);
}

// Call this before Setup, which reads the parent once while it builds the tooltip data.
void VitrageGrandPrizeView::SetTooltipParent(platform::ui::RectTransform* tooltipParent) { _tooltipParent = tooltipParent; }

void VitrageGrandPrizeView::Setup(const std::vector<Rewards::PendingRewardData>& grandPrize) {
    InnerView::Setup(grandPrize);
    if (Core::MultiRewardsTooltipButtonView* button = _tooltipButton.get()) {
        Core::MultiRewardsTooltipData data;
        data.parentTransform = _tooltipParent.get();
        data.targetTransform = _tooltipTarget.get();
        data.rewards = grandPrize;
        button->Setup(data);
    }
    // Runs with or without a tooltip button, so a view set up again starts from an empty fill.
    Reset();
}

void VitrageGrandPrizeView::Reset() {
    if (_completedImage) _completedImage->setFillAmount(0);
}

// Tweens from the present fill to 1 over half a second, and finishes at once when there is no
// image. A fill of 0.4 therefore covers only the remaining 0.6.
task::Task<void> VitrageGrandPrizeView::SetCompletedState() {
    if (!_completedImage) co_return;
    co_await tw::AsTask(tw::To<float>(this, [this] { return completedFill(); },
                                      [this](float value) {
                                          // Tested on each step, since the image may go while the
                                          // tween is running.
                                          if (_completedImage) _completedImage->setFillAmount(value);
                                      },
                                      1.0f, 0.5f)
                            .SetLink(&node()),
                        destroyCancellationToken());
}

float VitrageGrandPrizeView::completedFill() const { return _completedImage ? _completedImage->fillAmount() : 0; }

} // namespace Orchardy::Scripts::Events::Vitrage
