#pragma once
#include "platform/math/Vector.h"

#include <memory>

namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::Orders {

class OrderData;

// One order card of the orders panel as other features use it: hints point
// at its claim button, the pot table claims through it, event features
// decorate it. `OrderView` is the card.
class IOrderView {
public:
    virtual ~IOrderView() = default;
    // The card's own rectangle in the strip.
    virtual platform::ui::RectTransform* rectTransform() = 0;
    // The claim button's rectangle (hints point at it).
    virtual platform::ui::RectTransform* completeButton() = 0;
    virtual platform::ui::RectTransform* avatarContainer() = 0;
    virtual platform::ui::RectTransform* contentWrapper() = 0;
    // The parent of the decor frame when the card has one, else the content wrapper.
    virtual platform::ui::RectTransform* orderDecorContainer() = 0;
    // The order the card was made for; it keeps it for life.
    virtual const std::shared_ptr<OrderData>& order() const = 0;
    // Claims at most once per card and only while the order is Completed.
    virtual bool TryClaim() = 0;
    // The centre of the reward bar's world rectangle, z = 0.
    virtual platform::Vector3 currencySpawnPosition() = 0;
};

} // namespace Orchardy::Scripts::Orders
