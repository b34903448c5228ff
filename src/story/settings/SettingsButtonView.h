#pragma once
#include "ui/views/InnerView.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
}

namespace Orchardy::Scripts::Story::Settings {

// The top panel's way into the settings window.
// Template setting: "button" (path of the Button; empty: the node's own).
class SettingsButtonView final : public Core::InnerView<> {
public:
    explicit SettingsButtonView(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    void Setup() override;

    platform::ui::Button* button() const { return _button; }

protected:
    void Awake() override;

private:
    std::string _buttonPath;
    platform::ui::Button* _button = nullptr;
};

} // namespace Orchardy::Scripts::Story::Settings
