/*
 * Walks the slots of a skeleton, resolves what each one shows and adds a sprite for it to a draw
 * list. It reads the world matrices as they stand, so UpdateWorldTransform must have run after the
 * last pose change.
 */
#include "platform/skeleton/SkeletonDrawer.h"

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>

namespace platform::skeleton {

void SkeletonDrawer::Submit(const Skeleton& skeleton, const render::ISpriteSource* atlas, const Affine2D& toList,
                            render::DrawList& list, const Options& options) {
    const SkeletonData& data = skeleton.data();
    for (size_t i = 0; i < data.slots.size(); ++i) {
        const Attachment* attachment = skeleton.GetAttachment(i);
        if (!attachment) continue;
        const Color tint = options.tint * skeleton.color * skeleton.pose().slots[i].color;
        // Tested before the sprite lookup, so a fully transparent slot gives no warning.
        if (tint.a <= 0) continue;
        const render::Sprite* sprite = atlas ? atlas->FindSprite(attachment->sprite) : nullptr;
        if (!sprite) {
            // Without this list a missing sprite would be logged on every submit. A null atlas
            // ends up here too.
            if (std::find(warned_.begin(), warned_.end(), attachment->sprite) == warned_.end()) {
                warned_.push_back(attachment->sprite);
                Log::Warning("[Skeleton] {}: no sprite \"{}\" in its atlas; slot \"{}\" is not drawn", data.name,
                             attachment->sprite, data.slots[i].name);
            }
            continue;
        }
        const Affine2D local = Affine2D::TRS({attachment->x, attachment->y}, attachment->rotation,
                                             {attachment->scaleX, attachment->scaleY});
        // Reads right to left: attachment to bone, bone to skeleton, skeleton to list.
        const Affine2D m = toList * skeleton.BoneWorld(static_cast<size_t>(data.slots[i].bone)) * local;
        // A 40 x 20 attachment starts at -20, -10, so it rotates and scales about its centre.
        const Rect rect{-attachment->width * 0.5f, -attachment->height * 0.5f, attachment->width, attachment->height};
        render::DrawItem& item = list.AddSprite(*sprite, m, rect, tint);
        item.sortingLayer = options.sortingLayer;
        item.order = options.order;
        item.layer = options.layer;
    }
}

} // namespace platform::skeleton
