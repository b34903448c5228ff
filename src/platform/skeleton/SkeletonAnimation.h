#pragma once
#include "platform/scene/Component.h"
#include "platform/skeleton/ISkeletonAnimation.h"

#include <cstdint>

namespace platform::scene {
class ComponentSettings;
}

namespace platform::skeleton {

// A skeleton in the world: stepped in Update with the frame loop, drawn at
// its node's world transform (skeleton units are the node's local units)
// into a camera pass's draw list.
//
// Template settings: the player's (SkeletonPlayer.h) and "sortingLayer",
// "order", "layer".
class SkeletonAnimation final : public scene::Component, public ISkeletonAnimation {
public:
    SkeletonAnimation() = default;
    SkeletonAnimation(SkeletonLibrary& library, scene::ComponentSettings& settings);

    SkeletonPlayer& player() override { return player_; }
    const SkeletonPlayer& player() const override { return player_; }

    int sortingLayer = 0;
    int order = 0;
    uint8_t layer = 0;

    // Adds the skeleton's sprites while the component is active and enabled.
    void Submit(render::DrawList& list);

protected:
    void Awake() override;
    void Update() override;

private:
    SkeletonPlayer player_;
};

} // namespace platform::skeleton
