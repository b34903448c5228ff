#pragma once
#include "platform/math/Affine2D.h"
#include "platform/math/Color.h"
#include "platform/skeleton/Pose.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform::skeleton {

class SkeletonData;
struct Attachment;
struct Skin;

// One posed instance of shared skeleton data: the local pose of its bones
// and slots, the active skin, and the bones' world transforms in skeleton
// space (the owner's node transform goes on top when drawing).
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // Local values; animation state writes them, code may too (after the
    // state applied, before UpdateWorldTransform).
    Pose& pose() { return pose_; }
    const Pose& pose() const { return pose_; }
    void SetToSetupPose();

    // Attachments are looked up in the active skin first, then in "default".
    // An unknown name keeps the current skin and logs an error; an empty name
    // leaves only the default skin.
    bool SetSkin(std::string_view skinName);
    const Skin* skin() const { return skin_; }
    // Shows `attachmentName` on the slot, or hides it for an empty name.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
    // The attachment the slot shows now, null when hidden or not in the skins.
    const Attachment* GetAttachment(size_t slot) const;

    // Rebuilds every bone's world matrix from the pose: parent world * T * R * S.
    void UpdateWorldTransform();
    const Affine2D& BoneWorld(size_t bone) const { return world_[bone]; }
    // -1 when there is no such bone.
    int FindBone(std::string_view boneName) const;

    // Multiplies every slot colour when drawn.
    Color color = Color::White();

private:
    std::shared_ptr<const SkeletonData> data_;
    const Skin* skin_ = nullptr;
    Pose pose_;
    std::vector<Affine2D> world_;
};

} // namespace platform::skeleton
