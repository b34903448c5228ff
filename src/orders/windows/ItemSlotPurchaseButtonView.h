/*
 * Declares a buy button view that puts a subject between the button and its subscribers. Setup
 * connects the button to _onClick, and outside code sees only the observable side of it through
 * onClick(), so only this class can send a tap.
 */
#pragma once
#include "orders/windows/ItemDetailsSectionData.h"
#include "ui/views/InnerView.h"

#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Ref.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class RectTransform;
class Text;
}

namespace Orchardy::Scripts::Orders {

// The buy button laid over a chain slot whose level a flash sale sells.
// Template settings: "button" (path; empty: this node), "priceText" (path).
class ItemSlotPurchaseButtonView : public Core::InnerView<ItemSlotPurchaseButtonViewData> {
public:
    // Shown in place of an empty price, which is what ItemSlotPurchaseButtonViewData::free()
    // carries.
    static constexpr const char* kFreeLabel = "FREE";

    explicit ItemSlotPurchaseButtonView(platform::scene::ComponentSettings& settings);

    void Setup(const ItemSlotPurchaseButtonViewData& data) override;

    rx::Observable<rx::Unit> onClick() const { return _onClick.AsObservable(); }
    // The button and the label may be null if the template's paths lead to no such component.
    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* priceText() const { return _priceText.get(); }
    platform::ui::RectTransform* rectTransform() const;

protected:
    void Awake() override;

private:
    std::string _buttonPath, _priceTextPath;
    rx::Subject<rx::Unit> _onClick;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _priceText;
};

} // namespace Orchardy::Scripts::Orders
