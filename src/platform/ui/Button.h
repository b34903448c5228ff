#pragma once
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/ui/CallbackList.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

// A clickable widget. Clicks reach both the plain callback list (onClick)
// and the stream (OnClickAsObservable); neither fires while the button is
// not interactable. Press and release are streams too, for hold-to-repeat
// and press animations.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    // Template settings: those of Selectable.
    explicit Button(scene::ComponentSettings& settings) : Selectable(settings) {}

    CallbackList<>& onClick() { return onClick_; }
    rx::Observable<rx::Unit> OnClickAsObservable() const { return clicks_.AsObservable(); }
    rx::Observable<PointerEventData> OnPointerDownAsObservable() const { return downs_.AsObservable(); }
    rx::Observable<PointerEventData> OnPointerUpAsObservable() const { return ups_.AsObservable(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    bool CanReact() const { return isActiveAndEnabled() && IsInteractable(); }

    CallbackList<> onClick_;
    rx::Subject<rx::Unit> clicks_;
    rx::Subject<PointerEventData> downs_;
    rx::Subject<PointerEventData> ups_;
};

} // namespace platform::ui
