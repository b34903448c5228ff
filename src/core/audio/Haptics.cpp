// The fixed haptic tables: presets, taps, waveforms and the clip mapping.
#include "core/audio/AndroidHapticWaveforms.h"
#include "core/audio/HapticAudioMappings.h"
#include "core/audio/HapticTap.h"

#include <algorithm>

namespace Orchardy::Scripts::Core::Audio {

// Used in log messages. The switch has no default, so compilers that check enum switches can point
// out a new enumerator without a name; a value outside the enum falls through to "Unknown".
const char* ToString(HapticPresetType type) {
    switch (type) {
    case HapticPresetType::None: return "None";
    case HapticPresetType::Selection: return "Selection";
    case HapticPresetType::Success: return "Success";
    case HapticPresetType::Warning: return "Warning";
    case HapticPresetType::Failure: return "Failure";
    case HapticPresetType::LightImpact: return "LightImpact";
    case HapticPresetType::MediumImpact: return "MediumImpact";
    case HapticPresetType::HeavyImpact: return "HeavyImpact";
    case HapticPresetType::RigidImpact: return "RigidImpact";
    case HapticPresetType::SoftImpact: return "SoftImpact";
    case HapticPresetType::LightShortImpact: return "LightShortImpact";
    case HapticPresetType::MediumShortImpact: return "MediumShortImpact";
    }
    return "Unknown";
}

const char* ToString(LoadSource source) {
    switch (source) {
    case LoadSource::Preset: return "Preset";
    case LoadSource::Custom: return "Custom";
    case LoadSource::Content: return "Content";
    }
    return "Unknown";
}

// Arguments run iOS amplitude, iOS sharpness, Android amplitude, Android duration in seconds,
// Android effect. This one falls back to a 35 ms pulse at level 33 where the predefined tick is
// not available. The taps hold vectors and are built during static initialization, so static
// initializers in other source files must not rely on them.
const HapticTap HapticPresets::ITEM_TOUCH{0.3f, 0.1f, 0.13f, 0.035f, HapticTap::ANDROID_EFFECT_TICK};
const HapticTap HapticPresets::ITEM_PICK_UP{0.2f, 0.35f, 0.14f, 0.03f, HapticTap::ANDROID_EFFECT_TICK};
const HapticTap HapticPresets::ITEM_LAND{0.3f, 0.1f, 0.13f, 0.035f, HapticTap::ANDROID_EFFECT_TICK};
const HapticTap HapticPresets::LUCKY_UNPACK{0.8f, 0.6f, 0.45f, 0.05f, HapticTap::ANDROID_EFFECT_HEAVY_CLICK};

// Both lists are cleared first, so nothing from an earlier call survives, and each case fills them
// with the same number of entries: amplitude i belongs to segment i.
bool AndroidHapticWaveforms::TryGet(HapticPresetType preset, std::vector<int64_t>& timings,
                                    std::vector<int>& amplitudes) {
    timings.clear();
    amplitudes.clear();
    switch (preset) {
    case HapticPresetType::LightImpact: timings = {40}; amplitudes = {35}; return true;
    case HapticPresetType::SoftImpact: timings = {160}; amplitudes = {35}; return true;
    case HapticPresetType::MediumImpact: timings = {50}; amplitudes = {71}; return true;
    case HapticPresetType::RigidImpact: timings = {35}; amplitudes = {89}; return true;
    case HapticPresetType::HeavyImpact: timings = {80}; amplitudes = {127}; return true;
    case HapticPresetType::MediumShortImpact: timings = {15}; amplitudes = {65}; return true;
    // Swells and fades over nine segments, 8 x 30 + 40 = 280 ms in all. The amplitude peaks at 229
    // in the middle, and the zero amplitudes at both ends are silent, leaving 210 ms that are
    // felt.
    case HapticPresetType::Warning:
        timings = {30, 30, 30, 30, 30, 30, 30, 30, 40};
        amplitudes = {0, 57, 114, 172, 229, 172, 114, 57, 0};
        return true;
    // Reached by None, Selection, Success, Failure and LightShortImpact.
    default: return false;
    }
}

// False for an empty list as well, which keeps PlayHapticFromPreset from sending a waveform
// without length.
bool AndroidHapticWaveforms::HasNonZeroTiming(const std::vector<int64_t>& timings) {
    return std::any_of(timings.begin(), timings.end(), [](int64_t t) { return t > 0; });
}

const std::map<std::string, HapticMapping, std::less<>>& HapticAudioMappings::ExactMappings() {
    using T = HapticPresetType;
    // Built on the first call and shared afterwards. std::less<> lets find take a string_view
    // without making a temporary string.
    static const std::map<std::string, HapticMapping, std::less<>> mappings{
        {"GenerateItemClip", HapticMapping(T::LightImpact)},  {"CauldronBubbleClip", HapticMapping(T::SoftImpact)},
        {"ClaimBellClip", HapticMapping(T::SoftImpact)},      {"CardClip", HapticMapping(T::LightImpact)},
        {"FlaskEatingClip", HapticMapping(T::LightImpact)},   {"GlassBreakClip", HapticMapping(T::MediumImpact)},
        {"GlassStressClip", HapticMapping(T::RigidImpact)},   {"GlassTapClip", HapticMapping(T::RigidImpact)},
        {"ItemRevealClip", HapticMapping(T::SoftImpact)},     {"MortarClip", HapticMapping(T::MediumImpact)},
        {"WallOpenClip", HapticMapping(T::MediumImpact)},     {"WallStoneErrorClip", HapticMapping(T::Warning)},
    };
    return mappings;
}

bool HapticAudioMappings::TryGetHaptic(std::string_view audioPath, std::optional<HapticMapping>& mapping) {
    const auto& exact = ExactMappings();
    // Exact entries win over the prefixes, so one clip of a family can be given its own haptic by
    // adding it to the table.
    if (auto it = exact.find(audioPath); it != exact.end()) {
        mapping = it->second;
        return true;
    }
    // Overwrites the caller's mapping even on a miss, leaving it empty when the result is false.
    mapping = GetDynamicMapping(audioPath);
    return mapping.has_value();
}

std::optional<HapticMapping> HapticAudioMappings::GetDynamicMapping(std::string_view audioPath) {
    // Matches by prefix so that each level needs no entry: MergeClip_1 and MergeClip_8 both give
    // the light impact.
    if (audioPath.starts_with("MergeClip_") || audioPath.starts_with("MergeLowClip_"))
        return HapticMapping(HapticPresetType::LightImpact);
    if (audioPath.starts_with("RoomUpdateClip_")) return HapticMapping(HapticPresetType::SoftImpact);
    return std::nullopt;
}

} // namespace Orchardy::Scripts::Core::Audio
