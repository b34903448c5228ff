#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace platform::skeleton {

class SkeletonLibrary;

// Lets view templates name "SkeletonAnimation" (and "SkeletonGraphic" inside
// canvases); their "skeleton" keys are looked up in `library`, which must
// outlive every component made.
void RegisterSkeletonComponents(scene::ComponentRegistry& registry, SkeletonLibrary& library);

} // namespace platform::skeleton
