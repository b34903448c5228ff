#pragma once
#include "ui/collect/ICurrencyView.h"
#include "ui/views/InnerView.h"

#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Text;
}
namespace platform::particles {
class ParticleSystem;
}

namespace Orchardy::Scripts::UI {

// A counter on the top panel: an amount text that flying rewards land on.
//
// Template settings (paths below the component's node, all optional):
// "currencyValueText" (a Text), "animationAnchor" (empty: the node itself),
// "onCollectVfx" (a ParticleSystem).
class BaseCurrencyView : public Core::InnerView<>, public ICurrencyView {
public:
    explicit BaseCurrencyView(platform::scene::ComponentSettings& settings);

    platform::scene::Node* animationAnchor() const override { return _animationAnchor; }
    // Arrivals during a running punch neither restart it nor replay the effect,
    // so a burst of icons reads as one landing.
    void PlayOnCollectAnimation() override;

    platform::ui::Text* valueText() const { return _currencyValueText; }
    bool isPunching() const { return _punchTween.IsActive(); }

protected:
    void Awake() override;
    // Writes the amount as a plain integer, when the counter has a text.
    void ShowAmount(int amount);

private:
    std::string _valueTextPath;
    std::string _anchorPath;
    std::string _vfxPath;
    platform::ui::Text* _currencyValueText = nullptr;
    platform::scene::Node* _animationAnchor = nullptr;
    platform::particles::ParticleSystem* _onCollectVfx = nullptr;
    platform::tween::Tween _punchTween;
};

} // namespace Orchardy::Scripts::UI
