#pragma once
#include "platform/math/Vector.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CallbackList.h"
#include "platform/ui/Selectable.h"

#include <cstdint>
#include <string>

namespace platform::ui {

class RectTransform;

// A value between minValue and maxValue, shown by a fill rect (anchored
// from the start edge to the value; a Filled image gets its fill amount
// instead) and a handle rect (anchored at the value). Pressing or dragging
// over the slider's area sets the value from the pointer.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    // Template settings: "minValue", "maxValue", "value", "wholeNumbers",
    // "direction", "fillRect", "handleRect" (paths below the node) plus those of Selectable.
    explicit Slider(scene::ComponentSettings& settings);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool v);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); tells the listeners when it changed.
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0..1 between min and max.
    float normalizedValue() const;
    void setNormalizedValue(float v);

    RectTransform* fillRect() const { return fillRect_.get(); }
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setFillRect(RectTransform* rect);
    void setHandleRect(RectTransform* rect);

    CallbackList<float>& onValueChanged() { return onValueChanged_; }
    // The current value on subscription, then every change.
    rx::Observable<float> OnValueChangedAsObservable() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const;
    bool reversed() const;

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Direction direction_ = Direction::LeftToRight;
    scene::Ref<RectTransform> fillRect_;
    scene::Ref<RectTransform> handleRect_;
    std::string fillPath_;
    std::string handlePath_;
    CallbackList<float> onValueChanged_;
    rx::Subject<float> changes_;
};

} // namespace platform::ui
