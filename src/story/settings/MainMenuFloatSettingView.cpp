/*
 * Ties a slider to a float property in one direction: Setup copies the property's value onto the
 * slider, and slider changes are then written to the property. Awake finds the slider and has to
 * run before Setup, which otherwise logs an error and binds nothing.
 */
#include "story/settings/MainMenuFloatSettingView.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Slider.h"

namespace Orchardy::Scripts::Story::Settings {

MainMenuFloatSettingView::MainMenuFloatSettingView(platform::scene::ComponentSettings& settings)
    : _sliderPath(settings.GetString("slider", "")) {}

void MainMenuFloatSettingView::Awake() {
    InnerView::Awake();
    _slider = _sliderPath.empty() ? node().GetComponent<platform::ui::Slider>()
                                  : platform::scene::FindComponentAt<platform::ui::Slider>(node(), _sliderPath);
}

void MainMenuFloatSettingView::Setup(rx::ReactiveProperty<float>& value) {
    InnerView::Setup();
    // Only the address is kept, so the property must outlive the subscription made below.
    _floatSettingRx = &value;
    if (!_slider) {
        platform::Log::Error("[MainMenuFloatSettingView] {}: no slider", node().path());
        return;
    }
    // Has to come before the subscription, or the slider's old position would be written over the
    // setting.
    _slider->SetValueWithoutNotify(value.Value());
    // The slider's stream starts with its current value, which the setting already holds.
    _slider->OnValueChangedAsObservable()
        .Subscribe([this](const float& v) {
            if (_floatSettingRx) _floatSettingRx->SetValue(v);
        })
        .AddTo(collector());
}

} // namespace Orchardy::Scripts::Story::Settings
