#pragma once

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentRegistry;
}

namespace platform::particles {

// Lets view templates name "ParticleSystem" (and "ParticleSystemGraphic"
// inside canvases). Particle sprites are looked up in `sprites` (may be
// null: squares), which must outlive every component made.
void RegisterParticleComponents(scene::ComponentRegistry& registry, const render::ISpriteSource* sprites);

} // namespace platform::particles
