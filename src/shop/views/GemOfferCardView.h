#pragma once
#include "shop/model/OutOfGemsBalance.h"
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Sequence.h"

#include <functional>
#include <memory>
#include <string>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class IRewardPresentationService;
class IRewardService;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Shop {

class DiscountPriceView;
class IPurchaseService;
class IShopService;

// A gem pack and the purchase context it is sold under (the hosting window's).
struct GemOfferCardViewData {
    Data::OutOfGemsOfferData offer;
    std::string analyticPlacement;
    std::string windowName;
    std::string windowSource;
};

// A gem pack for real money, in the shop and in the out-of-gems window. Its
// first purchase may carry extra gems, announced by a wave on the card.
//
// Template settings: "buyButton", "priceText", "discount" (optional DiscountPriceView),
// "amountText", "benefitText" (optional), "firstPurchaseHolder" (optional), "firstPurchaseText".
class GemOfferCardView final : public Core::InnerView<GemOfferCardViewData> {
public:
    static constexpr const char* firstPurchaseLabel = "First Purchase";
    static constexpr float kWaveFadeSeconds = 0.5f;
    static constexpr float kWaveHoldSeconds = 3.5f;

    explicit GemOfferCardView(platform::scene::ComponentSettings& settings);
    ~GemOfferCardView() override;

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IShopService> shop, std::shared_ptr<IPurchaseService> purchases,
                   std::shared_ptr<Rewards::IRewardService> rewards,
                   std::shared_ptr<Rewards::IRewardPresentationService> presentation);

    // Also forgets the success action: the section sets its own after each set-up.
    void Setup(const GemOfferCardViewData& data) override;

    // Run after a pack bought on this card has been granted.
    std::function<void()> onPurchaseSucceed;
    bool isFirstPurchaseActive() const { return _isFirstPurchaseActive; }
    bool isPurchasing() const { return _isPurchasing; }
    const std::string& firstPurchaseExtraLabel() const { return _firstPurchaseExtraLabel; }
    task::Task<void> PlayFirstPurchaseWaveStepAsync(float startDelay);

    platform::ui::Button* buyButton() const { return _buyButton; }
    DiscountPriceView* discount() const { return _discount; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CheckFirstPurchase();
    static task::Task<void> PurchaseAsync(platform::scene::Ref<GemOfferCardView> self);
    static task::Task<void> WaveAsync(platform::scene::Ref<GemOfferCardView> self, float startDelay);

    std::string _buyButtonPath, _priceTextPath, _discountPath, _amountTextPath, _benefitTextPath,
        _firstPurchaseHolderPath, _firstPurchaseTextPath;
    platform::ui::Button* _buyButton = nullptr;
    platform::ui::Text* _priceText = nullptr;
    DiscountPriceView* _discount = nullptr;
    platform::ui::Text* _amountText = nullptr;
    platform::ui::Text* _benefitText = nullptr;
    platform::scene::Node* _firstPurchaseHolder = nullptr;
    platform::ui::Text* _firstPurchaseText = nullptr;
    platform::ui::CanvasGroup* _firstPurchaseGroup = nullptr;

    std::shared_ptr<IShopService> _shop;
    std::shared_ptr<IPurchaseService> _purchases;
    std::shared_ptr<Rewards::IRewardService> _rewards;
    std::shared_ptr<Rewards::IRewardPresentationService> _presentation;

    Data::OutOfGemsOfferData _offer;
    std::string _firstPurchaseExtraLabel;
    bool _isFirstPurchaseActive = false;
    bool _isPurchasing = false;
    platform::tween::Sequence _seq;
};

} // namespace Orchardy::Scripts::Shop
