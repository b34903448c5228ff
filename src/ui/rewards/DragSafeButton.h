#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class PointerEventData;
}

namespace Orchardy::Scripts::UI {

// A button on a scrolling or draggable surface: a press counts as a click
// only when it was short and stayed in place, so a drag that starts on the
// button does not press it. Exactly the limits still count as a click.
//
// Template settings: "button" (path; empty: the node itself), "maxClickTime"
// (unscaled seconds, 0.25), "maxMoveDistance" (screen units, 15).
class DragSafeButton final : public Core::InnerView<> {
public:
    explicit DragSafeButton(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    void Setup() override;

    rx::Observable<rx::Unit> onValidClickRx() const { return _onValidClickRx.AsObservable(); }
    rx::Observable<rx::Unit> onInvalidClickRx() const { return _onInvalidClickRx.AsObservable(); }

    bool interactable() const;
    void setInteractable(bool value);

protected:
    void Awake() override;

private:
    void OnPointerDown(const platform::ui::PointerEventData& data);
    void OnPointerUp(const platform::ui::PointerEventData& data);

    std::string _buttonPath;
    platform::ui::Button* _button = nullptr;
    float _maxClickTime;
    float _maxMoveDistance;
    bool _isHeldDown = false;
    double _downTime = 0;
    platform::Vector2 _downPosition;
    rx::Subject<rx::Unit> _onValidClickRx;
    rx::Subject<rx::Unit> _onInvalidClickRx;
};

} // namespace Orchardy::Scripts::UI
