/*
 * Plays effects on a fixed pool of players created up front. Play starts the haptic, then a
 * coroutine takes a player, finds the clip among the preloaded ones or loads it, and waits until
 * the sound ends before returning the player. Preloaded clips keep their content reference, while
 * clips loaded on demand give theirs back after playing. Coroutines hold a copy of the alive flag
 * and check it after waiting, since the service may be destroyed meanwhile.
 */
#include "core/audio/SoundService.h"

#include "core/audio/AudioPlayer.h"
#include "core/audio/IAudioPlayerFactory.h"
#include "core/audio/IHapticService.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <exception>
#include <utility>

namespace Orchardy::Scripts::Core::Audio {
namespace {

// These must match the values in AudioPaths, as the cache is searched by the same text.
constexpr const char* kPreloads[] = {"GenerateItemClip",   "GemCollectClip",     "EnergyCollectClip", "CoinCollectClip",
                                     "RewardFlyingClip_1", "RewardFlyingClip_2", "ClickClip",         "CloseClickClip",
                                     "ErrorClip",          "GenericCounterClip"};

} // namespace

SoundService::SoundService(IAudioClipLoader& clips, IAudioPlayerFactory& players, IHapticService& haptics,
                           platform::FrameLoop& loop, Preloads preloads)
    : _clips(clips), _players(players), _hapticService(haptics), _loop(loop), _preloads(preloads) {
    for (int i = 0; i < _MAX_SOUND_COUNT; ++i) _sourcePool.push_back(_players.Create(_BASE_SOURCE_NAME));
    // With Preloads::OnFirstPlay this loads nothing and only notes the names for PlayAsync.
    for (const char* path : kPreloads) Preload(path);
}

SoundService::~SoundService() {
    *_alive = false;
}

void SoundService::Play(const std::string& path) {
    Play(path, true, task::CancellationToken::None());
}

void SoundService::Play(const std::string& path, const task::CancellationToken& cancellation) {
    Play(path, true, cancellation);
}

void SoundService::Play(const std::string& path, bool withHaptic, const task::CancellationToken& cancellation) {
    // The haptic goes first: it is felt even when the sound cannot play.
    if (withHaptic) task::Forget(_hapticService.TryPlayMappedHaptic(path, cancellation));
    // With every player busy the sound is dropped, not queued, so effects never exceed the pool
    // size.
    if (cancellation.IsCancellationRequested() || _soundVolume == 0 || _sourcePool.empty()) {
        platform::Log::Warning("Play called but not accessible or cancelled for path: {}", path);
        return;
    }
    task::Forget(PlayAsync(path, cancellation));
}

void SoundService::Preload(const std::string& path) {
    // Skips clips already held and those still loading, so repeated requests do not start a second
    // load.
    if (_preloadedClips.count(path) || _preloadsRunning.count(path)) return;
    if (_preloads == Preloads::OnFirstPlay) {
        _preloadsPutOff.insert(path);
        return;
    }
    task::Forget(PreloadAsync(path));
}

// A clip that failed to load is not remembered, so a later preload or play
// tries it again instead of staying silent for the rest of the run.
task::Task<void> SoundService::PreloadAsync(std::string path) {
    // Entered before the first await, so a second Preload during the load sees it.
    _preloadsRunning.insert(path);
    std::shared_ptr<bool> alive = _alive;
    LoadedClip loaded = co_await _clips.Load(path);
    if (!*alive) co_return;
    // Removed before the result is checked; otherwise a failed clip would count as running and
    // block another preload.
    _preloadsRunning.erase(path);
    if (!loaded.clip) {
        platform::Log::Warning("Preload of clip '{}' failed; it is loaded again when next asked for.", path);
        co_return;
    }
    _preloadedClips.emplace(path, std::move(loaded));
}

task::Task<void> SoundService::PlayAsync(std::string path, task::CancellationToken token) {
    std::shared_ptr<bool> alive = _alive;
    // Play has checked that the pool is not empty. The player is taken before any await, so
    // another effect cannot pick it during the load.
    AudioPlayer* player = _sourcePool.back();
    _sourcePool.pop_back();
    // Declared outside the try block so that the reference lasts until the sound has ended.
    LoadedClip onDemand;
    try {
        std::shared_ptr<platform::audio::AudioClip> clip;
        if (auto it = _preloadedClips.find(path); it != _preloadedClips.end()) {
            clip = it->second.clip;
        } else {
            // Also taken while a preload of the same clip is still running, because the cache is
            // filled only when that load completes.
            onDemand = co_await _clips.Load(path);
            if (!*alive) co_return;
            clip = onDemand.clip;
            // A preload put off until now keeps what its first play loaded.
            if (clip && !_preloadedClips.count(path) && _preloadsPutOff.erase(path) > 0)
                _preloadedClips.emplace(path, std::exchange(onDemand, LoadedClip{}));
        }
        if (!clip) {
            platform::Log::Warning("Clip '{}' loaded as null.", path);
        } else if (token.IsCancellationRequested()) {
            // The token is checked again because it may have been cancelled during the load.
            if (onDemand.handle.IsValid()) onDemand.handle.Dispose();
        } else {
            // Set for each play, as a pooled player still has the volume of its last sound.
            player->SetVolume(_soundVolume);
            player->Play(clip, false);
        }
    } catch (const task::OperationCanceledException&) {
        platform::Log::Info("Play operation was cancelled intentionally.");
    } catch (const std::exception& e) {
        // Both handlers log and go on to the release below, so a failed play does not cost the
        // pool a player. The release cannot sit inside them, since co_await is not allowed in a
        // catch handler.
        platform::Log::Error("An error occurred while playing sound '{}': {}", path, e.what());
    }
    co_await ReleasePlayer(player);
    // The audio system keeps decoded clips itself; the content reference of
    // an on-demand clip is not needed once it has played.
    if (*alive && onDemand.handle.IsValid()) onDemand.handle.Dispose();
}

task::Task<void> SoundService::ReleasePlayer(AudioPlayer* player) {
    if (!player) {
        platform::Log::Error("ReleasePlayer called with null AudioPlayer.");
        co_return;
    }
    std::shared_ptr<bool> alive = _alive;
    // Polls once per frame until the sound ends. A player that was never started is not playing
    // and passes straight through.
    while (player->isPlaying()) {
        // Waits without the caller's token, so cancelling after the start does not cut the sound
        // short.
        co_await task::NextFrame(task::CancellationToken::None(), &_loop);
        if (!*alive) co_return;
    }
    try {
        player->Stop();
    } catch (const std::exception& e) {
        platform::Log::Error("Error stopping AudioPlayer: {}", e.what());
    }
    // A try block of its own, so an error in Stop does not skip the reset, and an error here does
    // not keep the player out of the pool.
    try {
        player->ResetClip();
    } catch (const std::exception& e) {
        platform::Log::Error("Error resetting AudioPlayer clip: {}", e.what());
    }
    ReturnToPool(player);
}

void SoundService::ReturnToPool(AudioPlayer* player) {
    if (!player) {
        platform::Log::Error("Tried to return null AudioPlayer to pool.");
        return;
    }
    // Returned players go to the back, where PlayAsync takes them, so the last one released is the
    // next one used.
    _sourcePool.push_back(player);
}

} // namespace Orchardy::Scripts::Core::Audio
