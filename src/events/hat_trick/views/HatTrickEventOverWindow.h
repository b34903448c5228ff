#pragma once
#include "events/hat_trick/HatTrickWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"

#include <string>

namespace platform::ui {
class Button;
}

namespace Orchardy::Scripts::Events::HatTrick {

// Closes a finished run: all five stages delivered, or one ran out.
//
// Template settings (node paths): "closeButton", "successRoot", "failRoot", "okButton".
class HatTrickEventOverWindow final : public Core::WindowWithCloseButton<HatTrickEventOverWindowData> {
public:
    explicit HatTrickEventOverWindow(platform::scene::ComponentSettings& settings);

    void Setup(const HatTrickEventOverWindowData& data) override;

    platform::scene::Node* successRoot() const { return _successRoot.get(); }
    platform::scene::Node* failRoot() const { return _failRoot.get(); }
    platform::ui::Button* okButton() const { return _okButton.get(); }

protected:
    void Awake() override;

private:
    std::string _successRootPath, _failRootPath, _okButtonPath;
    platform::scene::Ref<platform::scene::Node> _successRoot, _failRoot;
    platform::scene::Ref<platform::ui::Button> _okButton;
};

} // namespace Orchardy::Scripts::Events::HatTrick
