#include "platform/skeleton/SkeletonLibrary.h"

#include "platform/core/Log.h"
#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {

void SkeletonLibrary::Add(const std::string& key, std::shared_ptr<const SkeletonData> data,
                          const render::ISpriteSource* atlas) {
    auto mixes = std::make_shared<AnimationStateData>(data);
    entries_[key] = Entry{std::move(data), std::move(mixes), atlas};
}

SkeletonLoadResult SkeletonLibrary::LoadFile(const std::string& key, const std::filesystem::path& file,
                                             const render::ISpriteSource* atlas) {
    SkeletonLoadResult result = SkeletonJson::LoadFile(file);
    for (const std::string& problem : result.problems) Log::Error("[Skeleton] {}", problem);
    if (result.ok()) Add(key, result.data, atlas);
    return result;
}

const SkeletonLibrary::Entry* SkeletonLibrary::Find(std::string_view key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

} // namespace platform::skeleton
