#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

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
class CanvasGroup;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Shop {

class IPurchaseService;
class IShopDiscountService;

// The crossed-out store price and the "-N%" tag a real-money card shows while
// the discount promotion sells its SKU cheaper; the card's own price texts
// (its hosts) then read the discounted product's price, moved aside.
//
// Template settings: "oldPrice" (node), "oldPriceGroup" (CanvasGroup), "oldPriceAlpha" (0.6),
// "oldPriceText", "tag" (node), "tagText", "discountedPriceOffset" ([0, -14]).
class DiscountPriceView final : public Core::InnerView<> {
public:
    explicit DiscountPriceView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IShopDiscountService> discounts, std::shared_ptr<IPurchaseService> purchases);

    using InnerView::Setup;
    // Hosts may be null. Their texts now are the base prices; their places are
    // taken only the first time (or when the number of hosts changes), since a
    // running discount has already moved them.
    void Setup(std::string skuBase, std::vector<platform::ui::Text*> hostPriceTexts);
    void Refresh();

    bool isDiscountShown() const { return _isDiscountShown; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string _oldPricePath, _oldPriceGroupPath, _oldPriceTextPath, _tagPath, _tagTextPath;
    float _oldPriceAlpha;
    platform::Vector2 _discountedPriceOffset;
    platform::scene::Node* _oldPrice = nullptr;
    platform::scene::Node* _tag = nullptr;
    platform::ui::CanvasGroup* _oldPriceGroup = nullptr;
    platform::ui::Text* _oldPriceText = nullptr;
    platform::ui::Text* _tagText = nullptr;

    std::shared_ptr<IShopDiscountService> _discounts;
    std::shared_ptr<IPurchaseService> _purchases;
    std::string _skuBase;
    std::vector<platform::scene::Ref<platform::ui::Text>> _hostPriceTexts;
    std::vector<std::string> _hostBasePrices;
    std::vector<platform::Vector2> _hostBasePositions;
    rx::Disposable _activeSubscription;
    bool _isDiscountShown = false;
};

} // namespace Orchardy::Scripts::Shop
