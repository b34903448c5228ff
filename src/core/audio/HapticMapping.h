#pragma once
#include "core/audio/HapticPresetType.h"

#include <optional>
#include <string>

namespace Orchardy::Scripts::Core::Audio {

// Where the haptic of a sound clip comes from.
enum class LoadSource { Preset = 0, Custom = 1, Content = 2 };

const char* ToString(LoadSource source);

// A haptic clip asset authored for a sound; only its name is known here.
struct HapticClip {
    std::string name;
};

// The haptic that goes with one sound clip.
struct HapticMapping {
    explicit HapticMapping(std::optional<HapticPresetType> preset) : Source(LoadSource::Preset), PresetType(preset) {}
    explicit HapticMapping(HapticClip clip) : Source(LoadSource::Custom), CustomClip(std::move(clip)) {}
    explicit HapticMapping(std::string path) : Source(LoadSource::Content), Path(std::move(path)) {}

    LoadSource Source;
    std::optional<HapticPresetType> PresetType;
    HapticClip CustomClip;
    std::string Path;
};

} // namespace Orchardy::Scripts::Core::Audio
