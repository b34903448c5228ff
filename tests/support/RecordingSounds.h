#pragma once
#include "core/audio/ISoundService.h"

#include <string>
#include <vector>

namespace testsupport {

// Keeps the path of every sound played, in order; loads and volume are ignored.
struct RecordingSounds final : Orchardy::Scripts::Core::Audio::ISoundService {
    void SetVolume(float) override {}
    void Play(const std::string& path) override { played.push_back(path); }
    void Play(const std::string& path, const task::CancellationToken&) override { played.push_back(path); }
    void Play(const std::string& path, bool, const task::CancellationToken&) override { played.push_back(path); }
    void Preload(const std::string&) override {}
    std::vector<std::string> played;
};

} // namespace testsupport
