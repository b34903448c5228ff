/*
 * Plays one looping track at a time on a player it keeps for its whole life. Play starts a
 * coroutine that fades out a running track, gives its content reference back, loads the next clip
 * and fades it in.
 */
#include "core/audio/MusicService.h"

#include "core/audio/AudioPlayer.h"
#include "core/audio/IAudioPlayerFactory.h"
#include "platform/task/Forget.h"

namespace Orchardy::Scripts::Core::Audio {

MusicService::MusicService(IAudioClipLoader& clips, IAudioPlayerFactory& players)
    : _clips(clips), _audioPlayer(players.Create(_BASE_SOURCE_NAME)) {
    // The music slider of the audio system applies to this player.
    _audioPlayer->SetGroup(platform::audio::AudioGroup::Music);
}

MusicService::~MusicService() {
    *_alive = false;
}

void MusicService::SetVolume(float volume) {
    // A slider at 0.5 gives 0.07.
    _musicVolume = kVolumeShare * volume;
    _audioPlayer->SetVolume(_musicVolume);
}

void MusicService::Play(const std::string& path) {
    task::Forget(PlayAsync(path));
}

// The path is taken by value because the coroutine can outlive the caller's string.
task::Task<void> MusicService::PlayAsync(std::string path) {
    // This copy keeps the flag readable after the service is gone; it is checked after an await
    // before members are touched.
    std::shared_ptr<bool> alive = _alive;
    if (_audioPlayer->isPlaying()) {
        co_await _audioPlayer->FadeVolume(0, kFadeSeconds);
        if (!*alive) co_return;
        if (_audioPlayer->clip() && _current.handle.IsValid()) _current.handle.Dispose();
    }
    LoadedClip next = co_await _clips.Load(path);
    if (!*alive || !next.clip) co_return;
    _current = std::move(next);
    _audioPlayer->Play(_current.clip, true);
    // The volume is read after the load, so a slider change made meanwhile counts.
    co_await _audioPlayer->FadeVolume(_musicVolume, kFadeSeconds);
}

} // namespace Orchardy::Scripts::Core::Audio
