#pragma once
#include "merge_screen/IItemCatcher.h"
#include "ui/views/InnerView.h"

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

namespace Orchardy::Scripts::Orders {

// Beside the storage box: leaves the merge screen for the tower. It takes no
// drops; it only marks the spot so a dragged item released on it goes back.
//
// Template setting: "button" (path).
class TowerButton : public Core::InnerView<>, public MergeScreen::IItemCatcher {
public:
    explicit TowerButton(platform::scene::ComponentSettings& settings);

    using Core::InnerView<>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Core::Scenes::ISceneService> sceneService);

    void Setup() override;

    platform::ui::Button* button() const { return _button.get(); }

protected:
    void Awake() override;

private:
    void LeaveForTower();

    std::string _buttonPath;
    platform::scene::Ref<platform::ui::Button> _button;
    std::shared_ptr<Core::Scenes::ISceneService> _sceneService;
};

} // namespace Orchardy::Scripts::Orders
