/*
 * Lookups that pass null along: without a skeleton there is no data, and without data no
 * animation, so callers need only check the final result.
 */
#include "platform/skeleton/ISkeletonAnimation.h"

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {

const SkeletonData* ISkeletonAnimation::skeletonData() const {
    const Skeleton* s = skeleton();
    return s ? &s->data() : nullptr;
}

const Animation* ISkeletonAnimation::FindAnimation(std::string_view name) const {
    const SkeletonData* data = skeletonData();
    return data ? data->FindAnimation(name) : nullptr;
}

} // namespace platform::skeleton
