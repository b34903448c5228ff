/*
 * Maps component type names to factories that build each component from its template settings. The
 * sprite factories capture the source pointer by value and pass it on each time a component is
 * built, not at registration. With a null source, a template that names a sprite gets a recorded
 * problem and a component without one.
 */
#include "platform/view/ViewComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/view/Camera.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/SortingGroup.h"
#include "platform/view/SpriteMask.h"
#include "platform/view/SpriteRenderer.h"

namespace platform::view {

void RegisterViewComponents(scene::ComponentRegistry& registry, const render::ISpriteSource* sprites) {
    registry.Register("SpriteRenderer", [sprites](scene::ComponentSettings& settings) -> std::unique_ptr<scene::Component> {
        return std::make_unique<SpriteRenderer>(settings, sprites);
    });
    // Registered by type alone, with no factory given here.
    registry.Register<Camera>("Camera");
    registry.Register("SpriteMask", [sprites](scene::ComponentSettings& settings) -> std::unique_ptr<scene::Component> {
        return std::make_unique<SpriteMask>(settings, sprites);
    });
    registry.Register("MeshRenderer", [](scene::ComponentSettings& settings) -> std::unique_ptr<scene::Component> {
        return std::make_unique<MeshRenderer>(settings);
    });
    registry.Register("SortingGroup", [](scene::ComponentSettings& settings) -> std::unique_ptr<scene::Component> {
        return std::make_unique<SortingGroup>(settings);
    });
}

} // namespace platform::view
