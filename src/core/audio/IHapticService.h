#pragma once
#include "core/audio/HapticPresetType.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <string>

namespace Orchardy::Scripts::Core::Audio {

struct HapticTap;

class IHapticService {
public:
    virtual ~IHapticService() = default;

    virtual bool HapticsEnabled() const = 0;
    // Switching off also stops what is vibrating.
    virtual void HapticsEnabled(bool enabled) = 0;
    // The haptic mapped to the sound clip `path`; already complete when it returns.
    virtual task::Task<void> TryPlayMappedHaptic(const std::string& path, const task::CancellationToken& token) = 0;
    virtual void PlayHapticFromPreset(HapticPresetType preset) = 0;
    virtual void PlayTap(const HapticTap& tap) = 0;
};

} // namespace Orchardy::Scripts::Core::Audio
