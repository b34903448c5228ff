#pragma once
#include "platform/skeleton/SkeletonJson.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::render {
class ISpriteSource;
}

namespace platform::skeleton {

class AnimationStateData;
class SkeletonData;

// Skeletons by key for view templates: the data, its mixes (shared by every
// component showing it) and the atlas its attachments' sprites come from.
// The atlas must outlive the library.
class SkeletonLibrary {
public:
    struct Entry {
        std::shared_ptr<const SkeletonData> data;
        std::shared_ptr<AnimationStateData> mixes;
        const render::ISpriteSource* atlas = nullptr;
    };

    // Replaces an older entry under the same key.
    void Add(const std::string& key, std::shared_ptr<const SkeletonData> data, const render::ISpriteSource* atlas);
    // Adds the file's skeleton when it loads without problems; logs them otherwise.
    SkeletonLoadResult LoadFile(const std::string& key, const std::filesystem::path& file,
                                const render::ISpriteSource* atlas);
    const Entry* Find(std::string_view key) const;

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace platform::skeleton
