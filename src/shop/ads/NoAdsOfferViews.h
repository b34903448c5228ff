#pragma once
#include "shop/NoAdsOfferWindowData.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "shop/NoAdsOfferBalanceData.h"
#include "ui/badges/BadgeView.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Shop {

class IInterstitialService;
class IPurchaseService;

// Sells the No-Ads bundle: its rewards, the store's price and a buy button
// that is live only while the store knows a price. A purchase closes the
// window before the bundle is presented.
//
// Template settings: "closeButton", "buyButton", "priceValue", "titleText",
// "descriptionText", and "rewardViewHolders" (array of node paths, in reward
// order).
class NoAdsOfferWindow final : public Core::WindowWithCloseButton<NoAdsOfferWindowData> {
public:
    static constexpr double kBuyThrottleSeconds = 0.2;

    explicit NoAdsOfferWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<NoAdsOfferWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IInterstitialService> interstitials, std::shared_ptr<IPurchaseService> purchases);

    void Setup(const NoAdsOfferWindowData& data) override;

    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }
    platform::ui::Text* priceValue() const { return _priceValue.get(); }
    const std::vector<platform::scene::Ref<Rewards::RewardViewHolder>>& rewardViewHolders() const {
        return _rewardViewHolders;
    }

protected:
    void Awake() override;

private:
    // Not owned by the window: the grant comes after the window is gone.
    static task::Task<void> Buy(platform::scene::Ref<NoAdsOfferWindow> self,
                                std::shared_ptr<IInterstitialService> interstitials,
                                std::shared_ptr<Core::IWindowService> windows, std::string openSource);
    void SetButtonsInteractable(bool interactable);

    std::string _buyButtonPath, _priceValuePath, _titleTextPath, _descriptionTextPath;
    std::vector<std::string> _rewardViewHolderPaths;
    platform::scene::Ref<platform::ui::Text> _titleText, _descriptionText;
    platform::scene::Ref<platform::ui::Button> _buyButton;
    platform::scene::Ref<platform::ui::Text> _priceValue;
    std::vector<platform::scene::Ref<Rewards::RewardViewHolder>> _rewardViewHolders;
    std::shared_ptr<IInterstitialService> _interstitialService;
    std::shared_ptr<IPurchaseService> _purchaseService;
    std::optional<NoAdsOfferBalanceData> _offerData;
    std::string _openSource = "unknown";
    bool _isBuying = false;
    rx::CompositeDisposable _setupSubscriptions;
};

// The tower's badge while interstitials are on; a tap queues the offer window.
//
// Template settings: "button", "label".
class NoAdsOfferBadge final : public UI::BadgeView {
public:
    explicit NoAdsOfferBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IInterstitialService> interstitials) { _interstitialService = std::move(interstitials); }

    platform::ui::Button* button() const { return _button.get(); }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    std::string _buttonPath, _labelPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _label;
    std::shared_ptr<IInterstitialService> _interstitialService;
};

bool RegisterNoAdsOfferComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Shop
