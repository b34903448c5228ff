#pragma once

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentRegistry;
}

namespace platform::view {

// Lets view templates name "SpriteRenderer" and "Camera". Sprite names are
// looked up in `sprites` (may be null: then only sprite-less renderers
// load), which must outlive the registry.
void RegisterViewComponents(scene::ComponentRegistry& registry, const render::ISpriteSource* sprites);

} // namespace platform::view
