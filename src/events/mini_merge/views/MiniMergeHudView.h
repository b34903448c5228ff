#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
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
namespace Audio {
class ISoundService;
}
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeSpecialEventBase;

// The board's time left and its way back: the back button closes the board
// once and then stays off until the board is opened again.
//
// Template settings: "timerView", "backButton" (node paths; the button may be absent).
class MiniMergeHudView final : public platform::scene::Component {
public:
    explicit MiniMergeHudView(platform::scene::ComponentSettings& settings);

    void Construct(MiniMergeSpecialEventBase* miniMergeEvent, std::shared_ptr<Core::Audio::ISoundService> sounds = nullptr);
    void HandleBackClick();

    Core::TimerView* timerView() const { return _timerView.get(); }
    platform::ui::Button* backButton() const { return _backButton.get(); }

protected:
    void OnDestroy() override;

private:
    std::string _timerViewPath, _backButtonPath;
    platform::scene::Ref<Core::TimerView> _timerView;
    platform::scene::Ref<platform::ui::Button> _backButton;
    MiniMergeSpecialEventBase* _event = nullptr;
    std::shared_ptr<Core::Audio::ISoundService> _sounds;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
