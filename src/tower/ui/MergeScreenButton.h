#pragma once
#include "ui/views/InnerView.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
}
namespace Orchardy::Scripts::Core::Scenes {
class ISceneService;
}

namespace Orchardy::Scripts::Tower {

// The tower's way back to the merge screen. It answers one tap, and only
// `interactionDelay` seconds after set-up, so a tap meant for the previous
// screen cannot bounce the player straight back.
//
// Template settings: "button" (path; empty: the own node's), "interactionDelay" (seconds, 1).
class MergeScreenButton : public Core::InnerView<> {
public:
    MergeScreenButton() = default;
    explicit MergeScreenButton(platform::scene::ComponentSettings& settings);

    using Core::InnerView<>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Core::Scenes::ISceneService> sceneService);

    using Core::InnerView<>::Setup;
    void Setup() override;

    float interactionDelay = 1.0f;
    platform::ui::Button* button() const { return _button.get(); }

protected:
    void Awake() override;

private:
    void OnClick();

    std::string _buttonPath;
    platform::scene::Ref<platform::ui::Button> _button;
    std::shared_ptr<Core::Scenes::ISceneService> _sceneService;
    bool _isClicked = false;
};

} // namespace Orchardy::Scripts::Tower
