#pragma once
#include "platform/math/Color.h"
#include "platform/skeleton/Animation.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::skeleton {

// Setup pose of one bone. Bones are listed parents first; the first bone is
// the root and the only one without a parent.
struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;
};

// A slot shows at most one attachment on a bone; slots draw in list order.
struct SlotData {
    std::string name;
    int bone = 0;
    // Index into SkeletonData::attachmentNames, -1 for none.
    int attachment = -1;
    Color color = Color::White();
};

// A sprite placed on a slot's bone: offset, rotation and scale in bone space,
// drawn as a `width` x `height` rect centred on the offset.
struct Attachment {
    int slot = 0;
    int name = -1;      // index into SkeletonData::attachmentNames
    std::string sprite; // sprite name in the skeleton's atlas
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
};

struct Skin {
    std::string name;
    std::vector<Attachment> attachments;

    const Attachment* Find(int slot, int attachmentName) const;
};

// Defaults of an event; keys may override each value.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Everything a skeleton file describes, shared read-only by every skeleton
// made from it.
class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::vector<EventData> events;
    std::vector<Animation> animations;
    // Attachment names, interned so poses can switch them by index.
    std::vector<std::string> attachmentNames;

    int FindBoneIndex(std::string_view boneName) const;
    int FindSlotIndex(std::string_view slotName) const;
    int FindAttachmentName(std::string_view attachmentName) const;
    const Skin* FindSkin(std::string_view skinName) const;
    const Skin* DefaultSkin() const { return FindSkin("default"); }
    const EventData* FindEvent(std::string_view eventName) const;
    const Animation* FindAnimation(std::string_view animationName) const;
};

} // namespace platform::skeleton
