/*
 * Climbs from a flight's target to the currency counter that belongs to it. Both overloads first
 * cast their interface to a scene component and then share one search from its node; a failure at
 * either stage logs a warning and gives null.
 */
#include "rewards/grant/GrantRewardAnchorViewExtensions.h"

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "rewards/grant/IGrantRewardAnchor.h"
#include "rewards/presentation/IRewardCollector.h"
#include "ui/collect/ICurrencyView.h"

namespace Orchardy::Scripts::Rewards {

namespace {

UI::ICurrencyView* FindAbove(const platform::scene::Component& component) {
    auto* view = component.node().GetComponentInParent<UI::ICurrencyView>(true);
    if (!view) platform::Log::Warning("No ICurrencyView found for anchor {}.", component.node().name());
    return view;
}

} // namespace

UI::ICurrencyView* GrantRewardAnchorViewExtensions::FindCurrencyViewComponent(const IGrantRewardAnchor* transformAnchor) {
    // A cross-cast from the interface to the component side of the same object; a null argument
    // stays null here and takes the warning path.
    const auto* component = dynamic_cast<const platform::scene::Component*>(transformAnchor);
    if (!component) {
        // Without a component there is no node name to log, so the address is logged instead.
        platform::Log::Warning("TransformAnchor {} is not a GrantRewardAnchorView.",
                               static_cast<const void*>(transformAnchor));
        return nullptr;
    }
    return FindAbove(*component);
}

UI::ICurrencyView* GrantRewardAnchorViewExtensions::FindCurrencyViewComponent(const IRewardCollector* rewardCollectorView) {
    const auto* component = dynamic_cast<const platform::scene::Component*>(rewardCollectorView);
    if (!component) {
        platform::Log::Warning("No ICurrencyView found for anchor {}.", static_cast<const void*>(rewardCollectorView));
        return nullptr;
    }
    return FindAbove(*component);
}

} // namespace Orchardy::Scripts::Rewards
