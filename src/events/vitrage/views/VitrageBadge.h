#pragma once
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

namespace Orchardy::Scripts::Events::Vitrage {

class IVitrageSpecialEvent;

// The vitrage's entry in the tower's left column, from its announcement on:
// "Coming Soon" before the start, then the time left; a tap queues the
// coming-soon window or the picture.
//
// Template settings: "button", "timerText", "redDot" (node paths).
class VitrageBadge final : public UI::BadgeView {
public:
    explicit VitrageBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IVitrageSpecialEvent> vitrageSpecialEvent) { _vitrageSpecialEvent = std::move(vitrageSpecialEvent); }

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
    void SetupTimer();
    void SetupRedDot();

    std::string _buttonPath, _timerTextPath, _redDotPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    platform::scene::Ref<UI::RedNotifier> _redDot;
    rx::Disposable _timerCollector;
    std::shared_ptr<IVitrageSpecialEvent> _vitrageSpecialEvent;
};

} // namespace Orchardy::Scripts::Events::Vitrage
