#pragma once
#include "platform/audio/AudioGroup.h"
#include "platform/core/FrameLoop.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::audio {

class AudioClip;
class AudioSource;
class IAudioBackend;
class MusicPlayer;

// Loads clips by content address and owns the volume sliders. Sources and the
// music player ask it for their final volume and are told when a slider moves.
class AudioSystem {
public:
    // Content address -> sound file; nothing when the address is unknown.
    using ClipResolver = std::function<std::optional<std::filesystem::path>(std::string_view address)>;

    AudioSystem(IAudioBackend& backend, FrameLoop& loop, ClipResolver resolver);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // A resolver for a folder of "<address>.ogg" / "<address>.wav" files.
    // Addresses are relative names ("ui/Click"); anything that could leave
    // the folder ("..", absolute paths, backslashes) resolves to nothing.
    static ClipResolver FolderResolver(std::filesystem::path root);

    // The clip for `address`, loaded once and kept until ReleaseClip. Null
    // (with a warning) when the address does not resolve or the file does not
    // decode; a failed load is tried again on the next call.
    std::shared_ptr<AudioClip> LoadClip(std::string_view address);
    bool IsLoaded(std::string_view address) const;
    // Forgets the cached clip; holders keep theirs alive until they let go.
    void ReleaseClip(std::string_view address);

    float masterVolume() const { return master_; }
    float musicVolume() const { return music_; }
    float sfxVolume() const { return sfx_; }
    bool muted() const { return muted_; }
    // Volumes are clamped to 0..1 and apply at once to what is playing.
    void SetMasterVolume(float volume);
    void SetMusicVolume(float volume);
    void SetSfxVolume(float volume);
    void SetMuted(bool muted);
    // What a sound of `group` at its own `volume` is sent to the device with.
    float FinalVolume(AudioGroup group, float volume) const;

    IAudioBackend& backend() const { return backend_; }
    FrameLoop& frameLoop() const { return loop_; }

private:
    friend class AudioSource;
    friend class MusicPlayer;
    void Attach(AudioSource* source) { sources_.push_back(source); }
    void Detach(AudioSource* source);
    void Attach(MusicPlayer* player) { players_.push_back(player); }
    void Detach(MusicPlayer* player);
    void ApplyVolumes();
    void Tick();

    IAudioBackend& backend_;
    FrameLoop& loop_;
    ClipResolver resolver_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
    std::vector<AudioSource*> sources_;
    std::vector<MusicPlayer*> players_;
    float master_ = 1, music_ = 1, sfx_ = 1;
    bool muted_ = false;
    FrameLoop::Handle tick_;
};

} // namespace platform::audio
