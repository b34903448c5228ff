/*
 * Declares the card that sells the No-Ads bundle. The host injects the services, sets the card up
 * with an offer that may be absent, and listens to an observable for a completed purchase.
 */
#pragma once
#include "shop/NoAdsOfferBalanceData.h"
#include "ui/views/InnerView.h"

#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Shop {

class DiscountPriceView;
class IInterstitialService;
class IPurchaseService;

// The No-Ads offer in the shop: its bundle and price; buying it ends the interstitials.
// Template settings: "buyButton", "priceText", "discount" (optional), "rewardViewHolders" (paths).
class NoAdsOfferView final : public Core::InnerView<NoAdsOfferBalanceData> {
public:
    // This name and the source below go with every purchase request made from the card, whichever
    // host shows it.
    static constexpr const char* kWindowName = "ShopWindow";
    static constexpr const char* kOpenSource = "badge_click";

    explicit NoAdsOfferView(platform::scene::ComponentSettings& settings);
    ~NoAdsOfferView() override;

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IInterstitialService> interstitials, std::shared_ptr<IPurchaseService> purchases);

    using InnerView::Setup;
    // No offer, or one the store has no price for, hides the card.
    void Setup(const std::optional<NoAdsOfferBalanceData>& data);
    // Expects a real offer; the optional overload above forwards here after its check.
    void Setup(const NoAdsOfferBalanceData& data) override;

    // Gives out the observable side only, so the card alone can raise the event.
    rx::Observable<rx::Unit> onPurchaseSucceededRx() const { return _onPurchaseSucceeded.AsObservable(); }
    platform::ui::Button* buyButton() const { return _buyButton; }

protected:
    void Awake() override;

private:
    // Takes a Ref instead of using this, because the card may be destroyed while the store is
    // busy.
    static task::Task<void> PurchaseAsync(platform::scene::Ref<NoAdsOfferView> self);

    std::string _buyButtonPath, _priceTextPath, _discountPath;
    std::vector<std::string> _rewardHolderPaths;
    // Filled in Awake and not owned; a pointer stays null when the template lacks the node.
    platform::ui::Button* _buyButton = nullptr;
    platform::ui::Text* _priceText = nullptr;
    DiscountPriceView* _discount = nullptr;
    // May hold null entries, since each configured path keeps its slot.
    std::vector<Rewards::RewardViewHolder*> _rewardViewHolders;
    // Makes the purchase and the grant, while the service below only supplies the price.
    std::shared_ptr<IInterstitialService> _interstitials;
    std::shared_ptr<IPurchaseService> _purchases;
    rx::Subject<rx::Unit> _onPurchaseSucceeded;
};

} // namespace Orchardy::Scripts::Shop
