/*
 * Keeps one process-wide list of layer names in which position is the value. Define replaces the
 * list, and the lookups search or index whatever it holds at that moment, so a value or view
 * obtained earlier may no longer match after another Define.
 */
#include "platform/render/SortingLayers.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace platform::render {
namespace {

// Built on first use already holding the default layer, so lookups work before Define is called.
std::vector<std::string>& Table() {
    static std::vector<std::string> names{std::string(SortingLayers::kDefault)};
    return names;
}

} // namespace

// The new list is built apart and moved in last, so even Names() can be passed in. For example,
// {"Back", "Default", "Front"} logs the move and gives Default 0, Back 1, Front 2.
void SortingLayers::Define(const std::vector<std::string>& namesInDrawOrder) {
    // Renderers start on value 0, so "Default" must be the first layer.
    std::vector<std::string> names{std::string(kDefault)};
    if (!namesInDrawOrder.empty() && namesInDrawOrder.front() != kDefault &&
        std::find(namesInDrawOrder.begin(), namesInDrawOrder.end(), kDefault) != namesInDrawOrder.end())
        Log::Warning("[View] sorting layer \"{}\" moved to the front: it must come first", kDefault);
    for (const std::string& name : namesInDrawOrder) {
        if (name == kDefault) continue;
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            Log::Warning("[View] sorting layer \"{}\" is listed twice; keeping the first", name);
            continue;
        }
        names.push_back(name);
    }
    Table() = std::move(names);
}

std::optional<int32_t> SortingLayers::ValueOf(std::string_view name) {
    const auto& names = Table();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

// The view points into the table's own string, so it must not be kept across a Define.
std::string_view SortingLayers::NameOf(int32_t value) {
    const auto& names = Table();
    if (value < 0 || static_cast<size_t>(value) >= names.size()) return {};
    return names[static_cast<size_t>(value)];
}

const std::vector<std::string>& SortingLayers::Names() { return Table(); }

} // namespace platform::render
