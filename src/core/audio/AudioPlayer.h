#pragma once
#include "platform/audio/AudioGroup.h"
#include "platform/scene/Component.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>

namespace platform::audio {
class AudioClip;
class AudioSource;
} // namespace platform::audio

namespace Orchardy::Scripts::Core::Audio {

// One pooled player: the audio source on its node, with a fade that can be awaited.
class AudioPlayer final : public platform::scene::Component {
public:
    explicit AudioPlayer(platform::audio::AudioSource* source) : _audioSource(source) {}

    void Play(std::shared_ptr<platform::audio::AudioClip> clip, bool isLoop);
    void SetVolume(float volume);
    float volume() const;
    // Which slider of the audio system scales this player.
    void SetGroup(platform::audio::AudioGroup group);
    // Tweens the volume from where it is to `volume` over `fadeTime` seconds.
    task::Task<void> FadeVolume(float volume, float fadeTime);
    bool isPlaying() const;
    std::shared_ptr<platform::audio::AudioClip> clip() const;
    std::string clipName() const;
    void Stop();
    void ResetClip();
    void Dispose();

private:
    platform::audio::AudioSource* _audioSource;
};

} // namespace Orchardy::Scripts::Core::Audio
