#pragma once
#include "merge_field/ItemDescriptor.h"
#include "platform/math/Vector.h"

#include <string>

namespace platform::render {
struct Sprite;
}

namespace Orchardy::Scripts::MiniMerge {

// One board item as a skin describes it.
struct MiniMergeItemConfig {
    MergeField::ItemDescriptor descriptor;
    // Content address of the item's picture.
    std::string sprite;
    // Size of the drawing inside the picture, in pixels.
    platform::Vector2 contentSize{};

    // The scale that fits the drawing, not its padded picture, into an icon
    // frame; the main field's icons use the same formula. `loadedSprite` is
    // the picture `sprite` names.
    platform::Vector3 EvaluateContentDerivedScaleForUi(const platform::render::Sprite* loadedSprite) const;

    // Has a descriptor with an id: anything less is no item for the board.
    bool IsUsable() const { return !descriptor.id.empty(); }
};

} // namespace Orchardy::Scripts::MiniMerge
