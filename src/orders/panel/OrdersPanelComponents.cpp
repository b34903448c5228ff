/*
 * Tells the component registry how to build each component of the orders panel under the name its
 * templates use. Types registered by class alone need no extra argument here, while those that
 * draw pictures or make further nodes get a maker that passes the additional pointers.
 */
#include "orders/panel/OrdersPanelComponents.h"

#include "orders/panel/ChoresCardView.h"
#include "orders/panel/CompleteOrderButtonView.h"
#include "orders/panel/IngredientView.h"
#include "orders/panel/OrderRewardBar.h"
#include "orders/panel/OrderRewardView.h"
#include "orders/panel/OrderView.h"
#include "orders/panel/OrdersPanelView.h"
#include "orders/panel/OutOfOrdersView.h"
#include "orders/panel/RewardsAndChoresHolder.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"

#include <memory>

namespace Orchardy::Scripts::Orders {

void RegisterOrdersPanelComponents(platform::scene::ComponentRegistry& registry,
                                   std::function<const platform::scene::TemplateRegistry*()> templates,
                                   const platform::render::ISpriteSource* sprites) {
    using Settings = platform::scene::ComponentSettings;
    using Made = std::unique_ptr<platform::scene::Component>;
    registry.Register<OrdersPanelView>("OrdersPanelView");
    // The makers keep this raw pointer, so the sprite source has to outlive any later creation of
    // a card.
    registry.Register("OrderView", [sprites](Settings& s) -> Made { return std::make_unique<OrderView>(s, sprites); });
    registry.Register("IngredientView", [sprites](Settings& s) -> Made { return std::make_unique<IngredientView>(s, sprites); });
    registry.Register<CompleteOrderButtonView>("CompleteOrderButtonView");
    registry.Register("OrderRewardBar", [templates, sprites](Settings& s) -> Made {
        // The function is called anew for each bar, so a registry that appears after registration
        // is still found; an empty function gives the bar null.
        return std::make_unique<OrderRewardBar>(s, templates ? templates() : nullptr, sprites);
    });
    registry.Register<OrderRewardView>("OrderRewardView");
    registry.Register<ChoresCardView>("ChoresCardView");
    registry.Register<RewardsAndChoresHolder>("RewardsAndChoresHolder");
    registry.Register<OutOfOrdersView>("OutOfOrdersView");
}

} // namespace Orchardy::Scripts::Orders
