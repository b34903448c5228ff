#pragma once
#include "events/season_pass/SeasonPassConfigRepository.h"
#include "events/season_pass/SeasonPassWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class CanvasGroup;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Events::SeasonPass {

class ISeasonPassSpecialEvent;

// Sells the season's two upgrades: the golden card buys Vip, the deluxe card
// Deluxe (or the upgrade from Vip). After a purchase it leads to the main
// window, where the bought pass is paid out.
//
// Template settings: "closeButton", "goldenEnergyReward", "goldenPriceText",
// "goldenBuyButton", "goldenCanvasGroup", "goldenCheckmark", "purchasedAlpha" (0.4),
// "deluxeEnergyReward", "deluxePriceText", "deluxePointsText", "deluxeMultiplierText",
// "deluxeBuyButton".
class SeasonPassOfferWindow final : public Core::WindowWithCloseButton<SeasonPassOfferWindowData> {
public:
    explicit SeasonPassOfferWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<SeasonPassOfferWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service) { _service = std::move(service); }

    void Setup(const SeasonPassOfferWindowData& data) override;
    void Refresh();

    // "{0}% more \npoints" for the Deluxe multiplier; whole percents, halves to the even neighbour.
    static std::string MultiplierText(double multiplier);

    platform::ui::Button* goldenBuyButton() const { return _goldenBuyButton.get(); }
    platform::ui::Button* deluxeBuyButton() const { return _deluxeBuyButton.get(); }
    platform::ui::Text* deluxeMultiplierText() const { return _deluxeMultiplierText.get(); }
    bool isPurchasing() const { return _isPurchasing; }

protected:
    void Awake() override;

private:
    void SetupOffer(ESeasonPassState target, Rewards::RewardViewHolder* reward, platform::ui::Text* price);
    void HandleBuyClick(ESeasonPassState target);
    static task::Task<void> HandleBuy(platform::scene::Ref<SeasonPassOfferWindow> self, ESeasonPassState target);
    static task::Task<void> RouteToStatePayout(std::shared_ptr<Core::IWindowService> windows);
    void SetButtonsInteractable(bool isInteractable);
    bool HasPrice(const platform::scene::Ref<platform::ui::Text>& price) const;

    std::string _goldenEnergyRewardPath, _goldenPriceTextPath, _goldenBuyButtonPath, _goldenCanvasGroupPath,
        _goldenCheckmarkPath, _deluxeEnergyRewardPath, _deluxePriceTextPath, _deluxePointsTextPath,
        _deluxeMultiplierTextPath, _deluxeBuyButtonPath;
    float _purchasedAlpha;
    platform::scene::Ref<Rewards::RewardViewHolder> _goldenEnergyReward, _deluxeEnergyReward;
    platform::scene::Ref<platform::ui::Text> _goldenPriceText, _deluxePriceText, _deluxePointsText, _deluxeMultiplierText;
    platform::scene::Ref<platform::ui::Button> _goldenBuyButton, _deluxeBuyButton;
    platform::scene::Ref<platform::ui::CanvasGroup> _goldenCanvasGroup;
    platform::scene::Ref<platform::scene::Node> _goldenCheckmark;
    std::shared_ptr<ISeasonPassSpecialEvent> _service;
    // Null for a window constructed from its service alone.
    std::shared_ptr<rx::MessageBroker> _broker;
    SeasonPassOfferWindowData _data;
    rx::CompositeDisposable _subscriptions;
    bool _isPurchasing = false;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
