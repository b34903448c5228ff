#pragma once
#include "platform/skeleton/SkeletonPlayer.h"

#include <string_view>

namespace platform::skeleton {

// Any component that plays a skeleton: the world SkeletonAnimation or the
// UI SkeletonGraphic. Game helpers take this to play, await and stop
// animations whichever variant a view uses; find it with
// node.GetComponent<ISkeletonAnimation>().
class ISkeletonAnimation {
public:
    virtual ~ISkeletonAnimation() = default;

    virtual SkeletonPlayer& player() = 0;
    virtual const SkeletonPlayer& player() const = 0;

    bool valid() const { return player().valid(); }
    // Null until the component woke (or was initialised in code).
    AnimationState* state() const { return player().state(); }
    Skeleton* skeleton() const { return player().skeleton(); }
    const SkeletonData* skeletonData() const;
    const Animation* FindAnimation(std::string_view name) const;
};

} // namespace platform::skeleton
