#pragma once
#include "platform/math/Color.h"
#include "platform/skeleton/Curve.h"

#include <string>
#include <vector>

namespace platform::skeleton {

class SkeletonData;
struct Pose;

// Bone keys are relative to the setup pose: translate adds to the setup
// position, rotate adds degrees, scale multiplies. `y` is unused by rotate.
struct BoneKey {
    float time = 0;
    float x = 0, y = 0;
    Curve curve;
};

struct BoneTimeline {
    enum class Kind { Translate, Rotate, Scale };
    int bone = 0;
    Kind kind = Kind::Translate;
    std::vector<BoneKey> keys;
};

// Attachment switches hold until the next key (always stepped).
struct AttachmentKey {
    float time = 0;
    int attachment = -1; // index into SkeletonData::attachmentNames, -1 hides the slot
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

// Colour keys replace the slot's colour.
struct ColorKey {
    float time = 0;
    Color color = Color::White();
    Curve curve;
};

struct ColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

struct EventKey {
    float time = 0;
    int event = 0; // index into SkeletonData::events
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// A named animation: keyed timelines over `duration` seconds. Keys of every
// timeline are sorted by time (checked on load).
class Animation {
public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<AttachmentTimeline> attachments;
    std::vector<ColorTimeline> colors;
    std::vector<EventKey> events;

    // Writes the keyed values at `time` into `pose`; properties this
    // animation does not key are left as they are. Before the first key a
    // timeline holds the first key's value, after the last the last one's.
    void Apply(const SkeletonData& data, float time, Pose& pose) const;

    // Events with from < time <= to, in key order. Pass a negative `from` to
    // include keys at time 0.
    template <typename F>
    void ForEachEvent(float from, float to, F&& fire) const {
        for (const EventKey& e : events)
            if (e.time > from && e.time <= to) fire(e);
    }
};

} // namespace platform::skeleton
