/*
 * Makes the two particle components known to the registry by name. ParticleSystem needs its own
 * factory because its constructor takes the sprite source, which the lambda holds as a bare
 * pointer.
 */
#include "platform/particles/ParticleComponents.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemGraphic.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform::particles {

void RegisterParticleComponents(scene::ComponentRegistry& registry, const render::ISpriteSource* sprites) {
    registry.Register("ParticleSystem", [sprites](scene::ComponentSettings& settings) -> std::unique_ptr<scene::Component> {
        return std::make_unique<ParticleSystem>(sprites, settings);
    });
    registry.Register<ParticleSystemGraphic>("ParticleSystemGraphic");
}

} // namespace platform::particles
