#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::render {

// The project's sorting layers by name, in draw order: a layer's value is its
// index, so a renderer on a later layer draws over every renderer on an
// earlier one whatever their orders. "Default" (value 0) is always first.
class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    // Replaces the table. "Default" is put first (where renderers start)
    // when missing or listed later; duplicate names are logged and kept once.
    static void Define(const std::vector<std::string>& namesInDrawOrder);
    static std::optional<int32_t> ValueOf(std::string_view name);
    // Empty for a value no layer has.
    static std::string_view NameOf(int32_t value);
    static const std::vector<std::string>& Names();
};

} // namespace platform::render
