#pragma once
#include "ui/skeleton/SkeletonAnimationControllerBase.h"

#include "core/extensions/MoveAnimationSettings.h"
#include "core/extensions/ScaleAnimationSettings.h"
#include "platform/math/Vector.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

enum class ELootCardState { Locked = 0, Unlocked = 1, Blocked = 2 };

// A bonus card's motion: a punch when a locked card is picked, a shake when a
// blocked one is, a nudge as a hint, and the flip that opens it.
//
// Template settings: "flipAnimation" (name), "root" (path of the animated
// rectangle; empty: this node), "lockedPunch", "blockedShake", "hintPunch".
class LootCardAnimator final : public UI::SkeletonAnimationControllerBase {
public:
    explicit LootCardAnimator(platform::scene::ComponentSettings& settings);

    void PlayTriggerAnimation(ELootCardState state);
    void PlayHintAnimation();
    task::Task<void> PlayOpenCardAnimation();

    platform::tween::Tween lockedTween() const { return _lockedTween; }
    platform::tween::Tween blockedTween() const { return _blockedTween; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Restore();

    std::string _flipAnimation, _rootPath;
    Core::ScaleAnimationSettings _lockedPunch;
    Core::MoveAnimationSettings _blockedShake, _hintPunch;
    platform::ui::RectTransform* _root = nullptr;
    platform::Vector3 _initialScale{1, 1, 1};
    platform::Vector2 _initialPosition{};
    platform::tween::Tween _lockedTween, _blockedTween, _hintTween;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
