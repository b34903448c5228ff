#pragma once
#include <functional>

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentRegistry;
class TemplateRegistry;
}

namespace Orchardy::Scripts::Orders {

// The orders panel's components for its templates: "OrdersPanelView",
// "OrderView", "IngredientView", "CompleteOrderButtonView", "OrderRewardBar",
// "OrderRewardView", "ChoresCardView", "RewardsAndChoresHolder",
// "OutOfOrdersView". The bar makes its reward views from `templates` (asked
// when a bar is made); pictures come from `sprites`.
void RegisterOrdersPanelComponents(platform::scene::ComponentRegistry& registry,
                                   std::function<const platform::scene::TemplateRegistry*()> templates,
                                   const platform::render::ISpriteSource* sprites);

} // namespace Orchardy::Scripts::Orders
