#pragma once
#include "ui/badges/BadgeView.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
}
namespace Orchardy::Scripts::Core {
class TimerView;
}
namespace Orchardy::Scripts::UI {
class RedNotifier;
}

namespace Orchardy::Scripts::Events::SeasonPass {

class ISeasonPassSpecialEvent;

// The season's widget beside the order panel: the time left and a dot that
// counts what waits for the player (tasks to pay out and rewards to claim).
//
// Template settings: "button", "timer" (a TimerView), "redDot" (node paths).
class SeasonPassWidget final : public UI::BadgeView {
public:
    explicit SeasonPassWidget(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> seasonPass) { _seasonPass = std::move(seasonPass); }

    platform::ui::Button* button() const { return _button.get(); }
    Core::TimerView* timer() const { return _timer.get(); }
    UI::RedNotifier* redDot() const { return _redDot.get(); }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void FindParts();
    void SetupButton();
    void SetupRedDot();
    void HandleClick();
    void HandleRedDotCount(int count);
    void UpdateState();

    std::string _buttonPath, _timerPath, _redDotPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<Core::TimerView> _timer;
    platform::scene::Ref<UI::RedNotifier> _redDot;
    std::shared_ptr<ISeasonPassSpecialEvent> _seasonPass;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
