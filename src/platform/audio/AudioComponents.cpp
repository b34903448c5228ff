/*
 * Registers a factory that builds each AudioSource from its template settings; it captures
 * `system` by reference, so the system must outlive the factory's use.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform::audio {

void RegisterAudioComponents(scene::ComponentRegistry& registry, AudioSystem& system) {
    registry.Register("AudioSource", [&system](scene::ComponentSettings& settings) -> std::unique_ptr<scene::Component> {
        return std::make_unique<AudioSource>(system, settings);
    });
}

} // namespace platform::audio
