/*
 * Fills a pose from the skeleton's setup values and blends two poses value by value.
 */
#include "platform/skeleton/Pose.h"

#include "platform/skeleton/SkeletonData.h"

#include "platform/math/Angles.h"

#include <cmath>

namespace platform::skeleton {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

} // namespace

// Overwrites every bone and slot, so nothing from the pose's earlier use remains.
void Pose::SetToSetup(const SkeletonData& data) {
    bones.resize(data.bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = data.bones[i];
        bones[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
    slots.resize(data.slots.size());
    for (size_t i = 0; i < slots.size(); ++i) slots[i] = {data.slots[i].color, data.slots[i].attachment};
}

// `out` may be `a` or `b`, as AnimationState does: each element is computed from its own index
// before it is written. `b` needs at least as many bones and slots as `a`, whose counts drive the
// loops.
void Pose::Blend(const Pose& a, const Pose& b, float weight, Pose& out) {
    out.bones.resize(a.bones.size());
    for (size_t i = 0; i < a.bones.size(); ++i) {
        const BonePose& x = a.bones[i];
        const BonePose& y = b.bones[i];
        out.bones[i] = {Lerp(x.x, y.x, weight), Lerp(x.y, y.y, weight), LerpAngle(x.rotation, y.rotation, weight),
                        Lerp(x.scaleX, y.scaleX, weight), Lerp(x.scaleY, y.scaleY, weight)};
    }
    out.slots.resize(a.slots.size());
    for (size_t i = 0; i < a.slots.size(); ++i) {
        out.slots[i].color = Color::Lerp(a.slots[i].color, b.slots[i].color, weight);
        // Attachments are indices and cannot be blended: weight 0.49 keeps a's, 0.5 takes b's.
        out.slots[i].attachment = weight >= 0.5f ? b.slots[i].attachment : a.slots[i].attachment;
    }
}

} // namespace platform::skeleton
