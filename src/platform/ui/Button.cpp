/*
 * Forwards pointer events while the button can react: click callbacks run before the click stream,
 * and Selectable handles press and release before their streams.
 */
#include "platform/ui/Button.h"

namespace platform::ui {

void Button::OnPointerClick(PointerEventData&) {
    if (!CanReact()) return;
    onClick_.Invoke();
    clicks_.OnNext(rx::Unit{});
}

void Button::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (CanReact()) downs_.OnNext(eventData);
}

void Button::OnPointerUp(PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    if (CanReact()) ups_.OnNext(eventData);
}

} // namespace platform::ui
