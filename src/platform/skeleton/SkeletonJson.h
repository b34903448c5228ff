#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::skeleton {

class SkeletonData;

// Data is set only when the file had no problem at all; otherwise every
// problem found is listed, each with its path ("chest.json: slots[2].bone: ...").
struct SkeletonLoadResult {
    std::shared_ptr<const SkeletonData> data;
    std::vector<std::string> problems;

    bool ok() const { return data != nullptr; }
};

// Reads our skeleton JSON format (docs/skeleton-format.md) and checks it:
// names, references between bones, slots, skins, events and animations, key
// order and curve values.
class SkeletonJson {
public:
    static SkeletonLoadResult Read(const nlohmann::json& document, const std::string& source);
    static SkeletonLoadResult Parse(std::string_view text, const std::string& source);
    static SkeletonLoadResult LoadFile(const std::filesystem::path& file);
};

} // namespace platform::skeleton
