/*
 * Declares a badge whose view parts come from configured node paths and whose content comes from
 * an injected offer service. The parts are held as references that stay empty until FindParts
 * resolves them, so the accessors can return null before then. The countdown subscription is a
 * separate member because it changes with the offer's state, while the other subscriptions last as
 * long as the setup.
 */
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
namespace Orchardy::Scripts::Core {
class IWindowService;
}
namespace Orchardy::Scripts::UI {
class RedNotifier;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class IMiniMergeProgressOfferService;

// The tower's badge of the traveler's progress offer: the run's time left,
// a red count of rewards waiting to be claimed, and a tap opens the ladder.
//
// Template settings: "button", "timerText", "redNotifier" (node paths).
class MiniMergeProgressOfferBadge final : public UI::BadgeView {
public:
    static constexpr const char* ADDRESS = "MiniMergeProgressOfferBadge";
    static constexpr int PRIORITY = 940;
    // In seconds, applied to the click stream before the handler that plays the sound and opens
    // the window.
    static constexpr double CLICK_THROTTLE_SECONDS = 0.2;
    static constexpr const char* OPEN_SOURCE = "mini_merge_progress_offer_badge";

    explicit MiniMergeProgressOfferBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    // Has to run before SetupBadge, which throws without an offer service. The window service may
    // be null; a tap then only plays its sound.
    void Construct(std::shared_ptr<IMiniMergeProgressOfferService> offerService, std::shared_ptr<Core::IWindowService> windows) {
        _offerService = std::move(offerService);
        _windows = std::move(windows);
    }

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    UI::RedNotifier* redNotifier() const { return _redNotifier.get(); }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void FindParts();

    std::string _buttonPath, _timerTextPath, _redNotifierPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    platform::scene::Ref<UI::RedNotifier> _redNotifier;
    // Countdown of the currently active offer, replaced on each state value.
    rx::Disposable _timerSub;
    std::shared_ptr<IMiniMergeProgressOfferService> _offerService;
    std::shared_ptr<Core::IWindowService> _windows;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
