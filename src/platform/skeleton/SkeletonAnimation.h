#pragma once
#include "platform/skeleton/SkeletonComponentBase.h"

#include <cstdint>

namespace platform::skeleton {

// A skeleton in the world: drawn at its node's world transform (skeleton
// units are the node's local units) into a camera pass's draw list.
//
// Template settings beyond the base's: "sortingLayer", "order", "layer".
class SkeletonAnimation final : public SkeletonComponentBase {
public:
    SkeletonAnimation() = default;
    SkeletonAnimation(SkeletonLibrary& library, scene::ComponentSettings& settings);

    int sortingLayer = 0;
    int order = 0;
    uint8_t layer = 0;

    // Adds the skeleton's sprites when the component is active and enabled.
    void Submit(render::DrawList& list);
};

} // namespace platform::skeleton
