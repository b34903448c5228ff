/*
 * Draws one reward: Awake finds the image and text, Setup fills them in and subscribes to the
 * amount, and SetText rewrites the text on each change. Either widget may be absent, in which case
 * that half is simply not drawn.
 */
#include "orders/panel/OrderRewardView.h"

#include "orders/rewards/OrderRewards.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Orders {

namespace {

template <class T>
T* FindOn(platform::scene::Node& root, const std::string& path) {
    // An empty path means the view's own node, so a template can put the image or text straight on
    // its root.
    platform::scene::Node* found = path.empty() ? &root : root.Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}

// The rewards of an order read "+<amount>"; any other kind shows its bare amount.
std::string TextOf(const IOrderReward& reward) {
    if (const auto* simple = dynamic_cast<const SimpleOrderReward*>(&reward)) return simple->ToString();
    return std::to_string(reward.amountRx().Value());
}

} // namespace

OrderRewardView::OrderRewardView(platform::scene::ComponentSettings& settings)
    : _iconPath(settings.GetString("icon", "icon")), _pricePath(settings.GetString("price", "price")) {}

void OrderRewardView::Awake() {
    _icon = FindOn<platform::ui::Image>(node(), _iconPath);
    _priceTmp = FindOn<platform::ui::Text>(node(), _pricePath);
}

void OrderRewardView::Setup(const OrderRewardViewData& data) {
    InnerView::Setup(data);
    SetText();
    if (_icon) {
        _icon->setSprite(data.icon);
        _icon->node().setLocalScale(data.iconScale);
    }
    if (!data.reward) return;
    // The delivered value is ignored: SetText reads the amount again through _data, so the first
    // text and later ones share one format.
    collector().Add(data.reward->amountRx().AsObservable().Subscribe([this](int32_t) { SetText(); }));
}

void OrderRewardView::SetText() {
    if (!_priceTmp || !_data || !_data->reward) return;
    _priceTmp->setText(TextOf(*_data->reward));
}

} // namespace Orchardy::Scripts::Orders
