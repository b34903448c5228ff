#pragma once
#include "platform/audio/AudioGroup.h"
#include "platform/audio/IAudioBackend.h"
#include "platform/scene/Component.h"

#include <memory>

namespace platform::scene {
class ComponentSettings;
}

namespace platform::audio {

class AudioClip;
class AudioSystem;

// Plays one clip at a time on a node. Its volume is its own level; the
// device gets it multiplied by the master and group sliders. A source whose
// node is deactivated or destroyed stops.
class AudioSource final : public scene::Component {
public:
    explicit AudioSource(AudioSystem& system);
    // From a view template: "volume" (0..1), "loop", "group" ("Sfx"/"Music").
    AudioSource(AudioSystem& system, scene::ComponentSettings& settings);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the one playing.
    void setClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void setVolume(float volume);
    AudioGroup group() const { return group_; }
    void setGroup(AudioGroup group);

    // From the start of the clip, replacing what this source played.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // True from Play until the clip ends or is stopped; false while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

protected:
    void OnDisable() override;

private:
    friend class AudioSystem;
    void ApplyVolume();

    AudioSystem* system_;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    AudioGroup group_ = AudioGroup::Sfx;
    VoiceId voice_ = 0;
    bool paused_ = false;
};

} // namespace platform::audio
