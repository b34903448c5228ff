#pragma once
#include "progress/level/LevelCompleteWindowData.h"
#include "progress/windows/LevelRewardSlots.h"

#include "ui/windows/Window.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::UI {
class SkeletonAnimationControllerBase;
}
namespace Orchardy::Scripts::Core::States {
class IPromisedRewardGrant;
}

namespace Orchardy::Scripts::Progress {

// The level-up celebration: the new level's number bounces in, its rewards
// are listed, and the claim button pays every promised reward (the level's
// among them) in a grant event queued after this window. The window has no
// other way to close.
//
// Template settings: "animationController" (node with a skeleton animation
// controller, optional), "bounceLayout", "levelRT" (the number's rect),
// "levelText", "levelCG" (the number's CanvasGroup), "rewardViews" (see
// LevelRewardSlots), "claimButton".
class LevelCompleteWindow : public Core::Window<LevelCompleteWindowData> {
public:
    explicit LevelCompleteWindow(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Core::States::IPromisedRewardGrant> grants) { _grants = std::move(grants); }

    void Setup(const LevelCompleteWindowData& data) override;

    platform::ui::Text* levelText() const { return _levelText.get(); }
    platform::ui::Button* claimButton() const { return _claimButton.get(); }
    const LevelRewardSlots& rewardViews() const { return _rewardViews; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Claim();
    task::Task<void> PlayLevelCompleteAnimation();
    task::Task<void> PlayLevelNumberAnimation();
    void StartBreathing();

    std::string _animationControllerPath, _bounceLayoutPath, _levelRTPath, _levelTextPath, _levelCGPath,
        _claimButtonPath;
    platform::scene::Ref<UI::SkeletonAnimationControllerBase> _animationController;
    platform::scene::Ref<platform::ui::RectTransform> _bounceLayout;
    platform::scene::Ref<platform::ui::RectTransform> _levelRT;
    platform::scene::Ref<platform::ui::Text> _levelText;
    platform::scene::Ref<platform::ui::CanvasGroup> _levelCG;
    LevelRewardSlots _rewardViews;
    platform::scene::Ref<platform::ui::Button> _claimButton;
    platform::tween::Tween _introSeq;
    platform::tween::Tween _breatheSeq;
    std::shared_ptr<Core::States::IPromisedRewardGrant> _grants;
};

} // namespace Orchardy::Scripts::Progress
