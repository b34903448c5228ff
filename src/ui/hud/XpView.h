#pragma once
#include "ui/collect/ICurrencyView.h"
#include "ui/views/InnerView.h"

#include "platform/tween/Tween.h"

#include <memory>
#include <string>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
class Text;
}
namespace platform::particles {
class ParticleSystem;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::UI {

// The player's level and the experience bar towards the next one; the target
// of flying experience.
//
// Template settings (paths, all optional): "animationAnchor" (empty: own node),
// "playerLvlText" (Text), "xpProgressBar" (a Filled Image), "button" (opens the
// level progress window), "onCollectVfx" (ParticleSystem).
class XpView final : public Core::InnerView<>, public ICurrencyView {
public:
    explicit XpView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Progress::IPlayerProgressService> progress,
                   std::shared_ptr<Data::IStaticDataService> staticData);

    using InnerView::Setup;
    void Setup() override;

    platform::scene::Node* animationAnchor() const override { return _animationAnchor; }
    void PlayOnCollectAnimation() override;

    platform::ui::Text* levelText() const { return _playerLvlText; }
    platform::ui::Image* progressBar() const { return _xpProgressBar; }
    bool isPunching() const { return _punchTween.IsActive(); }

protected:
    void Awake() override;

private:
    void ShowLevelXp(int xp);

    std::string _anchorPath, _levelTextPath, _barPath, _buttonPath, _vfxPath;
    platform::scene::Node* _animationAnchor = nullptr;
    platform::ui::Text* _playerLvlText = nullptr;
    platform::ui::Image* _xpProgressBar = nullptr;
    platform::ui::Button* _button = nullptr;
    platform::particles::ParticleSystem* _onCollectVfx = nullptr;
    platform::tween::Tween _punchTween;
    std::shared_ptr<Progress::IPlayerProgressService> _progress;
    std::shared_ptr<Data::IStaticDataService> _staticData;
};

} // namespace Orchardy::Scripts::UI
