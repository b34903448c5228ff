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

// Tells the player the season is over, before its rewards are paid.
//
// Template settings: "closeButton", "continueButton".
class SeasonPassEndWindow final : public Core::WindowWithCloseButton<SeasonPassEndWindowData> {
public:
    explicit SeasonPassEndWindow(platform::scene::ComponentSettings& settings);

    void Setup(const SeasonPassEndWindowData& data) override;
    platform::ui::Button* continueButton() const { return _continueButton.get(); }

protected:
    void Awake() override;

private:
    std::string _continueButtonPath;
    platform::scene::Ref<platform::ui::Button> _continueButton;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
