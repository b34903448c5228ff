/*
 * Finds skeleton items by name, or attachments by slot and name index, with linear scans that
 * return -1 or null on a miss. Pointers returned here lead into the data's own vectors, so they
 * hold only while those vectors are neither changed nor destroyed.
 */
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {
namespace {

// If names repeat, the first match wins.
template <typename T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace

// Both arguments are indexes, so `attachmentName` must come from FindAttachmentName on the same
// data.
const Attachment* Skin::Find(int slot, int attachmentName) const {
    for (const Attachment& a : attachments)
        if (a.slot == slot && a.name == attachmentName) return &a;
    return nullptr;
}

int SkeletonData::FindBoneIndex(std::string_view boneName) const { return IndexByName(bones, boneName); }
int SkeletonData::FindSlotIndex(std::string_view slotName) const { return IndexByName(slots, slotName); }

// These are plain strings without a `name` member, so IndexByName does not fit.
int SkeletonData::FindAttachmentName(std::string_view attachmentName) const {
    for (size_t i = 0; i < attachmentNames.size(); ++i)
        if (attachmentNames[i] == attachmentName) return static_cast<int>(i);
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    const int i = IndexByName(skins, skinName);
    return i < 0 ? nullptr : &skins[static_cast<size_t>(i)];
}

const EventData* SkeletonData::FindEvent(std::string_view eventName) const {
    const int i = IndexByName(events, eventName);
    return i < 0 ? nullptr : &events[static_cast<size_t>(i)];
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    const int i = IndexByName(animations, animationName);
    return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

} // namespace platform::skeleton
