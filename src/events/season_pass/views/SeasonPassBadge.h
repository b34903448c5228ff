#pragma once
#include "core/time/TimeSpan.h"
#include "ui/badges/BadgeView.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::UI {
class RedNotifier;
}

namespace Orchardy::Scripts::Events::SeasonPass {

class ISeasonPassSpecialEvent;

// The tower's entry to a running season: the time left, a dot while a
// reward waits to be claimed, and a tap queues the pass's window.
//
// Template settings: "button", "timerText", "redDot" (node paths).
class SeasonPassBadge final : public UI::BadgeView {
public:
    explicit SeasonPassBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> seasonPass) { _seasonPass = std::move(seasonPass); }

    // The compact lower-case two-unit text every season pass timer shows.
    static std::string TimerToString(Core::TimeSpan time);

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    UI::RedNotifier* redDot() const { return _redDot.get(); }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void FindParts();
    void HandleClick();
    void UpdateState();
    void SetupRedDot();
    void SetupTimer();

    std::string _buttonPath, _timerTextPath, _redDotPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    platform::scene::Ref<UI::RedNotifier> _redDot;
    rx::Disposable _timerCollector;
    std::shared_ptr<ISeasonPassSpecialEvent> _seasonPass;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
