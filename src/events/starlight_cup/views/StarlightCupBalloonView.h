#pragma once
#include "events/starlight_cup/views/StarlightCupViewSupport.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
}

namespace Orchardy::Scripts::Events::StarlightCup {

// A racer's balloon inside its lane: the balloon's picture, bobbing while at
// rest, with a boost effect for the climbs.
//
// Template settings: "balloonImage" (a child's Image; it bobs), "boostPs"
// (a ParticleSystem, optional).
class StarlightCupBalloonView final : public Core::InnerView<std::string> {
public:
    static constexpr float FLOAT_HEIGHT = 25;
    static constexpr float FLOAT_DURATION = 1.3f;

    explicit StarlightCupBalloonView(platform::scene::ComponentSettings& settings);

    using InnerView::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(BalloonsSource balloons) { _balloons = std::move(balloons); }

    // A balloon id missing from the config is reported and drawn without a picture.
    void Setup(const std::string& balloonId) override;
    void StartFloating();
    void StopFloating();
    void PlayBoostFx();
    void StopBoostFx();

    platform::ui::Image* balloonImage() const { return _balloonImage.get(); }
    bool isFloating() const { return _floatingTween.IsActive(); }

protected:
    void Awake() override;

private:
    std::string _balloonImagePath, _boostPsPath;
    platform::scene::Ref<platform::ui::Image> _balloonImage;
    platform::scene::Ref<platform::particles::ParticleSystem> _boostPs;
    BalloonsSource _balloons;
    platform::tween::Tween _floatingTween;
};

} // namespace Orchardy::Scripts::Events::StarlightCup
