#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform::json {
class Reader;
}

namespace Orchardy::Scripts::MergeField {

class MergeFieldConfig;

// Reads the field configuration asset (layout in docs/merge-field.md). The
// asset is content, so a broken one is refused as a whole with every problem
// named by its path, rather than half-read into a field that cannot be played.
class MergeFieldConfigReader {
public:
    // Content address of the shipped asset.
    static constexpr const char* kAddress = "MergeFieldConfig";

    // Null when the text is not a complete, consistent asset; `problems`
    // (when given) receives one line per fault, e.g.
    // "categoryConfigs[2].itemConfigs[0].descriptor.lvl: must be at least 1".
    static std::shared_ptr<MergeFieldConfig> Parse(const std::string& text, std::vector<std::string>* problems = nullptr);

private:
    static void ReadAnimations(platform::json::Reader& reader, MergeFieldConfig& config);
};

} // namespace Orchardy::Scripts::MergeField
