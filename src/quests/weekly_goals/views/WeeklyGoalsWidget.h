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
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::UI {
class RedNotifier;
}

namespace Orchardy::Scripts::Quests {

class IWeeklyGoalsService;

// The order panel's weekly goals badge: the time left in the week, a red dot
// with the tasks waiting to be claimed, and a tap that opens the window.
//
// Template settings: "button", "redDot" (a RedNotifier), "timerText".
class WeeklyGoalsWidget final : public UI::BadgeView {
public:
    explicit WeeklyGoalsWidget(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IWeeklyGoalsService> service) { _service = std::move(service); }

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    UI::RedNotifier* redDot() const { return _redDot.get(); }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void Find();
    void ApplyState(bool active);

    std::string _buttonPath, _redDotPath, _timerTextPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    platform::scene::Ref<UI::RedNotifier> _redDot;
    std::shared_ptr<IWeeklyGoalsService> _service;
    rx::CompositeDisposable _activeSubscriptions;
};

} // namespace Orchardy::Scripts::Quests
