/*
 * Relays pointer events from a covering layer to the element under it. A press casts a ray, takes
 * the hit that follows the layer's own node and remembers it in _pressedObject; later events of
 * that gesture go to this remembered node without another raycast. The click ends the cycle by
 * clearing it. Subscribers are told after the element behind has had its event.
 */
#include "ui/layout/UiPassThroughClick.h"

#include "platform/scene/Node.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::Core {

using platform::ui::ExecuteEvents;
using platform::ui::PointerEventData;

namespace {

// Bubbles from the element behind, as the event system does for a direct hit.
template <typename Handler>
void Forward(platform::scene::Node* target, PointerEventData& eventData, ExecuteEvents::Function<Handler> function) {
    // ExecuteHierarchy climbs from the target to the first ancestor with a matching handler, so a
    // hit on a button's label still reaches the button. A null target drops the event.
    if (target) ExecuteEvents::ExecuteHierarchy<Handler>(target, eventData, function);
}

} // namespace

platform::scene::Node* UiPassThroughClick::FindObjectBehind(const PointerEventData& eventData) {
    // Cleared first so that hits from an earlier call cannot be found when neither system is there
    // to raycast.
    _raycastResults.clear();
    if (const platform::ui::EventSystem* events = platform::ui::EventSystem::current(node().world()))
        events->RaycastAll(eventData.position, _raycastResults);
    else if (const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node()))
        ui->RaycastAll(eventData.position, _raycastResults);
    // Hits in front of the layer are skipped: from bubble, layer, button, panel it returns button.
    // Writing i + 1 < size keeps an empty list from underflowing and leaves out the last hit,
    // which has nothing behind it.
    for (size_t i = 0; i + 1 < _raycastResults.size(); ++i)
        if (_raycastResults[i].node == &node()) return _raycastResults[i + 1].node;
    return nullptr;
}

void UiPassThroughClick::OnPointerDown(PointerEventData& eventData) {
    // Replaced on every press, also by null, so a press on nothing forgets the previous target. It
    // must be set before OnNext, because TooltipView reads hasPressedObject() in its handler.
    _pressedObject = FindObjectBehind(eventData);
    Forward<platform::ui::IPointerDownHandler>(_pressedObject.get(), eventData,
                                               &platform::ui::IPointerDownHandler::OnPointerDown);
    _onPointerDown.OnNext(eventData);
}

void UiPassThroughClick::OnPointerClick(PointerEventData& eventData) {
    platform::scene::Node* pressed = _pressedObject.get();
    // Also covers an element destroyed between press and click: no click is forwarded or
    // announced.
    if (!pressed) return;
    Forward<platform::ui::IPointerClickHandler>(pressed, eventData, &platform::ui::IPointerClickHandler::OnPointerClick);
    // Cleared before subscribers run, so they see no pressed object, and a second click without a
    // new press does nothing.
    _pressedObject = nullptr;
    _onPointerClick.OnNext(eventData);
}

// Goes to the element that was pressed, not to the one now under the pointer; with no press held,
// nothing is forwarded.
void UiPassThroughClick::OnPointerEnter(PointerEventData& eventData) {
    Forward<platform::ui::IPointerEnterHandler>(_pressedObject.get(), eventData,
                                                &platform::ui::IPointerEnterHandler::OnPointerEnter);
}

void UiPassThroughClick::OnPointerExit(PointerEventData& eventData) {
    Forward<platform::ui::IPointerExitHandler>(_pressedObject.get(), eventData,
                                               &platform::ui::IPointerExitHandler::OnPointerExit);
}

// Leaves _pressedObject in place, since the click that follows still needs it.
void UiPassThroughClick::OnPointerUp(PointerEventData& eventData) {
    Forward<platform::ui::IPointerUpHandler>(_pressedObject.get(), eventData,
                                             &platform::ui::IPointerUpHandler::OnPointerUp);
}

void UiPassThroughClick::OnInitializePotentialDrag(PointerEventData& eventData) {
    Forward<platform::ui::IInitializePotentialDragHandler>(
        _pressedObject.get(), eventData, &platform::ui::IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void UiPassThroughClick::OnBeginDrag(PointerEventData& eventData) {
    Forward<platform::ui::IBeginDragHandler>(_pressedObject.get(), eventData,
                                             &platform::ui::IBeginDragHandler::OnBeginDrag);
}

// The pressed element keeps the drag even when the pointer has left it, so a list dragged by one
// of its rows goes on scrolling.
void UiPassThroughClick::OnDrag(PointerEventData& eventData) {
    Forward<platform::ui::IDragHandler>(_pressedObject.get(), eventData, &platform::ui::IDragHandler::OnDrag);
}

void UiPassThroughClick::OnEndDrag(PointerEventData& eventData) {
    Forward<platform::ui::IEndDragHandler>(_pressedObject.get(), eventData,
                                           &platform::ui::IEndDragHandler::OnEndDrag);
}

void UiPassThroughClick::OnDrop(PointerEventData& eventData) {
    Forward<platform::ui::IDropHandler>(_pressedObject.get(), eventData, &platform::ui::IDropHandler::OnDrop);
}

// A wheel turn has no press, so whatever lies behind now gets it.
void UiPassThroughClick::OnScroll(PointerEventData& eventData) {
    Forward<platform::ui::IScrollHandler>(FindObjectBehind(eventData), eventData,
                                          &platform::ui::IScrollHandler::OnScroll);
}

} // namespace Orchardy::Scripts::Core
