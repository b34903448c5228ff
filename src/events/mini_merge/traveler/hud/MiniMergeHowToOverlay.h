#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class CanvasGroup;
} // namespace platform::ui
namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeTravelerEvent;

// The traveler HUD's how-to-play panel: its info button opens it, the steps
// pop in one after another, and its continue button first shows every step
// at once and then closes it.
//
// Template settings: "infoButton", "root" (the panel's CanvasGroup),
// "continueButton", "steps" (paths of the steps' CanvasGroups, in order),
// "fadeInDuration" (0.2), "stepDuration" (0.25), "stepInterval" (0.12),
// "stepStartScale" (0.9), "fadeOutDuration" (0.2).
class MiniMergeHowToOverlay final : public Core::InnerView<> {
public:
    static constexpr float kClickThrottle = 0.3f;
    static constexpr const char* kPopupName = "MiniMergeTravelerSpecialEvent";
    static constexpr const char* kWindowName = "MiniMergeHowToOverlay";
    static constexpr const char* kSource = "button_click";

    MiniMergeHowToOverlay() = default;
    explicit MiniMergeHowToOverlay(platform::scene::ComponentSettings& settings);

    using Core::InnerView<>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<rx::MessageBroker> broker) { _broker = std::move(broker); }

    using Core::InnerView<>::Setup;
    void Setup(std::shared_ptr<MiniMergeTravelerEvent> run);
    void Open();
    void HandleInfoClick();
    void HandleContinueClick();

    bool isOpening() const { return _tween.IsActive() && _opening; }
    platform::ui::Button* infoButton() const { return _infoButton.get(); }
    platform::ui::Button* continueButton() const { return _continueButton.get(); }
    platform::ui::CanvasGroup* root() const { return _root.get(); }
    const std::vector<platform::scene::Ref<platform::ui::CanvasGroup>>& steps() const { return _steps; }

    float _fadeInDuration = 0.2f, _stepDuration = 0.25f, _stepInterval = 0.12f, _stepStartScale = 0.9f, _fadeOutDuration = 0.2f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string _infoButtonPath, _rootPath, _continueButtonPath;
    std::vector<std::string> _stepPaths;
    platform::scene::Ref<platform::ui::Button> _infoButton, _continueButton;
    platform::scene::Ref<platform::ui::CanvasGroup> _root;
    std::vector<platform::scene::Ref<platform::ui::CanvasGroup>> _steps;
    std::shared_ptr<rx::MessageBroker> _broker;
    std::shared_ptr<MiniMergeTravelerEvent> _run;
    platform::tween::Tween _tween;
    bool _opening = false;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
