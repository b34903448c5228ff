#pragma once
#include "ui/skeleton/SkeletonAnimationControllerBase.h"

#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::skeleton {
class SkeletonAnimation;
}

namespace Orchardy::Scripts::MergeScreen {

// The gift box a new generator comes out of: a skeleton with an idle and an
// open animation, tinted in as it appears.
//
// Template settings: "rnd" (path of the box's SkeletonAnimation; empty: this
// node), "openAnimation", "idleAnimation" (animation names).
class NewGeneratorBoxAnimator : public UI::SkeletonAnimationControllerBase {
public:
    NewGeneratorBoxAnimator() = default;
    explicit NewGeneratorBoxAnimator(platform::scene::ComponentSettings& settings);

    void Setup();
    // Clear tint, idle pose.
    void Hide();
    // The tint's alpha from 0 to 1.
    platform::tween::Tween FadeIn(float duration);
    void PlayOpenBoxAnimation();
    void Show();

    platform::Color tint() const;

protected:
    void Awake() override;

private:
    void SetTint(platform::Color color);

    std::string _rndPath;
    platform::skeleton::SkeletonAnimation* _rnd = nullptr;
    std::string _openAnimationId = "open";
    std::string _idleAnimationId = "idle";
    bool _mpb = false;
    const platform::Color _white{1, 1, 1, 1};
    const platform::Color _clear{1, 1, 1, 0};
};

} // namespace Orchardy::Scripts::MergeScreen
