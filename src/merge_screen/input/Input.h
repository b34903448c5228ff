#pragma once
#include "merge_screen/input/GameInputActions.h"

#include "platform/core/FrameLoop.h"
#include "platform/math/Vector.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/RaycastResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::input {
class InputSystem;
}
namespace platform::ui {
class EventSystem;
}

namespace Orchardy::Scripts::MergeScreen {

// What every pointer input of the game shares: the pointer position, the
// over-UI flag kept fresh at the end of every frame, the activation flag and
// the UI hit tests by tag. Each input builds its own copy of the actions.
// Active only between SetActive(true) and SetActive(false); the base cannot
// be activated by itself.
class Input {
public:
    // After the frame's logic and layout, before deferred destruction and drawing.
    static constexpr int kEndOfFrameOrder = -300;

    explicit Input(platform::input::InputSystem& system);
    virtual ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Ends the over-UI refresh and deactivates.
    virtual void Dispose();

    void SetActive(bool isActivate, std::string_view source);

    // Where the pointing device used last points, in screen pixels.
    platform::Vector2 pointerPosition() const;
    bool isPointerOverUi() const { return _isPointerOverUiRx.Value(); }
    const rx::IReadOnlyReactiveProperty<bool>& isPointerOverUiRx() const { return _isPointerOverUiRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isActivated() const { return _isActivated; }

    // Every hit test answers false when the game has no UI event system.
    void ForcePointerOverUiUpdate();
    bool IsCurrentPointerOverUiElement();
    // Whether the first UI object under `position` bears `tag`.
    bool IsFirstUiElementUnderPointer(std::string_view tag, platform::Vector2 position);
    // The first UI object under `position`, in hit order, that bears `tag`.
    bool IsUiElementUnderPointer(std::string_view tag, platform::Vector2 position, platform::ui::RaycastResult& result);

    platform::input::InputSystem& inputSystem() const { return _system; }
    platform::FrameLoop& frameLoop() const;

protected:
    virtual void ActivateActions(std::string_view source);
    virtual void DeactivateActions(std::string_view source);

    // The game's first enabled UI event system, or null.
    platform::ui::EventSystem* uiEventSystem() const;

    platform::input::InputSystem& _system;
    GameInputActions _actions;
    rx::ReactiveProperty<bool> _isActivated{false};

private:
    // The interface's hits at `position`, shared with every other asker of
    // the frame (see UiSystem::RaycastShared); null without an event system.
    const std::vector<platform::ui::RaycastResult>* RaycastUi(platform::Vector2 position);

    platform::FrameLoop::Handle uiDetectorDisposable;
    rx::ReactiveProperty<bool> _isPointerOverUiRx{false};
};

} // namespace Orchardy::Scripts::MergeScreen
