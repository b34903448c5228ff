/*
 * Registers the click effect and eight hint components with the scene's component registry, each
 * under a string equal to its class name.
 */
#include "orders/hints/HintViewComponents.h"

#include "orders/hints/ClickHintEffect.h"
#include "orders/hints/CompleteOrderHint.h"
#include "orders/hints/CookOrderHint.h"
#include "orders/hints/MergeItemsHint.h"
#include "orders/hints/OpenChoresHint.h"
#include "orders/hints/PrepareOrderHint.h"
#include "orders/hints/SkipCooldownHint.h"
#include "orders/hints/TakeRewardHint.h"
#include "orders/hints/TapGeneratorHint.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Orders {

void RegisterHintViewComponents(platform::scene::ComponentRegistry& registry) {
    // The names are literals, so renaming a class does not change the name it is registered under.
    // Change a string only together with whatever refers to the component by it.
    registry.Register<ClickHintEffect>("ClickHintEffect");
    registry.Register<CompleteOrderHint>("CompleteOrderHint");
    registry.Register<OpenChoresHint>("OpenChoresHint");
    registry.Register<TakeRewardHint>("TakeRewardHint");
    registry.Register<CookOrderHint>("CookOrderHint");
    registry.Register<PrepareOrderHint>("PrepareOrderHint");
    registry.Register<MergeItemsHint>("MergeItemsHint");
    registry.Register<SkipCooldownHint>("SkipCooldownHint");
    registry.Register<TapGeneratorHint>("TapGeneratorHint");
}

} // namespace Orchardy::Scripts::Orders
