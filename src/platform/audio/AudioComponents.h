#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace platform::audio {

class AudioSystem;

// Lets view templates name "AudioSource"; the sources made play on `system`.
void RegisterAudioComponents(scene::ComponentRegistry& registry, AudioSystem& system);

} // namespace platform::audio
