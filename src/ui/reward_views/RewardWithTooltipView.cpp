/*
 * Pairs a nested reward view with a button that opens a tooltip for the same reward. Setup passes
 * the reward to the nested view, looks up the tooltip template by reward id and shows the button
 * only if there is one. A click then asks the loader for that template and supplies a callback
 * that builds the tooltip's data. Awake must have found the button and the nested view's node
 * before Setup can use them.
 */
#include "ui/reward_views/RewardWithTooltipView.h"

#include "ui/reward_views/CoinCrazeDescription.h"
#include "ui/reward_views/RewardView.h"

#include "core/extensions/utils/ReactiveUtils.h"
#include "data/static_data/IStaticDataService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Core {

RewardWithTooltipView::RewardWithTooltipView(platform::scene::ComponentSettings& settings)
    : _openTooltipButtonPath(settings.GetString("openTooltipButton", "")),
      _rewardViewPath(settings.GetString("rewardView", "")) {}

void RewardWithTooltipView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the tables (no resources folder).
    Construct(resolver.TryResolve<Data::IStaticDataService>());
}

void RewardWithTooltipView::Construct(std::shared_ptr<const Data::IStaticDataService> staticDataService) {
    // May be null; the lookup in Setup then finds no template and the button stays hidden.
    _staticDataService = std::move(staticDataService);
}

void RewardWithTooltipView::Awake() {
    InnerView::Awake();
    platform::scene::Node* button = _openTooltipButtonPath.empty() ? nullptr : node().Find(_openTooltipButtonPath);
    _openTooltipButton = button ? button->GetComponent<platform::ui::Button>() : nullptr;
    _rewardViewNode = _rewardViewPath.empty() ? nullptr : node().Find(_rewardViewPath);
    if (!_openTooltipButton)
        platform::Log::Error("[RewardWithTooltipView] {}: no button at \"{}\"", node().path(), _openTooltipButtonPath);
    if (!rewardView())
        platform::Log::Error("[RewardWithTooltipView] {}: no reward view at \"{}\"", node().path(), _rewardViewPath);
}

// Only the node is stored, and the component is looked up on each call; null if either is missing.
RewardView* RewardWithTooltipView::rewardView() const {
    platform::scene::Node* holder = _rewardViewNode.get();
    return holder ? holder->GetComponent<RewardView>() : nullptr;
}

void RewardWithTooltipView::SetTooltipParent(platform::ui::RectTransform* parent) { _tooltipParent = parent; }

// Only coin craze rewards get a description; the others give an empty string.
std::string RewardWithTooltipView::GetDescription(const Rewards::PendingRewardData& reward) {
    return CoinCrazeDescription::IsCoinCraze(reward) ? CoinCrazeDescription::For(reward) : std::string();
}

void RewardWithTooltipView::Setup(const Rewards::PendingRewardData& reward) {
    InnerView::Setup(reward);
    // Done before the button check, so the reward is still drawn in a view that has no button.
    if (RewardView* view = rewardView()) view->Setup(reward);
    platform::ui::Button* button = _openTooltipButton.get();
    if (!button) return;
    _tooltipPrefab = RewardTooltipLoader::FindTooltip(_staticDataService.get(), reward.id);
    button->node().SetActive(_tooltipPrefab.has_value());
    // Without a template no click handler is bound.
    if (!_tooltipPrefab) return;
    collector().Add(Utils::ReactiveUtils::BindClick(*button, [this] { OnOpenTooltipClicked(); }));
}

void RewardWithTooltipView::OnOpenTooltipClicked() {
    // Checked before the sound, so clicks while a tooltip loads or shows stay silent.
    if (_loader.isTooltipShowing() || !_tooltipPrefab || !_data) return;
    PlaySound("ClickClip");
    // The callback runs when the template arrives, not at the click, so it reads the parent, the
    // button and the reward as they are by then. The target is null if the button has gone
    // meanwhile.
    _loader.Load(*_tooltipPrefab, *this, [this] {
        RewardTooltipData data;
        data.parentTransform = _tooltipParent.get();
        platform::ui::Button* button = _openTooltipButton.get();
        data.targetTransform = button ? button->node().GetComponent<platform::ui::RectTransform>() : nullptr;
        data.rewardData = *_data;
        data.description = GetDescription(*_data);
        return data;
    });
}

} // namespace Orchardy::Scripts::Core
