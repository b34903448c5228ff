#include "merge_screen/input/Input.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/EventSystem.h"

#include <stdexcept>

namespace Orchardy::Scripts::MergeScreen {

Input::Input(platform::input::InputSystem& system) : _system(system), _actions(system) {
    uiDetectorDisposable = system.frameLoop().Add(
        platform::FramePhase::EndOfFrame, [this] { _isPointerOverUiRx.SetValue(IsCurrentPointerOverUiElement()); },
        kEndOfFrameOrder);
}

Input::~Input() { uiDetectorDisposable.Reset(); }

void Input::Dispose() {
    uiDetectorDisposable.Reset();
    DeactivateActions("Dispose");
}

void Input::SetActive(bool isActivate, std::string_view source) {
    if (isActivate) ActivateActions(source);
    else DeactivateActions(source);
}

void Input::ActivateActions(std::string_view) { throw std::logic_error("[Input] ActivateActions is not implemented"); }
void Input::DeactivateActions(std::string_view) { throw std::logic_error("[Input] DeactivateActions is not implemented"); }

platform::Vector2 Input::pointerPosition() const { return _system.pointerPosition(); }

platform::FrameLoop& Input::frameLoop() const { return _system.frameLoop(); }

platform::ui::EventSystem* Input::uiEventSystem() const {
    return platform::ui::EventSystem::current(_system.frameLoop().world());
}

bool Input::RaycastUi(platform::Vector2 position) {
    _raycastResultsBuffer.clear();
    platform::ui::EventSystem* events = uiEventSystem();
    if (!events) return false;
    events->RaycastAll(position, _raycastResultsBuffer);
    return true;
}

void Input::ForcePointerOverUiUpdate() {
    if (!RaycastUi(pointerPosition())) {
        _isPointerOverUiRx.SetValue(false);
        return;
    }
    _isPointerOverUiRx.SetValue(!_raycastResultsBuffer.empty());
}

// The event system's hover state follows only the pointers it was handed;
// a raycast at the pointer answers the same for the mouse and every finger.
bool Input::IsCurrentPointerOverUiElement() { return RaycastUi(pointerPosition()) && !_raycastResultsBuffer.empty(); }

bool Input::IsFirstUiElementUnderPointer(std::string_view tag, platform::Vector2 position) {
    if (!RaycastUi(position) || _raycastResultsBuffer.empty()) return false;
    const platform::scene::Node* node = _raycastResultsBuffer.front().node;
    return node && node->CompareTag(tag);
}

bool Input::IsUiElementUnderPointer(std::string_view tag, platform::Vector2 position, platform::ui::RaycastResult& result) {
    result = {};
    if (!RaycastUi(position)) return false;
    for (const platform::ui::RaycastResult& hit : _raycastResultsBuffer)
        if (hit.node && hit.node->CompareTag(tag)) {
            result = hit;
            return true;
        }
    return false;
}

} // namespace Orchardy::Scripts::MergeScreen
