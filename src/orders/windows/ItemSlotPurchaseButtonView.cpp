/*
 * Fills the price label and passes the button's taps on to whoever subscribed to onClick(). Awake
 * finds the button and label, and Setup then writes the price and rewires the tap.
 */
#include "orders/windows/ItemSlotPurchaseButtonView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Orders {

ItemSlotPurchaseButtonView::ItemSlotPurchaseButtonView(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _priceTextPath(settings.GetString("priceText", "")) {}

void ItemSlotPurchaseButtonView::Awake() {
    InnerView::Awake();
    // An empty path stands for this node itself, so the button may sit on the template's root.
    platform::scene::Node* buttonNode = _buttonPath.empty() ? &node() : node().Find(_buttonPath);
    _button = buttonNode ? buttonNode->GetComponent<platform::ui::Button>() : nullptr;
    _priceText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _priceTextPath);
}

platform::ui::RectTransform* ItemSlotPurchaseButtonView::rectTransform() const {
    return node().GetComponent<platform::ui::RectTransform>();
}

void ItemSlotPurchaseButtonView::Setup(const ItemSlotPurchaseButtonViewData& data) {
    InnerView::Setup(data);
    // An empty price shows FREE; any other string is shown as it is.
    if (auto* text = _priceText.get()) text->setText(data.price.empty() ? kFreeLabel : data.price);
    platform::ui::Button* button = _button.get();
    // Without a button the price is still shown, but onClick() sends nothing.
    if (!button) return;
    // A slot made again for a new offer must not buy the old one as well.
    button->onClick().RemoveAllListeners();
    // Subscribers are attached to _onClick and not to the button, so removing the button's
    // listeners leaves them in place.
    button->onClick().AddListener([this] {
        PlaySound("ClickClip");
        _onClick.OnNext(rx::Unit{});
    });
}

} // namespace Orchardy::Scripts::Orders
