#pragma once
#include "platform/audio/IAudioBackend.h"

#include <memory>
#include <vector>

namespace platform::audio {

// SDL2_mixer: clips are decoded chunks played on mixer channels, music is a
// streamed file. Opens the mixer library and the audio device on
// construction; check isOpen() — a machine without either keeps running
// with every call doing nothing.
class MixerAudioBackend final : public IAudioBackend {
public:
    explicit MixerAudioBackend(int channels = 16, int frequency = 44100);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool isOpen() const { return open_; }

    std::shared_ptr<void> Load(const std::filesystem::path& path) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    bool PlayMusic(const AudioClip& clip, float volume, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;

private:
    struct MusicStream;
    // The channel a voice still owns, or -1 once another voice took it.
    int ChannelOf(VoiceId voice) const;

    bool open_ = false;
    // The mixer library was opened (it is not when the machine lacks it).
    bool loaded_ = false;
    bool initialisedAudio_ = false;
    VoiceId nextVoice_ = 1;
    // The voice each mixer channel was last given.
    std::vector<VoiceId> channelVoice_;
    std::unique_ptr<MusicStream> music_;
};

} // namespace platform::audio
