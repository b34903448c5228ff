#include "events/mini_merge/views/MiniMergeViewComponents.h"

#include "events/mini_merge/views/MiniMergeOrderWidget.h"
#include "events/mini_merge/views/MiniMergeTowerBadge.h"
#include "events/mini_merge/views/MiniMergeWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

bool RegisterMiniMergeViewComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<MiniMergeWindow>("MiniMergeWindow") && registry.Register<MiniMergeTowerBadge>("MiniMergeTowerBadge") &&
           registry.Register<MiniMergeOrderWidget>("MiniMergeOrderWidget");
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
