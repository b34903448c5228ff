#pragma once
#include <string>

namespace Orchardy::Scripts::Core::Audio {

// One looping music track, cross-faded when it changes.
class IMusicService {
public:
    virtual ~IMusicService() = default;
    // The slider's value; the track plays at a fixed share of it.
    virtual void SetVolume(float volume) = 0;
    // Fire and forget.
    virtual void Play(const std::string& path) = 0;
};

} // namespace Orchardy::Scripts::Core::Audio
