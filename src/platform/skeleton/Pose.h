#pragma once
#include "platform/math/Color.h"

#include <vector>

namespace platform::skeleton {

class SkeletonData;

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotPose {
    Color color = Color::White();
    int attachment = -1;
};

// The local values of every bone and slot: what animations write and mixes
// blend before the skeleton computes its world transforms.
struct Pose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;

    void SetToSetup(const SkeletonData& data);
    // out = a towards b by `weight` (0 = a, 1 = b). Rotations take the short
    // way round; attachments switch to b's from half way.
    static void Blend(const Pose& a, const Pose& b, float weight, Pose& out);
};

} // namespace platform::skeleton
