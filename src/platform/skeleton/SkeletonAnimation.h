#pragma once
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/view/Drawable.h"

#include <cstdint>

namespace platform::scene {
class ComponentSettings;
}

namespace platform::skeleton {

// A skeleton in the world: stepped in Update with the frame loop, drawn at
// its node's world transform (skeleton units are the node's local units)
// into a camera pass's draw list. A drawable: sorted with sprites and
// particles by its sorting keys and its node's depth.
//
// Template settings: the player's (SkeletonPlayer.h) and "sortingLayer",
// "order" (the sorting order), "layer" (culling layer).
class SkeletonAnimation final : public view::Drawable, public ISkeletonAnimation {
public:
    SkeletonAnimation() = default;
    SkeletonAnimation(SkeletonLibrary& library, scene::ComponentSettings& settings);

    SkeletonPlayer& player() override { return player_; }
    const SkeletonPlayer& player() const override { return player_; }

    // Culling layer 0..31.
    uint8_t layer = 0;

    // Adds the skeleton's sprites while the component is active and enabled.
    void Submit(render::DrawList& list) override;

protected:
    void Awake() override;
    void Update() override;

private:
    SkeletonPlayer player_;
};

} // namespace platform::skeleton
