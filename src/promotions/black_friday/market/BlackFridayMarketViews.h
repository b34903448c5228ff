/*
 * Declares the sale's presentation window, the market window with its slot view and badge, and the
 * function that registers them. They share one promotion service as the source of what they show;
 * the views themselves keep little more than paths, found parts and subscriptions. Awake, which
 * finds the parts, and Construct, which brings the services, must both come before Setup, which
 * binds one to the other. The market window sets up its slot views itself.
 */
#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"
#include "promotions/black_friday/IBlackFridayPromotionService.h"
#include "promotions/black_friday/market/BlackFridayMarket.h"
#include "promotions/black_friday/views/BlackFridayBadges.h"
#include "ui/views/InnerView.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class TimerView;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Rewards {
class IRewardPresentationService;
class RewardViewHolder;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::UI {
class CurrencyCoinView;
class CurrencyEnergyView;
class CurrencyGemView;
} // namespace Orchardy::Scripts::UI

namespace Orchardy::Scripts::Promotions {

// Announces the sale with its countdown; its one button closes it.
//
// Template settings (paths): "closeButton", "timer" (a TimerView), "letsGoButton".
class BlackFridayPresentationWindow final : public Core::WindowWithCloseButton<BlackFridayPresentationWindowData> {
public:
    explicit BlackFridayPresentationWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<BlackFridayPresentationWindowData>::Construct;
    // A Construct declared here hides the base's overloads of that name, hence the using line
    // above.
    void Construct(di::Resolver& resolver) override;
    // Takes the service directly; the resolver version ends up here too. Without a service Setup
    // returns before it binds the timer or the button.
    void Construct(std::shared_ptr<IBlackFridayPromotionService> service) { _service = std::move(service); }

    void Setup(const BlackFridayPresentationWindowData& data) override;

    platform::ui::Button* letsGoButton() const { return _letsGoButton.get(); }
    Core::TimerView* timer() const { return _timer.get(); }

protected:
    void Awake() override;

private:
    std::string _timerPath, _letsGoPath;
    platform::scene::Ref<Core::TimerView> _timer;
    platform::scene::Ref<platform::ui::Button> _letsGoButton;
    std::shared_ptr<IBlackFridayPromotionService> _service;
    // What one Setup subscribed. The handlers capture this window, and the next Setup clears them
    // before it binds again.
    rx::CompositeDisposable _setupSubscriptions;
};

// One market slot: its reward, today's purchases left and its price, or
// "Sold out" at half opacity once the day's limit is reached.
//
// Template settings (paths): "reward", "counter", "buyButton", "priceText",
// "canvasGroup" (empty: the view's own node), "aura".
class BlackFridayMarketSlotView final : public Core::InnerView<int> {
public:
    static constexpr float _SOLD_OUT_ALPHA = 0.5f;
    static constexpr const char* SOLD_OUT = "Sold out";
    static constexpr const char* NOT_ENOUGH_COINS = "Not enough coins";

    explicit BlackFridayMarketSlotView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    // The presenter may be null, in which case OnBuy grants the promise directly. Without a
    // service the slot finds no balance entry and stays unbound.
    void Construct(std::shared_ptr<IBlackFridayPromotionService> service,
                   std::shared_ptr<Rewards::IRewardPresentationService> rewardsPresenter);

    // Takes the zero-based index into the service's market slots. It can be called again with
    // another index, as the earlier slot's subscriptions are dropped first.
    void Setup(const int& slot) override;
    void Refresh();

    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Text* counter() const { return _counter.get(); }
    platform::ui::Text* priceText() const { return _priceText.get(); }
    platform::ui::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }
    platform::scene::Node* aura() const { return _aura; }

protected:
    void Awake() override;

private:
    const BlackFridayMarketSlotBalanceData* config() const;
    void OnBuy();

    std::string _rewardPath, _counterPath, _buyButtonPath, _priceTextPath, _canvasGroupPath, _auraPath;
    platform::scene::Ref<Rewards::RewardViewHolder> _reward;
    platform::scene::Ref<platform::ui::Text> _counter, _priceText;
    platform::scene::Ref<platform::ui::Button> _buyButton;
    platform::scene::Ref<platform::ui::CanvasGroup> _canvasGroup;
    platform::scene::Node* _aura = nullptr;
    std::shared_ptr<IBlackFridayPromotionService> _service;
    std::shared_ptr<Rewards::IRewardPresentationService> _rewardsPresenter;
    // -1 until Setup. config() takes any negative number as no slot, so a view not yet set up
    // redraws and buys nothing.
    int _slot = -1;
    rx::CompositeDisposable _slotSubscriptions;
};

// The nine slots with the player's coins, gems and energy and the countdown
// to the next daily reset; the gems button leads to the gem shop.
//
// Template settings (paths): "closeButton", "timer", "slots" (a list), "getGemsButton",
// "coinView", "gemView", "energyView".
class BlackFridayMarketWindow final : public Core::WindowWithCloseButton<BlackFridayMarketWindowData> {
public:
    explicit BlackFridayMarketWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<BlackFridayMarketWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IBlackFridayPromotionService> service) { _service = std::move(service); }

    void Setup(const BlackFridayMarketWindowData& data) override;

    const std::vector<platform::scene::Ref<BlackFridayMarketSlotView>>& slots() const { return _slots; }
    platform::ui::Button* closeButtonView() const { return closeButton(); }
    platform::ui::Button* getGemsButton() const { return _getGemsButton.get(); }
    Core::TimerView* timer() const { return _timer.get(); }

protected:
    void Awake() override;

private:
    std::string _timerPath, _getGemsPath, _coinPath, _gemPath, _energyPath;
    // Order matters: the position of a path becomes the number of the market slot its view shows.
    std::vector<std::string> _slotPaths;
    platform::scene::Ref<Core::TimerView> _timer;
    // As long as _slotPaths after Awake. Entries without a view stay in as null references, which
    // Setup skips, so code that walks slots() must check each one.
    std::vector<platform::scene::Ref<BlackFridayMarketSlotView>> _slots;
    platform::scene::Ref<platform::ui::Button> _getGemsButton;
    platform::scene::Ref<UI::CurrencyCoinView> _coinView;
    platform::scene::Ref<UI::CurrencyGemView> _gemView;
    platform::scene::Ref<UI::CurrencyEnergyView> _energyView;
    std::shared_ptr<IBlackFridayPromotionService> _service;
    // Covers the gems button and the sale's end; the slot views keep their own subscriptions and
    // clear them in their own Setup.
    rx::CompositeDisposable _setupSubscriptions;
};

// The market's badge, counting down to the next UTC midnight.
class BlackFridayMarketBadge final : public BlackFridayBadgeView {
public:
    using BlackFridayBadgeView::BlackFridayBadgeView;

protected:
    // The market's own flag rather than the sale's, so the badge goes by the market's opening and
    // closing.
    const rx::IReadOnlyReactiveProperty<bool>& flag(IBlackFridayPromotionService& s) const override { return s.isMarketActiveRx(); }
    // The same timer the market window is given, so badge and window count down to one moment.
    Core::TimerV2& timer(IBlackFridayPromotionService& s) const override { return s.marketResetTimer(); }
    // Goes through the queue rather than opening the window directly. The source is not "auto", so
    // the market's once-per-day rule for automatic opening doesn't hold it back.
    void ShowWindow(IBlackFridayPromotionService& s) const override { s.ShowMarketWindowEnqueue("badge_click"); }
};

bool RegisterBlackFridayMarketComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Promotions
