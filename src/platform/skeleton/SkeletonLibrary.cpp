/*
 * Keeps skeletons under string keys in two maps: entries ready to use, and declared files not read
 * yet. Find looks in the ready entries first and otherwise reads the declared file, moving the key
 * from one map to the other. Add, LoadFile and that late read all end in Store, which builds the
 * mix table that users of an entry share.
 */
#include "platform/skeleton/SkeletonLibrary.h"

#include "platform/core/Log.h"
#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {

void SkeletonLibrary::Add(const std::string& key, std::shared_ptr<const SkeletonData> data,
                          const render::ISpriteSource* atlas) {
    declared_.erase(key);
    Store(key, std::move(data), atlas);
}

SkeletonLoadResult SkeletonLibrary::LoadFile(const std::string& key, const std::filesystem::path& file,
                                             const render::ISpriteSource* atlas) {
    declared_.erase(key);
    return Read(key, file, atlas);
}

const SkeletonLibrary::Entry& SkeletonLibrary::Store(const std::string& key, std::shared_ptr<const SkeletonData> data,
                                                     const render::ISpriteSource* atlas) const {
    auto mixes = std::make_shared<AnimationStateData>(data);
    // The mix table has taken its own reference by now, so `data` can be moved here. Assigning
    // replaces an older entry in place: a pointer from an earlier Find then shows the new content.
    return entries_[key] = Entry{std::move(data), std::move(mixes), atlas};
}

SkeletonLoadResult SkeletonLibrary::Read(const std::string& key, const std::filesystem::path& file,
                                         const render::ISpriteSource* atlas) const {
    SkeletonLoadResult result = SkeletonJson::LoadFile(file);
    for (const std::string& problem : result.problems) Log::Error("[Skeleton] {}", problem);
    if (result.ok()) Store(key, result.data, atlas);
    return result;
}

void SkeletonLibrary::Declare(const std::string& key, std::filesystem::path file, const render::ISpriteSource* atlas) {
    // A loaded entry would win in Find, and the newly declared file would not be read.
    entries_.erase(key);
    declared_[key] = Declared{std::move(file), atlas};
}

bool SkeletonLibrary::Knows(std::string_view key) const { return entries_.contains(key) || declared_.contains(key); }

const SkeletonLibrary::Entry* SkeletonLibrary::Find(std::string_view key) const {
    if (const auto it = entries_.find(key); it != entries_.end()) return &it->second;
    const auto declared = declared_.find(key);
    if (declared == declared_.end()) return nullptr;
    // A copy, since the map's key goes away with the erase below.
    const std::string name = declared->first;
    const Declared file = std::move(declared->second);
    // Taken off first: a file that fails is logged once, and its key then has nothing, as after a failed LoadFile.
    declared_.erase(declared);
    if (!Read(name, file.file, file.atlas).ok()) return nullptr;
    // A Read without problems has stored the entry, so this lookup hits.
    return &entries_.find(name)->second;
}

} // namespace platform::skeleton
