#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Ref.h"
#include "promotions/black_friday/IBlackFridayPromotionService.h"
#include "ui/badges/BadgeView.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class TimerV2;
}

namespace Orchardy::Scripts::Promotions {

// What the sale's badges share: shown while their flag holds, counting down
// their timer in short form, and queueing their window on a tap (at most one
// per 0.2 seconds). A badge names its flag, timer and window.
//
// Template settings: "button", "timerText" (paths).
class BlackFridayBadgeView : public UI::BadgeView {
public:
    static constexpr double kTapThrottleSeconds = 0.2;

    explicit BlackFridayBadgeView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IBlackFridayPromotionService> service) { _service = std::move(service); }

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }

protected:
    void Awake() override;
    void SetupBadge() override;

    virtual const rx::IReadOnlyReactiveProperty<bool>& flag(IBlackFridayPromotionService& service) const = 0;
    virtual Core::TimerV2& timer(IBlackFridayPromotionService& service) const = 0;
    virtual void ShowWindow(IBlackFridayPromotionService& service) const = 0;
    IBlackFridayPromotionService* service() const { return _service.get(); }

private:
    void SetupTimer();

    std::string _buttonPath, _timerTextPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    std::shared_ptr<IBlackFridayPromotionService> _service;
    rx::Disposable _timerCollector;
};

// Beside the tower while the sale is open; opens the sale's presentation.
class BlackFridayBadge final : public BlackFridayBadgeView {
public:
    using BlackFridayBadgeView::BlackFridayBadgeView;

protected:
    const rx::IReadOnlyReactiveProperty<bool>& flag(IBlackFridayPromotionService& s) const override { return s.isSaleActiveRx(); }
    Core::TimerV2& timer(IBlackFridayPromotionService& s) const override { return s.saleTimer(); }
    void ShowWindow(IBlackFridayPromotionService& s) const override { s.ShowPresentationWindowEnqueue("badge_click"); }
};

// While the stamp card still has empty slots; opens the card.
class BlackFridayStampCardBadge final : public BlackFridayBadgeView {
public:
    using BlackFridayBadgeView::BlackFridayBadgeView;

protected:
    const rx::IReadOnlyReactiveProperty<bool>& flag(IBlackFridayPromotionService& s) const override {
        return s.isStampCardActiveRx();
    }
    Core::TimerV2& timer(IBlackFridayPromotionService& s) const override { return s.saleTimer(); }
    void ShowWindow(IBlackFridayPromotionService& s) const override { s.ShowStampCardWindowEnqueue("badge_click"); }
};

} // namespace Orchardy::Scripts::Promotions
