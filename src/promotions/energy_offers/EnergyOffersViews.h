#pragma once
#include "core/time/TimerV2.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "promotions/OutOfEnergyWindowData.h"
#include "promotions/energy_offers/EnergyRushService.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
}
namespace Orchardy::Scripts::Shop {
class IAdMediationService;
class IPurchaseService;
} // namespace Orchardy::Scripts::Shop

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Promotions {

class IOutOfEnergyService;

// Refills energy: 100 for gems ("FREE" for a new player's first pack) and 15
// for a rewarded advert while the day's allowance lasts. A close without a
// gem purchase or a started advert is told to the service once.
//
// Template settings: "closeButton", "energyForGems", "energyForAd", "energyPriceInGems",
// "buyButton", "adButton", "adLayout", "seasonPassOffer" (the node a season pass entry fills).
class OutOfEnergyWindow final : public Core::WindowWithCloseButton<OutOfEnergyWindowData> {
public:
    static constexpr double kClickThrottleSeconds = 0.5;

    explicit OutOfEnergyWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<OutOfEnergyWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Rewards::ICurrencyService> currency, std::shared_ptr<IOutOfEnergyService> outOfEnergy,
                   std::shared_ptr<Shop::IAdMediationService> ads);

    void Setup(const OutOfEnergyWindowData& data) override;

    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Button* adButton() const { return _adButton.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }
    platform::ui::Text* energyPriceInGems() const { return _energyPriceInGems.get(); }
    platform::scene::Node* adLayout() const { return _adLayout; }
    platform::scene::Node* seasonPassOffer() const { return _seasonPassOffer; }

protected:
    void Awake() override;

private:
    void UpdateAdLayout();
    // The panel keeps the height of what it shows: without the advert offer or the pass's entry
    // it shrinks by their rows rather than leave its lower half empty.
    void FitPanel();
    void OnBuy();
    void OnAd();

    std::string _energyForGemsPath, _energyForAdPath, _pricePath, _buyButtonPath, _adButtonPath, _adLayoutPath,
        _seasonPassPath;
    platform::scene::Ref<platform::ui::Text> _energyForGems, _energyForAd, _energyPriceInGems;
    platform::scene::Ref<platform::ui::Button> _buyButton, _adButton;
    platform::scene::Node* _adLayout = nullptr;
    platform::scene::Node* _seasonPassOffer = nullptr;
    float _panelFullHeight = -1;
    std::shared_ptr<Rewards::ICurrencyService> _currency;
    std::shared_ptr<IOutOfEnergyService> _outOfEnergy;
    std::shared_ptr<Shop::IAdMediationService> _ads;
    // Null for a window constructed from its services alone.
    std::shared_ptr<rx::MessageBroker> _broker;
    bool _closedWithPurchase = false;
    bool _closeReported = false;
    // Outlives the collector, which the close clears first.
    rx::CompositeDisposable _closeWatch;
    rx::CompositeDisposable _setupSubscriptions;
};

// Sells the energy rush bundle while its own countdown runs; the countdown
// closes the window, and pauses its ticks (not its end) during a purchase.
//
// Template settings: "closeButton", "rewardAmount", "buyButton", "priceValue", "timerValue", "amountTag".
class EnergyRushWindow final : public Core::WindowWithCloseButton<EnergyRushWindowData> {
public:
    static constexpr double kClickThrottleSeconds = 0.5;

    explicit EnergyRushWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<EnergyRushWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Shop::IPurchaseService> purchases, std::shared_ptr<IEnergyRushService> energyRush);

    void Setup(const EnergyRushWindowData& data) override;
    void OnShowed() override;

    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Text* priceValue() const { return _priceValue.get(); }
    platform::ui::Text* timerValue() const { return _timerValue.get(); }
    platform::ui::Text* rewardAmount() const { return _rewardAmount.get(); }
    Core::TimerV2* timer() const { return _timer.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static task::Task<void> Buy(platform::scene::Ref<EnergyRushWindow> self, std::shared_ptr<IEnergyRushService> energyRush,
                                std::shared_ptr<Core::IWindowService> windows, std::string openSource);

    std::string _rewardAmountPath, _buyButtonPath, _priceValuePath, _timerValuePath, _amountTagPath;
    platform::scene::Ref<platform::ui::Text> _rewardAmount, _priceValue, _timerValue;
    platform::scene::Ref<platform::ui::Button> _buyButton;
    platform::scene::Node* _amountTag = nullptr;
    std::shared_ptr<Shop::IPurchaseService> _purchaseService;
    std::shared_ptr<IEnergyRushService> _energyRushService;
    std::optional<EnergyRushBalanceData> _offer;
    std::unique_ptr<Core::TimerV2> _timer;
    std::string _openSource = "unknown";
    bool _isBuying = false;
    rx::CompositeDisposable _setupSubscriptions;
};

bool RegisterEnergyOffersComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Promotions
