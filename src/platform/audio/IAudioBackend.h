#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

namespace platform::audio {

class AudioClip;
struct ClipInfo;

// A playing sound effect; 0 is no voice. Ids are never reused, so a stale id
// simply reports "not playing".
using VoiceId = uint64_t;

// The sound device as the audio system sees it: short clips on voices and one
// music stream. Volumes are final (already multiplied by master, group and
// mute) in 0..1.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Decoded data for a clip, kept in the clip; null (logged) when the file
    // cannot be decoded.
    virtual std::shared_ptr<void> Load(const std::filesystem::path& path) = 0;
    // Whether a clip's header is read as it loads, a file without one refused
    // then; otherwise the header is read when the clip is first played (its
    // length is asked), so loading a clip opens no file.
    virtual bool readsHeadersAtLoad() const { return true; }

    // 0 when no voice is free or the clip cannot play.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // False once the voice ended, was stopped, or while it is paused.
    virtual bool IsPlaying(VoiceId voice) const = 0;

    // One music stream at a time; starting one replaces the previous.
    virtual bool PlayMusic(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool IsMusicPlaying() const = 0;
};

} // namespace platform::audio
