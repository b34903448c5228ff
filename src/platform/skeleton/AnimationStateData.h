#pragma once
#include <map>
#include <memory>
#include <string_view>
#include <utility>

namespace platform::skeleton {

class Animation;
class SkeletonData;

// Mix durations between pairs of animations of one skeleton, shared by all
// of its animation states. A new track entry starts with the pair's mix
// (from the entry before it on the track), else with `defaultMix`.
class AnimationStateData {
public:
    explicit AnimationStateData(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& skeletonData() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedSkeletonData() const { return data_; }

    float defaultMix = 0;

    // False, with a logged error, when either animation is unknown.
    bool SetMix(std::string_view from, std::string_view to, float duration);
    // `from` may be null (an empty track).
    float GetMix(const Animation* from, const Animation* to) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
};

} // namespace platform::skeleton
