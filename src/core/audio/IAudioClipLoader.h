#pragma once
#include "core/content/HandleDisposable.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>

namespace platform::audio {
class AudioClip;
}

namespace Orchardy::Scripts::Core::Audio {

// A clip and the content reference that keeps it on the device. Disposing
// `handle` gives the reference back.
struct LoadedClip {
    std::shared_ptr<platform::audio::AudioClip> clip;
    ContentUtils::HandleDisposable<> handle;
};

// Loads sound clips by clip name.
class IAudioClipLoader {
public:
    virtual ~IAudioClipLoader() = default;
    // Never faults: a clip that cannot be loaded comes back without `clip`
    // and without a reference.
    virtual task::Task<LoadedClip> Load(std::string path) = 0;
};

} // namespace Orchardy::Scripts::Core::Audio
