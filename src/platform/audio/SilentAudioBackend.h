#pragma once
#include "platform/audio/IAudioBackend.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {
class FrameLoop;
}

namespace platform::audio {

// Plays nothing and writes down everything, for tests and headless runs. A
// voice lasts its clip's length in unscaled frame-loop time (looping ones
// until stopped), so "is it still playing" answers as on a real device.
class SilentAudioBackend final : public IAudioBackend {
public:
    enum class EventKind { Play, Stop, Pause, Resume, Volume, MusicPlay, MusicStop, MusicVolume };
    struct Event {
        EventKind kind;
        std::string clip; // empty for music volume and music stop
        VoiceId voice = 0;
        float volume = 0;
        bool loop = false;
        double time = 0; // unscaled frame-loop time
        int64_t frame = 0;
    };

    // When a clip's header (its length) is read: as it loads, refusing a file
    // that has none as a device would; or when it is first played, which a
    // headless game takes so that its start opens no sound file (a clip
    // without a header then plays as a voice that has ended).
    enum class Headers { AtLoad, OnFirstPlay };

    // `maxVoices` mimics a device with that many channels.
    explicit SilentAudioBackend(const FrameLoop& loop, size_t maxVoices = 32, Headers headers = Headers::AtLoad);

    // The newest plays, stops and volume changes: past 2 x kKeptEvents the
    // oldest go, so a long headless run does not grow with its sounds.
    static constexpr size_t kKeptEvents = 2048;
    const std::vector<Event>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    size_t playingCount() const;
    float musicVolume() const { return musicVolume_; }
    const std::string& musicClip() const { return musicClip_; }

    std::shared_ptr<void> Load(const std::filesystem::path& path) override;
    bool readsHeadersAtLoad() const override { return headers_ == Headers::AtLoad; }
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
    struct Voice {
        std::string clip;
        double length = 0;
        bool loop = false;
        double startedAt = 0;   // of the current run, after a resume
        double playedBefore = 0; // seconds played before the last pause
        bool paused = false;
    };

    double Now() const;
    bool Finished(const Voice& voice) const;
    void Record(EventKind kind, std::string clip, VoiceId voice, float volume, bool loop = false);
    void DropFinished();

    const FrameLoop& loop_;
    size_t maxVoices_;
    Headers headers_;
    VoiceId nextVoice_ = 1;
    std::map<VoiceId, Voice> voices_;
    std::vector<Event> events_;
    std::string musicClip_;
    Voice music_;
    bool musicOn_ = false;
    float musicVolume_ = 1;
};

} // namespace platform::audio
