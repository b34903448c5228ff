#include "platform/skeleton/SkeletonComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"

namespace platform::skeleton {

// Registers one factory per component name; the factories hold the library by reference and use it
// when they are called, so it must live as long as the registry can still call them.
void RegisterSkeletonComponents(scene::ComponentRegistry& registry, SkeletonLibrary& library) {
    registry.Register("SkeletonAnimation", [&library](scene::ComponentSettings& settings) -> std::unique_ptr<scene::Component> {
        return std::make_unique<SkeletonAnimation>(library, settings);
    });
    registry.Register("SkeletonGraphic", [&library](scene::ComponentSettings& settings) -> std::unique_ptr<scene::Component> {
        return std::make_unique<SkeletonGraphic>(library, settings);
    });
}

} // namespace platform::skeleton
