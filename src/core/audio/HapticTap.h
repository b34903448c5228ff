#pragma once
#include "core/audio/HapticPresetType.h"

#include <vector>

namespace Orchardy::Scripts::Core::Audio {

// A short pattern described by timings and amplitudes, kept with a tap for
// platforms that play patterns instead of predefined effects.
struct HapticPattern {
    HapticPresetType kind = HapticPresetType::LightImpact;
    std::vector<float> timings;
    std::vector<float> amplitudes;
};

// One tap: a predefined effect where the platform has them, else a one-shot
// pulse of `androidDuration` seconds at `androidAmplitude` (0..1).
struct HapticTap {
    static constexpr int ANDROID_EFFECT_TICK = 2;
    static constexpr int ANDROID_EFFECT_HEAVY_CLICK = 5;

    HapticTap(float iosAmplitude, float iosSharpness, float androidAmplitude, float androidDuration, int androidEffect)
        : iosAmplitude(iosAmplitude),
          iosSharpness(iosSharpness),
          androidAmplitude(androidAmplitude),
          androidDuration(androidDuration),
          androidEffect(androidEffect),
          preset{HapticPresetType::LightImpact, {0, androidDuration}, {androidAmplitude, 0}} {}

    float iosAmplitude;
    float iosSharpness;
    float androidAmplitude;
    float androidDuration;
    int androidEffect;
    HapticPattern preset;
};

// The taps of the merge board and the lucky-item flight.
struct HapticPresets {
    static const HapticTap ITEM_TOUCH;
    static const HapticTap ITEM_PICK_UP;
    static const HapticTap ITEM_LAND;
    static const HapticTap LUCKY_UNPACK;
};

} // namespace Orchardy::Scripts::Core::Audio
