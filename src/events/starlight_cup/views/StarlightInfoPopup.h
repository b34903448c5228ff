#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Ease.h"

#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class RectTransform;
} // namespace platform::ui

namespace Orchardy::Scripts::Events::StarlightCup {

// The cup's rules panel inside its windows: the rule steps pop in one after
// another, then the close button hides them again.
//
// Template settings: "background", "closeButton" (paths), "infoSteps" (array of
// paths, in reading order).
class StarlightInfoPopup final : public Core::InnerView<> {
public:
    static constexpr float SHOW_DURATION = 0.7f;
    static constexpr float STEP_DURATION = 0.4f;
    static constexpr platform::tween::Ease STEP_EASE = platform::tween::Ease::OutBack;
    static constexpr float HIDE_DURATION = 0.3f;
    static constexpr platform::tween::Ease HIDE_EASE = platform::tween::Ease::InBack;

    explicit StarlightInfoPopup(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    // Hides the panel.
    void Setup() override;
    // Ends once the panel has been hidden again; callers need not wait.
    task::Task<void> ShowInfoPanel();

    bool isShowing() const { return _isShowing; }
    platform::scene::Node* background() const { return _background.get(); }
    platform::ui::Button* closeButton() const { return _closeButton.get(); }
    const std::vector<platform::scene::Ref<platform::ui::RectTransform>>& infoSteps() const { return _infoSteps; }
    // The share of the reveal at which step `index` of `count` pops in.
    static float TriggerOf(int index, int count) { return static_cast<float>(index + 1) / static_cast<float>(count + 1); }

protected:
    void Awake() override;

private:
    void PrepareForAnimation();
    void SetupCloseButton();
    static task::Task<void> HideInfoPanel(platform::scene::Ref<StarlightInfoPopup> self);
    static task::Task<void> WaitHidden(platform::scene::Ref<StarlightInfoPopup> self);

    std::string _backgroundPath, _closeButtonPath;
    std::vector<std::string> _infoStepPaths;
    platform::scene::Ref<platform::scene::Node> _background;
    platform::scene::Ref<platform::ui::Button> _closeButton;
    std::vector<platform::scene::Ref<platform::ui::RectTransform>> _infoSteps;
    std::vector<float> _triggers;
    bool _isShowing = false;
    float _fill = 0;
};

} // namespace Orchardy::Scripts::Events::StarlightCup
