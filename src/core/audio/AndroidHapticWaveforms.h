#pragma once
#include "core/audio/HapticPresetType.h"

#include <cstdint>
#include <vector>

namespace Orchardy::Scripts::Core::Audio {

// One vibrator waveform per preset the game plays: segment lengths in
// milliseconds with an amplitude (0..255) each.
class AndroidHapticWaveforms {
public:
    static constexpr int MAX_AMPLITUDE = 255;

    // False (both lists cleared) for a preset without a waveform.
    static bool TryGet(HapticPresetType preset, std::vector<int64_t>& timings, std::vector<int>& amplitudes);
    static bool HasNonZeroTiming(const std::vector<int64_t>& timings);
};

} // namespace Orchardy::Scripts::Core::Audio
