#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"

#include <memory>
#include <string>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
class Text;
}

namespace Orchardy::Scripts::Orders {

class IOrderReward;

struct OrderRewardViewData {
    std::shared_ptr<IOrderReward> reward;
    const platform::render::Sprite* icon = nullptr;
    platform::Vector3 iconScale{1, 1, 1};
};

// One reward of an order's reward bar: "+25" beside its icon, following the amount.
//
// Template settings: "icon" (image), "price" (text), paths below this node.
class OrderRewardView final : public Core::InnerView<OrderRewardViewData> {
public:
    explicit OrderRewardView(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    void Setup(const OrderRewardViewData& data) override;
    void SetText();

    platform::ui::Text* priceText() const { return _priceTmp; }

protected:
    void Awake() override;

private:
    std::string _iconPath, _pricePath;
    platform::ui::Image* _icon = nullptr;
    platform::ui::Text* _priceTmp = nullptr;
};

} // namespace Orchardy::Scripts::Orders
