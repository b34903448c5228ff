/*
 * Ties each concrete collider type to the string it is registered under, so changing a string here
 * breaks the templates that still use the old one.
 */
#include "platform/input/PhysicsComponents.h"

#include "platform/input/BoxCollider2D.h"
#include "platform/input/CircleCollider2D.h"
#include "platform/input/PolygonCollider2D.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform::input {

void RegisterPhysicsComponents(scene::ComponentRegistry& registry) {
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<CircleCollider2D>("CircleCollider2D");
    registry.Register<PolygonCollider2D>("PolygonCollider2D");
}

} // namespace platform::input
