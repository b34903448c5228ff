#pragma once
#include "core/audio/IAudioClipLoader.h"
#include "core/audio/ISoundService.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {
class FrameLoop;
}

namespace Orchardy::Scripts::Core::Audio {

class AudioPlayer;
class IAudioPlayerFactory;
class IHapticService;

// Effects on a fixed pool of ten players, so no player is made while the game
// runs; the most frequent clips are loaded at start so their first play does
// not wait. Silent (volume 0) until the settings set the volume.
class SoundService final : public ISoundService {
public:
    static constexpr const char* _BASE_SOURCE_NAME = "Sound Service Source";
    static constexpr int _MAX_SOUND_COUNT = 10;

    // When the clips asked for ahead are loaded: at once, so that a device
    // plays them without a hitch; or as each is first played, for an output
    // that loads nothing ahead (a headless game, whose start then reads no
    // sound file). Either way a clip loaded is kept for later plays.
    enum class Preloads { AtOnce, OnFirstPlay };

    SoundService(IAudioClipLoader& clips, IAudioPlayerFactory& players, IHapticService& haptics,
                 platform::FrameLoop& loop, Preloads preloads = Preloads::AtOnce);
    ~SoundService() override;

    void SetVolume(float volume) override { _soundVolume = volume; }
    void Play(const std::string& path) override;
    void Play(const std::string& path, const task::CancellationToken& cancellation) override;
    void Play(const std::string& path, bool withHaptic, const task::CancellationToken& cancellation) override;
    void Preload(const std::string& path) override;

    size_t freePlayers() const { return _sourcePool.size(); }
    bool IsPreloaded(const std::string& path) const { return _preloadedClips.count(path) > 0; }

private:
    task::Task<void> PreloadAsync(std::string path);
    task::Task<void> PlayAsync(std::string path, task::CancellationToken token);
    task::Task<void> ReleasePlayer(AudioPlayer* player);
    void ReturnToPool(AudioPlayer* player);

    IAudioClipLoader& _clips;
    IAudioPlayerFactory& _players;
    IHapticService& _hapticService;
    platform::FrameLoop& _loop;
    float _soundVolume = 0;
    std::vector<AudioPlayer*> _sourcePool;
    std::map<std::string, LoadedClip> _preloadedClips;
    std::set<std::string> _preloadsRunning;
    Preloads _preloads;
    // Clips asked for ahead and put off until their first play.
    std::set<std::string> _preloadsPutOff;
    // Ends the service's running tasks quietly when it goes first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Core::Audio
