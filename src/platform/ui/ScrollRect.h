#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CallbackList.h"
#include "platform/ui/EventHandlers.h"

#include <cstdint>
#include <string>

namespace platform::scene {
class ComponentSettings;
}

namespace platform::ui {

class RectTransform;

// A content rect moved inside a viewport by dragging and scrolling. After
// a drag the content glides on (inertia, slowed by decelerationRate per
// second) and, with Elastic movement, springs back inside the viewport;
// Clamped never lets it leave. Time is the frame loop's unscaled time, in
// LateUpdate; layouts still waiting from this frame are rebuilt first, so
// the content's bounds are never a frame old.
class ScrollRect : public scene::Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    // Template settings: "content", "viewport" (paths below the node),
    // "horizontal", "vertical", "movementType", "elasticity", "inertia",
    // "decelerationRate", "scrollSensitivity".
    explicit ScrollRect(scene::ComponentSettings& settings);

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* content) { content_ = content; }
    // The viewport, or the scroll rect's own rect without one.
    RectTransform* viewport() const { return viewport_.get(); }
    void setViewport(RectTransform* viewport) { viewport_ = viewport; }
    RectTransform* viewRect() const;

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the spring back takes (roughly).
    float elasticity = 0.1f;
    bool inertia = true;
    // Fraction of the speed kept after one second.
    float decelerationRate = 0.135f;
    // Canvas units per wheel step.
    float scrollSensitivity = 1;

    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // 0 = left / bottom edge of the content in view, 1 = right / top.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void setVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    // Told (with normalizedPosition) whenever the content or the view moved or resized.
    CallbackList<Vector2>& onValueChanged() { return onValueChanged_; }
    rx::Observable<Vector2> OnValueChangedAsObservable() const { return changes_.AsObservable(); }

    // Content and view bounds in the view's local space, as last measured.
    Rect viewBounds() const { return viewBounds_; }
    Rect contentBounds() const { return contentBounds_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    bool LocalCursor(const PointerEventData& eventData, Vector2& local) const;
    static float RubberDelta(float overStretching, float viewSize);
    void UpdatePrevData();

    scene::Ref<RectTransform> content_;
    scene::Ref<RectTransform> viewport_;
    std::string contentPath_;
    std::string viewportPath_;
    Vector2 velocity_{};
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStartLocalCursor_{};
    Vector2 contentStartPosition_{};
    mutable Rect viewBounds_{};
    mutable Rect contentBounds_{};
    Rect prevViewBounds_{};
    Rect prevContentBounds_{};
    Vector2 prevPosition_{};
    bool hasPrev_ = false;
    CallbackList<Vector2> onValueChanged_;
    rx::Subject<Vector2> changes_;
};

} // namespace platform::ui
