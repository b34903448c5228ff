/*
 * Stores mix durations by the addresses of the two animations, so lookups compare no names.
 */
#include "platform/skeleton/AnimationStateData.h"

#include "platform/core/Log.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {

AnimationStateData::AnimationStateData(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

bool AnimationStateData::SetMix(std::string_view from, std::string_view to, float duration) {
    const Animation* a = data_->FindAnimation(from);
    const Animation* b = data_->FindAnimation(to);
    if (!a || !b) {
        Log::Error("[Skeleton] {}: cannot set a mix from \"{}\" to \"{}\": no such animation", data_->name, from, to);
        return false;
    }
    // One direction only: walk to run says nothing about run to walk. Setting a pair again
    // overwrites it.
    mixes_[{a, b}] = duration;
    return true;
}

float AnimationStateData::GetMix(const Animation* from, const Animation* to) const {
    if (from) {
        const auto it = mixes_.find({from, to});
        // Animations outside the skeleton data, such as a state's empty one, are in no pair and
        // get defaultMix.
        if (it != mixes_.end()) return it->second;
    }
    return defaultMix;
}

} // namespace platform::skeleton
