#pragma once
#include "orders/panel/IOrderView.h"

#include "platform/math/Vector.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace platform::ui {
class RectTransform;
}
namespace Orchardy::Scripts::MergeScreen {
class MergeFieldRewardView;
}

namespace Orchardy::Scripts::Orders {

class OrderData;

// The strip of order cards beside the field as the hints, the pot table,
// tutorials and event features use it: look cards up, scroll ("snap") the
// strip to them, hold its scrolling still, claim an order from its pot.
// `OrdersPanelView` is the strip.
class IOrdersPanelView {
public:
    using OrderViewCreated = std::pair<std::shared_ptr<OrderData>, IOrderView*>;
    // Passed as `overrideSnapDuration`: use the panel's own snap duration.
    static constexpr float kDefaultSnapDuration = -1.0f;

    virtual ~IOrdersPanelView() = default;

    // Plain lookup: false and null when the order has no card.
    virtual bool TryGetOrderView(int32_t orderId, IOrderView*& view) const = 0;
    // Also reports a null order or a missing card.
    virtual bool TryGetOrderView(const OrderData* order, IOrderView*& view) const = 0;
    // The card still exists, is registered and has finished appearing.
    virtual bool IsOrderViewSettled(const IOrderView* view) const = 0;

    // Each scrolls so that the target shows and pings it; the started
    // scroll, or an empty handle when none was needed or scrolling is
    // locked. A negative `overrideSnapDuration` means the panel's own.
    virtual platform::tween::Tween SnapTo(IOrderView& view, float overrideSnapDuration = kDefaultSnapDuration) = 0;
    virtual platform::tween::Tween SnapTo(platform::ui::RectTransform& target,
                                          float overrideSnapDuration = kDefaultSnapDuration) = 0;
    // The item-th card of the strip in hierarchy order.
    virtual platform::tween::Tween SnapTo(int item, float overrideSnapDuration = kDefaultSnapDuration) = 0;
    // Moves the content to the anchored x, without a ping.
    virtual void SnapTo(platform::Vector2 anchorPos, float overrideSnapDuration = kDefaultSnapDuration) = 0;
    // Nothing (an empty handle) when the order has no card.
    virtual platform::tween::Tween SnapToOrderId(int32_t orderId, float overrideSnapDuration = kDefaultSnapDuration) = 0;
    virtual platform::tween::Tween SnapToChoresCard(float overrideSnapDuration = kDefaultSnapDuration) = 0;

    // The chores card's rectangle; null before setup.
    virtual platform::ui::RectTransform* choreCard() = 0;
    virtual MergeScreen::MergeFieldRewardView* mergeFieldRewardView() = 0;

    // While any handle is alive no snapping moves the strip; the first
    // disposal of a handle releases it.
    virtual rx::Disposable LockScroll() = 0;
    // A tap on a finished pot: claims the order through its card once the
    // card is in view. Nothing for an order without a settled card.
    virtual void ClaimFromPot(int32_t orderId) = 0;

    // (order, card) once a card is registered, just before it appears.
    virtual rx::Observable<OrderViewCreated> onOrderViewCreatedRx() const = 0;
};

} // namespace Orchardy::Scripts::Orders
