#pragma once
#include "core/audio/IAudioPlayerFactory.h"

namespace platform::audio {
class AudioSystem;
}
namespace platform::scene {
class Node;
class SceneManager;
} // namespace platform::scene

namespace Orchardy::Scripts::Core::Audio {

// Makes players under one "Audio" node in the persistent scene, so sounds
// survive scene changes. The players live for the whole run.
class AudioPlayerFactory final : public IAudioPlayerFactory {
public:
    AudioPlayerFactory(platform::scene::SceneManager& scenes, platform::audio::AudioSystem& audio)
        : _scenes(scenes), _audio(audio) {}

    AudioPlayer* Create(const std::string& nameBase) override;
    int playersCount() const { return _PlayersCount; }

private:
    platform::scene::SceneManager& _scenes;
    platform::audio::AudioSystem& _audio;
    int _PlayersCount = 0;
    platform::scene::Node* _audioGoParent = nullptr;
};

} // namespace Orchardy::Scripts::Core::Audio
