#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class CanvasGroup;
class Image;
} // namespace platform::ui
namespace Orchardy::Scripts::UI {
class AnimatedLockView;
}

namespace Orchardy::Scripts::Events::HatTrick {

enum class EHatTrickTierState { Locked = 0, Current = 1, Done = 2 };

// One stage's tier on the hat stack: padlocked ahead, lit while it runs,
// ticked off once delivered.
//
// Template settings (paths below this node): "lockedRoot", "lock" (an
// AnimatedLockView), "currentRoot" (a CanvasGroup), "glow" (an Image, may be
// empty), "doneRoot".
class HatTrickStageTierView final : public Core::InnerView<> {
public:
    explicit HatTrickStageTierView(platform::scene::ComponentSettings& settings);

    void SetState(EHatTrickTierState state);
    EHatTrickTierState state() const { return _state; }
    task::Task<void> PlayAppear();
    task::Task<void> PlayDone();
    task::Task<void> PlayUnlock();

    platform::scene::Node* lockedRoot() const { return _lockedRoot.get(); }
    platform::scene::Node* doneRoot() const { return _doneRoot.get(); }
    platform::ui::CanvasGroup* currentRoot() const { return _currentRoot.get(); }

protected:
    void Awake() override;

private:
    void SetGlow(float alpha, float scale);

    std::string _lockedRootPath, _lockPath, _currentRootPath, _glowPath, _doneRootPath;
    platform::scene::Ref<platform::scene::Node> _lockedRoot, _doneRoot;
    platform::scene::Ref<UI::AnimatedLockView> _lock;
    platform::scene::Ref<platform::ui::CanvasGroup> _currentRoot;
    platform::scene::Ref<platform::ui::Image> _glow;
    EHatTrickTierState _state = EHatTrickTierState::Locked;
};

} // namespace Orchardy::Scripts::Events::HatTrick
