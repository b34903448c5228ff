#pragma once
#include "platform/scene/Component.h"

#include <memory>

namespace platform::render {
class MaterialInstance;
}
namespace platform::scene {
class ComponentSettings;
}

namespace platform::ui {

class Graphic;

// A one-off shine over the graphic on its node (an Image or RawImage): while
// enabled the graphic draws with its own "UI/Transition" material, whose band
// of light stands at `transitionRate` (0 before the picture, 1 past it).
// `autoPlaySpeed` moves the rate by that much per second of scaled time,
// wrapping past 1; 0 leaves it where it is set (a tween drives it). Disabling
// gives the graphic its earlier material back.
//
// Template settings: "transitionRate" (0..1), "autoPlaySpeed".
class TransitionEffect final : public scene::Component {
public:
    TransitionEffect() = default;
    explicit TransitionEffect(scene::ComponentSettings& settings);

    float transitionRate() const { return rate_; }
    void setTransitionRate(float rate);
    float autoPlaySpeed = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Write();

    float rate_ = 0;
    Graphic* graphic_ = nullptr;
    std::shared_ptr<render::MaterialInstance> own_;
    std::shared_ptr<render::MaterialInstance> previous_;
};

} // namespace platform::ui
