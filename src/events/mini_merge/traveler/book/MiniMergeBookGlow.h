#pragma once
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// A soft light behind a reward of the collection book: while enabled, the
// image on its node shows and breathes between two alphas; disabled, it is
// hidden. The book's glows and the flashes of its claims are these.
//
// Template settings: "low" (0.35), "high" (1), "period" (1.2 s, one breath).
class MiniMergeBookGlow final : public platform::scene::Component {
public:
    MiniMergeBookGlow() = default;
    explicit MiniMergeBookGlow(platform::scene::ComponentSettings& settings);

    float low = 0.35f, high = 1.0f, period = 1.2f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetAlpha(float alpha);
    platform::tween::Tween _breath;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
