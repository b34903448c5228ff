#pragma once
#include "events/season_pass/SeasonPassWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"

#include <string>

namespace platform::ui {
class Button;
}

namespace Orchardy::Scripts::Events::SeasonPass {

// Introduces a new season the first time the player opens the pass in it.
//
// Template settings: "closeButton", "continueButton".
class SeasonPassPresentationWindow final : public Core::WindowWithCloseButton<SeasonPassPresentationWindowData> {
public:
    explicit SeasonPassPresentationWindow(platform::scene::ComponentSettings& settings);

    void Setup(const SeasonPassPresentationWindowData& data) override;
    platform::ui::Button* continueButton() const { return _continueButton.get(); }

protected:
    void Awake() override;

private:
    std::string _continueButtonPath;
    platform::scene::Ref<platform::ui::Button> _continueButton;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
