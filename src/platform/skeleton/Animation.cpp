/*
 * Samples an animation's keyed timelines at one moment and writes the results into a pose. Apply
 * walks the bone, attachment and colour timelines in turn; each sampler finds its place with
 * KeyAt, and bones and colours then blend two keys by SegmentWeight. Nothing is remembered between
 * calls, so times may be asked for in any order.
 */
#include "platform/skeleton/Animation.h"

#include "platform/skeleton/Pose.h"
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>

namespace platform::skeleton {
namespace {

// Index of the last key at or before `time`, -1 when time is before all keys.
template <typename Key>
int KeyAt(const std::vector<Key>& keys, float time) {
    // Needs keys sorted by time. With keys at 0, 1, 1 and 2, time 1 gives upper_bound index 3 and
    // so key 2: of keys sharing a time the last one wins.
    const auto it = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// Interpolation weight between key i and i + 1 at `time`, through key i's curve.
template <typename Key>
float SegmentWeight(const std::vector<Key>& keys, int i, float time) {
    const Key& a = keys[static_cast<size_t>(i)];
    const Key& b = keys[static_cast<size_t>(i) + 1];
    const float span = b.time - a.time;
    // Keys at the same time would divide by zero, so the segment counts as fully elapsed.
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    return a.curve.Apply(t);
}

struct Sample {
    float x, y;
};

Sample SampleBone(const BoneTimeline& timeline, float time) {
    const auto& keys = timeline.keys;
    const int i = KeyAt(keys, time);
    // `keys` must not be empty here; Apply skips empty timelines.
    if (i < 0) return {keys.front().x, keys.front().y};
    if (static_cast<size_t>(i) + 1 >= keys.size()) return {keys.back().x, keys.back().y};
    const float w = SegmentWeight(keys, i, time);
    const BoneKey& a = keys[static_cast<size_t>(i)];
    const BoneKey& b = keys[static_cast<size_t>(i) + 1];
    // Rotation is blended as a plain number: keys at 0 and 360 make a full turn, where Pose::Blend
    // takes the short way.
    return {a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w};
}

Color SampleColor(const ColorTimeline& timeline, float time) {
    const auto& keys = timeline.keys;
    const int i = KeyAt(keys, time);
    if (i < 0) return keys.front().color;
    if (static_cast<size_t>(i) + 1 >= keys.size()) return keys.back().color;
    const float w = SegmentWeight(keys, i, time);
    return Color::Lerp(keys[static_cast<size_t>(i)].color, keys[static_cast<size_t>(i) + 1].color, w);
}

int SampleAttachment(const AttachmentTimeline& timeline, float time) {
    const int i = KeyAt(timeline.keys, time);
    return timeline.keys[static_cast<size_t>(std::max(i, 0))].attachment;
}

} // namespace

void Animation::Apply(const SkeletonData& data, float time, Pose& pose) const {
    for (const BoneTimeline& t : bones) {
        if (t.keys.empty()) continue;
        // Values build on the setup pose, not on what `pose` holds: setup x 10 and key 5 give 15
        // whatever a lower track wrote.
        const BoneData& setup = data.bones[static_cast<size_t>(t.bone)];
        BonePose& bone = pose.bones[static_cast<size_t>(t.bone)];
        const Sample s = SampleBone(t, time);
        switch (t.kind) {
        case BoneTimeline::Kind::Translate:
            bone.x = setup.x + s.x;
            bone.y = setup.y + s.y;
            break;
        case BoneTimeline::Kind::Rotate: bone.rotation = setup.rotation + s.x; break;
        case BoneTimeline::Kind::Scale:
            bone.scaleX = setup.scaleX * s.x;
            bone.scaleY = setup.scaleY * s.y;
            break;
        }
    }
    for (const AttachmentTimeline& t : attachments)
        if (!t.keys.empty()) pose.slots[static_cast<size_t>(t.slot)].attachment = SampleAttachment(t, time);
    for (const ColorTimeline& t : colors)
        if (!t.keys.empty()) pose.slots[static_cast<size_t>(t.slot)].color = SampleColor(t, time);
}

} // namespace platform::skeleton
