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
namespace Orchardy::Scripts::Core {
class IWindowService;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeEventDirectory;
class MiniMergeSpecialEventBase;
class MiniMergeTravelerEvent;

// The tower's way onto the board: shown while a mini-merge run is active or
// coming soon, with its time left; a tap on an active run opens the board,
// a tap on a coming-soon voyage shows its card. A voyage's red dot counts
// the items waiting beside its board.
//
// Template settings: "button", "timerText", "redDot" (node paths).
class MiniMergeTowerBadge final : public UI::BadgeView {
public:
    static constexpr const char* ADDRESS = "MiniMergeTowerBadge";
    static constexpr int PRIORITY = 950;
    static constexpr double CLICK_THROTTLE_SECONDS = 0.5;
    static constexpr const char* OPEN_SOURCE = "mini_merge_tower_badge";

    explicit MiniMergeTowerBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    // Without a window service a coming-soon voyage's tap shows nothing.
    void Construct(std::shared_ptr<MiniMergeEventDirectory> directory, std::shared_ptr<Core::IWindowService> windowService = nullptr) {
        _directory = std::move(directory);
        _windowService = std::move(windowService);
    }

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    UI::RedNotifier* redDot() const { return _redDot.get(); }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void FindParts();
    void HandleStateChanged();
    void SubscribeRedDot(MiniMergeSpecialEventBase* active);
    void HandleClick();

    std::string _buttonPath, _timerTextPath, _redDotPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    platform::scene::Ref<UI::RedNotifier> _redDot;
    rx::Disposable _timerSub, _redDotSub;
    MiniMergeTravelerEvent* _traveler = nullptr;
    std::shared_ptr<MiniMergeEventDirectory> _directory;
    std::shared_ptr<Core::IWindowService> _windowService;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
