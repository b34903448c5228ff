/*
 * Sells the No-Ads bundle through a window and a tower badge that opens it. Awake resolves the
 * child components from configured paths, Construct supplies the services, and Setup fills in
 * texts, price and rewards and wires the buy button. A click starts the static Buy coroutine,
 * which purchases, registers the bundle, closes the window and only then grants. The badge shows
 * or hides itself with the interstitial service's enabled state.
 */
#include "shop/ads/NoAdsOfferViews.h"

#include "data/localization/LocalizationUtils.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/IRewardPromise.h"
#include "shop/IInterstitialService.h"
#include "shop/purchases/IPurchaseService.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Shop {

// --- window ---

NoAdsOfferWindow::NoAdsOfferWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _buyButtonPath(settings.GetString("buyButton", "")),
      _priceValuePath(settings.GetString("priceValue", "")),
      _titleTextPath(settings.GetString("titleText", "")),
      _descriptionTextPath(settings.GetString("descriptionText", "")) {
    // Entries that are not strings are skipped without leaving a gap, so later holders move up one
    // place and show an earlier reward.
    if (const nlohmann::json* paths = settings.GetRaw("rewardViewHolders"); paths && paths->is_array())
        for (const auto& path : *paths)
            if (path.is_string()) _rewardViewHolderPaths.push_back(path.get<std::string>());
}

// Must run before Setup, which uses the pointers found here and passes over the parts that are
// null.
void NoAdsOfferWindow::Awake() {
    WindowWithCloseButton::Awake();
    _buyButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _priceValue = platform::scene::FindComponentAt<platform::ui::Text>(node(), _priceValuePath);
    _titleText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _titleTextPath);
    _descriptionText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _descriptionTextPath);
    // Stops a repeated Awake from appending a second set of holders, which would shift the match
    // between holder and reward index.
    _rewardViewHolders.clear();
    for (const auto& path : _rewardViewHolderPaths)
        _rewardViewHolders.emplace_back(platform::scene::FindComponentAt<Rewards::RewardViewHolder>(node(), path));
}

void NoAdsOfferWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: adverts (no ad platform); purchases (no store).
    Construct(resolver.TryResolve<IInterstitialService>(), resolver.TryResolve<IPurchaseService>());
}

void NoAdsOfferWindow::Construct(std::shared_ptr<IInterstitialService> interstitials,
                                 std::shared_ptr<IPurchaseService> purchases) {
    _interstitialService = std::move(interstitials);
    _purchaseService = std::move(purchases);
}

void NoAdsOfferWindow::Setup(const NoAdsOfferWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _openSource = data.openSource;
    // Drops the click handler of an earlier Setup, so one click does not reach two handlers.
    _setupSubscriptions.Clear();
    if (_titleText) _titleText->setText(Core::LocalizationUtils::GetLocalizedStringOr("purchase_no_ads_title", "No Ads"));
    if (_descriptionText)
        _descriptionText->setText(Core::LocalizationUtils::GetLocalizedStringOr(
            "purchase_no_ads_description", "No more adverts between your orders, for good. Gems included!"));
    if (_buyButton)
        Core::ReactiveEx::OnClickThrottleRx(_buyButton->OnClickAsObservable(), kBuyThrottleSeconds)
            .Subscribe([this](const rx::Unit&) {
                // The throttle covers only a short interval, while a purchase can last much
                // longer; _isBuying blocks further clicks until Buy reports failure.
                if (_isBuying || !_interstitialService) return;
                _isBuying = true;
                SetButtonsInteractable(false);
                PlaySound("ClickClip");
                // Buy gets its own copies of the services and the open source, so it does not
                // depend on the window's fields once it has started.
                Core::DebugExtension::ForgetWithReport(Buy(this, _interstitialService, windowService(), _openSource));
            })
            .AddTo(_setupSubscriptions);
    // A missing service, offer or price all end as an empty price, which disables the button and
    // leaves the rest of the window as it is.
    _offerData = _interstitialService ? _interstitialService->GetNoAdsOffer() : std::nullopt;
    const std::string price = _offerData && _purchaseService ? _purchaseService->GetPrice(_offerData->skuBase) : "";
    if (_buyButton) _buyButton->setInteractable(!price.empty());
    // Without a price there is nothing to sell: the template's art stays.
    if (price.empty()) return;
    // Safe to dereference without another check: a price that is not empty can only come from the
    // branch where _offerData has a value.
    const auto& rewards = _offerData->GetRewards();
    for (size_t i = 0; i < _rewardViewHolders.size(); ++i) {
        Rewards::RewardViewHolder* holder = _rewardViewHolders[i].get();
        if (!holder) continue;
        // With three holders and two rewards, indexes 0 and 1 are filled and 2 is hidden. With two
        // holders and three rewards, the third reward has no holder here, though the bundle still
        // contains it.
        const bool shown = i < rewards.size();
        holder->node().SetActive(shown);
        if (shown) holder->Setup(rewards[i]);
    }
    if (_priceValue) _priceValue->setText(price);
}

// Locks the close button too, so the player cannot use it to leave while a purchase is running.
void NoAdsOfferWindow::SetButtonsInteractable(bool interactable) {
    if (_buyButton) _buyButton->setInteractable(interactable);
    if (platform::ui::Button* close = closeButton()) close->setInteractable(interactable);
}

// Static and holding the window through a Ref, because the window may be destroyed during an
// await. Each use of it therefore follows a fresh self.get(), and the grant at the end runs even
// if the window is gone.
task::Task<void> NoAdsOfferWindow::Buy(platform::scene::Ref<NoAdsOfferWindow> self,
                                       std::shared_ptr<IInterstitialService> interstitials,
                                       std::shared_ptr<Core::IWindowService> windows, std::string openSource) {
    const bool bought = co_await interstitials->TryPurchaseNoAdsOffer("NoAdsOfferWindow", openSource);
    if (!bought) {
        if (NoAdsOfferWindow* window = self.get()) {
            // Only a failed purchase unlocks the window for another try. After a success it stays
            // locked, so no second purchase can start while it closes.
            window->_isBuying = false;
            window->SetButtonsInteractable(true);
        }
        co_return;
    }
    // Registered before the purchase's commit a frame later, so the bundle is
    // saved with that commit: a game stopped while the window closes pays it
    // on the next start instead of losing a bought bundle.
    std::shared_ptr<Rewards::IRewardPromise> bundle = interstitials->RegisterNoAdsOfferBundle();
    if (NoAdsOfferWindow* window = self.get()) {
        if (windows) {
            // The wait is requested before the close begins, and it is this wait that holds back
            // the grant; CloseWindow itself runs detached with its errors reported. Without a
            // window service, the close is awaited directly.
            auto closed = windows->WaitUntilWindowClose(Core::WindowKey<NoAdsOfferWindowData>());
            Core::DebugExtension::ForgetWithReport(window->CloseWindow());
            co_await std::move(closed);
        } else {
            co_await window->CloseWindow();
        }
    }
    // A registered promise pays the bundle that was already recorded; the direct grant is used
    // only when registration returned null, so the bundle is not paid through both routes.
    if (bundle) bundle->Grant(true);
    else interstitials->GrantNoAdsOffer();
}

// --- badge ---

NoAdsOfferBadge::NoAdsOfferBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _labelPath(settings.GetString("label", "")) {}

void NoAdsOfferBadge::Awake() {
    BadgeView::Awake();
    _button = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    _label = platform::scene::FindComponentAt<platform::ui::Text>(node(), _labelPath);
}

void NoAdsOfferBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    // Optional here: adverts (no ad platform).
    Construct(resolver.TryResolve<IInterstitialService>());
}

void NoAdsOfferBadge::SetupBadge() {
    // Fails early because the click handler and the state subscription below use the service
    // without checking it.
    if (!_interstitialService) throw std::logic_error("NoAdsOfferBadge: no interstitial service");
    // A holder sets badges up in an inactive staging node, before they wake.
    if (!_button) _button = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    // Awake looks the parts up again later; this lookup only fills pointers that are still null.
    if (!_label) _label = platform::scene::FindComponentAt<platform::ui::Text>(node(), _labelPath);
    if (_label) _label->setText(Core::LocalizationUtils::GetLocalizedStringOr("purchase_no_ads_badge", "No Ads"));
    if (_button)
        Core::ReactiveEx::OnClickThrottleRx(_button->OnClickAsObservable(), 0.2)
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    _interstitialService->ShowNoAdsOfferWindowEnqueue("badge_click");
                },
                "click"))
            .AddTo(collector());
    // The handler switches the badge's own node on and off, so the badge disappears once
    // interstitials are disabled, for instance after the offer is bought. Repeated equal values
    // are dropped before they reach the node.
    _interstitialService->isInterstitialEnabledRx()
        .AsObservable()
        .DistinctUntilChanged()
        .Subscribe(Guard<bool>([this](bool enabled) { node().SetActive(enabled); }, "state"))
        .AddTo(collector());
}

// The && stops at the first failure: if the window cannot be registered, the badge is not tried
// and the result is false.
bool RegisterNoAdsOfferComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<NoAdsOfferWindow>("NoAdsOfferWindow") && registry.Register<NoAdsOfferBadge>("NoAdsOfferBadge");
}

} // namespace Orchardy::Scripts::Shop
