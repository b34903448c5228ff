/*
 * Declares three views over the same IStarterPackService: a window, a shop card and a tower badge.
 * Each one is built from component settings and gets its services through Construct, which comes
 * as a resolver overload and as a typed overload taking the services directly. The window and the
 * card keep the offer in an optional and hand a copy of it to a static Buy task. Each view has its
 * own SetupTimer, so a change to the countdown in one does not reach the others.
 */
#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "promotions/PromotionOfferData.h"
#include "promotions/starter_pack/StarterPackService.h"
#include "shop/views/BundleOfferView.h"
#include "ui/badges/BadgeView.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
// The header names these types only through references, pointers and pointer-like handles, so
// forward declarations are enough. Code that calls into them needs their own headers.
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
class DiscountPriceView;
class IPurchaseService;
} // namespace Orchardy::Scripts::Shop

namespace Orchardy::Scripts::Promotions {

// Always sells the full bundle, with the regular period's countdown or
// "Last Chance!" once it is over. A purchase closes the window first and
// pays the bundle after.
//
// Template settings: "closeButton", "buyButton", "priceValue", "timerValue", "discount" (optional),
// "rewardViewHolders" (paths, in reward order).
class StarterPackWindow final : public Core::WindowWithCloseButton<StarterPackWindowData> {
public:
    static constexpr const char* kLastChance = "Last Chance!";

    explicit StarterPackWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<StarterPackWindowData>::Construct;
    // The using-declaration above keeps the base's Construct overloads callable on this type; the
    // two declared here would otherwise hide them by name.
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Shop::IPurchaseService> purchases, std::shared_ptr<IStarterPackService> starterPack);

    void Setup(const StarterPackWindowData& data) override;

    // These accessors hand out plain pointers, which carry no ownership: a caller must not delete
    // them or keep them beyond the view.
    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }
    platform::ui::Text* priceValue() const { return _priceValue.get(); }
    platform::ui::Text* timerValue() const { return _timerValue.get(); }
    const std::vector<platform::scene::Ref<Rewards::RewardViewHolder>>& rewardViewHolders() const {
        return _rewardViewHolders;
    }

protected:
    void Awake() override;

private:
    void SetupTimer();
    // Static and by value on purpose of lifetime: the task has no implicit this, and its offer and
    // open source are its own copies. The window closes before the bundle is paid, so a later
    // change to _offer or _openSource cannot alter a purchase under way.
    static task::Task<void> Buy(platform::scene::Ref<StarterPackWindow> self, std::shared_ptr<IStarterPackService> starterPack,
                                std::shared_ptr<Core::IWindowService> windows, StarterPackOfferData offer,
                                std::string openSource);

    std::string _buyButtonPath, _priceValuePath, _timerValuePath, _discountPath;
    // Order matters: the path at index 0 belongs to the first reward, the one at index 1 to the
    // second.
    std::vector<std::string> _rewardViewHolderPaths;
    platform::scene::Ref<platform::ui::Button> _buyButton;
    platform::scene::Ref<platform::ui::Text> _priceValue, _timerValue;
    // Not owned, and null by default because the template may leave "discount" out; check it
    // before use.
    Shop::DiscountPriceView* _discount = nullptr;
    std::vector<platform::scene::Ref<Rewards::RewardViewHolder>> _rewardViewHolders;
    std::shared_ptr<Shop::IPurchaseService> _purchaseService;
    std::shared_ptr<IStarterPackService> _starterPackService;
    // Empty until an offer is stored. Buy takes a plain StarterPackOfferData, so there must be a
    // value here before a purchase can start.
    std::optional<StarterPackOfferData> _offer;
    // Stands as the open source until another value is assigned.
    std::string _openSource = "unknown";
    // Groups subscriptions so that they can be ended together.
    rx::CompositeDisposable _setupSubscriptions;
};

// The shop's card of the starter pack: whichever bundle is in force, with the
// regular countdown, "Last chance!" after it, no timer while simplified.
class StarterPackBundleOfferView final : public Shop::BundleOfferView {
public:
    static constexpr const char* kPlacement = "StarterPackBundleOfferView";
    static constexpr const char* kWindowName = "ShopWindow";
    static constexpr const char* kWindowSource = "badge_click";

    explicit StarterPackBundleOfferView(platform::scene::ComponentSettings& settings) : BundleOfferView(settings) {}

    void Construct(di::Resolver& resolver) override;
    // Only the starter pack service has a field in this class; the purchase service is not kept
    // here.
    void Construct(std::shared_ptr<IStarterPackService> starterPack, std::shared_ptr<Shop::IPurchaseService> purchases);

    using BundleOfferView::Setup;
    // Overrides the overload without parameters; the using-declaration above keeps the base's
    // other Setup overloads visible beside it.
    void Setup() override;

    // Returns a reference to the live field, so it may be empty and its content follows later
    // changes; copy it to keep a fixed offer.
    const std::optional<StarterPackOfferData>& offer() const { return _offer; }

private:
    void SetupStarterPackOffer();
    void SetupTimer();
    void BuyButtonPressed();
    // Owns its arguments like the window's Buy, but takes neither a window service nor an open
    // source.
    static task::Task<void> Buy(platform::scene::Ref<StarterPackBundleOfferView> self,
                                std::shared_ptr<IStarterPackService> starterPack, StarterPackOfferData offer);

    std::shared_ptr<IStarterPackService> _starterPackService;
    std::optional<StarterPackOfferData> _offer;
};

// The tower's badge of the regular period, with its countdown; a tap opens the window.
//
// Template settings: "button", "timerText".
class StarterPackBadge final : public UI::BadgeView {
public:
    explicit StarterPackBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    // Only stores the service; no subscription or refresh starts here, so it has to run before any
    // code that reads _starterPackService.
    void Construct(std::shared_ptr<IStarterPackService> starterPack) { _starterPackService = std::move(starterPack); }

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void UpdateState();
    void SetupTimer();

    std::string _buttonPath, _timerTextPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    std::shared_ptr<IStarterPackService> _starterPackService;
    // A single handle, so the badge tracks one countdown subscription at a time, where the window
    // groups several.
    rx::Disposable _timerSubscription;
};

bool RegisterStarterPackComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Promotions
