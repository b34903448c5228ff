#pragma once
#include "rewards/records/RewardData.h"
#include "ui/views/InnerView.h"

#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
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
class IPurchaseService;
class IShopService;
struct ShopBundleOfferData;

// A card selling a bundle of rewards for real money. Its active flag tells
// the carousel whether the card has something to sell.
//
// Template settings: "buyButton", "priceText", "priceInactiveText" (optional), "discount"
// (optional), "bundleRewardViewHolders" (paths), "timerIcon", "timerText", "availableText".
class BundleOfferView : public Core::InnerView<> {
public:
    explicit BundleOfferView(platform::scene::ComponentSettings& settings);
    ~BundleOfferView() override;

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IPurchaseService> purchases);

    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const { return _isActiveRx; }
    void Show() override;
    void Hide() override;
    // Rewards beyond the holders are not shown; holders beyond the rewards hide.
    void SetupBundle(const std::string& sku, const std::vector<Rewards::RewardData>& rewards);

    platform::ui::Button* buyButton() const { return _buyButton; }
    platform::ui::Text* priceText() const { return _priceText; }
    platform::ui::Text* availableText() const { return _availableText; }
    platform::ui::Text* timerText() const { return _timerText; }
    platform::scene::Node* timerIcon() const { return _timerIcon; }
    DiscountPriceView* discount() const { return _discount; }

protected:
    void Awake() override;
    IPurchaseService* purchases() const { return _purchases.get(); }
    const std::shared_ptr<IPurchaseService>& purchasesShared() const { return _purchases; }
    void SetActiveFlag(bool active) { _isActiveRx.SetValue(active); }

private:
    std::string _buyButtonPath, _priceTextPath, _priceInactiveTextPath, _discountPath, _timerIconPath, _timerTextPath,
        _availableTextPath;
    std::vector<std::string> _rewardHolderPaths;
    platform::ui::Button* _buyButton = nullptr;
    platform::ui::Text* _priceText = nullptr;
    platform::ui::Text* _priceInactiveText = nullptr;
    DiscountPriceView* _discount = nullptr;
    std::vector<Rewards::RewardViewHolder*> _bundleRewardViewHolders;
    platform::scene::Node* _timerIcon = nullptr;
    platform::ui::Text* _timerText = nullptr;
    platform::ui::Text* _availableText = nullptr;
    std::shared_ptr<IPurchaseService> _purchases;
    rx::ReactiveProperty<bool> _isActiveRx{false};
};

// The shop's card of one magic bundle, sold a few times a day.
// Template setting (besides the base ones): "bundleOfferId".
class ShopBundleOfferView final : public BundleOfferView {
public:
    static constexpr const char* kPlacement = "BundleOfferView";
    static constexpr const char* kWindowName = "ShopWindow";
    static constexpr const char* kWindowSource = "badge_click";

    explicit ShopBundleOfferView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IShopService> shop, std::shared_ptr<IPurchaseService> purchases);

    using BundleOfferView::Setup;
    void Setup() override;
    const std::string& bundleOfferId() const { return _bundleOfferId; }

private:
    void UpdateAvailability();
    static task::Task<void> PurchaseAsync(platform::scene::Ref<ShopBundleOfferView> self);

    std::string _bundleOfferId;
    std::shared_ptr<IShopService> _shop;
};

} // namespace Orchardy::Scripts::Shop
