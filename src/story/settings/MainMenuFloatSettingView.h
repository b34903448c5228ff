#pragma once
#include "ui/views/InnerView.h"

#include "platform/rx/ReactiveProperty.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Slider;
}

namespace Orchardy::Scripts::Story::Settings {

// A slider over one volume: it starts at the value and writes every move back.
// Template setting: "slider" (path of the Slider; empty: the node's own).
class MainMenuFloatSettingView final : public Core::InnerView<> {
public:
    explicit MainMenuFloatSettingView(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    void Setup(rx::ReactiveProperty<float>& value);

    platform::ui::Slider* slider() const { return _slider; }

protected:
    void Awake() override;

private:
    std::string _sliderPath;
    platform::ui::Slider* _slider = nullptr;
    rx::ReactiveProperty<float>* _floatSettingRx = nullptr;
};

} // namespace Orchardy::Scripts::Story::Settings
