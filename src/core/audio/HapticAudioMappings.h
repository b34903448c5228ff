#pragma once
#include "core/audio/HapticMapping.h"

#include <map>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core::Audio {

// Which sound clips are felt as well as heard.
class HapticAudioMappings {
public:
    static const std::map<std::string, HapticMapping, std::less<>>& ExactMappings();
    // The exact entry, else one made from the clip family ("MergeClip_…"); false for none.
    static bool TryGetHaptic(std::string_view audioPath, std::optional<HapticMapping>& mapping);

private:
    static std::optional<HapticMapping> GetDynamicMapping(std::string_view audioPath);
};

} // namespace Orchardy::Scripts::Core::Audio
