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
    // Names the file a key's skeleton is in without reading it: the first
    // Find of the key reads it (problems logged then, as LoadFile does), so a
    // skeleton no view shows is never read. Add and LoadFile replace it.
    void Declare(const std::string& key, std::filesystem::path file, const render::ISpriteSource* atlas);
    // The key has a skeleton or a declared file, without reading the file.
    bool Knows(std::string_view key) const;
    const Entry* Find(std::string_view key) const;

private:
    struct Declared {
        std::filesystem::path file;
        const render::ISpriteSource* atlas = nullptr;
    };

    const Entry& Store(const std::string& key, std::shared_ptr<const SkeletonData> data,
                       const render::ISpriteSource* atlas) const;
    // Reads the file into the key's entry when it loads without problems; logs them otherwise.
    SkeletonLoadResult Read(const std::string& key, const std::filesystem::path& file,
                            const render::ISpriteSource* atlas) const;

    // Read on first need from Find, which is const to its callers.
    mutable std::map<std::string, Entry, std::less<>> entries_;
    mutable std::map<std::string, Declared, std::less<>> declared_;
};

} // namespace platform::skeleton
