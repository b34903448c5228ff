/*
 * Makes the hint classes known to the component registry by name.
 */
#include "orders/hints/views/HintViewComponents.h"

#include "orders/hints/views/ClickHintEffect.h"
#include "orders/hints/views/CompleteOrderHint.h"
#include "orders/hints/views/CookOrderHint.h"
#include "orders/hints/views/MergeItemsHint.h"
#include "orders/hints/views/OpenChoresHint.h"
#include "orders/hints/views/PrepareOrderHint.h"
#include "orders/hints/views/SkipCooldownHint.h"
#include "orders/hints/views/TakeRewardHint.h"
#include "orders/hints/views/TapGeneratorHint.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Orders {

// Each string is the name under which the registry holds the class, and here it equals the class
// name. A component whose name is not registered here can't be found under it by a template, so a
// new hint view needs its own entry, and renaming a string also affects the templates that use it.
void RegisterHintViewComponents(platform::scene::ComponentRegistry& registry) {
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
