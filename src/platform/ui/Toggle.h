#pragma once
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CallbackList.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace platform::ui {

class Graphic;

// An on/off switch: a click flips it. Each change reaches the callback list
// (onValueChanged) and the stream (OnValueChangedAsObservable), unless it
// was set without notification. The optional graphic (a check mark) is
// shown only while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    // Template settings: those of Selectable, "isOn", "graphic" (a path below the node).
    explicit Toggle(scene::ComponentSettings& settings);

    bool isOn() const { return isOn_; }
    // Tells the listeners when the state changes.
    void setIsOn(bool on);
    // Changes the state (and the graphic) without telling anyone, for views
    // that show a state they were given.
    void SetIsOnWithoutNotify(bool on);

    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* graphic);

    CallbackList<bool>& onValueChanged() { return onValueChanged_; }
    // Emits the current state on subscribe, then every notified change.
    rx::Observable<bool> OnValueChangedAsObservable() const;

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
    scene::Ref<Graphic> graphic_;
    std::string graphicPath_;
    CallbackList<bool> onValueChanged_;
    rx::Subject<bool> changes_;
};

} // namespace platform::ui
