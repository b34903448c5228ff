#pragma once
#include "core/audio/IAudioClipLoader.h"
#include "core/audio/IMusicService.h"

#include <memory>

namespace Orchardy::Scripts::Core::Audio {

class AudioPlayer;
class IAudioPlayerFactory;

// Music on its own player: the old track fades out and is given back, the
// new one loads and fades in. Changes are not queued; a second Play during a
// fade runs alongside the first.
class MusicService final : public IMusicService {
public:
    static constexpr const char* _BASE_SOURCE_NAME = "Music Service Source";
    // Music sits well under the effects at the same slider position.
    static constexpr float kVolumeShare = 0.14f;
    static constexpr float kFadeSeconds = 0.2f;

    MusicService(IAudioClipLoader& clips, IAudioPlayerFactory& players);
    ~MusicService() override;

    void SetVolume(float volume) override;
    void Play(const std::string& path) override;

    float musicVolume() const { return _musicVolume; }
    AudioPlayer* player() const { return _audioPlayer; }

private:
    task::Task<void> PlayAsync(std::string path);

    IAudioClipLoader& _clips;
    AudioPlayer* _audioPlayer;
    float _musicVolume = 0;
    LoadedClip _current;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Core::Audio
