#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Tower {

// For the tower's templates. Paths are node paths from the template's root.
// "TowerInteraction" ("camera": the node of the camera it sees through,
// the main camera without; once started it hands every locked wall under
// the root its wall hits), "TowerOnTapVfx" ("particleSystem": a path below it, "camera",
// "towerInteraction"; "referenceOrthoSize", "referenceScale") and
// "TowerCameraController" (on the camera's node; "towerInteraction", the
// sizes, "zoomPower", "scrollInertiaTime", and the eases by name
// "scrollInertiaEaseType", "zoomInertiaEase"). False when registered already.
bool RegisterTowerInputComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Tower
