#include "platform/skeleton/SkeletonComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace platform::skeleton {

void RegisterSkeletonComponents(scene::ComponentRegistry& registry, SkeletonLibrary& library) {
    registry.Register("SkeletonAnimation", [&library](scene::ComponentSettings& settings) -> std::unique_ptr<scene::Component> {
        return std::make_unique<SkeletonAnimation>(library, settings);
    });
}

} // namespace platform::skeleton
