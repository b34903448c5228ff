#pragma once
#include "events/starlight_cup/StarlightCupWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::ui {
class Text;
}
namespace Orchardy::Scripts::Events::StarlightCup {
class IStarlightCupSpecialEvent;
}

// Kept in the vitrage's namespace, where the game has always declared it, though it is the cup's.
namespace Orchardy::Scripts::SpecialEvents::Vitrage {

// The announcement of a cup run that has not started: a countdown to the
// start; the window closes itself when the announcement ends.
//
// Template settings: "closeButton", "timerValue" (paths).
class StarlightCupComingSoonWindow final
    : public Core::WindowWithCloseButton<Events::StarlightCup::StarlightCupComingSoonWindowData> {
public:
    explicit StarlightCupComingSoonWindow(platform::scene::ComponentSettings& settings);

    using WindowWithCloseButton::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Events::StarlightCup::IStarlightCupSpecialEvent> starlightCupSpecialEvent) {
        _starlightCupSpecialEvent = std::move(starlightCupSpecialEvent);
    }

    void Setup(const Events::StarlightCup::StarlightCupComingSoonWindowData& data) override;
    platform::ui::Text* timerValue() const { return _timerValue.get(); }

protected:
    void Awake() override;

private:
    void SetupTimer();

    std::string _timerValuePath;
    platform::scene::Ref<platform::ui::Text> _timerValue;
    std::shared_ptr<Events::StarlightCup::IStarlightCupSpecialEvent> _starlightCupSpecialEvent;
};

} // namespace Orchardy::Scripts::SpecialEvents::Vitrage
