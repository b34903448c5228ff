/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle. Pointer
 * input runs through UpdateDrag, which turns a screen position into a fraction of the area, and
 * then through setNormalizedValue into Set. Set is the one path by which a value changes after
 * construction: it clamps, stores, redraws and then tells the listeners. Changes to range,
 * direction or rects call UpdateVisuals themselves, since they can move the visuals while the
 * value stays the same.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/EnumSetting.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {

// An empty path means the rect is not used and gives null silently; a path that leads to no rect
// transform gives null with a warning.
RectTransform* FindRect(scene::Node& from, const std::string& path) {
    if (path.empty()) return nullptr;
    scene::Node* target = from.Find(path);
    RectTransform* rect = target ? target->GetComponent<RectTransform>() : nullptr;
    if (!rect) Log::Warning("[Ui] {} finds no rect transform at \"{}\"", from.path(), path);
    return rect;
}

} // namespace

Slider::Slider(scene::ComponentSettings& settings)
    : Selectable(settings),
      minValue_(settings.GetFloat("minValue", 0)),
      maxValue_(settings.GetFloat("maxValue", 1)),
      wholeNumbers_(settings.GetBool("wholeNumbers", false)),
      value_(settings.GetFloat("value", 0)),
      fillPath_(settings.GetString("fillRect", "")),
      handlePath_(settings.GetString("handleRect", "")) {
    static const char* const kDirections[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    direction_ = ReadEnumSetting(settings, "direction", kDirections, Direction::LeftToRight);
    // Needs the range and wholeNumbers_ to be read first. A value of 3 with the default range 0 to
    // 1 starts as 1, and no listener is told.
    value_ = ClampValue(value_);
}

void Slider::Awake() {
    // The base finds the target graphic here. Rects set from code before this point are kept over
    // the paths.
    Selectable::Awake();
    if (!fillRect_) fillRect_ = FindRect(node(), fillPath_);
    if (!handleRect_) handleRect_ = FindRect(node(), handlePath_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

// 0 stands for x and 1 for y.
int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Slider::setMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet its place in the range has moved, so the
    // visuals are updated here as well. For example, value 5 in 0 to 10 sits at 0.5, and raising
    // the maximum to 20 moves it to 0.25.
    UpdateVisuals();
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::setWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::setFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // std::clamp needs its low bound first, so the ends are sorted; minValue_ may be greater than
    // maxValue_.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // A range with no width would divide by zero, so it counts as the start. A range that runs
    // backwards works: from 10 to 0, value 2.5 gives -7.5 / -10 = 0.75.
    if (std::fabs(maxValue_ - minValue_) < 1e-6f) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float v) { setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    // Compares after clamping and rounding. With whole numbers in 0 to 10, dragging from 0.32 to
    // 0.34 stays at 3 and tells nobody. It also ends the loop when a listener writes the same
    // value back.
    if (next == value_) return;
    value_ = next;
    // The value and visuals are up to date before the listeners run, so they can read the slider's
    // new state.
    UpdateVisuals();
    if (!notify) return;
    onValueChanged_.Invoke(value_);
    changes_.OnNext(value_);
}

rx::Observable<float> Slider::OnValueChangedAsObservable() const {
    scene::Ref<const Slider> self(this);
    rx::Observable<float> changes = changes_.AsObservable();
    // The value is read when someone subscribes, not when the observable is made. The slider is
    // held through a Ref and checked, as a subscription may come after it is gone.
    return rx::Observable<float>::Create([self, changes](const rx::Observer<float>& observer) {
        if (const Slider* slider = self.get()) observer.OnNext(slider->value());
        return changes.Subscribe([observer](const float& v) { observer.OnNext(v); });
    });
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        // The fill starts out covering its whole parent, and one edge is then moved. At 0.25,
        // LeftToRight gives x anchors 0 to 0.25 and RightToLeft gives 0.75 to 1. A Filled image
        // keeps the full anchors and is given 0.25 as its amount.
        Vector2 min{0, 0}, max{1, 1};
        auto* image = fill->node().GetComponent<Image>();
        if (image && image->type == Image::Type::Filled)
            image->setFillAmount(n);
        else if (reversed())
            (a == 0 ? min.x : min.y) = 1 - n;
        else
            (a == 0 ? max.x : max.y) = n;
        fill->setAnchorMin(min);
        fill->setAnchorMax(max);
    }
    if (RectTransform* handle = handleRect_.get()) {
        // Both anchors meet at the value along the axis, and the handle stretches over the parent
        // across it. At 0.25 a reversed slider puts them at 0.75.
        Vector2 min{0, 0}, max{1, 1};
        const float at = reversed() ? 1 - n : n;
        (a == 0 ? min.x : min.y) = at;
        (a == 0 ? max.x : max.y) = at;
        handle->setAnchorMin(min);
        handle->setAnchorMax(max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The area the value spans: the handle's or the fill's parent, else the slider itself.
    RectTransform* area = nullptr;
    // The parent is measured, not the handle, because the anchors are fractions of the parent and
    // the handle moves with the value.
    if (RectTransform* handle = handleRect_.get()) area = handle->parentRect();
    if (!area)
        if (RectTransform* fill = fillRect_.get()) area = fill->parentRect();
    if (!area) area = node().GetComponent<RectTransform>();
    if (!area) return;
    const Rect r = area->rect();
    const float span = axis() == 0 ? r.width : r.height;
    if (span <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, eventData.pressEventCamera(),
                                                                  local))
        return;
    // Measured from the rect's low edge, since its origin need not be there: with x = -100, width
    // 200 and local x 50, this gives 150 / 200 = 0.75, or 0.25 when reversed. A pointer beyond
    // either end is clamped to it.
    const float along = axis() == 0 ? local.x - r.x : local.y - r.y;
    const float t = std::clamp(along / span, 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // The base records the press first, then the value jumps to the pointer without waiting for a
    // drag.
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on every drag event, since the slider may be switched off while it is held.
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

} // namespace platform::ui
