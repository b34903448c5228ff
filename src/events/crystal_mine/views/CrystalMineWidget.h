#pragma once
#include "ui/badges/BadgeView.h"
#include "ui/collect/ICurrencyView.h"

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class ProgressBar;
}

namespace Orchardy::Scripts::Events::CrystalMine {

class ICrystalMineSpecialEvent;

// The mine's badge beside the orders while a run is Running: the time left
// and the way to the next mission; the mine currency's icons fly to it.
//
// Template settings (paths): "button", "timerText", "progressBar"; "collectPunchScale" (0.15),
// "collectPunchDuration" (0.2).
class CrystalMineWidget final : public UI::BadgeView, public UI::ICurrencyView {
public:
    explicit CrystalMineWidget(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ICrystalMineSpecialEvent> service) { _service = std::move(service); }

    platform::scene::Node* animationAnchor() const override;
    void PlayOnCollectAnimation() override;

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    bool isPunching() const { return _collectTween.IsActive(); }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void FindParts();
    void UpdateProgress();

    std::string _buttonPath, _timerTextPath, _progressBarPath;
    float _collectPunchScale = 0.15f, _collectPunchDuration = 0.2f;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    std::shared_ptr<ICrystalMineSpecialEvent> _service;
    platform::tween::Tween _collectTween;
};

} // namespace Orchardy::Scripts::Events::CrystalMine
