/*
 * Keeps an over-UI flag fresh at the end of each frame and answers tag queries about the UI at a
 * screen point. The UI queries all go through RaycastUi, which finds the event system, then its UI
 * system, and yields the hit list. Activation is left to derived classes: SetActive and Dispose
 * call virtual hooks whose versions here throw.
 */
#include "merge_screen/input/Input.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

#include <stdexcept>

namespace Orchardy::Scripts::MergeScreen {

Input::Input(platform::input::InputSystem& system) : _system(system), _actions(system) {
    uiDetectorDisposable = system.frameLoop().Add(
        platform::FramePhase::EndOfFrame, [this] { _isPointerOverUiRx.SetValue(IsCurrentPointerOverUiElement()); },
        kEndOfFrameOrder);
}

// The frame callback captures this, so it must be gone before the object is. Calling Dispose here
// would be no substitute: in this destructor the virtual hook resolves to the throwing version
// below.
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

// Null means there was no UI to ask, an empty list that nothing was hit; callers check for null
// before reading.
const std::vector<platform::ui::RaycastResult>* Input::RaycastUi(platform::Vector2 position) {
    platform::ui::EventSystem* events = uiEventSystem();
    const platform::ui::UiSystem* ui = events ? platform::ui::UiSystem::Of(events->node()) : nullptr;
    return ui ? &ui->RaycastShared(position) : nullptr;
}

void Input::ForcePointerOverUiUpdate() {
    const auto* hits = RaycastUi(pointerPosition());
    _isPointerOverUiRx.SetValue(hits && !hits->empty());
}

// The event system's hover state follows only the pointers it was handed;
// a raycast at the pointer answers the same for the mouse and every finger.
bool Input::IsCurrentPointerOverUiElement() {
    const auto* hits = RaycastUi(pointerPosition());
    return hits && !hits->empty();
}

bool Input::IsFirstUiElementUnderPointer(std::string_view tag, platform::Vector2 position) {
    const auto* hits = RaycastUi(position);
    if (!hits || hits->empty()) return false;
    const platform::scene::Node* node = hits->front().node;
    return node && node->CompareTag(tag);
}

// Clears result first, so a miss leaves a default value. With hits A (untagged) and B (tagged)
// this finds B, while IsFirstUiElementUnderPointer answers false because it looks only at A.
bool Input::IsUiElementUnderPointer(std::string_view tag, platform::Vector2 position, platform::ui::RaycastResult& result) {
    result = {};
    const auto* hits = RaycastUi(position);
    if (!hits) return false;
    for (const platform::ui::RaycastResult& hit : *hits)
        if (hit.node && hit.node->CompareTag(tag)) {
            result = hit;
            return true;
        }
    return false;
}

} // namespace Orchardy::Scripts::MergeScreen
