/*
 * Holds a switch whose state changes pass through Set, which updates the graphic before telling
 * listeners. Clicks and both setters end there, so a listener reading the toggle finds state and
 * graphic already in step.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

Toggle::Toggle(scene::ComponentSettings& settings)
    : Selectable(settings), isOn_(settings.GetBool("isOn", true)), graphicPath_(settings.GetString("graphic", "")) {}

void Toggle::Awake() {
    Selectable::Awake();
    // A graphic assigned before Awake wins over the template's path.
    if (!graphic_ && !graphicPath_.empty()) {
        scene::Node* target = node().Find(graphicPath_);
        graphic_ = target ? target->GetComponent<Graphic>() : nullptr;
        if (!graphic_) Log::Warning("[Ui] {} finds no graphic at \"{}\"", node().path(), graphicPath_);
    }
    ShowGraphic();
}

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::setIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    // Setting the value it already has is no change: nobody is notified.
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (!notify) return;
    onValueChanged_.Invoke(on);
    changes_.OnNext(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

rx::Observable<bool> Toggle::OnValueChangedAsObservable() const {
    scene::Ref<const Toggle> self(this);
    rx::Observable<bool> changes = changes_.AsObservable();
    // The current value is read at each subscription, not when the observable is made. If the
    // reference no longer yields a toggle, that first value is skipped.
    return rx::Observable<bool>::Create([self, changes](const rx::Observer<bool>& observer) {
        if (const Toggle* toggle = self.get()) observer.OnNext(toggle->isOn());
        return changes.Subscribe([observer](const bool& on) { observer.OnNext(on); });
    });
}

void Toggle::OnPointerClick(PointerEventData&) {
    // Only clicks are held back here; setIsOn from code works on a disabled toggle too.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

} // namespace platform::ui
