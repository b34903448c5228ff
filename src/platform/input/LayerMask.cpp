/*
 * Keeps one table of 32 layer names for the whole process and scans it to turn a name into its
 * index, which GetMask then folds into a bit mask.
 */
#include "platform/input/LayerMask.h"

#include "platform/core/Log.h"

#include <array>

namespace platform::input {
namespace {

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}

} // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) {
        Log::Error("[Physics2D] layer {} is outside 0..31", layer);
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (size_t i = 0; i < 32; ++i)
        if (Names()[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : std::string();
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // NameToLayer gives -1 for an unknown name and Of turns that into 0; layers 0 and 8 give
    // 0x101.
    for (const std::string_view n : names) mask |= Of(NameToLayer(n));
    return mask;
}

} // namespace platform::input
