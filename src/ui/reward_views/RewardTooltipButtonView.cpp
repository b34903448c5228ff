/*
 * Ties an info button to the tooltip configured for one reward. Setup looks the tooltip up by
 * reward id, hides the button if there is none, and otherwise adjusts the description and binds
 * the click. A click hands the tooltip reference to the loader, which keeps track of whether one
 * is loading or open.
 */
#include "ui/reward_views/RewardTooltipButtonView.h"

#include "ui/reward_views/CoinCrazeDescription.h"

#include "core/extensions/utils/ReactiveUtils.h"
#include "data/static_data/IStaticDataService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

namespace Orchardy::Scripts::Core {

RewardTooltipButtonView::RewardTooltipButtonView(platform::scene::ComponentSettings& settings)
    : _tooltipButtonPath(settings.GetString("tooltipButton", "")) {}

void RewardTooltipButtonView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the tables (no resources folder).
    Construct(resolver.TryResolve<Data::IStaticDataService>());
}

void RewardTooltipButtonView::Construct(std::shared_ptr<const Data::IStaticDataService> staticDataService) {
    _staticDataService = std::move(staticDataService);
}

void RewardTooltipButtonView::Awake() {
    InnerView::Awake();
    platform::scene::Node* button = _tooltipButtonPath.empty() ? &node() : node().Find(_tooltipButtonPath);
    _tooltipButton = button ? button->GetComponent<platform::ui::Button>() : nullptr;
    if (!_tooltipButton)
        platform::Log::Error("[RewardTooltipButtonView] {}: no button at \"{}\"", node().path(), _tooltipButtonPath);
}

void RewardTooltipButtonView::Setup(const RewardTooltipData& data) {
    InnerView::Setup(data);
    platform::ui::Button* button = _tooltipButton.get();
    // Without the tables this finds nothing, so the button is hidden just as for a reward that has
    // no tooltip.
    _tooltipPrefab = RewardTooltipLoader::FindTooltip(_staticDataService.get(), data.rewardData.id);
    if (!_tooltipPrefab) {
        if (button) button->node().SetActive(false);
        return;
    }
    TryUpdateDescription();
    if (!button) return;
    // An earlier Setup with another reward may have hidden the button, so it is switched on again.
    button->node().SetActive(true);
    collector().Add(Utils::ReactiveUtils::BindClick(*button, [this] { OnTooltipButtonClicked(); }));
}

// A coin craze that is described at all is described by its duration.
void RewardTooltipButtonView::TryUpdateDescription() {
    if (_data->description.empty()) return;
    // With the fallback wording, a count of 15 turns the description into "Limited Time: 15 min".
    if (CoinCrazeDescription::IsCoinCraze(_data->rewardData))
        _data->description = CoinCrazeDescription::For(_data->rewardData);
}

void RewardTooltipButtonView::OnTooltipButtonClicked() {
    if (_loader.isTooltipShowing() || !_tooltipPrefab || !_data) return;
    PlaySound("ClickClip");
    // The data is read when the loader asks for it after loading, so a Setup in between is
    // respected; the loader first checks that this view still exists.
    _loader.Load(*_tooltipPrefab, *this, [this] { return *_data; });
}

} // namespace Orchardy::Scripts::Core
