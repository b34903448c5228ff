/*
 * Simulates playback as bookkeeping: voices and music are start times and lengths checked against
 * the frame loop's unscaled clock, and calls that take effect are appended to an event list.
 * Nothing expires on its own; Finished works out from the clock whether a voice has run its
 * length, and Play sweeps finished voices before it counts the occupied ones. Music has a slot of
 * its own beside the voice map and uses up no voice.
 */
#include "platform/audio/SilentAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/FrameLoop.h"

#include <iterator>

namespace platform::audio {

SilentAudioBackend::SilentAudioBackend(const FrameLoop& loop, size_t maxVoices, Headers headers)
    : loop_(loop), maxVoices_(maxVoices), headers_(headers) {}

double SilentAudioBackend::Now() const { return loop_.unscaledTime(); }

bool SilentAudioBackend::Finished(const Voice& voice) const {
    if (voice.loop) return false;
    // A 3 s clip started at 10, paused at 11 and resumed at 20 has playedBefore 1 and startedAt
    // 20, so it ends at 22.
    const double played = voice.playedBefore + (voice.paused ? 0 : Now() - voice.startedAt);
    // Frame times are sums of float steps; a hair short of the end is the end.
    return played >= voice.length - 1e-9;
}

void SilentAudioBackend::Record(EventKind kind, std::string clip, VoiceId voice, float volume, bool loop) {
    // On reaching 4096 events the newest 2047 stay, and the one being added makes 2048.
    if (events_.size() >= 2 * kKeptEvents)
        events_.erase(events_.begin(), events_.end() - static_cast<std::ptrdiff_t>(kKeptEvents - 1));
    events_.push_back({kind, std::move(clip), voice, volume, loop, Now(), loop_.frameCount()});
}

void SilentAudioBackend::DropFinished() {
    std::erase_if(voices_, [this](const auto& entry) { return Finished(entry.second); });
}

size_t SilentAudioBackend::playingCount() const {
    size_t count = 0;
    for (const auto& [id, voice] : voices_)
        if (!voice.paused && !Finished(voice)) ++count;
    return count;
}

std::shared_ptr<void> SilentAudioBackend::Load(const std::filesystem::path&) {
    // Nothing to decode; any non-null handle marks the clip as loaded.
    return std::make_shared<int>(0);
}

VoiceId SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    DropFinished();
    // Paused voices still hold their place. A return of 0 means no voice was given; real ids start
    // at 1 and count upwards.
    if (voices_.size() >= maxVoices_) return 0;
    const VoiceId id = nextVoice_++;
    voices_[id] = Voice{clip.name(), clip.length(), loop, Now(), 0, false};
    Record(EventKind::Play, clip.name(), id, volume, loop);
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Record(EventKind::Stop, it->second.clip, voice, 0);
    voices_.erase(it);
}

void SilentAudioBackend::Pause(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused || Finished(it->second)) return;
    // The current run is added up before the flag flips, because Finished ignores startedAt for a
    // paused voice.
    it->second.playedBefore += Now() - it->second.startedAt;
    it->second.paused = true;
    Record(EventKind::Pause, it->second.clip, voice, 0);
}

void SilentAudioBackend::Resume(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    it->second.startedAt = Now();
    Record(EventKind::Resume, it->second.clip, voice, 0);
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Record(EventKind::Volume, it->second.clip, voice, volume);
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused && !Finished(it->second);
}

bool SilentAudioBackend::PlayMusic(const AudioClip& clip, float volume, bool loop) {
    // Music already playing is replaced without a MusicStop event.
    music_ = Voice{clip.name(), clip.length(), loop, Now(), 0, false};
    musicClip_ = clip.name();
    musicOn_ = true;
    musicVolume_ = volume;
    Record(EventKind::MusicPlay, clip.name(), 0, volume, loop);
    return true;
}

void SilentAudioBackend::StopMusic() {
    if (!musicOn_) return;
    musicOn_ = false;
    Record(EventKind::MusicStop, musicClip_, 0, 0);
    musicClip_.clear();
}

void SilentAudioBackend::SetMusicVolume(float volume) {
    // Sending the current volume again leaves no event, so repeated calls with the same value do
    // not fill the list.
    if (volume == musicVolume_) return;
    musicVolume_ = volume;
    Record(EventKind::MusicVolume, musicClip_, 0, volume);
}

// musicOn_ stays set after a track runs out, until StopMusic clears it.
bool SilentAudioBackend::IsMusicPlaying() const { return musicOn_ && !Finished(music_); }

} // namespace platform::audio
