#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
}
namespace Orchardy::Scripts::UI {
class DragSafeButton;
}

namespace Orchardy::Scripts::Quests {

class ILoginRewardsService;

// The board on the tower screen: a broom leans on it until login rewards are
// on for the player, then its stand shows and a tap queues the window. A tap
// before then says at which level it opens.
//
// Template settings (paths below the board): "button" (a DragSafeButton), "broom", "stand".
class LoginRewardsBoard final : public Core::InnerView<> {
public:
    explicit LoginRewardsBoard(platform::scene::ComponentSettings& settings);

    using Core::InnerView<>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ILoginRewardsService> loginRewards);

    using Core::InnerView<>::Setup;
    void Setup() override;

    bool isActive() const { return _isActive; }
    UI::DragSafeButton* button() const { return _button.get(); }
    // What a tap on the board says before it opens.
    static std::string LockedHint(int minLevel);

protected:
    void Awake() override;

private:
    void Activate();
    void OnClick();

    std::string _buttonPath, _broomPath, _standPath;
    platform::scene::Ref<UI::DragSafeButton> _button;
    platform::scene::Ref<platform::ui::Image> _broom, _stand;
    std::shared_ptr<ILoginRewardsService> _loginRewardsService;
    bool _isActive = false;
};

} // namespace Orchardy::Scripts::Quests
