/*
 * Declares the two views of the diamond pack offer, a selling window and a tower badge, and the
 * call that registers components with the scene registry. Both views are built from component
 * settings and share an IDiamondPackOfferService. Each has one Construct overload that takes a
 * resolver and one that takes its services directly. The window is then given its offer through
 * Setup, whereas the badge's SetupBadge takes no data.
 */
#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "promotions/diamond_pack/DiamondPackOfferService.h"
#include "ui/badges/BadgeView.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
// These names are used here only by pointer, by reference or through Ref, so declarations are
// enough. A source file that calls into them must include their headers itself.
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
class IPurchaseService;
}

namespace Orchardy::Scripts::Promotions {

// Sells the diamond bundle in force with the run's countdown. While a
// purchase is in progress neither button works; a purchase closes the
// window first and pays the bundle after.
//
// Template settings: "closeButton", "buyButton", "priceValue", "timerValue", "rewardViewHolders" (paths).
class DiamondPackOfferWindow final : public Core::WindowWithCloseButton<DiamondPackOfferWindowData> {
public:
    static constexpr double kBuyThrottleSeconds = 0.2;

    explicit DiamondPackOfferWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<DiamondPackOfferWindowData>::Construct;
    // Declaring Construct in this class hides the base overloads of that name; the using line
    // above keeps them callable on this type.
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IDiamondPackOfferService> diamondPack, std::shared_ptr<Shop::IPurchaseService> purchases);

    void Setup(const DiamondPackOfferWindowData& data) override;

    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }
    platform::ui::Text* priceValue() const { return _priceValue.get(); }
    platform::ui::Text* timerValue() const { return _timerValue.get(); }
    // Returned by reference: the list is valid only as long as the window, and a holder of the
    // reference sees later changes to it.
    const std::vector<platform::scene::Ref<Rewards::RewardViewHolder>>& rewardViewHolders() const {
        return _rewardViewHolders;
    }

protected:
    void Awake() override;

private:
    void SetButtonsInteractable(bool interactable);
    // Static, with every argument passed by value. The coroutine frame owns its copies of the
    // services, the offer and the source, so a suspended purchase need not read them through a
    // window that may be gone. A reference parameter could dangle after the first suspension.
    static task::Task<void> Buy(platform::scene::Ref<DiamondPackOfferWindow> self,
                                std::shared_ptr<IDiamondPackOfferService> diamondPack,
                                std::shared_ptr<Core::IWindowService> windows, DiamondPackOfferBalanceData offer,
                                std::string openSource);

    std::string _buyButtonPath, _priceValuePath, _timerValuePath;
    std::vector<std::string> _rewardViewHolderPaths;
    platform::scene::Ref<platform::ui::Button> _buyButton;
    platform::scene::Ref<platform::ui::Text> _priceValue, _timerValue;
    std::vector<platform::scene::Ref<Rewards::RewardViewHolder>> _rewardViewHolders;
    std::shared_ptr<IDiamondPackOfferService> _diamondPackService;
    std::shared_ptr<Shop::IPurchaseService> _purchaseService;
    // Empty on a new window, so test it before dereferencing.
    std::optional<DiamondPackOfferBalanceData> _offer;
    std::string _openSource = "unknown";
    bool _isBuying = false;
    rx::CompositeDisposable _setupSubscriptions;
};

// The tower's badge of a diamond run, with its countdown; a tap queues the window.
//
// Template settings: "button", "timerText".
class DiamondPackOfferBadge final : public UI::BadgeView {
public:
    explicit DiamondPackOfferBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    // Only stores the service; no timer or subscription starts here.
    void Construct(std::shared_ptr<IDiamondPackOfferService> diamondPack) { _diamondPackService = std::move(diamondPack); }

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
    std::shared_ptr<IDiamondPackOfferService> _diamondPackService;
    rx::Disposable _timerCollector;
};

bool RegisterDiamondPackComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Promotions
