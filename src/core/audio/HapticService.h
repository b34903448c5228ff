#pragma once
#include "core/audio/IHapticService.h"

#include <cstdint>

namespace platform::audio {
class IHapticsBackend;
}

namespace Orchardy::Scripts::Core::Audio {

// Vibrations through the device's vibrator. Off until the settings switch
// them on; a new haptic always cuts the running one short (the backend does).
class HapticService final : public IHapticService {
public:
    explicit HapticService(platform::audio::IHapticsBackend& vibrator) : _vibrator(vibrator) {}

    bool HapticsEnabled() const override { return _hapticsEnabled; }
    void HapticsEnabled(bool enabled) override;
    task::Task<void> TryPlayMappedHaptic(const std::string& path, const task::CancellationToken& token) override;
    void PlayHapticFromPreset(HapticPresetType preset) override;
    void PlayTap(const HapticTap& tap) override;

private:
    static constexpr int _ANDROID_NO_REPEAT = -1;
    static constexpr int _ANDROID_MIN_ONE_SHOT_AMPLITUDE = 1;

    void PlayOneShot(float durationSec, float amplitude);

    platform::audio::IHapticsBackend& _vibrator;
    bool _hapticsEnabled = false;
};

} // namespace Orchardy::Scripts::Core::Audio
