#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::input {

// Names for node layers 0..31, set up once by the game ("MergeField" = 8).
// Layer 0 is "Default".
class LayerMask {
public:
    static void SetLayerName(int layer, std::string name);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};

} // namespace platform::input
