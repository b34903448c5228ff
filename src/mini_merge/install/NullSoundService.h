/*
 * Overrides the sound calls with empty bodies, so code that asks for playback, volume or
 * preloading runs unchanged and simply gets silence, with nothing stored.
 */
#pragma once
#include "core/audio/ISoundService.h"

namespace Orchardy::Scripts::MiniMerge {

// A board test scene plays no sound.
class NullSoundService final : public Core::Audio::ISoundService {
public:
    void SetVolume(float) override {}
    void Play(const std::string&) override {}
    void Play(const std::string&, const task::CancellationToken&) override {}
    void Play(const std::string&, bool, const task::CancellationToken&) override {}
    void Preload(const std::string&) override {}
};

} // namespace Orchardy::Scripts::MiniMerge
