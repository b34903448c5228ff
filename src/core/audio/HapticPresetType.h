#pragma once

namespace Orchardy::Scripts::Core::Audio {

// The pattern kinds haptic presets are named by.
enum class HapticPresetType {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    LightShortImpact = 9,
    MediumShortImpact = 10,
};

const char* ToString(HapticPresetType type);

} // namespace Orchardy::Scripts::Core::Audio
