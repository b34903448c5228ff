#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace platform::input {

// Lets view templates name "BoxCollider2D", "CircleCollider2D" and "PolygonCollider2D".
void RegisterPhysicsComponents(scene::ComponentRegistry& registry);

} // namespace platform::input
