#pragma once
#include "platform/task/CancellationToken.h"

#include <string>

namespace Orchardy::Scripts::Core::Audio {

// Short sound effects by clip name (AudioPaths). Every call is fire and forget.
class ISoundService {
public:
    virtual ~ISoundService() = default;

    // For effects started from now on; playing ones keep their volume.
    virtual void SetVolume(float volume) = 0;
    virtual void Play(const std::string& path) = 0;
    virtual void Play(const std::string& path, const task::CancellationToken& cancellation) = 0;
    // With `withHaptic` the clip's mapped haptic plays too, even when the sound cannot.
    virtual void Play(const std::string& path, bool withHaptic, const task::CancellationToken& cancellation) = 0;
    virtual void Preload(const std::string& path) = 0;
};

} // namespace Orchardy::Scripts::Core::Audio
