#pragma once
#include "ui/badges/BadgeView.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Events::StarlightCup {

class IStarlightCupSpecialEvent;

// The cup's entry in the tower's left column while a run is on or announced:
// the time left (or "Coming Soon"), a red dot, and a tap queues the cup's window.
//
// Template settings: "button", "timerText", "redDot" (node paths).
class StarlightCupBadge final : public UI::BadgeView {
public:
    explicit StarlightCupBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IStarlightCupSpecialEvent> starlightCupSpecialEvent) {
        _starlightCupSpecialEvent = std::move(starlightCupSpecialEvent);
    }

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    platform::scene::Node* redDot() const { return _redDot.get(); }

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
    platform::scene::Ref<platform::scene::Node> _redDot;
    rx::Disposable _timerCollector;
    std::shared_ptr<IStarlightCupSpecialEvent> _starlightCupSpecialEvent;
};

} // namespace Orchardy::Scripts::Events::StarlightCup
