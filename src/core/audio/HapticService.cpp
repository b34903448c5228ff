/*
 * Turns taps, presets and clip names into calls on the device's vibrator. A clip name is looked up
 * in HapticAudioMappings, its preset becomes a waveform from AndroidHapticWaveforms, and the
 * backend plays that. Taps skip the tables and try a predefined effect first. The enabled flag
 * gates all three entry points.
 */
#include "core/audio/HapticService.h"

#include "core/audio/AndroidHapticWaveforms.h"
#include "core/audio/HapticAudioMappings.h"
#include "core/audio/HapticTap.h"
#include "platform/audio/IHapticsBackend.h"
#include "platform/core/Log.h"
#include "platform/task/CompletedTasks.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Core::Audio {

void HapticService::HapticsEnabled(bool enabled) {
    _hapticsEnabled = enabled;
    if (!enabled) _vibrator.Cancel();
}

// The backend answers false where the device has no predefined effects
// (older systems), so the tap falls back to a pulse of its own length.
void HapticService::PlayTap(const HapticTap& tap) {
    if (!_hapticsEnabled) return;
    if (_vibrator.PlayPredefined(tap.androidEffect)) return;
    PlayOneShot(tap.androidDuration, tap.androidAmplitude);
}

void HapticService::PlayOneShot(float durationSec, float amplitude) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const auto ms = static_cast<int64_t>(std::nearbyint(static_cast<double>(durationSec) * 1000.0));
    // A pulse that rounds to 0 ms, such as 0.0004 s, is dropped; 0.035 s becomes 35 ms.
    if (ms < 1) return;
    // The cast truncates before the clamp: 0.13 gives 33.15 and so 33, and 0.45 gives 114. An
    // amplitude of 0 is raised to 1.
    const int level = std::clamp(static_cast<int>(amplitude * AndroidHapticWaveforms::MAX_AMPLITUDE),
                                 _ANDROID_MIN_ONE_SHOT_AMPLITUDE, AndroidHapticWaveforms::MAX_AMPLITUDE);
    _vibrator.PlayOneShot(ms, level);
}

void HapticService::PlayHapticFromPreset(HapticPresetType preset) {
    if (!_hapticsEnabled) return;
    std::vector<int64_t> timings;
    std::vector<int> amplitudes;
    // Success is one of the presets that end here, since it has no waveform.
    if (!AndroidHapticWaveforms::TryGet(preset, timings, amplitudes)) {
        platform::Log::Warning("HapticService: no Android waveform for preset {}, nothing played.", ToString(preset));
        return;
    }
    if (AndroidHapticWaveforms::HasNonZeroTiming(timings)) _vibrator.PlayWaveform(timings, amplitudes, _ANDROID_NO_REPEAT);
}

task::Task<void> HapticService::TryPlayMappedHaptic(const std::string& path, const task::CancellationToken& token) {
    if (!_hapticsEnabled || token.IsCancellationRequested()) return task::CompletedTask();
    std::optional<HapticMapping> mapping;
    if (!HapticAudioMappings::TryGetHaptic(path, mapping)) return task::CompletedTask();
    // Only presets can be played here; custom and content mappings are reported and skipped.
    if (mapping->Source != LoadSource::Preset) {
        platform::Log::Warning("HapticService: {} haptic clips are not supported on Android, path {}.",
                               ToString(mapping->Source), path);
    } else if (!mapping->PresetType) {
        // A mapping can be built with an empty preset, so the optional is checked before it is
        // dereferenced below.
        platform::Log::Warning("No valid haptic preset type specified for audio path: {}", path);
    } else {
        PlayHapticFromPreset(*mapping->PresetType);
    }
    // Nothing is awaited, so the task does not tell when the vibration ends.
    return task::CompletedTask();
}

} // namespace Orchardy::Scripts::Core::Audio
