#pragma once
#include "ui/badges/BadgeView.h"
#include "ui/collect/ICurrencyView.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::particles {
class ParticleSystem;
}
namespace platform::ui {
class Button;
class RectTransform;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::UI {
class RedNotifier;
}
namespace Orchardy::Scripts::Orders {
class OrdersPanelView;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeEventDirectory;
class MiniMergeSpecialEventBase;
class MiniMergeTravelerEvent;

// The orders panel's way onto the board, shown while a run is active, with
// its time left. Orders' tokens fly to it, and a tap opens the board. A
// voyage's red dot counts the items waiting beside its board, and items
// landing there while the board is closed punch the icon.
//
// Template settings: "button", "timerText", "iconAnchor", "redDot",
// "onCollectVfx" (node paths; the particles may be absent).
class MiniMergeOrderWidget final : public UI::BadgeView, public UI::ICurrencyView {
public:
    static constexpr const char* ADDRESS = "MiniMergeOrderWidget";
    static constexpr int PRIORITY = 960;
    static constexpr double CLICK_THROTTLE_SECONDS = 0.5;

    explicit MiniMergeOrderWidget(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<MiniMergeEventDirectory> directory, std::shared_ptr<Orders::OrdersPanelView> ordersPanelView);

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    UI::RedNotifier* redDot() const { return _redDot.get(); }
    platform::particles::ParticleSystem* onCollectVfx() const { return _onCollectVfx.get(); }
    const platform::tween::Tween& collectTween() const { return _collectTween; }

    platform::scene::Node* animationAnchor() const override;
    // A punch of the icon for every landing token; one already playing is not restarted.
    void PlayOnCollectAnimation() override;

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void FindParts();
    void UpdateState();
    void SubscribeRedDot(MiniMergeSpecialEventBase* active);
    void HandleQueueChanged();
    void HandleClick();

    std::string _buttonPath, _timerTextPath, _iconAnchorPath, _redDotPath, _onCollectVfxPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    platform::scene::Ref<platform::ui::RectTransform> _iconAnchor;
    platform::scene::Ref<UI::RedNotifier> _redDot;
    platform::scene::Ref<platform::particles::ParticleSystem> _onCollectVfx;
    rx::Disposable _timerSub, _redDotSub;
    MiniMergeTravelerEvent* _traveler = nullptr;
    int _lastQueueCount = 0;
    platform::tween::Tween _collectTween;
    std::shared_ptr<MiniMergeEventDirectory> _directory;
    std::weak_ptr<Orders::OrdersPanelView> _ordersPanelView;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
