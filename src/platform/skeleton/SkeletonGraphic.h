#pragma once
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/ui/Graphic.h"

namespace platform::scene {
class ComponentSettings;
}

namespace platform::skeleton {

// A skeleton inside a canvas: a graphic drawn with the canvas (its sorting
// and its groups' alpha), the skeleton's origin at the node's pivot and its
// units the canvas's units. Stepped in Update with the frame loop. Not a
// raycast target by default: the rect is layout, not the picture.
//
// Template settings: the player's (SkeletonPlayer.h) and "raycastTarget".
class SkeletonGraphic final : public ui::Graphic, public ISkeletonAnimation {
public:
    SkeletonGraphic();
    SkeletonGraphic(SkeletonLibrary& library, scene::ComponentSettings& settings);

    SkeletonPlayer& player() override { return player_; }
    const SkeletonPlayer& player() const override { return player_; }

    void Populate(ui::GraphicDrawContext& context) override;

protected:
    void Awake() override;
    void Update() override;

private:
    SkeletonPlayer player_;
};

} // namespace platform::skeleton
