/*
 * Keeps one skeleton's local pose and turns it into world matrices. Pose changes touch local
 * values only, so BoneWorld returns the old matrices until UpdateWorldTransform runs again: change
 * the pose, update, then draw. Skin and attachment changes need no update, because GetAttachment
 * resolves them on each call.
 */
#include "platform/skeleton/Skeleton.h"

#include "platform/core/Log.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // The size is fixed here, and UpdateWorldTransform loops over it while indexing the pose's
    // bones, so the pose must hold at least as many.
    world_.resize(data_->bones.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() { pose_.SetToSetup(*data_); }

bool Skeleton::SetSkin(std::string_view skinName) {
    if (skinName.empty()) {
        skin_ = nullptr;
        return true;
    }
    const Skin* found = data_->FindSkin(skinName);
    if (!found) {
        Log::Error("[Skeleton] {}: no skin \"{}\"", data_->name, skinName);
        return false;
    }
    skin_ = found;
    return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    const int slot = data_->FindSlotIndex(slotName);
    if (slot < 0) {
        Log::Error("[Skeleton] {}: no slot \"{}\"", data_->name, slotName);
        return false;
    }
    int name = -1;
    if (!attachmentName.empty()) {
        name = data_->FindAttachmentName(attachmentName);
        // Returning before the pose is written leaves the slot showing what it showed before.
        if (name < 0) {
            Log::Error("[Skeleton] {}: no attachment \"{}\"", data_->name, attachmentName);
            return false;
        }
    }
    pose_.slots[static_cast<size_t>(slot)].attachment = name;
    return true;
}

const Attachment* Skeleton::GetAttachment(size_t slot) const {
    const int name = pose_.slots[slot].attachment;
    if (name < 0) return nullptr;
    const int s = static_cast<int>(slot);
    if (skin_)
        if (const Attachment* a = skin_->Find(s, name)) return a;
    const Skin* fallback = data_->DefaultSkin();
    return fallback ? fallback->Find(s, name) : nullptr;
}

void Skeleton::UpdateWorldTransform() {
    // With parents -1, 0, 1 and local matrices A, B, C, one pass gives A, A * B and A * B * C.
    for (size_t i = 0; i < world_.size(); ++i) {
        const BonePose& p = pose_.bones[i];
        const Affine2D local = Affine2D::TRS({p.x, p.y}, p.rotation, {p.scaleX, p.scaleY});
        const int parent = data_->bones[i].parent;
        // Parents are listed first, so theirs is already up to date.
        world_[i] = parent < 0 ? local : world_[static_cast<size_t>(parent)] * local;
    }
}

int Skeleton::FindBone(std::string_view boneName) const { return data_->FindBoneIndex(boneName); }

} // namespace platform::skeleton
