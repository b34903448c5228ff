/*
 * Maps content addresses to shared clips, computes final volumes from the sliders and steps the
 * music players from a frame callback. LoadClip goes from cache to resolver to backend and caches
 * only a full success. Sources and players are held as raw pointers: each slider change walks both
 * lists, and the destructor clears their back pointers so that they can outlive the system.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/core/FrameStages.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/IAudioBackend.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <system_error>

namespace platform::audio {
namespace {

// Accepts relative names made of plain segments. For "ui/Click" the first pass takes "ui" (0 to
// 2), the next "Click" (3 to 8), and start 9 ends the loop. "a//b" fails on its empty segment; a
// backslash or a colon fails the character list.
bool IsSafeAddress(std::string_view address) {
    if (address.empty() || address.front() == '/' || address.back() == '/') return false;
    size_t start = 0;
    while (start <= address.size()) {
        const size_t end = std::min(address.find('/', start), address.size());
        const std::string_view segment = address.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (const char c : segment) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               c == '_' || c == '-' || c == '.' || c == ' ';
            if (!plain) return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace

AudioSystem::AudioSystem(IAudioBackend& backend, FrameLoop& loop, ClipResolver resolver)
    : backend_(backend), loop_(loop), resolver_(std::move(resolver)) {
    // Early, ahead of tasks and game logic, so a fade step and the volume it
    // sets belong to the frame that reads them.
    tick_ = loop_.Add(stage::kAudio.phase, [this] { Tick(); }, stage::kAudio.order);
}

AudioSystem::~AudioSystem() {
    for (AudioSource* source : sources_) source->system_ = nullptr;
    for (MusicPlayer* player : players_) player->system_ = nullptr;
}

AudioSystem::ClipResolver AudioSystem::FolderResolver(std::filesystem::path root) {
    return [root = std::move(root)](std::string_view address) -> std::optional<std::filesystem::path> {
        if (!IsSafeAddress(address)) {
            Log::Warning("[Audio] refused clip address '{}'", address);
            return std::nullopt;
        }
        std::error_code ec;
        // The empty extension comes first, so an address that already names a file wins; after
        // that .ogg goes before .wav.
        for (const char* extension : {"", ".ogg", ".wav"}) {
            std::filesystem::path candidate = root / (std::string(address) + extension);
            // With `ec`, a path that cannot be examined counts as no file instead of throwing.
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
        return std::nullopt;
    };
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(std::string_view address) {
    if (const auto it = clips_.find(address); it != clips_.end()) return it->second;
    const std::optional<std::filesystem::path> path = resolver_ ? resolver_(address) : std::nullopt;
    if (!path) {
        Log::Warning("[Audio] no sound file for clip '{}'", address);
        return nullptr;
    }
    std::optional<ClipInfo> info;
    // For a backend that defers header reading, `info` stays empty and the clip reads its file
    // when first asked.
    if (backend_.readsHeadersAtLoad()) {
        info = ClipInfo::Read(*path);
        if (!info) return nullptr;
    }
    std::shared_ptr<void> data = backend_.Load(*path);
    if (!data) return nullptr;
    auto clip = std::make_shared<AudioClip>(std::string(address), *path, info, std::move(data));
    clips_.emplace(std::string(address), clip);
    return clip;
}

bool AudioSystem::IsLoaded(std::string_view address) const { return clips_.find(address) != clips_.end(); }

void AudioSystem::ReleaseClip(std::string_view address) {
    // Erasing by iterator lets the string_view lookup serve without building a string key.
    if (const auto it = clips_.find(address); it != clips_.end()) clips_.erase(it);
}

void AudioSystem::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioSystem::SetMusicVolume(float volume) {
    music_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioSystem::SetSfxVolume(float volume) {
    sfx_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    ApplyVolumes();
}

// Muting leaves the sliders alone, so unmuting restores them. With master 0.5, music 0.8 and an
// own volume of 0.5, a music sound gets 0.5 * 0.8 * 0.5 = 0.2.
float AudioSystem::FinalVolume(AudioGroup group, float volume) const {
    if (muted_) return 0;
    return master_ * (group == AudioGroup::Music ? music_ : sfx_) * std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Detach(AudioSource* source) { std::erase(sources_, source); }
void AudioSystem::Detach(MusicPlayer* player) { std::erase(players_, player); }

void AudioSystem::ApplyVolumes() {
    for (AudioSource* source : sources_) source->ApplyVolume();
    for (MusicPlayer* player : players_) player->ApplyVolume();
}

void AudioSystem::Tick() {
    const double dt = loop_.unscaledDeltaTime();
    // The copy lets a player's Tick attach or detach players without upsetting the loop, and the
    // lookup in the live list skips one that has gone since. A player added meanwhile waits for
    // the next frame.
    const auto players = players_;
    for (MusicPlayer* player : players)
        if (std::find(players_.begin(), players_.end(), player) != players_.end()) player->Tick(dt);
}

} // namespace platform::audio
